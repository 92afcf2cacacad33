// CFileFind: the files of one folder whose names match a pattern.
//
// A pattern is a folder and a last part with '*' and '?' (matched on whole
// characters, ASCII letters in either case; "*.*" matches every name, and a
// trailing ".*" also matches a name without extension). A last part without
// wildcards names one file exactly. Matches come in name order, "." and ".."
// included where the pattern matches them.
#pragma once

#include <vector>

#include "platform/afx/File.h"

class CFileFind : public CObject {
  DECLARE_DYNAMIC(CFileFind)
 public:
  CFileFind() = default;
  ~CFileFind() override = default;

  // TRUE when something matches; then FindNextFile moves to the first match.
  virtual BOOL FindFile(LPCTSTR pstrName = nullptr, DWORD dwUnused = 0);
  // Moves to the next match; FALSE when that match is the last one (it can
  // still be read).
  virtual BOOL FindNextFile();
  void Close();

  ULONGLONG GetLength() const;
  virtual CString GetFileName() const;
  virtual CString GetFilePath() const;
  virtual CString GetFileTitle() const;
  virtual CString GetRoot() const;

  virtual BOOL GetLastWriteTime(CTime& refTime) const;
  virtual BOOL GetLastAccessTime(CTime& refTime) const;
  virtual BOOL GetCreationTime(CTime& refTime) const;

  virtual BOOL IsDots() const;
  BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
  BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
  BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
  BOOL IsSystem() const { return MatchesMask(FILE_ATTRIBUTE_SYSTEM); }
  BOOL IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }
  BOOL IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }
  BOOL IsTemporary() const { return MatchesMask(FILE_ATTRIBUTE_TEMPORARY); }
  // FILE_ATTRIBUTE_NORMAL stands for "no other attribute".
  virtual BOOL MatchesMask(DWORD dwMask) const;

 private:
  struct Found {
    CString name;  // system form
    CFileStatus status;
  };
  const Found* Current() const;

  CString m_strRoot;
  std::vector<Found> m_found;
  size_t m_next = 0;  // index of the match FindNextFile moves to
};

namespace qz {
// The wildcard match of CFileFind on code page 949 names.
bool MatchesWildcard(const std::string& pattern, const std::string& name);
}  // namespace qz
