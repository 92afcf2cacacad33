/*
 * Checks vector, point and box arithmetic against exact double results. Expected values mostly go
 * through SameVector and SamePoint, which compare bit patterns, so a reordered calculation or a
 * lost sign of zero makes a test fail. The inputs sit where the types differ or reach their
 * limits: division by zero, lengths that underflow, angles at a full turn and the binary archive
 * form. Results that rounding makes inexact are compared with a tolerance instead.
 */
#include "geometry/Vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "geometry/Cube.h"
#include "geometry/DPoint.h"
#include "platform/afx/Archive.h"
#include "platform/afx/MemFile.h"

namespace {

// Exact, bit for bit (so -0.0 differs from 0.0 and a NaN equals itself).
bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
::testing::AssertionResult SameVector(const CVector& v, double x, double y, double z) {
  if (Same(v.x, x) && Same(v.y, y) && Same(v.z, z)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
::testing::AssertionResult SamePoint(const CDPoint& p, double x, double y) {
  if (Same(p.x, x) && Same(p.y, y)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ")";
}

const double kInf = std::numeric_limits<double>::infinity();

TEST(CVector, Arithmetic) {
  CVector a(1, 2, 3), b(4, -5, 6);
  EXPECT_TRUE(SameVector(a + b, 5, -3, 9));
  EXPECT_TRUE(SameVector(a - b, -3, 7, -3));
  EXPECT_TRUE(SameVector(-a, -1, -2, -3));
  EXPECT_TRUE(SameVector(a * 2, 2, 4, 6));
  EXPECT_TRUE(SameVector(2 * a, 2, 4, 6));
  EXPECT_TRUE(SameVector(a / 0.0, kInf, kInf, kInf));  // not guarded
  EXPECT_EQ(a.Dot(b), 4 - 10 + 18);
  // Traced out, the cross product is (12 + 15, 12 - 6, -5 - 8) = (27, 6, -13); swapping the
  // operands would flip each sign.
  EXPECT_TRUE(SameVector(a.Cross(b), 2 * 6 - 3 * -5, 3 * 4 - 1 * 6, 1 * -5 - 2 * 4));
  EXPECT_EQ(CVector(2, 3, 6).GetLength(), 7);
  CVector c = a;
  // The sum is (5, -3, 9) and halving is exact in binary, which is why a bitwise comparison works
  // here.
  c += b;
  c *= 0.5;
  EXPECT_TRUE(SameVector(c, 2.5, -1.5, 4.5));
  EXPECT_TRUE(SameVector(CVector(CDPoint(7, 8)), 7, 8, 0));
  CVector d(1, 2, 3);
  d.SetXY(CDPoint(7, 8));
  EXPECT_TRUE(SameVector(d, 7, 8, 3));
}

TEST(CVector, ExactComparisonsAndZero) {
  // In doubles 0.1 + 0.2 is slightly more than 0.3, so equality must not use a tolerance.
  EXPECT_FALSE(CVector(0.1 + 0.2, 0, 0) == CVector(0.3, 0, 0));
  // Here -0.0 equals 0.0: operator== compares numerically, unlike the Same helper.
  EXPECT_TRUE(CVector(-0.0, 0, 0) == CVector(0, 0, 0));
  EXPECT_TRUE(CVector(-0.0, 0, 0).IsZero());
  EXPECT_FALSE(CVector(0, 0, 1e-300).IsZero());
}

TEST(CVector, Unit) {
  struct Case {
    CVector in;
    CVector out;
  };
  // 1e-150 squared is about 1e-300, which a double still holds, so that vector normalizes; 1e-300
  // squared is far below the smallest double.
  const Case cases[] = {
      {CVector(0, 0, 0), CVector(0, 0, 0)},
      {CVector(-0.0, 0, 0), CVector(-0.0, 0, 0)},  // unchanged copy
      {CVector(0, 3, 4), CVector(0, 0.6, 0.8)},
      {CVector(1e-150, 0, 0), CVector(1, 0, 0)},  // no threshold
      // The squared length underflows to 0, so the vector comes back unchanged.
      {CVector(1e-300, 0, 0), CVector(1e-300, 0, 0)},
  };
  for (const Case& c : cases) {
    CVector u = c.in.Unit();
    EXPECT_TRUE(SameVector(u, c.out.x, c.out.y, c.out.z)) << c.in.x << " " << c.in.y << " " << c.in.z;
  }
}

TEST(CVector, BetweenAngle) {
  // The result is a (cos, sin) pair, not an angle. Without a normal the sine is never negative
  // here, so swapping the operands changes nothing, and a zero vector gives (0, 0), which is no
  // valid pair.
  const CVector x(1, 0, 0), y(0, 1, 0), zero;
  struct Case {
    CVector a, b;
    double cos, sin;
  };
  const Case unsigned_[] = {
      {zero, x, 0, 0}, {x, zero, 0, 0}, {x, y, 0, 1}, {y, x, 0, 1}, {x, -x, -1, 0}, {x, CVector(2, 0, 0), 1, 0},
  };
  for (const Case& c : unsigned_) EXPECT_TRUE(SamePoint(c.a.GetBetweenAngle(c.b), c.cos, c.sin));

  struct Signed {
    CVector a, b, normal;
    double cos, sin;
  };
  // The normal decides just the sign of the sine. For y and x with normal +z, y × x is (0, 0, -1),
  // its dot product with the normal is -1, and the sine becomes -1.
  const Signed signed_[] = {
      {x, y, CVector(0, 0, 1), 0, 1},
      {x, y, CVector(0, 0, -1), 0, -1},
      {x, y, zero, 0, 1},
      {y, x, CVector(0, 0, 1), 0, -1},
      {x, y, CVector(1, 0, 0), 0, 1},  // (x × y) · normal = 0 counts as positive
      {zero, y, CVector(0, 0, -1), 0, 0},
  };
  for (const Signed& c : signed_) EXPECT_TRUE(SamePoint(c.a.GetBetweenAngle(c.b, c.normal), c.cos, c.sin));
}

TEST(CVector, ArchiveFormIsThreeDoublesBitIdentical) {
  // These values would be damaged by a detour through decimal text, by a numeric zero check or by
  // flushing tiny numbers to zero.
  const CVector values(-0.0, 1.0 / 3.0, std::numeric_limits<double>::denorm_min());
  CMemFile file;
  {
    // The inner scope matters: destroying the archive flushes its buffer, and the file length is
    // valid only after that.
    CArchive ar(&file, CArchive::store);
    ar << values;
  }
  ASSERT_EQ(file.GetLength(), 24u);
  BYTE bytes[24];
  file.SeekToBegin();
  file.Read(bytes, 24);
  EXPECT_EQ(bytes[7], 0x80);  // -0.0: the sign bit of the first double, little-endian
  // The smallest denormal has just its lowest bit set, so the first byte of the third double, at
  // offset 16, is 1.
  EXPECT_EQ(bytes[16], 0x01);
  file.SeekToBegin();
  CArchive in(&file, CArchive::load);
  CVector read(9, 9, 9);
  in >> read;
  EXPECT_TRUE(SameVector(read, values.x, values.y, values.z));
}

TEST(CDPoint, ArithmeticAndGuards) {
  CDPoint p(1, 2);
  EXPECT_TRUE(SamePoint(p - CDPoint(3, 5), -2, -3));
  EXPECT_TRUE(SamePoint(-p, -1, -2));
  EXPECT_TRUE(SamePoint(p * 3, 3, 6));
  EXPECT_TRUE(SamePoint(p / 2, 0.5, 1));
  // Unlike CVector, a point divided by either zero gives (0, 0) instead of infinities.
  EXPECT_TRUE(SamePoint(p / 0.0, 0, 0));
  EXPECT_TRUE(SamePoint(p / -0.0, 0, 0));
  EXPECT_EQ(CDPoint(3, 4).GetLength(), 5);
  EXPECT_TRUE(SamePoint(CDPoint(3, 4).Unit(), 0.6, 0.8));
  EXPECT_TRUE(SamePoint(CDPoint().Unit(), 0, 0));
  EXPECT_TRUE(SamePoint(p.Perpendicular(), -2, 1));
}

TEST(CDPoint, GetAngle) {
  const double pi = 3.141592653589793;
  struct Case {
    CDPoint p;
    double angle;
  };
  // Angles run counterclockwise from the x axis. Below the axis the result is 2π minus the arc
  // cosine, so (0, -1) gives 3π/2, and 2π itself is a possible result.
  const Case cases[] = {
      {CDPoint(0, 0), 0},
      {CDPoint(1, 0), 0},
      {CDPoint(0, 1), pi / 2},
      {CDPoint(-1, 0), pi},
      {CDPoint(0, -1), 4.71238898038469},
      {CDPoint(1, -1e-300), 6.283185307179586},  // acos(1) is 0: the full turn, not 0
      {CDPoint(1e-200, 1e-200), 0},              // the length underflows to 0
  };
  for (const Case& c : cases) EXPECT_TRUE(Same(c.p.GetAngle(), c.angle)) << c.p.x << " " << c.p.y;
}

TEST(CDPoint, AnglesAsCosSinPairs) {
  CDPoint right = CDPoint::FromDegree(90);
  EXPECT_NE(right.x, 0.0);  // cos(π/2) in doubles
  EXPECT_NEAR(right.x, 6.1e-17, 1e-18);
  EXPECT_EQ(right.y, 1.0);
  EXPECT_TRUE(SamePoint(CDPoint::FromDegree(0), 1, 0));
  EXPECT_TRUE(SamePoint(CDPoint::FromDegree(30), std::cos(30 * 0.017453292519943295),
                        std::sin(30 * 0.017453292519943295)));
  // (a, b) in the frame whose x axis is the point: (cos, sin) pairs subtract angles.
  CDPoint a = CDPoint::FromDegree(30), b = CDPoint::FromDegree(75);
  // The receiver's angle is subtracted from the argument's: 75 - 30 = 45 degrees.
  CDPoint d = a.MulConjugate(b.x, b.y);
  EXPECT_NEAR(d.x, std::cos(45 * 0.017453292519943295), 1e-15);
  EXPECT_NEAR(d.y, std::sin(45 * 0.017453292519943295), 1e-15);
  EXPECT_TRUE(SamePoint(CDPoint(1, 2).MulConjugate(3, 4), 1 * 3 + 2 * 4, 1 * 4 - 2 * 3));
}

TEST(CCube, CenterOfUnorderedCorners) {
  CCube box;
  EXPECT_TRUE(SameVector(box.GetCenter(), 0, 0, 0));
  box.m_vMin = CVector(4, -2, 10);
  box.m_vMax = CVector(0, 2, 0);
  // Each coordinate is the mean of both corners, (4 + 0) / 2 = 2 for x, so swapped minimum and
  // maximum do no harm.
  EXPECT_TRUE(SameVector(box.GetCenter(), 2, 0, 5));
  CCube copy(box);
  EXPECT_TRUE(copy.m_vMin == box.m_vMin && copy.m_vMax == box.m_vMax);
}

}  // namespace
