#include "render/actions/dialogs/SetEdgeTypeDlg.h"

#include "platform/afx/DataExchange.h"

CSetEdgeTypeDlg::CSetEdgeTypeDlg(CWnd* pParent) : CDialog(static_cast<UINT>(IDD), pParent), m_strLength("0"), m_nEdgeType(0) {}

void CSetEdgeTypeDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_CBIndex(pDX, 3017, m_nEdgeType);
  DDX_Text(pDX, 3018, m_strLength);
}

// The entries come with the dialog's template; none are added here.
BOOL CSetEdgeTypeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  return 1;
}
