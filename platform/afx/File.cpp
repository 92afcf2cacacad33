/*
 * Implements CFile straight on POSIX calls, turning system paths into OS paths on the way in and
 * errno values into Windows error codes on the way out. Open sets the handle, the close-on-delete
 * flag and the full name together, and Close and Abort reset all three. Most failures set the last
 * error and then throw a CFileException; Open instead returns FALSE and fills the caller's
 * exception object. Path scans here step over double-byte characters as pairs, because a trail
 * byte can equal the backslash.
 */
#include "platform/afx/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/win/CodePage.h"
#include "platform/win/OsPath.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

// Byte index of the last separator ('\' or '/') outside double-byte characters, or npos.
size_t LastSeparator(const std::string& s) {
  size_t found = std::string::npos;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (qz::IsCp949LeadByte(c) && i + 1 < s.size()) {
      // Skips the trail byte, which may be 0x5C and would otherwise pass for a separator.
      ++i;
    } else if (c == '\\' || c == '/') {
      found = i;
    }
  }
  return found;
}

std::string WorkingFolder() {
  std::vector<char> buf(4096);
  while (getcwd(buf.data(), buf.size()) == nullptr) {
    // ERANGE means only that the buffer is too small, so it is doubled and the call repeated; on
    // another error the root stands in for the folder.
    if (errno != ERANGE) return "/";
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}

LONGLONG ToTime(const struct statx_timestamp& t) { return static_cast<LONGLONG>(t.tv_sec); }

}  // namespace

namespace qz {

// Works in three steps: unify the separators, make the path absolute unless it has a drive or a
// leading separator, then rebuild it from its parts. For example, "C:/a/./b/../c" becomes
// "C:\a\c". A null or empty path gives the working folder.
CString FullPath(LPCTSTR path) {
  std::string p = path != nullptr ? path : "";
  for (size_t i = 0; i < p.size(); ++i) {
    if (IsCp949LeadByte(static_cast<unsigned char>(p[i])) && i + 1 < p.size()) {
      ++i;
    } else if (p[i] == '/') {
      p[i] = '\\';
    }
  }
  std::string prefix;
  if (p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'))) {
    // The drive is set aside so that ".." can never remove it.
    prefix = p.substr(0, 2);
    p.erase(0, 2);
  } else if (p.empty() || p[0] != '\\') {
    p = FromOsPath(WorkingFolder()) + "\\" + p;
  }
  // Split at separators (a 0x5C trail byte is not one), then resolve . and ..
  std::vector<std::string> parts;
  std::string part;
  auto take = [&]() {
    if (part == "..") {
      // A ".." at the root has nothing to remove and is dropped.
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    part.clear();
  };
  for (size_t i = 0; i < p.size(); ++i) {
    if (IsCp949LeadByte(static_cast<unsigned char>(p[i])) && i + 1 < p.size()) {
      part += p[i];
      part += p[++i];
    } else if (p[i] == '\\') {
      take();
    } else {
      part += p[i];
    }
  }
  // The last part has no separator after it, so it is taken here.
  take();
  std::string out = prefix;
  for (const std::string& s : parts) out += "\\" + s;
  // With no parts left the result is the root, such as "C:\", not a bare drive or an empty string.
  if (parts.empty()) out += "\\";
  return CString(out.c_str());
}

LONG OsErrorOfPath(int nErrno, const std::string& osPath) {
  // ENOENT does not tell a missing file from a missing folder, so the parent is checked: for
  // "/a/b/c" that is "/a/b". A name without a slash skips the check.
  if (nErrno == ENOENT) {
    size_t slash = osPath.find_last_of('/');
    if (slash != std::string::npos) {
      // For a file directly under the root the cut would leave an empty string, so "/" is used.
      std::string folder = slash == 0 ? std::string("/") : osPath.substr(0, slash);
      struct stat st;
      if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ERROR_PATH_NOT_FOUND;
    }
  }
  return OsErrorFromErrno(nErrno);
}

bool ReadStatus(const std::string& osPath, int fd, CFileStatus& rStatus) {
  struct statx sx;
  // AT_EMPTY_PATH makes statx describe the descriptor itself; fd is not used when a path is given.
  int rc = osPath.empty() ? statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &sx)
                          : statx(AT_FDCWD, osPath.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx);
  if (rc != 0) return false;
  rStatus.m_mtime = CTime(ToTime(sx.stx_mtime));
  rStatus.m_atime = CTime(ToTime(sx.stx_atime));
  // The mask tells whether the file system supplied a birth time; without that bit the field must
  // not be read as one.
  rStatus.m_ctime = CTime(ToTime((sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_ctime));
  rStatus.m_size = sx.stx_size;
  BYTE attr = 0;
  if (S_ISDIR(sx.stx_mode)) attr |= CFile::directory;
  // Looks at the owner's write bit alone, not at whether this process may write.
  if ((sx.stx_mode & S_IWUSR) == 0) attr |= CFile::readOnly;
  size_t slash = osPath.find_last_of('/');
  std::string name = slash == std::string::npos ? osPath : osPath.substr(slash + 1);
  // A leading dot marks a hidden file, except in "." and "..". A status read by descriptor has no
  // name here, so it never gets this bit.
  if (name.size() > 1 && name[0] == '.' && name != "..") attr |= CFile::hidden;
  rStatus.m_attribute = attr;
  return true;
}

}  // namespace qz

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : CFile() { OpenOrThrow(lpszFileName, nOpenFlags); }

CFile::~CFile() {
  // A handle passed in by the caller has the flag off and stays open here.
  if (m_hFile != hFileNull && m_bCloseOnDelete) CloseQuietly();
}

void CFile::OpenOrThrow(LPCTSTR lpszFileName, UINT nOpenFlags) {
  CFileException e;
  // The exception e is local and throwing works with pointers, so its cause, code and name are
  // passed on to a new throw.
  if (!Open(lpszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

void CFile::CloseQuietly() {
  // An exception leaving a destructor would end the program, so it is caught and released here.
  try {
    Close();
  } catch (CException* e) {
    e->Delete();
  }
}

BOOL CFile::OpenFailed(LONG code, LPCTSTR lpszFileName, CFileException* pError) {
  SetLastError(static_cast<DWORD>(code));
  if (pError != nullptr) {
    pError->m_lOsError = code;
    pError->m_cause = CFileException::OsErrorToException(code);
    pError->m_strFileName = lpszFileName;
  }
  return FALSE;
}

int CFile::Fd() const { return qz::FdFromHandle(m_hFile); }

void CFile::ThrowLastErrno() const {
  // Reads errno first, so call this straight after the failed OS call, before anything else can
  // change it.
  LONG code = qz::OsErrorFromErrno(errno);
  SetLastError(static_cast<DWORD>(code));
  CFileException::ThrowOsError(code, m_strFileName);
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  // Reopening drops the file held before, ignoring close errors, so a failed Open leaves the
  // object closed and nameless.
  if (m_hFile != hFileNull) Abort();
  m_bCloseOnDelete = FALSE;
  m_strFileName.Empty();

  auto fail = [&](LONG code) { return OpenFailed(code, lpszFileName, pError); };

  std::string os = qz::ToOsPath(lpszFileName);
  if (os.empty()) return fail(ERROR_PATH_NOT_FOUND);

  int flags = O_CLOEXEC;
  // The low two bits hold the access mode; the share and create flags lie above them.
  switch (nOpenFlags & 3) {
    case modeRead: flags |= O_RDONLY; break;
    case modeWrite: flags |= O_WRONLY; break;
    default: flags |= O_RDWR; break;
  }
  // modeNoTruncate matters only together with modeCreate: it keeps the contents of an existing
  // file.
  if (nOpenFlags & modeCreate) flags |= (nOpenFlags & modeNoTruncate) ? O_CREAT : (O_CREAT | O_TRUNC);

  int fd = ::open(os.c_str(), flags, 0666);
  if (fd < 0) return fail(qz::OsErrorOfPath(errno, os));
  struct stat st;
  // Opening a folder read-only succeeds on POSIX, so it has to be detected afterwards and the
  // descriptor closed again.
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {  // Windows does not open a folder as a file
    ::close(fd);
    return fail(ERROR_ACCESS_DENIED);
  }
  m_hFile = qz::HandleFromFd(fd);
  m_bCloseOnDelete = TRUE;
  m_strFileName = qz::FullPath(lpszFileName);
  return TRUE;
}

CString CFile::GetFileName() const {
  const std::string& s = m_strFileName.Bytes();
  size_t sep = LastSeparator(s);
  return sep == std::string::npos ? m_strFileName : m_strFileName.Mid(static_cast<int>(sep + 1));
}

CString CFile::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  return dot < 0 ? name : name.Left(dot);
}

CString CFile::GetFilePath() const { return m_strFileName; }

void CFile::SetFilePath(LPCTSTR lpszNewName) { m_strFileName = lpszNewName; }

ULONGLONG CFile::GetPosition() const {
  off_t pos = ::lseek(Fd(), 0, SEEK_CUR);
  if (pos < 0) ThrowLastErrno();
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  // An nFrom other than begin or current counts from the end.
  int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : SEEK_END;
  off_t pos = ::lseek(Fd(), static_cast<off_t>(lOff), whence);
  if (pos < 0) {
    // lseek reports a position before the start of the file as EINVAL, which gets its own Windows
    // code.
    if (errno == EINVAL) {
      SetLastError(ERROR_NEGATIVE_SEEK);
      CFileException::ThrowOsError(ERROR_NEGATIVE_SEEK, m_strFileName);
    }
    ThrowLastErrno();
  }
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const {
  struct stat st;
  if (fstat(Fd(), &st) != 0) ThrowLastErrno();
  return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
  if (::ftruncate(Fd(), static_cast<off_t>(dwNewLen)) != 0) ThrowLastErrno();
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  BYTE* p = static_cast<BYTE*>(lpBuf);
  UINT total = 0;
  // One read may return fewer bytes than asked, so it repeats until the count is met or the file
  // ends. A signal (EINTR) only restarts the call.
  while (total < nCount) {
    ssize_t n = ::read(Fd(), p + total, nCount - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowLastErrno();
    }
    if (n == 0) break;
    total += static_cast<UINT>(n);
  }
  return total;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  const BYTE* p = static_cast<const BYTE*>(lpBuf);
  UINT total = 0;
  while (total < nCount) {
    ssize_t n = ::write(Fd(), p + total, nCount - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowLastErrno();
    }
    // No progress without an error would loop forever, so it is reported as a full disk.
    if (n == 0) {
      SetLastError(ERROR_DISK_FULL);
      AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
    }
    total += static_cast<UINT>(n);
  }
}

// Writes are unbuffered, so every byte is already with the OS and seen by
// every reader; nothing is forced to the disk.
void CFile::Flush() {
  if (m_hFile == hFileNull) return;
  struct stat st;
  // Only checks that the descriptor is still valid, so a bad handle throws here.
  if (fstat(Fd(), &st) != 0) ThrowLastErrno();
}

void CFile::Close() {
  int rc = 0;
  int err = 0;
  if (m_hFile != hFileNull) {
    rc = ::close(Fd());
    // Saved at once, because the steps below may change errno. It has meaning only when rc is not
    // 0.
    err = errno;
  }
  // The state is reset before the throw, so a failed close is not tried again by the destructor on
  // a descriptor number that may be in use elsewhere.
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  CString name = m_strFileName;
  m_strFileName.Empty();
  // On Linux the descriptor is already released when close returns EINTR, so that counts as
  // success.
  if (rc != 0 && err != EINTR) CFileException::ThrowErrno(err, name);
}

void CFile::Abort() {
  if (m_hFile != hFileNull) ::close(Fd());
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  m_strFileName.Empty();
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const {
  rStatus = CFileStatus();
  if (m_hFile == hFileNull || !qz::ReadStatus(std::string(), Fd(), rStatus)) return FALSE;
  // A name too long for the field is cut here, whereas the static GetStatus refuses it.
  qz::CopyErrorText(m_strFileName, rStatus.m_szFullName, MAX_PATH);
  return TRUE;
}

BOOL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus) {
  rStatus = CFileStatus();
  CString full = qz::FullPath(lpszFileName);
  // The field holds MAX_PATH bytes with the terminator, so a name may have at most MAX_PATH - 1;
  // the copy below relies on this.
  if (full.GetLength() >= MAX_PATH) return FALSE;
  std::string os = qz::ToOsPath(lpszFileName);
  if (os.empty() || !qz::ReadStatus(os, -1, rStatus)) return FALSE;
  std::memcpy(rStatus.m_szFullName, full.GetString(), static_cast<size_t>(full.GetLength()) + 1);
  return TRUE;
}

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName) {
  std::string from = qz::ToOsPath(lpszOldName);
  std::string to = qz::ToOsPath(lpszNewName);
  LONG code = ERROR_SUCCESS;
  if (from.empty() || to.empty()) {
    code = ERROR_PATH_NOT_FOUND;
  } else if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
    int err = errno;
    if (err == EINVAL) {  // a file system without the no-replace rename
      struct stat st;
      // lstat does not follow links, so a link to a missing file still counts as an existing name.
      if (::lstat(to.c_str(), &st) == 0) {
        code = ERROR_ALREADY_EXISTS;
      } else if (::rename(from.c_str(), to.c_str()) != 0) {
        code = qz::OsErrorOfPath(errno, from);
      }
    } else {
      code = err == EEXIST ? ERROR_ALREADY_EXISTS : qz::OsErrorOfPath(err, from);
    }
  }
  if (code != ERROR_SUCCESS) {
    SetLastError(static_cast<DWORD>(code));
    CFileException::ThrowOsError(code, lpszOldName);
  }
}

void CFile::Remove(LPCTSTR lpszFileName) {
  std::string os = qz::ToOsPath(lpszFileName);
  LONG code = ERROR_SUCCESS;
  if (os.empty()) {
    code = ERROR_PATH_NOT_FOUND;
  } else if (::unlink(os.c_str()) != 0) {
    code = qz::OsErrorOfPath(errno, os);
  }
  if (code != ERROR_SUCCESS) {
    SetLastError(static_cast<DWORD>(code));
    CFileException::ThrowOsError(code, lpszFileName);
  }
}
