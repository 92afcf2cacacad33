// CAxisInputDlg: the "Axis" dialog, which takes a point as three
// comma-separated numbers (absolute, or relative to the shown point) or an
// angle. The caller fills the input text, sets the mode (and, in mode 2, the
// view and the owning action) and after IDOK reads the result point or, in
// angle mode, the input text.
#pragma once

#include "geometry/Vector.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/String.h"

class CQzActionBase;
class CQzRenderWnd;

class CAxisInputDlg : public CDialog {
 public:
  enum { IDD = 17017 };
  // Modes: 4 takes an angle, 2 continues the insert-member action, any other
  // value takes a point.
  enum { MODE_POINT = 0, MODE_CONTINUE_INSERT = 2, MODE_ANGLE = 4 };

  explicit CAxisInputDlg(CWnd* pParent = nullptr);

  CString m_strShow;        // edit 2003 (disabled): the point the dialog opened with
  CString m_strInput;       // edit 2001: what the user types
  int m_bRelative;          // check box 3016
  CVector m_vResult;
  CQzRenderWnd* m_pWnd;     // mode 2 only
  CQzActionBase* m_pAction; // mode 2 only
  int m_nMode;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnCheckRelative();
  void OnButtonInput();
};
