/*
 * Turns each left click into a joint in the model. A typed point is taken first, otherwise the
 * click must hit a snap point, and the result is shifted by the model centre before the joint is
 * added. The m_nBC values are copied to each new joint, so a change by the host affects later
 * joints only.
 */
#include "render/actions/QzActionInsertJoint.h"

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/Rect.h"
#include "platform/win/Cursor.h"
#include "render/view/QzRenderWnd.h"

CQzActionInsertJoint::CQzActionInsertJoint()
    : m_hCursor(LoadCursor(nullptr, MAKEINTRESOURCE(17019))), m_nBC{0, 0, 0, 0, 0, 0} {}

void CQzActionInsertJoint::RenderAfterSwap(CQzRenderWnd* wnd) {
  if (wnd != nullptr) wnd->m_bPointInput = 0;
}

void CQzActionInsertJoint::InitAction(CQzRenderWnd* wnd) {
  if (wnd != nullptr) wnd->m_bPointInput = 0;
  ShowPrompt("Pick Position");
}

void CQzActionInsertJoint::OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  m_ptPress = CPoint(x, y);
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  const CPoint at(x, y);
  CVector p = wnd->ClientToExt(at, 0);
  CPoint typedAt = at;
  // Typed input skips the snap test, so a joint can be typed where there is nothing to snap to.
  if (!GetTypedPoint(wnd, flags, p, typedAt)) {
    const int half = static_cast<int>(wnd->m_nSelectionRectSize);
    // A half size of 5 at (100, 80) gives a box from (95, 75) to (105, 85).
    const CRect box(x - half, y - half, x + half, y + half);
    if (!wnd->GetOSnapPoint(p, box, wnd->m_nPickSnapMask, 3)) return;  // nodes only on snap points
  }
  CQzEttManage* model = wnd->m_pManage;
  CQzEttJoint* joint = model->AddJoint(-1, p + model->GetcbCenterVector(-1), "Joint", 0);
  if (joint == nullptr) return;
  joint->m_vDrawColor = (joint->m_nStatus & 1) != 0 ? wnd->GetColorSelectedNode() : wnd->GetColorNode();
  joint->m_bModify = TRUE;
  for (int i = 0; i < 6; ++i) joint->m_nBC[i] = m_nBC[i];
  // Runs after the colour and the six values are set, so the list is built from the joint's final
  // state.
  joint->CreateCallList(-1);
  wnd->InvalidateAllWnd();
  ShowPrompt("Pick Position");
}

void CQzActionInsertJoint::OnLButtonUp(CQzRenderWnd*, UINT, int, int) {}

void CQzActionInsertJoint::OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMouseMoveCommon(wnd, flags, x, y);
}

void CQzActionInsertJoint::OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) {
  OnMouseWheelZoomPause(wnd, flags, delta, x, y);
}

void CQzActionInsertJoint::OnRealTimeSelection(CQzRenderWnd* wnd) { OnRealTimeSnap(wnd); }

BOOL CQzActionInsertJoint::OnSetCursor(CQzRenderWnd*) { return OnSetCursorOwn(m_hCursor); }
