/*
 * Provides the Win32 folder listing on top of CFileFind, and the path calls _access and
 * _splitpath. FindFirstFileA puts a Listing on the heap and hands out its address as the handle;
 * the set behind Live() records the open ones, and FindNextFileA and FindClose look a handle up
 * there before using it. g_lock guards that set, not the listings, so calls on one listing must
 * not overlap. CFileFind works one step ahead: its FindNextFile makes a match current and tells
 * whether another follows, which the listing remembers for the next call.
 */
#include "platform/win/FindFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/afx/FileFind.h"
#include "platform/win/CodePage.h"
#include "platform/win/OsPath.h"
#include "platform/win/WinConst.h"

#ifndef ERROR_NO_MORE_FILES
#define ERROR_NO_MORE_FILES 18
#endif

namespace {

// Belongs to the holder of the handle from FindFirstFileA until FindClose deletes it.
struct Listing {
  CFileFind find;
  bool more = false;  // whether a match follows the one last reported
};

std::mutex g_lock;
// Callers hold g_lock. The set is never deleted, so it can still be used while static objects are
// destroyed at exit.
std::set<Listing*>& Live() {
  static std::set<Listing*>* live = new std::set<Listing*>;
  return *live;
}

// Moves the start from 1970 to 1601 by adding the seconds between them, then counts in
// 100-nanosecond steps: time 1 gives 116444736010000000, split into its low and high 32 bits.
FILETIME FileTimeOf(const CTime& time) {
  const unsigned long long steps = (static_cast<unsigned long long>(time.GetTime()) + 11644473600ull) * 10000000ull;
  return FILETIME{static_cast<DWORD>(steps), static_cast<DWORD>(steps >> 32)};
}

// Copies at most size - 1 bytes of text, ending on a whole character.
void CopyCut(char* out, std::size_t size, const char* text, std::size_t length) {
  if (out == nullptr || size == 0) return;
  std::size_t n = 0;
  while (n < length) {
    const std::size_t step =
        (qz::IsCp949LeadByte(static_cast<unsigned char>(text[n])) && n + 1 < length) ? 2 : 1;
    // One byte is kept for the terminator. With size 4, "ab" and a double-byte character stop at n
    // = 2, since 2 + 2 is more than 3, and only "ab" is copied.
    if (n + step > size - 1) break;
    n += step;
  }
  std::memcpy(out, text, n);
  out[n] = '\0';
}

void Fill(const CFileFind& find, LPWIN32_FIND_DATAA data) {
  // Clearing everything first leaves zero in the reserved fields, the alternate name and any time
  // that CFileFind cannot give.
  std::memset(data, 0, sizeof(*data));
  const CString name = find.GetFileName();
  DWORD attributes = find.IsDirectory() ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  if (find.IsReadOnly()) attributes |= FILE_ATTRIBUTE_READONLY;
  if (name.GetLength() > 0 && name[0] == '.' && !find.IsDots()) attributes |= FILE_ATTRIBUTE_HIDDEN;
  data->dwFileAttributes = attributes;
  CTime time;
  if (find.GetCreationTime(time)) data->ftCreationTime = FileTimeOf(time);
  if (find.GetLastAccessTime(time)) data->ftLastAccessTime = FileTimeOf(time);
  if (find.GetLastWriteTime(time)) data->ftLastWriteTime = FileTimeOf(time);
  const ULONGLONG length = find.GetLength();
  // A length of 5 GiB, 0x140000000, gives 1 here and 0x40000000 in the low half.
  data->nFileSizeHigh = static_cast<DWORD>(length >> 32);
  data->nFileSizeLow = static_cast<DWORD>(length);
  CopyCut(data->cFileName, sizeof(data->cFileName), name, static_cast<std::size_t>(name.GetLength()));
}

// The length of the character at i of a text of the given length.
std::size_t CharAt(const char* text, std::size_t i, std::size_t length) {
  // A lead byte that ends the text counts as one byte, so a step never goes past the length.
  return (qz::IsCp949LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < length) ? 2 : 1;
}

}  // namespace

HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data) {
  if (pattern == nullptr || data == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  auto listing = std::make_unique<Listing>();
  if (!listing->find.FindFile(pattern)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // FindFile only starts the search; this call makes the first match current, so it must come
  // before Fill.
  listing->more = listing->find.FindNextFile() != FALSE;
  Fill(listing->find, data);
  std::lock_guard<std::mutex> guard(g_lock);
  Live().insert(listing.get());
  // The set holds a plain pointer, so ownership passes to the caller here.
  return listing.release();
}

BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA data) {
  Listing* listing = static_cast<Listing*>(find);
  {
    std::lock_guard<std::mutex> guard(g_lock);
    // Only the pointer's value is compared, so an unknown or closed handle is turned away without
    // being dereferenced. Null data gets the same error.
    if (Live().count(listing) == 0 || data == nullptr) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
  }
  if (!listing->more) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  listing->more = listing->find.FindNextFile() != FALSE;
  Fill(listing->find, data);
  return TRUE;
}

BOOL FindClose(HANDLE find) {
  Listing* listing = static_cast<Listing*>(find);
  {
    std::lock_guard<std::mutex> guard(g_lock);
    // Lookup and removal are one step under the lock, so of two calls closing the same listing
    // only one goes on to delete it.
    if (Live().erase(listing) == 0) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
  }
  delete listing;
  return TRUE;
}

int _access(const char* path, int mode) {
  // Bits other than 2 and 4 are refused, so mode 1 gives EINVAL.
  if (path == nullptr || (mode & ~6) != 0) {
    errno = EINVAL;
    return -1;
  }
  const std::string os = qz::ToOsPath(path);
  if (os.empty()) {
    errno = ENOENT;
    return -1;
  }
  int how = F_OK;
  if (mode & 2) how |= W_OK;
  if (mode & 4) how |= R_OK;
  return access(os.c_str(), how) == 0 ? 0 : -1;
}

void _splitpath(const char* path, char* drive, std::size_t driveSize, char* dir, std::size_t dirSize, char* name,
                std::size_t nameSize, char* ext, std::size_t extSize) {
  if (path == nullptr) path = "";
  const std::size_t length = std::strlen(path);
  std::size_t start = 0;
  if (length >= 2 && path[1] == ':' && !qz::IsCp949LeadByte(static_cast<unsigned char>(path[0]))) start = 2;
  std::size_t afterSeparator = start;  // one past the last separator
  std::size_t lastDot = std::string::npos;
  // "C:\a.b\c.txt" gives drive "C:", folder "\a.b\", name "c" and extension ".txt". Going by whole
  // characters keeps a trail byte from being tested as a separator or dot.
  for (std::size_t i = start; i < length; i += CharAt(path, i, length)) {
    if (path[i] == '\\' || path[i] == '/') {
      afterSeparator = i + 1;
      // A dot before a separator belongs to a folder: "a.b\c" has no extension.
      lastDot = std::string::npos;
    } else if (path[i] == '.') {
      lastDot = i;
    }
  }
  // Without a dot the name runs to the end and the extension is empty; ".profile" is all extension
  // with an empty name.
  const std::size_t nameEnd = lastDot != std::string::npos ? lastDot : length;
  CopyCut(drive, driveSize, path, start);
  CopyCut(dir, dirSize, path + start, afterSeparator - start);
  CopyCut(name, nameSize, path + afterSeparator, nameEnd - afterSeparator);
  CopyCut(ext, extSize, path + nameEnd, length - nameEnd);
}
