// Text conversions between the ANSI code page (949), UTF-8 and UTF-16.
//
// Narrow strings everywhere in the system hold code page 949 bytes; these are
// the only places where text changes encoding: file names going to the OS,
// text going to and from SQLite, and wide strings.
#pragma once

#include <string>

#include "platform/win/WinTypes.h"

namespace qz {

constexpr UINT kAnsiCodePage = 949;

// Code page 949 bytes to UTF-8; a byte sequence with no Unicode character becomes '?'.
std::string Cp949ToUtf8(const std::string& text);
// UTF-8 to code page 949; a character the code page lacks becomes '?'.
std::string Utf8ToCp949(const std::string& text);
std::u16string Utf8ToUtf16(const std::string& text);
std::string Utf16ToUtf8(const std::u16string& text);
// Bytes of ISO 8859 part 1 to 16 to UTF-8; a byte the part leaves undefined
// (or a part that does not exist) becomes '?'.
std::string Iso8859ToUtf8(int part, const std::string& text);

// True for a byte that starts a double-byte character of code page 949.
inline bool IsCp949LeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

}  // namespace qz

UINT GetACP();
UINT GetOEMCP();
UINT GetConsoleCP();
BOOL IsDBCSLeadByte(BYTE c);
BOOL IsDBCSLeadByteEx(UINT codePage, BYTE c);

// Windows semantics: a length of -1 means "up to and including the NUL";
// an output size of 0 asks for the needed size; too small a buffer gives 0
// with ERROR_INSUFFICIENT_BUFFER.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLen, LPWSTR dst, int dstLen);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcLen, LPSTR dst, int dstLen,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar);

DWORD GetLastError();
void SetLastError(DWORD code);
