// The release of the Mesa library the WGL layer draws with, for a host's
// version report.
#pragma once

#include "platform/afx/String.h"

namespace qz {

// "OSMesa <major>.<minor>" of the headers built against, followed by
// ", OpenGL <version text>" read from a small off-screen context when one
// can be made. Call it with no context current on the thread; it leaves
// none current.
CString GetMesaVersion();

}  // namespace qz
