/*
 * A press first tries the snaps and falls back to crossing the click's ray with the host's plane.
 * Either way the result lands in the view's base point, the host is notified and m_bDone lets the
 * release end the action.
 */
#include "render/actions/QzActionPickPoint.h"

#include "frame/manager/QzEttManage.h"
#include "geometry/SpaceLines.h"
#include "platform/afx/Wnd.h"
#include "platform/win/Cursor.h"
#include "platform/win/Message.h"
#include "render/view/QzRenderWnd.h"

CQzActionPickPoint::CQzActionPickPoint()
    : m_hCursor(LoadCursor(nullptr, MAKEINTRESOURCE(17019))),
      m_pNotifyWnd(nullptr),
      m_vPlanePoint(0.0, 0.0, 0.0),
      m_vPlaneNormal(0.0, 0.0, 0.0),
      m_bNotify(1),
      m_bDone(0) {}

void CQzActionPickPoint::InitAction(CQzRenderWnd* wnd) {
  CQzActionBase::InitAction(wnd);
  m_bDone = 0;
  ShowPrompt("Pick One Point");
}

void CQzActionPickPoint::OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  CQzActionBase::OnLButtonDown(wnd, flags, x, y);
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  CPoint pt(x, y);
  // Picked into a copy: a click that gives no point leaves the base point.
  CVector point = wnd->m_vBasePoint;
  if (PickPoint(wnd, point, pt, 0, flags, 1) != 0) {
    wnd->m_vBasePoint = point;
    m_vCursorModel = point;
  } else {
    // No snap: the click's ray through the host's plane.
    const CVector planePoint = m_vPlanePoint - wnd->m_pManage->GetcbCenterVector(-1);
    // The near and far points under the cursor define the ray. They are relative to the model's
    // centre, which is why the plane point had that centre subtracted first.
    const CVector nearPoint = wnd->ClientToExt(CPoint(x, y), 0);
    const CVector farPoint = wnd->ClientToExt(CPoint(x, y), 1);
    CVector crossing;
    // Without a crossing the press returns before the message and before m_bDone is set, so the
    // action keeps waiting for a point.
    if (!GetCrossLineToPlane(planePoint, m_vPlaneNormal, nearPoint, (nearPoint - farPoint).Unit(), &crossing)) return;
    wnd->m_vBasePoint = crossing;
  }
  if (m_bNotify != 0 && m_pNotifyWnd != nullptr) m_pNotifyWnd->SendMessage(WM_USER + 101, 0, 0);
  wnd->ResetOsnapCursor();
  wnd->InvalidateAllWnd();
  m_bDone = 1;
  ShowPrompt("");
}
