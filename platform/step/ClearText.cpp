/*
 * Converts real numbers and strings between memory and the clear text of STEP files. Reals are
 * written in the shorter of two notations. Strings live in memory as code page 949 and are written
 * as plain ASCII with hexadecimal escapes for the rest. Reading accepts those escapes as well as
 * raw UTF-8 or code page 949 bytes, gathers the result as UTF-8 once something beyond ASCII turns
 * up, and converts it back at the end.
 */
#include "platform/step/ClearText.h"

#include <charconv>
#include <cmath>

#include "platform/win/CodePage.h"

namespace step {

namespace {

// "1e-06" to "1.E-6": a point in the mantissa, the exponent without '+'
// and leading zeros.
std::string Scientific(const std::string& text) {
  // The text must contain an 'e', as the scientific form of to_chars does; "1.5e+00" becomes
  // "1.5E0".
  const size_t e = text.find('e');
  std::string mantissa = text.substr(0, e);
  if (mantissa.find('.') == std::string::npos) mantissa += '.';
  std::string exponent = text.substr(e + 1);
  std::string sign;
  if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
    if (exponent[0] == '-') sign = "-";
    exponent.erase(0, 1);
  }
  while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
  return mantissa + "E" + sign + exponent;
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Expects a character that IsHex accepts; anything else gives a meaningless number.
unsigned HexValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  return static_cast<unsigned>(c - 'a' + 10);
}

// Whether count hex digits start at raw[i].
bool HexAt(const char* raw, size_t length, size_t i, size_t count) {
  // A group cut off by the end of the text is refused before any digit is read.
  if (i + count > length) return false;
  for (size_t k = 0; k < count; ++k) {
    if (!IsHex(raw[i + k])) return false;
  }
  return true;
}

// The digits must have passed HexAt. Eight digits are the most that fit a 32-bit unsigned.
unsigned HexNumber(const char* raw, size_t i, size_t count) {
  unsigned v = 0;
  for (size_t k = 0; k < count; ++k) v = v * 16 + HexValue(raw[i + k]);
  return v;
}

bool At(const char* raw, size_t length, size_t i, const char* text) {
  for (size_t k = 0; text[k] != '\0'; ++k) {
    // The length is checked before each character, so a match cut short by the end is simply
    // false.
    if (i + k >= length || raw[i + k] != text[k]) return false;
  }
  return true;
}

// Whether the bytes are UTF-8 (ASCII included).
bool IsUtf8(const char* raw, size_t length) {
  size_t i = 0;
  while (i < length) {
    const unsigned char c = static_cast<unsigned char>(raw[i]);
    size_t n;
    if (c < 0x80) {
      n = 0;
    } else if (c >= 0xC2 && c <= 0xDF) {
      n = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
    } else {
      return false;
    }
    // Refuses a sequence cut off by the end; i is below length here, so the subtraction cannot
    // wrap.
    if (n > length - i - 1) return false;
    for (size_t k = 1; k <= n; ++k) {
      if ((static_cast<unsigned char>(raw[i + k]) & 0xC0) != 0x80) return false;
    }
    i += n + 1;
  }
  return true;
}

}  // namespace

std::string FormatReal(double value) {
  // Infinity and NaN have no form in the file, so the caller gets an empty string.
  if (!std::isfinite(value)) return std::string();
  // Room for the longest fixed forms: about 310 characters for the largest doubles and some 330
  // for the smallest.
  char fixed[400];
  char scientific[64];
  const auto f = std::to_chars(fixed, fixed + sizeof fixed, value, std::chars_format::fixed);
  const auto s = std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific);
  std::string a(fixed, f.ptr);
  if (a.find('.') == std::string::npos) a += '.';
  const std::string b = Scientific(std::string(scientific, s.ptr));
  // On a tie the fixed form wins: 100 gives "100." over "1.E2", but 1000 gives "1.E3" and 0.000001
  // gives "1.E-6".
  return b.size() < a.size() ? b : a;
}

std::string EncodeString(const std::string& cp949) {
  std::string out = "'";
  auto plain = [](unsigned c) { return c >= 0x20 && c <= 0x7E; };
  bool allPlain = true;
  for (char c : cp949) allPlain = allPlain && plain(static_cast<unsigned char>(c));
  // The whole string is converted before any character is judged, as a code page 949 trail byte
  // can look like ASCII. Plain text skips this, and units is then never indexed.
  const std::u16string units = allPlain ? std::u16string() : qz::Utf8ToUtf16(qz::Cp949ToUtf8(cp949));
  static const char kHex[] = "0123456789ABCDEF";
  const size_t count = allPlain ? cp949.size() : units.size();
  size_t i = 0;
  while (i < count) {
    const unsigned c = allPlain ? static_cast<unsigned char>(cp949[i]) : units[i];
    if (plain(c)) {
      // Quotes and backslashes are doubled, since a single one would end the string or start an
      // escape.
      if (c == '\'' || c == '\\') out += static_cast<char>(c);
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    out += "\\X2\\";
    // One escape covers a whole run of characters, four digits per UTF-16 unit: U+AC00 after an A
    // gives 'A\X2\AC00\X0\'. A tab is escaped too, as 0009.
    for (; i < count && !plain(units[i]); ++i) {
      for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(units[i] >> shift) & 0xF];
    }
    out += "\\X0\\";
  }
  out += '\'';
  return out;
}

std::string DecodeString(const char* raw, size_t length) {
  size_t plain = 0;
  while (plain < length && raw[plain] >= 0x20 && raw[plain] <= 0x7E && raw[plain] != '\'' && raw[plain] != '\\') ++plain;
  // Text without quotes, backslashes or bytes outside printable ASCII needs no decoding and is
  // returned as it is.
  if (plain == length) return std::string(raw, length);
  std::string out;
  bool converted = false;  // out holds UTF-8, to be turned into code page 949
  int page = 1;            // the ISO 8859 part of \S\, chosen by \P?\ (A is part 1)
  // Decided once for the whole string, so raw bytes are read in one encoding throughout.
  const bool utf8 = IsUtf8(raw, length);
  size_t i = 0;
  auto toUtf8 = [&]() {
    if (!converted) {
      out = qz::Cp949ToUtf8(out);  // ASCII so far: unchanged
      converted = true;
    }
  };
  while (i < length) {
    const char c = raw[i];
    if (c == '\'') {
      out += '\'';
      // A doubled quote yields one; a lone quote is kept as well.
      i += (i + 1 < length && raw[i + 1] == '\'') ? 2 : 1;
    } else if (c == '\\') {
      if (At(raw, length, i, "\\\\")) {
        out += '\\';
        i += 2;
      } else if (At(raw, length, i, "\\X2\\") || At(raw, length, i, "\\X4\\")) {
        const size_t width = raw[i + 2] == '2' ? 4 : 8;
        toUtf8();
        i += 4;
        std::u16string units;
        // Reads groups until one is not fully hexadecimal, normally at the closing \X0\; a missing
        // close is tolerated.
        while (HexAt(raw, length, i, width)) {
          const unsigned v = HexNumber(raw, i, width);
          if (width == 4) {
            units += static_cast<char16_t>(v);
          } else if (v >= 0x10000 && v < 0x110000) {
            // Splits a code point above FFFF into a surrogate pair: 1F600 leaves F600, giving D83D
            // and DE00.
            units += static_cast<char16_t>(0xD800 + ((v - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((v - 0x10000) & 0x3FF));
          } else {
            // Values beyond the Unicode range become a question mark.
            units += static_cast<char16_t>(v < 0x10000 ? v : '?');
          }
          i += width;
        }
        out += qz::Utf16ToUtf8(units);
        if (At(raw, length, i, "\\X0\\")) i += 4;
      } else if (At(raw, length, i, "\\X\\") && HexAt(raw, length, i + 3, 2)) {
        toUtf8();
        // This escape is read as ISO 8859-1 whatever page is selected: \X\E9 gives U+00E9.
        out += qz::Iso8859ToUtf8(1, std::string(1, static_cast<char>(HexNumber(raw, i + 3, 2))));
        i += 5;
      } else if (At(raw, length, i, "\\S\\") && i + 3 < length && raw[i + 3] >= 0x20 && raw[i + 3] <= 0x7E) {
        toUtf8();
        // The character stands for its code plus 128: \S\D is 44 hex, so C4 in the selected part.
        out += qz::Iso8859ToUtf8(page, std::string(1, static_cast<char>(raw[i + 3] + 0x80)));
        i += 4;
      } else if (At(raw, length, i, "\\P") && i + 3 < length && raw[i + 2] >= 'A' && raw[i + 2] <= 'I' &&
                 raw[i + 3] == '\\') {
        page = raw[i + 2] - 'A' + 1;
        i += 4;
      } else {
        // A backslash that starts no known escape is kept as text, and reading goes on after it.
        out += '\\';
        ++i;
      }
    } else if (static_cast<unsigned char>(c) < 0x20) {
      // Control bytes, such as line breaks inside a string, are dropped.
      ++i;
    } else if (static_cast<unsigned char>(c) < 0x80) {
      out += c;
      ++i;
    } else if (utf8) {
      // A whole UTF-8 sequence: its bytes are all outside ASCII.
      size_t j = i + 1;
      while (j < length && (static_cast<unsigned char>(raw[j]) & 0xC0) == 0x80) ++j;
      // Must run before the append, so that out never mixes encodings.
      toUtf8();
      out.append(raw + i, j - i);
      i = j;
    } else {
      // A code page 949 character: a lead byte and its trail byte, which may be ASCII.
      const size_t n = (qz::IsCp949LeadByte(static_cast<unsigned char>(c)) && i + 1 < length) ? 2 : 1;
      toUtf8();
      out += qz::Cp949ToUtf8(std::string(raw + i, n));
      i += n;
    }
  }
  // Without a conversion out is pure ASCII, which is the same in code page 949.
  return converted ? qz::Utf8ToCp949(out) : out;
}

}  // namespace step
