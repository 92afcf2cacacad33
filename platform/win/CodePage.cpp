/*
 * Converts text through iconv and offers the results as qz helpers and as the Windows calls. Apart
 * from the ISO 8859 helper, the conversions go through one loop, Convert, which puts '?' for what
 * it cannot convert and reports whether the text came through whole. UTF-16 passes through it as
 * little-endian bytes, which the callers pack and unpack themselves. The descriptors of that loop
 * and the last-error code are kept per thread, so threads do not disturb each other's conversions.
 */
#include "platform/win/CodePage.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/WinConst.h"

namespace {

// A successful conversion leaves the previous code in place, so it means something only after a
// call has reported failure.
thread_local DWORD t_lastError = 0;

// The values index the descriptor cache, whose dimensions are 3 by 3.
enum class Enc { Cp949, Utf8, Utf16 };

const char* IconvName(Enc e) {
  switch (e) {
    case Enc::Cp949: return "CP949";
    case Enc::Utf8: return "UTF-8";
    case Enc::Utf16: return "UTF-16LE";
  }
  return "";
}

// How many input bytes one undecodable character takes, so that conversion
// resumes at the next character.
size_t SkipLength(Enc from, const unsigned char* p, size_t left) {
  switch (from) {
    case Enc::Cp949:
      return (qz::IsCp949LeadByte(p[0]) && left >= 2) ? 2 : 1;
    case Enc::Utf8: {
      // Counts the bytes of the form 10xxxxxx after the first, up to four bytes in all: E2 82 41
      // gives 2, and the 41 is read as a fresh character.
      size_t n = 1;
      while (n < left && n < 4 && (p[n] & 0xC0) == 0x80) ++n;
      return n;
    }
    case Enc::Utf16: {
      if (left >= 4) {
        unsigned hi = p[0] | (p[1] << 8);
        unsigned lo = p[2] | (p[3] << 8);
        // A whole surrogate pair is skipped at once, so one character outside the basic plane
        // gives one '?' and not two.
        if (hi >= 0xD800 && hi <= 0xDBFF && lo >= 0xDC00 && lo <= 0xDFFF) return 4;
      }
      return left >= 2 ? 2 : left;
    }
  }
  return 1;
}

// One cached iconv descriptor per direction and thread.
iconv_t Descriptor(Enc from, Enc to) {
  thread_local iconv_t cache[3][3] = {};
  thread_local bool opened[3][3] = {};
  int f = static_cast<int>(from), t = static_cast<int>(to);
  if (!opened[f][t]) {
    // A failed open is cached too, as (iconv_t)-1, and is not tried again on this thread.
    cache[f][t] = iconv_open(IconvName(to), IconvName(from));
    opened[f][t] = true;
  }
  return cache[f][t];
}

// Whether the one character of count bytes at p converts; the descriptor
// is left in its initial state.
bool Converts(iconv_t cd, char* p, size_t count) {
  char buf[16];
  char* in = p;
  size_t inLeft = count;
  char* o = buf;
  size_t oLeft = sizeof buf;
  const bool ok = iconv(cd, &in, &inLeft, &o, &oLeft) != static_cast<size_t>(-1) && inLeft == 0;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  return ok;
}

// Whether the code page 949 text from start to end (on a character
// boundary) ends with a character that does not convert on its own.
bool EndsWithBadCharacter(iconv_t cd, char* start, char* end) {
  // Walks forward from a known boundary because a trail byte can have a lead byte's value, which
  // makes stepping back from the end ambiguous.
  char* p = start;
  char* last = nullptr;
  while (p < end) {
    last = p;
    p += SkipLength(Enc::Cp949, reinterpret_cast<unsigned char*>(p), static_cast<size_t>(end - p));
  }
  return last != nullptr && p == end && !Converts(cd, last, static_cast<size_t>(end - last));
}

// Converts bytes, replacing each character that cannot be converted (or
// decoded) by '?' in the target encoding. Returns true when nothing was replaced.
bool Convert(Enc from, Enc to, const char* src, size_t len, std::string& out) {
  out.clear();
  if (len == 0) return true;
  iconv_t cd = Descriptor(from, to);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  // Successive calls share the descriptor, so it goes back to its initial state before a new text.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // The explicit length keeps the zero high byte, which construction from the literal alone would
  // drop.
  const std::string question = (to == Enc::Utf16) ? std::string("?\0", 2) : std::string("?");
  std::vector<char> buf(len * 4 + 16);
  char* in = const_cast<char*>(src);
  size_t inLeft = len;
  bool clean = true;
  while (inLeft > 0) {
    char* const start = in;
    char* o = buf.data();
    size_t oLeft = buf.size();
    size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    out.append(buf.data(), buf.size() - oLeft);
    if (r != static_cast<size_t>(-1)) {
      if (r > 0) clean = false;  // irreversible conversions
      continue;
    }
    // Saved at once, since the calls below may overwrite errno.
    const int error = errno;
    // The output so far is already in out, so the loop goes on with an empty buffer.
    if (error == E2BIG) continue;
    // EILSEQ or EINVAL: an undecodable or unmappable character, or a cut one at the end.
    clean = false;
    out += question;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // glibc's code page 949 decoder takes some undecodable pairs whole
    // (0xA2E8 among them) before it reports them: the input then already
    // points past the bad pair.
    if (from == Enc::Cp949 && error == EILSEQ && EndsWithBadCharacter(cd, start, in)) continue;
    // Take 'A', 0xA2, 0xE8, 'B'. If in stopped at 0xA2, the two bytes are skipped here; if iconv
    // had already passed the pair, the check above continued the loop, since a second skip would
    // lose 'B'.
    const size_t skip = SkipLength(from, reinterpret_cast<unsigned char*>(in), inLeft);
    in += skip;
    inLeft -= skip;
  }
  return clean;
}

bool IsAnsi(UINT cp) { return cp == CP_ACP || cp == CP_THREAD_ACP || cp == CP_OEMCP || cp == 949; }

}  // namespace

namespace qz {

// The qz helpers drop Convert's result, so their callers see a replacement only as '?' in the
// text.
std::string Cp949ToUtf8(const std::string& text) {
  std::string out;
  Convert(Enc::Cp949, Enc::Utf8, text.data(), text.size(), out);
  return out;
}

std::string Utf8ToCp949(const std::string& text) {
  std::string out;
  Convert(Enc::Utf8, Enc::Cp949, text.data(), text.size(), out);
  return out;
}

std::u16string Utf8ToUtf16(const std::string& text) {
  std::string bytes;
  Convert(Enc::Utf8, Enc::Utf16, text.data(), text.size(), bytes);
  std::u16string out(bytes.size() / 2, u'\0');
  // Low byte first, to match the UTF-16LE name given to iconv, whatever the host's byte order.
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                   (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  return out;
}

std::string Utf16ToUtf8(const std::u16string& text) {
  std::string bytes(text.size() * 2, '\0');
  for (size_t i = 0; i < text.size(); ++i) {
    bytes[2 * i] = static_cast<char>(text[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(text[i] >> 8);
  }
  std::string out;
  Convert(Enc::Utf16, Enc::Utf8, bytes.data(), bytes.size(), out);
  return out;
}

std::string Iso8859ToUtf8(int part, const std::string& text) {
  std::string out;
  iconv_t cd = reinterpret_cast<iconv_t>(-1);
  // There is no part 12. Without a descriptor, every input byte becomes '?'.
  if (part >= 1 && part <= 16 && part != 12) {
    cd = iconv_open("UTF-8", ("ISO-8859-" + std::to_string(part)).c_str());
  }
  // One byte at a time, so that an undefined byte costs only its own place.
  for (char c : text) {
    char buf[8];
    char* in = &c;
    size_t inLeft = 1;
    char* o = buf;
    size_t oLeft = sizeof buf;
    if (cd != reinterpret_cast<iconv_t>(-1) && iconv(cd, &in, &inLeft, &o, &oLeft) != static_cast<size_t>(-1)) {
      out.append(buf, sizeof buf - oLeft);
    } else {
      out += '?';
    }
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  return out;
}

}  // namespace qz

UINT GetACP() { return qz::kAnsiCodePage; }
UINT GetOEMCP() { return qz::kAnsiCodePage; }
UINT GetConsoleCP() { return qz::kAnsiCodePage; }

BOOL IsDBCSLeadByte(BYTE c) { return qz::IsCp949LeadByte(c) ? TRUE : FALSE; }
BOOL IsDBCSLeadByteEx(UINT codePage, BYTE c) {
  return IsAnsi(codePage) ? IsDBCSLeadByte(c) : FALSE;
}

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD code) { t_lastError = code; }

int MultiByteToWideChar(UINT codePage, DWORD /*flags*/, LPCSTR src, int srcLen, LPWSTR dst, int dstLen) {
  if (src == nullptr || srcLen == 0 || dstLen < 0 || (dstLen > 0 && dst == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // With -1 the terminator is converted and counted: "AB" gives 3 units. An explicit length adds
  // none.
  size_t len = srcLen < 0 ? std::strlen(src) + 1 : static_cast<size_t>(srcLen);
  Enc from;
  if (IsAnsi(codePage)) from = Enc::Cp949;
  else if (codePage == CP_UTF8) from = Enc::Utf8;
  else {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string bytes;
  Convert(from, Enc::Utf16, src, len, bytes);
  int units = static_cast<int>(bytes.size() / 2);
  if (dstLen == 0) return units;
  // Checked before the copy, so a buffer that is too short is left untouched.
  if (units > dstLen) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  for (int i = 0; i < units; ++i)
    dst[i] = static_cast<WCHAR>(static_cast<unsigned char>(bytes[2 * i]) |
                                (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  return units;
}

int WideCharToMultiByte(UINT codePage, DWORD /*flags*/, LPCWSTR src, int srcLen, LPSTR dst, int dstLen,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar) {
  if (src == nullptr || srcLen == 0 || dstLen < 0 || (dstLen > 0 && dst == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t len = 0;
  if (srcLen < 0) {
    while (src[len] != 0) ++len;
    ++len;
  } else {
    len = static_cast<size_t>(srcLen);
  }
  Enc to;
  if (IsAnsi(codePage)) to = Enc::Cp949;
  else if (codePage == CP_UTF8) to = Enc::Utf8;
  else {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string bytes(len * 2, '\0');
  for (size_t i = 0; i < len; ++i) {
    bytes[2 * i] = static_cast<char>(src[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(src[i] >> 8);
  }
  std::string out;
  bool clean = Convert(Enc::Utf16, to, bytes.data(), bytes.size(), out);
  // Set from the first pass, and also when only the size is asked for or the buffer proves too
  // small.
  if (usedDefaultChar) *usedDefaultChar = clean ? FALSE : TRUE;
  // With UTF-8 as the target, or '?' as the default, the first pass stands.
  if (!clean && defaultChar != nullptr && *defaultChar != '?' && to == Enc::Cp949) {
    // Windows puts the caller's default character in place of each unmappable one;
    // our pass marks them with '?', so redo the conversion one character at a time.
    std::string redone;
    // Judging each character by its own result keeps a real '?' apart from a replacement: with "*"
    // as the default, '?' followed by U+1F600 becomes "?*".
    size_t i = 0;
    while (i < len) {
      size_t n = (src[i] >= 0xD800 && src[i] <= 0xDBFF && i + 1 < len) ? 2 : 1;
      std::string part;
      if (Convert(Enc::Utf16, to, bytes.data() + 2 * i, 2 * n, part)) redone += part;
      else redone += defaultChar;
      i += n;
    }
    out.swap(redone);
  }
  int count = static_cast<int>(out.size());
  if (dstLen == 0) return count;
  if (count > dstLen) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(dst, out.data(), out.size());
  return count;
}
