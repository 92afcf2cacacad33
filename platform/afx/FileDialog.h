// CFileDialog: the open and save-as file dialogs, answered by the host's
// dialog handler like any modal dialog.
//
// The handler sees a dialog of template id qz::kOpenFileDialogId or
// qz::kSaveFileDialogId with the caption "Open" or "Save As", the file name
// edit qz::kFileNameEditId (filled with the initial file name), the filter text
// qz::kFileFilterTextId and the buttons IDOK and IDCANCEL; it types a path and
// presses IDOK, or cancels.
//
// OK with an empty name keeps the dialog open. A name without an extension
// gets the default extension (given with or without a leading "*." or ".").
// With OFN_OVERWRITEPROMPT a save dialog asks before naming a file that
// exists, and No keeps the dialog open; with OFN_FILEMUSTEXIST an open dialog
// refuses a file that does not exist with a message box and stays open.
#pragma once

#include "platform/afx/Dialog.h"
#include "platform/afx/String.h"
#include "platform/win/CommonDialog.h"

class CFileDialog : public CDialog {
 public:
  explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr);

  INT_PTR DoModal() override;
  // The chosen path after IDOK; empty before.
  CString GetPathName() const;

  BOOL m_bOpenFileDialog;
  DWORD m_dwFlags;
  CString m_strDefExt;
  CString m_strFileName;
  CString m_strFilter;

 protected:
  void OnOK() override;

 private:
  CString m_strPathName;
};
