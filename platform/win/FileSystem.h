// Files and folders with Windows semantics, in the system's path form ('\'
// separators, code page 949; '/' accepted). Failures return FALSE (or the
// documented error value) and set GetLastError.
#pragma once

#include "platform/win/WinConst.h"
#include "platform/win/WinTypes.h"

// The executable's path (qz::ModulePath, which the host may override); the
// module handle is not looked at. A buffer too small gets the path cut to
// size - 1 characters, the result is size and the error ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);
inline DWORD GetModuleFileName(HMODULE module, LPSTR fileName, DWORD size) {
  return GetModuleFileNameA(module, fileName, size);
}

// Folders: CSIDL_PERSONAL is the XDG documents folder (XDG_DOCUMENTS_DIR of
// $XDG_CONFIG_HOME/user-dirs.dirs, $HOME/.config when unset), else
// $HOME/Documents; CSIDL_DESKTOP and CSIDL_DESKTOPDIRECTORY the XDG desktop
// folder, else $HOME/Desktop; CSIDL_APPDATA $XDG_CONFIG_HOME (or
// $HOME/.config); CSIDL_LOCAL_APPDATA $XDG_DATA_HOME (or $HOME/.local/share).
// A missing folder is made when create is set (or CSIDL_FLAG_CREATE is in
// the folder number). Without create its path is given all the same: these
// folders always exist on Windows, so callers do not expect a failure here.
// Other folder numbers fail. path holds MAX_PATH characters.
BOOL SHGetSpecialFolderPathA(HWND owner, LPSTR path, int folder, BOOL create);
inline BOOL SHGetSpecialFolderPath(HWND owner, LPSTR path, int folder, BOOL create) {
  return SHGetSpecialFolderPathA(owner, path, folder, create);
}

// FILE_ATTRIBUTE_DIRECTORY for folders, FILE_ATTRIBUTE_ARCHIVE for files, with
// FILE_ATTRIBUTE_READONLY when the owner may not write.
DWORD GetFileAttributesA(LPCSTR path);
inline DWORD GetFileAttributes(LPCSTR path) { return GetFileAttributesA(path); }
// FILE_ATTRIBUTE_READONLY takes every write permission away; without it the
// owner may write again. The other attributes are accepted and not kept.
BOOL SetFileAttributesA(LPCSTR path, DWORD attributes);
inline BOOL SetFileAttributes(LPCSTR path, DWORD attributes) { return SetFileAttributesA(path, attributes); }

// A read-only file is not deleted (ERROR_ACCESS_DENIED), as on Windows.
BOOL DeleteFileA(LPCSTR path);
inline BOOL DeleteFile(LPCSTR path) { return DeleteFileA(path); }
// Copies contents, permissions and the modification time; an existing
// read-only target is not replaced.
BOOL CopyFileA(LPCSTR from, LPCSTR to, BOOL failIfExists);
inline BOOL CopyFile(LPCSTR from, LPCSTR to, BOOL failIfExists) { return CopyFileA(from, to, failIfExists); }
// Fails when the target exists; files move across file systems too.
BOOL MoveFileA(LPCSTR from, LPCSTR to);
inline BOOL MoveFile(LPCSTR from, LPCSTR to) { return MoveFileA(from, to); }
// MOVEFILE_REPLACE_EXISTING replaces an existing file in one step (never a
// folder or a read-only file: ERROR_ACCESS_DENIED); a move to another file
// system copies only with MOVEFILE_COPY_ALLOWED (else ERROR_NOT_SAME_DEVICE).
BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags);
inline BOOL MoveFileEx(LPCSTR from, LPCSTR to, DWORD flags) { return MoveFileExA(from, to, flags); }
BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES security);
inline BOOL CreateDirectory(LPCSTR path, LPSECURITY_ATTRIBUTES security) { return CreateDirectoryA(path, security); }
BOOL RemoveDirectoryA(LPCSTR path);
inline BOOL RemoveDirectory(LPCSTR path) { return RemoveDirectoryA(path); }

// $TMPDIR, else /tmp, ending in '\'. Returns the length without the NUL, or
// the size needed with the NUL when the buffer is too small.
DWORD GetTempPathA(DWORD size, LPSTR buffer);
inline DWORD GetTempPath(DWORD size, LPSTR buffer) { return GetTempPathA(size, buffer); }
