#include "frame/exchange/TextNumbers.h"

#include <charconv>
#include <climits>

namespace qz {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipBlanks(const char* p) {
  while (IsBlank(*p)) ++p;
  return p;
}

}  // namespace

int TextToInt(const char* text) {
  if (text == nullptr) return 0;
  const char* p = SkipBlanks(text);
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  long long value = 0;
  for (; IsDigit(*p); ++p) {
    value = value * 10 + (*p - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) {
      value = static_cast<long long>(INT_MAX) + 1;  // saturated; the rest cannot bring it back
    }
  }
  if (negative) return value > INT_MAX ? INT_MIN : static_cast<int>(-value);
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

double TextToDouble(const char* text) {
  if (text == nullptr) return 0.0;
  const char* p = SkipBlanks(text);
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  // The longest prefix of the decimal grammar; from_chars reads it without
  // the locale, and refuses the words and the hexadecimal form on its own.
  const char* start = p;
  const char* q = p;
  while (IsDigit(*q)) ++q;
  bool digits = q != p;
  if (*q == '.') {
    ++q;
    while (IsDigit(*q)) {
      ++q;
      digits = true;
    }
  }
  if (!digits) return 0.0;
  if (*q == 'e' || *q == 'E') {
    const char* e = q + 1;
    if (*e == '-' || *e == '+') ++e;
    if (IsDigit(*e)) {
      while (IsDigit(*e)) ++e;
      q = e;
    }
  }
  // Out of range is 0 both ways: overflow is no number, and underflow
  // reads as the zero it is near.
  double value = 0.0;
  if (std::from_chars(start, q, value, std::chars_format::general).ec != std::errc()) return 0.0;
  return negative ? -value : value;
}

}  // namespace qz
