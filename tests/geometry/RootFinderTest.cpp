/*
 * Runs the root finders on functions with known roots and on ones they cannot solve. Each solver
 * returns its estimate and reports through the globals g_bSolveConverged and g_nSolveIterations.
 * The next call overwrites both, so they must be read straight after the call they belong to.
 */
#include "geometry/RootFinder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double Square2(double x) { return x * x - 2; }
double Square2Slope(double x) { return 2 * x; }
double Cubic(double x) { return x * x * x - x - 2; }  // one root near 1.5213797
double CubicSlope(double x) { return 3 * x * x - 1; }
double Flat(double) { return 1; }
double FlatSlope(double) { return 0; }
// Far from 0 neighbouring doubles lie about 2e-6 apart: the width 1e-10 can
// never be reached.
double FarRoot(double x) { return x - 1e10 - 0.3; }

const double kCubicRoot = 1.5213797068045676;

TEST(RootFinder, BracketingFinders) {
  // One signature for the three solvers lets a single loop put them through the same checks.
  typedef double (*Solver)(SOLVE_FUNCTION, double, double);
  struct Case {
    const char* name;
    Solver solve;
  } solvers[] = {{"bisection", SolveBisection}, {"regula falsi", SolveRegulaFalsi}, {"illinois", SolveIllinois}};
  for (const Case& s : solvers) {
    // Cleared first, so that a TRUE left by an earlier solver cannot pass for this one's.
    g_bSolveConverged = FALSE;
    EXPECT_NEAR(s.solve(Square2, 0, 2), std::sqrt(2.0), 1e-10) << s.name;
    EXPECT_TRUE(g_bSolveConverged) << s.name;
    EXPECT_GT(g_nSolveIterations, 0) << s.name;
    // The ends must differ in sign: Cubic is -2 at 1 and 4 at 2.
    EXPECT_NEAR(s.solve(Cubic, 1, 2), kCubicRoot, 1e-10) << s.name;
    EXPECT_TRUE(g_bSolveConverged) << s.name;
    // No sign change: a at once, not converged.
    EXPECT_EQ(s.solve(Square2, 2, 3), 2) << s.name;
    EXPECT_FALSE(g_bSolveConverged) << s.name;
    EXPECT_EQ(g_nSolveIterations, 0) << s.name;
  }
}

TEST(RootFinder, IllinoisNeedsFewerStepsThanRegulaFalsi) {
  // A convex function keeps one end of the false position fixed.
  auto steep = [](double x) { return std::exp(x) - 10; };
  SolveRegulaFalsi(steep, 0, 4);
  // Saved before SolveIllinois replaces the count.
  int plain = g_nSolveIterations;
  double root = SolveIllinois(steep, 0, 4);
  EXPECT_NEAR(root, std::log(10.0), 1e-10);
  EXPECT_LT(g_nSolveIterations, plain);
}

TEST(RootFinder, BisectionStopsAtTheIterationLimit) {
  double x = SolveBisection(FarRoot, 0, 2e10);
  EXPECT_FALSE(g_bSolveConverged);
  // The limit ends the search, yet the estimate is still good to 1e-5: not converged does not mean
  // useless.
  EXPECT_EQ(g_nSolveIterations, kSolveIterationLimit);
  EXPECT_NEAR(x, 1e10 + 0.3, 1e-5);
}

TEST(RootFinder, OpenFinders) {
  EXPECT_NEAR(SolveSecant(Cubic, 1, 2), kCubicRoot, 1e-10);
  EXPECT_TRUE(g_bSolveConverged);
  EXPECT_NEAR(SolveNewton(Square2, Square2Slope, 1), std::sqrt(2.0), 1e-12);
  EXPECT_TRUE(g_bSolveConverged);
  EXPECT_NEAR(SolveNewton(Cubic, CubicSlope, 2), kCubicRoot, 1e-12);
  // Near-zero denominators stop the search.
  EXPECT_EQ(SolveSecant(Flat, 0, 1), 1);
  EXPECT_FALSE(g_bSolveConverged);
  // With a slope of 0 no step is taken, yet the result differs slightly from the start 3. Only the
  // flag tells that it is no root.
  EXPECT_EQ(SolveNewton(Flat, FlatSlope, 3), 3 + 2e-10);
  EXPECT_FALSE(g_bSolveConverged);
  EXPECT_EQ(g_nSolveIterations, 0);
}

TEST(RootFinder, ZeroTests) {
  EXPECT_TRUE(IsNonZero(2e-10));
  EXPECT_TRUE(IsNonZero(-2e-10));
  // Both limits are exclusive: 1e-10 itself is not yet non-zero, and 1e-100 is no longer near
  // zero.
  EXPECT_FALSE(IsNonZero(1e-10));
  EXPECT_TRUE(IsNearZero(0));
  EXPECT_TRUE(IsNearZero(-9e-101));
  EXPECT_FALSE(IsNearZero(1e-100));
}

}  // namespace
