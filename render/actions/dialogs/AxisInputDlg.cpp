/*
 * Asks for a point or an angle as text, with m_nMode deciding how the input button treats it. The
 * caller sets the mode and the starting text before the dialog opens. After IDOK it finds a typed
 * point in m_vResult, while an angle stays as text in m_strInput.
 */
#include "render/actions/dialogs/AxisInputDlg.h"

#include <cstdlib>

#include "geometry/TextFields.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/StringArray.h"
#include "platform/win/Controls.h"
#include "render/view/QzRenderWnd.h"

namespace {

// "x,y,z" with a "//" remark cut off: missing fields are 0, further ones ignored.
CVector ReadPoint(const CString& text) {
  CStringArray fields;
  double v[3] = {0.0, 0.0, 0.0};
  // If the split fails, the point stays (0,0,0).
  if (SplitString(fields, text, ',', CString("//"), FALSE)) {
    for (int i = 0; i < 3 && i < fields.GetSize(); ++i) v[i] = std::atof(fields[i]);
  }
  return CVector(v[0], v[1], v[2]);
}

}  // namespace

CAxisInputDlg::CAxisInputDlg(CWnd* pParent)
    : CDialog(static_cast<UINT>(IDD), pParent),
      m_strInput(""),
      m_bRelative(0),
      m_pWnd(nullptr),
      m_pAction(nullptr),
      m_nMode(MODE_POINT) {}

void CAxisInputDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, 2003, m_strShow);
  DDX_Text(pDX, 2001, m_strInput);
  DDX_Check(pDX, 3016, m_bRelative);
}

BOOL CAxisInputDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Keeps the starting text as the reference for relative input, since m_strInput is about to be
  // edited.
  m_strShow = m_strInput;
  UpdateData(FALSE);
  if (m_nMode == MODE_ANGLE) {
    SetWindowText("Input Angle Degree");
    if (CWnd* relative = GetDlgItem(3016)) relative->ShowWindow(SW_HIDE);
  }
  return TRUE;
}

BOOL CAxisInputDlg::OnCommand(WPARAM wParam, LPARAM) {
  if (HIWORD(wParam) != BN_CLICKED) return FALSE;
  switch (LOWORD(wParam)) {
    case 3016: OnCheckRelative(); return TRUE;
    case 2002: OnButtonInput(); return TRUE;
    default: return FALSE;
  }
}

void CAxisInputDlg::OnCheckRelative() {
  UpdateData(TRUE);
  // Ticking the box starts from a zero offset, which leaves the reference point unchanged;
  // clearing it keeps the typed text.
  if (m_nMode != MODE_ANGLE && m_bRelative != 0) {
    m_strInput = "0,0,0";
    UpdateData(FALSE);
  }
}

void CAxisInputDlg::OnButtonInput() {
  UpdateData(TRUE);
  if (m_nMode == MODE_ANGLE) {
    EndDialog(IDOK);  // the caller converts the text
    return;
  }
  if (m_nMode == MODE_CONTINUE_INSERT) {
    // The insert-member action has no step to continue with the point: only
    // the base point is handed over.
    if (m_pWnd != nullptr) m_pWnd->m_vBasePoint = m_vResult;
    EndDialog(IDOK);
    return;
  }
  m_vResult = ReadPoint(m_strInput);
  // With "1,2,3" shown and "0.5,0,0" typed, the result is (1.5,2,3).
  if (m_bRelative != 0) m_vResult = ReadPoint(m_strShow) + m_vResult;
  EndDialog(IDOK);
}
