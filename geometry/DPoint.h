// CDPoint: a 2D point of doubles; wherever the system passes an angle as a
// CDPoint, x is its cosine and y its sine. Plain IEEE arithmetic: the only
// guards are the exact zero tests of operator/, Unit and GetAngle.
#pragma once

#include "platform/win/WinTypes.h"

class CString;

class CDPoint {
 public:
  CDPoint() : x(0.0), y(0.0) {}
  CDPoint(double x_, double y_) : x(x_), y(y_) {}

  CDPoint operator-(const CDPoint& q) const { return CDPoint(x - q.x, y - q.y); }
  CDPoint operator-() const { return CDPoint(-x, -y); }
  CDPoint operator*(double a) const { return CDPoint(x * a, y * a); }
  // Division by exactly 0 gives (0, 0).
  CDPoint operator/(double a) const { return a == 0.0 ? CDPoint() : CDPoint(x / a, y / a); }

  double GetLength() const;
  CDPoint Unit() const;       // a zero length gives the point unchanged
  double GetAngle() const;    // radians in [0, 2π]
  CDPoint Perpendicular() const { return CDPoint(-y, x); }
  // The conjugate of this times (a, b): (a, b) in the frame whose x axis is this.
  CDPoint MulConjugate(double a, double b) const { return CDPoint(x * a + y * b, x * b - y * a); }
  // (cos, sin) of an angle in degrees.
  static CDPoint FromDegree(double degrees);

  // The direction as degrees, minutes, seconds and 1/(10·scale) seconds,
  // rounded to 7 decimals of a degree: "%3ld˚%02ld´%02ld.%01ld˝", or with the
  // CAD text codes "%%d", "'" and '"' in place of the signs.
  CString GetAngleText(int scale, BOOL codes) const;
  // The same numbers, unrounded, joined by "-".
  CString GetAngleTextDash(int scale) const;

  double x;
  double y;
};
