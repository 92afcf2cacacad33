/*
 * Gathers picks in view coordinates and hands them to a modeless dialog. OnLButtonDown drives
 * m_nStep from 0 to 2, and m_nMode decides after which pick it stops. The first two picks are kept
 * in the view's m_vBasePoint and m_vCurPoint, not in this class. ShowDialog copies them into the
 * dialog before EndAction makes action 0 current, and the dialog is a member, so it outlasts the
 * picking.
 */
#include "render/actions/QzActionInsertOsnapNode.h"

#include "frame/manager/QzEttManage.h"
#include "platform/afx/String.h"
#include "platform/win/Cursor.h"
#include "platform/win/Message.h"
#include "render/view/QzRenderWnd.h"

namespace {

constexpr int kCopy = 0x1503;  // GL_COPY: the picked line stays until the next swap

CString PointText(const CVector& v) {
  CString s;
  // Three decimals are kept: (1.23456, 0, 2) becomes "1.235,0.000,2.000".
  s.Format("%.3f,%.3f,%.3f", v.x, v.y, v.z);
  return s;
}

}  // namespace

CQzActionInsertOsnapNode::CQzActionInsertOsnapNode()
    : m_hCursorFirst(LoadCursor(nullptr, MAKEINTRESOURCE(17010))),
      m_hCursorNext(LoadCursor(nullptr, MAKEINTRESOURCE(17011))),
      m_nMode(0) {}

void CQzActionInsertOsnapNode::RenderAfterSwap(CQzRenderWnd* wnd) { RedrawRubberBand(wnd, m_nStep == 2 ? 2 : 1); }

void CQzActionInsertOsnapNode::InitAction(CQzRenderWnd* wnd) {
  CQzActionBase::InitAction(wnd);
  m_nStep = 0;
  if (wnd != nullptr) wnd->ResetSelection(1, 1, 1);
  ShowPrompt("Pick first point");
}

void CQzActionInsertOsnapNode::OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  m_ptPress = CPoint(x, y);
  const CPoint press = m_ptPress;
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  CPoint pt(x, y);
  if (m_nStep == 0) {
    if (!PickPoint(wnd, wnd->m_vBasePoint, pt, 0, flags, 0xFFFF)) return;
    // Mode 2 is complete after one pick, so the second point and the direction are passed as zero
    // vectors.
    if (m_nMode == 2) {
      ShowDialog(wnd, 2, wnd->m_vBasePoint, CVector(0, 0, 0), CVector(0, 0, 0));
      EndAction(wnd);
      return;
    }
    DrawFirstPointMark(wnd, press, wnd->m_vBasePoint);
    SetStep(1, "Pick next point");
    return;
  }
  if (m_nStep == 1) {
    if (!PickPoint(wnd, wnd->m_vCurPoint, pt, 1, flags, 0xFFFF)) return;
    const CVector base = wnd->m_vBasePoint;
    const CVector next = wnd->m_vCurPoint;
    // Two picks are enough for modes 0 and 3. Mode 3 shows the second point itself, so there the
    // direction is not used.
    if (m_nMode == 0 || m_nMode == 3) {
      ShowDialog(wnd, m_nMode, base, next, (next - base).Unit());
      EndAction(wnd);
      return;
    }
    wnd->DrawLine(wnd->ExtToClient(base), wnd->ExtToClient(next), 4.0, CVector(0.0, 1.0, 1.0), kCopy);
    SetStep(2, "Pick last point");
    return;
  }
  if (m_nStep != 2) return;
  CVector last(0, 0, 0);
  // In mode 1 the last point is picked with the same argument as the first point; other modes pick
  // it as a following point.
  if (!PickPoint(wnd, last, pt, m_nMode == 1 ? 0 : 1, flags, 0xFFFF)) return;
  // The mode is passed as 1 whatever m_nMode holds, which is how unlisted modes become mode 1. The
  // direction runs from the first pick to the last; the second pick only supplies the parallel
  // start.
  ShowDialog(wnd, 1, wnd->m_vBasePoint, wnd->m_vCurPoint, (last - wnd->m_vBasePoint).Unit());
  EndAction(wnd);
}

void CQzActionInsertOsnapNode::ShowDialog(CQzRenderWnd* wnd, int mode, const CVector& p1, const CVector& p2,
                                          const CVector& d) {
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  CInsertOsnapNodeDlg& dlg = m_dlgInsertOsnapNode;
  // The window is created on the first use only. If that fails nothing is shown, yet the click
  // handler still ends the action.
  if (dlg.GetSafeHwnd() == nullptr && !dlg.Create(this, wnd, nullptr)) return;
  const CVector centre = wnd->m_pManage->GetcbCenterVector(-1);
  dlg.m_nMode = mode;
  dlg.m_vFirstPoint = p1;
  dlg.m_vSecondPoint = p2;
  // The dialog gets the points in view coordinates with the centre beside them, while the texts
  // below already have the centre added.
  dlg.m_vCenterOffset = centre;
  dlg.m_strStartPoint = PointText(p1 + centre);
  if (mode == 3) {
    dlg.m_strDirection = PointText(p2 + centre);
    dlg.SetDlgItemText(CInsertOsnapNodeDlg::IDC_DIRECTION_CAPTION, "End Point");
    dlg.m_strNumberCaption = "Number of Equal Spacing Osnap Node";
  } else {
    dlg.m_strDirection = PointText(d);
    dlg.SetDlgItemText(CInsertOsnapNodeDlg::IDC_DIRECTION_CAPTION, "Osnap Direction");
    dlg.m_strNumberCaption = "Number of Osnap Node";
  }
  // The angle of the vector as the text shows it.
  dlg.m_nDegree = qz::PlanDegree(qz::ReadVectorText(dlg.m_strDirection));
  // The distance is shown times 1000: points 1.5 apart give "1500.00".
  dlg.m_strSpacing.Format("%.2lf", (p2 - p1).GetLength() * 1000.0);
  dlg.UpdateData(FALSE);
  dlg.m_strRelativeOffset = PointText(CVector(0, 0, 0));
  if (mode == 1) dlg.m_strParallelStart = PointText(p2 + centre);
  dlg.EnableByMode(mode);
  // Needed a second time, because the offset and parallel start texts were set after the first
  // transfer to the controls.
  dlg.UpdateData(FALSE);
  dlg.ShowAtCursor();
}

void CQzActionInsertOsnapNode::EndAction(CQzRenderWnd* wnd) {
  wnd->ResetOsnapCursor();
  wnd->ResetSelection(1, 1, 1);
  wnd->SetAction(0, -1, 1);
  // The message is posted, not sent, so the repaint is handled after this click handler has
  // returned.
  if (wnd->GetWnd() != nullptr) ::PostMessage(wnd->GetWnd(), WM_PAINT, 0, 0);
}

void CQzActionInsertOsnapNode::OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  SetViewMousePos(wnd, flags, x, y);
  CPoint pt(x, y);
  ApplyOrthoToCursor(wnd, pt);
  if (m_nStep == 1 || m_nStep == 2) TrackRubberBand(wnd, pt.x, pt.y);
  // The point is stored after the ortho adjustment, so it matches the end passed to
  // TrackRubberBand.
  m_ptCursor = pt;
}

void CQzActionInsertOsnapNode::OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMButtonDownCommon(wnd, flags, x, y);
}
void CQzActionInsertOsnapNode::OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMButtonUpCommon(wnd, flags, x, y, TRUE);
}
void CQzActionInsertOsnapNode::OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) {
  OnMouseWheelZoom(wnd, flags, delta, x, y);
}
void CQzActionInsertOsnapNode::OnRealTimeSelection(CQzRenderWnd* wnd) { OnRealTimeSnap(wnd); }

BOOL CQzActionInsertOsnapNode::OnSetCursor(CQzRenderWnd*) {
  if (m_nStep == 0) return OnSetCursorOwn(m_hCursorFirst);
  if (m_nStep == 1 || m_nStep == 2) return OnSetCursorOwn(m_hCursorNext);
  return 0;
}
