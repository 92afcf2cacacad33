// One-dimensional root finders. Every solve resets and counts the iterations
// and sets the converged flag below; the two are shared by all solves, so the
// finders must not run on two threads at once.
#pragma once

#include "platform/win/WinTypes.h"

typedef double (*SOLVE_FUNCTION)(double);

extern int g_nSolveIterations;  // iterations of the last solve
extern BOOL g_bSolveConverged;  // whether the last solve converged

// Every finder gives up after this many iterations, with the flag FALSE.
const int kSolveIterationLimit = 2000;

// The bracketing finders return a with the flag FALSE when f(a) and f(b) have
// the same sign.
double SolveBisection(SOLVE_FUNCTION f, double a, double b);
double SolveRegulaFalsi(SOLVE_FUNCTION f, double a, double b);
// False position with weights against one-sided stalling.
double SolveIllinois(SOLVE_FUNCTION f, double a, double b);
double SolveSecant(SOLVE_FUNCTION f, double x0, double x1);
double SolveNewton(SOLVE_FUNCTION f, SOLVE_FUNCTION derivative, double x0);

BOOL IsNonZero(double x);   // |x| > 1e-10
BOOL IsNearZero(double x);  // |x| < 1e-100
