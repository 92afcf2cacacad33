/*
 * Converts text between UTF-8 and the code page in two steps, with a zero-terminated wide string
 * in between. The two conversions on CString leave the code page side to Windows and use
 * UnicodeToUTF8 or UTF8ToUnicode for the other side. Those two return C heap memory, so the
 * CString conversions free it on each way out.
 */
#include "database/QDBUnicode.h"

#include <cstdlib>
#include <cstring>

#include "platform/win/CodePage.h"
#include "platform/win/WinConst.h"

namespace {

// Bytes a UTF-8 sequence takes by its lead byte; continuation bytes met as
// a lead count as the two-byte lead they look like.
int SequenceLength(BYTE lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

// True when the sequence at p is whole (no terminator inside it).
bool IsWhole(const BYTE* p, int length) {
  // Testing the bytes in order stops at the first zero, so nothing behind the terminator is read.
  for (int i = 1; i < length; ++i)
    if (p[i] == 0) return false;
  return true;
}

}  // namespace

BYTE* CQDBUnicode::UnicodeToUTF8(const WCHAR* wide) {
  if (wide == nullptr) return nullptr;
  size_t bytes = 0;
  // Must size each unit by the same limits as the encoding loop below, or that loop would overrun
  // the buffer. A surrogate pair counts as two units of three bytes.
  for (const WCHAR* p = wide; *p != 0; ++p) bytes += (*p < 0x80) ? 1 : (*p < 0x800) ? 2 : 3;
  BYTE* out = static_cast<BYTE*>(std::malloc(bytes + 1));
  if (out == nullptr) return nullptr;
  BYTE* o = out;
  for (const WCHAR* p = wide; *p != 0; ++p) {
    // The unit 0xAC00 takes the last branch and becomes the bytes EA B0 80.
    unsigned unit = *p;
    if (unit < 0x80) {
      *o++ = static_cast<BYTE>(unit);
    } else if (unit < 0x800) {
      *o++ = static_cast<BYTE>(0xC0 | (unit >> 6));
      *o++ = static_cast<BYTE>(0x80 | (unit & 0x3F));
    } else {
      *o++ = static_cast<BYTE>(0xE0 | (unit >> 12));
      *o++ = static_cast<BYTE>(0x80 | ((unit >> 6) & 0x3F));
      *o++ = static_cast<BYTE>(0x80 | (unit & 0x3F));
    }
  }
  *o = 0;
  return out;
}

WCHAR* CQDBUnicode::UTF8ToUnicode(const BYTE* utf8) {
  if (utf8 == nullptr) return nullptr;
  size_t count = 0;
  for (const BYTE* p = utf8; *p != 0;) {
    int length = SequenceLength(*p);
    if (!IsWhole(p, length)) break;
    ++count;
    p += length;
  }
  WCHAR* out = static_cast<WCHAR*>(std::malloc((count + 1) * sizeof(WCHAR)));
  if (out == nullptr) return nullptr;
  const BYTE* p = utf8;
  // The first pass has proved these count sequences whole, so stepping by the same lengths needs
  // no second check for the terminator.
  for (size_t i = 0; i < count; ++i) {
    int length = SequenceLength(*p);
    unsigned unit = 0;
    switch (length) {
      case 1: unit = p[0]; break;
      case 2: unit = ((p[0] & 0x3Fu) << 6) | (p[1] & 0x3Fu); break;
      case 3: unit = ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu); break;
      default: unit = 0xFFFD; break;  // beyond one 16-bit unit
    }
    out[i] = static_cast<WCHAR>(unit);
    p += length;
  }
  out[count] = 0;
  return out;
}

BOOL CQDBUnicode::MBCSToUTF8(CString in, CString& out) {
  LPCSTR text = in.GetString();
  // The length -1 makes the count include the terminator, so empty text gives 1. Zero therefore
  // means the call failed, which callers see as TRUE with an empty result.
  int count = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, -1, nullptr, 0);
  if (count == 0) {
    out.Empty();
    return TRUE;
  }
  WCHAR* wide = static_cast<WCHAR*>(std::calloc(static_cast<size_t>(count) + 1, sizeof(WCHAR)));
  if (wide == nullptr) return FALSE;
  if (MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, -1, wide, count) != count) {
    std::free(wide);
    return FALSE;
  }
  BYTE* utf8 = UnicodeToUTF8(wide);
  std::free(wide);
  if (utf8 == nullptr) return FALSE;
  out = CString(reinterpret_cast<LPCSTR>(utf8), static_cast<int>(std::strlen(reinterpret_cast<char*>(utf8))));
  std::free(utf8);
  return TRUE;
}

BOOL CQDBUnicode::UTF8ToMBCS(CString in, CString& out) {
  WCHAR* wide = UTF8ToUnicode(reinterpret_cast<const BYTE*>(in.GetString()));
  if (wide == nullptr) return FALSE;
  UINT codePage = GetConsoleCP();  // 0 without a console: the ANSI code page
  int size = WideCharToMultiByte(codePage, WC_COMPOSITECHECK, wide, -1, nullptr, 0, nullptr, nullptr);
  if (size == 0) {
    std::free(wide);
    out.Empty();
    return TRUE;
  }
  CString converted;
  LPTSTR buffer = converted.GetBufferSetLength(size);
  int written = WideCharToMultiByte(codePage, WC_COMPOSITECHECK, wide, -1, buffer, size, nullptr, nullptr);
  std::free(wide);
  // On this failure the caller's string is left as it was, since the text was built in a local
  // one.
  if (written != size) return FALSE;
  converted.ReleaseBuffer(size - 1);  // without the terminator
  out = converted;
  return TRUE;
}
