// Small formulas of the engineering tables.
#pragma once

// For the half span x and the rise a: kind 0 the radius of the circle through
// the ends and the crown, kind 1 the parabola coefficient a / x², kind 2 the
// exponent p with x^p = a; 0 for other kinds or when x or a is 0.
double GetCurveCoefficient(double x, double a, int kind);
// The smallest whole number not below sqrt(2·m), m the larger of a and b.
double CeilSqrtTwiceMax(double a, double b);
// The step table's value at x rounded to a whole number 0 to 50; 0 elsewhere.
double GetStepTableValue(double x);
