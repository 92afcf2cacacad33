// Comparisons of points for the geometry tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/DPoint.h"
#include "geometry/Vector.h"

namespace geomtest {

// The bound is inclusive and applies to each coordinate, so a tolerance of 0.0 asks for equal
// values. A NaN fails, because its comparisons are false.
inline ::testing::AssertionResult Near(const CVector& v, double x, double y, double z, double tol = 1e-12) {
  if (std::fabs(v.x - x) <= tol && std::fabs(v.y - y) <= tol && std::fabs(v.z - z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << v.x << ", " << v.y << ", " << v.z << ") is not (" << x << ", " << y
                                       << ", " << z << ")";
}

// The tolerance is absolute: near 10000 neighbouring doubles already lie farther apart than 1e-12,
// so large coordinates need a wider one.
inline ::testing::AssertionResult Near(const CDPoint& p, double x, double y, double tol = 1e-12) {
  if (std::fabs(p.x - x) <= tol && std::fabs(p.y - y) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") is not (" << x << ", " << y << ")";
}

}  // namespace geomtest
