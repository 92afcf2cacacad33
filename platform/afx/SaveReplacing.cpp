#include "platform/afx/SaveReplacing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <random>
#include <string>

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/afx/FileException.h"
#include "platform/win/CodePage.h"
#include "platform/win/OsPath.h"
#include "platform/win/WinConst.h"

namespace qz {

namespace {

// As many links as Linux itself follows before it gives up.
constexpr int kMaxLinks = 40;

std::string FolderOf(const std::string& os) {
  const size_t slash = os.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : os.substr(0, slash);
}

// The file that os finally names once every symbolic link on the way is
// followed (a link whose target is missing names that target); false, with
// errno set, for a loop or a link that cannot be read.
bool FollowLinks(std::string& os) {
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat st;
    if (::lstat(os.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(os.c_str(), link.data(), link.size());
    if (n < 0) return false;
    link.resize(static_cast<size_t>(n));
    os = !link.empty() && link[0] == '/' ? link : FolderOf(os) + "/" + link;
  }
  errno = ELOOP;
  return false;
}

// A new, empty file beside target, made here so that no other file is ever
// taken over; its OS name, or empty with the errno in error.
std::string MakeTemporary(const std::string& target, int& error) {
  static std::atomic<unsigned> counter{0};
  static const unsigned seed = std::random_device{}();
  const std::string folder = FolderOf(target);
  const std::string name = target.substr(target.find_last_of('/') + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const unsigned tag = seed ^ (static_cast<unsigned>(::getpid()) << 12) ^ counter.fetch_add(1);
    const std::string temporary = folder + "/." + name + "." + std::to_string(tag) + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return temporary;
    }
    if (errno != EEXIST) {
      error = errno;
      return std::string();
    }
  }
  error = EEXIST;
  return std::string();
}

void SetError(CFileException* pError, LONG code, LPCTSTR path) {
  SetLastError(static_cast<DWORD>(code));
  if (pError == nullptr) return;
  pError->m_cause = CFileException::OsErrorToException(code);
  pError->m_lOsError = code;
  pError->m_strFileName = path;
}

// Runs write on the open file and closes it; false (the file aborted) when
// either throws a CException, with the cause in pError.
bool WriteAndClose(CFile& file, const std::function<void(CFile&)>& write, bool sync, LPCTSTR path,
                   CFileException* pError) {
  try {
    write(file);
    // Renaming a file whose blocks are not on the disk yet can leave an
    // empty file in the target's place after a crash.
    if (sync && ::fsync(FdFromHandle(file.m_hFile)) != 0) CFileException::ThrowErrno(errno, path);
    file.Close();
    return true;
  } catch (CException* e) {
    file.Abort();
    if (pError != nullptr) {
      if (auto* fe = dynamic_cast<CFileException*>(e)) {
        pError->m_cause = fe->m_cause;
        pError->m_lOsError = fe->m_lOsError;
      } else {
        pError->m_cause = CFileException::genericException;
        pError->m_lOsError = -1;
      }
      pError->m_strFileName = path;
    }
    e->Delete();
    return false;
  }
}

BOOL WriteInPlace(CFile& file, LPCTSTR path, const std::function<void(CFile&)>& write, CFileException* pError) {
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite, pError)) return FALSE;
  return WriteAndClose(file, write, false, path, pError) ? TRUE : FALSE;
}

}  // namespace

BOOL SaveReplacing(CFile& file, LPCTSTR path, const std::function<void(CFile&)>& write, CFileException* pError) {
  std::string target = ToOsPath(path);
  if (target.empty()) {
    SetError(pError, ERROR_PATH_NOT_FOUND, path);
    return FALSE;
  }
  if (!FollowLinks(target)) {
    SetError(pError, OsErrorFromErrno(errno), path);
    return FALSE;
  }
  struct stat old;
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists) {
    if (S_ISDIR(old.st_mode) || (S_ISREG(old.st_mode) && ((old.st_mode & S_IWUSR) == 0 ||
                                                           ::access(target.c_str(), W_OK) != 0))) {
      SetError(pError, ERROR_ACCESS_DENIED, path);
      return FALSE;
    }
    if (!S_ISREG(old.st_mode)) return WriteInPlace(file, path, write, pError);
  }
  int error = 0;
  const std::string temporary = MakeTemporary(target, error);
  if (temporary.empty()) {
    SetError(pError, OsErrorOfPath(error, target), path);
    return FALSE;
  }
  auto fail = [&](LONG code) {
    ::unlink(temporary.c_str());
    if (code != ERROR_SUCCESS) SetError(pError, code, path);
    return FALSE;
  };
  if (exists) {
    // The replacement keeps the owner where it may and the permissions.
    // Only a privileged process may hand a file on: otherwise the saver
    // stays its owner.
    [[maybe_unused]] const int handedOn = ::chown(temporary.c_str(), old.st_uid, old.st_gid);
    if (::chmod(temporary.c_str(), old.st_mode & 07777) != 0) return fail(OsErrorFromErrno(errno));
  }
  if (!file.Open(FromOsPath(temporary).c_str(), CFile::modeWrite, pError)) return fail(ERROR_SUCCESS);
  if (!WriteAndClose(file, write, exists, path, pError)) return fail(ERROR_SUCCESS);
  if (::rename(temporary.c_str(), target.c_str()) != 0) return fail(OsErrorOfPath(errno, target));
  return TRUE;
}

BOOL SaveReplacing(LPCTSTR path, const std::function<void(CFile&)>& write, CFileException* pError) {
  CFile file;
  return SaveReplacing(file, path, write, pError);
}

BOOL StoreReplacing(CFile& file, LPCTSTR path, const std::function<void(CArchive&)>& store, UINT bufferSize,
                    CFileException* pError) {
  return SaveReplacing(
      file, path,
      [&](CFile& f) {
        CArchive ar(&f, CArchive::store, static_cast<int>(bufferSize));
        try {
          store(ar);
          ar.Close();
        } catch (...) {
          ar.Abort();
          throw;
        }
      },
      pError);
}

BOOL StoreReplacing(LPCTSTR path, const std::function<void(CArchive&)>& store, UINT bufferSize,
                    CFileException* pError) {
  CFile file;
  return StoreReplacing(file, path, store, bufferSize, pError);
}

}  // namespace qz
