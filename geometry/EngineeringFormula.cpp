#include "geometry/EngineeringFormula.h"

#include <cmath>

double GetCurveCoefficient(double x, double a, int kind) {
  if (x == 0.0 || a == 0.0) return 0.0;
  switch (kind) {
    case 0:
      return (x * x + a * a) / (2.0 * a);
    case 1:
      return a / (x * x);
    case 2:
      return std::log10(a) / std::log10(x);
    default:
      return 0.0;
  }
}
