/*
 * Turns a left-button drag into view rotation: the press pushes the zoom stack and captures the
 * mouse, moves at step 1 go to Rotate, and the release makes action 0 current. The cursor shape
 * follows the same step.
 */
#include "render/actions/QzActionRotateView.h"

#include "platform/win/Cursor.h"
#include "platform/win/Message.h"
#include "render/view/QzRenderWnd.h"

CQzActionRotateView::CQzActionRotateView()
    : m_hCursorIdle(LoadCursor(nullptr, MAKEINTRESOURCE(17008))),
      m_hCursorDrag(LoadCursor(nullptr, MAKEINTRESOURCE(17009))) {}

void CQzActionRotateView::InitAction(CQzRenderWnd*) { InitActionKeepState(); }

// Unlike the pan, every press starts a drag, whatever the step.
void CQzActionRotateView::OnLButtonDown(CQzRenderWnd* wnd, UINT, int x, int y) {
  m_ptPress = CPoint(x, y);
  if (wnd == nullptr) return;
  wnd->PushZoomStack();
  SetStep(1, "");
  SetCapture(wnd);
}

void CQzActionRotateView::OnLButtonUp(CQzRenderWnd* wnd, UINT, int, int) {
  ReleaseCapture();
  if (wnd != nullptr) wnd->SetAction(0, -1, 0);
}

void CQzActionRotateView::OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  SetViewMousePos(wnd, flags, x, y);
  if (m_nStep == 1 && wnd != nullptr) {
    wnd->Rotate(x - m_ptPress.x, y - m_ptPress.y, 0);
    if (wnd->GetWnd() != nullptr) ::PostMessage(wnd->GetWnd(), WM_PAINT, 0, 0);
    // The reference moves along with the cursor, so Rotate gets increments: after a press at x
    // 100, moves to 110 and 125 pass 10 and 15, not 10 and 25.
    m_ptPress = CPoint(x, y);
  }
  m_ptCursor = CPoint(x, y);
}

BOOL CQzActionRotateView::OnSetCursor(CQzRenderWnd*) {
  if (m_nStep == 0) return OnSetCursorOwn(m_hCursorIdle);
  if (m_nStep == 1) return OnSetCursorOwn(m_hCursorDrag);
  return 0;
}
