// The Windows C runtime calls the system uses that glibc lacks or defines apart.
#pragma once

#include "platform/win/WinTypes.h"

// Decimal text to a 64-bit integer: leading blanks, an optional sign, digits;
// clamps to the 64-bit range on overflow.
LONGLONG _atoi64(const char* text);

// In-place case changes of ASCII letters; the trail byte of a double-byte
// character is never changed. Return their argument.
char* _strupr(char* text);
char* _strlwr(char* text);

// Case-insensitive comparisons. _mbsicmp reads double-byte characters whole,
// so a trail byte that looks like an ASCII letter is compared as it stands.
int _stricmp(const char* a, const char* b);
int _strnicmp(const char* a, const char* b, size_t count);
int _mbsicmp(const unsigned char* a, const unsigned char* b);
inline int _mbsicmp(const char* a, const char* b) {
  return _mbsicmp(reinterpret_cast<const unsigned char*>(a), reinterpret_cast<const unsigned char*>(b));
}
