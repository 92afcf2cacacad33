/*
 * Each mouse move while dragging pans by the distance from the previous mouse position, not from
 * the original press. The press pushes the zoom stack before the first shift.
 */
#include "render/actions/QzActionPan.h"

#include "platform/win/Cursor.h"
#include "platform/win/Message.h"
#include "render/view/QzRenderWnd.h"

CQzActionPan::CQzActionPan()
    : m_hCursorIdle(LoadCursor(nullptr, MAKEINTRESOURCE(5013))), m_hCursorDrag(LoadCursor(nullptr, MAKEINTRESOURCE(5014))) {}

void CQzActionPan::InitAction(CQzRenderWnd*) { InitActionKeepState(); }

void CQzActionPan::OnLButtonDown(CQzRenderWnd* wnd, UINT, int x, int y) {
  m_ptPress = CPoint(x, y);
  if (m_nStep != 0 || wnd == nullptr) return;  // already dragging
  wnd->PushZoomStack();
  SetStepAndCursor(1);
  // With the mouse captured, moves and the release still arrive after the cursor leaves the
  // window, so the drag can end outside it.
  SetCapture(wnd);
}

void CQzActionPan::OnLButtonUp(CQzRenderWnd* wnd, UINT, int, int) {
  ReleaseCapture();
  if (wnd != nullptr) wnd->SetAction(0, -1, 0);
}

void CQzActionPan::OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  SetViewMousePos(wnd, flags, x, y);
  if (m_nStep == 1 && wnd != nullptr) {
    wnd->Move(x - m_ptPress.x, y - m_ptPress.y);
    if (wnd->GetWnd() != nullptr) ::PostMessage(wnd->GetWnd(), WM_PAINT, 0, 0);
    // Taking the new position as the press point keeps the shifts incremental: a press at x 100
    // with moves to 110 and 125 pans by 10, then by 15.
    m_ptPress = CPoint(x, y);
  }
  m_ptCursor = CPoint(x, y);
}

BOOL CQzActionPan::OnSetCursor(CQzRenderWnd*) {
  if (m_nStep == 0) return OnSetCursorOwn(m_hCursorIdle);
  if (m_nStep == 1) return OnSetCursorOwn(m_hCursorDrag);
  return 0;
}

void CQzActionPan::SetStepAndCursor(int step) {
  SetStep(step, "");
  if (step == 0) ::SetCursor(m_hCursorIdle);
  if (step == 1) ::SetCursor(m_hCursorDrag);
}
