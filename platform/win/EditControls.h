// The edit control ("Edit") and the combo box ("ComboBox") with its edit,
// the caret and an in-process clipboard.
//
// An edit holds its text (the window text), a selection with the caret at
// one end, and a modify flag. Characters are placed with the fixed metrics of
// the default GUI font (platform/win/GdiText.h): a single-byte character 6
// pixels, a double-byte one 12, from x = 0 (no scrolling); EM_CHARFROMPOS
// answers the nearest character boundary. Typing (WM_CHAR) replaces the
// selection (lower-cased with ES_LOWERCASE, upper-cased with ES_UPPERCASE);
// Backspace and Delete remove the selection or one character; the arrow keys,
// Home and End move the caret (with Shift the selection grows); Control+C, X,
// V and A copy, cut, paste and select everything. Every change of the text
// (also by WM_SETTEXT, which puts the caret at the start and clears the
// modify flag) sends EN_CHANGE to the parent; the focus sends EN_SETFOCUS and
// EN_KILLFOCUS. A single-line edit does not take Enter (WM_GETDLGCODE).
//
// A combo box of style CBS_SIMPLE or CBS_DROPDOWN has an edit (id 1001) as
// its first child; its window text follows the edit's. Typing in the edit
// sends CBN_EDITCHANGE; the edit's focus CBN_SETFOCUS and CBN_KILLFOCUS.
// CB_SHOWDROPDOWN opens the list (CBN_DROPDOWN) and closes it (CBN_CLOSEUP).
// Up and Down in the edit choose the entry before or after the selection:
// the text becomes the entry, then CBN_SELENDOK and CBN_SELCHANGE.
//
// The caret is the one of the edit that moved it last: GetCaretPos answers
// its position in that edit's client coordinates.
#pragma once

#include <string>

#include "platform/win/Controls.h"
#include "platform/win/Message.h"

#define ES_CENTER 0x0001u
#define ES_RIGHT 0x0002u
#define ES_UPPERCASE 0x0008u
#define ES_LOWERCASE 0x0010u
#define ES_PASSWORD 0x0020u
#define ES_AUTOVSCROLL 0x0040u
#define ES_NOHIDESEL 0x0100u
#define ES_WANTRETURN 0x1000u
#define ES_NUMBER 0x2000u

#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_MAXTEXT 0x0501

#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_SCROLLCARET 0x00B7
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_GETLINECOUNT 0x00BA
#define EM_REPLACESEL 0x00C2
#define EM_LIMITTEXT 0x00C5
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_SETREADONLY 0x00CF
#define EM_POSFROMCHAR 0x00D6
#define EM_CHARFROMPOS 0x00D7

#define CBS_SIMPLE 0x0001u
#define CBS_AUTOHSCROLL 0x0040u

#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10

#define CB_GETEDITSEL 0x0140
#define CB_LIMITTEXT 0x0141
#define CB_SETEDITSEL 0x0142
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETDROPPEDSTATE 0x0157
#define CB_FINDSTRINGEXACT 0x0158
#define CB_GETDROPPEDWIDTH 0x015F
#define CB_SETDROPPEDWIDTH 0x0160

#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

BOOL CreateCaret(HWND window, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(LPPOINT point);

namespace qz {

// The clipboard of the process: text only, code page 949.
void SetClipboardText(const std::string& text);
std::string GetClipboardText();

// The procedures of the edit and the combo box (registered under their class names).
WNDPROC EditProcedure();
WNDPROC ComboBoxProcedure();

}  // namespace qz
