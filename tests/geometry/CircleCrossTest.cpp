/*
 * Checks the crossings of lines, segments, circles and arcs against tables of expected counts and
 * points. Each table row wraps one call in a closure, and RunCases presets both outputs, makes the
 * call and compares the count and both points. The outputs are compared even when the count is 0
 * or 1, because the functions differ in whether they leave a spare output alone, set it to the
 * origin or keep a crossing of the full circle there. A caller must therefore go by the returned
 * count and not by the contents of the outputs.
 */
#include "geometry/CircleCross.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

const double kPi = 3.141592653589793;
const double kH = std::sqrt(0.75);  // half chord of the unit circle at height 0.5
// Lies away from the expected crossings, so an output still holding it was not written.
const CDPoint kUntouched(9, 9);
// Expected in an output that a function resets to the origin, which is distinct from one left at
// kUntouched.
const CDPoint kO(0, 0);

struct Case {
  const char* name;
  // Hides the differing parameter lists behind one signature, so that one loop can run every
  // table.
  std::function<int(CDPoint*, CDPoint*)> cross;
  int n;
  CDPoint out1, out2;
};

::testing::AssertionResult Near(const CDPoint& p, const CDPoint& q) {
  // Each coordinate is compared separately. A NaN makes the comparison false and so fails the
  // check.
  if (std::fabs(p.x - q.x) <= 1e-12 && std::fabs(p.y - q.y) <= 1e-12) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") instead of (" << q.x << ", " << q.y << ")";
}

void RunCases(const Case* cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const Case& c = cases[i];
    // Both outputs are preset afresh for each row, or a point from the previous row could pass for
    // a result.
    CDPoint o1 = kUntouched, o2 = kUntouched;
    EXPECT_EQ(c.cross(&o1, &o2), c.n) << c.name;
    EXPECT_TRUE(Near(o1, c.out1)) << c.name << ": out1";
    EXPECT_TRUE(Near(o2, c.out2)) << c.name << ": out2";
  }
}

TEST(CircleCross, LineToCircle) {
  auto line = [](CDPoint p, CDPoint d) {
    // Captures by value, because the parameters are gone by the time RunCases makes the call.
    return [=](CDPoint* a, CDPoint* b) { return GetCrossLineToCircle(p, d, CDPoint(0, 0), 1, a, b); };
  };
  // The crossing farther along d comes first, wherever the line's point lies: d = (1, 0) gives (1,
  // 0) first, and d = (-3, 0) gives (-1, 0) first. A touching line resets out2, while a miss
  // writes neither output.
  const Case cases[] = {
      {"through the centre", line(CDPoint(-5, 0), CDPoint(1, 0)), 2, CDPoint(1, 0), CDPoint(-1, 0)},
      {"ahead along d first", line(CDPoint(5, 0), CDPoint(-3, 0)), 2, CDPoint(-1, 0), CDPoint(1, 0)},
      {"touching", line(CDPoint(-5, 1), CDPoint(1, 0)), 1, CDPoint(0, 1), kO},
      {"missing", line(CDPoint(-5, 2), CDPoint(1, 0)), 0, kUntouched, kUntouched},
      {"zero direction", line(CDPoint(0, 0), CDPoint(0, 0)), 0, kUntouched, kUntouched},
  };
  RunCases(cases, sizeof cases / sizeof cases[0]);
}

TEST(CircleCross, LineToArc) {
  // The upper half of the unit circle, and its second quadrant.
  auto upper = [](CDPoint p, CDPoint d) {
    // The arc runs counter-clockwise from the start angle to the end angle in radians, so 0 to π
    // is the upper half.
    return [=](CDPoint* a, CDPoint* b) { return GetCrossLineToArc(p, d, CDPoint(0, 0), 1, 0, kPi, a, b); };
  };
  auto quadrant = [](CDPoint p, CDPoint d) {
    return [=](CDPoint* a, CDPoint* b) { return GetCrossLineToArc(p, d, CDPoint(0, 0), 1, kPi / 2, kPi, a, b); };
  };
  auto arc3 = [](CDPoint q1, CDPoint q3) {
    // The middle point (0, 1) is the same for both rows. Swapping q1 and q3 therefore selects the
    // lower half, although the middle point does not lie on it.
    return [=](CDPoint* a, CDPoint* b) {
      return GetCrossLineToArc3P(CDPoint(-5, 0.5), CDPoint(2, 0), q1, CDPoint(0, 1), q3, a, b);
    };
  };
  // One hit always ends up in out1 with out2 reset: on the second quadrant the line y = 0.5 first
  // meets the circle at x = kH, which is off the arc, so the crossing at -kH moves up. With no hit
  // both circle crossings stay.
  const Case cases[] = {
      {"both on the arc", upper(CDPoint(-5, 0.5), CDPoint(1, 0)), 2, CDPoint(kH, 0.5), CDPoint(-kH, 0.5)},
      {"both off: circle crossings kept", upper(CDPoint(-5, -0.5), CDPoint(1, 0)), 0, CDPoint(kH, -0.5),
       CDPoint(-kH, -0.5)},
      {"only the second on the arc", quadrant(CDPoint(-5, 0.5), CDPoint(1, 0)), 1, CDPoint(-kH, 0.5), kO},
      {"only the first on the arc", quadrant(CDPoint(5, 0.5), CDPoint(-1, 0)), 1, CDPoint(-kH, 0.5), kO},
      {"touching the arc", upper(CDPoint(-5, 1), CDPoint(1, 0)), 1, CDPoint(0, 1), kO},
      {"zero direction", upper(CDPoint(0, 0), CDPoint(0, 0)), 0, kUntouched, kUntouched},
      // Through three points the arc runs from q1 to q3; q2 only fixes the circle.
      {"3 points, upper arc", arc3(CDPoint(1, 0), CDPoint(-1, 0)), 2, CDPoint(kH, 0.5), CDPoint(-kH, 0.5)},
      {"3 points, lower arc", arc3(CDPoint(-1, 0), CDPoint(1, 0)), 0, CDPoint(kH, 0.5), CDPoint(-kH, 0.5)},
  };
  RunCases(cases, sizeof cases / sizeof cases[0]);
}

TEST(CircleCross, SegToCircle) {
  auto seg = [](CDPoint s1, CDPoint s2) {
    return [=](CDPoint* a, CDPoint* b) { return GetCrossSegToCircle(s1, s2, CDPoint(0, 0), 1, a, b); };
  };
  // For the segment from (-5, 0) to (0, 0) the circle crossings are (1, 0) and (-1, 0). The first
  // is off the segment, so the second is copied to out1 and also remains in out2. A segment end on
  // the circle counts as a crossing.
  const Case cases[] = {
      {"across", seg(CDPoint(-5, 0), CDPoint(5, 0)), 2, CDPoint(1, 0), CDPoint(-1, 0)},
      // out2 keeps the second circle crossing whatever the count.
      {"ending inside", seg(CDPoint(-5, 0), CDPoint(0, 0)), 1, CDPoint(-1, 0), CDPoint(-1, 0)},
      {"starting inside", seg(CDPoint(0, 0), CDPoint(5, 0)), 1, CDPoint(1, 0), CDPoint(-1, 0)},
      {"ending on the circle", seg(CDPoint(-5, 0), CDPoint(-1, 0)), 1, CDPoint(-1, 0), CDPoint(-1, 0)},
      {"short of the circle", seg(CDPoint(2, 0), CDPoint(5, 0)), 0, CDPoint(1, 0), CDPoint(-1, 0)},
      {"touching, counted once", seg(CDPoint(-5, 1), CDPoint(5, 1)), 1, CDPoint(0, 1), kO},
      {"a point", seg(CDPoint(0, 0), CDPoint(0, 0)), 0, kUntouched, kUntouched},
  };
  RunCases(cases, sizeof cases / sizeof cases[0]);
}

TEST(CircleCross, SegToArc) {
  auto seg = [](CDPoint s1, CDPoint s2) {
    return [=](CDPoint* a, CDPoint* b) { return GetCrossSegToArc(s1, s2, CDPoint(0, 0), 1, 0, kPi, a, b); };
  };
  // A crossing must lie on the segment and on the upper half. Losing one to the segment and losing
  // both to the arc leave different outputs, so the rows cover the two tests separately.
  const Case cases[] = {
      {"across", seg(CDPoint(-5, 0.5), CDPoint(5, 0.5)), 2, CDPoint(kH, 0.5), CDPoint(-kH, 0.5)},
      {"second off the segment: cleared", seg(CDPoint(0, 0.5), CDPoint(5, 0.5)), 1, CDPoint(kH, 0.5), kO},
      // The first is cleared, the second moves to out1 and stays in out2.
      {"first off the segment", seg(CDPoint(-5, 0.5), CDPoint(0, 0.5)), 1, CDPoint(-kH, 0.5), CDPoint(-kH, 0.5)},
      {"on the segment, off the arc", seg(CDPoint(-5, -0.5), CDPoint(5, -0.5)), 0, CDPoint(kH, -0.5),
       CDPoint(-kH, -0.5)},
      {"touching, counted once", seg(CDPoint(-5, 1), CDPoint(5, 1)), 1, CDPoint(0, 1), kO},
      {"a point", seg(CDPoint(0, 0.5), CDPoint(0, 0.5)), 0, kUntouched, kUntouched},
  };
  RunCases(cases, sizeof cases / sizeof cases[0]);
}

TEST(CircleCross, CircleToCircle) {
  auto circles = [](CDPoint c1, double r1, CDPoint c2, double r2) {
    return [=](CDPoint* a, CDPoint* b) { return GetCrossCircleToCircle(c1, r1, c2, r2, a, b); };
  };
  // Unit circles one apart cross at x = 0.5 and y = ±sqrt(1 - 0.25). Left is seen from c1 towards
  // c2, so swapping the circles swaps the outputs. Touching circles write their point to both
  // outputs, unlike a touching line. Circles with a common centre give 0, even if they coincide.
  const Case cases[] = {
      {"two points, out1 on the left", circles(CDPoint(0, 0), 1, CDPoint(1, 0), 1), 2, CDPoint(0.5, kH),
       CDPoint(0.5, -kH)},
      {"the other way round", circles(CDPoint(1, 0), 1, CDPoint(0, 0), 1), 2, CDPoint(0.5, -kH), CDPoint(0.5, kH)},
      {"touching outside", circles(CDPoint(0, 0), 1, CDPoint(2, 0), 1), 1, CDPoint(1, 0), CDPoint(1, 0)},
      {"touching inside", circles(CDPoint(0, 0), 2, CDPoint(1, 0), 1), 1, CDPoint(2, 0), CDPoint(2, 0)},
      {"apart", circles(CDPoint(0, 0), 1, CDPoint(3, 0), 1), 0, kUntouched, kUntouched},
      {"one inside the other", circles(CDPoint(0, 0), 3, CDPoint(0.5, 0), 1), 0, kUntouched, kUntouched},
      {"concentric", circles(CDPoint(2, 2), 1, CDPoint(2, 2), 2), 0, kUntouched, kUntouched},
      {"coincident", circles(CDPoint(2, 2), 1, CDPoint(2, 2), 1), 0, kUntouched, kUntouched},
  };
  RunCases(cases, sizeof cases / sizeof cases[0]);
}

TEST(CircleCross, ArcToArc) {
  // 6.28 is just short of 2π, so kAll is nearly a full turn and contains the crossings, at 60° and
  // 300° on the first circle and 120° and 240° on the second.
  const double kUp[] = {0, kPi}, kDown[] = {kPi, 2 * kPi}, kAll[] = {0, 6.28};
  // The closures keep pointers to the angle pairs, so those arrays must live until RunCases
  // returns.
  auto arcs = [](const double* a1, const double* a2) {
    return [=](CDPoint* a, CDPoint* b) {
      return GetCrossArcToArc(CDPoint(0, 0), 1, a1[0], a1[1], CDPoint(1, 0), 1, a2[0], a2[1], a, b);
    };
  };
  const Case cases[] = {
      {"both", arcs(kAll, kAll), 2, CDPoint(0.5, kH), CDPoint(0.5, -kH)},
      {"upper halves", arcs(kUp, kUp), 1, CDPoint(0.5, kH), kO},
      {"lower halves", arcs(kDown, kDown), 1, CDPoint(0.5, -kH), kO},
      {"on one arc only", arcs(kUp, kDown), 0, CDPoint(0.5, kH), CDPoint(0.5, -kH)},
  };
  RunCases(cases, sizeof cases / sizeof cases[0]);
  CDPoint o1 = kUntouched, o2 = kUntouched;
  // Two arcs of one circle share infinitely many points; this counts as none and leaves the output
  // alone.
  EXPECT_EQ(GetCrossArcToArc(CDPoint(0, 0), 1, 0, kPi, CDPoint(0, 0), 1, 0, kPi, &o1, &o2), 0);  // same circle
  EXPECT_TRUE(Near(o1, kUntouched));
}

}  // namespace
