// Frame changes, offsets, the quadrilateral test and sloped points.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <random>

#include "GeometryCheck.h"
#include "geometry/LocalFrame.h"
#include "geometry/PlanOffsets.h"
#include "geometry/PointArrayOps.h"

namespace {

using geomtest::Near;

// Emptying the array first lets a test reuse one array for several cases; otherwise GetAt(0) would
// still return a point of the case before.
void Fill(CVectorArray& a, std::initializer_list<CVector> points) {
  a.RemoveAll();
  for (const CVector& p : points) a.Add(p);
}

TEST(LocalFrame, RepositBetweenFrames) {
  CVectorArray a;
  Fill(a, {{1, 0, 0}});
  // The point lies 1 along the old direction x, so it lands 1 along the new direction y from the
  // new origin: (10, 1, 0).
  RepositVectorArray(a, CVector(0, 0, 0), CVector(10, 0, 0), CVector(1, 0, 0), CVector(0, 1, 0), CVector(0, 0, 1),
                     CVector(0, 0, 1));
  EXPECT_TRUE(Near(a.GetAt(0), 10, 1, 0, 1e-15));

  // Opposite directions turn about direction × up instead of staying undefined.
  Fill(a, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  // The half turn about the y axis alone would send z to -z. Up must stay (0, 0, 1), so a further
  // half turn about the direction follows, and the net result is a half turn about z: x and y
  // change sign, z stays.
  RepositVectorArray(a, CVector(), CVector(), CVector(1, 0, 0), CVector(-1, 0, 0), CVector(0, 0, 1), CVector(0, 0, 1));
  EXPECT_TRUE(Near(a.GetAt(0), -1, 0, 0, 1e-15));
  EXPECT_TRUE(Near(a.GetAt(1), 0, -1, 0, 1e-15));
  EXPECT_TRUE(Near(a.GetAt(2), 0, 0, 1, 1e-15));

  CVector p(1, 0, 0);
  RepositPoint(p, CVector(), CVector(), CVector(1, 0, 0), CVector(-1, 0, 0), CVector(0, 0, 1), CVector(0, 0, 1));
  EXPECT_TRUE(Near(p, -1, 0, 0, 1e-15));

  // Same direction, up turned a quarter about it.
  p = CVector(0, 0, 2);
  // The 2 along the old up (z) becomes 2 along the new up (y), then the new origin adds 1 in z.
  RepositPoint(p, CVector(), CVector(0, 0, 1), CVector(1, 0, 0), CVector(1, 0, 0), CVector(0, 0, 1), CVector(0, 1, 0));
  EXPECT_TRUE(Near(p, 0, 2, 1, 1e-15));
}

TEST(LocalFrame, RepositAndBack) {
  // The fixed seed repeats the same cases on every run, so the index printed on a failure can be
  // found again.
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(-3, 3);
  for (int i = 0; i < 50; ++i) {
    CVector o1(u(rng), u(rng), u(rng)), o2(u(rng), u(rng), u(rng));
    CVector d1 = CVector(u(rng), u(rng), u(rng)).Unit(), d2 = CVector(u(rng), u(rng), u(rng)).Unit();
    // The cross product makes up perpendicular to its direction, so the pair describes a
    // right-angled frame.
    CVector up1 = d1.Cross(CVector(u(rng), u(rng), u(rng))).Unit();
    CVector up2 = d2.Cross(CVector(u(rng), u(rng), u(rng))).Unit();
    CVector p(u(rng), u(rng), u(rng));
    CVector q = p;
    RepositPoint(q, o1, o2, d1, d2, up1, up2);
    // Swapping every from/to pair gives the inverse move, which has to bring q back to p whatever
    // the random frames are.
    RepositPoint(q, o2, o1, d2, d1, up2, up1);
    EXPECT_TRUE(Near(q, p.x, p.y, p.z, 1e-12)) << i;
  }
}

TEST(LocalFrame, PlanAndUpright) {
  CVectorArray a;
  Fill(a, {{1, 2, 0}});
  // The array's x runs along the plan direction and its y becomes height: 1 goes along (0, 1) and
  // 2 goes into z.
  RepositVectorArrayUpright(a, CVector(), CVector(), CDPoint(0, 1));
  EXPECT_TRUE(Near(a.GetAt(0), 0, 1, 2, 1e-15));
  Fill(a, {{1, 2, 3}});
  // Relative to the old origin the point is (0, 2, 3). The quarter turn takes (0, 2) to (-2, 0),
  // and z passes through unchanged.
  RepositVectorArrayPlan(a, CVector(1, 0, 0), CVector(0, 0, 0), CDPoint(0, 1));
  EXPECT_TRUE(Near(a.GetAt(0), -2, 0, 3, 1e-15));
}

TEST(LocalFrame, LocalPlanePoints) {
  CVectorArray a;
  // The first edge runs along +y and becomes the local x axis, so local y points along -x and the
  // third corner (-2, 2) reads (2, 2).
  Fill(a, {{0, 0, 5}, {0, 2, 5}, {-2, 2, 5}, {-2, 0, 5}});
  CDPointArray out;
  // A leftover point, so that the size check of 4 fails if the output is appended to instead of
  // replaced.
  out.Add(CDPoint(9, 9));
  GetLocalDPointArray(a, out);
  const double expected[][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  ASSERT_EQ(out.GetSize(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(Near(out.GetAt(i), expected[i][0], expected[i][1], 1e-15)) << i;
    EXPECT_TRUE(Near(a.GetAt(i), expected[i][0], expected[i][1], 0, 1e-15)) << i;  // the array itself moved
  }
  // A tilted triangle with a straight vertex keeps its edge lengths.
  Fill(a, {{1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {3, 3, 4}});
  // The first three points lie on one line and fix no plane; only the fourth does. It is 2·√2 = √8
  // along the first edge and 3 across it.
  GetLocalDPointArray(a, out);
  EXPECT_TRUE(Near(out.GetAt(1), std::sqrt(2.0), 0, 1e-15));
  EXPECT_TRUE(Near(out.GetAt(3), std::sqrt(8.0), 3, 1e-14));
}

TEST(PointArrayOps, OffsetSetAndTriangleNormal) {
  CVectorArray src, out;
  Fill(src, {{0, 0, 0}, {1, 2, 3}});
  // The output starts longer than the source, so the call has to shrink it as well as overwrite
  // it.
  Fill(out, {{7, 7, 7}, {8, 8, 8}, {9, 9, 9}});
  GetOffsetVectorArray(src, out, CVector(0, 0, 1), 2);
  ASSERT_EQ(out.GetSize(), 2);
  EXPECT_TRUE(Near(out.GetAt(0), 0, 0, 2, 0.0));
  EXPECT_TRUE(Near(out.GetAt(1), 1, 2, 5, 0.0));

  const CVector values[] = {{1, 1, 1}, {2, 2, 2}};
  SetVectorArray(values, 2, out);
  ASSERT_EQ(out.GetSize(), 2);
  EXPECT_TRUE(Near(out.GetAt(1), 2, 2, 2, 0.0));

  // TRUE gives the normal that sees the corners counter-clockwise. FALSE reverses it, and so does
  // swapping the last two corners.
  EXPECT_TRUE(Near(GetTriangleNormal(CVector(0, 0, 0), CVector(1, 0, 0), CVector(0, 1, 0), TRUE), 0, 0, 1, 0.0));
  EXPECT_TRUE(Near(GetTriangleNormal(CVector(0, 0, 0), CVector(1, 0, 0), CVector(0, 1, 0), FALSE), 0, 0, -1, 0.0));
  EXPECT_TRUE(Near(GetTriangleNormal(CVector(0, 0, 0), CVector(0, 1, 0), CVector(1, 0, 0), TRUE), 0, 0, -1, 0.0));
}

TEST(PointArrayOps, InnerOfQuad) {
  const CVector square[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  // An odd number of edges crossed by a ray to the right means inside: here only x = 1 is crossed,
  // from 1.5 none.
  EXPECT_TRUE(IsInnerOfQuad(square, 0.5, 0.5));
  EXPECT_FALSE(IsInnerOfQuad(square, 1.5, 0.5));
  EXPECT_FALSE(IsInnerOfQuad(square, -0.5, 0.5));  // both edges ahead
  // On an edge between its corners: inside at once, also on the left edge
  // where the count alone would be even.
  EXPECT_TRUE(IsInnerOfQuad(square, 1, 0.5));
  EXPECT_TRUE(IsInnerOfQuad(square, 0, 0.5));
  // Only x and y of the corners count.
  const CVector lifted[4] = {{0, 0, 5}, {1, 0, -2}, {1, 1, 9}, {0, 1, 0}};
  EXPECT_TRUE(IsInnerOfQuad(lifted, 0.5, 0.5));
  // The ray ends 10000000010 to the right: a quad straddling that end is
  // crossed once, one beyond it not at all.
  const CVector straddling[4] = {{1e10, 0, 0}, {1e10 + 20, 0, 0}, {1e10 + 20, 1, 0}, {1e10, 1, 0}};
  const CVector beyond[4] = {{1e10 + 20, 0, 0}, {1e10 + 40, 0, 0}, {1e10 + 40, 1, 0}, {1e10 + 20, 1, 0}};
  // The left edge lies 10 before the ray's end and the right edge 10 after it, so moving that end
  // by more than 10 either way changes this result.
  EXPECT_TRUE(IsInnerOfQuad(straddling, 0, 0.5));
  EXPECT_FALSE(IsInnerOfQuad(beyond, 0, 0.5));
}

TEST(PointArrayOps, NearestCrossOfPolyline) {
  // The comb crosses y = 0 at x = 1, 1.5 and 2.5. The expected results show that nearest is
  // measured from the second point of the line: 2.5 towards (4, 0), 1 towards (0, 0).
  const CDPoint comb[] = {{1, -1}, {1, 1}, {2, -1}, {3, 1}};
  CDPoint out(-7, -7);
  EXPECT_TRUE(GetNearestCrossPolyline(CDPoint(0, 0), CDPoint(4, 0), comb, 4, &out));
  EXPECT_TRUE(Near(out, 2.5, 0, 1e-15));
  EXPECT_TRUE(GetNearestCrossPolyline(CDPoint(4, 0), CDPoint(0, 0), comb, 4, &out));
  EXPECT_TRUE(Near(out, 1, 0, 1e-15));
  // A recognisable value shows that a miss leaves the output point untouched.
  out = CDPoint(-7, -7);
  EXPECT_FALSE(GetNearestCrossPolyline(CDPoint(0, 5), CDPoint(4, 5), comb, 4, &out));
  EXPECT_TRUE(Near(out, -7, -7, 0.0));
}

TEST(PlanOffsets, ExtendAndSideOffset) {
  const CDPoint a(0, 0), b(2, 0);
  EXPECT_TRUE(Near(GetExtendPoint(a, b, TRUE, 1), -1, 0, 0.0));
  EXPECT_TRUE(Near(GetExtendPoint(a, b, FALSE, 1), 3, 0, 0.0));
  // The first flag picks the end, TRUE for a and FALSE for b; the second picks the side, TRUE
  // being left when looking from a to b, at either end.
  EXPECT_TRUE(Near(GetSideOffsetPoint(a, b, FALSE, 1, TRUE, 0.5), 3, 0.5, 0.0));
  EXPECT_TRUE(Near(GetSideOffsetPoint(a, b, TRUE, 1, FALSE, 0.5), -1, -0.5, 0.0));
  // Separate extensions are passed for a (1) and b (2); the end flag decides which one applies,
  // giving 2 + 2 = 4 here and 0 - 1 = -1 below.
  EXPECT_TRUE(Near(GetExtendOffsetPoint(a, b, 1, 2, 0.5, FALSE, TRUE), 4, 0.5, 0.0));
  EXPECT_TRUE(Near(GetExtendOffsetPoint(a, b, 1, 2, 0.5, TRUE, FALSE), -1, -0.5, 0.0));
}

TEST(PlanOffsets, Slopes) {
  const double h = 1 / std::sqrt(2.0);
  // A rise of 1 per unit of x gives (1, 0, 1), which is scaled to unit length, hence h in x and z.
  EXPECT_TRUE(Near(GetSlopeDirection(CDPoint(1, 0), 1, 0), h, 0, h, 1e-15));
  EXPECT_TRUE(Near(GetSlopeDirection(CDPoint(0, 1), 1, 3), 0, 1, 0, 0.0));  // y does not enter z

  const CVector base(1, 1, 1);
  EXPECT_TRUE(Near(GetSlopePoint(base, 2, 1, 4, 2, CDPoint(0.6, 0.8), CDPoint(0.6, 0.8), 0), 1, 1, 1, 0.0));
  // L = 8, a = 2, b = 1: up by 4; c = 4, d = 2: the plan term is 8 / dir.y · dir.x / 4 · 2.
  struct Case {
    CDPoint dir;
    // The plan step is q·L / |dir.y|: 0.6·8 / 0.8 = 6 and 0.8·8 / 0.8 = 8, added to the base 1
    // gives 7 and 9.
    double x, y, z;
  } cases[] = {
      {{0.6, 0.8}, 7, 9, 2},    // 53°: minus 3
      {{-0.6, 0.8}, 7, 9, 2},   // 127°: plus -3
      {{-0.6, -0.8}, 7, 9, 2},  // 233°: minus 3
      {{0.6, -0.8}, 7, 9, 2},   // 307°: plus -3
      {{0, 1}, 5.8, 7.4, 5},    // on an axis: no plan term (and the step is q·L / 1)
  };
  // The sign used in each quadrant makes the plan term lower z by 3 in all four: 1 + 4 - 3 = 2.
  // With dir.y = 0 the division by it has to be skipped, leaving just the rise of 4.
  for (const Case& c : cases)
    EXPECT_TRUE(Near(GetSlopePoint(base, 2, 1, 4, 2, c.dir, CDPoint(0.6, 0.8), 8), c.x, c.y, c.z, 1e-14))
        << c.dir.x << "," << c.dir.y;
  // dir.y = 0: no plan step.
  EXPECT_TRUE(Near(GetSlopePoint(base, 2, 1, 4, 2, CDPoint(1, 0), CDPoint(0.6, 0.8), 8), 1, 1, 5, 0.0));
}

}  // namespace
