/*
 * Evaluates closed formulas and short sums for alignment geometry. The functions share no state
 * and do not call one another, so they can be used in any order. Degenerate input mostly returns 0
 * early, before a division or a loop.
 */
#include "geometry/AlignmentCurve.h"

#include <cmath>

#include "geometry/Rounding.h"

CDPoint GetClothoidPoint(double A, double L) {
  if (A == 0.0 || L == 0.0) return CDPoint(0.0, 0.0);
  // e is L²/A², twice the tangent's turn in radians. A = 100, L = 50 give e = 0.25 and about
  // (49.92, 2.08).
  double e = (L / A) * (L / A);
  double e2 = e * e;
  double e4 = e2 * e2;
  double e6 = e4 * e2;
  double e8 = e6 * e2;
  double e10 = e8 * e2;
  double x = L * (1.0 - e2 / 40.0 + e4 / 3456.0 - e6 / 599040.0 + e8 / 175472640.0 - e10 / 7.80337152e10);
  double y = L * e *
             (1.0 / 6.0 - e2 / 336.0 + e4 / 42240.0 - e6 / 9676800.0 + e8 / 3530096640.0 - e10 / 1.8802409472e12);
  return CDPoint(x, y);
}

double GetCurveOffset(double x, double a, double b, int type) {
  switch (type) {
    case 0: {
      // Radius of the circle through the start and (x, a): x = 4, a = 2 give r = 5, and b = 3 then
      // rises 5 - 4 = 1.
      double r = (x * x + a * a) / (2.0 * a);
      return r - std::sqrt(r * r - b * b);
    }
    case 1:
      return b * (b * (a / (x * x)));
    case 2:
      // The exponent p solves x^p = a, so the rise is a at b = x.
      return a - std::pow(x - b, std::log10(a) / std::log10(x));
    default:
      return 0.0;
  }
}

double GetPowerCurveLength(double a, double b, double c, double power, double step) {
  if (a == b || !(step > 0.0)) return 0.0;
  double lo = a < b ? a : b;
  double hi = a < b ? b : a;
  int count = qz::TruncToInt32((hi - lo) / step);
  double length = 0.0;
  for (int i = 0; i < count; ++i) {
    double x0 = lo + step * i;
    double x1 = lo + step * (i + 1);
    double dx = x1 - x0;
    double dy = c * std::pow(x1, power) - c * std::pow(x0, power);
    length += std::sqrt(dx * dx + dy * dy);
  }
  return length;
}

void SplitStation(double x, int* km, double* m) {
  *km = qz::TruncToInt32(x / 1000.0);
  *m = x - *km * 1000.0;
  // -1234 gives km -1 and m 234.
  if (x < 0.0) *m = -*m;
}
