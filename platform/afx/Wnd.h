// CWnd: a window object with a virtual window procedure.
//
// Create makes the window (owned by the calling thread) and sends WM_CREATE
// and WM_SIZE; the window procedure then gets every message sent, posted or
// dispatched to m_hWnd. The object is the permanent owner of its handle until
// the window is destroyed (by DestroyWindow, by its parent's destruction or by
// the object's destructor). In MFC it derives from CCmdTarget and CObject;
// here it has no base yet.
#pragma once

#include "platform/afx/String.h"
#include "platform/win/Message.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"

class CDataExchange;

class CWnd {
 public:
  CWnd();
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd;
  operator HWND() const { return m_hWnd; }
  // Null also when called through a null pointer, as MFC code expects of it.
  HWND GetSafeHwnd() const;

  // The object that owns the handle; for a window without one (a template's
  // control, the desktop) a temporary object of its class kind, kept until the
  // window is destroyed; null for a handle that is no window.
  static CWnd* FromHandle(HWND window);
  static CWnd* FromHandlePermanent(HWND window);

  // rect is in the parent's client coordinates; id is the child window id.
  virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                      LPVOID context = nullptr);
  BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, LPVOID param = nullptr);
  virtual BOOL DestroyWindow();

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // A CWnd without a window drops the message (FALSE), it does not post to the thread.
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  CWnd* GetParent() const;
  void GetClientRect(LPRECT rect) const;
  void GetWindowRect(LPRECT rect) const;
  void ScreenToClient(LPPOINT point) const;
  void ScreenToClient(LPRECT rect) const;
  void ClientToScreen(LPPOINT point) const;
  void ClientToScreen(LPRECT rect) const;
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  BOOL ShowWindow(int command);
  void SetWindowText(LPCTSTR text);
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const;
  int GetDlgCtrlID() const;
  // The child with the id: its own object, else a temporary one of the
  // control's class (CEdit, CButton, CComboBox, CStatic, else CWnd) that the
  // layer keeps until the window is destroyed. Null when there is no such child.
  CWnd* GetDlgItem(int id) const;

  // Data exchange between the controls and the members (DoDataExchange):
  // TRUE reads the controls, FALSE fills them. FALSE when a field was refused.
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  BOOL IsWindowVisible() const;
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
  void UpdateWindow();

  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc);
  BOOL KillTimer(UINT_PTR id);
  CWnd* SetCapture();
  static CWnd* GetCapture();
  CWnd* SetFocus();
  static CWnd* GetFocus();

  // A null caption is the application's name.
  int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);
  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

  // Binding an object to a window made without one (a dialog template's
  // control): the window's messages go to the object from then on, and its
  // own procedure becomes the object's DefWindowProc. FALSE for a null
  // window, a window that has an object and an object that has a window.
  // PreSubclassWindow runs once the object is attached.
  BOOL SubclassWindow(HWND window);
  // Gives the window its own procedure back and returns it; null when the object is not subclassing.
  HWND UnsubclassWindow();
  CWnd* GetWindow(UINT command) const;
  static CWnd* GetDesktopWindow();

  // A dialog's controls by id, and enabling (platform/win/DialogItems.h).
  void SetDlgItemText(int id, LPCTSTR text);
  int GetDlgItemText(int id, CString& text) const;
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;

  // Called by the pumps for a message to this window or one of its children,
  // innermost window first; TRUE when the message was handled (it is then
  // neither translated nor dispatched).
  virtual BOOL PreTranslateMessage(MSG* msg);
  // Offers the message to the windows from msg->hwnd up through its parents
  // (up to and including stop, or to the top when stop is null).
  static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);

  // Z-order places for SetWindowPos.
  static const CWnd wndTop;
  static const CWnd wndBottom;
  static const CWnd wndTopMost;
  static const CWnd wndNoTopMost;

 protected:
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual void DoDataExchange(CDataExchange* pDX);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Called after the last message (WM_NCDESTROY), once the handle is detached.
  virtual void PostNcDestroy();
  virtual void PreSubclassWindow();
  // A control's WM_COMMAND notification is first offered to the control
  // itself (a reflected notification): TRUE with the result when it handled
  // it, and the parent then does not see it. The default handles nothing.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

  // The procedure DefWindowProc passes messages to: the class's procedure of
  // a registered class, or the window's own one once subclassed; null for DefWindowProc.
  WNDPROC m_pfnSuper = nullptr;

 private:
  explicit CWnd(HWND placeholder);
  static BOOL ReflectNotification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  void AttachHandle(HWND window);  // maps the handle to this object
  void Detach();
  static LRESULT CALLBACK AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

// Registers (once) a class of the given styles, cursor, background and icon
// with DefWindowProc as its procedure, and returns its name, which lives as
// long as the process.
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                            HICON icon = nullptr);
