// Rotations, angles, 2D crossings and the 3D line, plane and distance
// functions. Expected values are worked out by hand from each function's
// rules; tolerance boundaries are probed on both sides.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "GeometryCheck.h"
#include "geometry/Angles.h"
#include "geometry/PlanLines.h"
#include "geometry/Rotation.h"
#include "geometry/SpaceLines.h"
#include "geometry/Vector.h"

namespace {

using geomtest::Near;

const double kPi = 3.141592653589793;
// Outputs are preset to these values, and a later comparison with tolerance 0.0 shows that a
// failing call wrote nothing.
const CDPoint kSentinel(-777.0, -777.0);
const CVector kSentinel3(-777.0, -777.0, -777.0);

// The last argument of Rotate is a cosine and sine pair, not an angle. The pair (0, 0) and a zero
// axis describe no rotation, so the member function returns the point unchanged.
TEST(Rotate, GuardsAndQuarterTurn) {
  const CVector p(1, 0, 0);
  EXPECT_TRUE(Near(p.Rotate(CVector(), CVector(0, 0, 1), CDPoint(0, 1)), 0, 1, 0, 0.0));
  EXPECT_TRUE(Near(CVector(1, 2, 3).Rotate(CVector(5, 5, 5), CVector(0, 0, 1), CDPoint(0, 0)), 1, 2, 3, 0.0));
  EXPECT_TRUE(Near(CVector(1, 2, 3).Rotate(CVector(5, 5, 5), CVector(0, 0, 0), CDPoint(0, 1)), 1, 2, 3, 0.0));
  // The free form has no guards: (0, 0) gives the foot on the axis line, a
  // zero axis org + (pt - org)·cos.
  EXPECT_TRUE(Near(GetRotatePoint3D(CVector(1, 2, 3), CVector(0, 0, 0), CVector(0, 0, 1), CDPoint(0, 0)), 0, 0, 3, 0.0));
  EXPECT_TRUE(Near(GetRotatePoint3D(CVector(3, 5, 7), CVector(1, 1, 1), CVector(0, 0, 0), CDPoint(0.5, 0.8)), 2, 3, 4,
                   0.0));
}

TEST(Rotate, AboutSkewAxes) {
  // A third of a turn about (1, 1, 1) through (1, 1, 0) carries +x onto +y and +y onto +z.
  const CVector org(1, 1, 0);
  // The axis is brought to unit length before use, as in the random test below. It passes through
  // org and not the origin, so the shift to org and back is covered too.
  const CVector axis = CVector(1, 1, 1).Unit();
  // The cosine and sine of 120°.
  const CDPoint third(-0.5, std::sqrt(3.0) / 2.0);
  EXPECT_TRUE(Near((org + CVector(1, 0, 0)).Rotate(org, axis, third), 1, 2, 0));
  EXPECT_TRUE(Near((org + CVector(0, 1, 0)).Rotate(org, axis, third), 1, 1, 1));
  EXPECT_TRUE(Near(GetRotatePoint3D(org + CVector(0, 0, 1), org, axis, third), 2, 1, 0));
  // A quarter turn about the x-parallel line through (0, 1, 1).
  EXPECT_TRUE(Near(CVector(5, 1, 2).Rotate(CVector(0, 1, 1), CVector(1, 0, 0), CDPoint(0, 1)), 5, 0, 1));
  // Points on the axis stay.
  EXPECT_TRUE(Near((org + axis * 3.0).Rotate(org, axis, third), org.x + axis.x * 3, org.y + axis.y * 3,
                   org.z + axis.z * 3));
}

TEST(Rotate, ThereAndBackAgain) {
  // The fixed seed keeps the engine's sequence the same on each run. Which coordinate receives
  // which number is up to the compiler, as the order of evaluating arguments is unspecified.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-10, 10);
  for (int i = 0; i < 200; ++i) {
    CVector p(u(rng), u(rng), u(rng)), org(u(rng), u(rng), u(rng));
    CVector axis = CVector(u(rng), u(rng), u(rng)).Unit();
    double a = u(rng);
    // Keeping the cosine and negating the sine turns by -a, which must undo the first rotation
    // about the same axis.
    CVector back = p.Rotate(org, axis, CDPoint(std::cos(a), std::sin(a)))
                       .Rotate(org, axis, CDPoint(std::cos(a), -std::sin(a)));
    EXPECT_TRUE(Near(back, p.x, p.y, p.z, 1e-12)) << i;
  }
}

TEST(Rotate, MatrixAndPlanRotations) {
  // The nine numbers are read as rows: 1·1 + 2·2 + 3·3 = 14. Read as columns they would give 30,
  // 36 and 42.
  EXPECT_TRUE(Near(CVector(1, 2, 3).MulMatrix3(1, 2, 3, 4, 5, 6, 7, 8, 9), 14, 32, 50, 0.0));
  // The centre comes first, then the point, the cosine and the sine.
  EXPECT_TRUE(Near(GetRotatePoint(CDPoint(1, 1), CDPoint(3, 1), 0, 1), 1, 3, 0.0));
  EXPECT_TRUE(Near(GetRotatePointByAngle(CDPoint(1, 1), CDPoint(3, 1), kPi), -1, 1, 1e-15));
  EXPECT_TRUE(Near(GetMirrorPoint(CDPoint(0, 0), CDPoint(2, 2), CDPoint(1, 0)), 0, 1, 1e-15));
  // Equal axis points define no line, and the point is mirrored through them instead: 2·(1, 1) -
  // (4, 3) = (-2, -1).
  EXPECT_TRUE(Near(GetMirrorPoint(CDPoint(1, 1), CDPoint(1, 1), CDPoint(4, 3)), -2, -1, 0.0));
  // The angle goes in as radians and comes out in degrees. A line at 45° turns 0 into 2·45 - 0 =
  // 90.
  EXPECT_NEAR(GetMirrorAngle(CDPoint(0, 0), CDPoint(1, 1), 0.0), 90.0, 1e-12);
  // 2·0 - 90 = -90 is brought into the positive range as 270.
  EXPECT_NEAR(GetMirrorAngle(CDPoint(0, 0), CDPoint(1, 0), kPi / 2), 270.0, 1e-12);
  EXPECT_EQ(GetMirrorAngle(CDPoint(2, 2), CDPoint(2, 2), 1.0), 0.0);
}

// Azimuth and elevation are in degrees and come back as the x and y of a point. The azimuth is
// signed, so -y gives -90 and not 270, and a vertical vector has azimuth 0.
TEST(Angles, DirectionAngles) {
  struct Case {
    CVector v;
    double azimuth, elevation;
  } cases[] = {
      {CVector(1, 0, 0), 0, 0},    {CVector(0, 1, 0), 90, 0},  {CVector(0, -1, 0), -90, 0},
      {CVector(-1, 0, 0), 180, 0}, {CVector(0, 0, 1), 0, 90},  {CVector(0, 0, -1), 0, -90},
      {CVector(0, 0, 1.0000000001), 0, 90},  // beyond a unit vector: counted as straight up
  };
  for (const Case& c : cases) EXPECT_TRUE(Near(GetDirectionAngles(c.v), c.azimuth, c.elevation, 1e-12));
}

TEST(Angles, ThreePointAngleAndTurns) {
  EXPECT_EQ(GetAngle3P(CDPoint(1, 0), CDPoint(0, 0), CDPoint(-1, 0)), kPi);  // a half turn is +π
  EXPECT_EQ(GetAngle3P(CDPoint(3, 1), CDPoint(2, 1), CDPoint(1, 1)), kPi);
  // The angle is measured at the middle point from the first arm to the third point, with
  // clockwise turns negative.
  EXPECT_NEAR(GetAngle3P(CDPoint(1, 0), CDPoint(0, 0), CDPoint(0, -1)), -kPi / 2, 1e-15);
  EXPECT_NEAR(GetAngle3P(CDPoint(1, 0), CDPoint(0, 0), CDPoint(0, 2)), kPi / 2, 1e-15);
  // An arm of zero length has no direction, and the result is 0.
  EXPECT_EQ(GetAngle3P(CDPoint(0, 0), CDPoint(0, 0), CDPoint(1, 1)), 0.0);
  EXPECT_EQ(GetTurnDirection(CDPoint(0, 0), CDPoint(1, 0), CDPoint(1, 1)), 1);
  EXPECT_EQ(GetTurnDirection(CDPoint(0, 0), CDPoint(1, 0), CDPoint(1, -1)), -1);
  // Going straight on counts as a right turn; there is no separate result for it.
  EXPECT_EQ(GetTurnDirection(CDPoint(0, 0), CDPoint(1, 0), CDPoint(2, 0)), -1);
}

// Both ends of the range occur as results: 360 and -360 give 360, while 0 and 720 give 0. Code
// that compares normalised angles must allow for these two forms of one direction. The flag
// selects degrees with 0 and radians with 1.
TEST(Angles, NormalizeAngle) {
  struct Case {
    double a;
    int radians;
    double expected;
  } cases[] = {
      {-360, 0, 360}, {720, 0, 0},   {360, 0, 360}, {0, 0, 0},         {-90, 0, 270},
      {725, 0, 5},    {-725, 0, 355}, {359.5, 0, 359.5}, {-kPi / 2, 1, 3 * kPi / 2}, {5 * kPi, 1, kPi},
  };
  for (const Case& c : cases) EXPECT_NEAR(NormalizeAngle(c.a, c.radians), c.expected, 1e-12) << c.a;
}

TEST(Angles, TurnAngleOfACosSinPair) {
  // The pair need not have unit length: (3, -3) gives 7π/4. A tiny negative sine gives 2π and not
  // 0, so the upper end of the range can be returned.
  const struct {
    double c, s, expected;
  } cases[] = {{1, 0, 0},     {0, 1, kPi / 2},         {-1, 0, kPi},      {0, -1, 3 * kPi / 2},
               {0, 0, 0},     {-2, 0, kPi},            {3, -3, 7 * kPi / 4}, {1e-300, -1e-300, 0} /* a length that underflows to 0 */,
               {1, -1e-17, 2 * kPi}};
  for (const auto& c : cases) EXPECT_NEAR(qz::TurnAngle(CDPoint(c.c, c.s)), c.expected, 1e-12) << c.c << " " << c.s;
  // A cosine over a length that rounds past 1 still has an angle.
  EXPECT_FALSE(std::isnan(qz::TurnAngle(CDPoint(0.1 + 0.2, 1e-9))));
}

TEST(Angles, IsAngleBetween) {
  const double deg = kPi / 180;
  // The range runs counter-clockwise from the second argument to the third, so 350° to 10° passes
  // through 0 and is 20° wide.
  EXPECT_TRUE(IsAngleBetween(0, 350 * deg, 10 * deg));
  EXPECT_FALSE(IsAngleBetween(20 * deg, 350 * deg, 10 * deg));
  EXPECT_TRUE(IsAngleBetween(100 * deg, 10 * deg, 350 * deg));
  EXPECT_TRUE(IsAngleBetween(350 * deg, 350 * deg, 10 * deg));  // both ends included
  EXPECT_TRUE(IsAngleBetween(10 * deg, 350 * deg, 10 * deg));
  EXPECT_TRUE(IsAngleBetween(1.0, 1.0, 1.0));
  // Equal limits mean a single angle and not a full turn.
  EXPECT_FALSE(IsAngleBetween(1.5, 1.0, 1.0));
  // -10° and 710° both stand for 350° and the end for 20°, so the angle lies exactly on the start.
  EXPECT_TRUE(IsAngleBetween(-10 * deg, 710 * deg, 4 * kPi + 20 * deg));  // inputs need not be normalised
}

TEST(Angles, EllipseAngles) {
  // Steps through all four quadrants. With equal axes the two kinds of angle agree; a flag of 1
  // converts the parameter to the polar angle and 0 converts it back.
  for (double a = 0; a < 2 * kPi; a += 0.1) {
    EXPECT_NEAR(ConvertEllipseAngle(a, 3, 3, 1), a, 1e-12) << a;
    EXPECT_NEAR(ConvertEllipseAngle(a, 3, 3, 0), a, 1e-12) << a;
    // Parameter to polar angle and back.
    EXPECT_NEAR(ConvertEllipseAngle(ConvertEllipseAngle(a, 2, 1, 1), 2, 1, 0), a, 1e-12) << a;
  }
  // The point (2 cos 45°, sin 45°) lies at the polar angle atan(1/2).
  EXPECT_NEAR(ConvertEllipseAngle(kPi / 4, 2, 1, 1), std::atan(0.5), 1e-15);
  // The result keeps to the quadrant and range of the input, where a bare arctangent would give a
  // negative angle.
  EXPECT_NEAR(ConvertEllipseAngle(2 * kPi - kPi / 4, 2, 1, 1), 2 * kPi - std::atan(0.5), 1e-15);
  EXPECT_EQ(ConvertEllipseAngle(1.25, 0, 0, 1), 1.25);  // no ellipse: the angle stays
}

TEST(PlanLines, LineCrossings) {
  // Each line is a point with a direction. A zero direction makes it a single point, which crosses
  // the other line only if it lies on it: (2, 3) is on y = x + 1 and (2, 4) is not. Parallel lines
  // succeed just when their start points are equal, so one line given by two start points counts
  // as no crossing.
  struct Case {
    CDPoint p1, d1, p2, d2;
    BOOL ok;
    CDPoint x;
  } cases[] = {
      {{0, 0}, {2, 0}, {1, 1}, {0, -3}, TRUE, {1, 0}},      // directions need not be unit
      {{0, 0}, {1, 1}, {4, 0}, {-1, 1}, TRUE, {2, 2}},
      {{1, 1}, {1, 0}, {1, 1}, {2, 0}, TRUE, {1, 1}},       // parallel from one start point
      {{0, 0}, {1, 0}, {0, 1}, {1, 0}, FALSE, {}},          // distinct parallels
      {{0, 0}, {1, 0}, {5, 0}, {-1, 0}, FALSE, {}},         // one line, two start points
      {{2, 3}, {0, 0}, {0, 1}, {2, 2}, TRUE, {2, 3}},       // a zero direction on the other line
      {{2, 4}, {0, 0}, {0, 1}, {2, 2}, FALSE, {}},
      {{0, 1}, {2, 2}, {2, 3}, {0, 0}, TRUE, {2, 3}},
      {{5, 5}, {0, 0}, {5, 5}, {0, 0}, TRUE, {5, 5}},
      {{5, 5}, {0, 0}, {5, 6}, {0, 0}, FALSE, {}},
  };
  for (const Case& c : cases) {
    // Preset in each round, so that a failing row cannot inherit the point of the row before.
    CDPoint out = kSentinel;
    EXPECT_EQ(GetCrossLineToLine(c.p1, c.d1, c.p2, c.d2, &out), c.ok) << c.p1.x << "," << c.p1.y;
    if (c.ok)
      EXPECT_TRUE(Near(out, c.x.x, c.x.y, 1e-15));
    else
      EXPECT_TRUE(Near(out, kSentinel.x, kSentinel.y, 0.0));  // untouched
  }
}

TEST(PlanLines, SegmentToleranceOnTheDotProduct) {
  // Segment (0,0)-(1,0) against vertical segments beyond its end.
  struct Case {
    double x;
    BOOL ok;
  } cases[] = {{1.0, TRUE}, {1.00005, TRUE}, {1.0001, FALSE}, {-0.00005, TRUE}, {-0.0001, FALSE}, {0.5, TRUE}};
  // Beyond an end, the vectors from the crossing to the two ends have a positive dot product. For
  // x = 1.00005 it is about 0.00005 and passes; for x = 1.0001 it is just over 0.0001 and fails.
  for (const Case& c : cases) {
    CDPoint out = kSentinel;
    EXPECT_EQ(GetCrossSegToSeg(CDPoint(0, 0), CDPoint(1, 0), CDPoint(c.x, -1), CDPoint(c.x, 1), &out), c.ok) << c.x;
    EXPECT_TRUE(Near(out, c.x, 0, 1e-15)) << "the crossing is kept either way";
  }
  // Ends that coincide act as a point.
  CDPoint out;
  EXPECT_TRUE(GetCrossSegToSeg(CDPoint(0, 0), CDPoint(2, 0), CDPoint(1, 0), CDPoint(1, 0), &out));
  // The point (1, 1) is off the other segment, so there is no crossing.
  EXPECT_FALSE(GetCrossSegToSeg(CDPoint(0, 0), CDPoint(2, 0), CDPoint(1, 1), CDPoint(1, 1), &out));
}

TEST(PlanLines, SegmentToLineEndsAtFourDecimals) {
  // Here the limit acts on rounded values: 1.00004 becomes 1.0000 and is still on the segment,
  // while 1.00006 becomes 1.0001 and is off it. This is a narrower margin than for two segments,
  // where 1.00005 also passes.
  struct Case {
    double x;
    BOOL ok;
  } cases[] = {{1.00004, TRUE}, {1.00006, FALSE}, {-0.00004, TRUE}, {-0.00006, FALSE}, {0.3, TRUE}, {2.0, FALSE}};
  for (const Case& c : cases) {
    CDPoint out = kSentinel;
    EXPECT_EQ(GetCrossSegToLine(CDPoint(0, 0), CDPoint(1, 0), CDPoint(c.x, 7), CDPoint(0, -2), &out), c.ok) << c.x;
    EXPECT_TRUE(Near(out, c.x, 0, 1e-15));
  }
  CDPoint out = kSentinel;
  // Parallel lines have no crossing to store, so this failure leaves the output alone, unlike a
  // crossing that misses the segment.
  EXPECT_FALSE(GetCrossSegToLine(CDPoint(0, 0), CDPoint(1, 0), CDPoint(0, 1), CDPoint(3, 0), &out));
  EXPECT_TRUE(Near(out, kSentinel.x, kSentinel.y, 0.0));
}

TEST(PlanLines, SegmentToRay) {
  CDPoint out;
  // The crossing counts at the ray's start and on the side opposite to d.
  EXPECT_TRUE(GetCrossSegToRay(CDPoint(0, -1), CDPoint(0, 1), CDPoint(0, 0), CDPoint(1, 0), &out));
  EXPECT_TRUE(GetCrossSegToRay(CDPoint(-2, -1), CDPoint(-2, 1), CDPoint(0, 0), CDPoint(1, 0), &out));
  // The crossing at (2, 0) lies on the side that d points to and is refused, yet it is still
  // written to the output.
  EXPECT_FALSE(GetCrossSegToRay(CDPoint(2, -1), CDPoint(2, 1), CDPoint(0, 0), CDPoint(1, 0), &out));
  EXPECT_TRUE(Near(out, 2, 0, 0.0));
  // The crossing (-2, 0) is on the accepted side of the ray's start, but the segment covers y from
  // 1 to 3.
  EXPECT_FALSE(GetCrossSegToRay(CDPoint(-2, 1), CDPoint(-2, 3), CDPoint(0, 0), CDPoint(1, 0), &out));
}

TEST(PlanLines, SegmentToPolyline) {
  // Crosses the x axis at 1, 1.5, 2.5 and 3, so the nearest crossing differs with the direction of
  // the segment.
  const CDPoint zigzag[] = {{1, -1}, {1, 1}, {2, -1}, {3, 1}, {3, -1}};
  CDPoint out = kSentinel;
  EXPECT_TRUE(GetCrossSegToPolyline(CDPoint(0, 0), CDPoint(4, 0), zigzag, 5, &out));
  EXPECT_TRUE(Near(out, 3, 0, 1e-15));  // the crossing nearest to p2
  EXPECT_TRUE(GetCrossSegToPolyline(CDPoint(4, 0), CDPoint(0, 0), zigzag, 5, &out));
  EXPECT_TRUE(Near(out, 1, 0, 1e-15));
  // Two crossings at the same place: the earlier is kept.
  const CDPoint twice[] = {{2, -1}, {2, 1}, {2, -1}};
  EXPECT_TRUE(GetCrossSegToPolyline(CDPoint(0, 0), CDPoint(4, 0), twice, 3, &out));
  out = kSentinel;
  // A single point makes no side that could be crossed.
  EXPECT_FALSE(GetCrossSegToPolyline(CDPoint(0, 0), CDPoint(4, 0), zigzag, 1, &out));
  // A zero-length segment is refused, although (1, 0) lies on the first side of the polyline.
  EXPECT_FALSE(GetCrossSegToPolyline(CDPoint(1, 0), CDPoint(1, 0), zigzag, 5, &out));
  EXPECT_TRUE(Near(out, kSentinel.x, kSentinel.y, 0.0));
}

TEST(PlanLines, SetBackAndOffset) {
  CDPoint o1 = kSentinel, o2 = kSentinel;
  // The lines meet at (5, 0). Each output is set back from there towards the start of its own
  // line: 2 along the first gives (3, 0) and 1 along the second gives (5, 1).
  EXPECT_TRUE(GetSetBackPoints(CDPoint(0, 0), CDPoint(10, 0), CDPoint(5, 5), CDPoint(5, -5), &o1, &o2, 2, 1));
  EXPECT_TRUE(Near(o1, 3, 0, 1e-15));
  EXPECT_TRUE(Near(o2, 5, 1, 1e-15));
  o1 = o2 = kSentinel;
  // Parallel lines have no corner to measure from, and neither output is written.
  EXPECT_FALSE(GetSetBackPoints(CDPoint(0, 0), CDPoint(1, 0), CDPoint(0, 1), CDPoint(1, 1), &o1, &o2, 2, 1));
  EXPECT_TRUE(Near(o1, kSentinel.x, kSentinel.y, 0.0));
  EXPECT_TRUE(Near(o2, kSentinel.x, kSentinel.y, 0.0));

  CDPoint a(0, 0), b(2, 0);
  // The two ends are moved in place through the pointers.
  OffsetLine(&a, &b, 1.5);  // to the right of a → b
  EXPECT_TRUE(Near(a, 0, -1.5, 0.0));
  EXPECT_TRUE(Near(b, 2, -1.5, 0.0));
  CDPoint c(3, 4), d(3, 4);
  // Equal ends give no direction to offset from, so the points stay where they are.
  OffsetLine(&c, &d, 1.0);
  EXPECT_TRUE(Near(c, 3, 4, 0.0));
}

TEST(PlanLines, Sides) {
  const CDPoint o(0, 0), east(1, 0), zero(0, 0);
  EXPECT_TRUE(IsRightOfLine(o, east, CDPoint(5, -1)));
  EXPECT_TRUE(IsRightOfLine(o, east, CDPoint(5, 0)));  // on the line
  EXPECT_FALSE(IsRightOfLine(o, east, CDPoint(5, 1)));
  // Without a direction there is no side to tell, and the answer is TRUE for this function and for
  // the two below.
  EXPECT_TRUE(IsRightOfLine(o, zero, CDPoint(5, 1)));
  EXPECT_TRUE(IsAheadOfPoint(o, east, CDPoint(2, 5)));
  EXPECT_TRUE(IsAheadOfPoint(o, east, CDPoint(0, 3)));  // level with p
  EXPECT_FALSE(IsAheadOfPoint(o, east, CDPoint(-1, 0)));
  EXPECT_TRUE(IsAheadOfPoint(o, zero, CDPoint(-1, 0)));
  // The tested point comes first here, and the line is given by two points and not by a point and
  // a direction.
  EXPECT_TRUE(IsLeftOfLine(CDPoint(3, 1), CDPoint(0, 0), CDPoint(1, 0)));
  EXPECT_FALSE(IsLeftOfLine(CDPoint(3, -1), CDPoint(0, 0), CDPoint(1, 0)));
  EXPECT_TRUE(IsLeftOfLine(CDPoint(3, -1), CDPoint(2, 2), CDPoint(2, 2)));  // c equal to q
}

TEST(SpaceLines, LineToPlane) {
  CVector out = kSentinel3;
  // The arguments are a plane point, its normal, a line point and the direction. Neither normal
  // nor direction need be of unit length: 5 and 4 still give z = 2.
  EXPECT_TRUE(GetCrossLineToPlane(CVector(0, 0, 2), CVector(0, 0, 5), CVector(1, 1, 0), CVector(0, 0, 4), &out));
  EXPECT_TRUE(Near(out, 1, 1, 2, 0.0));
  EXPECT_TRUE(GetCrossLineToPlane(CVector(0, 0, 2), CVector(0, 0, 1), CVector(0, 0, 0), CVector(1, 0, 1), &out));
  EXPECT_TRUE(Near(out, 2, 0, 2, 1e-15));
  // A line point on the plane is the crossing, whatever the direction.
  EXPECT_TRUE(GetCrossLineToPlane(CVector(0, 0, 2), CVector(0, 0, 1), CVector(7, 8, 2), CVector(1, 0, 0), &out));
  EXPECT_TRUE(Near(out, 7, 8, 2, 0.0));
  // A zero direction succeeds as well, so the test for a point on the plane must come before the
  // refusal of lines that never reach it.
  EXPECT_TRUE(GetCrossLineToPlane(CVector(0, 0, 2), CVector(0, 0, 1), CVector(7, 9, 2), CVector(0, 0, 0), &out));
  EXPECT_TRUE(Near(out, 7, 9, 2, 0.0));
  out = kSentinel3;
  EXPECT_FALSE(GetCrossLineToPlane(CVector(0, 0, 2), CVector(0, 0, 1), CVector(0, 0, 0), CVector(1, 0, 0), &out));
  // A zero normal defines no plane.
  EXPECT_FALSE(GetCrossLineToPlane(CVector(0, 0, 2), CVector(0, 0, 0), CVector(0, 0, 0), CVector(0, 0, 1), &out));
  EXPECT_TRUE(Near(out, kSentinel3.x, kSentinel3.y, kSentinel3.z, 0.0));
}

TEST(SpaceLines, SegmentToPlane) {
  CVector out;
  EXPECT_TRUE(IsCrossSegToPlane(CVector(0, 0, 1), CVector(0, 0, 1), CVector(3, 0, 0), CVector(3, 0, 1), &out));
  EXPECT_TRUE(Near(out, 3, 0, 1, 0.0));  // an end on the plane is included
  EXPECT_FALSE(IsCrossSegToPlane(CVector(0, 0, 1), CVector(0, 0, 1), CVector(3, 0, 2), CVector(3, 0, 4), &out));
  EXPECT_TRUE(Near(out, 3, 0, 1, 0.0));  // the carrying line's crossing is kept
}

TEST(SpaceLines, NearestPointsOfTwoLines) {
  CVector o1 = kSentinel3, o2 = kSentinel3;
  EXPECT_TRUE(GetNearestLineToLine(CVector(0, 0, 0), CVector(1, 0, 0), CVector(0, 1, 1), CVector(0, 1, 0), &o1, &o2));
  EXPECT_TRUE(Near(o1, 0, 0, 0, 0.0));
  EXPECT_TRUE(Near(o2, 0, 0, 1, 0.0));
  // The first line keeps y = 2 and z = 0, the second x = 5 and z = 4, so the closest points are
  // (5, 2, 0) and (5, 2, 4).
  EXPECT_TRUE(GetNearestLineToLine(CVector(-3, 2, 0), CVector(2, 0, 0), CVector(5, 7, 4), CVector(0, -1, 0), &o1, &o2));
  EXPECT_TRUE(Near(o1, 5, 2, 0, 1e-14));
  EXPECT_TRUE(Near(o2, 5, 2, 4, 1e-14));
  // Both outputs in one place: it ends holding the point on line 2.
  CVector same;
  EXPECT_TRUE(GetNearestLineToLine(CVector(0, 0, 0), CVector(1, 0, 0), CVector(0, 1, 1), CVector(0, 1, 0), &same, &same));
  EXPECT_TRUE(Near(same, 0, 0, 1, 0.0));
  o1 = o2 = kSentinel3;
  // Opposite directions are parallel too. No pair of nearest points is unique then, and neither
  // output is written.
  EXPECT_FALSE(GetNearestLineToLine(CVector(0, 0, 0), CVector(1, 0, 0), CVector(0, 1, 1), CVector(-2, 0, 0), &o1, &o2));
  EXPECT_FALSE(GetNearestLineToLine(CVector(0, 0, 0), CVector(0, 0, 0), CVector(0, 1, 1), CVector(0, 1, 0), &o1, &o2));
  EXPECT_TRUE(Near(o1, kSentinel3.x, kSentinel3.y, kSentinel3.z, 0.0));
  EXPECT_TRUE(Near(o2, kSentinel3.x, kSentinel3.y, kSentinel3.z, 0.0));
}

TEST(SpaceLines, NearestPointsJoinAlongTheCommonNormal) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(-5, 5);
  for (int i = 0; i < 200; ++i) {
    CVector p1(u(rng), u(rng), u(rng)), d1(u(rng), u(rng), u(rng)), p2(u(rng), u(rng), u(rng)),
        d2(u(rng), u(rng), u(rng));
    CVector o1, o2;
    ASSERT_TRUE(GetNearestLineToLine(p1, d1, p2, d2, &o1, &o2));
    // Two points on two lines are the nearest pair exactly when their join is perpendicular to
    // both directions. The checks therefore cover both angles and that each point lies on its own
    // line.
    CVector join = o1 - o2;
    // The tolerance is wider than elsewhere, since nearly parallel random directions magnify
    // rounding errors.
    EXPECT_NEAR(join.Dot(d1.Unit()), 0.0, 1e-9) << i;
    EXPECT_NEAR(join.Dot(d2.Unit()), 0.0, 1e-9) << i;
    // The cross product with a unit direction has the length of the distance from the line.
    EXPECT_NEAR((o1 - p1).Cross(d1.Unit()).GetLength(), 0.0, 1e-9) << i;  // o1 on line 1
    EXPECT_NEAR((o2 - p2).Cross(d2.Unit()).GetLength(), 0.0, 1e-9) << i;  // o2 on line 2
  }
}

TEST(SpaceLines, ThreePlanes) {
  CVector out = kSentinel3;
  // Three pairs of point and normal describe the planes x = 1, y = 2 and z = 3; the length and
  // sign of a normal do not matter.
  EXPECT_TRUE(GetCrossPlanes(CVector(1, 0, 0), CVector(1, 0, 0), CVector(0, 2, 0), CVector(0, 3, 0),
                             CVector(0, 0, 3), CVector(0, 0, -1), &out));
  EXPECT_TRUE(Near(out, 1, 2, 3, 1e-15));
  // The planes x + y = 0, x = y and y + z = 2 meet in (0, 0, 2).
  EXPECT_TRUE(GetCrossPlanes(CVector(0, 0, 0), CVector(1, 1, 0), CVector(0, 0, 0), CVector(1, -1, 0),
                             CVector(0, 0, 2), CVector(0, 1, 1), &out));
  EXPECT_TRUE(Near(out, 0, 0, 2, 1e-15));
  out = kSentinel3;
  // The planes z = 0 and z = 5 are parallel, so no common point exists.
  EXPECT_FALSE(GetCrossPlanes(CVector(0, 0, 0), CVector(0, 0, 1), CVector(0, 0, 5), CVector(0, 0, -2),
                              CVector(0, 0, 0), CVector(1, 0, 0), &out));
  EXPECT_TRUE(Near(out, kSentinel3.x, kSentinel3.y, kSentinel3.z, 0.0));
}

TEST(SpaceLines, PointOnTriangle) {
  // The plane z = y.
  const CVector p0(0, 0, 0), p1(10, 0, 0), p2(0, 10, 10);
  CVector out;
  // A z of exactly 0 marks a plan point, which is lifted to the plane at the same x and y.
  EXPECT_TRUE(GetPointOnTriangle(CVector(1, 1, 0), p0, p1, p2, &out));
  EXPECT_TRUE(Near(out, 1, 1, 1, 1e-15));  // a plan point is moved vertically
  // Even a z of 0.001 switches to the perpendicular foot, where y and z meet at their mean, (1 +
  // 0.001) / 2 = 0.5005.
  EXPECT_TRUE(GetPointOnTriangle(CVector(1, 1, 0.001), p0, p1, p2, &out));
  EXPECT_TRUE(Near(out, 1, 0.5005, 0.5005, 1e-15));  // otherwise the perpendicular foot
  EXPECT_TRUE(GetPointOnTriangle(CVector(5, 0, 0), p0, p1, p2, &out));  // on an edge
  // In plan the slanted edge is x + y = 10, and 9 + 9 lies beyond it.
  EXPECT_FALSE(GetPointOnTriangle(CVector(9, 9, 0), p0, p1, p2, &out));
  EXPECT_TRUE(Near(out, 9, 9, 9, 1e-14));  // the projection is kept
  out = kSentinel3;
  EXPECT_FALSE(GetPointOnTriangle(CVector(1, 1, 0), p0, p1, CVector(0, 0, 5), &out));  // vertical triangle
  EXPECT_FALSE(GetPointOnTriangle(CVector(1, 1, 1), p0, p1, CVector(20, 0, 0), &out));  // degenerate
  EXPECT_TRUE(Near(out, kSentinel3.x, kSentinel3.y, kSentinel3.z, 0.0));
}

TEST(SpaceLines, Distances) {
  // With a zero direction the line shrinks to its own point, which is then the foot.
  EXPECT_TRUE(Near(GetPerpendicularFoot(CVector(3, 4, 5), CVector(1, 1, 1), CVector(0, 0, 0)), 1, 1, 1, 0.0));
  EXPECT_TRUE(Near(GetPerpendicularFoot(CVector(3, 4, 5), CVector(1, 1, 1), CVector(1, 0, 0)), 3, 1, 1, 0.0));
  const CVector s1(0, 0, 0), s2(4, 0, 0);
  EXPECT_EQ(GetDistPointToSeg(CVector(2, 3, 0), s1, s2), 3.0);
  // The point is 3 past the end and 4 to the side, hence 5; the distance to the carrying line
  // would be 4.
  EXPECT_EQ(GetDistPointToSeg(CVector(7, 4, 0), s1, s2), 5.0);   // beyond an end: to that end
  EXPECT_EQ(GetDistPointToSeg(CVector(-3, 0, 4), s1, s2), 5.0);
  EXPECT_EQ(GetDistPointToSeg(CVector(3, 4, 0), s1, s1), 5.0);   // a zero-length segment
  // The segments are the diagonals of a square and cross at (1, 1).
  EXPECT_EQ(GetDistSegToSeg(CVector(0, 0, 0), CVector(2, 2, 0), CVector(0, 2, 0), CVector(2, 0, 0)), 0.0);
  EXPECT_NEAR(GetDistSegToSeg(CVector(0, 0, 0), CVector(2, 0, 0), CVector(1, -1, 1), CVector(1, 1, 1)), 1.0, 1e-15);
  // Parallel lines have no unique nearest pair, so the distance has to come from the segment ends.
  EXPECT_EQ(GetDistSegToSeg(CVector(0, 0, 0), CVector(1, 0, 0), CVector(0, 1, 0), CVector(1, 1, 0)), 1.0);  // parallel
  // The carrying lines cross at (3, 0), outside the first segment, so the distance counts from its
  // end at (1, 0).
  EXPECT_EQ(GetDistSegToSeg(CVector(0, 0, 0), CVector(1, 0, 0), CVector(3, -1, 0), CVector(3, 1, 0)), 2.0);
}

}  // namespace
