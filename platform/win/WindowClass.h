// Window classes, the desktop window and the walk over a window's relatives.
//
// One registry of window classes by name (compared without regard to case).
// A window made with a registered class's name gets the class's procedure as
// its procedure's fall-back (CWnd::DefWindowProc calls it), and GetClassName
// answers the name as the window was made with it. Names that were never
// registered still make windows, with no class procedure.
//
// The desktop window is a visible window of the screen's size at (0, 0) that
// belongs to no thread: windows made with it as parent lie in screen
// coordinates; it is never destroyed and answers every message with 0.
#pragma once

#include "platform/win/Message.h"

typedef WORD ATOM;

#define ERROR_CLASS_ALREADY_EXISTS 1410
#define ERROR_CLASS_DOES_NOT_EXIST 1411

// Class styles.
#define CS_VREDRAW 0x0001u
#define CS_HREDRAW 0x0002u
#define CS_DBLCLKS 0x0008u
#define CS_OWNDC 0x0020u
#define CS_CLASSDC 0x0040u
#define CS_PARENTDC 0x0080u
#define CS_NOCLOSE 0x0200u
#define CS_SAVEBITS 0x0800u
#define CS_GLOBALCLASS 0x4000u

// GetWindow.
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5

typedef struct tagWNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
} WNDCLASSA, WNDCLASS, *LPWNDCLASSA, *LPWNDCLASS;

// A new class's atom (from 0xC000 up, atoms given back by UnregisterClass
// first); 0 when the name is empty or taken (ERROR_CLASS_ALREADY_EXISTS), or
// when the 16,384 atoms are all in use (ERROR_NOT_ENOUGH_MEMORY). The
// registry keeps its own copy of the name; the menu name is not kept.
ATOM RegisterClassA(const WNDCLASSA* windowClass);
inline ATOM RegisterClass(const WNDCLASSA* windowClass) { return RegisterClassA(windowClass); }
// Fills the description; lpszClassName points to the registry's copy. FALSE
// for a name never registered (ERROR_CLASS_DOES_NOT_EXIST).
BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, LPWNDCLASSA windowClass);
inline BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, LPWNDCLASSA windowClass) {
  return GetClassInfoA(instance, className, windowClass);
}

// Forgets the class and gives its atom back; FALSE for a name never
// registered (ERROR_CLASS_DOES_NOT_EXIST). Windows made with it keep their
// procedures.
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
inline BOOL UnregisterClass(LPCSTR className, HINSTANCE instance) { return UnregisterClassA(className, instance); }

HWND GetDesktopWindow();
// Children in the order they were made; null when there is no such window.
// GW_OWNER answers null (windows here have parents, no owners).
HWND GetWindow(HWND window, UINT command);

LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
inline LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcA(proc, window, message, wParam, lParam);
}

namespace qz {

// The procedure of a registered class; null for a name never registered.
WNDPROC ClassProcedure(LPCSTR className);
// Gives the window a new procedure and returns the one it had (null for no
// window): subclassing, as SetWindowLongPtr(GWLP_WNDPROC) does.
WNDPROC ExchangeWindowProcedure(HWND window, WNDPROC procedure);

}  // namespace qz
