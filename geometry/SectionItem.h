// Names of the items of a bridge or road cross-section, in code page 949.
#pragma once

#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

// "" for an index outside the railway or road list.
CString GetSectionItemName(int index, BOOL railway);
// Index of the exact name in the list, -1 when absent.
int GetSectionItemIndex(CString name, BOOL railway);
