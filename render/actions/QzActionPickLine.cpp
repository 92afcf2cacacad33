/*
 * Two successive presses fill the view's base point and current point, and the second one notifies
 * the host. The press itself leaves the action current; it sets m_bDone, which the release handler
 * passes on to end the action.
 */
#include "render/actions/QzActionPickLine.h"

#include "platform/afx/Wnd.h"
#include "platform/win/Cursor.h"
#include "platform/win/Message.h"
#include "render/view/QzRenderWnd.h"

CQzActionPickLine::CQzActionPickLine()
    : m_hCursor(LoadCursor(nullptr, MAKEINTRESOURCE(17019))), m_pNotifyWnd(nullptr), m_bNotify(1), m_bDone(0) {}

void CQzActionPickLine::InitAction(CQzRenderWnd* wnd) {
  CQzActionBase::InitAction(wnd);
  m_bDone = 0;
  m_nStep = 0;
  ShowPrompt("Pick start point");
}

void CQzActionPickLine::OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  CQzActionBase::OnLButtonDown(wnd, flags, x, y);
  if (wnd == nullptr) return;
  CPoint pt(x, y);
  if (m_nStep == 0) {
    CVector point = wnd->m_vBasePoint;  // a click that gives no point leaves it
    if (PickPoint(wnd, point, pt, 0, flags, 1) == 0) return;
    wnd->m_vBasePoint = point;
    m_vCursorModel = point;
    wnd->DrawLine(m_ptPress, CPoint(x, y), 2.0, CVector(1.0, 1.0, 1.0), 0x150A);
    SetStep(1, "Pick end point");
    return;
  }
  // The end point is picked as a first point: its snaps need no previous point.
  if (m_nStep != 1) return;
  // PickPoint works on a copy, so a failed pick keeps the old current point and step 1 stays open
  // for another press.
  CVector point = wnd->m_vCurPoint;
  if (PickPoint(wnd, point, pt, 0, flags, 1) == 0) return;
  wnd->m_vCurPoint = point;
  if (m_bNotify != 0 && m_pNotifyWnd != nullptr) m_pNotifyWnd->SendMessage(WM_USER + 301, 0, 0);
  wnd->ResetOsnapCursor();
  wnd->InvalidateAllWnd();
  m_bDone = 1;
  ShowPrompt("");
}
