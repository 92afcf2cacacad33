#include "frame/entity/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double kPi = 3.141592653589793;

::testing::AssertionResult Near(const QUATERNION& q, double x, double y, double z, double w, double tol = 1e-15) {
  if (std::fabs(q.x - x) <= tol && std::fabs(q.y - y) <= tol && std::fabs(q.z - z) <= tol && std::fabs(q.w - w) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

::testing::AssertionResult Near(const CVector& v, double x, double y, double z, double tol = 1e-12) {
  if (std::fabs(v.x - x) <= tol && std::fabs(v.y - y) <= tol && std::fabs(v.z - z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

::testing::AssertionResult Near(const CVector& v, const CVector& u, double tol) { return Near(v, u.x, u.y, u.z, tol); }

TEST(QUATERNION, OperatorsChangeTheirLeftOperand) {
  QUATERNION a(1, 2, 3, 4), b(0.5, 0.5, 0.5, 0.5);
  QUATERNION r = a + b;
  EXPECT_TRUE(Near(r, 1.5, 2.5, 3.5, 4.5));
  EXPECT_TRUE(Near(a, 1.5, 2.5, 3.5, 4.5));
  a - b;
  EXPECT_TRUE(Near(a, 1, 2, 3, 4));
  a / 2;
  EXPECT_TRUE(Near(a, 0.5, 1, 1.5, 2));
  a *= 4;
  EXPECT_TRUE(Near(a, 2, 4, 6, 8));
  QUATERNION c = ~a;
  EXPECT_TRUE(Near(a, -2, -4, -6, 8));
  EXPECT_TRUE(Near(c, -2, -4, -6, 8));
  // The product is the one operator that leaves both operands alone.
  QUATERNION i(1, 0, 0, 0), j(0, 1, 0, 0);
  EXPECT_TRUE(Near(i * j, 0, 0, 1, 0));
  EXPECT_TRUE(Near(j * i, 0, 0, -1, 0));
  EXPECT_TRUE(Near(i, 1, 0, 0, 0));
  QUATERNION p(1, 2, 3, 4), q(5, 6, 7, 8);
  EXPECT_TRUE(Near(p * q, 4 * 5 + 1 * 8 + 2 * 7 - 3 * 6, 4 * 6 - 1 * 7 + 2 * 8 + 3 * 5, 4 * 7 + 1 * 6 - 2 * 5 + 3 * 8,
                   4 * 8 - 1 * 5 - 2 * 6 - 3 * 7));
  QUATERNION d;
  EXPECT_TRUE(Near(d, 0, 0, 0, 0));
  EXPECT_EQ(QUATERNION(0, 0, 3, 4).Magnitude(), 5);
}

TEST(QUATERNION, FromAxisAndAngle) {
  QUATERNION q;
  CVector axis(0, 0, 2);
  q.CreateQuaternionFromEulerAngle(axis, kPi / 2);
  EXPECT_TRUE(Near(q, 0, 0, std::sin(kPi / 4), std::cos(kPi / 4)));
  EXPECT_TRUE(Near(axis, 0, 0, 1, 0));  // the caller's axis is made unit

  // 7 radians lose the rounded full turn 6.28318530718 first.
  QUATERNION seven;
  axis = CVector(1, 0, 0);
  seven.CreateQuaternionFromEulerAngle(axis, 7);
  double a7 = 7 - 6.28318530718;
  EXPECT_EQ(seven.x, std::sin(a7 * 0.5));
  EXPECT_EQ(seven.w, std::cos(a7 * 0.5));

  // 4 radians turn the short way round: 4 - 6.28318530718, the same rotation.
  QUATERNION four;
  four.CreateQuaternionFromEulerAngle(axis, 4);
  double a4 = -(3.14159265359 - (4 - 3.14159265359));
  EXPECT_LT(a4, 0);
  EXPECT_EQ(four.x, std::sin(a4 * 0.5));
  EXPECT_EQ(four.w, std::cos(a4 * 0.5));
  EXPECT_TRUE(Near(four.GetTransformVector(CVector(0, 1, 0), CVector()),
                   QUATERNION(std::sin(2.0), 0, 0, std::cos(2.0)).GetTransformVector(CVector(0, 1, 0), CVector()), 1e-6));

  // Negative angles are not raised.
  QUATERNION minus;
  minus.CreateQuaternionFromEulerAngle(axis, -1);
  EXPECT_EQ(minus.x, std::sin(-0.5));
}

TEST(QUATERNION, AnglesUseTheRoundedPi) {
  // 180 / 3.14159265359, not 180 / π.
  EXPECT_NE(QUATERNION(1, 0, 0, 0).GetQuaternionAngle(), 180.0);
  EXPECT_NEAR(QUATERNION(1, 0, 0, 0).GetQuaternionAngle(), 179.99999999999, 1e-9);
  EXPECT_EQ(QUATERNION(0, 0, 0, 1).GetQuaternionAngle(), 0);
  EXPECT_EQ(QUATERNION(1, 0, 0, 0).GetQuaternionAngleRadian(), kPi);

  EXPECT_TRUE(Near(QUATERNION(0, 0, 0, 1).GetAxisFromQuaternion(), 0, 0, 0));
  EXPECT_TRUE(Near(QUATERNION(0, 3, 4, 0).GetAxisFromQuaternion(), 0, 0.6, 0.8));
  EXPECT_TRUE(Near(QUATERNION(1, 2, 3, 4).GetVector(), 1, 2, 3));
  EXPECT_EQ(QUATERNION(1, 2, 3, 4).GetScalar(), 4);

  CVector axis(9, 9, 9);
  double angle = -1;
  QUATERNION(0, std::sin(0.25), 0, std::cos(0.25)).GetAxisEulerAngle(axis, angle);
  EXPECT_NEAR(angle, 0.5, 1e-15);
  EXPECT_TRUE(Near(axis, 0, 1, 0));
  // No rotation: the axis would be 0 / 0.
  QUATERNION(0, 0, 0, 1).GetAxisEulerAngle(axis, angle);
  EXPECT_EQ(angle, 0);
  EXPECT_TRUE(Near(axis, 0, 0, 0, 0));
}

TEST(QUATERNION, RotationFromDirection) {
  struct Case {
    CVector d;
    double x, y, z, w;
  } cases[] = {
      {CVector(0, 1, 0), std::sin(kPi / 4), 0, 0, std::cos(kPi / 4)},
      {CVector(0, 0, 1), 0, 0, 0, 0.7071067811865476},  // not a unit quaternion
      // Rows s = (1, 0, 0), t = (0, 0, 1) and d = (0, -1, 0).
      {CVector(0, -1, 0), -std::sin(kPi / 4), 0, 0, std::cos(kPi / 4)},
      // Straight down the divisor would be 0: the half turn about x instead.
      {CVector(0, 0, -1), 1, 0, 0, std::cos(kPi / 2)},
      // A non-unit direction whose radicand (1 + z)·(1 - y) is negative.
      {CVector(0, 2, 0.5), std::sin(kPi / 4), 0, 0, std::cos(kPi / 4)},
      {CVector(0.3, 0.2, -1.5), 1, 0, 0, std::cos(kPi / 2)},
  };
  for (const Case& c : cases) {
    QUATERNION q(7, 7, 7, 7);
    q.GenerateRotationFromDirectionVector(c.d);
    EXPECT_TRUE(Near(q, c.x, c.y, c.z, c.w)) << c.d.x << " " << c.d.y << " " << c.d.z;
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
  }
  // For a unit direction in the xy plane the rotation takes z onto it.
  QUATERNION q;
  CVector d = CVector(1, 1, 0).Unit();
  q.GenerateRotationFromDirectionVector(d);
  EXPECT_NEAR(q.Magnitude(), 1, 1e-12);
  double m[16];
  q.CreateMatrixFromQuaternion(m);
  EXPECT_TRUE(Near(CVector(m[8], m[9], m[10]), d.x, d.y, d.z));
}

TEST(QUATERNION, SlerpTakesTheShorterWay) {
  QUATERNION q1(0, 0, 0, 1), q2(0, 0, std::sin(kPi / 4), std::cos(kPi / 4));
  QUATERNION r;
  r.QuaternionSlerp(q1, q2, 0);
  EXPECT_TRUE(Near(r, 0, 0, 0, 1));
  r.QuaternionSlerp(q1, q2, 1);
  EXPECT_TRUE(Near(r, q2.x, q2.y, q2.z, q2.w));
  r.QuaternionSlerp(q1, q2, 0.5);
  EXPECT_TRUE(Near(r, 0, 0, std::sin(kPi / 8), std::cos(kPi / 8)));

  // Pointing apart: q2 is negated in the caller's object.
  QUATERNION far(0, 0, -std::sin(kPi / 4), -std::cos(kPi / 4));
  r.QuaternionSlerp(q1, far, 1);
  EXPECT_TRUE(Near(far, 0, 0, std::sin(kPi / 4), std::cos(kPi / 4)));
  EXPECT_TRUE(Near(r, far.x, far.y, far.z, far.w));

  // Nearly equal (1 - c ≤ 0.001): linear weights, no normalising.
  QUATERNION a(0, 0, 0, 1), b(0.04, 0, 0, 0.9992);
  double c = b.w;
  ASSERT_LE(1 - c, static_cast<double>(0.001f));
  r.QuaternionSlerp(a, b, 0.5);
  EXPECT_EQ(r.x, 0.5 * 0.04);
  EXPECT_EQ(r.w, 0.5 * 1 + 0.5 * 0.9992);
  EXPECT_NE(r.Magnitude(), 1);

  // Writing into one of the inputs reads both first.
  QUATERNION s1(0, 0, 0, 1), s2(0, 0, std::sin(kPi / 4), std::cos(kPi / 4));
  s1.QuaternionSlerp(s1, s2, 0.5);
  EXPECT_TRUE(Near(s1, 0, 0, std::sin(kPi / 8), std::cos(kPi / 8)));
}

TEST(QUATERNION, MatrixForms) {
  // The default quaternion: the double form is the identity, the MATRIX
  // form divides by 0.
  double m[16];
  QUATERNION().CreateMatrixFromQuaternion(m);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], i % 5 == 0 ? 1 : 0) << i;
  MATRIX bad = QUATERNION().CreateMatrixFromQuaternion();
  EXPECT_TRUE(std::isnan(bad.m[0]));
  QUATERNION().CreateMatrixFromQuaternion(nullptr);  // nothing to fill

  // A turn about z by 90°: the double form rotates column vectors, the
  // MATRIX is its transpose.
  QUATERNION q(0, 0, std::sin(kPi / 4), std::cos(kPi / 4));
  q.CreateMatrixFromQuaternion(m);
  MATRIX f = q.CreateMatrixFromQuaternion();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(f.m[4 * i + j], m[4 * j + i], 1e-7) << i << j;
  EXPECT_NEAR(m[4], 1, 1e-15);
  EXPECT_NEAR(m[1], -1, 1e-15);
  EXPECT_EQ(f.m[15], 1.0f);

  // Scaling the quaternion does not change its MATRIX.
  QUATERNION big = q;
  big *= 3;
  MATRIX g = big.CreateMatrixFromQuaternion();
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(g.m[i], f.m[i], 1e-6);

  // Back from the MATRIX.
  QUATERNION back(9, 9, 9, 9);
  back.CreateQuaternionFromMatrix(f);
  EXPECT_TRUE(Near(back, q.x, q.y, q.z, q.w, 1e-7));

  // GetTransformVector reads the MATRIX row by row, so it applies the
  // inverse turn of the double form: (1, 0, 0) goes to (0, -1, 0).
  EXPECT_TRUE(Near(q.GetTransformVector(CVector(1, 0, 0), CVector(10, 20, 30)), 10, 19, 30, 1e-7));
  MATRIX scale(2, 0, 0, 9, 0, 3, 0, 9, 0, 0, 4, 9, 9, 9, 9, 9);
  EXPECT_TRUE(Near(q.GetTransformVector(CVector(1, 1, 1), scale, CVector(1, 1, 1)), 3, 4, 5, 0));
}

TEST(MATRIX, Product) {
  MATRIX zero;
  for (float e : zero.m) EXPECT_EQ(e, 0.0f);
  MATRIX id(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  MATRIX a(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  MATRIX p = a * id;
  for (int i = 0; i < 16; ++i) EXPECT_EQ(p.m[i], a.m[i]);
  // Rows by columns: c[0][1] = Σ a[0][k]·b[k][1].
  MATRIX b(0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0);
  MATRIX c = a * b;
  EXPECT_EQ(c.m[1], 1.0f);
  EXPECT_EQ(c.m[0], 4.0f);
  EXPECT_EQ(c.m[7], 7.0f);
}

}  // namespace
