// Path text functions of the shell, in the system's path form. They accept '\'
// and '/' as separators, step over double-byte characters whole (a trail byte
// 0x5C is no separator) and fail for a path of MAX_PATH characters or more,
// as on Windows. A failed call leaves the buffer as it was.
#pragma once

#include "platform/win/WinTypes.h"

// Cuts the last element and its separator: "\a\b\c.txt" -> "\a\b",
// "\a\b\" -> "\a\b", "\a" -> "\", "C:\a" -> "C:\", "a" -> "". FALSE when
// nothing was cut (a root or an empty path).
BOOL PathRemoveFileSpecA(LPSTR path);
inline BOOL PathRemoveFileSpec(LPSTR path) { return PathRemoveFileSpecA(path); }

// Joins more to path with one '\' (more's leading separators are dropped; a
// more with a drive letter replaces path), then resolves "." and ".."
// elements, never above the root. path holds MAX_PATH characters; a result
// that does not fit fails.
BOOL PathAppendA(LPSTR path, LPCSTR more);
inline BOOL PathAppend(LPSTR path, LPCSTR more) { return PathAppendA(path, more); }

// FALSE for a path from a root ("\a", "/a") or with a drive letter ("C:\a",
// "C:a"), TRUE for any other (an empty one too).
BOOL PathIsRelativeA(LPCSTR path);
inline BOOL PathIsRelative(LPCSTR path) { return PathIsRelativeA(path); }

// TRUE when a file or folder of that name exists.
BOOL PathFileExistsA(LPCSTR path);
inline BOOL PathFileExists(LPCSTR path) { return PathFileExistsA(path); }

namespace qz {

// Whether one element of the path is "..", which leads out of the folder the
// path is taken in ("..\x", "a/../../x"; "..x" and "x.." are names).
bool PathHasParentElement(LPCSTR path);

}  // namespace qz
