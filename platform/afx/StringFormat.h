// printf-style formatting with the Windows runtime's conversions.
//
// Arguments are captured with their real types, so "%ld" prints a 32-bit
// value, "%I64d" a 64-bit one, and a CString argument its text, whatever the
// width the format names. Class objects other than CString do not compile.
#pragma once

#include <cstdarg>
#include <string>
#include <type_traits>

#include "platform/win/WinTypes.h"

class CString;

namespace qz {

struct FormatArg {
  enum Kind { kSigned, kUnsigned, kDouble, kString, kWideString, kPointer };
  Kind kind = kSigned;
  unsigned size = 4;  // bytes of an integer argument after promotion
  union {
    long long i;
    unsigned long long u;
    double d;
    const char* s;
    const WCHAR* ws;
    const void* p;
  };
  FormatArg() : i(0) {}
};

const char* FormatArgText(const CString& s);

template <typename T>
FormatArg MakeFormatArg(const T& v) {
  using U = std::decay_t<T>;
  FormatArg a;
  if constexpr (std::is_same_v<U, CString>) {
    a.kind = FormatArg::kString;
    a.s = FormatArgText(v);
  } else if constexpr (std::is_same_v<U, bool>) {
    static_assert(!std::is_same_v<U, bool>, "pass BOOL, not bool, to a format");
  } else if constexpr (std::is_enum_v<U>) {
    return MakeFormatArg(static_cast<std::underlying_type_t<U>>(v));
  } else if constexpr (std::is_integral_v<U>) {
    // Types narrower than int arrive promoted to int, as through "...".
    if constexpr (sizeof(U) < sizeof(int)) {
      a.kind = FormatArg::kSigned;
      a.size = sizeof(int);
      a.i = static_cast<int>(v);
    } else if constexpr (std::is_signed_v<U>) {
      a.kind = FormatArg::kSigned;
      a.size = sizeof(U);
      a.i = static_cast<long long>(v);
    } else {
      a.kind = FormatArg::kUnsigned;
      a.size = sizeof(U);
      a.u = static_cast<unsigned long long>(v);
    }
  } else if constexpr (std::is_floating_point_v<U>) {
    a.kind = FormatArg::kDouble;
    a.d = static_cast<double>(v);
  } else if constexpr (std::is_same_v<U, char*> || std::is_same_v<U, const char*> ||
                       std::is_same_v<U, unsigned char*> || std::is_same_v<U, const unsigned char*>) {
    a.kind = FormatArg::kString;
    a.s = reinterpret_cast<const char*>(v);
  } else if constexpr (std::is_same_v<U, WCHAR*> || std::is_same_v<U, const WCHAR*>) {
    a.kind = FormatArg::kWideString;
    a.ws = v;
  } else if constexpr (std::is_pointer_v<U> || std::is_null_pointer_v<U>) {
    a.kind = FormatArg::kPointer;
    a.p = static_cast<const void*>(v);
  } else {
    static_assert(std::is_arithmetic_v<U>, "this type cannot be passed to a format");
  }
  return a;
}

// Formats with captured arguments; a missing argument prints nothing, "%n" is ignored.
std::string FormatArgs(const char* format, const FormatArg* args, size_t count);
// Formats from a va_list, reading each argument with the width the format names
// as on 32-bit Windows ("%ld" 32 bits, "%I64d" and "%lld" 64 bits, "%S" wide text).
std::string FormatVaList(const char* format, va_list args);

template <typename... Args>
std::string Format(const char* format, const Args&... args) {
  const FormatArg captured[sizeof...(Args) + 1] = {MakeFormatArg(args)..., FormatArg()};
  return FormatArgs(format, captured, sizeof...(Args));
}

}  // namespace qz
