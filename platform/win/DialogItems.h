// Calls on a dialog's controls by id, and enabling windows.
#pragma once

#include "platform/win/Window.h"

// FALSE when the dialog has no control with the id.
BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
inline BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) { return SetDlgItemTextA(dialog, id, text); }
// Copies at most size - 1 bytes and a terminator; 0 without such a control.
UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int size);
inline UINT GetDlgItemText(HWND dialog, int id, LPSTR text, int size) { return GetDlgItemTextA(dialog, id, text, size); }
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);

// Sets or clears WS_DISABLED and sends WM_ENABLE when that changed; returns
// whether the window was disabled before.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
