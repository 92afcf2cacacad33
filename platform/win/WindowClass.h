// Window classes: one registry of classes by name (compared without regard
// to case), and giving a window another procedure (subclassing).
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

// The system colour a class brush names as index + 1.
#ifndef COLOR_BTNFACE
#define COLOR_BTNFACE 15
#endif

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

// A new class's atom (from 0xC000 up); 0 when the name is empty or taken
// (ERROR_CLASS_ALREADY_EXISTS), or when the 16,384 atoms are all in use
// (ERROR_NOT_ENOUGH_MEMORY). The registry keeps its own copy of the name;
// the menu name is not kept.
ATOM RegisterClassA(const WNDCLASSA* windowClass);
inline ATOM RegisterClass(const WNDCLASSA* windowClass) { return RegisterClassA(windowClass); }
// Fills the description; lpszClassName points to the registry's copy. FALSE
// for a name never registered (ERROR_CLASS_DOES_NOT_EXIST).
BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, LPWNDCLASSA windowClass);
inline BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, LPWNDCLASSA windowClass) {
  return GetClassInfoA(instance, className, windowClass);
}

// FALSE for a name never registered.
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
inline BOOL UnregisterClass(LPCSTR className, HINSTANCE instance) { return UnregisterClassA(className, instance); }

LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
inline LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcA(proc, window, message, wParam, lParam);
}

namespace qz {

// Gives the window a new procedure and returns the one it had (null for no
// window): subclassing, as SetWindowLongPtr(GWLP_WNDPROC) does.
WNDPROC ExchangeWindowProcedure(HWND window, WNDPROC procedure);

}  // namespace qz
