/*
 * Supplies the longer vector operations: length, direction, angles and rotation, with an angle
 * kept as a (cos, sin) pair that GetBetweenAngle returns and Rotate takes, so no angle in radians
 * appears.
 */
#include "geometry/Vector.h"

#include <cmath>

#include "platform/afx/Archive.h"

double CVector::GetLength() const { return std::sqrt(x * x + y * y + z * z); }

CVector CVector::Unit() const {
  double length = std::sqrt(x * x + y * y + z * z);
  if (length == 0.0) return *this;
  return CVector(x / length, y / length, z / length);
}

CDPoint CVector::GetBetweenAngle(const CVector& v) const {
  double m = v.GetLength() * GetLength();
  if (m == 0.0) return CDPoint(0.0, 0.0);
  return CDPoint(v.Dot(*this) / m, Cross(v).GetLength() / m);
}

CDPoint CVector::GetBetweenAngle(const CVector& v, const CVector& normal) const {
  CDPoint r = GetBetweenAngle(v);
  if (normal.IsZero()) return r;
  if (!(Cross(v).Dot(normal) >= 0.0)) return CDPoint(r.x, -r.y);
  return r;
}

CVector CVector::Rotate(const CVector& org, const CVector& axis, const CDPoint& angle) const {
  if ((angle.x == 0.0 && angle.y == 0.0) || axis.IsZero()) return *this;
  CVector v = *this - org;
  // p is the part along the axis only when axis has unit length. Turning (1, 0, 0) about (0, 0, 1)
  // through the origin by (0, 1) gives p = (0, 0, 0), q = (1, 0, 0) and the result (0, 1, 0).
  CVector p = axis * v.Dot(axis);
  CVector q = v - p;
  return org + p + q * angle.x + axis.Cross(q) * angle.y;
}

CVector CVector::MulMatrix3(double m0, double m1, double m2, double m3, double m4, double m5, double m6, double m7,
                            double m8) const {
  return CVector(x * m0 + y * m1 + z * m2, x * m3 + y * m4 + z * m5, x * m6 + y * m7 + z * m8);
}

CArchive& operator>>(CArchive& ar, CVector& v) { return ar >> v.x >> v.y >> v.z; }

CArchive& operator<<(CArchive& ar, CVector v) { return ar << v.x << v.y << v.z; }
