#include "geometry/DPoint.h"

#include <cmath>

double CDPoint::GetLength() const { return std::sqrt(x * x + y * y); }

CDPoint CDPoint::Unit() const {
  double length = std::sqrt(x * x + y * y);
  if (length == 0.0) return *this;
  return CDPoint(x / length, y / length);
}

double CDPoint::GetAngle() const {
  if (x == 0.0 && y == 0.0) return 0.0;
  double length = std::sqrt(x * x + y * y);
  if (length == 0.0) return 0.0;
  double a = std::acos(x / length);
  return y < 0.0 ? 6.283185307179586 - a : a;
}

CDPoint CDPoint::FromDegree(double degrees) {
  return CDPoint(std::cos(degrees * 0.017453292519943295), std::sin(degrees * 0.017453292519943295));
}
