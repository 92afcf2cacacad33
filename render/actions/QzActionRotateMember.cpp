/*
 * Three picks define the rotation: the base point, a reference direction and a target direction.
 * OnLButtonDown advances m_nStep through them and hands the third to the virtual OnTarget, which a
 * derived action can replace while keeping the picks. MeasureTurn converts the points into unit
 * directions, an axis and an angle held as a (cosine, sine) pair. OnTarget settles the cases
 * without an axis, then turns the selected entities and records each turn in the history, and
 * Finish ends the action.
 */
#include "render/actions/QzActionRotateMember.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "geometry/SpaceLines.h"
#include "platform/afx/WaitCursor.h"
#include "platform/afx/WinApp.h"
#include "platform/win/Input.h"
#include "platform/win/Message.h"
#include "platform/win/MessageBox.h"
#include "render/actions/dialogs/AxisInputDlg.h"
#include "render/view/QzRenderWnd.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;
const CVector kWhite(1.0, 1.0, 1.0);
constexpr int kInvert = 0x150A;

bool ShiftDown() { return GetKeyState(VK_SHIFT) < 0; }

}  // namespace

// Draws the rubber band again on the new frame, up to the last cursor position, so that the next
// mouse move finds exactly that line to erase.
void CQzActionRotateMember::RenderAfterSwap(CQzRenderWnd* wnd) {
  if (wnd == nullptr) return;
  if (m_nStep == 1 || m_nStep == 2) {
    wnd->DrawLine(wnd->ExtToClient(wnd->m_vBasePoint), m_ptCursor, 2.0, kWhite, kInvert);
  }
  wnd->m_bPointInput = 0;
}

void CQzActionRotateMember::InitAction(CQzRenderWnd* wnd) {
  m_nStep = 0;
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  // The 0 keeps the selection, which is what this action works on; Finish passes 1 there to clear
  // it.
  wnd->ResetSelection(0, 1, 1);
  if (wnd->m_pManage->m_mapSelection.IsEmpty()) {
    AfxMessageBox("Select Beam First !", MB_OK);
    wnd->SetAction(0, -1, 1);
    return;
  }
  wnd->m_bPointInput = 0;
}

void CQzActionRotateMember::OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  m_ptPress = CPoint(x, y);
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  CPoint pt(x, y);
  if (m_nStep == 0) {
    // A failed pick returns with m_nStep unchanged, so the same point is asked for again.
    if (PickPoint(wnd, wnd->m_vBasePoint, pt, 0, flags, 0xFFFF) == 0) return;
    wnd->DrawLine(m_ptPress, pt, 2.0, kWhite, kInvert);
    m_nStep = 1;
  } else if (m_nStep == 1) {
    if (PickPoint(wnd, wnd->m_vCurPoint, pt, 1, flags, 0xFFFF) == 0) return;
    wnd->m_bFirstPoint = 1;  // the snaps that need a previous point stay on for the third pick
    wnd->DrawLine(m_ptPress, pt, 2.0, kWhite, kInvert);
    m_nStep = 2;
  } else if (m_nStep == 2) {
    OnTarget(wnd, flags, x, y);
  }
}

// On FALSE, turn is not filled in, although horizontal may already be TRUE. With the base at the
// origin, a reference of (2, 0, 0) and a target of (0, 3, 0) give a = (1, 0, 0), b = (0, 1, 0),
// the axis (0, 0, 1) and 90 degrees.
BOOL CQzActionRotateMember::MeasureTurn(CQzRenderWnd* wnd, UINT flags, int x, int y, Turn& turn, BOOL& horizontal) {
  CPoint pt(x, y);
  CVector cursor = wnd->ClientToExt(pt, 0);
  PickPoint(wnd, cursor, pt, 1, flags, 0xFFFF);  // the raw point stands when nothing snaps
  const CVector base = wnd->m_vBasePoint;
  const CVector reference = wnd->m_vCurPoint - base;
  CVector target = cursor - base;
  horizontal = FALSE;
  // With Shift held, the target is where the view ray through the click meets the horizontal plane
  // at the second pick's height. If the ray misses that plane, the target picked above stands and
  // horizontal stays FALSE, so no angle is asked for.
  if (ShiftDown()) {
    const CVector dir = wnd->GetNormalByDepth(wnd->GetWnd(), 2, 0);
    const CVector at = wnd->ClientToExt(CPoint(x, y), 0);
    CVector cross;
    if (GetCrossLineToPlane(CVector(0, 0, wnd->m_vCurPoint.z), CVector(0, 0, 1), at, dir, &cross)) {
      target = cross - base;
      horizontal = TRUE;
    }
  }
  // A direction without length has no angle: the click is ignored.
  if (reference.IsZero() || target.IsZero()) return FALSE;
  turn.a = reference.Unit();
  turn.b = target.Unit();
  turn.axis = turn.a.Cross(turn.b).Unit();
  turn.angle = turn.a.GetBetweenAngle(turn.b);
  return TRUE;
}

BOOL CQzActionRotateMember::AskAngle(double shownDegrees, double& typedDegrees) {
  CAxisInputDlg dlg;
  dlg.m_nMode = CAxisInputDlg::MODE_POINT;
  dlg.m_strInput.Format("%.1f", shownDegrees);
  if (dlg.DoModal() != IDOK) return FALSE;
  typedDegrees = std::atof(dlg.m_strInput);
  return TRUE;
}

void CQzActionRotateMember::OnTarget(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  Turn turn;
  BOOL horizontal = FALSE;
  if (!MeasureTurn(wnd, flags, x, y, turn, horizontal)) return;
  if (horizontal) {
    double typed = 0.0;
    if (!AskAngle(turn.angle.GetAngle() * kDegreesPerRadian, typed)) return;
    // The typed angle replaces the measured one, but the axis still comes from the picks, so the
    // sign counts relative to the turn from a to b: 90 gives the pair (0, 1) and -90 gives (0,
    // -1).
    const double radians = typed * kRadiansPerDegree;
    turn.angle = CDPoint(std::cos(radians), std::sin(radians));
  }
  if (turn.axis.IsZero()) {
    // Parallel or opposite directions have no common normal. Parallel ones
    // turn nothing; opposite ones (or a typed angle) turn about the axis
    // perpendicular to A nearest the view direction, never mirroring.
    const bool same = turn.a.Dot(turn.b) > 0.0;
    if (same && !horizontal) {
      Finish(wnd);
      return;
    }
    const CVector view = wnd->GetNormalByDepth(wnd->GetWnd(), 2, 0);
    // Removing the view direction's part along A leaves the part perpendicular to A. With A = (1,
    // 0, 0) and a view direction of (0.6, 0, -0.8) this is (0, 0, -0.8), which becomes the axis
    // (0, 0, -1).
    const CVector axis = view - turn.a * view.Dot(turn.a);
    if (axis.GetLength() < 1e-9) return;  // looking along A: no axis to choose
    turn.axis = axis.Unit();
    // Cosine -1 and sine 0 are a half turn, the angle between opposite directions; a typed angle
    // is kept.
    if (!horizontal) turn.angle = CDPoint(-1.0, 0.0);
  }
  CQzEttManage* model = wnd->m_pManage;
  // The base point is relative to the model's centre, while Rotate and the history take model
  // coordinates. It is computed once, before the first entity turns, so all of them share the same
  // centre.
  const CVector centre = wnd->m_vBasePoint + model->GetcbCenterVector(-1);
  model->SetHistoryStart();
  {
    CWaitCursor wait;
    for (CQzEntityObj* e : qz::SelectedEntities(*wnd->m_pManage)) {
      if (e->m_nParent != 0) continue;  // parts turn with their component
      e->Rotate(centre, turn.axis, turn.angle);
      model->AddHistory_ActionRotate(e->m_nHandle, centre, turn.axis, turn.angle);
      e->RecreateCallList(-1);
    }
    model->SetHistoryEnd();
  }
  Finish(wnd);
}

// The common end of this action and the beta action. It clears the selection, so it must come
// after the loop over the selected entities.
void CQzActionRotateMember::Finish(CQzRenderWnd* wnd) {
  wnd->ResetOsnapCursor();
  wnd->ResetSelection(1, 1, 1);
  wnd->SetAction(0, -1, 1);
  if (wnd->GetWnd() != nullptr) ::PostMessage(wnd->GetWnd(), WM_PAINT, 0, 0);
}

void CQzActionRotateMember::OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  SetViewMousePos(wnd, flags, x, y);
  if (wnd != nullptr && (m_nStep == 1 || m_nStep == 2)) {
    m_ptPress = wnd->ExtToClient(wnd->m_vBasePoint);
    // Inverting the same line twice restores the picture: the first call erases the band to the
    // old cursor position and the second draws the new one. m_ptCursor may therefore change only
    // after both.
    wnd->DrawLine(m_ptPress, m_ptCursor, 2.0, kWhite, kInvert);
    wnd->DrawLine(m_ptPress, CPoint(x, y), 2.0, kWhite, kInvert);
  }
  m_ptCursor = CPoint(x, y);
}

void CQzActionRotateMember::OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMButtonDownCommon(wnd, flags, x, y);
}

void CQzActionRotateMember::OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMButtonUpCommon(wnd, flags, x, y, FALSE);
}

void CQzActionRotateMember::OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) {
  OnMouseWheelZoomPause(wnd, flags, delta, x, y);
}

void CQzActionRotateMember::OnRealTimeSelection(CQzRenderWnd* wnd) {
  if (wnd != nullptr) wnd->CheckOsnapSub(3);
}

BOOL CQzActionRotateMember::OnSetCursor(CQzRenderWnd*) { return 0; }
