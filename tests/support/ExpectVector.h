// Each coordinate of a vector within a tolerance of the expected one.
#pragma once

#include <gtest/gtest.h>

#include "geometry/Vector.h"

namespace qztest {

inline void ExpectNear(const CVector& a, const CVector& b, double tol = 1e-12) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace qztest
