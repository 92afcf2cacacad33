/*
 * Case mapping and case-insensitive comparison for code page 949 text, plus a 64-bit number
 * parser. Letter changes touch ASCII only, independent of the locale. The in-place mappers share
 * one loop that steps over double-byte characters, while _strnicmp, which _stricmp calls with the
 * largest possible count, folds byte by byte.
 */
#include "platform/win/CRuntime.h"

#include <cstdlib>
#include <cstring>

#include "platform/win/CodePage.h"

namespace {

inline unsigned char AsciiLower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }
inline unsigned char AsciiUpper(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

template <typename Fn>
char* MapLetters(char* text, Fn fn) {
  if (text == nullptr) return text;
  for (unsigned char* p = reinterpret_cast<unsigned char*>(text); *p; ++p) {
    // A lead byte right before the terminator counts as a single byte; skipping a pair there would
    // run past the end of the string.
    if (qz::IsCp949LeadByte(*p) && p[1] != 0) {
      ++p;
      continue;
    }
    *p = fn(*p);
  }
  return text;
}

}  // namespace

LONGLONG _atoi64(const char* text) {
  if (text == nullptr) return 0;
  return std::strtoll(text, nullptr, 10);
}

char* _strupr(char* text) { return MapLetters(text, AsciiUpper); }
char* _strlwr(char* text) { return MapLetters(text, AsciiLower); }

int _stricmp(const char* a, const char* b) { return _strnicmp(a, b, static_cast<size_t>(-1)); }

int _strnicmp(const char* a, const char* b, size_t count) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(a);
  const unsigned char* q = reinterpret_cast<const unsigned char*>(b);
  for (size_t i = 0; i < count; ++i) {
    int d = AsciiLower(p[i]) - AsciiLower(q[i]);
    if (d != 0 || p[i] == 0) return d;
  }
  return 0;
}

int _mbsicmp(const unsigned char* a, const unsigned char* b) {
  for (;;) {
    unsigned ca = *a, cb = *b;
    if (qz::IsCp949LeadByte(ca) && a[1] != 0) {
      // A pair such as 0xB0 0xA1 becomes 0xB0A1, so double-byte characters sort after all single
      // bytes, which stay below 0x100.
      ca = (ca << 8) | a[1];
      a += 2;
    } else {
      ca = AsciiLower(static_cast<unsigned char>(ca));
      ++a;
    }
    if (qz::IsCp949LeadByte(cb) && b[1] != 0) {
      cb = (cb << 8) | b[1];
      b += 2;
    } else {
      cb = AsciiLower(static_cast<unsigned char>(cb));
      ++b;
    }
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}
