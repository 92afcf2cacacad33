// OutputDebugString: text for a debugger, which here goes to a handler the
// host or a test may install, and to standard error when none is installed.
#pragma once

#include <functional>

#include "platform/win/WinTypes.h"

void OutputDebugStringA(LPCSTR text);
inline void OutputDebugString(LPCSTR text) { OutputDebugStringA(text); }

namespace qz {

using DebugOutputHandler = std::function<void(LPCSTR text)>;
// Installs a handler (an empty one restores standard error) and returns the one before.
DebugOutputHandler SetDebugOutputHandler(DebugOutputHandler handler);

}  // namespace qz
