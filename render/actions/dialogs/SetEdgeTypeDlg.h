// CSetEdgeTypeDlg: the "Set Edge Type" dialog: the attribute type of a plate
// edge from combo box 3017 (the plate corner types in code order: plain,
// chamfer, fillet, scallop) and a length text in millimetres.
#pragma once

#include "platform/afx/Dialog.h"
#include "platform/afx/String.h"

class CSetEdgeTypeDlg : public CDialog {
 public:
  enum { IDD = 2009 };
  explicit CSetEdgeTypeDlg(CWnd* pParent = nullptr);

  CString m_strLength;  // edit 3018; "0"
  int m_nEdgeType;      // combo box 3017's selection index; 0

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};
