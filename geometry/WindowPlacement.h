// PlaceWindow: moves a window to one of nine places of a reference rectangle,
// for dialogs.
#pragma once

#include "platform/afx/Wnd.h"

// nPos is the place in a 3 x 3 grid, row by row from the top left (0) to the
// bottom right (8); any other value is the centre (4). The reference is
// pRef's screen rectangle (pWnd's parent when pRef is null), or the full
// screen when there is none or nMode is 1. A negative x or y becomes 0. The
// size stays; the window comes to the top. Returns SetWindowPos's result
// (FALSE for a null pWnd).
BOOL PlaceWindow(CWnd* pWnd, UINT nPos, CWnd* pRef, int nMode);
