// Folder listing as FindFirstFile and FindNextFile give it, and the two C
// runtime path calls _access and _splitpath, in the system's path form ('\'
// separators, code page 949; '/' accepted; through the file-name conversion).
//
// A listing reports FILE_ATTRIBUTE_DIRECTORY for folders and
// FILE_ATTRIBUTE_ARCHIVE for files (with FILE_ATTRIBUTE_READONLY when the
// owner may not write); names starting with '.' other than "." and ".." are
// FILE_ATTRIBUTE_HIDDEN, as such names are hidden on this system; nothing is
// a system file. Names come in the order of CFileFind (by name).
#pragma once

#include <cstddef>

#include "platform/win/WinConst.h"
#include "platform/win/WinTypes.h"

typedef struct _WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;    // 100-nanosecond steps since 1601 (UTC)
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];   // a longer name is cut on a whole character
  CHAR cAlternateFileName[14];
} WIN32_FIND_DATAA, WIN32_FIND_DATA, *LPWIN32_FIND_DATAA, *LPWIN32_FIND_DATA;

// INVALID_HANDLE_VALUE when nothing matches (ERROR_FILE_NOT_FOUND).
HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data);
inline HANDLE FindFirstFile(LPCSTR pattern, LPWIN32_FIND_DATAA data) { return FindFirstFileA(pattern, data); }
// FALSE after the last match (ERROR_NO_MORE_FILES) and for a handle that is no listing.
BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA data);
inline BOOL FindNextFile(HANDLE find, LPWIN32_FIND_DATAA data) { return FindNextFileA(find, data); }
BOOL FindClose(HANDLE find);

// 0 when the file or folder exists and allows the access asked for (mode 0
// existence, 2 writing, 4 reading, 6 both), else -1 with errno set.
int _access(const char* path, int mode);

// Splits a path into its drive ("C:"), folder (up to and including the last
// separator), name and extension (from the last '.' of the last element).
// Each part goes to its buffer of the given size (a null buffer or size 0
// skips the part) and is cut to what fits with its terminator, never inside
// a double-byte character.
void _splitpath(const char* path, char* drive, std::size_t driveSize, char* dir, std::size_t dirSize, char* name,
                std::size_t nameSize, char* ext, std::size_t extSize);
