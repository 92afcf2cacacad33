/*
 * Implements a byte string with MFC's text operations over std::string, plus a process-wide table
 * of texts by number. Operations that look at characters walk forward from the first byte, because
 * in code page 949 a trail byte can equal an ASCII letter and only a walk from the front tells the
 * two apart. Indexes, counts and returned positions are in bytes. Positions outside the text are
 * clamped or give a neutral result. The table, guarded by one mutex, is filled by registration and
 * read when a string is loaded by id.
 */
#include "platform/afx/String.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/win/CRuntime.h"
#include "platform/win/CodePage.h"

namespace {

// Bytes of the character that starts at index i of s (1, or 2 for a double-byte one).
inline size_t CharLen(const std::string& s, size_t i) {
  // A lead byte at the very end counts as one byte, so a walk that adds CharLen never steps past
  // the end. The index must be below s.size().
  return (qz::IsCp949LeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
}

inline size_t CStrLen(const char* p) { return p ? std::strlen(p) : 0; }

// True when the character (1 or 2 bytes at c) is one of the characters of set.
bool InSet(const char* c, size_t len, LPCTSTR set) {
  // With no set nothing matches, so SpanIncluding(nullptr) gives an empty text and
  // SpanExcluding(nullptr) the whole one.
  if (set == nullptr) return false;
  std::string s(set);
  for (size_t i = 0; i < s.size(); i += CharLen(s, i)) {
    size_t n = CharLen(s, i);
    // Comparing the lengths first keeps a single byte from matching half of a double-byte
    // character in the set.
    if (n == len && std::memcmp(s.data() + i, c, len) == 0) return true;
  }
  return false;
}

inline bool IsSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

struct StringTable {
  // Must be held for every access to texts.
  std::mutex lock;
  std::unordered_map<UINT, std::string> texts;
};

// The table is built on first use, so a text can be registered during static initialization,
// whatever the order of the source files.
StringTable& Table() {
  static StringTable table;
  return table;
}

// Position of sub in s at or after start, on character boundaries only.
int FindText(const std::string& s, const std::string& sub, size_t start) {
  // An empty sub is found at start itself; beyond the end, npos turns into -1.
  if (sub.empty()) return static_cast<int>(start <= s.size() ? start : std::string::npos);
  // The walk begins at 0 even for a later start, since start may fall on a trail byte. In the
  // bytes B0 41 41 a search for "A" gives 2, because the 41 at index 1 belongs to the character at
  // 0.
  for (size_t i = 0; i < s.size(); i += CharLen(s, i)) {
    if (i < start) continue;
    if (s.compare(i, sub.size(), sub) == 0) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

CString::CString(LPCTSTR text) {
  // No real text lies at so low an address, so the value is looked up as an id; an id without a
  // text leaves the string empty.
  if (text != nullptr && reinterpret_cast<std::uintptr_t>(text) < 0x10000) {
    LoadString(static_cast<UINT>(reinterpret_cast<std::uintptr_t>(text)));
  } else if (text != nullptr) {
    m_str = text;
  }
}

CString::CString(LPCTSTR text, int length) {
  // Takes exactly length bytes without looking for a terminator, so the source must hold that
  // many. Left, Mid and Right rely on this to copy from the middle of a buffer.
  if (text != nullptr && length > 0) m_str.assign(text, static_cast<size_t>(length));
}

CString::CString(const unsigned char* text) : CString(reinterpret_cast<LPCTSTR>(text)) {}

CString::CString(char ch, int repeat) {
  if (repeat > 0) m_str.assign(static_cast<size_t>(repeat), ch);
}

CString::CString(const WCHAR* text) {
  if (text == nullptr) return;
  std::u16string w;
  for (const WCHAR* p = text; *p; ++p) w += *p;
  m_str = qz::Utf8ToCp949(qz::Utf16ToUtf8(w));
}

// Null empties the string. Unlike the constructor, assignment does not look up small values as
// string-table ids.
CString& CString::operator=(LPCTSTR text) {
  if (text == nullptr) m_str.clear();
  else m_str = text;  // std::string copes with text inside its own buffer
  return *this;
}

CString& CString::operator=(const unsigned char* text) {
  return *this = reinterpret_cast<LPCTSTR>(text);
}

CString& CString::operator=(char ch) {
  m_str.assign(1, ch);
  return *this;
}

char CString::GetAt(int index) const {
  // Index GetLength() also gives the null character, so a scan may run until it reads '\0'.
  if (index < 0 || index >= GetLength()) return '\0';
  return m_str[static_cast<size_t>(index)];
}

void CString::SetAt(int index, char ch) {
  if (index >= 0 && index < GetLength()) m_str[static_cast<size_t>(index)] = ch;
}

CString CString::Left(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CString(m_str.data(), count);
}

// The full length is at least what remains after first, and the other overload cuts it down to
// that.
CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  first = std::clamp(first, 0, GetLength());
  // Clamped after first, so that first + count stays inside the text: Mid(2, 10) of "hello"
  // becomes first 2, count 3, and gives "llo".
  count = std::clamp(count, 0, GetLength() - first);
  return CString(m_str.data() + first, count);
}

CString CString::Right(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CString(m_str.data() + (GetLength() - count), count);
}

CString CString::SpanIncluding(LPCTSTR set) const {
  size_t i = 0;
  while (i < m_str.size()) {
    size_t n = CharLen(m_str, i);
    if (!InSet(m_str.data() + i, n, set)) break;
    i += n;
  }
  // i stands on a character boundary here, so the cut does not split a double-byte character.
  return Left(static_cast<int>(i));
}

CString CString::SpanExcluding(LPCTSTR set) const {
  size_t i = 0;
  while (i < m_str.size()) {
    size_t n = CharLen(m_str, i);
    if (InSet(m_str.data() + i, n, set)) break;
    i += n;
  }
  return Left(static_cast<int>(i));
}

int CString::Find(char ch, int start) const {
  if (start < 0 || start >= GetLength()) return -1;
  for (size_t i = 0; i < m_str.size(); i += CharLen(m_str, i)) {
    if (static_cast<int>(i) >= start && CharLen(m_str, i) == 1 && m_str[i] == ch) return static_cast<int>(i);
  }
  return -1;
}

int CString::Find(LPCTSTR sub, int start) const {
  // A start equal to the length is allowed, unlike in the search for a single character, so that
  // an empty sub can be found at the end.
  if (sub == nullptr || start < 0 || start > GetLength()) return -1;
  return FindText(m_str, sub, static_cast<size_t>(start));
}

// Goes forward and keeps the last hit, because from the back a trail byte could not be told from a
// single-byte character.
int CString::ReverseFind(char ch) const {
  int found = -1;
  for (size_t i = 0; i < m_str.size(); i += CharLen(m_str, i)) {
    if (CharLen(m_str, i) == 1 && m_str[i] == ch) found = static_cast<int>(i);
  }
  return found;
}

int CString::FindOneOf(LPCTSTR set) const {
  for (size_t i = 0; i < m_str.size(); i += CharLen(m_str, i)) {
    if (InSet(m_str.data() + i, CharLen(m_str, i), set)) return static_cast<int>(i);
  }
  return -1;
}

CString& CString::MakeUpper() {
  for (size_t i = 0; i < m_str.size(); i += CharLen(m_str, i)) {
    char& c = m_str[i];
    // ASCII upper and lower case lie 32 apart: 'a' is 97 and becomes 65, 'A'.
    if (CharLen(m_str, i) == 1 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return *this;
}

CString& CString::MakeLower() {
  for (size_t i = 0; i < m_str.size(); i += CharLen(m_str, i)) {
    char& c = m_str[i];
    if (CharLen(m_str, i) == 1 && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return *this;
}

CString& CString::MakeReverse() {
  std::string out;
  out.reserve(m_str.size());
  for (size_t i = 0; i < m_str.size();) {
    size_t n = CharLen(m_str, i);
    // Putting each whole character in front of the earlier ones reverses their order but keeps the
    // two bytes of a pair in sequence.
    out.insert(0, m_str, i, n);
    i += n;
  }
  m_str.swap(out);
  return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char target) { return TrimRight(target).TrimLeft(target); }
CString& CString::Trim(LPCTSTR targets) { return TrimRight(targets).TrimLeft(targets); }

CString& CString::TrimLeft() {
  // Plain byte steps are enough here: a lead byte is not a blank, so the loop stops before it
  // could reach a trail byte.
  size_t i = 0;
  while (i < m_str.size() && IsSpace(static_cast<unsigned char>(m_str[i]))) ++i;
  m_str.erase(0, i);
  return *this;
}

CString& CString::TrimLeft(char target) {
  // A target of '\0' makes an empty set, and then nothing is trimmed.
  const char set[2] = {target, '\0'};
  return TrimLeft(set);
}

CString& CString::TrimLeft(LPCTSTR targets) {
  if (targets == nullptr || *targets == '\0') return *this;
  size_t i = 0;
  while (i < m_str.size()) {
    size_t n = CharLen(m_str, i);
    if (!InSet(m_str.data() + i, n, targets)) break;
    i += n;
  }
  m_str.erase(0, i);
  return *this;
}

CString& CString::TrimRight() {
  // Walk forward so that a trail byte is never taken for a blank.
  size_t keep = 0;
  for (size_t i = 0; i < m_str.size(); i += CharLen(m_str, i)) {
    // keep is the end of the last character that must stay. For "ab  " it stops at 2; for a text
    // of blanks only it stays 0 and the string becomes empty.
    if (CharLen(m_str, i) == 2 || !IsSpace(static_cast<unsigned char>(m_str[i]))) keep = i + CharLen(m_str, i);
  }
  m_str.resize(keep);
  return *this;
}

CString& CString::TrimRight(char target) {
  const char set[2] = {target, '\0'};
  return TrimRight(set);
}

CString& CString::TrimRight(LPCTSTR targets) {
  if (targets == nullptr || *targets == '\0') return *this;
  size_t keep = 0;
  for (size_t i = 0; i < m_str.size(); i += CharLen(m_str, i)) {
    size_t n = CharLen(m_str, i);
    if (!InSet(m_str.data() + i, n, targets)) keep = i + n;
  }
  m_str.resize(keep);
  return *this;
}

int CString::Replace(char oldCh, char newCh) {
  int count = 0;
  for (size_t i = 0; i < m_str.size(); i += CharLen(m_str, i)) {
    if (CharLen(m_str, i) == 1 && m_str[i] == oldCh) {
      m_str[i] = newCh;
      ++count;
    }
  }
  return count;
}

int CString::Replace(LPCTSTR oldText, LPCTSTR newText) {
  size_t oldLen = CStrLen(oldText);
  // An empty search text would match everywhere without moving i forward, so it is refused along
  // with null.
  if (oldLen == 0) return 0;
  std::string from(oldText), to(newText ? newText : "");
  std::string out;
  int count = 0;
  size_t i = 0;
  while (i < m_str.size()) {
    if (m_str.compare(i, oldLen, from) == 0) {
      // The new text goes to a separate buffer and is not searched again: replacing "a" by "aa" in
      // "banana" gives "baanaanaa" and returns 3.
      out += to;
      i += oldLen;
      ++count;
    } else {
      size_t n = CharLen(m_str, i);
      out.append(m_str, i, n);
      i += n;
    }
  }
  if (count > 0) m_str.swap(out);
  return count;
}

int CString::Remove(char ch) {
  std::string out;
  int count = 0;
  for (size_t i = 0; i < m_str.size();) {
    size_t n = CharLen(m_str, i);
    if (n == 1 && m_str[i] == ch) ++count;
    else out.append(m_str, i, n);
    i += n;
  }
  m_str.swap(out);
  return count;
}

int CString::Insert(int index, char ch) {
  // An index beyond the end appends and a negative one inserts at the front; std::string would
  // throw instead. The result is the new length.
  index = std::clamp(index, 0, GetLength());
  m_str.insert(static_cast<size_t>(index), 1, ch);
  return GetLength();
}

int CString::Insert(int index, LPCTSTR text) {
  index = std::clamp(index, 0, GetLength());
  if (text != nullptr) m_str.insert(static_cast<size_t>(index), text);
  return GetLength();
}

int CString::Delete(int index, int count) {
  // A negative index moves to 0 without shortening count: Delete(-2, 3) on "hello" leaves "lo" and
  // returns 2.
  if (index < 0) index = 0;
  if (count > 0 && index < GetLength()) {
    count = std::min(count, GetLength() - index);
    m_str.erase(static_cast<size_t>(index), static_cast<size_t>(count));
  }
  return GetLength();
}

int CString::Compare(LPCTSTR text) const {
  // Null compares like an empty text. The comparison ends at the first null byte, and its result
  // is reduced to -1, 0 or 1.
  int r = std::strcmp(m_str.c_str(), text ? text : "");
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(LPCTSTR text) const { return _mbsicmp(m_str.c_str(), text ? text : ""); }

int CString::Collate(LPCTSTR text) const { return Compare(text); }

int CString::CollateNoCase(LPCTSTR text) const { return CompareNoCase(text); }

// The new text is complete before m_str changes, so the arguments may point into this same string.
void CString::FormatV(LPCTSTR format, va_list args) { m_str = qz::FormatVaList(format, args); }

void CString::AppendFormatV(LPCTSTR format, va_list args) { m_str += qz::FormatVaList(format, args); }

BOOL CString::LoadString(UINT id) {
  LPCTSTR text = AfxFindString(id);
  if (text == nullptr) {
    m_str.clear();
    return FALSE;
  }
  m_str = text;
  return TRUE;
}

// The string really grows to minLength, filled with nulls, and GetLength reports that size until
// ReleaseBuffer is called. After GetBuffer(10), writing "hello" and ReleaseBuffer() the length is
// 5.
LPTSTR CString::GetBuffer(int minLength) {
  if (minLength > GetLength()) m_str.resize(static_cast<size_t>(minLength), '\0');
  return &m_str[0];
}

LPTSTR CString::GetBufferSetLength(int length) {
  m_str.resize(static_cast<size_t>(std::max(length, 0)), '\0');
  return &m_str[0];
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) newLength = static_cast<int>(std::strlen(m_str.c_str()));
  // Can only shorten: a newLength above the current length leaves the string as it is.
  m_str.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}

CString& CString::operator+=(const CString& text) {
  m_str += text.m_str;
  return *this;
}

CString& CString::operator+=(LPCTSTR text) {
  if (text != nullptr) m_str += text;
  return *this;
}

CString& CString::operator+=(char ch) {
  m_str += ch;
  return *this;
}

CString operator+(const CString& a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const CString& a, LPCTSTR b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(LPCTSTR a, const CString& b) {
  // The left text passes through the constructor, so a string-table id is resolved here.
  CString r(a);
  r += b;
  return r;
}
CString operator+(const CString& a, char b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(char a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}

// Compares all bytes, including any after an embedded null, whereas the overloads with a plain
// text go through Compare.
bool operator==(const CString& a, const CString& b) { return a.Bytes() == b.Bytes(); }
bool operator==(const CString& a, LPCTSTR b) { return a.Compare(b) == 0; }
bool operator==(LPCTSTR a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, LPCTSTR b) { return !(a == b); }
bool operator!=(LPCTSTR a, const CString& b) { return !(a == b); }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator<(const CString& a, LPCTSTR b) { return a.Compare(b) < 0; }
// With the text on the left the operands are swapped for Compare, so the sign is reversed: a < b
// holds when b compares greater than a.
bool operator<(LPCTSTR a, const CString& b) { return b.Compare(a) > 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator>(const CString& a, LPCTSTR b) { return a.Compare(b) > 0; }
bool operator>(LPCTSTR a, const CString& b) { return b.Compare(a) < 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator<=(const CString& a, LPCTSTR b) { return a.Compare(b) <= 0; }
bool operator<=(LPCTSTR a, const CString& b) { return b.Compare(a) >= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
bool operator>=(const CString& a, LPCTSTR b) { return a.Compare(b) >= 0; }
bool operator>=(LPCTSTR a, const CString& b) { return b.Compare(a) <= 0; }

void AfxRegisterString(UINT id, LPCTSTR text) {
  StringTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  // Null is stored as an empty text, so the id still counts as found and LoadString returns TRUE
  // for it.
  t.texts[id] = text ? text : "";
}

LPCTSTR AfxFindString(UINT id) {
  StringTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.texts.find(id);
  return it == t.texts.end() ? nullptr : it->second.c_str();
}
