/*
 * Carries out the Win32 file and folder calls with POSIX calls and std::filesystem. A path
 * argument first goes through OsName, which gives its OS form or sets the error; a failed system
 * call then passes its errno through Fail and ErrorOf, which store the Windows code for
 * GetLastError. The special folders and the temporary folder are worked out as OS paths and go
 * back to the caller through qz::FromOsPath. Both move calls try rename first and turn to
 * CopyFileA followed by unlink when the target lies on another file system and copying is allowed.
 */
#include "platform/win/FileSystem.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/win/CodePage.h"
#include "platform/win/OsPath.h"

namespace fs = std::filesystem;

namespace {

// A bare name such as "a.txt" has an empty parent, the current folder, which counts as existing.
// With the error_code, a failed query reads as false instead of throwing.
bool ParentExists(const std::string& osPath) {
  fs::path parent = fs::path(osPath).parent_path();
  std::error_code ec;
  return parent.empty() || fs::is_directory(parent, ec);
}

// ENOENT does not tell a missing file from a missing folder, while Windows has a code for each, so
// the parent is looked up: for "/tmp/x/a.txt" the result is ERROR_PATH_NOT_FOUND without "/tmp/x"
// and ERROR_FILE_NOT_FOUND with it.
DWORD ErrorOf(int error, const std::string& osPath) {
  switch (error) {
    case ENOENT: return ParentExists(osPath) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EBUSY: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_ACCESS_DENIED;
  }
}

// The error comes in as a value because the parent lookup in ErrorOf makes system calls of its
// own, which may change errno.
BOOL Fail(int error, const std::string& osPath) {
  SetLastError(ErrorOf(error, osPath));
  return FALSE;
}

BOOL Fail(DWORD code) {
  SetLastError(code);
  return FALSE;
}

// The OS form of a system path; false (with the error set) when it names no file.
bool OsName(LPCSTR path, std::string* os) {
  if (path == nullptr || *path == '\0') {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  *os = qz::ToOsPath(path);
  if (os->empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  return true;
}

// Only the owner's write bit counts: 0444 and 0464 are read-only, 0644 is not.
bool IsReadOnly(const struct stat& st) { return (st.st_mode & S_IWUSR) == 0; }

// An unset or empty HOME falls back on the user database; an empty result makes SpecialFolder fail
// for every folder number.
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  const passwd* pw = getpwuid(getuid());
  return pw != nullptr && pw->pw_dir != nullptr ? pw->pw_dir : "";
}

std::string EnvFolder(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  // XDG base folders must be absolute; anything else is ignored.
  return value != nullptr && value[0] == '/' ? std::string(value) : fallback;
}

// The value of one XDG_<name>_DIR line of user-dirs.dirs, empty when not set.
std::string UserDir(const std::string& home, const char* key) {
  std::ifstream in(EnvFolder("XDG_CONFIG_HOME", home + "/.config") + "/user-dirs.dirs");
  std::string line, result;
  const std::string prefix = std::string(key) + "=";
  while (std::getline(in, line)) {
    size_t start = line.find_first_not_of(" \t");
    // The prefix includes the '=', so a longer key that merely begins with this one does not
    // match.
    if (start == std::string::npos || line[start] == '#' || line.compare(start, prefix.size(), prefix) != 0) continue;
    std::string value = line.substr(start + prefix.size());
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t')) value.pop_back();
    // Trailing blanks are gone by now, so a closing quote is the last character. A lone quote
    // stays and is then skipped as no absolute path.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // With home "/home/u", "$HOME/Docs" becomes "/home/u/Docs".
    if (value.compare(0, 5, "$HOME") == 0) {
      value = home + value.substr(5);
    } else if (value.empty() || value[0] != '/') {
      continue;
    }
    while (value.size() > 1 && value.back() == '/') value.pop_back();
    result = value;  // the last line for a key wins
  }
  return result;
}

// Gives the folder in OS form without checking that it exists; empty means an unknown number or no
// home folder.
std::string SpecialFolder(int folder) {
  std::string home = HomeFolder();
  if (home.empty()) return "";
  switch (folder) {
    case CSIDL_PERSONAL: {
      std::string dir = UserDir(home, "XDG_DOCUMENTS_DIR");
      return dir.empty() ? home + "/Documents" : dir;
    }
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY: {
      std::string dir = UserDir(home, "XDG_DESKTOP_DIR");
      return dir.empty() ? home + "/Desktop" : dir;
    }
    case CSIDL_APPDATA: return EnvFolder("XDG_CONFIG_HOME", home + "/.config");
    case CSIDL_LOCAL_APPDATA: return EnvFolder("XDG_DATA_HOME", home + "/.local/share");
    default: return "";
  }
}

}  // namespace

DWORD GetModuleFileNameA(HMODULE, LPSTR fileName, DWORD size) {
  std::string path = qz::ModulePath();
  if (path.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  if (fileName == nullptr || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // The terminator needs room too: a path of 10 characters fits from size 11 on, while size 10
  // gets 9 characters and the NUL and returns 10.
  if (path.size() >= size) {
    std::memcpy(fileName, path.data(), size - 1);
    fileName[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(fileName, path.c_str(), path.size() + 1);
  return static_cast<DWORD>(path.size());
}

BOOL SHGetSpecialFolderPathA(HWND, LPSTR path, int folder, BOOL create) {
  if (path == nullptr) return Fail(static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  if (folder & CSIDL_FLAG_CREATE) create = TRUE;
  // The flag bits share the number with the folder, so they are masked off before the switch in
  // SpecialFolder compares it.
  std::string os = SpecialFolder(folder & ~CSIDL_FLAG_MASK);
  if (os.empty()) return Fail(static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  std::error_code ec;
  // Missing parents are made as well, and an existing folder is left as it is.
  if (create && !fs::is_directory(os, ec)) {
    fs::create_directories(os, ec);
    if (ec) return Fail(ec.value(), os);
  }
  std::string system = qz::FromOsPath(os);
  // The limit applies to the converted path, since its bytes are what the caller's buffer
  // receives; MAX_PATH - 1 is the longest that fits with the NUL.
  if (system.size() >= MAX_PATH) return Fail(static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
  std::memcpy(path, system.c_str(), system.size() + 1);
  return TRUE;
}

DWORD GetFileAttributesA(LPCSTR path) {
  std::string os;
  if (!OsName(path, &os)) return INVALID_FILE_ATTRIBUTES;
  struct stat st;
  // stat follows symbolic links, so a link shows the attributes of its target.
  if (stat(os.c_str(), &st) != 0) {
    Fail(errno, os);
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (IsReadOnly(st)) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes;
}

BOOL SetFileAttributesA(LPCSTR path, DWORD attributes) {
  std::string os;
  if (!OsName(path, &os)) return FALSE;
  struct stat st;
  if (stat(os.c_str(), &st) != 0) return Fail(errno, os);
  // The mask drops the file type and keeps the bits chmod takes. Setting and then clearing
  // read-only does not restore group or other write access: 0664 becomes 0444, then 0644.
  mode_t mode = st.st_mode & 07777;
  if (attributes & FILE_ATTRIBUTE_READONLY) {
    mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
  } else {
    mode |= S_IWUSR;
  }
  if (chmod(os.c_str(), mode) != 0) return Fail(errno, os);
  return TRUE;
}

BOOL DeleteFileA(LPCSTR path) {
  std::string os;
  if (!OsName(path, &os)) return FALSE;
  struct stat st;
  // lstat looks at a link itself, so a link to a folder is removed as a link and the folder stays.
  if (lstat(os.c_str(), &st) != 0) return Fail(errno, os);
  // The read-only test has to be made here, because unlink asks for write permission on the
  // containing folder, not on the file.
  if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && IsReadOnly(st))) {
    return Fail(static_cast<DWORD>(ERROR_ACCESS_DENIED));
  }
  if (unlink(os.c_str()) != 0) return Fail(errno, os);
  return TRUE;
}

BOOL CopyFileA(LPCSTR from, LPCSTR to, BOOL failIfExists) {
  std::string osFrom, osTo;
  if (!OsName(from, &osFrom) || !OsName(to, &osTo)) return FALSE;
  struct stat src;
  if (stat(osFrom.c_str(), &src) != 0) return Fail(errno, osFrom);
  if (S_ISDIR(src.st_mode)) return Fail(static_cast<DWORD>(ERROR_ACCESS_DENIED));
  struct stat dst;
  if (stat(osTo.c_str(), &dst) == 0) {
    if (failIfExists) return Fail(static_cast<DWORD>(ERROR_FILE_EXISTS));
    if (S_ISDIR(dst.st_mode) || IsReadOnly(dst)) return Fail(static_cast<DWORD>(ERROR_ACCESS_DENIED));
  }
  std::error_code ec;
  // Overwriting can be allowed in general because failIfExists and the protected targets have been
  // dealt with above.
  fs::copy_file(osFrom, osTo, fs::copy_options::overwrite_existing, ec);
  if (ec) return Fail(ec.value(), osTo);
  // Permissions and time follow the contents, as writing would set a new modification time. Their
  // failure does not fail the copy.
  chmod(osTo.c_str(), src.st_mode & 07777);
  fs::last_write_time(osTo, fs::last_write_time(osFrom, ec), ec);
  return TRUE;
}

BOOL MoveFileA(LPCSTR from, LPCSTR to) {
  std::string osFrom, osTo;
  if (!OsName(from, &osFrom) || !OsName(to, &osTo)) return FALSE;
  struct stat st;
  if (lstat(osFrom.c_str(), &st) != 0) return Fail(errno, osFrom);
  // rename would replace an existing target without notice, so it is looked for first; lstat also
  // finds a link whose target is gone.
  if (lstat(osTo.c_str(), &st) == 0) return Fail(static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  if (rename(osFrom.c_str(), osTo.c_str()) == 0) return TRUE;
  if (errno != EXDEV) return Fail(errno, osTo);
  // st was also handed to the check of the target, so the source is read again before its type is
  // tested.
  lstat(osFrom.c_str(), &st);
  if (!S_ISREG(st.st_mode)) return Fail(static_cast<DWORD>(ERROR_NOT_SAME_DEVICE));
  if (!CopyFileA(from, to, TRUE)) return FALSE;
  // If the source cannot be removed, the new copy is deleted so that the file does not end up in
  // both places. errno is saved first because the second unlink may change it.
  if (unlink(osFrom.c_str()) != 0) {
    int error = errno;
    unlink(osTo.c_str());
    return Fail(error, osFrom);
  }
  return TRUE;
}

BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
  // Without the replace flag an existing target is an error. MoveFileA already does this with
  // copying allowed; the rest of this branch is the same move, but reports another file system as
  // ERROR_NOT_SAME_DEVICE.
  if ((flags & MOVEFILE_REPLACE_EXISTING) == 0) {
    if ((flags & MOVEFILE_COPY_ALLOWED) != 0) return MoveFileA(from, to);
    std::string osFrom, osTo;
    if (!OsName(from, &osFrom) || !OsName(to, &osTo)) return FALSE;
    struct stat st;
    if (lstat(osFrom.c_str(), &st) != 0) return Fail(errno, osFrom);
    if (lstat(osTo.c_str(), &st) == 0) return Fail(static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    if (rename(osFrom.c_str(), osTo.c_str()) == 0) return TRUE;
    return errno == EXDEV ? Fail(static_cast<DWORD>(ERROR_NOT_SAME_DEVICE)) : Fail(errno, osTo);
  }
  std::string osFrom, osTo;
  if (!OsName(from, &osFrom) || !OsName(to, &osTo)) return FALSE;
  struct stat src;
  if (lstat(osFrom.c_str(), &src) != 0) return Fail(errno, osFrom);
  struct stat dst;
  // rename does not look at the target's own write permission, so read-only files are refused
  // here. A missing target passes the test.
  if (lstat(osTo.c_str(), &dst) == 0 && (S_ISDIR(dst.st_mode) || (S_ISREG(dst.st_mode) && IsReadOnly(dst)))) {
    return Fail(static_cast<DWORD>(ERROR_ACCESS_DENIED));
  }
  if (rename(osFrom.c_str(), osTo.c_str()) == 0) return TRUE;
  if (errno != EXDEV) return Fail(errno, osTo);
  if ((flags & MOVEFILE_COPY_ALLOWED) == 0 || !S_ISREG(src.st_mode)) {
    return Fail(static_cast<DWORD>(ERROR_NOT_SAME_DEVICE));
  }
  if (!CopyFileA(from, to, FALSE)) return FALSE;
  // Unlike in MoveFileA, the copy stays when the source cannot be removed: it may already have
  // overwritten the former target, which deleting it would not bring back.
  if (unlink(osFrom.c_str()) != 0) return Fail(errno, osFrom);
  return TRUE;
}

BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES) {
  std::string os;
  if (!OsName(path, &os)) return FALSE;
  if (mkdir(os.c_str(), 0777) != 0) {
    // ENOENT from mkdir concerns the path leading to the new folder, so it is reported as a path
    // error without asking ErrorOf.
    if (errno == ENOENT) return Fail(static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    return Fail(errno, os);
  }
  return TRUE;
}

BOOL RemoveDirectoryA(LPCSTR path) {
  std::string os;
  if (!OsName(path, &os)) return FALSE;
  // rmdir takes only an empty folder; one with entries normally fails with ERROR_DIR_NOT_EMPTY.
  if (rmdir(os.c_str()) != 0) return Fail(errno, os);
  return TRUE;
}

DWORD GetTempPathA(DWORD size, LPSTR buffer) {
  const char* tmp = std::getenv("TMPDIR");
  std::string os = (tmp != nullptr && tmp[0] == '/') ? tmp : "/tmp";
  while (os.size() > 1 && os.back() == '/') os.pop_back();
  std::string system = qz::FromOsPath(os);
  if (system.back() != '\\') system += '\\';
  // A result larger than size tells the caller that nothing was written: a path of 10 characters
  // with size 10 returns 11, with size 11 it is copied and returns 10.
  if (buffer == nullptr || system.size() + 1 > size) return static_cast<DWORD>(system.size() + 1);
  std::memcpy(buffer, system.c_str(), system.size() + 1);
  return static_cast<DWORD>(system.size());
}
