/*
 * Tests two numbers against the signs found in a text, with a tolerance around equality.
 */
#include "geometry/NumberCompare.h"

#include <cmath>

BOOL CompareByCondition(double a, double b, const CString& condition, double tol) {
  if (condition.Find('=') >= 0 && std::fabs(a - b) <= tol) return TRUE;
  if (condition.Find('>') >= 0 && a - b > tol) return TRUE;
  if (condition.Find('<') >= 0 && b - a > tol) return TRUE;
  // A NaN difference also ends here.
  return FALSE;
}
