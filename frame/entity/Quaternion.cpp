/*
 * Does rotation arithmetic on double quaternions and converts them to and from axis and angle,
 * directions and matrices. The Create and Generate methods that build a quaternion overwrite this
 * object, and the direction method falls back on the axis-and-angle one where its own formula has
 * no answer. The two matrix forms are transposes of each other, so they cannot be exchanged.
 * GetTransformVector works with the float form.
 */
#include "frame/entity/Quaternion.h"

#include <cmath>

namespace {

const double kPi = 3.14159265359;
const double kTwoPi = 6.28318530718;

}  // namespace

MATRIX::MATRIX() {
  for (float& e : m) e = 0.0f;
}

MATRIX::MATRIX(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8, float m9,
               float m10, float m11, float m12, float m13, float m14, float m15)
    : m{m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15} {}

MATRIX MATRIX::operator*(const MATRIX& b) const {
  MATRIX c;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += m[4 * i + k] * b.m[4 * k + j];
      c.m[4 * i + j] = sum;
    }
  }
  return c;
}

QUATERNION QUATERNION::operator=(const QUATERNION& q) {
  x = q.x;
  y = q.y;
  z = q.z;
  w = q.w;
  return *this;
}

// The order of the factors matters: (1, 0, 0, 0) * (0, 1, 0, 0) gives z = 1, and with the factors
// swapped z = -1.
QUATERNION QUATERNION::operator*(const QUATERNION& q) const {
  return QUATERNION(w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                    w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z);
}

// In a + b + c the second sum works on the returned copy, so a ends as a + b, without c.
QUATERNION QUATERNION::operator+(const QUATERNION& q) { return *this += q; }

QUATERNION QUATERNION::operator+=(const QUATERNION& q) {
  x += q.x;
  y += q.y;
  z += q.z;
  w += q.w;
  return *this;
}

QUATERNION QUATERNION::operator-(const QUATERNION& q) { return *this -= q; }

QUATERNION QUATERNION::operator-=(const QUATERNION& q) {
  x -= q.x;
  y -= q.y;
  z -= q.z;
  w -= q.w;
  return *this;
}

QUATERNION QUATERNION::operator*=(double a) {
  x *= a;
  y *= a;
  z *= a;
  w *= a;
  return *this;
}

QUATERNION QUATERNION::operator/(double a) { return *this /= a; }

QUATERNION QUATERNION::operator/=(double a) {
  x /= a;
  y /= a;
  z /= a;
  w /= a;
  return *this;
}

QUATERNION QUATERNION::operator~() {
  x = -x;
  y = -y;
  z = -z;
  return *this;
}

double QUATERNION::Magnitude() const { return std::sqrt(x * x + y * y + z * z + w * w); }

CVector QUATERNION::GetAxisFromQuaternion() const {
  CVector v(x, y, z);
  double length = v.GetLength();
  // The negated test also catches a NaN length, which length <= 0.0 would let through to the
  // division.
  if (!(length > 0.0)) return CVector(0.0, 0.0, 0.0);
  return v / length;
}

// w must lie in -1 to 1, or acos gives NaN; nothing is normalised here. For w = 0.5 the angle is
// 2·acos(0.5), or 120 degrees.
double QUATERNION::GetQuaternionAngleRadian() const { return 2.0 * std::acos(w); }

double QUATERNION::GetQuaternionAngle() const { return 2.0 * std::acos(w) * 57.29577951307855; }

void QUATERNION::GetAxisEulerAngle(CVector& axis, double& angle) const {
  angle = 2.0 * std::acos(w);
  // For a unit quaternion this is the length of (x, y, z), so dividing by it below gives a unit
  // axis.
  double s = std::sin(angle / 2.0);
  // No rotation leaves the axis undefined (0 / 0); report none.
  if (s == 0.0) {
    axis = CVector(0.0, 0.0, 0.0);
    return;
  }
  axis = CVector(x / s, y / s, z / s);
}

// The angle is first brought into range: 450 degrees loses a full turn and becomes 90, and 270
// becomes -90. Without the second step 270 degrees would give w = cos(135) = -0.707, the same
// rotation with all signs reversed. Negative angles pass both steps unchanged.
void QUATERNION::CreateQuaternionFromEulerAngle(CVector& axis, double angle) {
  while (angle > kTwoPi) angle -= kTwoPi;
  axis = axis.Unit();
  // The same turn the other way round, so that h stays within a quarter turn.
  if (kPi < angle && angle < kTwoPi) angle = -(kPi - (angle - kPi));
  double h = angle * 0.5;
  double s = std::sin(h);
  x = s * axis.x;
  y = s * axis.y;
  z = s * axis.z;
  w = std::cos(h);
}

void QUATERNION::GenerateRotationFromDirectionVector(CVector d) {
  // The radicand below would be (1 + 0)·(1 - 1) = 0 here, and the fallback would choose the same
  // quarter turn.
  if (d == CVector(0.0, 1.0, 0.0)) {
    CVector axis(1.0, 0.0, 0.0);
    CreateQuaternionFromEulerAngle(axis, 1.5707963267948966);
    return;
  }
  // For d = (1, 0, 0), s is (0, 1, 0) and t is (0, 0, 1). The radicand is 1, so w = 0.5, q4 = 2
  // and x, y and z are each -0.5.
  CVector s = CVector(0.0, 0.0, 1.0).Cross(d);
  CVector t = d.Cross(s);
  // The radicand is (1 + d.z)·(1 - d.y): zero for the direction straight
  // down (the divisor below would be 0) and negative for some non-unit
  // directions. Those get a defined turn instead: the half turn about x when
  // d points down, else the quarter turn used for (0, 1, 0).
  double radicand = d.z + t.y + s.x + 1.0;
  double root = radicand > 0.0 ? std::sqrt(radicand) * 0.5 : 0.0;
  if (!(radicand > 0.0) || !(root > 0.0)) {
    CVector axis(1.0, 0.0, 0.0);
    // d = (0, 0, -1) makes 1 + d.z zero and takes the half turn; d = (0, 2, 0) has the radicand
    // 1·(-1) and takes the quarter turn.
    CreateQuaternionFromEulerAngle(axis, 1.0 + d.z <= 0.0 ? 3.141592653589793 : 1.5707963267948966);
    return;
  }
  w = root;
  double q4 = 4.0 * w;
  x = (d.y - t.z) / q4;
  y = (s.z - d.x) / q4;
  z = (t.x - s.y) / q4;
}

void QUATERNION::QuaternionSlerp(QUATERNION& q1, QUATERNION& q2, double t) {
  double c = q1.x * q2.x + q1.y * q2.y + q1.z * q2.z + q1.w * q2.w;
  // q and -q are the same rotation, so negating q2 changes only the way taken: c = -0.5 becomes
  // 0.5.
  if (!(c >= 0.0)) {
    q2.x = -q2.x;
    q2.y = -q2.y;
    q2.z = -q2.z;
    q2.w = -q2.w;
    c = -c;
  }
  // These linear weights stay in use when the two nearly coincide, where the sine below would
  // approach zero. They also keep a c rounded slightly above 1 away from acos.
  double k1 = 1.0 - t;
  double k2 = t;
  // The threshold is the single-precision 0.001.
  if (1.0 - c > static_cast<double>(0.001f)) {
    // With c = 0.5 and t = 0.5, theta is 60 degrees and both weights are 0.5 / 0.866 = 0.577,
    // which keeps the result at unit length.
    double theta = std::acos(c);
    double sine = std::sin(theta);
    k1 = std::sin((1.0 - t) * theta) / sine;
    k2 = std::sin(t * theta) / sine;
  }
  // q1 or q2 may be this object: read both before writing.
  QUATERNION r(k1 * q1.x + k2 * q2.x, k1 * q1.y + k2 * q2.y, k1 * q1.z + k2 * q2.z, k1 * q1.w + k2 * q2.w);
  *this = r;
}

void QUATERNION::CreateMatrixFromQuaternion(double* matrix) const {
  if (matrix == nullptr) return;
  // A quarter turn about z (z = w = 0.7071) gives matrix[1] = -1 and matrix[4] = 1.
  matrix[0] = 1.0 - 2.0 * (y * y + z * z);
  matrix[1] = 2.0 * (x * y - w * z);
  matrix[2] = 2.0 * (w * y + x * z);
  matrix[3] = 0.0;
  matrix[4] = 2.0 * (w * z + x * y);
  matrix[5] = 1.0 - 2.0 * (x * x + z * z);
  matrix[6] = 2.0 * (z * y - w * x);
  matrix[7] = 0.0;
  matrix[8] = 2.0 * (x * z - w * y);
  matrix[9] = 2.0 * (z * y + w * x);
  matrix[10] = 1.0 - 2.0 * (x * x + y * y);
  matrix[11] = 0.0;
  matrix[12] = 0.0;
  matrix[13] = 0.0;
  matrix[14] = 0.0;
  matrix[15] = 1.0;
}

MATRIX QUATERNION::CreateMatrixFromQuaternion() const {
  // Dividing by the squared length lets a quaternion of another length give a pure rotation, but
  // it must not be all zero: 2 / 0 turns the elements into NaN.
  double s = 2.0 / (x * x + y * y + z * z + w * w);
  return MATRIX(static_cast<float>(1.0 - s * (y * y + z * z)), static_cast<float>(s * (x * y + w * z)),
                static_cast<float>(s * (x * z - w * y)), 0.0f,
                static_cast<float>(s * (x * y - w * z)), static_cast<float>(1.0 - s * (x * x + z * z)),
                static_cast<float>(s * (y * z + w * x)), 0.0f,
                static_cast<float>(s * (x * z + w * y)), static_cast<float>(s * (y * z - w * x)),
                static_cast<float>(1.0 - s * (x * x + y * y)), 0.0f,
                0.0f, 0.0f, 0.0f, 1.0f);
}

void QUATERNION::CreateQuaternionFromMatrix(MATRIX& matrix) {
  const float* m = matrix.m;
  // For a unit quaternion and m[15] = 1 the sum is 4w², so a = 2w and b = 1 / (4w). m[6] - m[9] is
  // 4wx, which b reduces to x.
  double a = std::sqrt(static_cast<double>(m[0]) + m[5] + m[10] + m[15]);
  double b = 1.0 / (2.0 * a);
  x = b * (static_cast<double>(m[6]) - m[9]);
  y = b * (static_cast<double>(m[8]) - m[2]);
  z = b * (static_cast<double>(m[1]) - m[4]);
  w = a * 0.5;
}

CVector QUATERNION::GetTransformVector(const CVector& v, CVector t) const {
  return GetTransformVector(v, CreateMatrixFromQuaternion(), t);
}

// Reads nothing of this quaternion, so one matrix can serve many vectors. The fourth row and
// column are ignored; the shift comes from t alone. With the MATRIX of a quarter turn about z, (1,
// 0, 0) goes to (0, -1, 0).
CVector QUATERNION::GetTransformVector(const CVector& v, const MATRIX& matrix, CVector t) const {
  const float* m = matrix.m;
  return CVector(static_cast<double>(m[0]) * v.x + static_cast<double>(m[1]) * v.y + static_cast<double>(m[2]) * v.z + t.x,
                 static_cast<double>(m[4]) * v.x + static_cast<double>(m[5]) * v.y + static_cast<double>(m[6]) * v.z + t.y,
                 static_cast<double>(m[8]) * v.x + static_cast<double>(m[9]) * v.y + static_cast<double>(m[10]) * v.z + t.z);
}
