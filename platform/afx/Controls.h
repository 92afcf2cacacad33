// The control classes: thin window objects over the standard controls of
// platform/win/Controls.h. They add no data, so an object made by GetDlgItem
// and one bound by the program behave alike.
#pragma once

#include "platform/afx/Wnd.h"
#include "platform/win/Controls.h"

class CEdit : public CWnd {};

class CStatic : public CWnd {};

class CButton : public CWnd {
 public:
  int GetCheck() const;
  void SetCheck(int check);
};

class CComboBox : public CWnd {
 public:
  int AddString(LPCTSTR text);
  int InsertString(int index, LPCTSTR text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int select);
  // CB_ERR, with the text left empty, for an index out of the list.
  int GetLBText(int index, CString& text) const;
};
