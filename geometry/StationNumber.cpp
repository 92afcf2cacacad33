/*
 * Splits a position into whole intervals and a remainder, and joins them as text: position 45000
 * with interval 20000 gives 2 and 5000 / 1000 = 5, so "2+5.0" at one decimal.
 */
#include "geometry/StationNumber.h"

#include "geometry/Rounding.h"

void DivideStation(int& count, double& rest, double a, double b) {
  count = qz::TruncToInt32(a / b);
  rest = (a - b * count) / 1000.0;
}

CString GetStationNoString(double position, double interval, int decimals, BOOL fine, BOOL prefix) {
  int count = 0;
  double rest = 0.0;
  DivideStation(count, rest, position, interval);
  if (decimals == -1) decimals = fine ? 4 : 1;
  CString text;
  if (prefix) text = "STA NO.";
  text.AppendFormat("%d", count);
  text += "+";
  text.AppendFormat("%.*f", decimals, rest);
  return text;
}
