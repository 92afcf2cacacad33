/*
 * Carries the dialog's controls into the view's clip-plane arrays, where entries 0 to 2 are the
 * axis planes and entry 3 is the free plane. The check box, slider and refresh handlers first read
 * the controls with UpdateData(TRUE), then write the view's arrays and repaint. Picking spans
 * several messages: PickWith starts an action in the view, and WindowProc later receives its
 * message and reads the result from the view's points. A pick only fills the edits; the free plane
 * takes the values when OnRefresh runs.
 */
#include "render/actions/dialogs/3DCutFaceDlg.h"

#include <cmath>
#include <cstdlib>

#include "geometry/Cube.h"
#include "platform/afx/DataExchange.h"
#include "platform/win/Controls.h"
#include "platform/win/ScrollControls.h"
#include "platform/win/Window.h"
#include "render/actions/QzActionPickLine.h"
#include "render/actions/QzActionPickPoint.h"
#include "render/view/QzRenderWnd.h"

namespace {

// By axis plane (0 XY, 1 XZ, 2 YZ): the normal when not reversed.
const CVector kAxisNormal[3] = {CVector(0, 0, -1), CVector(-1, 0, 0), CVector(0, -1, 0)};
// Indexed by the same plane number as kAxisNormal and the view's arrays, so the orders must stay
// in step.
const int kSlider[3] = {1003, 1004, 1005};

// Halves round upwards: 1.2345 with scale 100 gives 1.23, and -2.5 with scale 1 gives -2.
double Round(double v, double scale) { return std::floor(v * scale + 0.5) / scale; }

CString Format(double v) {
  CString s;
  s.Format("%g", v);
  return s;
}

// The clip volume's extent along the axis a plane moves on.
double Extent(const CCube& clip, int plane) {
  // The component must be the one kAxisNormal points along: z for plane 0, x for 1, y for 2.
  // Otherwise the slider's travel would be measured on the wrong side of the volume.
  const CVector size = clip.m_vMax - clip.m_vMin;
  return plane == 0 ? size.z : plane == 1 ? size.x : size.y;
}

}  // namespace

// Sliders start at 50, the position OnSlider treats as no offset, which matches the centre point
// SetAxisPlane gives a new plane.
C3DCutFaceDlg::C3DCutFaceDlg(CQzRenderWnd* view, CWnd* pParent)
    : CDialog(static_cast<UINT>(IDD), pParent),
      m_pView(view),
      m_bXY(0),
      m_bXZ(0),
      m_bYZ(0),
      m_nXY(50),
      m_nXZ(50),
      m_nYZ(50),
      m_bReverse(0),
      m_bSpecial(0),
      m_nDirection(0) {}

// UpdateData runs this in both directions. A handler that changes members must therefore read the
// controls first, or writing back would overwrite what the user has typed elsewhere.
void C3DCutFaceDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Check(pDX, 1000, m_bXY);
  DDX_Check(pDX, 1001, m_bXZ);
  DDX_Check(pDX, 1002, m_bYZ);
  DDX_Slider(pDX, 1003, m_nXY);
  DDX_Slider(pDX, 1004, m_nXZ);
  DDX_Slider(pDX, 1005, m_nYZ);
  DDX_Check(pDX, 1006, m_bReverse);
  DDX_Text(pDX, 3032, m_strDir1X);
  DDX_Text(pDX, 3033, m_strDir1Y);
  DDX_Text(pDX, 3034, m_strDir1Z);
  DDX_Text(pDX, 3036, m_strDir2X);
  DDX_Text(pDX, 3037, m_strDir2Y);
  DDX_Text(pDX, 3038, m_strDir2Z);
  DDX_Check(pDX, 1007, m_bSpecial);
  DDX_Text(pDX, 3040, m_strBaseX);
  DDX_Text(pDX, 3041, m_strBaseY);
  DDX_Text(pDX, 3042, m_strBaseZ);
}

BOOL C3DCutFaceDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int plane = 0; plane < 3; ++plane) {
    if (CWnd* slider = GetDlgItem(kSlider[plane])) slider->EnableWindow(FALSE);
  }
  return TRUE;
}

BOOL C3DCutFaceDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Edits report typing through other notification codes, so a typed value has no effect on the
  // view until a handler reads it.
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case 1000: OnCheckXY(); return TRUE;
    case 1001: OnCheckXZ(); return TRUE;
    case 1002: OnCheckYZ(); return TRUE;
    case 1006: OnReverse(); return TRUE;
    case 1007: OnSpecial(); return TRUE;
    case 3044: OnRefresh(); return TRUE;
    case 3035: OnGetDirection(0); return TRUE;
    case 3039: OnGetDirection(1); return TRUE;
    case 3043: OnGetBase(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

LRESULT C3DCutFaceDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // For a slider lParam is its window handle; it is 0 for the window's own scroll bar. The message
  // still goes on to CDialog afterwards.
  if (message == WM_HSCROLL && lParam != 0) {
    OnSlider(::GetDlgCtrlID(reinterpret_cast<HWND>(lParam)));
  } else if (message == WM_POINT_PICKED && m_pView != nullptr) {
    UpdateData(TRUE);
    const CVector p = m_pView->m_vBasePoint;
    m_strBaseX = Format(Round(p.x, 1e4));
    m_strBaseY = Format(Round(p.y, 1e4));
    m_strBaseZ = Format(Round(p.z, 1e4));
    UpdateData(FALSE);
    return 0;
  } else if (message == WM_LINE_PICKED && m_pView != nullptr) {
    UpdateData(TRUE);
    // Only the line's direction is kept, not its length: from (0,0,0) to (3,4,0) the edits show
    // 0.6, 0.8 and 0.
    const CVector d = (m_pView->m_vCurPoint - m_pView->m_vBasePoint).Unit();
    CString* target[2][3] = {{&m_strDir1X, &m_strDir1Y, &m_strDir1Z}, {&m_strDir2X, &m_strDir2Y, &m_strDir2Z}};
    const int k = m_nDirection != 0 ? 1 : 0;
    *target[k][0] = Format(Round(d.x, 1e3));
    *target[k][1] = Format(Round(d.y, 1e3));
    *target[k][2] = Format(Round(d.z, 1e3));
    UpdateData(FALSE);
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void C3DCutFaceDlg::Repaint() {
  // Sending WM_PAINT makes the view draw before this call returns, so a dragged plane follows the
  // slider.
  if (m_pView != nullptr && m_pView->GetWnd() != nullptr) ::SendMessage(m_pView->GetWnd(), WM_PAINT, 0, 0);
}

void C3DCutFaceDlg::SetAxisPlane(int plane, BOOL on, int slider) {
  if (m_pView == nullptr) return;
  m_pView->m_bClipPlane[plane] = on != 0 ? 1 : 0;
  // Switching a plane off clears only its flag; switching it on always writes a new normal and
  // point.
  if (on != 0) {
    m_pView->m_vClipNormal[plane] = m_bReverse != 0 ? -kAxisNormal[plane] : kAxisNormal[plane];
    m_pView->m_vClipPoint[plane] = m_pView->GetClipVolumn().GetCenter();
  }
  if (CWnd* control = GetDlgItem(slider)) control->EnableWindow(on != 0 ? TRUE : FALSE);
  Repaint();
}

void C3DCutFaceDlg::OnCheckXY() {
  UpdateData(TRUE);
  SetAxisPlane(0, m_bXY, 1003);
}

void C3DCutFaceDlg::OnCheckXZ() {
  UpdateData(TRUE);
  SetAxisPlane(1, m_bXZ, 1004);
}

void C3DCutFaceDlg::OnCheckYZ() {
  UpdateData(TRUE);
  SetAxisPlane(2, m_bYZ, 1005);
}

void C3DCutFaceDlg::OnSlider(int id) {
  const int plane = id == 1003 ? 0 : id == 1004 ? 1 : id == 1005 ? 2 : -1;
  if (plane < 0 || m_pView == nullptr) return;
  UpdateData(TRUE);
  const int position = plane == 0 ? m_nXY : plane == 1 ? m_nXZ : m_nYZ;
  const CCube clip = m_pView->GetClipVolumn();
  const double d = 1.2 * Extent(clip, plane);
  // The travel is 1.2 times the extent, centred on the volume. With an extent of 10, position 75
  // moves the plane 3 along its normal, and position 100 moves it 6, which is 1 past the face. As
  // the offset follows the normal, a reversed plane moves the opposite way.
  m_pView->m_vClipPoint[plane] = clip.GetCenter() + m_pView->m_vClipNormal[plane] * (d * (position - 50) / 100.0);
  Repaint();
}

void C3DCutFaceDlg::OnReverse() {
  // Each handler rereads the reverse box and sets its plane's normal again. Axis planes that are
  // on also return to the volume's centre.
  OnCheckXY();
  OnCheckXZ();
  OnCheckYZ();
  OnSpecial();
}

void C3DCutFaceDlg::OnSpecial() {
  UpdateData(TRUE);
  // The flag is set before OnRefresh so that its repaint already shows the change.
  if (m_pView != nullptr) m_pView->m_bClipPlane[3] = m_bSpecial != 0 ? 1 : 0;
  OnRefresh();
}

void C3DCutFaceDlg::OnRefresh() {
  UpdateData(TRUE);
  if (m_pView == nullptr) return;
  const CVector d1(std::atof(m_strDir1X), std::atof(m_strDir1Y), std::atof(m_strDir1Z));
  const CVector d2(std::atof(m_strDir2X), std::atof(m_strDir2Y), std::atof(m_strDir2Z));
  // The order of the directions sets the sign: (1,0,0) and (0,1,0) give (0,0,1), and swapped they
  // give (0,0,-1). Parallel directions give a zero normal.
  CVector normal = d1.Cross(d2);
  if (m_bReverse != 0) normal = -normal;
  m_pView->m_vClipPoint[3] = CVector(std::atof(m_strBaseX), std::atof(m_strBaseY), std::atof(m_strBaseZ));
  m_pView->m_vClipNormal[3] = normal;
  Repaint();
}

// The pick action tells this dialog its result (WM_USER + 101 or + 301).
void C3DCutFaceDlg::PickWith(LONG action) {
  if (m_pView == nullptr) return;
  // The action has to be set before GetAction can fetch it. It is then given a pointer to this
  // dialog, which must stay alive until the pick has reported.
  m_pView->SetAction(action, -1, 1);
  CQzActionBase* pick = m_pView->GetAction(action);
  if (auto* point = dynamic_cast<CQzActionPickPoint*>(pick)) point->m_pNotifyWnd = this;
  if (auto* line = dynamic_cast<CQzActionPickLine*>(pick)) line->m_pNotifyWnd = this;
  if (m_pView->GetWnd() != nullptr) ::SetFocus(m_pView->GetWnd());
}

void C3DCutFaceDlg::OnGetDirection(int direction) {
  // Stored before the pick starts, because WindowProc uses it later to choose which three edits to
  // fill.
  m_nDirection = direction;
  PickWith(21);
}

void C3DCutFaceDlg::OnGetBase() { PickWith(20); }
