/*
 * Collects the points of a placement over several clicks and hands them to another window by
 * message. InitAction turns a request flag into a pending flag, and the click handler uses that
 * flag together with the step to decide which point a click supplies. The two main points are kept
 * in the view until InsertVrk shifts them into the action's own fields and sends the message. The
 * step then returns to 0, ready for another pair.
 */
#include "render/actions/QzActionInsertVrk.h"

#include "frame/manager/QzEttManage.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "platform/win/Cursor.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Window.h"
#include "render/view/QzRenderWnd.h"

namespace {
constexpr int kInvert = 0x150A;
}  // namespace

CQzActionInsertVrk::CQzActionInsertVrk()
    : m_pWnd(nullptr),
      m_hCursorFirst(LoadCursor(nullptr, MAKEINTRESOURCE(17010))),
      m_hCursorSecond(LoadCursor(nullptr, MAKEINTRESOURCE(17011))),
      m_bExtraPending(0),
      m_bExtraRequest(0) {}

void CQzActionInsertVrk::RenderAfterSwap(CQzRenderWnd* wnd) {
  // A redraw before the first main point drops ortho, so a setting from the previous pair does not
  // carry over.
  if (m_nStep == 0) m_bOrtho = 0;
  RenderAfterSwapBand(wnd);
}

void CQzActionInsertVrk::InitAction(CQzRenderWnd* wnd) {
  CQzActionBase::InitAction(wnd);
  m_nStep = 0;
  // The request moves into the pending flag and is cleared, so starting the action again without a
  // new request asks for two points only.
  m_bExtraPending = m_bExtraRequest != 0 ? 1 : 0;
  m_bExtraRequest = 0;
  if (wnd != nullptr) wnd->ResetSelection(1, 1, 1);
  ShowPrompt("Pick first point");
}

void CQzActionInsertVrk::OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  CQzActionBase::OnLButtonDown(wnd, flags, x, y);
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  CPoint pt(x, y);
  // The extra point does not advance the step. Only the pending flag drops, so the next click
  // falls through to the first main point. A failed pick leaves the flag set and the user can
  // click again.
  if (m_nStep == 0 && m_bExtraPending != 0) {
    if (PickPoint(wnd, m_vExtraPoint, pt, 0, flags, 0) == 0) return;
    ShowPrompt("Pick second point");
    m_bExtraPending = 0;
    return;
  }
  if (m_nStep == 0) {
    if (PickPoint(wnd, wnd->m_vBasePoint, pt, 0, flags, 0xFFFF) == 0) return;
    wnd->DrawLine(m_ptPress, CPoint(x, y), 2.0, CVector(1.0, 1.0, 1.0), kInvert);
    m_nStep = 1;
    ShowPrompt(m_bExtraRequest != 0 ? "Pick second point" : "Pick last point");
    return;
  }
  if (m_nStep == 1) {
    // Picked as a first point: no distance entry for the second main point.
    if (PickPoint(wnd, wnd->m_vCurPoint, pt, 0, flags, 0xFFFF) == 0) return;
    wnd->DrawLine(m_ptPress, CPoint(x, y), 2.0, CVector(1.0, 1.0, 1.0), kInvert);
    InsertVrk(wnd);
    m_nStep = 0;
    wnd->ResetOsnapCursor();
    wnd->ResetSelection(1, 1, 1);
    if (wnd->GetWnd() != nullptr) ::PostMessage(wnd->GetWnd(), WM_PAINT, 0, 0);
    // The request is not cleared here. If it is set while the action runs, each later pair begins
    // with an extra point until InitAction consumes it.
    if (m_bExtraRequest != 0) m_bExtraPending = 1;
    ShowPrompt("Pick first point");
  }
}

void CQzActionInsertVrk::InsertVrk(CQzRenderWnd* wnd) {
  if (m_pWnd == nullptr) {
    AfxMessageBox("Error - The 'm_pWnd' has NULL value in CQzActionInsertVrk::InsertVrk()", MB_OK);
    return;
  }
  const CVector centre = wnd != nullptr && wnd->m_pManage != nullptr ? wnd->m_pManage->GetcbCenterVector(-1) : CVector();
  if (wnd != nullptr) {
    m_vFirstPoint = wnd->m_vBasePoint + centre;
    m_vSecondPoint = wnd->m_vCurPoint + centre;
  }
  m_vExtraPoint = m_vExtraPoint + centre;
  // SendMessage returns only after the window has handled the message, so the receiver can read
  // the fields before another click changes them.
  m_pWnd->SendMessage(WM_USER + 411, 0, 0);
}

void CQzActionInsertVrk::OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) { OnMouseMoveBand(wnd, flags, x, y); }

void CQzActionInsertVrk::OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMButtonDownCommon(wnd, flags, x, y);
}

void CQzActionInsertVrk::OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMButtonUpCommon(wnd, flags, x, y, FALSE);
}

void CQzActionInsertVrk::OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) {
  OnMouseWheelZoom(wnd, flags, delta, x, y);
}

void CQzActionInsertVrk::OnRealTimeSelection(CQzRenderWnd* wnd) { OnRealTimeSnap(wnd); }

BOOL CQzActionInsertVrk::OnSetCursor(CQzRenderWnd* /*wnd*/) {
  // The extra point is also picked at step 0 and so shows the first cursor.
  if (m_nStep == 0) return OnSetCursorOwn(m_hCursorFirst);
  if (m_nStep == 1) return OnSetCursorOwn(m_hCursorSecond);
  return 0;
}
