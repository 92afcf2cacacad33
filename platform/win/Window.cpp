/*
 * Keeps the table of windows and carries out the Win32 calls that create, destroy, move, show,
 * invalidate and query them. Records live in one WindowSystem behind one lock, and helpers ending
 * in Locked expect the caller to hold it. Calls that change a window update its record under the
 * lock, release it, and only then send messages or tell observers. That order matters because
 * window procedures call back into these functions, which take the same lock. Painting is tracked
 * by one dirty flag for the whole window.
 */
#include "platform/win/Window.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win/CodePage.h"
#include "platform/win/Thread.h"
#include "platform/win/WindowState.h"

using qz::win::WindowRecord;
using qz::win::WindowSystem;

namespace {

// Needs the lock, and the pointer is good only while it is held, since another thread may erase
// the record afterwards.
WindowRecord* FindOrFail(HWND window) {
  WindowRecord* w = qz::win::FindWindowLocked(window);
  if (w == nullptr) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

// The screen position of a window's client origin.
POINT ClientOriginLocked(const WindowRecord& w) {
  // A record's rect is relative to its parent, so the offsets of all ancestors are added: a child
  // at (5, 6) in a top-level window at (100, 50) starts at (105, 56). The walk ends at a parent
  // that is null or no longer in the table.
  POINT p{w.rect.left, w.rect.top};
  for (WindowRecord* up = qz::win::FindWindowLocked(w.parent); up != nullptr;
       up = qz::win::FindWindowLocked(up->parent)) {
    p.x += up->rect.left;
    p.y += up->rect.top;
  }
  return p;
}

// A window counts as visible only when it and every ancestor found are shown; hiding a parent
// leaves the children's own flags alone.
bool VisibleLocked(const WindowRecord& w) {
  if (!w.visible) return false;
  for (WindowRecord* up = qz::win::FindWindowLocked(w.parent); up != nullptr;
       up = qz::win::FindWindowLocked(up->parent)) {
    if (!up->visible) return false;
  }
  return true;
}

void InvalidateLocked(WindowRecord& w) {
  w.dirty = true;
  qz::win::WakeLocked(w.thread);
}

// Tells a window something changed about it: at once on its own thread, else
// through its thread (as SendMessage does across threads).
void Notify(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Call this without the window lock: the receiving procedure may call any function here, and
  // std::mutex cannot be locked twice by one thread.
  if (window != nullptr) SendMessageA(window, message, wParam, lParam);
}

// Never destroyed: observers may be told of windows destroyed by static destructors.
struct Observers {
  std::mutex lock;
  std::vector<qz::WindowObserver*> list;
};
Observers& TheObservers() {
  static Observers* observers = new Observers;
  return *observers;
}
// Returns a copy so that observers are called with the list unlocked and may add or remove
// observers. Such a change counts from the next notification on.
std::vector<qz::WindowObserver*> ObserversNow() {
  Observers& o = TheObservers();
  std::lock_guard<std::mutex> guard(o.lock);
  return o.list;
}
void TellResized(HWND window, int width, int height) {
  for (qz::WindowObserver* o : ObserversNow()) o->OnClientSize(window, width, height);
}
void TellDestroyed(HWND window) {
  for (qz::WindowObserver* o : ObserversNow()) o->OnDestroyed(window);
}

// Clears the timers, capture and focus together with the record, so none of them is left naming a
// window that is gone. No message is sent for the lost capture or focus.
void ForgetLocked(HWND window) {
  WindowSystem& s = qz::win::System();
  qz::win::RemoveTimersLocked(window);
  if (s.capture == window) s.capture = nullptr;
  if (s.focus == window) s.focus = nullptr;
  s.windows.erase(window);
}

}  // namespace

namespace qz {

// Only makes the record, owned by the calling thread; it sends no message, WM_CREATE included. A
// null proc or an unknown parent fails before a handle is used up.
HWND CreateWindowObject(WNDPROC proc, LPCSTR className, LPCSTR windowName, DWORD style, DWORD exStyle,
                        const RECT& rect, HWND parent) {
  if (proc == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  WindowSystem& s = win::System();
  std::lock_guard<std::mutex> guard(s.lock);
  if (parent != nullptr && FindOrFail(parent) == nullptr) return nullptr;
  win::CurrentQueueLocked();  // other threads may send to it from now on
  HWND handle = reinterpret_cast<HWND>(s.nextHandle);
  // Destroying a window does not give its number back, so an old handle does not come to name a
  // newer window.
  s.nextHandle += 2;
  WindowRecord& w = s.windows[handle];
  w.handle = handle;
  w.thread = GetCurrentThreadId();
  w.proc = proc;
  w.parent = parent;
  w.className = className != nullptr ? className : "";
  w.text = windowName != nullptr ? windowName : "";
  w.style = style;
  w.exStyle = exStyle;
  w.rect = rect;
  w.visible = (style & WS_VISIBLE) != 0;
  // A new window starts out needing its first paint.
  w.dirty = true;
  return handle;
}

void AddWindowObserver(WindowObserver* observer) {
  Observers& o = TheObservers();
  std::lock_guard<std::mutex> guard(o.lock);
  // Adding an observer twice has no effect, so it is told of each event once.
  if (std::find(o.list.begin(), o.list.end(), observer) == o.list.end()) o.list.push_back(observer);
}

void RemoveWindowObserver(WindowObserver* observer) {
  Observers& o = TheObservers();
  std::lock_guard<std::mutex> guard(o.lock);
  o.list.erase(std::remove(o.list.begin(), o.list.end(), observer), o.list.end());
}

}  // namespace qz

// Works in two steps: the checks and the list of children are made under the lock, then the
// messages go out without it. The window gets WM_DESTROY while its children still exist, the
// children are destroyed, and WM_NCDESTROY comes last. The record stays until then, so handlers
// can still query the window.
BOOL DestroyWindow(HWND window) {
  WindowSystem& s = qz::win::System();
  std::vector<HWND> children;
  bool tellWindow = true;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    WindowRecord* w = FindOrFail(window);
    if (w == nullptr || w->destroying) return FALSE;
    if (w->thread != GetCurrentThreadId()) {
      // A window may be destroyed only by its own thread for as long as that thread has a queue.
      if (qz::win::QueueOfLocked(w->thread)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
      }
      // Its thread has ended: nobody is left to tell.
      for (auto& entry : s.windows) {
        // The children are not destroyed here. They become top-level windows, so none keeps a
        // parent handle that is about to be erased.
        if (entry.second.parent == window) entry.second.parent = nullptr;
      }
      ForgetLocked(window);
      tellWindow = false;
    } else {
      // Makes a second DestroyWindow from inside a handler return FALSE, and hides the window from
      // GetDlgItem and ChildWindows.
      w->destroying = true;
      for (auto& entry : s.windows) {
        if (entry.second.parent == window) children.push_back(entry.first);
      }
    }
  }
  if (tellWindow) {
    SendMessageA(window, WM_DESTROY, 0, 0);
    // The list holds handles, not records, so a child that a handler has already destroyed just
    // fails the lookup.
    for (HWND child : children) DestroyWindow(child);
    SendMessageA(window, WM_NCDESTROY, 0, 0);
    std::lock_guard<std::mutex> guard(s.lock);
    ForgetLocked(window);
  }
  // Both paths end here with the record erased, so an observer may use the handle only as a key.
  TellDestroyed(window);
  return TRUE;
}

BOOL IsWindow(HWND window) {
  std::lock_guard<std::mutex> guard(qz::win::System().lock);
  return qz::win::FindWindowLocked(window) != nullptr ? TRUE : FALSE;
}

// Looks through all ancestors, not just the direct parent. A window is not its own child.
BOOL IsChild(HWND parent, HWND window) {
  std::lock_guard<std::mutex> guard(qz::win::System().lock);
  WindowRecord* w = qz::win::FindWindowLocked(window);
  while (w != nullptr && w->parent != nullptr) {
    if (w->parent == parent) return TRUE;
    w = qz::win::FindWindowLocked(w->parent);
  }
  return FALSE;
}

HWND GetParent(HWND window) {
  std::lock_guard<std::mutex> guard(qz::win::System().lock);
  WindowRecord* w = FindOrFail(window);
  return w != nullptr ? w->parent : nullptr;
}

DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId) {
  std::lock_guard<std::mutex> guard(qz::win::System().lock);
  WindowRecord* w = FindOrFail(window);
  if (w == nullptr) return 0;
  // All windows in the table belong to this process, so only the thread differs between them.
  if (processId != nullptr) *processId = static_cast<DWORD>(getpid());
  return w->thread;
}

BOOL SetWindowTextA(HWND window, LPCSTR text) {
  std::lock_guard<std::mutex> guard(qz::win::System().lock);
  WindowRecord* w = FindOrFail(window);
  if (w == nullptr) return FALSE;
  // Writes the record directly and sends no message, so the window procedure is not told; null
  // text becomes empty.
  w->text = text != nullptr ? text : "";
  return TRUE;
}

int GetWindowTextA(HWND window, LPSTR text, int size) {
  if (text == nullptr || size <= 0) return 0;
  // Takes a copy under the lock. An unknown window reads as empty text and sets no error.
  std::string whole = qz::WindowText(window);
  // Leaves room for the terminator: "Hello" with size 4 gives "Hel" and returns 3.
  int n = std::min(static_cast<int>(whole.size()), size - 1);
  std::memcpy(text, whole.data(), static_cast<size_t>(n));
  text[n] = '\0';
  return n;
}

int GetWindowTextLengthA(HWND window) { return static_cast<int>(qz::WindowText(window).size()); }

int GetDlgCtrlID(HWND window) {
  std::lock_guard<std::mutex> guard(qz::win::System().lock);
  WindowRecord* w = FindOrFail(window);
  return w != nullptr ? w->id : 0;
}

HWND GetDlgItem(HWND parent, int id) {
  std::lock_guard<std::mutex> guard(qz::win::System().lock);
  if (FindOrFail(parent) == nullptr) return nullptr;
  for (auto& entry : qz::win::System().windows) {
    // Searches direct children only. If several share the id, the first in the table's order wins.
    if (entry.second.parent == parent && entry.second.id == id && !entry.second.destroying) return entry.first;
  }
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

namespace qz {

BOOL SetDlgCtrlID(HWND window, int id) {
  std::lock_guard<std::mutex> guard(win::System().lock);
  WindowRecord* w = FindOrFail(window);
  if (w == nullptr) return FALSE;
  w->id = id;
  return TRUE;
}

std::string WindowText(HWND window) {
  std::lock_guard<std::mutex> guard(win::System().lock);
  WindowRecord* w = win::FindWindowLocked(window);
  return w != nullptr ? w->text : std::string();
}

std::vector<HWND> ChildWindows(HWND parent) {
  std::lock_guard<std::mutex> guard(win::System().lock);
  std::vector<HWND> children;
  for (auto& entry : win::System().windows) {
    // Top-level windows have a null parent, so without the null test a null argument would list
    // all of them.
    if (entry.second.parent == parent && parent != nullptr && !entry.second.destroying) children.push_back(entry.first);
  }
  return children;
}

}  // namespace qz

int GetClassNameA(HWND window, LPSTR name, int size) {
  std::lock_guard<std::mutex> guard(qz::win::System().lock);
  WindowRecord* w = FindOrFail(window);
  if (w == nullptr || name == nullptr || size <= 0) return 0;
  int n = std::min(static_cast<int>(w->className.size()), size - 1);
  std::memcpy(name, w->className.data(), static_cast<size_t>(n));
  name[n] = '\0';
  return n;
}

LONG GetWindowStyle(HWND window) {
  std::lock_guard<std::mutex> guard(qz::win::System().lock);
  WindowRecord* w = FindOrFail(window);
  return w != nullptr ? static_cast<LONG>(w->style) : 0;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM) {
  // The default answer to WM_CLOSE is to destroy the window, so a procedure that wants to stay
  // open must handle that message itself.
  if (message == WM_CLOSE) DestroyWindow(window);
  return 0;
}

BOOL GetWindowRect(HWND window, LPRECT rect) {
  std::lock_guard<std::mutex> guard(qz::win::System().lock);
  WindowRecord* w = FindOrFail(window);
  if (w == nullptr || rect == nullptr) return FALSE;
  POINT origin = ClientOriginLocked(*w);
  rect->left = origin.x;
  rect->top = origin.y;
  // Windows have no frame here, so this is the client area in screen coordinates. A rect of (5, 6,
  // 25, 16) whose origin is (105, 56) gives (105, 56, 125, 66).
  rect->right = origin.x + (w->rect.right - w->rect.left);
  rect->bottom = origin.y + (w->rect.bottom - w->rect.top);
  return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
  std::lock_guard<std::mutex> guard(qz::win::System().lock);
  WindowRecord* w = FindOrFail(window);
  if (w == nullptr || rect == nullptr) return FALSE;
  rect->left = 0;
  rect->top = 0;
  rect->right = w->rect.right - w->rect.left;
  rect->bottom = w->rect.bottom - w->rect.top;
  return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
  std::lock_guard<std::mutex> guard(qz::win::System().lock);
  WindowRecord* w = FindOrFail(window);
  if (w == nullptr || point == nullptr) return FALSE;
  POINT origin = ClientOriginLocked(*w);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
  std::lock_guard<std::mutex> guard(qz::win::System().lock);
  WindowRecord* w = FindOrFail(window);
  if (w == nullptr || point == nullptr) return FALSE;
  POINT origin = ClientOriginLocked(*w);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

// The insert-after window is ignored, as no stacking order is kept. The new rect is built in a
// copy so that it can be compared with the old size before it is stored.
BOOL SetWindowPos(HWND window, HWND, int x, int y, int cx, int cy, UINT flags) {
  bool resized = false;
  int width = 0, height = 0;
  {
    std::lock_guard<std::mutex> guard(qz::win::System().lock);
    WindowRecord* w = FindOrFail(window);
    if (w == nullptr) return FALSE;
    RECT r = w->rect;
    if (!(flags & SWP_NOMOVE)) {
      // Right and bottom come first because they need the old left and top for the size. Moving
      // (10, 10, 30, 20) to (50, 60) gives right 70, then left 50.
      r.right = x + (r.right - r.left);
      r.bottom = y + (r.bottom - r.top);
      r.left = x;
      r.top = y;
    }
    if (!(flags & SWP_NOSIZE)) {
      // Uses the left edge already moved above, and turns a negative size into 0.
      r.right = r.left + std::max(cx, 0);
      r.bottom = r.top + std::max(cy, 0);
    }
    width = r.right - r.left;
    height = r.bottom - r.top;
    resized = width != w->rect.right - w->rect.left || height != w->rect.bottom - w->rect.top;
    w->rect = r;
    if (resized && !(flags & SWP_NOREDRAW)) InvalidateLocked(*w);
  }
  if (resized) {
    // Observers hear of the new size before the window does. A move alone, or a call with the same
    // size, tells nobody.
    TellResized(window, width, height);
    // Width goes in the low word and height in the high one: 640 by 480 is 0x01E00280.
    Notify(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
  }
  // Showing comes after sizing, so WM_SIZE arrives before WM_SHOWWINDOW.
  if (flags & SWP_SHOWWINDOW) ShowWindow(window, SW_SHOWNA);
  if (flags & SWP_HIDEWINDOW) ShowWindow(window, SW_HIDE);
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | (repaint ? 0 : SWP_NOREDRAW));
}

// Returns whether the window was shown before, not whether the call worked. Every command but
// SW_HIDE simply shows it.
BOOL ShowWindow(HWND window, int command) {
  bool show = command != SW_HIDE;
  bool before = false;
  {
    std::lock_guard<std::mutex> guard(qz::win::System().lock);
    WindowRecord* w = FindOrFail(window);
    if (w == nullptr) return FALSE;
    before = w->visible;
    // No change means no message and no repaint.
    if (before == show) return before ? TRUE : FALSE;
    w->visible = show;
    if (show) {
      // The style bit follows the visible flag, so GetWindowStyle agrees with it.
      w->style |= WS_VISIBLE;
      InvalidateLocked(*w);
    } else {
      w->style &= ~WS_VISIBLE;
    }
  }
  Notify(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  return before ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window) {
  std::lock_guard<std::mutex> guard(qz::win::System().lock);
  WindowRecord* w = qz::win::FindWindowLocked(window);
  return w != nullptr && VisibleLocked(*w) ? TRUE : FALSE;
}

// The rectangle and erase arguments are ignored: any call marks the whole window.
BOOL InvalidateRect(HWND window, LPCRECT, BOOL) {
  std::lock_guard<std::mutex> guard(qz::win::System().lock);
  WindowRecord* w = FindOrFail(window);
  if (w == nullptr) return FALSE;
  InvalidateLocked(*w);
  return TRUE;
}

BOOL ValidateRect(HWND window, LPCRECT) {
  std::lock_guard<std::mutex> guard(qz::win::System().lock);
  WindowRecord* w = FindOrFail(window);
  if (w == nullptr) return FALSE;
  // Clears the mark for the whole window, even when the caller names only a part.
  w->dirty = false;
  return TRUE;
}

BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL) {
  std::lock_guard<std::mutex> guard(qz::win::System().lock);
  WindowRecord* w = FindOrFail(window);
  if (w == nullptr) return FALSE;
  if (rect != nullptr) {
    *rect = RECT{0, 0, 0, 0};
    // The answer is the full client area or an empty rectangle, and asking does not clear the
    // mark.
    if (w->dirty) *rect = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  }
  return w->dirty ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window) {
  {
    std::lock_guard<std::mutex> guard(qz::win::System().lock);
    WindowRecord* w = FindOrFail(window);
    if (w == nullptr) return FALSE;
    // A hidden window keeps its mark, so the paint is still due once it is shown.
    if (!w->dirty || !VisibleLocked(*w)) return TRUE;
    // Cleared before WM_PAINT goes out, so an InvalidateRect made while painting is kept for
    // another round.
    w->dirty = false;
  }
  SendMessageA(window, WM_PAINT, 0, 0);
  return TRUE;
}

HWND SetCapture(HWND window) {
  HWND previous;
  {
    WindowSystem& s = qz::win::System();
    std::lock_guard<std::mutex> guard(s.lock);
    // An unknown window leaves the present capture in place, while null is valid and releases it.
    if (window != nullptr && FindOrFail(window) == nullptr) return nullptr;
    previous = s.capture;
    s.capture = window;
  }
  // The old holder is told after the change, so GetCapture already names the new one in its
  // handler. Taking the capture again sends nothing.
  if (previous != nullptr && previous != window) Notify(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  return previous;
}

BOOL ReleaseCapture() {
  SetCapture(nullptr);
  return TRUE;
}

HWND GetCapture() {
  std::lock_guard<std::mutex> guard(qz::win::System().lock);
  return qz::win::System().capture;
}

HWND SetFocus(HWND window) {
  HWND previous;
  {
    WindowSystem& s = qz::win::System();
    std::lock_guard<std::mutex> guard(s.lock);
    if (window != nullptr && FindOrFail(window) == nullptr) return nullptr;
    previous = s.focus;
    // Setting the same focus again sends no messages.
    if (previous == window) return previous;
    s.focus = window;
  }
  // The loser is told before the winner, and each message names the other window. The focus has
  // already moved, so GetFocus gives the new window in both handlers.
  if (previous != nullptr) Notify(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  if (window != nullptr) Notify(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return previous;
}

HWND GetFocus() {
  std::lock_guard<std::mutex> guard(qz::win::System().lock);
  return qz::win::System().focus;
}
