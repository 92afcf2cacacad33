/*
 * Builds one reference line from two picked points and then prompts for the next start point. The
 * inherited pick helper is given each click, and only when it returns true does the click handler
 * read the view's base and current points and create the entity. Redraw, mouse move, middle button
 * and snapping go straight to the shared base handlers.
 */
#include "render/actions/QzActionInsertRefLine.h"

#include "frame/auxiliary/QzEttRefLine.h"
#include "frame/manager/QzEttManage.h"
#include "platform/win/Cursor.h"
#include "render/view/QzRenderWnd.h"

CQzActionInsertRefLine::CQzActionInsertRefLine()
    : m_hCursor(LoadCursor(nullptr, MAKEINTRESOURCE(17019))), m_dExtension(4.0) {}

void CQzActionInsertRefLine::RenderAfterSwap(CQzRenderWnd* wnd) { RenderAfterSwapBand(wnd); }

void CQzActionInsertRefLine::InitAction(CQzRenderWnd* wnd) { InitActionTwoPoint(wnd); }

void CQzActionInsertRefLine::OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  if (!PickStartOrEnd(wnd, flags, x, y)) return;
  CQzEttManage* model = wnd->m_pManage;
  // The view's points are relative to the model centre. With centre (100, 50, 0), a base point of
  // (1, 2, 0) is stored as (101, 52, 0).
  const CVector centre = model->GetcbCenterVector(-1);
  auto* line = new CQzEttRefLine;
  line->m_dExtension = m_dExtension;
  line->m_vecStart = wnd->m_vBasePoint + centre;
  line->m_vecEnd = wnd->m_vCurPoint + centre;
  // The ends and extension are set first, so neither the model nor the call list gets a
  // half-filled line.
  model->AddEtt(line, 1, 1);
  line->CreateCallList(-1);
  wnd->InvalidateAllWnd();
  ShowPrompt("Pick start point");
}

void CQzActionInsertRefLine::OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMouseMoveBand(wnd, flags, x, y);
}
void CQzActionInsertRefLine::OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMButtonDownCommon(wnd, flags, x, y);
}
void CQzActionInsertRefLine::OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMButtonUpCommon(wnd, flags, x, y, TRUE);
}
void CQzActionInsertRefLine::OnRealTimeSelection(CQzRenderWnd* wnd) { OnRealTimeSnap(wnd); }
BOOL CQzActionInsertRefLine::OnSetCursor(CQzRenderWnd*) { return OnSetCursorOwn(m_hCursor); }
