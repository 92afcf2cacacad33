// Small formulas of the engineering tables.
#pragma once

// For the half span x and the rise a: kind 0 the radius of the circle through
// the ends and the crown, kind 1 the parabola coefficient a / x², kind 2 the
// exponent p with x^p = a; 0 for other kinds or when x or a is 0.
double GetCurveCoefficient(double x, double a, int kind);
