/*
 * Places copies of another model's entities in the view's model by two clicks. The first click
 * says where the reference point lands, the second gives the direction in plan; the base class's
 * two-point pick keeps the step and the band. CopyModel then turns, moves and adds the copies and
 * links copied holes to their copied hosts. m_pSrcManage and m_vReference must be set before the
 * second click. The step is then 0 again, so another pair of clicks places another set.
 */
#include "render/actions/QzActionCopyMember.h"

#include <cmath>
#include <utility>
#include <vector>

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/MapEntries.h"
#include "platform/win/Cursor.h"
#include "render/view/QzRenderWnd.h"

CQzActionCopyMember::CQzActionCopyMember()
    : m_hCursor(LoadCursor(nullptr, MAKEINTRESOURCE(17019))), m_pSrcManage(nullptr) {}

void CQzActionCopyMember::RenderAfterSwap(CQzRenderWnd* wnd) { RenderAfterSwapBand(wnd); }

void CQzActionCopyMember::InitAction(CQzRenderWnd* wnd) { InitActionTwoPoint(wnd); }

void CQzActionCopyMember::OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  if (!PickStartOrEnd(wnd, flags, x, y)) return;
  CopyModel(wnd);
  ShowPrompt("Pick start point");
}

void CQzActionCopyMember::CopyModel(CQzRenderWnd* wnd) {
  CQzEttManage* source = m_pSrcManage;
  CQzEttManage* model = wnd->m_pManage;
  if (source == nullptr || model == nullptr || source == model) return;
  // The unit plan direction of the pick: a sloped pick turns as its plan
  // projection, a vertical one turns nothing.
  const CVector u = (wnd->m_vCurPoint - wnd->m_vBasePoint).Unit();
  // Holds the cosine and sine of the turn. A pick along (3, 4, 12) has the plan part (3, 4) and
  // gives (0.6, 0.8); (1, 0) is no turn.
  CDPoint turn(1.0, 0.0);
  if (const double plan = std::sqrt(u.x * u.x + u.y * u.y); plan > 0.0) turn = CDPoint(u.x / plan, u.y / plan);
  const CVector place = wnd->m_vBasePoint + model->GetcbCenterVector(-1);

  std::vector<CQzEntityObj*> sources;
  for (auto [key, value] : qz::Entries(source->m_mapEtt)) sources.push_back(static_cast<CQzEntityObj*>(value));
  model->SetHistoryStart();
  // Source handle -> copy's handle, and the copies that were holes, so hole
  // links are made between copies only (a source handle means something
  // else, or nothing, in this model).
  std::vector<std::pair<DWORD, DWORD>> copied;
  std::vector<std::pair<DWORD, DWORD>> holes;  // copy's handle, source host handle
  for (CQzEntityObj* e : sources) {
    if (e->m_nEttType == ENT_OSNAPNODE) continue;
    CQzEntityObj* c = e->Copy(0);
    if (c == nullptr) continue;
    c->m_pManage = model;
    c->m_nIndex = -1;
    // Cleared so that the copy carries no handle of the source model; its new one is read back
    // after AddEtt.
    c->m_nHandle = 0;
    const DWORD host = e->m_nHostHandle;
    c->m_nHostHandle = 0;
    // The turn is about the reference point, so it must come before the moves. With the reference
    // at (5, 0, 0), a quarter turn and place (20, 10, 0), the point (6, 0, 0) goes to (5, 1, 0),
    // (0, 1, 0) and (20, 11, 0).
    c->Rotate(m_vReference, CVector(0, 0, 1), turn);
    c->Move(CVector(0, 0, 0) - m_vReference);
    c->Move(place);
    model->AddEtt(c, 1, 1);
    c->RecreateCallList(-1);
    copied.emplace_back(e->m_nHandle, c->m_nHandle);
    if (host != 0) holes.emplace_back(c->m_nHandle, host);
  }
  // A second pass, since a hole can come before its host in the source map. With the pairs (5,
  // 101) and (8, 102) in copied and (102, 5) in holes, hole 102 is attached to host 101. A hole
  // whose host was not copied stays unattached.
  for (const auto& [holeHandle, sourceHost] : holes) {
    DWORD hostCopy = 0;
    for (const auto& [from, to] : copied)
      if (from == sourceHost) hostCopy = to;
    CQzEntityObj* hole = model->GetEtt(holeHandle);
    CQzEntityObj* host = hostCopy != 0 ? model->GetEtt(hostCopy) : nullptr;
    if (hole == nullptr || host == nullptr) continue;
    hole->m_nHostHandle = hostCopy;
    host->AttachHole(hole);
    host->RecreateCallList(-1);
  }
  model->SetHistoryEnd();
  wnd->InvalidateAllWnd();
}

void CQzActionCopyMember::OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMouseMoveBand(wnd, flags, x, y);
}
void CQzActionCopyMember::OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMButtonDownCommon(wnd, flags, x, y);
}
void CQzActionCopyMember::OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMButtonUpCommon(wnd, flags, x, y, TRUE);
}
void CQzActionCopyMember::OnRealTimeSelection(CQzRenderWnd* wnd) { OnRealTimeSnap(wnd); }
BOOL CQzActionCopyMember::OnSetCursor(CQzRenderWnd*) { return OnSetCursorOwn(m_hCursor); }
