/*
 * Runs the default selection: a press opens a box in the view's m_rcZoomWindow, moves stretch it,
 * and the release turns it into a point pick, a window or a crossing pick on the model's selection
 * map. While the grip option is on, the snap manager is asked first on a press, and a press it
 * takes never opens a box. m_bPressed links a press to its release, so releases that belong to a
 * grip select nothing.
 */
#include "render/actions/QzActionSelect.h"

#include <algorithm>
#include <cstdlib>

#include "frame/manager/QzEttManage.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "render/actions/SnapPointManage.h"
#include "render/view/QzRenderWnd.h"

namespace {
constexpr LONG kGripOption = 32;
}

CQzActionSelect::CQzActionSelect() : m_pSnapManage(new CSnapPointManage), m_bPressed(0) { SetStep(0, ""); }

CQzActionSelect::~CQzActionSelect() { delete m_pSnapManage; }

bool CQzActionSelect::GripsOn(const CQzRenderWnd* wnd) {
  return wnd != nullptr && wnd->m_pManage != nullptr && wnd->m_pManage->IsOption(kGripOption) != 0;
}

void CQzActionSelect::RenderAfterSwap(CQzRenderWnd* wnd) {
  if (GripsOn(wnd)) m_pSnapManage->RenderPost(wnd);
}

void CQzActionSelect::RenderOverlay(CQzRenderWnd* wnd) {
  if (GripsOn(wnd)) m_pSnapManage->RenderPre(wnd);
}

void CQzActionSelect::OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  m_ptPress = CPoint(x, y);
  if (wnd == nullptr) return;
  // A result of 0 means that a grip took the press. Leaving here keeps m_bPressed at 0, so the
  // matching release makes no selection.
  if (GripsOn(wnd) && m_pSnapManage->OnLButtonDown(wnd, flags, CPoint(x, y)) == 0) return;
  m_bPressed = 1;
  SetCapture(wnd);
  if (m_nStep != 0) return;
  wnd->PushZoomStack();
  SetStep(1, "Pick other side");
  wnd->m_rcZoomWindow = CRect(x, y, x, y);
  // The empty box is drawn at once because the first move starts by drawing the old box again to
  // erase it.
  wnd->DrawZoomWindowOnDC(0, 0, 1);
}

void CQzActionSelect::OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  SetViewMousePos(wnd, flags, x, y);
  if (wnd != nullptr && m_nStep == 1) {
    wnd->DrawZoomWindowOnDC(0, 0, 1);  // drawn again, it is gone
    wnd->m_rcZoomWindow.right = x;
    wnd->m_rcZoomWindow.bottom = y;
    wnd->DrawZoomWindowOnDC(0, 0, 1);
  }
  if (GripsOn(wnd)) m_pSnapManage->OnMouseMove(wnd, flags, CPoint(x, y));
  m_ptCursor = CPoint(x, y);
}

void CQzActionSelect::OnLButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  ReleaseCapture();
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  if (GripsOn(wnd) && m_pSnapManage->m_bDragging != 0) return;
  if (m_bPressed == 0) return;
  SetStep(0, "");
  // Not normalised on purpose: right less than left, or bottom less than top, tells the branches
  // below that the drag went left or up.
  const CRect r = wnd->m_rcZoomWindow;
  const int w = std::abs(r.right - r.left);
  const int h = std::abs(r.bottom - r.top);
  const int control = (flags & MK_CONTROL) != 0 ? 1 : 0;
  CMapPtrToPtr* selection = &wnd->m_pManage->m_mapSelection;
  // A box under 3 pixels in either direction counts as a click: from (10, 10) to (60, 12) the
  // height is 2, so the release point is picked.
  if (w < 3 || h < 3 || m_ptCursor == m_ptPress) {
    wnd->SelectionPoint(CPoint(x, y), wnd->GetSlectionSize(), 1, control, selection, 0, 1, 0, 0);
  } else if (r.right >= r.left && r.bottom >= r.top) {
    wnd->SelectionRect(CPoint(r.left, r.top), CPoint(r.right, r.bottom), -1, control, selection, 0);
  } else {
    const CPoint centre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    // A drag from (50, 50) to (20, 90) becomes a pick box of 30 by 40 around (35, 70). The minimum
    // of 5 widens thin boxes, such as one 3 pixels wide.
    wnd->SelectionPoint(centre, CSize(std::max(w, 5), std::max(h, 5)), -1, control, selection, 0, 1, 0, 0);
  }
  if (GripsOn(wnd)) m_pSnapManage->OnChangeSelectedMember(wnd);
  m_bPressed = 0;
}

void CQzActionSelect::OnLButtonDblClk(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  if (GripsOn(wnd)) m_pSnapManage->OnLButtonDblClk(wnd, flags, CPoint(x, y));
}

void CQzActionSelect::OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) {
  CQzActionBase::OnMouseWheel(wnd, flags, delta, x, y);
  if (GripsOn(wnd)) m_pSnapManage->OnMouseWheel(wnd, flags, delta, CPoint(x, y));
}

void CQzActionSelect::OnRealTimeSelection(CQzRenderWnd* wnd) {
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  if (GripsOn(wnd) && m_pSnapManage->m_bDragging != 0) {
    OnRealTimeSnap(wnd);
    return;
  }
  if (m_nStep == 1 || m_bHover != 1) return;
  HighlightUnderCursor(wnd);
}

void CQzActionSelect::CancelAction(CQzRenderWnd* wnd) {
  if (GripsOn(wnd)) {
    m_pSnapManage->m_bDragging = 0;
    if (wnd->GetWnd() != nullptr) ::PostMessage(wnd->GetWnd(), WM_PAINT, 0, 0);
  }
  CQzActionBase::CancelAction(wnd);
}
