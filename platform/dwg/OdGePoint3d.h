// The DWG kit's points and vectors: three doubles (two for a point in a
// plane), with the arithmetic the drawing database needs.
#pragma once

#include <cmath>

// A direction or displacement, a type apart from OdGePoint3d so that the operators keep the two
// distinct: point minus point gives a vector, point plus vector a point. Nothing holds the length
// at 1; code that needs a unit vector calls normal().
class OdGeVector3d {
 public:
  constexpr OdGeVector3d() = default;
  constexpr OdGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  double length() const { return std::sqrt(x * x + y * y + z * z); }
  // The unit vector; a vector of length 0 stays as it is.
  OdGeVector3d normal() const {
    const double l = length();
    return l == 0.0 ? *this : OdGeVector3d(x / l, y / l, z / l);
  }
  double dotProduct(const OdGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  // Right-handed: X × Y gives Z and Y × X gives -Z. Parallel vectors give length 0, and unit
  // vectors give a unit result only when at right angles.
  OdGeVector3d crossProduct(const OdGeVector3d& v) const {
    return OdGeVector3d(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
  }
  bool isZeroLength() const { return x == 0.0 && y == 0.0 && z == 0.0; }

  OdGeVector3d operator+(const OdGeVector3d& v) const { return OdGeVector3d(x + v.x, y + v.y, z + v.z); }
  OdGeVector3d operator-(const OdGeVector3d& v) const { return OdGeVector3d(x - v.x, y - v.y, z - v.z); }
  OdGeVector3d operator-() const { return OdGeVector3d(-x, -y, -z); }
  OdGeVector3d operator*(double f) const { return OdGeVector3d(x * f, y * f, z * f); }
  // Exact, without a tolerance: values that differ in the last bit are unequal, while 0.0 equals
  // -0.0.
  bool operator==(const OdGeVector3d& v) const { return x == v.x && y == v.y && z == v.z; }
  bool operator!=(const OdGeVector3d& v) const { return !(*this == v); }

  // Only declared here, since a constexpr member of the class's own type needs the class to be
  // complete.
  static const OdGeVector3d kXAxis;
  static const OdGeVector3d kYAxis;
  static const OdGeVector3d kZAxis;

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// Being constexpr, the axes are set before any code runs, so default member values and other
// statics can use them; inline lets several sources include the definitions.
inline constexpr OdGeVector3d OdGeVector3d::kXAxis{1.0, 0.0, 0.0};
inline constexpr OdGeVector3d OdGeVector3d::kYAxis{0.0, 1.0, 0.0};
inline constexpr OdGeVector3d OdGeVector3d::kZAxis{0.0, 0.0, 1.0};

// A position. Two points cannot be added; asVector() gives the displacement from the origin where
// vector arithmetic is needed.
class OdGePoint3d {
 public:
  constexpr OdGePoint3d() = default;
  constexpr OdGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  OdGeVector3d asVector() const { return OdGeVector3d(x, y, z); }
  double distanceTo(const OdGePoint3d& p) const { return (*this - p).length(); }

  OdGeVector3d operator-(const OdGePoint3d& p) const { return OdGeVector3d(x - p.x, y - p.y, z - p.z); }
  OdGePoint3d operator+(const OdGeVector3d& v) const { return OdGePoint3d(x + v.x, y + v.y, z + v.z); }
  OdGePoint3d operator-(const OdGeVector3d& v) const { return OdGePoint3d(x - v.x, y - v.y, z - v.z); }
  bool operator==(const OdGePoint3d& p) const { return x == p.x && y == p.y && z == p.z; }
  bool operator!=(const OdGePoint3d& p) const { return !(*this == p); }

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

class OdGePoint2d {
 public:
  constexpr OdGePoint2d() = default;
  constexpr OdGePoint2d(double xx, double yy) : x(xx), y(yy) {}
  // Exact as well; OdDbPolyline::segType uses it to tell coincident vertices.
  bool operator==(const OdGePoint2d& p) const { return x == p.x && y == p.y; }

  double x = 0.0;
  double y = 0.0;
};
