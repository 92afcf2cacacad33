// The DWG kit's identifiers of code pages, and the names DXF files give
// them in their header ("ANSI_949").
#pragma once

#include "platform/win/WinTypes.h"

namespace qz {

// The kit's identifier of a system code page; 0 for one it lacks.
int OdCodePageOfSystem(UINT systemCodePage);
// "ANSI_<system code page>" for a kit identifier; "ANSI_1252", the DXF
// default, for 0, UTF-16 and any identifier the table lacks.
const char* OdCodePageName(int kitCodePage);

}  // namespace qz
