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

  // The object that owns the handle; null for a handle without one (every
  // window of the system is made through CWnd, so none is made up).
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

  // Binds this object to a window made without one (a dialog template's
  // control): the window's messages go to the object from then on, and its
  // own procedure becomes the object's DefWindowProc. FALSE for a null
  // window, a window that has an object and an object that has a window.
  // PreSubclassWindow runs once the object is attached.
  BOOL SubclassWindow(HWND window);
  virtual void PreSubclassWindow();
  // The procedure DefWindowProc passes messages to once subclassed; null for DefWindowProc.
  WNDPROC m_pfnSuper = nullptr;

  // A null caption is the application's name.
  int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);
  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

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

 private:
  explicit CWnd(HWND placeholder);
  void Detach();
  static LRESULT CALLBACK AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};
