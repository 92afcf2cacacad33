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

}  // namespace
