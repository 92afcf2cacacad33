/*
 * Searches for a zero of a function by bisection, false position, secant or Newton steps. The
 * bracketing solvers start through StartBracket, which resets the shared count and flag; the
 * secant and Newton solvers reset only the count. A search that runs ends through Finish, which
 * sets the flag from the final count, so callers should read both globals before the next solve.
 */
#include "geometry/RootFinder.h"

#include <cmath>

int g_nSolveIterations = 0;
BOOL g_bSolveConverged = FALSE;

namespace {

// Resets the shared state; FALSE (and the flag cleared) when f(a) and f(b)
// have the same sign.
bool StartBracket(double fa, double fb) {
  g_nSolveIterations = 0;
  g_bSolveConverged = FALSE;
  // A zero product passes, so an end that is itself a root is not rejected as having the same
  // sign.
  return !(fa * fb > 0.0);
}

double Finish(double x, bool nearZeroDenominator) {
  // Reaching the limit counts as failure, whatever the last estimate was.
  g_bSolveConverged = (!nearZeroDenominator && g_nSolveIterations < kSolveIterationLimit) ? TRUE : FALSE;
  return x;
}

}  // namespace

BOOL IsNonZero(double x) { return (x > 1e-10 || x < -1e-10) ? TRUE : FALSE; }

BOOL IsNearZero(double x) { return (x > -1e-100 && x < 1e-100) ? TRUE : FALSE; }

double SolveBisection(SOLVE_FUNCTION f, double a, double b) {
  if (!StartBracket(f(a), f(b))) return a;
  // Ends already within the width give their midpoint. For ends of large
  // magnitude the neighbouring doubles lie farther apart than the width, so
  // the iteration limit ends the search there.
  double m = (a + b) / 2.0;
  // The width halves each time, so a bracket of length 1 takes 34 iterations to fall below 1e-10.
  while (std::fabs(a - b) > 1e-10 && g_nSolveIterations < kSolveIterationLimit) {
    m = (a + b) / 2.0;
    if (f(m) * f(a) > 0.0)
      a = m;
    else
      b = m;
    ++g_nSolveIterations;
  }
  return Finish(m, false);
}

double SolveRegulaFalsi(SOLVE_FUNCTION f, double a, double b) {
  double fa = f(a), fb = f(b);
  if (!StartBracket(fa, fb)) return a;
  double x = 0.0;
  double fx = f(x);
  while (IsNonZero(fx) && g_nSolveIterations < kSolveIterationLimit) {
    double d = fb - fa;
    if (IsNearZero(d)) return Finish(x, true);
    // This is where the chord through both ends crosses zero. For x² - 2 on 1 to 2 it gives (2 · 1
    // + 1 · 2) / 3 = 4/3.
    x = (fb * a - fa * b) / d;
    fx = f(x);
    if (fx * fa > 0.0) {
      a = x;
      fa = fx;
    } else {
      b = x;
      fb = fx;
    }
    ++g_nSolveIterations;
  }
  return Finish(x, false);
}

double SolveIllinois(SOLVE_FUNCTION f, double a, double b) {
  double fa = f(a), fb = f(b);
  if (!StartBracket(fa, fb)) return a;
  double wa = 1.0, wb = 1.0;
  int run = 0;  // negative while a is replaced in a row, positive for b
  double x = 0.0;
  double fx = f(x);
  while (IsNonZero(fx) && g_nSolveIterations < kSolveIterationLimit) {
    double d = fb / wb - fa / wa;
    if (IsNearZero(d)) return Finish(x, true);
    x = (fb * a / wb - fa * b / wa) / d;
    fx = f(x);
    ++g_nSolveIterations;
    if (fx * fa >= 0.0) {
      if (fx == 0.0) break;
      a = x;
      fa = fx;
      // A change of side first brings run back to 0, so after a streak on the other side it takes
      // three replacements in a row, not two, to change a weight.
      run = run <= 0 ? run - 1 : 0;
    } else {
      b = x;
      fb = fx;
      run = run >= 0 ? run + 1 : 0;
    }
    if (run >= 2) {
      wa *= 2.0;
      wb = 1.0;
    } else if (run < -1) {
      // Doubling wb halves the pull of fb and moves the next x towards b. For x² - 2 on 1 to 2 the
      // estimates 4/3 and 1.4 both replace a; with wb = 2 the next is about 1.423, past the root.
      wb *= 2.0;
      wa = 1.0;
    } else {
      wa = 1.0;
      wb = 1.0;
    }
  }
  return Finish(x, false);
}

double SolveSecant(SOLVE_FUNCTION f, double x0, double x1) {
  g_nSolveIterations = 0;
  double previous = x0, x = x1;
  while (std::fabs(previous - x) > 1e-10 && g_nSolveIterations < kSolveIterationLimit) {
    double fp = f(previous);
    double d = f(x) - fp;
    // A flat chord would make the step blow up, so the current estimate is returned with the flag
    // FALSE.
    if (IsNearZero(d)) return Finish(x, true);
    double next = previous - fp * (x - previous) / d;
    previous = x;
    x = next;
    ++g_nSolveIterations;
  }
  return Finish(x, false);
}

double SolveNewton(SOLVE_FUNCTION f, SOLVE_FUNCTION derivative, double x0) {
  g_nSolveIterations = 0;
  double previous = x0;
  // Starts 2e-10 away from x0 so that the first width test does not end the loop before a step is
  // made.
  double x = x0 + 2e-10;
  while (std::fabs(previous - x) > 1e-10 && g_nSolveIterations < kSolveIterationLimit) {
    double slope = derivative(x);
    if (IsNearZero(slope)) return Finish(x, true);
    previous = x;
    x = x - f(x) / slope;
    ++g_nSolveIterations;
  }
  return Finish(x, false);
}
