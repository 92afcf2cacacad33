/*
 * Checks clothoid points, curve offsets, stepped curve lengths and the splitting of a station into
 * kilometres and metres. Expected values come from closed formulas, hand-worked numbers or, for
 * the clothoid, a numerical integration that shares no code with the function under test.
 * Degenerate input, such as a zero parameter, an unknown curve type or a step that isn't positive,
 * must give zero.
 */
#include "geometry/AlignmentCurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The Fresnel integrals by Simpson's rule, independent of the series.
CDPoint ClothoidByIntegral(double A, double L) {
  // Simpson's rule needs an even number of intervals: the weights run 1, 4, 2, ..., 4, 1 and the
  // sum is scaled by h / 3.
  const int n = 2000;
  double h = L / n, sx = 0, sy = 0;
  for (int i = 0; i <= n; ++i) {
    double s = h * i;
    double k = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
    // The direction angle after length s; for A = 100 and s = 100 it is 0.5 radians.
    double t = s * s / (2 * A * A);
    sx += k * std::cos(t);
    sy += k * std::sin(t);
  }
  return CDPoint(sx * h / 3, sy * h / 3);
}

TEST(AlignmentCurve, ClothoidPoint) {
  for (double l : {10.0, 60.0, 100.0, 140.0}) {
    CDPoint p = GetClothoidPoint(100, l);
    CDPoint q = ClothoidByIntegral(100, l);
    EXPECT_NEAR(p.x, q.x, 1e-9 * l) << l;
    EXPECT_NEAR(p.y, q.y, 1e-9 * l) << l;
  }
  // For a short curve y is close to L³ / (6A²), and x falls short of L by only about 2.5e-14.
  CDPoint small = GetClothoidPoint(1000, 1);
  EXPECT_NEAR(small.x, 1, 1e-12);
  EXPECT_NEAR(small.y, 1.0 / (6 * 1000.0 * 1000.0), 1e-18);
  for (CDPoint p : {GetClothoidPoint(100, 0), GetClothoidPoint(0, 50)}) {
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
  }
}

TEST(AlignmentCurve, CurveOffsetAtStartAndEnd) {
  const double x = 40, a = 5;
  for (int type : {0, 1, 2}) {
    EXPECT_NEAR(GetCurveOffset(x, a, 0, type), 0, 1e-12) << type;
    EXPECT_NEAR(GetCurveOffset(x, a, x, type), a, 1e-12) << type;
  }
  // Halfway: the parabola rises a quarter, the circle a little more.
  EXPECT_EQ(GetCurveOffset(x, a, 20, 1), 1.25);
  // r = (1600 + 25) / 10 = 162.5, which gives an offset of about 1.2355 at 20.
  double r = (x * x + a * a) / (2 * a);
  EXPECT_EQ(GetCurveOffset(x, a, 20, 0), r - std::sqrt(r * r - 400));
  // The exponent, about 0.436, is the one that turns 40 into 5; the offset comes to about 1.305.
  EXPECT_NEAR(GetCurveOffset(x, a, 20, 2), a - std::pow(20.0, std::log(a) / std::log(x)), 1e-12);
  // A rise above the span reaches 2R - a at the end of the circle.
  EXPECT_NEAR(GetCurveOffset(3, 5, 3, 0), 2 * ((9 + 25) / 10.0) - 5, 1e-12);
  EXPECT_EQ(GetCurveOffset(x, a, 20, 3), 0);
}

TEST(AlignmentCurve, PowerCurveLengthCountsWholeSteps) {
  EXPECT_NEAR(GetPowerCurveLength(0, 10, 1, 1, 1), 10 * std::sqrt(2.0), 1e-12);
  // Three whole steps of 3 fit into 10, so the length covers 9 and the last 1 is left out.
  EXPECT_NEAR(GetPowerCurveLength(0, 10, 1, 1, 3), 9 * std::sqrt(2.0), 1e-12);
  EXPECT_EQ(GetPowerCurveLength(10, 0, 1, 1, 3), GetPowerCurveLength(0, 10, 1, 1, 3));
  // y = x² from 0 to 1 approaches the true length 1.4789428575.
  EXPECT_NEAR(GetPowerCurveLength(0, 1, 1, 2, 0.001), 1.4789428575, 1e-6);
  EXPECT_EQ(GetPowerCurveLength(3, 3, 1, 1, 1), 0);
  EXPECT_EQ(GetPowerCurveLength(0, 10, 1, 1, 0), 0);
  EXPECT_EQ(GetPowerCurveLength(0, 10, 1, 1, -1), 0);
}

TEST(AlignmentCurve, SplitStation) {
  // The sign stays with the kilometres and the metres are never negative, so -0.5 gives 0 and 0.5.
  struct Case {
    double x;
    int km;
    double m;
  } cases[] = {{12345.6, 12, 345.6}, {-12345.6, -12, 345.6}, {999.9, 0, 999.9}, {-0.5, 0, 0.5}, {3000, 3, 0}};
  for (const Case& c : cases) {
    // Starting values that no case expects, so an output left unwritten fails the test.
    int km = 99;
    double m = -1;
    SplitStation(c.x, &km, &m);
    EXPECT_EQ(km, c.km) << c.x;
    EXPECT_NEAR(m, c.m, 1e-9) << c.x;
    EXPECT_GE(m, 0) << c.x;
  }
}

}  // namespace
