// CWnd: binding objects to existing windows, reflected notifications, the
// pre-translation walk and AfxRegisterWndClass.
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

#include "platform/afx/Wnd.h"
#include "platform/win/DialogItems.h"

namespace {

// The pumps offer every message to the windows' PreTranslateMessage.
BOOL WalkFromTop(MSG* msg) { return CWnd::WalkPreTranslateTree(nullptr, msg); }
// The comma expression installs the hook while static objects are initialised; the constant exists
// only to carry that call.
const bool g_hooked = (qz::SetPreTranslateHook(&WalkFromTop), true);

}  // namespace

BOOL CWnd::SubclassWindow(HWND window) {
  if (window == nullptr || m_hWnd != nullptr || FromHandlePermanent(window) != nullptr || !::IsWindow(window)) {
    return FALSE;
  }
  WNDPROC own = qz::ExchangeWindowProcedure(window, &CWnd::AfxWndProc);
  if (own == nullptr) return FALSE;
  // Saved before the handle is attached, so that DefWindowProc has the control's own procedure to
  // call once messages reach the object.
  m_pfnSuper = own;
  AttachHandle(window);
  PreSubclassWindow();
  return TRUE;
}

// Reverses SubclassWindow and returns the handle, or null if the object is not subclassed. The
// window lives on with its former procedure, and the object's destructor no longer destroys it
// because m_hWnd is null.
HWND CWnd::UnsubclassWindow() {
  if (m_hWnd == nullptr || m_pfnSuper == nullptr) return nullptr;
  HWND window = m_hWnd;
  qz::ExchangeWindowProcedure(window, m_pfnSuper);
  m_pfnSuper = nullptr;
  Detach();
  return window;
}

CWnd* CWnd::GetWindow(UINT command) const { return FromHandle(::GetWindow(m_hWnd, command)); }

CWnd* CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }

void CWnd::SetDlgItemText(int id, LPCTSTR text) { ::SetDlgItemTextA(m_hWnd, id, text); }

int CWnd::GetDlgItemText(int id, CString& text) const {
  HWND control = ::GetDlgItem(m_hWnd, id);
  // A missing control yields an empty text and length 0, the same as a control with no text.
  text = control != nullptr ? qz::WindowText(control).c_str() : "";
  return text.GetLength();
}

void CWnd::CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }

UINT CWnd::IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }

BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }

BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }

void CWnd::PreSubclassWindow() {}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Asks the message's window first, then each parent, until one takes the message. The stop window
// is itself asked before the walk ends: with child, panel and frame nested and stop at the panel,
// the frame is not asked. A null stop goes up to the top, and a thread message with a null hwnd
// returns FALSE.
BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg) {
  for (HWND window = msg->hwnd; window != nullptr; window = ::GetParent(window)) {
    CWnd* object = FromHandlePermanent(window);
    if (object != nullptr && object->PreTranslateMessage(msg)) return TRUE;
    if (window == stop) break;
  }
  return FALSE;
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

BOOL CWnd::ReflectNotification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The message carries the control's handle in lParam. A control without an object returns FALSE,
  // leaving the notification to its parent.
  CWnd* child = FromHandlePermanent(reinterpret_cast<HWND>(lParam));
  return child != nullptr && child->OnChildNotify(message, wParam, lParam, result);
}

LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
  static std::mutex lock;
  // Set nodes do not move and the set is never deleted, so the returned name stays valid for the
  // life of the process.
  static std::set<std::string>* names = new std::set<std::string>;
  char name[96];
  std::snprintf(name, sizeof name, "Afx:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor),
                static_cast<void*>(background), static_cast<void*>(icon));
  // Held through the lookup and the registration, so two threads asking for the same class cannot
  // both find it missing. Equal arguments format to equal names and share one class.
  std::lock_guard<std::mutex> guard(lock);
  auto it = names->insert(name).first;
  WNDCLASSA wc{};
  wc.style = classStyle;
  wc.lpfnWndProc = &::DefWindowProcA;
  wc.hCursor = cursor;
  wc.hbrBackground = background;
  wc.hIcon = icon;
  wc.lpszClassName = it->c_str();
  WNDCLASSA existing;
  if (!::GetClassInfoA(nullptr, it->c_str(), &existing)) ::RegisterClassA(&wc);
  return it->c_str();
}
