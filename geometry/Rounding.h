// Decimal rounding of numbers and points. Points are rounded before they are
// compared, so the results must match to the last bit: each function keeps
// its own order of operations (10^n is pow(10, n) held as a double).
#pragma once

#include "geometry/DPoint.h"
#include "geometry/Vector.h"

// Half up (towards plus infinity) at n decimals: floor((x + 5·10^-(n+1))·10^n) / 10^n.
// n may be 0 or negative (-2 rounds to hundreds).
double Round(double x, int n);
// ceil(10^n · x) / 10^n.
double RoundUp(double x, int n);
// floor(10^n · x) / 10^n.
double RoundDown(double x, int n);
CVector RoundVector(CVector v, int n);
CDPoint RoundDPoint(CDPoint p, int n);

namespace qz {
// A double converted toward zero to a 32-bit integer as the x86 conversion
// does it: a value outside the int range (or NaN) gives INT_MIN instead of
// undefined behaviour.
int TruncToInt32(double x);
}  // namespace qz
