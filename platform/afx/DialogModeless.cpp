// CDialog: modeless dialogs and the dialog keyboard.
#include <cstring>

#include "platform/afx/Dialog.h"
#include "platform/win/BitmapResource.h"
#include "platform/win/Controls.h"
#include "platform/win/DialogItems.h"
#include "platform/win/EditControls.h"
#include "platform/win/WindowClass.h"

// Leaves either a window with its controls or no window: if the controls cannot be made, the
// window is destroyed again. The right and bottom edges are position plus size, and the rectangle
// is mapped from dialog units before use.
BOOL CDialog::MakeWindow(const qz::DialogTemplate& dialog_template) {
  RECT rect{dialog_template.x, dialog_template.y, dialog_template.x + dialog_template.cx,
            dialog_template.y + dialog_template.cy};
  ::MapDialogRect(nullptr, &rect);
  // The dialog is a top-level window; the parent only owns it.
  if (!CreateEx(0, "#32770", dialog_template.caption.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, rect, nullptr, 0)) {
    return FALSE;
  }
  if (!qz::CreateDialogControls(m_hWnd, dialog_template)) {
    DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

// Returns as soon as the dialog is set up, without running a handler. Unlike DoModalWithTemplate
// it does not call ShowWindow.
BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  if (m_hWnd != nullptr) return FALSE;
  const qz::DialogTemplate* found = qz::FindDialogTemplate(nIDTemplate);
  if (found == nullptr) return FALSE;
  // Copied so that a change to the registry while the window is being made does not touch the
  // layout in use.
  const qz::DialogTemplate copy = *found;
  m_nIDHelp = nIDTemplate;
  m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
  // A null parent keeps the one given to the constructor.
  if (pParentWnd != nullptr) m_pParentWnd = pParentWnd;
  if (!MakeWindow(copy)) return FALSE;
  // Set before OnInitDialog, so an override already finds the dialog marked as modeless.
  m_bModeless = TRUE;
  OnInitDialog();
  return TRUE;
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
  if (lpszTemplateName == nullptr || !IS_INTRESOURCE(lpszTemplateName)) return FALSE;
  return Create(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName)), pParentWnd);
}

namespace {

bool IsPushButton(HWND window, DWORD type) {
  char name[16] = "";
  ::GetClassNameA(window, name, sizeof name);
  // BS_PUSHBUTTON is 0, so the type bits alone would also match windows of other classes; the
  // class name rules those out.
  return std::strcmp(name, "Button") == 0 && (static_cast<DWORD>(::GetWindowStyle(window)) & BS_TYPEMASK) == type;
}

}  // namespace

// Handles Escape and Enter for the dialog and its child windows, and leaves the rest to CWnd. TRUE
// means the key is used up and must not be dispatched.
BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message != WM_KEYDOWN || m_hWnd == nullptr) return CWnd::PreTranslateMessage(pMsg);
  if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)) return CWnd::PreTranslateMessage(pMsg);
  if (pMsg->wParam == VK_ESCAPE) {
    HWND cancel = ::GetDlgItem(m_hWnd, IDCANCEL);
    // A disabled Cancel button blocks Escape but still uses up the key. With no such button the
    // command is sent all the same, with a null control handle.
    if (cancel != nullptr && !::IsWindowEnabled(cancel)) return TRUE;
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
    return TRUE;
  }
  if (pMsg->wParam != VK_RETURN) return CWnd::PreTranslateMessage(pMsg);
  // A control that answers DLGC_WANTALLKEYS gets the key through normal dispatch.
  if (pMsg->hwnd != m_hWnd && (::SendMessageA(pMsg->hwnd, WM_GETDLGCODE, pMsg->wParam, 0) & DLGC_WANTALLKEYS)) {
    return FALSE;  // the control takes Enter itself
  }
  // A focused push button is pressed, else the default one, else IDOK.
  HWND button = IsPushButton(pMsg->hwnd, BS_PUSHBUTTON) || IsPushButton(pMsg->hwnd, BS_DEFPUSHBUTTON) ? pMsg->hwnd
                                                                                                     : nullptr;
  // Skipped when a focused push button was found; otherwise the first default button among the
  // direct children is taken.
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); button == nullptr && child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (IsPushButton(child, BS_DEFPUSHBUTTON)) button = child;
  }
  // BM_CLICK makes the button send its own id, so a default button other than IDOK reaches
  // OnCommand rather than OnOK.
  if (button != nullptr) {
    ::SendMessageA(button, BM_CLICK, 0, 0);
  } else {
    SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }
  return TRUE;
}
