// Curves along an alignment: transition spirals, vertical curves, power-curve
// lengths and the split of a station into kilometres and metres.
#pragma once

#include "geometry/DPoint.h"

// The point at arc length L on the clothoid of parameter A: x along the start
// tangent, y towards the curve's side (Fresnel series of six terms). (0, 0)
// when A or L is 0.
CDPoint GetClothoidPoint(double A, double L);
// The rise at distance b of a curve level at its start that has risen by a
// at distance x: type 0 circular, 1 parabolic, 2 power curve, else 0.
double GetCurveOffset(double x, double a, double b, int type);
// Length of y = c·x^power between a and b as a polyline of whole steps; the
// part beyond the last whole step is not measured.
double GetPowerCurveLength(double a, double b, double c, double power, double step);
// *km = whole thousands of x (toward zero), *m = the remainder, never negative.
void SplitStation(double x, int* km, double* m);
