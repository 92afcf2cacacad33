// CDialog: a modal dialog made from a template registered by id
// (platform/win/DialogTemplate.h).
//
// DoModal makes the dialog window and its controls, calls OnInitDialog (the
// base fills the controls with UpdateData(FALSE)) and then hands the dialog
// to the host's dialog handler (platform/win/ModalDialog.h), which presses
// its buttons: IDOK reaches OnOK, IDCANCEL OnCancel and every other command
// OnCommand. DoModal returns the result given to EndDialog (IDCANCEL when the
// handler left the dialog open), or -1 when the template is missing or the
// window cannot be made; the window is destroyed before it returns.
#pragma once

#include "platform/afx/Wnd.h"
#include "platform/win/DialogTemplate.h"
#include "platform/win/ModalDialog.h"

class CDialog : public CWnd {
 public:
  CDialog();
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);  // MAKEINTRESOURCE of an id

  virtual INT_PTR DoModal();
  virtual BOOL OnInitDialog();
  void EndDialog(int nResult);

  UINT m_nIDHelp;               // the template id
  LPCTSTR m_lpszTemplateName;
  CWnd* m_pParentWnd;

 protected:
  virtual void OnOK();          // UpdateData(TRUE), then EndDialog(IDOK) unless a field was refused
  virtual void OnCancel();      // EndDialog(IDCANCEL)
  // A WM_COMMAND other than IDOK and IDCANCEL; TRUE when handled.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // For dialogs whose layout is made in code rather than registered.
  INT_PTR DoModalWithTemplate(const qz::DialogTemplate& dialog_template, UINT templateId);
};
