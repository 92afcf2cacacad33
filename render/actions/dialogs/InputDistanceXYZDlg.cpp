#include "render/actions/dialogs/InputDistanceXYZDlg.h"

#include "platform/afx/DataExchange.h"

CInputDistanceXYZDlg::CInputDistanceXYZDlg(CWnd* pParent)
    : CDialog(static_cast<UINT>(IDD), pParent), m_dX(0.0), m_dY(0.0), m_dZ(0.0) {}

// All three or none: a refused field leaves the other two as they were, so
// that Cancel after a refusal changes nothing.
void CInputDistanceXYZDlg::DoDataExchange(CDataExchange* pDX) {
  double x = m_dX, y = m_dY, z = m_dZ;
  DDX_Text(pDX, 3013, x);
  DDX_Text(pDX, 3012, y);
  DDX_Text(pDX, 3014, z);
  m_dX = x;
  m_dY = y;
  m_dZ = z;
}
