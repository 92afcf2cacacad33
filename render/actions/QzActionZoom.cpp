/*
 * Zooms either to a window given by two clicks or continuously by vertical mouse movement,
 * depending on the step the action starts in. Presses advance the steps and do the work, moves
 * update the box or the zoom, and the release after the last press changes the action.
 */
#include "render/actions/QzActionZoom.h"

#include "platform/win/Cursor.h"
#include "platform/win/Message.h"
#include "render/view/QzRenderWnd.h"

namespace {
// The drag zoom's ratio per pixel: the single-precision value of 1/300.
constexpr float kDragRatioPerPixel = 0.0033333334f;
}  // namespace

CQzActionZoom::CQzActionZoom()
    : m_hCursorCorner(LoadCursor(nullptr, MAKEINTRESOURCE(17001))),
      m_hCursorWindow(LoadCursor(nullptr, MAKEINTRESOURCE(2001))),
      m_hCursorDrag(LoadCursor(nullptr, MAKEINTRESOURCE(2003))) {}

void CQzActionZoom::InitAction(CQzRenderWnd*) { InitActionKeepState(); }

void CQzActionZoom::OnLButtonDown(CQzRenderWnd* wnd, UINT, int x, int y) {
  m_ptPress = CPoint(x, y);
  if (wnd == nullptr) return;
  switch (m_nStep) {
    case 0:
      wnd->PushZoomStack();
      SetStep(1, "");
      wnd->m_rcZoomWindow = CRect(x, y, x, y);
      wnd->DrawZoomWindowOnDC(0, 0, 0);
      break;
    case 1: {
      wnd->DrawZoomWindowOnDC(0, 0, 0);  // drawn again, it is gone
      wnd->m_rcZoomWindow.right = x;
      wnd->m_rcZoomWindow.bottom = y;
      // The second corner may lie on any side of the first: (200, 150) then (50, 40) becomes left
      // 50, top 40, right 200, bottom 150 before Zoom gets it.
      wnd->m_rcZoomWindow.NormalizeRect();
      wnd->Zoom(wnd->m_rcZoomWindow);
      // Only marks the window as done; the action changes in OnLButtonUp, so the release of this
      // click still comes to this action.
      m_nStep = 4;
      break;
    }
    case 2:
      wnd->PushZoomStack();
      m_nStep = 3;
      // The button need not stay down: the capture lasts until the next press, at step 3, releases
      // it.
      SetCapture(wnd);
      break;
    case 3:
      ReleaseCapture();
      m_nStep = 5;
      break;
    default:
      break;
  }
}

void CQzActionZoom::OnLButtonUp(CQzRenderWnd* wnd, UINT, int, int) {
  if (wnd == nullptr) return;
  if (m_nStep == 4) {
    wnd->SetAction(m_nPrevActionType, -1, 0);
  } else if (m_nStep == 5) {
    wnd->SetAction(0, -1, 0);
  }
}

void CQzActionZoom::OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  SetViewMousePos(wnd, flags, x, y);
  if (wnd != nullptr && m_nStep == 1) {
    wnd->DrawZoomWindowOnDC(0, 0, 0);
    wnd->m_rcZoomWindow.right = x;
    wnd->m_rcZoomWindow.bottom = y;
    wnd->DrawZoomWindowOnDC(0, 0, 0);
  } else if (wnd != nullptr && m_nStep == 3) {
    // Upward movement is positive: 30 pixels up pass about 0.1 to ZoomRatio, 30 pixels down about
    // -0.1.
    wnd->ZoomRatio(static_cast<double>(m_ptPress.y - y) * static_cast<double>(kDragRatioPerPixel));
    if (wnd->GetWnd() != nullptr) ::PostMessage(wnd->GetWnd(), WM_PAINT, 0, 0);
    // The reference trails the cursor by two events.
    m_ptPress = m_ptCursor;
  }
  m_ptCursor = CPoint(x, y);
}

void CQzActionZoom::OnMouseWheel(CQzRenderWnd*, UINT, short, int, int) {}

BOOL CQzActionZoom::OnSetCursor(CQzRenderWnd*) {
  if (m_nStep == 0) return OnSetCursorOwn(m_hCursorCorner);
  if (m_nStep == 1) return OnSetCursorOwn(m_hCursorWindow);
  if (m_nStep == 2 || m_nStep == 3) return OnSetCursorOwn(m_hCursorDrag);
  return 0;
}
