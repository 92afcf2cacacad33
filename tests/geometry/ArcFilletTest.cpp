/*
 * Checks plane geometry on circles: tangent points, fillets between two edges, and the centres,
 * lengths, areas and bounds of arcs. Expected results are either exact numbers from simple figures
 * or properties that must hold, such as a centre lying at the radius from both edges. Two small
 * helpers, a cross product and a distance from a line, supply those properties, and the sign of
 * the cross product tells left from right. Degenerate input has its own expected results, which
 * differ by function: some leave the outputs alone, others fill them with the corner.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/Arc.h"
#include "geometry/Fillet.h"

namespace {

const double kPi = 3.141592653589793;
// Half the chord of a unit circle at x = 0.5: sqrt(1 - 0.25).
const double kH = std::sqrt(0.75);
const double kR2 = std::sqrt(0.5);
// A marker put into outputs before a call, to show afterwards whether the call wrote to them.
const CDPoint kUntouched(9, 9);

::testing::AssertionResult Near(const CDPoint& p, double x, double y, double tol = 1e-12) {
  // Written as "within tolerance" so that a NaN coordinate, which fails every comparison, ends in
  // a failure.
  if (std::fabs(p.x - x) <= tol && std::fabs(p.y - y) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") instead of (" << x << ", " << y << ")";
}

// Positive when b points to the left of a, negative when to the right, 0 when they are parallel.
double Cross(CDPoint a, CDPoint b) { return a.x * b.y - a.y * b.x; }
// Distance of q from the line through a and b.
double LineDistance(CDPoint a, CDPoint b, CDPoint q) { return std::fabs(Cross(b - a, q - a)) / (b - a).GetLength(); }

TEST(Tangent, PointsFromOutsideOnAndInside) {
  // n is the expected return value, the number of tangent points. From (2, 0) to the unit circle
  // they lie at x = r² / d = 1 / 2 and y = ±sqrt(0.75). A point on the circle gives 1 and itself
  // in both outputs; a point inside gives 0.
  struct Case {
    CDPoint p;
    double r;
    int n;
    CDPoint o1, o2;
  } cases[] = {
      {CDPoint(2, 0), 1, 2, CDPoint(0.5, -kH), CDPoint(0.5, kH)},  // out1 on the right of c → p
      {CDPoint(1, 0), 1, 1, CDPoint(1, 0), CDPoint(1, 0)},
      // r * r / r rounds to just above 0.1: on the circle still, not two points of no number.
      {CDPoint(0.1, 0), 0.1, 1, CDPoint(0.1, 0), CDPoint(0.1, 0)},
      {CDPoint(0.5, 0), 1, 0, kUntouched, kUntouched},
      {CDPoint(0, 0), 0, 1, CDPoint(0, 0), CDPoint(0, 0)},  // a circle of radius 0 around p
  };
  for (const Case& c : cases) {
    // Reset for each case, so the row with the point inside also proves that the outputs aren't
    // touched.
    CDPoint o1 = kUntouched, o2 = kUntouched;
    EXPECT_EQ(GetTangentPoints(c.p, CDPoint(0, 0), c.r, &o1, &o2), c.n) << c.p.x;
    EXPECT_TRUE(Near(o1, c.o1.x, c.o1.y)) << c.p.x;
    EXPECT_TRUE(Near(o2, c.o2.x, c.o2.y)) << c.p.x;
  }
}

TEST(Tangent, InnerTangents) {
  CDPoint o[4];
  // For equal circles the tangents cross halfway, at (2, 0). Seen from there each circle is the
  // case of the test above, hence 0.5 and, mirrored, 3.5.
  ASSERT_TRUE(GetInnerTangentPoints(CDPoint(0, 0), 1, CDPoint(4, 0), 1, &o[0], &o[1], &o[2], &o[3]));
  EXPECT_TRUE(Near(o[0], 0.5, -kH));
  EXPECT_TRUE(Near(o[1], 0.5, kH));
  EXPECT_TRUE(Near(o[2], 3.5, kH));
  EXPECT_TRUE(Near(o[3], 3.5, -kH));

  // Unequal circles: o1-o3 and o2-o4 touch both circles and cross between them.
  CDPoint c1(0, 0), c2(8, 0);
  ASSERT_TRUE(GetInnerTangentPoints(c1, 1, c2, 3, &o[0], &o[1], &o[2], &o[3]));
  for (int k = 0; k < 2; ++k) {
    // Outputs k and k + 2 are the two ends of one tangent line, the first on c1 and the second on
    // c2.
    CDPoint a = o[k], b = o[k + 2];
    EXPECT_NEAR(LineDistance(a, b, c1), 1, 1e-12);
    EXPECT_NEAR(LineDistance(a, b, c2), 3, 1e-12);
    EXPECT_LT(Cross(b - a, c1 - a) * Cross(b - a, c2 - a), 0);  // the centres on either side
  }
  // Overlapping circles have no inner tangents; r2 = 0 is refused untouched.
  EXPECT_FALSE(GetInnerTangentPoints(CDPoint(0, 0), 1, CDPoint(1.5, 0), 1, &o[0], &o[1], &o[2], &o[3]));
  // Needed because the earlier calls have filled o[0] with real points.
  o[0] = kUntouched;
  EXPECT_FALSE(GetInnerTangentPoints(CDPoint(0, 0), 1, CDPoint(4, 0), 0, &o[0], &o[1], &o[2], &o[3]));
  EXPECT_TRUE(Near(o[0], 9, 9));
}

TEST(Fillet, Centres) {
  // The centre lies at r to the left of corner → p2 and to the right of corner → p3; a negative r
  // swaps both sides. For the right angle that gives (1, 1), and swapping p2 and p3 gives (-1,
  // -1). When one edge has no length, the other alone places the centre, straight out from the
  // corner.
  struct Case {
    const char* name;
    CDPoint corner, p2, p3;
    double r;
    CDPoint centre;
  } cases[] = {
      {"right angle", CDPoint(0, 0), CDPoint(10, 0), CDPoint(0, 10), 1, CDPoint(1, 1)},
      {"negative radius", CDPoint(0, 0), CDPoint(10, 0), CDPoint(0, 10), -1, CDPoint(-1, -1)},
      {"clockwise corner", CDPoint(0, 0), CDPoint(0, 10), CDPoint(10, 0), 1, CDPoint(-1, -1)},
      {"corner on p2", CDPoint(0, 0), CDPoint(0, 0), CDPoint(0, 10), 1, CDPoint(1, 0)},
      {"corner on p3", CDPoint(0, 0), CDPoint(10, 0), CDPoint(0, 0), 1, CDPoint(0, 1)},
      {"straight on", CDPoint(0, 0), CDPoint(10, 0), CDPoint(-10, 0), 1, CDPoint(0, 1)},
      // Both edges the same way: no point at r from both sides; the first edge's.
      {"spike", CDPoint(0, 0), CDPoint(10, 0), CDPoint(5, 0), 1, CDPoint(0, 1)},
  };
  for (const Case& c : cases) EXPECT_TRUE(Near(GetFilletCenter(c.corner, c.p2, c.p3, c.r), c.centre.x, c.centre.y)) << c.name;

  // An obtuse corner: the centre lies at r from both edge lines.
  CDPoint corner(3, 4), p2(13, 4), p3(-7, 14);
  // The edges point along (10, 0) and (-10, 10), an angle of 135°.
  CDPoint c = GetFilletCenter(corner, p2, p3, 1.5);
  EXPECT_NEAR(LineDistance(corner, p2, c), 1.5, 1e-12);
  EXPECT_NEAR(LineDistance(corner, p3, c), 1.5, 1e-12);
  // A positive product puts the centre to the left of corner → p2, as a positive radius asks.
  EXPECT_GT(Cross(p2 - corner, c - corner), 0);
}

TEST(Fillet, TangentPointsAndLength) {
  CDPoint centre, t1, t2;
  // The return value 2 stands for success here, against 0 for the refused cases below. With a
  // right angle and r = 1 the tangent length is 1 / tan 45° = 1.
  EXPECT_EQ(GetFillet(CDPoint(0, 0), CDPoint(10, 0), CDPoint(0, 10), 1, &centre, &t1, &t2), 2);
  EXPECT_TRUE(Near(centre, 1, 1));
  EXPECT_TRUE(Near(t1, 0, 1));
  EXPECT_TRUE(Near(t2, 1, 0));
  EXPECT_NEAR(GetFilletTangentLength(CDPoint(0, 0), CDPoint(10, 0), CDPoint(0, 10), 1), 1, 1e-12);
  // A 60° corner: the end points lie r / tan 30° from the corner.
  CDPoint corner(0, 0), p2(10, 0), p3(5, 5 * std::sqrt(3.0));
  EXPECT_EQ(GetFillet(corner, p2, p3, 2, &centre, &t1, &t2), 2);
  EXPECT_NEAR(GetFilletTangentLength(corner, p2, p3, 2), 2 * std::sqrt(3.0), 1e-12);
  EXPECT_NEAR(t1.GetLength(), 2 * std::sqrt(3.0), 1e-12);
  EXPECT_NEAR(t2.GetLength(), 2 * std::sqrt(3.0), 1e-12);
  EXPECT_NEAR(LineDistance(corner, p3, t1), 0, 1e-12);  // t1 on the edge towards p3
  EXPECT_NEAR(LineDistance(corner, p2, t2), 0, 1e-12);
  // A corner on a straight run has no length to cut, whatever the rounding of
  // the centre's distance (here it comes out just below r).
  for (double a : {0.09465, 0.5, 1.0, 2.0, 4.0}) {
    // d has length 1, and the two end points lie 3 behind and 2 ahead of c on the same line. The
    // tolerance is wider than the 1e-12 above because a rounding error of 1e-16 under a square
    // root grows to 1e-8.
    const CDPoint d(std::cos(a), std::sin(a)), c(1.5, 2.5);
    EXPECT_NEAR(GetFilletTangentLength(c, CDPoint(c.x - 3 * d.x, c.y - 3 * d.y), CDPoint(c.x + 2 * d.x, c.y + 2 * d.y), 0.7),
                0, 1e-6)
        << a;
  }

  // The corner is (2, 2) in all four rows: a zero radius, a corner on p2, a corner on p3, and p2
  // equal to p3.
  struct Degenerate {
    CDPoint p2, p3;
    double r;
  } refused[] = {{CDPoint(10, 0), CDPoint(0, 10), 0},
                 {CDPoint(2, 2), CDPoint(0, 10), 1},
                 {CDPoint(10, 0), CDPoint(2, 2), 1},
                 {CDPoint(10, 0), CDPoint(10, 0), 1}};
  for (const Degenerate& d : refused) {
    // A refused fillet returns 0 and still writes the corner to the centre and both tangent
    // points, replacing what the earlier calls left there.
    EXPECT_EQ(GetFillet(CDPoint(2, 2), d.p2, d.p3, d.r, &centre, &t1, &t2), 0);
    EXPECT_TRUE(Near(centre, 2, 2));
    EXPECT_TRUE(Near(t1, 2, 2));
    EXPECT_TRUE(Near(t2, 2, 2));
  }
}

TEST(Arc, CentresFromPoints) {
  EXPECT_TRUE(Near(GetCenterOf3Points(CDPoint(1, 0), CDPoint(0, 1), CDPoint(-1, 0)), 0, 0));
  // The centre for a right triangle is the middle of its longest side, here (2, 2). Points on one
  // line have no circle, and the first point comes back instead.
  EXPECT_TRUE(Near(GetCenterOf3Points(CDPoint(0, 0), CDPoint(4, 0), CDPoint(0, 4)), 2, 2));
  EXPECT_TRUE(Near(GetCenterOf3Points(CDPoint(3, 3), CDPoint(1, 1), CDPoint(2, 2)), 3, 3));  // collinear

  // The height is r - sqrt(r² - 1) for this chord of 2: 1 for r = 1 and about 0.268 for r = 2.
  // When r is shorter than half the chord, r itself is returned.
  EXPECT_EQ(GetArcHeight(CDPoint(0, 0), CDPoint(2, 0), 1), 1);
  EXPECT_EQ(GetArcHeight(CDPoint(0, 0), CDPoint(2, 0), 2), 2 - std::sqrt(3.0));
  EXPECT_EQ(GetArcHeight(CDPoint(0, 0), CDPoint(2, 0), 0.5), 0.5);  // half the chord beyond r

  EXPECT_TRUE(Near(GetArcCenterByHeight(CDPoint(0, 0), CDPoint(2, 0), 1), 1, 0));
  // The radius follows from half the chord and the height: (1 + 0.25) / (2 * 0.5) = 1.25. The apex
  // is at y = 0.5, so the centre is at 0.5 - 1.25 = -0.75; a negative height mirrors it.
  EXPECT_TRUE(Near(GetArcCenterByHeight(CDPoint(0, 0), CDPoint(2, 0), 0.5), 1, -0.75));
  EXPECT_TRUE(Near(GetArcCenterByHeight(CDPoint(0, 0), CDPoint(2, 0), -0.5), 1, 0.75));
  // The apex of a positive height lies on the left of p1 → p2.
  CDPoint p1(1, 1), p2(4, 5);
  CDPoint c = GetArcCenterByHeight(p1, p2, 0.8);
  double r = (p1 - c).GetLength();
  EXPECT_NEAR((p2 - c).GetLength(), r, 1e-12);
  CDPoint mid((p1.x + p2.x) / 2, (p1.y + p2.y) / 2);
  // Radius less the distance from chord to centre must give back the height that was asked for.
  EXPECT_NEAR(r - (mid - c).GetLength(), 0.8, 1e-12);
  EXPECT_LT(Cross(p2 - p1, c - p1), 0);  // centre on the right for a flat arc

  // With the normal along +z the 3D form must agree with the plane one.
  CVector v = GetArcCenterByHeight3D(CVector(p1.x, p1.y, 0), CVector(p2.x, p2.y, 0), CVector(0, 0, 1), 0.8);
  EXPECT_TRUE(Near(CDPoint(v.x, v.y), c.x, c.y));
  EXPECT_EQ(v.z, 0);
  // With the normal along +y the left of the chord is -z, so the apex is at z = -0.5 and the
  // centre on the other side at 0.75.
  CVector w = GetArcCenterByHeight3D(CVector(0, 0, 0), CVector(2, 0, 0), CVector(0, 1, 0), 0.5);
  EXPECT_NEAR(w.x, 1, 1e-15);
  EXPECT_NEAR(w.y, 0, 1e-15);
  EXPECT_NEAR(w.z, 0.75, 1e-15);
}

TEST(Arc, Lengths) {
  const CDPoint o(0, 0);
  EXPECT_NEAR(GetArcLength(CDPoint(2, 0), o, CDPoint(0, 2)), kPi, 1e-12);
  EXPECT_NEAR(GetArcLength(CDPoint(0, 2), o, CDPoint(2, 0)), kPi, 1e-12);
  // The second point is at 240°, so the arc the other way round is 120°, or 2π / 3.
  EXPECT_NEAR(GetArcLength(CDPoint(1, 0), o, CDPoint(std::cos(4 * kPi / 3), std::sin(4 * kPi / 3))), 2 * kPi / 3,
              1e-12);  // the shorter way
  // All three points lie on the unit circle about the origin, and the result is a quarter of it.
  EXPECT_NEAR(GetArcLength3P(CDPoint(1, 0), CDPoint(0, -1), CDPoint(0, 1)), kPi / 2, 1e-12);

  // The radius is the argument 2, though the points lie 1 from the centre: π / 2 * 2 = π. Swapping
  // the ends turns the sign.
  EXPECT_NEAR(GetArcLengthSigned(CDPoint(1, 0), o, CDPoint(0, 1), 2), kPi, 1e-12);
  EXPECT_NEAR(GetArcLengthSigned(CDPoint(0, 1), o, CDPoint(1, 0), 2), -kPi, 1e-12);
  EXPECT_NEAR(GetArcLengthSigned(CDPoint(1, 0), o, CDPoint(-1, 0), 1), kPi, 1e-12);  // half turn: +π

  struct ByX {
    double x1, x2, r, length;
  } byX[] = {{-1, 1, 1, kPi},       {1, -1, 1, kPi},   {0, 1, 1, kPi / 2}, {-2, 0, 2, kPi},
             {0.3, 0.7, 1, std::acos(0.3) - std::acos(0.7)}, {2, 0, 1, 0}, {0, -1.5, 1, 0}, {0.5, 0.5, 1, 0}};
  // The length between two x positions on a circle about 0, the same in either order. An end
  // beyond r, such as 2 or -1.5 for r = 1, gives 0.
  for (const ByX& b : byX) EXPECT_NEAR(GetArcLengthByX(b.x1, b.x2, b.r), b.length, 1e-12) << b.x1 << " " << b.x2;
}

TEST(Arc, SegmentAreas) {
  const CDPoint o(0, 0);
  EXPECT_NEAR(GetArcSegmentArea(CDPoint(1, 0), o, CDPoint(-1, 0), 1), kPi / 2, 1e-12);
  // The sector less its triangle: π / 4 - 1 / 2. The order of the end points doesn't change the
  // sign, and doubling r multiplies the area by 4.
  EXPECT_NEAR(GetArcSegmentArea(CDPoint(1, 0), o, CDPoint(0, 1), 1), kPi / 4 - 0.5, 1e-12);
  EXPECT_NEAR(GetArcSegmentArea(CDPoint(0, 1), o, CDPoint(1, 0), 1), kPi / 4 - 0.5, 1e-12);
  EXPECT_NEAR(GetArcSegmentArea(CDPoint(1, 0), o, CDPoint(0, 1), 2), 4 * (kPi / 4 - 0.5), 1e-12);  // r, not |p1 - c|
}

TEST(Arc, RangeOfAnArc) {
  // Angles are in radians, a negative sweep runs clockwise, and top is the larger y. An arc
  // reaches the full radius only where it crosses an axis direction: from 45° to 135° it passes
  // 90°, so top is 1 although both ends are at 0.707. The small arc crosses none, so its ends
  // alone set the range.
  struct Case {
    const char* name;
    double cx, cy, r, start, sweep;
    double left, top, right, bottom;
  } cases[] = {
      {"quarter about the top", 0, 0, 1, kPi / 4, kPi / 2, -kR2, 1, kR2, kR2},
      {"the same clockwise", 0, 0, 1, 3 * kPi / 4, -kPi / 2, -kR2, 1, kR2, kR2},
      {"half through 2π", 0, 0, 1, 3 * kPi / 2, kPi, 0, 1, 1, -1},
      {"negative start", 0, 0, 1, -kPi / 4, kPi / 2, kR2, kR2, 1, -kR2},
      {"whole circle", 5, 5, 2, 0, 2 * kPi, 3, 7, 7, 3},
      {"small arc", 1, 2, 1, 0.1, 0.2, 1 + std::cos(0.3), 2 + std::sin(0.3), 1 + std::cos(0.1), 2 + std::sin(0.1)},
  };
  for (const Case& c : cases) {
    double l, t, r, b;
    GetArcRange(c.cx, c.cy, c.r, c.start, c.sweep, &l, &t, &r, &b);
    EXPECT_NEAR(l, c.left, 1e-12) << c.name;
    EXPECT_NEAR(t, c.top, 1e-12) << c.name;
    EXPECT_NEAR(r, c.right, 1e-12) << c.name;
    EXPECT_NEAR(b, c.bottom, 1e-12) << c.name;
  }
}

TEST(Arc, ConvertArcAngles) {
  // For direction 1, y is the sweep 120 - 30 = 90, and x is the start turned by 270: 300. For -1,
  // y is the rest of the circle, 360 - 90 = 270.
  CDPoint ccw = ConvertArcAngles(30, 120, 1);
  EXPECT_EQ(ccw.x, 300);
  EXPECT_EQ(ccw.y, 90);
  CDPoint cw = ConvertArcAngles(30, 120, -1);
  EXPECT_EQ(cw.x, 210);
  EXPECT_EQ(cw.y, 270);
  CDPoint zero = ConvertArcAngles(0, 0, 0);
  EXPECT_EQ(zero.x, 270);
  EXPECT_EQ(zero.y, 0);
}

}  // namespace
