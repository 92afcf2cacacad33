/*
 * The press intersects the click's ray with the first entity hit and stores the result as the
 * view's pivot. Where the view type is 1 it also pans by the difference between the new and the
 * old pivot's window offsets. The release leaves the action only after a pivot was taken, so a
 * miss lets the user click again.
 */
#include "render/actions/QzActionPickPivot.h"

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/MapEntries.h"
#include "platform/win/Cursor.h"
#include "platform/win/Message.h"
#include "render/view/QzRenderWnd.h"

CQzActionPickPivot::CQzActionPickPivot() : m_hCursor(LoadCursor(nullptr, MAKEINTRESOURCE(2006))) {}

void CQzActionPickPivot::InitAction(CQzRenderWnd* wnd) {
  if (wnd != nullptr) wnd->ResetSelection(0, 1, 1);
  m_nStep = 0;
}

void CQzActionPickPivot::OnLButtonDown(CQzRenderWnd* wnd, UINT, int x, int y) {
  m_ptPress = CPoint(x, y);
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  CMapPtrToPtr hits;
  wnd->SelectionPoint(CPoint(x, y), wnd->GetSlectionSize(), 1, 0, &hits, 0, 0, 1, 1);
  if (hits.IsEmpty()) return;
  CQzEntityObj* hit = nullptr;
  for (auto [key, value] : qz::Entries(hits)) {
    hit = static_cast<CQzEntityObj*>(key);
    break;  // the first hit only
  }
  // The view's coordinates are relative to this centre: it is added to take the ray's origin into
  // the model and subtracted again before a model point goes to ExtToClient.
  const CVector rangeCentre = wnd->m_pManage->GetcbCenterVector(-1);
  const CVector origin = wnd->ClientToExt(CPoint(x, y), 0) + rangeCentre;
  const CVector direction = wnd->GetNormalByDepth(wnd->GetWnd(), 2, 0);
  CVector pick;
  if (hit == nullptr || !hit->GetPickPoint(origin, direction, pick)) return;
  // Window offsets from the clip volume's centre, so a parallel view can pan
  // the picture back to where it was.
  const CPoint clipCentre = wnd->ExtToClient(wnd->GetClipVolumn().GetCenter());
  // Must be measured before m_vPivot is overwritten. Without an earlier pivot the offset stays (0,
  // 0), the clip centre itself.
  CPoint old(0, 0);
  if (wnd->m_bPivot != 0) {
    const CPoint p = wnd->ExtToClient(wnd->m_vPivot - rangeCentre);
    old = CPoint(p.x - clipCentre.x, p.y - clipCentre.y);
  }
  wnd->m_vPivot = pick;
  wnd->m_bPivot = 1;
  if (wnd->m_nViewType == 1) {
    const CPoint p = wnd->ExtToClient(pick - rangeCentre);
    const CPoint now(p.x - clipCentre.x, p.y - clipCentre.y);
    // For example, an old offset of (20, 0) and a new one of (50, 10) pan by (30, 10).
    wnd->Move(now.x - old.x, now.y - old.y);
  }
  if (wnd->GetWnd() != nullptr) ::PostMessage(wnd->GetWnd(), WM_PAINT, 0, 0);
  SetStep(1, "");
}

void CQzActionPickPivot::OnLButtonUp(CQzRenderWnd* wnd, UINT, int, int) {
  if (wnd != nullptr && m_nStep == 1) wnd->SetAction(m_nPrevActionType, -1, 0);
}

BOOL CQzActionPickPivot::OnSetCursor(CQzRenderWnd*) { return m_nStep == 0 ? OnSetCursorOwn(m_hCursor) : 0; }
