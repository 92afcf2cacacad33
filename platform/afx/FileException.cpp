/*
 * Turns failed file operations into thrown CFileException objects. Two tables do the translation:
 * a POSIX errno first becomes a Windows error code, and that code then becomes a cause, so both
 * kinds of failure share one path to the throw. The message text is built only when
 * GetErrorMessage asks for it, from the cause and the file name and not from the code.
 */
#include "platform/afx/FileException.h"

#include <cerrno>

IMPLEMENT_DYNAMIC(CFileException, CException)

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName) {}

// Several codes share one cause, so the code cannot be worked out from the cause; m_lOsError keeps
// the exact one.
int CFileException::OsErrorToException(LONG lOsError) {
  switch (lOsError) {
    case ERROR_SUCCESS: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED: return accessDenied;
    case ERROR_INVALID_HANDLE: return fileNotFound;
    case ERROR_INVALID_DRIVE: return badPath;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_NOT_SAME_DEVICE: return badPath;
    case ERROR_WRITE_PROTECT: return accessDenied;
    case ERROR_NOT_READY: return hardIO;
    case ERROR_SEEK: return badSeek;
    case ERROR_WRITE_FAULT: return accessDenied;
    case ERROR_READ_FAULT: return badSeek;
    case ERROR_GEN_FAILURE: return hardIO;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_HANDLE_EOF: return endOfFile;
    case ERROR_HANDLE_DISK_FULL: return diskFull;
    case ERROR_FILE_EXISTS: return accessDenied;
    case ERROR_ALREADY_EXISTS: return accessDenied;
    case ERROR_DISK_FULL: return diskFull;
    case ERROR_INVALID_NAME: return badPath;
    case ERROR_NEGATIVE_SEEK: return badSeek;
    case ERROR_BAD_PATHNAME: return badPath;
    case ERROR_FILENAME_EXCED_RANGE: return badPath;
    default: return genericException;
  }
}

int CFileException::ErrnoToException(int nErrno) { return OsErrorToException(qz::OsErrorFromErrno(nErrno)); }

void CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName) {
  AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void CFileException::ThrowErrno(int nErrno, LPCTSTR lpszFileName) {
  // Translating first means m_lOsError receives a Windows code and not the errno: EROFS becomes
  // ERROR_WRITE_PROTECT, which ThrowOsError turns into accessDenied.
  ThrowOsError(qz::OsErrorFromErrno(nErrno), lpszFileName);
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  if (pnHelpContext != nullptr) *pnHelpContext = 0;
  // Indexed by cause, so the order must follow the enum from none to endOfFile; a new cause needs
  // its text at the same place. Each text takes exactly one %s, the file name.
  static const char* const kTexts[] = {
      "No error occurred while accessing %s.",
      "An unknown error occurred while accessing %s.",
      "%s was not found.",
      "%s has an invalid path.",
      "%s could not be opened: too many files are open.",
      "Access to %s was denied.",
      "An invalid file handle was used with %s.",
      "%s is the current directory and cannot be removed.",
      "%s could not be created: the directory is full.",
      "A seek failed on %s.",
      "A hardware input/output error occurred while accessing %s.",
      "A sharing violation occurred while accessing %s.",
      "A locking violation occurred while accessing %s.",
      "The disk is full while accessing %s.",
      "The end of %s was passed.",
  };
  // m_cause is a public int and may hold a value outside the enum, which would index outside the
  // table; such a value gets the generic text.
  int cause = (m_cause >= none && m_cause <= endOfFile) ? m_cause : genericException;
  CString text;
  text.Format(kTexts[cause], m_strFileName.IsEmpty() ? "an unnamed file" : m_strFileName.GetString());
  qz::CopyErrorText(text, lpszError, nMaxError);
  return TRUE;
}

void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName) {
  // Throws a pointer to a heap object, so handlers must catch CFileException* or a base class
  // pointer, not a reference.
  throw new CFileException(cause, lOsError, lpszFileName);
}

namespace qz {

// ENOTEMPTY and ENOMEM give codes that OsErrorToException has no case for, so their cause is
// genericException while the code still tells them apart. Unlisted values become
// ERROR_INVALID_PARAMETER, which ends the same way.
LONG OsErrorFromErrno(int nErrno) {
  switch (nErrno) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ELOOP: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EROFS: return ERROR_WRITE_PROTECT;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EEXIST: return ERROR_FILE_EXISTS;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EIO: return ERROR_GEN_FAILURE;
    case EBUSY:
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ESPIPE: return ERROR_SEEK;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_INVALID_PARAMETER;
  }
}

}  // namespace qz
