/*
 * Expands printf-style formats by the rules of the Windows runtime, whose type sizes and wide-text
 * conversions can differ from the host's. Both entry points wrap their arguments in an argument
 * source and give it to one loop, which copies plain text, parses each conversion, draws its
 * values in order (width, precision, then the value itself) and appends the result. The host's
 * snprintf does the padding and digits, so integers are first brought to 64 bits and get a
 * matching length modifier. Captured arguments carry their own kind and size; with a va_list the
 * format alone decides what is read.
 */
#include "platform/afx/StringFormat.h"

#include <cstdio>
#include <cstring>

#include "platform/afx/String.h"
#include "platform/win/CodePage.h"
#include "platform/win/WinConst.h"

namespace qz {

// The pointer leads into s itself, so s must stay alive and unchanged while the text is in use.
const char* FormatArgText(const CString& s) { return static_cast<LPCTSTR>(s); }

namespace {

// One parsed conversion: "%" flags width .precision length conversion.
struct Spec {
  std::string flags;
  // -1 means no width was given.
  int width = -1;
  // Set for "*": the number is then taken from the arguments, ahead of the value to print.
  bool widthArg = false;
  int precision = -1;
  bool precisionArg = false;
  enum Length { kDefault, kShort, kLong32, kLong64, kWide, kNarrow } length = kDefault;
  char conv = 0;
};

// Parses the conversion after '%'; returns the position after it, or nullptr
// for a malformed one (which is then printed as it stands).
const char* ParseSpec(const char* p, Spec& spec) {
  while (*p && std::strchr("-+ #0", *p)) spec.flags += *p++;
  if (*p == '*') {
    spec.widthArg = true;
    ++p;
  } else if (*p >= '0' && *p <= '9') {
    spec.width = 0;
    while (*p >= '0' && *p <= '9') spec.width = spec.width * 10 + (*p++ - '0');
  }
  if (*p == '.') {
    ++p;
    // A "." without digits means precision 0, which differs from no precision, -1.
    spec.precision = 0;
    if (*p == '*') {
      spec.precisionArg = true;
      ++p;
    } else {
      while (*p >= '0' && *p <= '9') spec.precision = spec.precision * 10 + (*p++ - '0');
    }
  }
  // Longer prefixes are tested before their own beginnings, "I64" before "I" and "ll" before "l";
  // otherwise the rest would be taken for the conversion letter.
  for (;;) {
    if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
      spec.length = Spec::kLong64;
      p += 3;
    } else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') {
      spec.length = Spec::kDefault;
      p += 3;
    } else if (p[0] == 'I') {
      spec.length = Spec::kDefault;  // pointer-sized on 32-bit Windows
      ++p;
    } else if (p[0] == 'l' && p[1] == 'l') {
      spec.length = Spec::kLong64;
      p += 2;
    } else if (p[0] == 'l' || p[0] == 'w') {
      spec.length = Spec::kLong32;  // also "wide" for c and s
      ++p;
    } else if (p[0] == 'h') {
      spec.length = Spec::kShort;
      ++p;
      if (*p == 'h') ++p;
    } else if (p[0] == 'L' || p[0] == 'z' || p[0] == 'j' || p[0] == 't') {
      ++p;
    } else {
      break;
    }
  }
  // strchr also finds the terminator of its list, so the end of the format has to be tested
  // separately.
  if (*p == 0 || !std::strchr("diouxXeEfFgGaAcCsSpn", *p)) return nullptr;
  // For "%-8.3I64d" the result is flags "-", width 8, precision 3, length kLong64 and conv 'd'.
  spec.conv = *p++;
  return p;
}

long long SignedValue(const FormatArg& a) {
  switch (a.kind) {
    case FormatArg::kSigned:
    case FormatArg::kUnsigned: {
      // Eight bytes need no extension, and a shift by 64 bits below would be undefined.
      if (a.size >= 8) return static_cast<long long>(a.u);
      unsigned bits = a.size * 8;
      unsigned long long m = (1ULL << bits) - 1;
      unsigned long long v = a.u & m;
      // Extends the sign from the argument's own size: a 2-byte FFFF has its top bit set, so all
      // higher bits are filled and the value is -1.
      if (v & (1ULL << (bits - 1))) v |= ~m;
      return static_cast<long long>(v);
    }
    case FormatArg::kDouble: return static_cast<long long>(a.d);
    default: return static_cast<long long>(reinterpret_cast<std::uintptr_t>(a.p));
  }
}

unsigned long long UnsignedValue(const FormatArg& a) {
  switch (a.kind) {
    case FormatArg::kSigned:
    case FormatArg::kUnsigned:
      if (a.size >= 8) return a.u;
      // Drops the bits above the argument's size, so a 4-byte -1 prints with "%X" as FFFFFFFF and
      // not as sixteen digits.
      return a.u & ((1ULL << (a.size * 8)) - 1);
    case FormatArg::kDouble: return static_cast<unsigned long long>(a.d);
    default: return static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(a.p));
  }
}

double DoubleValue(const FormatArg& a) {
  switch (a.kind) {
    case FormatArg::kDouble: return a.d;
    case FormatArg::kSigned: return static_cast<double>(SignedValue(a));
    case FormatArg::kUnsigned: return static_cast<double>(UnsignedValue(a));
    default: return 0.0;
  }
}

// A negative count means that ws ends with a null; otherwise exactly count units are converted.
std::string WideToAnsi(const WCHAR* ws, int count) {
  if (ws == nullptr) return "(null)";
  size_t n = 0;
  if (count < 0) {
    while (ws[n] != 0) ++n;
  } else {
    n = static_cast<size_t>(count);
  }
  return Utf8ToCp949(Utf16ToUtf8(std::u16string(ws, n)));
}

template <typename T>
void AppendPrintf(std::string& out, const std::string& fmt, T value) {
  char small[128];
  int n = std::snprintf(small, sizeof small, fmt.c_str(), value);
  if (n < 0) return;
  // snprintf returns the length without the terminator, so up to 127 characters fit. From 128 on,
  // the text is printed again into a buffer of the exact size.
  if (static_cast<size_t>(n) < sizeof small) {
    out.append(small, static_cast<size_t>(n));
    return;
  }
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(&big[0], big.size(), fmt.c_str(), value);
  out.append(big.data(), static_cast<size_t>(n));
}

// Builds the format up to the precision, such as "%-8.3"; the caller adds length and conversion
// letter. Negative numbers stand for absent parts and are left out.
std::string SpecPrefix(const Spec& spec, int width, int precision) {
  std::string f = "%" + spec.flags;
  if (width >= 0) f += std::to_string(width);
  if (precision >= 0) f += "." + std::to_string(precision);
  return f;
}

// Argument source: captured arguments, or a va_list read by the format's widths.
class ArgSource {
 public:
  virtual ~ArgSource() = default;
  // role is '*' for a width or precision, otherwise the conversion letter. False means that no
  // argument is left.
  virtual bool Next(const Spec& spec, char role, FormatArg& out) = 0;
};

class CapturedArgs : public ArgSource {
 public:
  CapturedArgs(const FormatArg* args, size_t count) : m_args(args), m_count(count) {}
  bool Next(const Spec&, char, FormatArg& out) override {
    if (m_next >= m_count) return false;
    out = m_args[m_next++];
    return true;
  }

 private:
  // Borrowed, not copied: the array must outlive this object.
  const FormatArg* m_args;
  size_t m_count;
  size_t m_next = 0;
};

class VaListArgs : public ArgSource {
 public:
  // Reads from a copy, which the destructor ends; the caller still has to end its own list.
  explicit VaListArgs(va_list args) { va_copy(m_args, args); }
  ~VaListArgs() override { va_end(m_args); }
  bool Next(const Spec& spec, char role, FormatArg& out) override {
    if (role == '*') {
      out.kind = FormatArg::kSigned;
      out.size = 4;
      out.i = va_arg(m_args, int);
      // A va_list cannot tell where it ends, so Next reports success throughout and the format
      // must match the arguments passed.
      return true;
    }
    switch (spec.conv) {
      case 'd': case 'i':
        out.kind = FormatArg::kSigned;
        if (spec.length == Spec::kLong64) {
          out.size = 8;
          out.i = va_arg(m_args, long long);
        } else {
          out.size = 4;
          out.i = va_arg(m_args, int);
        }
        return true;
      case 'o': case 'u': case 'x': case 'X':
        out.kind = FormatArg::kUnsigned;
        if (spec.length == Spec::kLong64) {
          out.size = 8;
          out.u = va_arg(m_args, unsigned long long);
        } else {
          out.size = 4;
          out.u = va_arg(m_args, unsigned int);
        }
        return true;
      case 'c': case 'C':
        out.kind = FormatArg::kSigned;
        out.size = 4;
        // Variadic calls promote character arguments to int, so they are read as int.
        out.i = va_arg(m_args, int);
        return true;
      case 's':
        if (spec.length == Spec::kLong32) {
          out.kind = FormatArg::kWideString;
          out.ws = va_arg(m_args, const WCHAR*);
        } else {
          out.kind = FormatArg::kString;
          out.s = va_arg(m_args, const char*);
        }
        return true;
      case 'S':
        // "S" is the reverse of "s": wide unless "h" is given.
        if (spec.length == Spec::kShort) {
          out.kind = FormatArg::kString;
          out.s = va_arg(m_args, const char*);
        } else {
          out.kind = FormatArg::kWideString;
          out.ws = va_arg(m_args, const WCHAR*);
        }
        return true;
      case 'p': case 'n':
        out.kind = FormatArg::kPointer;
        // "%n" takes its pointer although it prints nothing, so that later conversions get the
        // right arguments.
        out.p = va_arg(m_args, void*);
        return true;
      default:
        out.kind = FormatArg::kDouble;
        // What remains are the floating-point conversions; a float arrives as a double.
        out.d = va_arg(m_args, double);
        return true;
    }
  }

 private:
  va_list m_args;
};

void FormatOne(std::string& out, const Spec& spec, int width, int precision, const FormatArg& a) {
  std::string prefix = SpecPrefix(spec, width, precision);
  switch (spec.conv) {
    case 'd': case 'i': {
      long long v = SignedValue(a);
      if (spec.length == Spec::kShort) v = static_cast<short>(v);  // "%hd" prints the low 16 bits
      AppendPrintf(out, prefix + "lld", v);
      break;
    }
    case 'o': case 'u': case 'x': case 'X': {
      unsigned long long v = UnsignedValue(a);
      if (spec.length == Spec::kShort) v = static_cast<unsigned short>(v);
      AppendPrintf(out, prefix + "ll" + spec.conv, v);
      break;
    }
    case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A':
      AppendPrintf(out, prefix + spec.conv, DoubleValue(a));
      break;
    case 'c': case 'C': {
      bool wide = spec.conv == 'C' ? spec.length != Spec::kShort : spec.length == Spec::kLong32;
      std::string ch;
      if (wide) {
        WCHAR w = static_cast<WCHAR>(SignedValue(a));
        ch = WideToAnsi(&w, 1);
      } else {
        ch.assign(1, static_cast<char>(SignedValue(a)));
      }
      // Printed as a string because a converted wide character can take two bytes, which "%c"
      // could not output.
      AppendPrintf(out, prefix + "s", ch.c_str());
      break;
    }
    case 's': case 'S': {
      // The argument's kind decides, not the letter: a captured wide string is converted even
      // under "%s". A number gives an empty text, so it is not followed as a pointer.
      if (a.kind == FormatArg::kWideString) {
        std::string text = WideToAnsi(a.ws, -1);
        AppendPrintf(out, prefix + "s", text.c_str());
      } else if (a.kind == FormatArg::kString) {
        AppendPrintf(out, prefix + "s", a.s ? a.s : "(null)");
      } else {
        AppendPrintf(out, prefix + "s", "");
      }
      break;
    }
    case 'p': {
      // As on Windows: upper-case hexadecimal digits of the full pointer width, no "0x".
      // The digits are a precision, so that a width pads them with blanks and never drops a zero.
      std::string f = SpecPrefix(spec, width, static_cast<int>(2 * sizeof(void*)));
      AppendPrintf(out, f + "llX", UnsignedValue(a));
      break;
    }
    default:
      break;  // %n writes nothing
  }
}

std::string Run(const char* format, ArgSource& source) {
  std::string out;
  if (format == nullptr) return out;
  const char* p = format;
  while (*p) {
    if (*p != '%') {
      const char* q = std::strchr(p, '%');
      size_t n = q ? static_cast<size_t>(q - p) : std::strlen(p);
      out.append(p, n);
      p += n;
      continue;
    }
    if (p[1] == '%') {
      out += '%';
      p += 2;
      continue;
    }
    Spec spec;
    const char* end = ParseSpec(p + 1, spec);
    if (end == nullptr) {
      // Only the "%" is output here; the characters after it then pass through as plain text.
      out += *p++;
      continue;
    }
    int width = spec.width, precision = spec.precision;
    FormatArg a;
    if (spec.widthArg) {
      if (!source.Next(spec, '*', a)) {
        // When the arguments run out, the whole conversion is dropped and the rest of the format
        // is still processed.
        p = end;
        continue;
      }
      width = static_cast<int>(SignedValue(a));
      if (width < 0) {
        // As in C, a negative "*" width means left alignment: -6 becomes the flag "-" and width 6.
        spec.flags += '-';
        width = -width;
      }
    }
    if (spec.precisionArg) {
      if (!source.Next(spec, '*', a)) {
        p = end;
        continue;
      }
      precision = static_cast<int>(SignedValue(a));
      // A negative "*" precision counts as none given.
      if (precision < 0) precision = -1;
    }
    if (!source.Next(spec, spec.conv, a)) {
      p = end;
      continue;
    }
    FormatOne(out, spec, width, precision, a);
    p = end;
  }
  return out;
}

}  // namespace

std::string FormatArgs(const char* format, const FormatArg* args, size_t count) {
  CapturedArgs source(args, count);
  return Run(format, source);
}

std::string FormatVaList(const char* format, va_list args) {
  VaListArgs source(args);
  return Run(format, source);
}

}  // namespace qz
