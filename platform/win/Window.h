// Windows as objects: a handle with a window procedure, an owning thread, a
// parent, a rectangle, visibility and an invalid flag. Nothing is drawn or
// shown: the host sets sizes and positions and pumps the messages.
//
// A window has no frame: its client area is its whole rectangle. The
// rectangle of a child is kept in its parent's client coordinates, that of a
// top-level window in screen coordinates. Invalidation is per window (no
// regions): an invalidated visible window gets one WM_PAINT when its thread pumps.
#pragma once

#include <string>
#include <vector>

#include "platform/win/Message.h"

typedef struct tagCREATESTRUCTA {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
} CREATESTRUCTA, CREATESTRUCT, *LPCREATESTRUCT;

namespace qz {

// Makes a window owned by the calling thread; sends nothing (the caller sends
// WM_CREATE once it is ready for messages). Null for a parent that is no window.
HWND CreateWindowObject(WNDPROC proc, LPCSTR className, LPCSTR windowName, DWORD style, DWORD exStyle,
                        const RECT& rect, HWND parent);

// For the layers that keep state per window (the OpenGL device contexts and
// their pixel buffers). Called on the thread that made the change, without
// the window lock: a new client size before WM_SIZE goes out (so the handler
// already draws at the new size), a destruction after WM_NCDESTROY (so
// WM_DESTROY handlers may still use the window's state).
class WindowObserver {
 public:
  virtual ~WindowObserver() = default;
  virtual void OnClientSize(HWND window, int width, int height) = 0;
  virtual void OnDestroyed(HWND window) = 0;
};
void AddWindowObserver(WindowObserver* observer);
void RemoveWindowObserver(WindowObserver* observer);

}  // namespace qz

// Sends WM_DESTROY, destroys the children, sends WM_NCDESTROY, forgets the
// handle. Only the window's own thread may destroy it, unless that thread has
// ended (then nothing is sent).
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
BOOL IsChild(HWND parent, HWND window);
HWND GetParent(HWND window);
DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId);
int GetClassNameA(HWND window, LPSTR name, int size);
inline int GetClassName(HWND window, LPSTR name, int size) { return GetClassNameA(window, name, size); }
LONG GetWindowStyle(HWND window);

// The window text (a dialog's caption, a control's text), code page 949 bytes.
// GetWindowText copies at most size - 1 bytes and a terminator and returns the
// bytes copied; the text is kept by the window, no message is sent.
BOOL SetWindowTextA(HWND window, LPCSTR text);
inline BOOL SetWindowText(HWND window, LPCSTR text) { return SetWindowTextA(window, text); }
int GetWindowTextA(HWND window, LPSTR text, int size);
inline int GetWindowText(HWND window, LPSTR text, int size) { return GetWindowTextA(window, text, size); }
int GetWindowTextLengthA(HWND window);
inline int GetWindowTextLength(HWND window) { return GetWindowTextLengthA(window); }
// Child window ids: GetDlgItem finds the first child of the window with the id.
int GetDlgCtrlID(HWND window);
HWND GetDlgItem(HWND parent, int id);

namespace qz {
// Gives a child window its id (windows are made with id 0).
BOOL SetDlgCtrlID(HWND window, int id);
// The whole text of a window; empty for a handle that is no window.
std::string WindowText(HWND window);
// The direct children of a window, in creation order.
std::vector<HWND> ChildWindows(HWND parent);
}  // namespace qz

// DefWindowProc: WM_CLOSE destroys the window; everything else answers 0.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
inline LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

BOOL GetWindowRect(HWND window, LPRECT rect);  // screen coordinates
BOOL GetClientRect(HWND window, LPRECT rect);  // (0, 0, width, height)
BOOL ScreenToClient(HWND window, LPPOINT point);
BOOL ClientToScreen(HWND window, LPPOINT point);
// Position in the parent's client coordinates. A change of size sends WM_SIZE;
// SWP_SHOWWINDOW and SWP_HIDEWINDOW show and hide. The z-order is not kept.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// Returns whether the window was visible before. A change sends WM_SHOWWINDOW.
BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);  // the window and all its parents
BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL erase);
BOOL ValidateRect(HWND window, LPCRECT rect);
BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
BOOL UpdateWindow(HWND window);  // sends WM_PAINT at once when invalid

// Capture and focus; the window that loses one is told (WM_CAPTURECHANGED, WM_KILLFOCUS).
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
HWND SetFocus(HWND window);
HWND GetFocus();
