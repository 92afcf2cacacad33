/*
 * Turns numbers into report and label text. Most functions settle the value and the number of
 * decimals first, then share two helpers, one building a printf format and the other applying it.
 * The elevation texts build on the length and decimal functions and add a prefix. Functions that
 * work on the magnitude put the minus sign in front afterwards. No state is kept between calls
 * apart from constant symbol tables.
 */
#include "geometry/NumberText.h"

#include <cmath>
#include <cstdlib>

#include "geometry/Rounding.h"

namespace {

// A format "%.<decimals>f" built the way the labels build theirs.
CString DecimalFormat(int decimals) {
  CString fmt;
  // The doubled percent sign comes out as one, so 2 decimals give the format "%.2f".
  fmt.Format("%%.%df", decimals);
  return fmt;
}

// fmt must hold exactly one conversion, and that one must take a double.
CString WithFormat(const CString& fmt, double x) {
  CString s;
  s.Format(fmt, x);
  return s;
}

}  // namespace

CString DoubleToString(double x, int decimals) {
  CString s;
  s.Format("%.*f", decimals, x);
  return s;
}

CString IntToString(int n, int decimals) {
  CString s;
  s.Format("%.*f", decimals, static_cast<double>(n));
  return s;
}

CString DoubleToStringFmt(double x, int decimals) { return WithFormat(DecimalFormat(decimals), x); }

CString DoubleToStringAuto(double x) {
  if (x == 0.0) return CString();
  double c = Round(std::fabs(x), 1);
  CString s;
  // c already has at most one decimal, so a second rounding changes it only if that decimal is not
  // 0: -2.25 gives "-2.3", while -2.04 gives "-2".
  if (Round(c, 0) != c)
    s.Format("%.1f", c);
  else
    s.Format("%.0f", c);
  if (x < 0.0) s = "-" + s;
  return s;
}

CString DoubleToStringDec(double x, int decimals) {
  if (x == 0.0) return CString();
  double d = std::fabs(x);
  // The -1 is replaced before the format is built, and d is rounded here as well so that the text
  // agrees with DoubleToStringAuto.
  if (decimals == -1) {
    d = Round(d, 1);
    decimals = Round(d, 0) != d ? 1 : 0;
  }
  CString s = WithFormat(DecimalFormat(decimals), d);
  if (x < 0.0) s = "-" + s;
  return s;
}

CString DoubleToStringUp(double x, int n) {
  RoundUp(x, n);
  return CString();
}

CString IntToGroupedString(int n) {
  if (n == 0) return CString();
  // 64 bits so that the magnitude of the most negative int is representable.
  long long magnitude = std::llabs(static_cast<long long>(n));
  CString digits;
  digits.Format("%lld", magnitude);
  // Working from the right keeps the remaining positions valid: 1234567 becomes 1234.567, then
  // 1.234.567. Stopping at 0 avoids a leading separator for 123.
  for (int pos = digits.GetLength() - 3; pos > 0; pos -= 3) digits.Insert(pos, '.');
  // The sign is added after grouping, since counting it as a digit would turn -123 into "-.123".
  if (n < 0) digits = "-" + digits;
  return digits;
}

CString GetLengthString(double x, int decimals, BOOL scaled) {
  double v = scaled ? x / 1000.0 : x;
  // The default follows the unit: 12345 gives "12345.0", or "12.3450" when scaled.
  if (decimals == -1) decimals = scaled ? 4 : 1;
  return WithFormat(DecimalFormat(decimals), v);
}

CString GetElevationString(double x, int decimals, BOOL scaled, BOOL prefix) {
  CString s = GetLengthString(x, decimals, scaled);
  return prefix ? "EL. " + s : s;
}

CString GetElevationStringDec(double x, BOOL prefix) {
  CString s = DoubleToStringDec(x, 4);
  return prefix ? "EL. " + s : s;
}

CString GetPercentString(double x, int decimals) { return WithFormat(DecimalFormat(decimals), x * 100.0); }

CString GetNumberSymbol(int n, int style) {
  // Enclosed Alphanumerics and Enclosed CJK Letters and Months; the
  // execution character set stores them as code page 949 bytes.
  static const char* const kCircledDigit[] = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧",
                                              "⑨", "⑩", "⑪", "⑫", "⑬", "⑭", "⑮"};
  static const char* const kCircledLatin[] = {"ⓐ", "ⓑ", "ⓒ", "ⓓ", "ⓔ", "ⓕ", "ⓖ", "ⓗ", "ⓘ",
                                              "ⓙ", "ⓚ", "ⓛ", "ⓜ", "ⓝ", "ⓞ", "ⓟ", "ⓠ", "ⓡ",
                                              "ⓢ", "ⓣ", "ⓤ", "ⓥ", "ⓦ", "ⓧ", "ⓨ", "ⓩ"};
  static const char* const kParenLatin[] = {"⒜", "⒝", "⒞", "⒟", "⒠", "⒡", "⒢", "⒣", "⒤",
                                            "⒥", "⒦", "⒧", "⒨", "⒩", "⒪", "⒫", "⒬", "⒭",
                                            "⒮", "⒯", "⒰", "⒱", "⒲", "⒳", "⒴", "⒵"};
  static const char* const kCircledSyllable[] = {"㉮", "㉯", "㉰", "㉱", "㉲", "㉳", "㉴",
                                                 "㉵", "㉶", "㉷", "㉸", "㉹", "㉺", "㉻"};
  static const char* const kCircledConsonant[] = {"㉠", "㉡", "㉢", "㉣", "㉤", "㉥", "㉦",
                                                  "㉧", "㉨", "㉩", "㉪", "㉫", "㉬", "㉭"};
  static const char* const kParenConsonant[] = {"㈀", "㈁", "㈂", "㈃", "㈄", "㈅", "㈆",
                                                "㈇", "㈈", "㈉", "㈊", "㈋", "㈌", "㈍"};
  struct Series {
    const char* const* symbols;
    int count;
  };
  // The row order is the style number, and each count must match its array because the range test
  // below relies on it.
  static const Series kSeries[] = {{kCircledDigit, 15},    {kCircledLatin, 26},     {kParenLatin, 26},
                                   {kCircledSyllable, 14}, {kCircledConsonant, 14}, {kParenConsonant, 14}};
  // n counts from 1, so style 0 with n = 3 reads entry 2, "③", while n = 16 falls through to "16".
  if (style >= 0 && style < 6 && n >= 1 && n <= kSeries[style].count) return CString(kSeries[style].symbols[n - 1]);
  CString s;
  s.Format("%d", n);
  return s;
}
