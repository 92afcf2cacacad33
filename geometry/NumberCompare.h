// Comparison of two numbers by a condition text.
#pragma once

#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

// TRUE when the condition holds "=" and |a - b| <= tol, or holds ">" and
// a - b > tol, or holds "<" and b - a > tol. The characters are tested one
// by one, so "<=" and ">=" accept either of their two cases.
BOOL CompareByCondition(double a, double b, const CString& condition, double tol);
