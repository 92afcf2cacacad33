// Saving a file so that a failed save never costs the file it replaces.
//
// The new contents go to a temporary file beside the target; only once they
// are complete and the temporary is closed without error is it renamed over
// the target, in one step, with the target's permissions. A failure anywhere
// (a full disk, a size limit, a close that reports an error) removes the
// temporary and leaves the target as it was, byte for byte.
//
// A symbolic link is followed: the file it leads to is replaced and the link
// stays. A target that is a folder or read-only is not replaced
// (ERROR_ACCESS_DENIED). A target that is no plain file (a device, a pipe) is
// written in place, as renaming over it would take it away.
#pragma once

#include <functional>

#include "platform/win/WinTypes.h"

class CArchive;
class CFile;
class CFileException;

namespace qz {

// Writes path through write, which fills the file it is handed and throws a
// CException when it cannot. file is the object the temporary is opened in
// (a class of the caller's own may stand in). FALSE when the target was not
// replaced; pError, when given, then holds the cause and the OS error.
BOOL SaveReplacing(CFile& file, LPCTSTR path, const std::function<void(CFile&)>& write,
                   CFileException* pError = nullptr);
BOOL SaveReplacing(LPCTSTR path, const std::function<void(CFile&)>& write, CFileException* pError = nullptr);

// The same through a storing archive on the file (with a buffer of
// bufferSize bytes), closed before the file is.
BOOL StoreReplacing(CFile& file, LPCTSTR path, const std::function<void(CArchive&)>& store, UINT bufferSize = 4096,
                    CFileException* pError = nullptr);
BOOL StoreReplacing(LPCTSTR path, const std::function<void(CArchive&)>& store, UINT bufferSize = 4096,
                    CFileException* pError = nullptr);

}  // namespace qz
