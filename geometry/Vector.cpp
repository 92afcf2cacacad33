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

CArchive& operator>>(CArchive& ar, CVector& v) { return ar >> v.x >> v.y >> v.z; }

CArchive& operator<<(CArchive& ar, CVector v) { return ar << v.x << v.y << v.z; }
