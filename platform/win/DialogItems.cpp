/*
 * Reaches a dialog's controls by id and switches windows on and off. The id calls look the control
 * up with GetDlgItem, then set or read its text or send it a button message. EnableWindow changes
 * the style bit in the window record under the window system's lock.
 */
#include "platform/win/DialogItems.h"

#include <mutex>

#include "platform/win/CodePage.h"
#include "platform/win/Controls.h"
#include "platform/win/WindowState.h"

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  HWND control = GetDlgItem(dialog, id);
  return control != nullptr ? SetWindowTextA(control, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int size) {
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) {
    // Leaves an empty string for a caller that reads the buffer without testing the result.
    if (text != nullptr && size > 0) text[0] = '\0';
    return 0;
  }
  return static_cast<UINT>(GetWindowTextA(control, text, size));
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) return FALSE;
  SendMessageA(control, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  return control != nullptr ? static_cast<UINT>(SendMessageA(control, BM_GETCHECK, 0, 0)) : 0;
}

BOOL EnableWindow(HWND window, BOOL enable) {
  bool wasDisabled;
  {
    qz::win::WindowSystem& s = qz::win::System();
    std::lock_guard<std::mutex> guard(s.lock);
    qz::win::WindowRecord* w = qz::win::FindWindowLocked(window);
    if (w == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    wasDisabled = (w->style & WS_DISABLED) != 0;
    // Already in the wanted state, so no WM_ENABLE goes out; enabling an enabled window returns
    // FALSE here.
    if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
    if (enable) {
      w->style &= ~WS_DISABLED;
    } else {
      w->style |= WS_DISABLED;
    }
  }
  // Sent after the guard's block has ended, because a handler may call functions that take the
  // same lock.
  SendMessageA(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
  return IsWindow(window) && (GetWindowStyle(window) & WS_DISABLED) == 0 ? TRUE : FALSE;
}
