// CVector: a 3D point or direction of doubles. Comparisons are exact and the
// only guards are the exact zero tests of Unit and GetBetweenAngle; tolerant
// comparisons belong to the callers. The archive form is x, y, z as three
// doubles.
#pragma once

#include "geometry/DPoint.h"
#include "platform/win/WinTypes.h"

class CArchive;

class CVector {
 public:
  CVector() : x(0.0), y(0.0), z(0.0) {}
  CVector(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  CVector(const CVector&) = default;
  CVector(const CDPoint& p) : x(p.x), y(p.y), z(0.0) {}  // a 2D point lies in the z = 0 plane
  CVector& operator=(const CVector&) = default;
  // Virtual so that the owning arrays delete points through it.
  virtual ~CVector() = default;

  CVector operator+(const CVector& v) const { return CVector(x + v.x, y + v.y, z + v.z); }
  CVector operator-(const CVector& v) const { return CVector(x - v.x, y - v.y, z - v.z); }
  CVector operator-() const { return CVector(-x, -y, -z); }
  CVector operator*(double a) const { return CVector(x * a, y * a, z * a); }
  CVector operator/(double a) const { return CVector(x / a, y / a, z / a); }  // no test for 0
  CVector& operator+=(const CVector& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  CVector& operator*=(double a) {
    x *= a;
    y *= a;
    z *= a;
    return *this;
  }
  BOOL operator==(const CVector& v) const { return (x == v.x && y == v.y && z == v.z) ? TRUE : FALSE; }

  double Dot(const CVector& v) const { return x * v.x + y * v.y + z * v.z; }
  CVector Cross(const CVector& v) const { return CVector(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x); }
  double GetLength() const;
  CVector Unit() const;  // a zero length gives the vector unchanged
  BOOL IsZero() const { return (x == 0.0 && y == 0.0 && z == 0.0) ? TRUE : FALSE; }
  // The angle to v as (cos, sin), sin never negative; (0, 0) when either is zero.
  CDPoint GetBetweenAngle(const CVector& v) const;
  // The same angle signed about normal: negative sine when v turns clockwise
  // seen from the tip of normal; a zero normal leaves it unsigned.
  CDPoint GetBetweenAngle(const CVector& v, const CVector& normal) const;
  // This point turned about the line through org along the unit axis by the
  // angle (cos, sin), right-handed: org + p + q·cos + (axis × q)·sin with p
  // the axis part of this - org and q the rest. An angle of exactly (0, 0)
  // or a zero axis gives the point unchanged.
  CVector Rotate(const CVector& org, const CVector& axis, const CDPoint& angle) const;
  // The 3×3 matrix m0 .. m8 (row by row) times this vector.
  CVector MulMatrix3(double m0, double m1, double m2, double m3, double m4, double m5, double m6, double m7,
                     double m8) const;
  void SetXY(const CDPoint& p) {
    x = p.x;
    y = p.y;
  }

  double x;
  double y;
  double z;
};

inline CVector operator*(double a, const CVector& v) { return CVector(a * v.x, a * v.y, a * v.z); }

CArchive& operator>>(CArchive& ar, CVector& v);
CArchive& operator<<(CArchive& ar, CVector v);
