// MakeFont: a GDI font from a face name and sizes, for dialogs. The caller
// owns the font and frees it with DeleteObject; null when none could be made.
#pragma once

#include "platform/afx/String.h"
#include "platform/win/GdiObject.h"

// Face names longer than LF_FACESIZE - 1 bytes are cut there.
HFONT MakeFont(CString strFace, int nHeight, int nWidth, int nWeight);
// Width nHeight / 2 and weight 100.
HFONT MakeFont(CString strFace, int nHeight);
