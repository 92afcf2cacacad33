/*
 * Shortens one end of a picked member, either square to its axis or along a picked plane. Left
 * clicks lead through the steps: 0 picks the member, 1 and 2 the two points of the cut line, 3 a
 * direction point. A right click at step 2 cuts square through the first point, and at step 3 it
 * cuts by a plane from the two points and the view's plan vector. Between clicks only the member's
 * handle is kept, and it is looked up again before each use. After a cut, made or refused, the
 * action is cancelled.
 */
#include "render/actions/QzActionCutback.h"

#include "frame/member/QzEttElement.h"
#include "frame/manager/QzEttManage.h"
#include "geometry/Rounding.h"
#include "geometry/SpaceLines.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/WinApp.h"
#include "platform/win/Cursor.h"
#include "platform/win/Input.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Window.h"
#include "render/view/QzRenderWnd.h"

namespace {

constexpr int kInvert = 0x150A;

// The chosen end: the start only when strictly nearer to p1.
struct CutEnd {
  BOOL start;
  CVector q;
};

// With the start at x 0 and the end at x 10, a point at x 4 chooses the start (4 against 6), while
// x 5 is a tie and chooses the end. p1 must be in model coordinates, as the member's ends are.
CutEnd ChooseEnd(const CQzEttElement& member, const CVector& p1) {
  const CVector s = member.GetPosStt(0, 0);
  const CVector e = member.GetPosEnd(0, 0);
  const CVector q = (p1 - s).GetLength() < (p1 - e).GetLength() ? s : e;
  return {q == s ? TRUE : FALSE, q};
}

}  // namespace

CQzActionCutback::CQzActionCutback()
    : m_nMember(0), m_hCursor(LoadCursor(nullptr, MAKEINTRESOURCE(17016))) {}

// Null when no member is picked, when the handle is no longer in the model or when it belongs to
// another kind of entity. Callers must test the result before they use it.
CQzEttElement* CQzActionCutback::Member(CQzRenderWnd* wnd) const {
  if (wnd == nullptr || wnd->m_pManage == nullptr || m_nMember == 0) return nullptr;
  return dynamic_cast<CQzEttElement*>(wnd->m_pManage->GetEtt(m_nMember));
}

void CQzActionCutback::Restart(CQzRenderWnd* wnd) {
  m_nMember = 0;
  SetStep(0, "");
  if (wnd != nullptr) wnd->ResetSelection(1, 1, 1);
  ShowPrompt("Select Element Member");
}

void CQzActionCutback::RenderAfterSwap(CQzRenderWnd* wnd) { RedrawRubberBand(wnd, 2); }

void CQzActionCutback::InitAction(CQzRenderWnd* wnd) { Restart(wnd); }

void CQzActionCutback::OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  CQzActionBase::OnLButtonDown(wnd, flags, x, y);
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  if (m_nStep != 0 && Member(wnd) == nullptr) {
    Restart(wnd);  // the member left the model since it was picked
    return;
  }
  CPoint pt(x, y);
  switch (m_nStep) {
    case 0: {
      CMapPtrToPtr hits;
      wnd->SelectionPoint(pt, wnd->GetSlectionSize(), 1, 0, &hits, 0, 0, 0, 0);
      CQzEttElement* member = nullptr;
      for (auto [key, value] : qz::Entries(hits)) {
        auto* e = static_cast<CQzEntityObj*>(key);
        if (e != nullptr && e->m_nEttType == ENT_ELEMENT) member = dynamic_cast<CQzEttElement*>(e);
        break;  // the first hit only
      }
      if (member == nullptr) {
        AfxMessageBox("Select Element Member !", MB_OK | MB_ICONERROR);
        return;
      }
      m_nMember = member->m_nHandle;
      wnd->m_pManage->m_mapSelection.SetAt(member, member);
      SetStep(1, "");
      ShowPrompt("Select start point");
      return;
    }
    case 1:
      if (PickPoint(wnd, wnd->m_vBasePoint, pt, 0, flags, 0xFFFF) == 0) return;
      // PickPoint has set m_ptPress to the found point's pixel, so this mark joins that pixel to
      // the click.
      wnd->DrawLine(m_ptPress, CPoint(x, y), 2.0, CVector(1.0, 1.0, 1.0), kInvert);
      SetStep(2, "");
      ShowPrompt("Pick end point or click right mouse button");
      return;
    case 2:
      if (PickPoint(wnd, wnd->m_vCurPoint, pt, 1, flags, 0xFFFF) == 0) return;
      SetStep(3, "");
      ShowPrompt("Pick direction point or click right mouse button");
      return;
    case 3:
      if (PickPoint(wnd, m_vDirPoint, pt, 1, flags, 0xFFFF) == 0) return;
      // The result is not used: a refused cut ends the action just as a finished one does.
      CutByPlane(wnd, 3);
      CancelAction(wnd);
      return;
    default:
      return;
  }
}

void CQzActionCutback::OnLButtonUp(CQzRenderWnd* /*wnd*/, UINT /*flags*/, int /*x*/, int /*y*/) {}

void CQzActionCutback::OnRButtonUp(CQzRenderWnd* wnd, UINT /*flags*/, int /*x*/, int /*y*/) {
  if (m_nStep != 2 && m_nStep != 3) return;
  if (Member(wnd) == nullptr) {
    Restart(wnd);
    return;
  }
  if (m_nStep == 2) {
    CutOnePoint(wnd);
  } else {
    CutByPlane(wnd, 2);
  }
  CancelAction(wnd);
}

BOOL CQzActionCutback::CutOnePoint(CQzRenderWnd* wnd) {
  CQzEttElement* member = Member(wnd);
  if (member == nullptr) return FALSE;
  const CVector p1 = wnd->m_vBasePoint + wnd->m_pManage->GetcbCenterVector(-1);
  const CutEnd end = ChooseEnd(*member, p1);
  const CVector d = member->GetDirection(0);
  CVector x;
  // A member of zero length has no axis to cut along.
  if (d.IsZero() || !GetCrossLineToPlane(p1, d, end.q, d, &x)) return FALSE;
  member->SetLengthCutback(end.start, Round((x - end.q).GetLength(), 10), 1);
  member->CreateSection3D();
  member->CreateSectionFP3D();
  member->RecreateCallList(-1);
  wnd->ResetSelection(1, 1, 1);
  return TRUE;
}

BOOL CQzActionCutback::CutByPlane(CQzRenderWnd* wnd, int points) {
  CQzEttElement* member = Member(wnd);
  if (member == nullptr) return FALSE;
  const CVector centre = wnd->m_pManage->GetcbCenterVector(-1);
  const CVector p1 = wnd->m_vBasePoint + centre;
  const CVector p2 = wnd->m_vCurPoint + centre;
  const CVector along = (p2 - p1).Unit();
  const CVector across = points == 3 ? (m_vDirPoint + centre) - p1 : wnd->GetPlanVector();
  // The plane holds the cut line and the across direction. With p1 (2, 0, 0), p2 (2, 1, 0) and
  // across (0, 0, 1), along is (0, 1, 0) and n is (1, 0, 0). On a member along x that starts at 0,
  // w then lies at x 2 and v at x 0, a cutback of 2.
  const CVector n = along.Cross(across).Unit();
  const CutEnd end = ChooseEnd(*member, p1);
  const CVector d = member->GetDirection(0);
  const CVector c = member->GetCutbackPlanPos(end.start);
  CVector w;
  CVector v;
  // Equal or collinear points give no normal; a plane parallel to the axis
  // no crossing: the cut is refused and the member stays as it was.
  if (n.IsZero() || d.IsZero() || !GetCrossLineToPlane(p1, n, c, d, &w) || !GetCrossLineToPlane(end.q, d, c, d, &v)) {
    return FALSE;
  }
  CQzEttManage* model = wnd->m_pManage;
  // Opened only after the checks above have passed, so a refused cut leaves no group open. The
  // length and the plane normal form one undo step.
  model->SetHistoryStart();
  member->SetLengthCutback(end.start, Round((w - v).GetLength(), 10), 1);
  member->SetOvCutback(end.start, n, 1);
  model->SetHistoryEnd();
  member->CreateSection3D();
  member->CreateSectionFP3D();
  member->RecreateCallList(-1);
  wnd->ResetSelection(1, 1, 1);
  return TRUE;
}

void CQzActionCutback::OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  SetViewMousePos(wnd, flags, x, y);
  CPoint pt(x, y);
  ApplyOrthoToCursor(wnd, pt);
  // The band belongs to step 2 here, the same step that RenderAfterSwap passes on; OnMouseMoveBand
  // tracks it at step 1 and would not fit.
  if (m_nStep == 2) TrackRubberBand(wnd, pt.x, pt.y);
  m_ptCursor = pt;
}

void CQzActionCutback::OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMButtonDownCommon(wnd, flags, x, y);
}

void CQzActionCutback::OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMButtonUpCommon(wnd, flags, x, y, FALSE);
}

void CQzActionCutback::OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) {
  OnMouseWheelZoom(wnd, flags, delta, x, y);
}

void CQzActionCutback::OnRealTimeSelection(CQzRenderWnd* wnd) {
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  // A negative key state means that the button is down, so neither the snap marker nor the
  // highlight is worked out during a temporary pan or rotation.
  if (GetKeyState(VK_MBUTTON) < 0) return;
  // Step 0 looks for a member and needs the hover highlight; the later steps pick points and need
  // the snap marker.
  if (m_nStep != 0) {
    OnRealTimeSnap(wnd);
    return;
  }
  HighlightUnderCursor(wnd);
}
