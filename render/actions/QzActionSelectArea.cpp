/*
 * Selects by a crossing box, a window or a fence line, with m_nStep holding both the mode and
 * whether a band is being dragged. The press starts the band, moves redraw it, and the release
 * hands it to SelectBand for the selection and then makes action 0 current. The periodic preview
 * goes through the same SelectBand, but into the highlight map, so preview and release follow the
 * same rules.
 */
#include "render/actions/QzActionSelectArea.h"

#include <cstdlib>
#include <exception>

#include "frame/manager/QzEttManage.h"
#include "platform/afx/Exception.h"
#include "platform/win/Cursor.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "render/view/QzRenderWnd.h"

CQzActionSelectArea::CQzActionSelectArea() {
  // Loaded in this order; stored by step.
  m_hCursor[2] = LoadCursor(nullptr, MAKEINTRESOURCE(17012));
  m_hCursor[3] = LoadCursor(nullptr, MAKEINTRESOURCE(17013));
  m_hCursor[4] = LoadCursor(nullptr, MAKEINTRESOURCE(17014));
  m_hCursor[5] = LoadCursor(nullptr, MAKEINTRESOURCE(17015));
  m_hCursor[0] = LoadCursor(nullptr, MAKEINTRESOURCE(2002));
  m_hCursor[1] = LoadCursor(nullptr, MAKEINTRESOURCE(17003));
}

void CQzActionSelectArea::DrawBand(CQzRenderWnd* wnd) const {
  if (m_nStep == 3 || m_nStep == 5) wnd->DrawZoomWindowOnDC(0, 0, 0);
  if (m_nStep == 1) wnd->DrawZoomWindowLineOnDC(0);
}

void CQzActionSelectArea::RenderAfterSwap(CQzRenderWnd* wnd) {
  if (wnd != nullptr) DrawBand(wnd);
}

void CQzActionSelectArea::InitAction(CQzRenderWnd*) { m_nStep = 2; }

void CQzActionSelectArea::OnLButtonDown(CQzRenderWnd* wnd, UINT, int x, int y) {
  m_ptPress = CPoint(x, y);
  if (wnd == nullptr) return;
  wnd->m_rcZoomWindow = CRect(x, y, x, y);
  if (m_nStep == 2 || m_nStep == 4 || m_nStep == 0) {
    // Waiting steps are even and the dragging step of the same mode is one higher: 2 becomes 3, 4
    // becomes 5 and 0 becomes 1.
    const int dragging = m_nStep + 1;
    m_nStep = dragging;  // the band is drawn in the dragging step's form
    DrawBand(wnd);
    SetStep(dragging, "");
  }
  SetCapture(wnd);
}

void CQzActionSelectArea::SelectBand(CQzRenderWnd* wnd, CPoint end, int toggle, CMapPtrToPtr* target,
                                     int highlight) const {
  // Works on a copy, since the preview passes the current cursor position while the view's
  // rectangle has to keep the corners last drawn; otherwise the next redraw would not erase the
  // band.
  CRect r = wnd->m_rcZoomWindow;
  r.right = end.x;
  r.bottom = end.y;
  if (m_nStep == 3) {
    const CPoint centre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    // The size is taken without sign, so the crossing box works in every drag direction: (40, 80)
    // to (10, 20) gives centre (25, 50) and size 30 by 60.
    const CSize box(std::abs(r.right - r.left), std::abs(r.bottom - r.top));
    wnd->SelectionPoint(centre, box, -1, toggle, target, highlight, 1, 0, 0);
  } else if (m_nStep == 5) {
    wnd->SelectionRect(CPoint(r.left, r.top), CPoint(r.right, r.bottom), 1, toggle, target, highlight);
  } else if (m_nStep == 1) {
    wnd->SelectionRect(CPoint(r.left, r.top), CPoint(r.right, r.bottom), 0, toggle, target, highlight);
  }
}

void CQzActionSelectArea::OnLButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  if (wnd != nullptr && wnd->m_pManage != nullptr) {
    DrawBand(wnd);  // drawn again, it is gone
    wnd->m_rcZoomWindow.right = x;
    wnd->m_rcZoomWindow.bottom = y;
    const int control = (flags & MK_CONTROL) != 0 ? 1 : 0;
    SelectBand(wnd, CPoint(x, y), control, &wnd->m_pManage->m_mapSelection, 0);
  }
  ReleaseCapture();
  if (wnd != nullptr) wnd->SetAction(0, -1, 0);
}

void CQzActionSelectArea::OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  SetViewMousePos(wnd, flags, x, y);
  if (wnd != nullptr && (m_nStep == 1 || m_nStep == 3 || m_nStep == 5)) {
    DrawBand(wnd);
    wnd->m_rcZoomWindow.right = x;
    wnd->m_rcZoomWindow.bottom = y;
    DrawBand(wnd);
  }
  m_ptCursor = CPoint(x, y);
}

void CQzActionSelectArea::OnRealTimeSelection(CQzRenderWnd* wnd) {
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  // This call brings no mouse position, so the cursor is read in screen coordinates and converted
  // to the client coordinates that the band uses.
  POINT cursor{};
  GetCursorPos(&cursor);
  ::ScreenToClient(wnd->GetWnd(), &cursor);
  // A failed preview only loses this tick's highlight.
  try {
    SelectBand(wnd, CPoint(cursor.x, cursor.y), 0, &wnd->m_pManage->m_mapHighlight, 1);
  } catch (CException* e) {
    e->Delete();
  } catch (const std::exception&) {
  }
  CheckGripSelection(wnd);
}

BOOL CQzActionSelectArea::OnSetCursor(CQzRenderWnd*) {
  // Keeps the index inside the six cursors; for another step 0 is returned and no cursor is set
  // here.
  if (m_nStep < 0 || m_nStep > 5) return 0;
  return OnSetCursorOwn(m_hCursor[m_nStep]);
}
