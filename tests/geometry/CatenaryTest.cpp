#include "geometry/Catenary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double kSpan = 20000, kSag = 2000, kC = 1.5;

TEST(Catenary, DepthIsZeroAtTheLowPointAndMinusSagAtTheEnds) {
  EXPECT_EQ(GetCatenaryDepth(kSpan, kSag, kC, 0), 0);
  // The rounded e in the logarithm keeps the ends a hair off -sag.
  EXPECT_NEAR(GetCatenaryDepth(kSpan, kSag, kC, kSpan / 2), -kSag, 1e-6);
  EXPECT_NEAR(GetCatenaryDepth(kSpan, kSag, kC, -kSpan / 2), -kSag, 1e-6);
  EXPECT_EQ(GetCatenaryDepth(kSpan, kSag, 1, 3000), 0);
  // The curve is a true catenary y = -a·(cosh(x / a) - 1) with the sag as scale.
  double k = std::acosh(kC);
  double a = (kSpan / 2) / k;  // mm
  double x = 3000;
  EXPECT_NEAR(GetCatenaryDepth(kSpan, kSag, kC, x), -(std::cosh(x / a) - 1) * kSag / (kC - 1), 1e-6);

  CDPoint p = GetCatenaryPoint(kSpan, kSag, kC, 100, 50, x);
  EXPECT_EQ(p.x, 3100);
  EXPECT_EQ(p.y, 50 + GetCatenaryDepth(kSpan, kSag, kC, x));
}

TEST(Catenary, TangentAndLength) {
  CDPoint origin(500, 700);
  CDPoint t = GetCatenaryTangent(kSpan, kSag, kC, origin, 0);
  EXPECT_NEAR(t.x, 1, 1e-12);
  EXPECT_NEAR(t.y, 0, 1e-12);
  CDPoint end = GetCatenaryTangent(kSpan, kSag, kC, origin, kSpan / 2);
  EXPECT_LT(end.y, 0);  // falling towards the end
  EXPECT_NEAR(end.x * end.x + end.y * end.y, 1, 1e-15);

  // The arc of y = -A (cosh(x/A) - 1)·s: length ∫ sqrt(1 + y'^2) by fine sums.
  double x1 = -4000, x2 = 7005;
  double exact = 0;
  for (int i = 0; i < 110050; ++i) {
    double xa = x1 + (x2 - x1) * i / 110050.0, xb = x1 + (x2 - x1) * (i + 1) / 110050.0;
    exact += std::hypot(xb - xa, GetCatenaryDepth(kSpan, kSag, kC, xb) - GetCatenaryDepth(kSpan, kSag, kC, xa));
  }
  double length = GetCatenaryLength(kSpan, kSag, kC, origin, x1, x2);
  EXPECT_NEAR(length, exact, 1e-3);
  EXPECT_GT(length, x2 - x1);
  EXPECT_EQ(GetCatenaryLength(kSpan, kSag, kC, origin, x2, x1), 0);
}

TEST(Catenary, XAtLengthWalksEitherWay) {
  CDPoint origin(0, 0);
  for (double start : {-6000.0, 0.0, 2500.0}) {
    for (double length : {1234.5, 5000.0, -1234.5, -3007.0}) {
      double x = GetCatenaryXAtLength(kSpan, kSag, kC, origin, start, length);
      double measured = length > 0 ? GetCatenaryLength(kSpan, kSag, kC, origin, start, x)
                                   : -GetCatenaryLength(kSpan, kSag, kC, origin, x, start);
      EXPECT_NEAR(measured, length, 1e-3) << start << " " << length;
    }
  }
  EXPECT_EQ(GetCatenaryXAtLength(kSpan, kSag, kC, origin, 300, 0), 300);
}

TEST(Catenary, CrossLine) {
  // Where the curve is 1000 deep: cosh(k·x / (span / 2)) = 1 + (c - 1) / 2.
  double k = std::log(kC + std::sqrt(kC * kC - 1)) / std::log(2.7182818284);
  double xt = std::acosh(1 + (kC - 1) / 2) / k * (kSpan / 2);
  // The walk crosses the chord of 500 mm around it, from the left end.
  double x0 = -kSpan / 2 + 500 * std::floor((xt + kSpan / 2) / 500), x1 = x0 + 500;
  double y0 = GetCatenaryDepth(kSpan, kSag, kC, x0), y1 = GetCatenaryDepth(kSpan, kSag, kC, x1);
  double xs = x0 + (x1 - x0) * (-1000 - y0) / (y1 - y0);
  ASSERT_NEAR(xs, xt, 10);
  struct Case {
    CDPoint linePt, lineDir;
    CDPoint origin;
    double scale;
    BOOL found;
    double x, y;
  } cases[] = {
      // Two crossings: the one nearer to the line's point, the last on a tie.
      {CDPoint(5000, -1000), CDPoint(1, 0), CDPoint(0, 0), 1, TRUE, xs, -1000},
      {CDPoint(-5000, -1000), CDPoint(-1, 0), CDPoint(0, 0), 1, TRUE, -xs, -1000},
      {CDPoint(0, -1000), CDPoint(1, 0), CDPoint(0, 0), 1, TRUE, xs, -1000},
      // Raised by origin.y; origin.x plays no part.
      {CDPoint(5000, -500), CDPoint(1, 0), CDPoint(7000, 500), 1, TRUE, xs, -500},
      {CDPoint(3000, 0), CDPoint(0, 1), CDPoint(0, 0), 1, TRUE, 3000, GetCatenaryDepth(kSpan, kSag, kC, 3000)},
      // Above the low point, or below the ends within one span: none.
      {CDPoint(0, 100), CDPoint(1, 0), CDPoint(0, 0), 1, FALSE, 0, 0},
      {CDPoint(0, -5000), CDPoint(1, 0), CDPoint(0, 0), 1, FALSE, 0, 0},
      {CDPoint(0, -5000), CDPoint(1, 0), CDPoint(0, 0), -2, TRUE, 0, -5000},
  };
  for (const Case& c : cases) {
    CDPoint out(-7, -7);
    BOOL found = GetCatenaryCrossLine(kSpan, kSag, kC, c.origin, c.scale, c.linePt, c.lineDir, &out);
    EXPECT_EQ(found, c.found) << c.linePt.x << " " << c.linePt.y;
    if (!c.found) {
      EXPECT_EQ(out.x, -7);
      continue;
    }
    EXPECT_NEAR(out.y, c.y, 1e-9);
    if (c.scale == 1) {
      EXPECT_NEAR(out.x, c.x, 1e-9) << c.linePt.x << " " << c.linePt.y;
    }
  }
}

}  // namespace
