/*
 * Runs a modal dialog from a registered template to its result. DoModal finds the template, and
 * DoModalWithTemplate makes the window, lets OnInitDialog fill it, hands it to the handler and
 * collects the result. Meanwhile WindowProc sends button commands to OnOK, OnCancel or OnCommand,
 * and the first two finish through EndDialog.
 */
#include "platform/afx/Dialog.h"

#include "platform/afx/WinApp.h"
#include "platform/win/BitmapResource.h"
#include "platform/win/Controls.h"

CDialog::CDialog() : m_nIDHelp(0), m_lpszTemplateName(nullptr), m_pParentWnd(nullptr) {}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_pParentWnd(pParentWnd) {}

// Only an integer id yields a help id; a null or a real name gives 0.
CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_nIDHelp(lpszTemplateName != nullptr && IS_INTRESOURCE(lpszTemplateName)
                    ? static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszTemplateName))
                    : 0),
      m_lpszTemplateName(lpszTemplateName),
      m_pParentWnd(pParentWnd) {}

INT_PTR CDialog::DoModal() {
  // Templates are looked up by number, so a name given as a string cannot be found.
  if (m_lpszTemplateName == nullptr || !IS_INTRESOURCE(m_lpszTemplateName)) return -1;
  UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(m_lpszTemplateName));
  const qz::DialogTemplate* found = qz::FindDialogTemplate(id);
  if (found == nullptr) return -1;
  qz::DialogTemplate copy = *found;  // the registry may change while the dialog is open
  return DoModalWithTemplate(copy, id);
}

INT_PTR CDialog::DoModalWithTemplate(const qz::DialogTemplate& dialog_template, UINT templateId) {
  // One object holds one window at a time.
  if (m_hWnd != nullptr) return -1;
  RECT rect{dialog_template.x, dialog_template.y, dialog_template.x + dialog_template.cx,
            dialog_template.y + dialog_template.cy};
  ::MapDialogRect(nullptr, &rect);
  // The dialog is a top-level window; the parent only owns it.
  if (!CreateEx(0, "#32770", dialog_template.caption.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, rect, nullptr, 0)) {
    return -1;
  }
  if (!qz::CreateDialogControls(m_hWnd, dialog_template)) {
    DestroyWindow();
    return -1;
  }
  qz::BeginModalDialog(m_hWnd, templateId);
  OnInitDialog();
  ShowWindow(SW_SHOW);
  qz::RunDialogHandler(m_hWnd);
  // The cancel command goes through WindowProc, so an overridden OnCancel still runs. If that
  // leaves the dialog open, it is ended directly, so that there is a result to collect.
  if (!qz::IsModalDialogEnded(m_hWnd)) {
    // Left open: closed as by its close box.
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    if (!qz::IsModalDialogEnded(m_hWnd)) ::EndDialog(m_hWnd, IDCANCEL);
  }
  // Fetched while the window still exists, since the handle is the key to the result.
  INT_PTR result = qz::FinishModalDialog(m_hWnd);
  DestroyWindow();
  return result;
}

// DoModalWithTemplate ignores the return value. An override that skips this base call must fill
// the controls itself.
BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::EndDialog(int nResult) { ::EndDialog(m_hWnd, nResult); }

void CDialog::OnOK() {
  // A refused field keeps the dialog open.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::OnCommand(WPARAM, LPARAM) { return FALSE; }

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    // The low word holds the command id. The notification code in the high word is not looked at
    // here, so OnCommand has to tell a click from other notices.
    switch (LOWORD(wParam)) {
      case IDOK: OnOK(); return 0;
      case IDCANCEL: OnCancel(); return 0;
      default:
        if (OnCommand(wParam, lParam)) return 0;
        break;
    }
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
