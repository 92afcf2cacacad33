// The standard controls as windows: edits, buttons (push buttons, check boxes,
// radio buttons), combo boxes and static texts, each a child window of class
// "Edit", "Button", "ComboBox" or "Static" made by CreateControlWindow.
//
// A control's text is its window text. A button keeps its check state and a
// combo box its list and selection; the messages below read and change them.
// Nothing is drawn. BM_CLICK is a click: an automatic check box toggles (an
// automatic radio button checks itself and clears the automatic radio buttons
// of its parent) and the parent gets WM_COMMAND (id, BN_CLICKED) with the
// button's handle; a click on a button with WS_DISABLED or hidden does nothing,
// and so does a click on a group box (a frame with a caption around others).
// A combo box of style CBS_SORT puts each added string in its place in the
// list (case aside, after the equal ones); every item carries a value
// (CB_SETITEMDATA, CB_GETITEMDATA), 0 when added.
#pragma once

#include "platform/win/Message.h"
#include "platform/win/WinRect.h"
#include "platform/win/WinTypes.h"

#define BS_PUSHBUTTON 0x0000u
#define BS_DEFPUSHBUTTON 0x0001u
#define BS_CHECKBOX 0x0002u
#define BS_AUTOCHECKBOX 0x0003u
#define BS_RADIOBUTTON 0x0004u
#define BS_GROUPBOX 0x0007u
#define BS_AUTORADIOBUTTON 0x0009u
#define BS_TYPEMASK 0x000Fu

#define ES_LEFT 0x0000u
#define ES_MULTILINE 0x0004u
#define ES_AUTOHSCROLL 0x0080u
#define ES_READONLY 0x0800u

#define CBS_DROPDOWN 0x0002u
#define CBS_DROPDOWNLIST 0x0003u
#define CBS_SORT 0x0100u

#define BN_CLICKED 0

#define BST_UNCHECKED 0
#define BST_CHECKED 1

#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_CLICK 0x00F5

#define CB_ERR (-1)
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_SETCURSEL 0x014E
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151

namespace qz {

// Makes a control of one of the four classes (null for another class name or
// a parent that is no window); the control is visible when its style has
// WS_VISIBLE and has the child id given.
HWND CreateControlWindow(LPCSTR className, LPCSTR text, DWORD style, const RECT& rect, HWND parent, int id);

// The procedures behind the classes: the combo box's list part (the combo
// box's own procedure passes its list messages to it), the button, the static text.
WNDPROC ComboBoxListProcedure();
WNDPROC ButtonProcedure();
WNDPROC StaticProcedure();

}  // namespace qz
