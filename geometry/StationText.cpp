/*
 * Builds station texts by splitting a value into whole kilometres and remaining metres. The two
 * millimetre functions settle the decimals first, then either share StationForm or format the
 * parts themselves; GetStationStringKm does its own split in metres. The metre part goes through
 * FilledText, which formats before it pads.
 */
#include "geometry/StationText.h"

#include <cmath>

#include "geometry/NumberText.h"
#include "geometry/Rounding.h"

namespace {

// Puts "0" in front until the decimal point stands at position 3. A text
// without a point, or with it at the front, is left as it is; a leading
// "-" counts as a digit.
void FillIntegerDigits(CString& text) {
  // With 0 decimals the text has no point and gets no zeros; "34.6" has its point at 2 and becomes
  // "034.6".
  int point = text.Find('.');
  if (point <= 0) return;
  for (; point < 3; ++point) text = "0" + text;
}

CString FilledText(double value, int decimals) {
  CString text;
  text.Format("%.*f", decimals, value);
  FillIntegerDigits(text);
  return text;
}

struct StationParts {
  int km;        // whole part of v / 1000000
  double metre;  // (v - km·1000000) / 1000
};

StationParts SplitStation(double v) {
  StationParts parts;
  // Truncation toward zero gives both parts the sign of v: -1234567.8 splits into -1 and
  // -234.5678.
  parts.km = qz::TruncToInt32(v / 1000000.0);
  parts.metre = (v - parts.km * 1000000.0) / 1000.0;
  return parts;
}

CString StationForm(double x, int decimals, BOOL scaled) {
  double v = scaled ? std::fabs(x) / 1000.0 : std::fabs(x);
  StationParts parts = SplitStation(v);
  CString s;
  // The parts come from the magnitude, so the sign of x is written here and survives when km is 0.
  s.Format("STA.%s%dK+", x >= 0.0 ? " " : "-", parts.km);
  return s + FilledText(parts.metre, decimals);
}

int StationDecimals(int decimals, BOOL scaled) {
  if (decimals == -1) return scaled ? 4 : 1;
  return decimals;
}

}  // namespace

CString GetStationString(double x, int decimals, BOOL station, BOOL scaled) {
  decimals = StationDecimals(decimals, scaled);
  if (station) return StationForm(x, decimals, scaled);
  double v = scaled ? x / 1000.0 : x;
  StationParts parts = SplitStation(v);
  CString s;
  s.Format("%d", parts.km);
  return s + FilledText(parts.metre, decimals);
}

CString GetStationStringSigned(double x, int decimals, BOOL station, BOOL scaled) {
  decimals = StationDecimals(decimals, scaled);
  if (station) return StationForm(x, decimals, scaled);
  double v = scaled ? x / 1000.0 : x;
  StationParts parts = SplitStation(v);
  CString s;
  // The sign is taken from v because km is 0 for values such as -500000, which gives "  0-500.0"
  // at one decimal.
  s.Format("%3d%s", parts.km, v < 0.0 ? "-" : "+");
  return s + FilledText(std::fabs(parts.metre), decimals);
}

CString GetStationStringKm(double x, BOOL station, int decimals) {
  if (!station) return DoubleToStringDec(x, decimals);
  double magnitude = std::fabs(x);
  int km = qz::TruncToInt32(magnitude / 1000.0);
  CString s;
  s.Format("STA.%s%dK+", x >= 0.0 ? " " : "-", km);
  return s + FilledText(magnitude - 1000.0 * km, decimals);
}
