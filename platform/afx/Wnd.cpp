/*
 * Connects CWnd objects to window handles and forwards their calls to the window layer. A
 * process-wide map, guarded by a mutex, leads from a handle to its permanent object; CreateEx and
 * SubclassWindow add entries and Detach removes them. Messages arrive at AfxWndProc, which looks
 * up the object and calls its WindowProc, and what that does not handle goes on to DefWindowProc.
 * WM_NCDESTROY ends the binding. Controls without an object of their own get a temporary one, kept
 * in a separate table and absent from the map.
 */
#include "platform/afx/Wnd.h"

#include <mutex>
#include <unordered_map>

#include <memory>

#include "platform/afx/Controls.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Exception.h"
#include "platform/afx/WaitCursor.h"
#include "platform/afx/WinApp.h"
#include "platform/win/MessageBox.h"

namespace {

struct HandleMap {
  std::mutex lock;
  std::unordered_map<HWND, CWnd*> windows;
};

// The map is allocated on first use and never deleted. The static CWnd placeholders look
// themselves up in their destructors at exit, when a map with a destructor of its own could
// already be gone.
HandleMap& Map() {
  static HandleMap* map = new HandleMap;
  return *map;
}

void MapHandle(HWND window, CWnd* object) {
  HandleMap& m = Map();
  std::lock_guard<std::mutex> guard(m.lock);
  m.windows[window] = object;
}

// The temporary objects of GetDlgItem, each freed with its window.
class Temporaries : public qz::WindowObserver {
 public:
  Temporaries() { qz::AddWindowObserver(this); }

  // Returns the same object for repeated calls with one handle. The subscript creates an empty
  // slot for a new handle, which is then filled according to the window class.
  CWnd* For(HWND window) {
    std::lock_guard<std::mutex> guard(m_lock);
    std::unique_ptr<CWnd>& slot = m_objects[window];
    if (!slot) {
      // A longer class name is cut to 15 characters and cannot equal any of the four names below;
      // if the call fails the name stays empty. Both cases end in a plain CWnd.
      char name[16] = "";
      ::GetClassNameA(window, name, sizeof name);
      std::string kind = name;
      if (kind == "Edit") slot = std::make_unique<CEdit>();
      else if (kind == "Button") slot = std::make_unique<CButton>();
      else if (kind == "ComboBox") slot = std::make_unique<CComboBox>();
      else if (kind == "Static") slot = std::make_unique<CStatic>();
      else slot = std::make_unique<CWnd>();
      // The handle is set without MapHandle, so messages do not pass through this object,
      // FromHandle does not find it, and its destructor leaves the window alone.
      slot->m_hWnd = window;
    }
    return slot.get();
  }

  void OnClientSize(HWND, int, int) override {}
  void OnDestroyed(HWND window) override {
    // Declared before the guard so that it is destroyed after the guard: the CWnd destructor then
    // runs with m_lock released.
    std::unique_ptr<CWnd> gone;
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_objects.find(window);
    if (it == m_objects.end()) return;
    gone = std::move(it->second);
    m_objects.erase(it);
    // With a null handle the destructor returns at once and does not touch the window that is
    // going away.
    gone->m_hWnd = nullptr;
  }

 private:
  std::mutex m_lock;
  std::unordered_map<HWND, std::unique_ptr<CWnd>> m_objects;
};

Temporaries& TheTemporaries() {
  static Temporaries* temporaries = new Temporaries;
  return *temporaries;
}

}  // namespace

// These wrap the special z-order handles. They are not in the map, so their destructors never try
// to destroy a window.
const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::CWnd() : m_hWnd(nullptr) {}

CWnd::CWnd(HWND placeholder) : m_hWnd(placeholder) {}

// Destroys the window only if the map names this object as its owner. Destruction sends
// WM_NCDESTROY through AfxWndProc, which detaches the handle. The derived parts are already gone
// by then, so overrides of WindowProc and PostNcDestroy in derived classes do not run on this
// path.
CWnd::~CWnd() {
  if (m_hWnd == nullptr || FromHandlePermanent(m_hWnd) != this) return;
  ::DestroyWindow(m_hWnd);
  // Another thread's window cannot be destroyed from here; it is no longer ours all the same.
  if (m_hWnd != nullptr) Detach();
}

// The compiler may take this for non-null and drop the test; here it must not.
__attribute__((optimize("no-delete-null-pointer-checks"))) HWND CWnd::GetSafeHwnd() const {
  return this != nullptr ? m_hWnd : nullptr;
}

CWnd* CWnd::FromHandle(HWND window) { return FromHandlePermanent(window); }

// The lock covers the lookup only. The returned pointer is not protected against another thread
// destroying the object afterwards.
CWnd* CWnd::FromHandlePermanent(HWND window) {
  if (window == nullptr) return nullptr;
  HandleMap& m = Map();
  std::lock_guard<std::mutex> guard(m.lock);
  auto it = m.windows.find(window);
  return it == m.windows.end() ? nullptr : it->second;
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  LPVOID context) {
  return CreateEx(0, className, windowName, style, rect, parent, id, context);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param) {
  // An object holds one window at a time; a second creation is refused and leaves the first window
  // as it was.
  if (m_hWnd != nullptr) return FALSE;
  HWND parentHandle = parent != nullptr ? parent->m_hWnd : nullptr;
  HWND window = qz::CreateWindowObject(&CWnd::AfxWndProc, className, windowName, style, exStyle, rect, parentHandle);
  if (window == nullptr) return FALSE;
  m_hWnd = window;
  // Messages sent before this point find no object and go to DefWindowProcA. WM_CREATE is
  // therefore sent below, after the mapping, so that the object's WindowProc receives it.
  MapHandle(window, this);
  if (parentHandle != nullptr && (style & WS_CHILD) != 0) qz::SetDlgCtrlID(window, static_cast<int>(id));
  CREATESTRUCT cs{};
  cs.lpCreateParams = param;
  cs.hMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id));
  cs.hwndParent = parentHandle;
  cs.x = rect.left;
  cs.y = rect.top;
  // The rectangle holds edges while the structure wants sizes: left 10, top 20, right 110, bottom
  // 70 gives cx 100 and cy 50.
  cs.cx = rect.right - rect.left;
  cs.cy = rect.bottom - rect.top;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;
  // A handler refuses creation by returning -1. Destroying the window detaches the object and
  // calls PostNcDestroy, which may delete it, so no member is read afterwards.
  if (::SendMessageA(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    ::DestroyWindow(window);
    return FALSE;
  }
  ::SendMessageA(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cs.cx, cs.cy));
  return TRUE;
}

BOOL CWnd::DestroyWindow() { return m_hWnd != nullptr ? ::DestroyWindow(m_hWnd) : FALSE; }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return m_hWnd != nullptr ? ::SendMessageA(m_hWnd, message, wParam, lParam) : 0;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return m_hWnd != nullptr ? ::PostMessageA(m_hWnd, message, wParam, lParam) : FALSE;
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }

void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }

void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }

// A RECT is laid out as two points, left/top and right/bottom, so each corner is converted in
// place as a POINT.
void CWnd::ScreenToClient(LPRECT rect) const {
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}

void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }

void CWnd::ClientToScreen(LPRECT rect) const {
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  // A null insertAfter gives the same null handle as wndTop, the top of the z-order.
  return ::SetWindowPos(m_hWnd, insertAfter != nullptr ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }

BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }

void CWnd::SetWindowText(LPCTSTR text) { ::SetWindowTextA(m_hWnd, text); }

void CWnd::GetWindowText(CString& text) const { text = qz::WindowText(m_hWnd).c_str(); }

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

CWnd* CWnd::GetDlgItem(int id) const {
  HWND child = ::GetDlgItem(m_hWnd, id);
  if (child == nullptr) return nullptr;
  CWnd* own = FromHandlePermanent(child);
  return own != nullptr ? own : TheTemporaries().For(child);
}

// A CUserException thrown by DoDataExchange means a refused field and becomes FALSE; other
// exceptions pass through to the caller. Fields exchanged before the refusal are not rolled back.
BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (CUserException* e) {
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }

void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }

void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) {
  // Without this test a null handle would make a timer that belongs to the thread and no window.
  return m_hWnd != nullptr ? ::SetTimer(m_hWnd, id, elapse, proc) : 0;
}

BOOL CWnd::KillTimer(UINT_PTR id) { return m_hWnd != nullptr ? ::KillTimer(m_hWnd, id) : FALSE; }

// Returns the object of the window that had the capture before, null if there was none or it has
// no object.
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }

CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }

CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) {
  return ::MessageBoxA(m_hWnd, text, caption != nullptr ? caption : AfxGetAppName(), type);
}

void CWnd::BeginWaitCursor() { qz::BeginWaitCursor(); }

void CWnd::EndWaitCursor() { qz::EndWaitCursor(); }

void CWnd::RestoreWaitCursor() { qz::RestoreWaitCursor(); }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) { return DefWindowProc(message, wParam, lParam); }

// A subclassed window's unhandled messages go to the procedure it had before, which keeps the
// control's own behaviour; other windows get the system default.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper != nullptr) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::SubclassWindow(HWND window) {
  if (window == nullptr || !::IsWindow(window) || m_hWnd != nullptr || FromHandlePermanent(window) != nullptr) {
    return FALSE;
  }
  m_hWnd = window;
  MapHandle(window, this);
  PreSubclassWindow();
  WNDPROC old = qz::ExchangeWindowProcedure(window, &CWnd::AfxWndProc);
  // A window made by CreateEx already runs AfxWndProc. Storing that as the super procedure would
  // make DefWindowProc call AfxWndProc, which calls WindowProc and so DefWindowProc again, without
  // end.
  if (old != &CWnd::AfxWndProc) m_pfnSuper = old;
  return TRUE;
}

void CWnd::PreSubclassWindow() {}

void CWnd::PostNcDestroy() {}

void CWnd::Detach() {
  HandleMap& m = Map();
  std::lock_guard<std::mutex> guard(m.lock);
  auto it = m.windows.find(m_hWnd);
  // The entry is erased only if it still names this object, so another object's mapping of the
  // same handle survives.
  if (it != m.windows.end() && it->second == this) m.windows.erase(it);
  m_hWnd = nullptr;
}

// The map's lock is released before WindowProc runs, so handlers can create, find and destroy
// windows themselves.
LRESULT CALLBACK CWnd::AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* object = FromHandlePermanent(window);
  if (object == nullptr) return ::DefWindowProcA(window, message, wParam, lParam);
  LRESULT result = object->WindowProc(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // Detach comes first so that PostNcDestroy sees a null m_hWnd and may delete the object. After
    // that only the saved result is used.
    object->Detach();
    object->PostNcDestroy();
  }
  return result;
}
