// CString: a narrow text of code page 949 bytes with MFC's operations.
//
// Searches, trims, replacements and case changes step over double-byte
// characters whole: a trail byte is never matched or changed on its own.
// Case changes touch ASCII letters only.
#pragma once

#include <cstdarg>
#include <string>

#include "platform/afx/StringFormat.h"
#include "platform/win/WinTypes.h"

class CString {
 public:
  CString() = default;
  CString(const CString& other) = default;
  CString(CString&& other) noexcept = default;
  CString(LPCTSTR text);  // a value below 0x10000 is a string-table id, as in MFC
  CString(LPCTSTR text, int length);
  CString(const unsigned char* text);
  CString(char ch, int repeat = 1);
  explicit CString(const WCHAR* text);  // UTF-16 in, code page 949 kept
  ~CString() = default;

  CString& operator=(const CString& other) = default;
  CString& operator=(CString&& other) noexcept = default;
  CString& operator=(LPCTSTR text);
  CString& operator=(const unsigned char* text);
  CString& operator=(char ch);

  operator LPCTSTR() const { return m_str.c_str(); }
  LPCTSTR GetString() const { return m_str.c_str(); }

  int GetLength() const { return static_cast<int>(m_str.size()); }
  BOOL IsEmpty() const { return m_str.empty() ? TRUE : FALSE; }
  void Empty() { m_str.clear(); }

  char GetAt(int index) const;
  void SetAt(int index, char ch);
  char operator[](int index) const { return GetAt(index); }

  CString Left(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Right(int count) const;
  CString SpanIncluding(LPCTSTR set) const;
  CString SpanExcluding(LPCTSTR set) const;

  int Find(char ch) const { return Find(ch, 0); }
  int Find(char ch, int start) const;
  int Find(LPCTSTR sub) const { return Find(sub, 0); }
  int Find(LPCTSTR sub, int start) const;
  int ReverseFind(char ch) const;
  int FindOneOf(LPCTSTR set) const;

  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();

  CString& Trim();
  CString& Trim(char target);
  CString& Trim(LPCTSTR targets);
  CString& TrimLeft();
  CString& TrimLeft(char target);
  CString& TrimLeft(LPCTSTR targets);
  CString& TrimRight();
  CString& TrimRight(char target);
  CString& TrimRight(LPCTSTR targets);

  int Replace(char oldCh, char newCh);
  int Replace(LPCTSTR oldText, LPCTSTR newText);
  int Remove(char ch);
  int Insert(int index, char ch);
  int Insert(int index, LPCTSTR text);
  int Delete(int index, int count = 1);

  int Compare(LPCTSTR text) const;
  int CompareNoCase(LPCTSTR text) const;
  int Collate(LPCTSTR text) const;
  int CollateNoCase(LPCTSTR text) const;

  template <typename... Args>
  void Format(LPCTSTR format, const Args&... args) {
    m_str = qz::Format(format, args...);
  }
  template <typename... Args>
  void AppendFormat(LPCTSTR format, const Args&... args) {
    m_str += qz::Format(format, args...);
  }
  // With a va_list the format's widths decide: "%ld" reads 32 bits, "%I64d" 64.
  void FormatV(LPCTSTR format, va_list args);
  void AppendFormatV(LPCTSTR format, va_list args);

  BOOL LoadString(UINT id);

  LPTSTR GetBuffer(int minLength);
  LPTSTR GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);
  LPTSTR LockBuffer() { return &m_str[0]; }
  void UnlockBuffer() {}
  void FreeExtra() { m_str.shrink_to_fit(); }

  CString& operator+=(const CString& text);
  CString& operator+=(LPCTSTR text);
  CString& operator+=(char ch);

  // The bytes as they are, for code that needs the standard library's view.
  const std::string& Bytes() const { return m_str; }

 private:
  std::string m_str;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, LPCTSTR b);
CString operator+(LPCTSTR a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCTSTR b);
bool operator==(LPCTSTR a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, LPCTSTR b);
bool operator!=(LPCTSTR a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, LPCTSTR b);
bool operator<(LPCTSTR a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator>(const CString& a, LPCTSTR b);
bool operator>(LPCTSTR a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator<=(const CString& a, LPCTSTR b);
bool operator<=(LPCTSTR a, const CString& b);
bool operator>=(const CString& a, const CString& b);
bool operator>=(const CString& a, LPCTSTR b);
bool operator>=(LPCTSTR a, const CString& b);

// The string table that CString::LoadString reads. Libraries register their
// texts when they load; a later registration of an id replaces the earlier.
void AfxRegisterString(UINT id, LPCTSTR text);
LPCTSTR AfxFindString(UINT id);  // null when the id has no text
