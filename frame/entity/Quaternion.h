// QUATERNION and MATRIX: the rotation value of curve records and exchange
// writers, and its 4 x 4 float matrix. Plain values with a virtual
// destructor; neither is archived on its own.
//
// The arithmetic operators keep their historical form: +, - and / change the
// left operand (they are +=, -= and /=), and every operator returns a copy.
// The angle constants are the rounded 3.14159265359 and 6.28318530718 the
// stored orientations were made with, not π itself.
#pragma once

#include "geometry/Vector.h"

// 16 floats; the product and the transforms read m[4i + j] as row i, column j.
class MATRIX {
 public:
  MATRIX();
  MATRIX(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8, float m9,
         float m10, float m11, float m12, float m13, float m14, float m15);
  MATRIX(const MATRIX&) = default;
  MATRIX& operator=(const MATRIX&) = default;
  virtual ~MATRIX() = default;

  // this times b, rows by columns.
  MATRIX operator*(const MATRIX& b) const;

  float m[16];
};

class QUATERNION {
 public:
  QUATERNION() : x(0.0), y(0.0), z(0.0), w(0.0) {}  // all zero, not the identity
  QUATERNION(double x_, double y_, double z_, double w_) : x(x_), y(y_), z(z_), w(w_) {}
  QUATERNION(const QUATERNION&) = default;
  virtual ~QUATERNION() = default;

  QUATERNION operator=(const QUATERNION& q);
  // Hamilton product this ⊗ q; neither operand changes.
  QUATERNION operator*(const QUATERNION& q) const;
  QUATERNION operator+(const QUATERNION& q);  // in place
  QUATERNION operator+=(const QUATERNION& q);
  QUATERNION operator-(const QUATERNION& q);  // in place
  QUATERNION operator-=(const QUATERNION& q);
  QUATERNION operator*=(double a);
  QUATERNION operator/(double a);  // in place, no test for 0
  QUATERNION operator/=(double a);
  QUATERNION operator~();  // in place: the conjugate

  double GetScalar() const { return w; }
  CVector GetVector() const { return CVector(x, y, z); }
  double Magnitude() const;
  // Unit (x, y, z); (0, 0, 0) when it has no length.
  CVector GetAxisFromQuaternion() const;
  double GetQuaternionAngleRadian() const;
  double GetQuaternionAngle() const;  // degrees, by 180 / 3.14159265359
  // angle = 2·acos(w), axis = (x, y, z) / sin(angle / 2); with no rotation
  // (sin(angle / 2) exactly 0) the axis is (0, 0, 0).
  void GetAxisEulerAngle(CVector& axis, double& angle) const;

  // The rotation by angle (radians) about axis; axis becomes its unit vector.
  void CreateQuaternionFromEulerAngle(CVector& axis, double angle);
  // The quaternion of the matrix whose rows are s = z × d, t = d × s and d.
  void GenerateRotationFromDirectionVector(CVector direction);
  // Spherical interpolation from q1 (t = 0) to q2 (t = 1) on the shorter
  // way: q2 is negated in place when the two point apart.
  void QuaternionSlerp(QUATERNION& q1, QUATERNION& q2, double t);

  // Row by row into 16 doubles, taken as a unit quaternion; nothing for null.
  void CreateMatrixFromQuaternion(double* matrix) const;
  // OpenGL layout (the transpose of the double form), scaled by 2 / |q|².
  MATRIX CreateMatrixFromQuaternion() const;
  // Inverse of the MATRIX form for a unit quaternion with w > 0.
  void CreateQuaternionFromMatrix(MATRIX& matrix);

  // (m[0..2]·v, m[4..6]·v, m[8..10]·v) + t with this quaternion's MATRIX, or
  // with the matrix given.
  CVector GetTransformVector(const CVector& v, CVector t) const;
  CVector GetTransformVector(const CVector& v, const MATRIX& matrix, CVector t) const;

  double x;
  double y;
  double z;
  double w;
};
