/*
 * Searches a folder once and then walks the stored result. FindFile splits the path into folder
 * and pattern, collects and sorts the matching names and reads their status into m_found; the
 * getters answer from that snapshot. FindNextFile must be called before the first getter, because
 * m_next starts at 0 and Current reads the entry before it. Names are matched in code page 949 and
 * converted to UTF-8 for reading the status.
 */
#include "platform/afx/FileFind.h"

#include <dirent.h>

#include <algorithm>

#include "platform/win/CodePage.h"
#include "platform/win/OsPath.h"

IMPLEMENT_DYNAMIC(CFileFind, CObject)

namespace {

size_t CharLen(const std::string& s, size_t i) {
  // A lead byte at the very end has no partner and counts as one byte, so stepping by this length
  // cannot pass the end.
  return (qz::IsCp949LeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameChar(const std::string& a, size_t i, size_t na, const std::string& b, size_t j, size_t nb) {
  if (na != nb) return false;
  if (na == 1) return Upper(a[i]) == Upper(b[j]);
  // Two-byte characters must be equal byte for byte: the second byte can fall in the ASCII letter
  // range, where changing case would give another character.
  return a.compare(i, na, b, j, nb) == 0;
}

bool Match(const std::string& p, size_t i, const std::string& s, size_t j) {
  while (i < p.size()) {
    if (p[i] == '*') {
      while (i < p.size() && p[i] == '*') ++i;
      if (i == p.size()) return true;
      // Tries the rest of the pattern at each character start from j. For "a*c" and "abc" the rest
      // "c" fails at k = 1 and matches at k = 2.
      for (size_t k = j; k <= s.size(); k += (k < s.size() ? CharLen(s, k) : 1)) {
        if (Match(p, i, s, k)) return true;
      }
      return false;
    }
    if (j >= s.size()) return false;
    size_t np = CharLen(p, i);
    size_t ns = CharLen(s, j);
    // '?' takes one whole character of the name, whether that is one byte or two.
    if (!(p[i] == '?' && np == 1) && !SameChar(p, i, np, s, j, ns)) return false;
    i += np;
    j += ns;
  }
  return j == s.size();
}

std::string UpperName(const CString& s) {
  std::string u = s.Bytes();
  for (size_t i = 0; i < u.size(); i += CharLen(u, i)) u[i] = Upper(u[i]);
  return u;
}

}  // namespace

namespace qz {

bool MatchesWildcard(const std::string& pattern, const std::string& name) {
  if (pattern == "*.*") return true;
  if (Match(pattern, 0, name, 0)) return true;
  // For "read*.*" and "README" the full match fails for want of a dot; without ".*" the pattern is
  // "read*", which matches.
  return pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0 &&
         Match(pattern.substr(0, pattern.size() - 2), 0, name, 0);
}

}  // namespace qz

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD) {
  Close();
  CString full = qz::FullPath(pstrName != nullptr ? pstrName : "*.*");
  int sep = full.ReverseFind('\\');
  m_strRoot = full.Left(sep > 0 ? sep : 1);  // a pattern in the root keeps its "\"
  std::string pattern = full.Mid(sep + 1).Bytes();
  std::string osRoot = qz::ToOsPath(m_strRoot);
  if (osRoot.empty() || pattern.empty()) return FALSE;
  // An empty folder makes the paths below "/name" instead of "//name".
  std::string osFolder = osRoot == "/" ? std::string() : osRoot;

  std::vector<CString> names;
  // Without wildcards the folder is not listed; ReadStatus below decides whether the name counts
  // as found.
  if (pattern.find_first_of("*?") == std::string::npos) {
    names.push_back(CString(pattern.c_str()));
  } else if (DIR* dir = opendir(osRoot.c_str())) {
    while (dirent* entry = readdir(dir)) {
      std::string name = qz::Utf8ToCp949(entry->d_name);
      if (qz::MatchesWildcard(pattern, name)) names.push_back(CString(name.c_str()));
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) {
    // Names that differ only in case are ordered by their bytes, so the result does not depend on
    // the order readdir gives.
    std::string ua = UpperName(a), ub = UpperName(b);
    return ua != ub ? ua < ub : a.Bytes() < b.Bytes();
  });
  for (const CString& name : names) {
    Found f;
    f.name = name;
    if (qz::ReadStatus(osFolder + "/" + qz::Cp949ToUtf8(name.Bytes()), -1, f.status)) m_found.push_back(f);
  }
  if (m_found.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  return TRUE;
}

BOOL CFileFind::FindNextFile() {
  // With three matches m_next goes 1, 2, 3 and the results are TRUE, TRUE, FALSE; further calls
  // leave it at 3, so the last match stays current.
  if (m_next < m_found.size()) ++m_next;
  return m_next < m_found.size() ? TRUE : FALSE;
}

void CFileFind::Close() {
  m_found.clear();
  m_next = 0;
  m_strRoot.Empty();
}

// Null before the first FindNextFile. The pointer leads into m_found, so FindFile and Close
// invalidate it.
const CFileFind::Found* CFileFind::Current() const {
  return (m_next > 0 && m_next <= m_found.size()) ? &m_found[m_next - 1] : nullptr;
}

ULONGLONG CFileFind::GetLength() const {
  const Found* f = Current();
  return f != nullptr ? f->status.m_size : 0;
}

CString CFileFind::GetFileName() const {
  const Found* f = Current();
  return f != nullptr ? f->name : CString();
}

CString CFileFind::GetFilePath() const {
  const Found* f = Current();
  if (f == nullptr) return CString();
  const std::string& root = m_strRoot.Bytes();
  return (!root.empty() && root.back() == '\\') ? m_strRoot + f->name : m_strRoot + "\\" + f->name;
}

CString CFileFind::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  // A dot in first place does not start an extension: ".profile" stays whole, while "a.tar.gz"
  // gives "a.tar".
  return dot <= 0 ? name : name.Left(dot);
}

CString CFileFind::GetRoot() const { return m_strRoot; }

BOOL CFileFind::GetLastWriteTime(CTime& refTime) const {
  const Found* f = Current();
  if (f == nullptr) return FALSE;
  refTime = f->status.m_mtime;
  return TRUE;
}

BOOL CFileFind::GetLastAccessTime(CTime& refTime) const {
  const Found* f = Current();
  if (f == nullptr) return FALSE;
  refTime = f->status.m_atime;
  return TRUE;
}

BOOL CFileFind::GetCreationTime(CTime& refTime) const {
  const Found* f = Current();
  if (f == nullptr) return FALSE;
  refTime = f->status.m_ctime;
  return TRUE;
}

BOOL CFileFind::IsDots() const {
  const Found* f = Current();
  return (f != nullptr && (f->name == "." || f->name == "..")) ? TRUE : FALSE;
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const {
  const Found* f = Current();
  if (f == nullptr) return FALSE;
  DWORD attr = f->status.m_attribute;
  if (attr == 0) attr = FILE_ATTRIBUTE_NORMAL;
  // One shared bit is enough when the mask holds several.
  return (attr & dwMask) != 0 ? TRUE : FALSE;
}
