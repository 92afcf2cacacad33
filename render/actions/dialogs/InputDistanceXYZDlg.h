// CInputDistanceXYZDlg: the "Input Distance" dialog with three numbers X, Y
// and Z; the caller reads them after IDOK (Cancel leaves them as they were).
#pragma once

#include "platform/afx/Dialog.h"

class CInputDistanceXYZDlg : public CDialog {
 public:
  enum { IDD = 17022 };
  explicit CInputDistanceXYZDlg(CWnd* pParent = nullptr);

  double m_dX;
  double m_dY;
  double m_dZ;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
