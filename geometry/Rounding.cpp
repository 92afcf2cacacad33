/*
 * Rounds numbers and points to n decimals by scaling with a power of ten, and truncates doubles to
 * int.
 */
#include "geometry/Rounding.h"

#include <climits>
#include <cmath>

double Round(double x, int n) {
  double half = 5.0 * std::pow(10.0, -(n + 1));
  double scale = std::pow(10.0, n);
  // Negative ties move up too: Round(-2.5, 0) is floor(-2.0) = -2.
  return std::floor((x + half) * scale) / scale;
}

double RoundUp(double x, int n) {
  double scale = std::pow(10.0, n);
  return std::ceil(scale * x) / scale;
}

double RoundDown(double x, int n) {
  double scale = std::pow(10.0, n);
  return std::floor(scale * x) / scale;
}

CVector RoundVector(CVector v, int n) { return CVector(Round(v.x, n), Round(v.y, n), Round(v.z, n)); }

CDPoint RoundDPoint(CDPoint p, int n) { return CDPoint(Round(p.x, n), Round(p.y, n)); }

int qz::TruncToInt32(double x) {
  // The negated range test also sends NaN to INT_MIN, since comparisons with NaN are false.
  if (!(x > -2147483649.0 && x < 2147483648.0)) return INT_MIN;
  return static_cast<int>(x);
}
