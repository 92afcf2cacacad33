#include "geometry/Unfold.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "geometry/CircleCross.h"

namespace {

CVectorArray Strip(std::initializer_list<CVector> points) {
  CVectorArray a;
  for (const CVector& p : points) a.Add(p);
  return a;
}

::testing::AssertionResult Near(const CDPoint& p, double x, double y, double tol = 1e-12) {
  if (std::fabs(p.x - x) <= tol && std::fabs(p.y - y) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") instead of (" << x << ", " << y << ")";
}

double Cross(CDPoint a, CDPoint b) { return a.x * b.y - a.y * b.x; }

TEST(Unfold, FlatStripKeepsItsPlan) {
  CVectorArray strip = Strip({{5, 5, 0}, {5, 6, 0}, {6, 5, 0}, {6.2, 6.1, 0}, {7, 4.8, 0}, {7.5, 6.3, 0}});
  CDPointArray flat;
  flat.Add(CDPoint(9, 9));  // emptied first
  UnfoldVectorArray(strip, flat);
  ASSERT_EQ(flat.GetSize(), strip.GetSize());
  for (INT_PTR i = 0; i < strip.GetSize(); ++i)
    EXPECT_TRUE(Near(flat.GetAt(i), strip.GetAt(i).x, strip.GetAt(i).y)) << i;
}

TEST(Unfold, VerticalWallStartsDownwards) {
  // A wall in the xz plane; its first edge is vertical.
  CVectorArray strip = Strip({{0, 0, 0}, {0, 0, 3}, {2, 0, 0}, {2, 0, 3}, {5, 0, 0}, {5, 0, 3}});
  CDPointArray flat;
  UnfoldVectorArray(strip, flat);
  const CDPoint expected[] = {{0, 0}, {0, -3}, {2, 0}, {2, -3}, {5, 0}, {5, -3}};
  ASSERT_EQ(flat.GetSize(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(Near(flat.GetAt(i), expected[i].x, expected[i].y)) << i;

  // Points on the wall map onto the development: (x, z) to (x, -z).
  EXPECT_TRUE(Near(GetUnfoldedPoint(CVector(1, 0, 1.5), &strip, &flat), 1, -1.5));
  EXPECT_TRUE(Near(GetUnfoldedPoint(CVector(1.8, 0, 2.5), &strip, &flat), 1.8, -2.5));
  EXPECT_TRUE(Near(GetUnfoldedPoint(CVector(4, 0.3, 1), &strip, &flat), 4, -1));  // projected onto the wall
  EXPECT_TRUE(Near(GetUnfoldedPoint(CVector(9, 0, 1), &strip, &flat), 0, 0));      // outside every triangle
  EXPECT_TRUE(Near(GetUnfoldedPoint(CVector(1, 0, 1), nullptr, &flat), 0, 0));
}

TEST(Unfold, BentStripKeepsEdgeLengthsAndSides) {
  // A plate bent along a sloping fold line, then twisted.
  CVectorArray strip = Strip({{0, 0, 0}, {0, 2, 0}, {3, 0, 0.5}, {3, 2, 1}, {6, 0, 2.5}, {6, 2, 3.5}, {8, 0, 5}});
  CDPointArray flat;
  UnfoldVectorArray(strip, flat);
  ASSERT_EQ(flat.GetSize(), strip.GetSize());
  double previous = 0;
  for (INT_PTR l = 2; l < strip.GetSize(); ++l) {
    for (INT_PTR k : {l - 2, l - 1}) {
      EXPECT_NEAR((flat.GetAt(l) - flat.GetAt(k)).GetLength(), (strip.GetAt(l) - strip.GetAt(k)).GetLength(), 1e-12)
          << l << " " << k;
    }
    // Consecutive triangles alternate their turning, as a zigzag strip
    // does, starting as the first one turns seen from above.
    double turn = Cross(flat.GetAt(l - 1) - flat.GetAt(l - 2), flat.GetAt(l) - flat.GetAt(l - 2));
    if (l == 2)
      EXPECT_LT(turn, 0);
    else
      EXPECT_LT(turn * previous, 0) << l;
    previous = turn;
  }
  // A strip corner maps onto its own development point.
  for (INT_PTR i = 0; i < strip.GetSize(); ++i)
    EXPECT_TRUE(Near(GetUnfoldedPoint(strip.GetAt(i), &strip, &flat), flat.GetAt(i).x, flat.GetAt(i).y, 1e-9)) << i;
}

TEST(Unfold, DegenerateStrips) {
  CDPointArray flat;
  flat.Add(CDPoint(9, 9));
  UnfoldVectorArray(Strip({{0, 0, 0}, {1, 0, 0}}), flat);
  EXPECT_EQ(flat.GetSize(), 0);  // fewer than three points: nothing to develop

  // A flat triangle (its third point on the first edge) whose circles miss
  // by rounding: the point still lies on the edge.
  CVector b(0.3 * 7, 0.1 * 7, 0.7 * 7 / 3.0), c = b * (1.0 / 3);
  UnfoldVectorArray(Strip({CVector(0, 0, 0), b, c}), flat);
  ASSERT_EQ(flat.GetSize(), 3);
  CDPoint f1 = flat.GetAt(1), f2 = flat.GetAt(2), p, q;
  ASSERT_EQ(GetCrossCircleToCircle(flat.GetAt(0), c.GetLength(), f1, (c - b).GetLength(), &p, &q), 0);
  EXPECT_NEAR(f2.x, f1.x / 3, 1e-12);
  EXPECT_NEAR(f2.y, f1.y / 3, 1e-12);

  // Repeated points take the earlier development point.
  UnfoldVectorArray(Strip({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}}), flat);
  ASSERT_EQ(flat.GetSize(), 4);
  EXPECT_TRUE(Near(flat.GetAt(2), 0, 0));
  EXPECT_TRUE(Near(flat.GetAt(3), 1, 0));
}

}  // namespace
