// The scroll bar ("ScrollBar") and slider ("msctls_trackbar32") controls,
// registered window classes made like any window (CWnd::Create with the
// class name, or a dialog template).
//
// A scroll bar keeps a range, a page and a position (kept between the
// minimum and maximum − page + 1). A left-button press on it scrolls as the
// arrows and the page areas do on Windows (the arrows are SM_CYVSCROLL long
// for a vertical bar, SM_CXHSCROLL for a horizontal one; the thumb is not
// dragged): its parent gets WM_VSCROLL (SBS_VERT) or WM_HSCROLL with the
// code and the bar's handle, then SB_ENDSCROLL. The bar moves nothing itself.
//
// A slider keeps a range (0 to 100 until set), a position inside it, a line
// size (1) and a page size (20). The arrow keys, Page Up, Page Down, Home and
// End move the position and tell the parent with WM_HSCROLL (WM_VSCROLL with
// TBS_VERT) and the TB_ code, then TB_ENDTRACK; TBM_SETPOS tells nobody.
#pragma once

#include "platform/win/Message.h"

// Scroll-bar styles.
#define SBS_HORZ 0x0000u
#define SBS_VERT 0x0001u
#define SBS_TOPALIGN 0x0002u
#define SBS_LEFTALIGN 0x0002u
#define SBS_BOTTOMALIGN 0x0004u
#define SBS_RIGHTALIGN 0x0004u
#define SBS_SIZEGRIP 0x0010u

// WM_VSCROLL and WM_HSCROLL codes.
#define SB_LINEUP 0
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_BOTTOM 7
#define SB_ENDSCROLL 8

#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2

#define SIF_RANGE 0x0001u
#define SIF_PAGE 0x0002u
#define SIF_POS 0x0004u
#define SIF_DISABLENOSCROLL 0x0008u
#define SIF_TRACKPOS 0x0010u
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)

typedef struct tagSCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int nMin;
  int nMax;
  UINT nPage;
  int nPos;
  int nTrackPos;
} SCROLLINFO, *LPSCROLLINFO;
typedef const SCROLLINFO* LPCSCROLLINFO;

#define SBM_SETPOS 0x00E0
#define SBM_GETPOS 0x00E1
#define SBM_SETRANGE 0x00E2
#define SBM_GETRANGE 0x00E3
#define SBM_SETSCROLLINFO 0x00E9
#define SBM_GETSCROLLINFO 0x00EA

// Slider styles, messages and codes.
#define TBS_HORZ 0x0000u
#define TBS_VERT 0x0002u

#define TBM_GETPOS (WM_USER)
#define TBM_GETRANGEMIN (WM_USER + 1)
#define TBM_GETRANGEMAX (WM_USER + 2)
#define TBM_SETPOS (WM_USER + 5)
#define TBM_SETRANGE (WM_USER + 6)
#define TBM_SETRANGEMIN (WM_USER + 7)
#define TBM_SETRANGEMAX (WM_USER + 8)
#define TBM_SETPAGESIZE (WM_USER + 21)
#define TBM_GETPAGESIZE (WM_USER + 22)
#define TBM_SETLINESIZE (WM_USER + 23)
#define TBM_GETLINESIZE (WM_USER + 24)

#define TB_LINEUP 0
#define TB_LINEDOWN 1
#define TB_PAGEUP 2
#define TB_PAGEDOWN 3
#define TB_THUMBPOSITION 4
#define TB_THUMBTRACK 5
#define TB_TOP 6
#define TB_BOTTOM 7
#define TB_ENDTRACK 8

#define WC_SCROLLBAR "ScrollBar"
#define TRACKBAR_CLASS "msctls_trackbar32"

namespace qz {
// Registers the two classes (done before main; callable again).
void RegisterScrollControls();
}  // namespace qz
