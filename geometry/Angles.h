// Angles between directions, turns, and angle ranges. Radians unless said.
#pragma once

#include "geometry/DPoint.h"
#include "platform/win/WinTypes.h"

// Signed angle from p1 - c to p2 - c, counter-clockwise positive, in (-π, π];
// a half turn is +π.
double GetAngle3P(CDPoint p1, CDPoint c, CDPoint p2);
// +1 for a counter-clockwise turn p1 → p2 → p3, -1 for clockwise and straight.
int GetTurnDirection(CDPoint p1, CDPoint p2, CDPoint p3);
// The angle brought into [0, turn], turn = 2π for radians, else 360: one turn
// stays one turn, two become 0, minus one turn becomes one turn.
double NormalizeAngle(double a, int radians);
// TRUE when a lies in the counter-clockwise sweep from start to end, both
// ends included; the sweep may pass through 0.
BOOL IsAngleBetween(double a, double start, double end);
// On the ellipse with semi-axes rx (along x) and ry: with toPolar the polar
// angle of the point whose parameter is a, otherwise the parameter of the
// point whose polar angle is a. a is expected in [0, 2π). A degenerate
// ellipse that leaves no direction (0 / 0) gives a unchanged.
double ConvertEllipseAngle(double a, double rx, double ry, short toPolar);

namespace qz {

// The counter-clockwise angle, 0 to 2π, of a turn given as a (cos, sin)
// pair of any length: acos of the cosine over the length (held inside
// acos's domain), 2π less that for a negative sine; 0 for (0, 0).
double TurnAngle(CDPoint cosSin);

}  // namespace qz
