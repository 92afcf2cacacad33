// CFile: an unbuffered binary file on a POSIX descriptor, and CFileStatus.
//
// Names are system paths ('\' or '/', code page 949) and reach the OS through
// qz::ToOsPath. The name the file keeps (GetFilePath) is the full system path.
// A HANDLE of a file is its descriptor in the pointer-sized slot. Share flags
// are accepted and have no effect: the OS locks nothing.
#pragma once

#include "platform/afx/FileException.h"
#include "platform/afx/Object.h"
#include "platform/afx/String.h"
#include "platform/afx/Time.h"

struct CFileStatus {
  CTime m_ctime;  // creation (the inode's birth time where the file system keeps one, else the last change)
  CTime m_mtime;  // last write
  CTime m_atime;  // last access
  ULONGLONG m_size = 0;
  BYTE m_attribute = 0;  // CFile::Attribute bits
  BYTE m_padding = 0;
  TCHAR m_szFullName[MAX_PATH] = {};
};

class CFile : public CObject {
  DECLARE_DYNAMIC(CFile)
 public:
  enum OpenFlags {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,  // CStdioFile only
    typeBinary = 0x8000,
  };
  enum Attribute {
    normal = 0x00,
    readOnly = 0x01,
    hidden = 0x02,
    system = 0x04,
    volume = 0x08,
    directory = 0x10,
    archive = 0x20,
  };
  enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };

  static const HANDLE hFileNull;

  CFile();
  explicit CFile(HANDLE hFile);  // not closed by the destructor
  CFile(LPCTSTR lpszFileName, UINT nOpenFlags);  // throws CFileException
  ~CFile() override;

  operator HANDLE() const { return m_hFile; }

  // FALSE on failure, with the cause, OS error and name in pError when given.
  virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);

  virtual CString GetFileName() const;   // the name after the last separator
  virtual CString GetFileTitle() const;  // that name without its extension
  virtual CString GetFilePath() const;
  virtual void SetFilePath(LPCTSTR lpszNewName);

  virtual ULONGLONG GetPosition() const;
  virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG dwNewLen);

  // Read returns the bytes it got (fewer at the end, 0 past it); Write throws
  // on any failure, a full disk included.
  virtual UINT Read(void* lpBuf, UINT nCount);
  virtual void Write(const void* lpBuf, UINT nCount);
  virtual void Flush();
  virtual void Close();  // throws when the OS reports a failure
  virtual void Abort();  // closes and ignores failures

  BOOL GetStatus(CFileStatus& rStatus) const;
  static BOOL GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus);
  // Rename fails when the new name exists, as on Windows; both throw CFileException.
  static void Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);
  static void Remove(LPCTSTR lpszFileName);

  HANDLE m_hFile;

 protected:
  int Fd() const;
  [[noreturn]] void ThrowLastErrno() const;
  // The opening constructors: Open, as the class being built has it, or the
  // CFileException it reported.
  void OpenOrThrow(LPCTSTR lpszFileName, UINT nOpenFlags);
  // The destructors: Close, with any failure dropped.
  void CloseQuietly();
  // A failed Open: sets the last error and fills pError when given; FALSE.
  static BOOL OpenFailed(LONG code, LPCTSTR lpszFileName, CFileException* pError);

  BOOL m_bCloseOnDelete;
  CString m_strFileName;
};

namespace qz {

inline HANDLE HandleFromFd(int fd) { return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(fd)); }
inline int FdFromHandle(HANDLE h) { return static_cast<int>(reinterpret_cast<LONG_PTR>(h)); }

// The full system form of a path: '\' separators, made absolute against the
// working folder, "." and ".." resolved. A drive letter stays as it is.
CString FullPath(LPCTSTR path);

// The Windows error code of a failed call on an OS path: a missing file
// whose folder is missing too is a bad path, as on Windows.
LONG OsErrorOfPath(int nErrno, const std::string& osPath);

// Fills the status of an OS path (or of a descriptor when osPath is empty);
// false when the file is not there.
bool ReadStatus(const std::string& osPath, int fd, CFileStatus& rStatus);

}  // namespace qz
