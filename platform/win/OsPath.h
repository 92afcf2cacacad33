// Paths inside the system use '\' and code page 949, as on Windows; these
// turn them into names the OS takes (and back).
#pragma once

#include <string>

#include "platform/win/WinTypes.h"

namespace qz {

// A system path to the OS form: '\' becomes '/', code page 949 becomes UTF-8,
// and a drive letter ("C:\x" or "C:/x") maps to the drive root set with
// SetDriveRoot (with none set the result is empty: such a path names no file).
std::string ToOsPath(LPCTSTR path);
// An OS path (UTF-8, '/') to the system form ('\', code page 949).
std::string FromOsPath(const std::string& osPath);

// The folder that a path with a drive letter is taken to be under; empty clears it.
void SetDriveRoot(const std::string& osFolder);

// The executable's path in the system form; SetModulePath overrides it (the
// host and tests use this to choose the folder the system looks for data in).
std::string ModulePath();
void SetModulePath(const std::string& systemPath);

// The system's fonts folder in the system form, which the host sets as it
// sets the executable's path (there is no fixed fonts folder to ask for);
// empty until set.
std::string FontsFolder();
void SetFontsFolder(const std::string& systemPath);

}  // namespace qz
