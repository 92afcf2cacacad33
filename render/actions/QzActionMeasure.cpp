/*
 * Measures between two clicks, keeping the start in the view's base point and the end in its
 * current point. The second click shifts both by the model centre, formats the report, returns the
 * view to action 0 and shows the text. The two static functions do the arithmetic and need no
 * view.
 */
#include "render/actions/QzActionMeasure.h"

#include <cmath>

#include "frame/manager/QzEttManage.h"
#include "platform/afx/WinApp.h"
#include "platform/win/WinConst.h"
#include "render/view/QzRenderWnd.h"

namespace {

constexpr int kInvert = 0x150A;

}  // namespace

double CQzActionMeasure::PlanAngle(const CVector& d) {
  const double plan = std::sqrt(d.x * d.x + d.y * d.y);
  // A vertical or zero vector has no plan direction, and dividing by its plan length would fail.
  if ((d.x == 0.0 && d.y == 0.0) || plan == 0.0) return 0.0;
  double a = std::acos(d.x / plan);
  // acos covers only 0 to pi, so the lower half is mirrored. For d = (0, -2), acos(0) is pi/2 and
  // the result is 3 pi/2, or 270 degrees.
  if (d.y < 0.0) a = 6.283185307179586 - a;
  return a;
}

CString CQzActionMeasure::FormatReport(const CVector& start, const CVector& end) {
  // The angle ignores z but the distance includes it: (0, 0, 0) to (3, 4, 12) reports 53.1° and
  // 13.000 m.
  const CVector d = end - start;
  CString text;
  text.Format(
      "Start Point : x=%.3f, y=%.3f, z=%.3f\nEnd Point   : x=%.3f, y=%.3f, z=%.3f\nAngle       : %.1f°\n\n"
      "Point Distance : %.3f m",
      start.x, start.y, start.z, end.x, end.y, end.z, PlanAngle(d) * 57.29577951308232, d.GetLength());
  return text;
}

void CQzActionMeasure::InitAction(CQzRenderWnd* wnd) {
  CQzActionBase::InitAction(wnd);
  m_nStep = 0;
  ShowPrompt("Pick start point");
}

void CQzActionMeasure::OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  CQzActionBase::OnLButtonDown(wnd, flags, x, y);
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  CPoint pt(x, y);
  if (m_nStep == 0) {
    CVector point = wnd->m_vBasePoint;  // a click that gives no point leaves it
    if (PickPoint(wnd, point, pt, 0, flags, 1) == 0) return;
    wnd->m_vBasePoint = point;
    m_vCursorModel = point;
    wnd->DrawLine(m_ptPress, CPoint(x, y), 2.0, CVector(1.0, 1.0, 1.0), kInvert);
    SetStep(1, "Pick end point");
    return;
  }
  if (m_nStep != 1) return;
  CVector point = wnd->m_vCurPoint;
  if (PickPoint(wnd, point, pt, 1, flags, 1) == 0) return;
  wnd->m_vCurPoint = point;
  const CVector centre = wnd->m_pManage->GetcbCenterVector(-1);
  const CString text = FormatReport(wnd->m_vBasePoint + centre, wnd->m_vCurPoint + centre);
  wnd->InvalidateAllWnd();
  // The action changes before the box opens, because the box runs its own message loop.
  wnd->SetAction(0, -1, 1);
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

void CQzActionMeasure::OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  SetViewMousePos(wnd, flags, x, y);
  if (m_nStep == 1) TrackRubberBand(wnd, x, y);
  m_ptCursor = CPoint(x, y);
}
