/*
 * Evaluates independent formulas that share no state: curve coefficients, a rounded-up root and a
 * table lookup.
 */
#include "geometry/EngineeringFormula.h"

#include <cmath>

#include "geometry/Rounding.h"

namespace {

const double kStepTable[51] = {
    10.8,  11.08, 11.36, 11.64, 11.92, 12.2,  12.7,  13.2,  13.7,  14.2,  14.7,  15.48, 16.26,
    17.04, 17.82, 18.6,  19.88, 21.16, 22.44, 23.72, 25,    27,    29,    31,    33,    35,
    38.4,  41.8,  45.2,  48.6,  52,    58,    64,    70,    76,    82,    93.8,  105.6, 117.4,
    129.2, 141,   172.4, 203.8, 235.2, 266.6, 298,   398.4, 498.8, 599.2, 699.6, 800};

}  // namespace

double GetCurveCoefficient(double x, double a, int kind) {
  if (x == 0.0 || a == 0.0) return 0.0;
  switch (kind) {
    case 0:
      // With x = 4 and a = 2 the radius is (16 + 4) / 4 = 5.
      return (x * x + a * a) / (2.0 * a);
    case 1:
      return a / (x * x);
    case 2:
      return std::log10(a) / std::log10(x);
    default:
      return 0.0;
  }
}

double CeilSqrtTwiceMax(double a, double b) {
  double m = a > b ? a : b;
  return RoundUp(std::sqrt(2.0 * m), 0);
}

double GetStepTableValue(double x) {
  double r = Round(x, 0);
  // The negated range test also catches a NaN r, which fails both comparisons and must not reach
  // the integer cast.
  if (!(r >= 0.0 && r <= 50.0)) return 0.0;
  return kStepTable[static_cast<int>(r)];
}
