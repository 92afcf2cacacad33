/*
 * Copies the selected entities by a picked offset and attaches the copies as holes to a picked
 * host. Clicks are handled on button release, which moves the step from host to base point to next
 * point and then back to the host. The entities to copy come from the model's selection, while the
 * base and next points are kept in the view. The mouse move and redraw handlers keep a rubber band
 * on screen during the last step.
 */
#include "render/actions/QzActionMoveHole.h"

#include <vector>

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/WaitCursor.h"
#include "platform/afx/WinApp.h"
#include "platform/win/Input.h"
#include "platform/win/Message.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Window.h"
#include "render/view/QzRenderWnd.h"

namespace {
const CVector kWhite(1.0, 1.0, 1.0);
// Inverted drawing lets a line be erased by drawing it a second time.
constexpr int kInvert = 0x150A;
}  // namespace

CQzActionMoveHole::CQzActionMoveHole() : m_bFirstPass(1), m_nHostHandle(0) {}

void CQzActionMoveHole::RenderAfterSwap(CQzRenderWnd* wnd) {
  if (wnd == nullptr) return;
  if (m_nStep == 2) {
    if (wnd->m_nVHDraw != 0) {
      wnd->DrawPlanRectOnDC(wnd->m_vBasePoint);
      // The stored cursor is snapped as well, so the next mouse move erases exactly the band drawn
      // here.
      m_ptCursor = wnd->ExtToClient(wnd->GetVHNearPoint(m_ptCursor, wnd->m_nVHDraw));
    }
    wnd->DrawLine(wnd->ExtToClient(wnd->m_vBasePoint), m_ptCursor, 2.0, kWhite, kInvert);
  }
  wnd->m_bPointInput = 0;
}

void CQzActionMoveHole::InitAction(CQzRenderWnd* wnd) {
  m_nStep = 0;
  // Starting again forgets the host and asks for a new base point.
  m_bFirstPass = 1;
  m_nHostHandle = 0;
  if (wnd != nullptr) wnd->m_bPointInput = 0;
  ShowPrompt("Select Hole Parent");
}

void CQzActionMoveHole::OnLButtonDown(CQzRenderWnd*, UINT, int x, int y) { m_ptPress = CPoint(x, y); }

void CQzActionMoveHole::OnLButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  CQzEttManage* model = wnd->m_pManage;
  CPoint pt(x, y);
  if (m_nStep == 0) {
    CMapPtrToPtr hits;
    const int control = (flags & MK_CONTROL) != 0 ? 1 : 0;
    wnd->SelectionPoint(m_ptPress, wnd->GetSlectionSize(), 1, control, &hits, 0, 0, 0, 0);
    wnd->ResetSelection(0, 1, 1);
    if (hits.IsEmpty()) {
      AfxMessageBox("Select Beam First !", MB_OK | MB_ICONERROR);
      return;
    }
    for (auto [key, value] : qz::Entries(hits)) {
      m_nHostHandle = static_cast<CQzEntityObj*>(key)->m_nHandle;
      break;  // the first hit only
    }
    ShowPrompt("Select Base Point");
    // Later passes go straight to step 2 and reuse the view's base point. The flag drops only once
    // a copy has been attached, so a pass that copied nothing asks for the base point again.
    SetStep(m_bFirstPass != 0 ? 1 : 2, "");
  } else if (m_nStep == 1) {
    if (PickPoint(wnd, wnd->m_vBasePoint, pt, 0, flags, 0xFFFF) == 0) return;
    wnd->DrawLine(m_ptPress, pt, 2.0, kWhite, kInvert);
    SetStep(2, "");
    ShowPrompt("Select Next Point");
  } else if (m_nStep == 2) {
    if (PickPoint(wnd, wnd->m_vCurPoint, pt, 1, flags, 0xFFFF) == 0) return;
    // The host may have left the model since it was picked (an undo).
    CQzEntityObj* host = model->GetEtt(m_nHostHandle);
    if (host != nullptr) {
      // The originals stay where they are, and every host's offset starts at the same base. With
      // base (2, 0, 0), a next point of (5, 0, 0) moves the copies by 3 in x, and (9, 0, 0) for a
      // second host moves them by 7.
      const CVector d = wnd->m_vCurPoint - wnd->m_vBasePoint;
      // The selection is listed before any copy is made, so the loop does not depend on what
      // copying does to the model.
      const std::vector<CQzEntityObj*> selected = qz::SelectedEntities(*model);
      // One start and end pair puts all copies of this click into a single history group.
      model->SetHistoryStart();
      {
        CWaitCursor wait;
        for (CQzEntityObj* e : selected) {
          CQzEntityObj* copy = e->Copy(1);
          if (copy == nullptr) continue;
          // The copy is moved and attached before the call lists are rebuilt, so they are built
          // from its final place and owner.
          copy->Move(d);
          host->AttachHole(copy);  // listed in the host, the host named in the copy
          copy->RecreateCallList(-1);
          model->AddHistory_ActionMove(copy->m_nHandle, d);
          host->RecreateCallList(-1);
          m_bFirstPass = 0;
        }
      }
      model->SetHistoryEnd();
      wnd->InvalidateAllWnd();
    }
    // The step returns to 0 even when the host is gone; in that case nothing is copied and no
    // history group is opened.
    SetStep(0, "");
    ShowPrompt("Select Hole Parent");
  }
}

void CQzActionMoveHole::OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  SetViewMousePos(wnd, flags, x, y);
  CPoint at(x, y);
  if (wnd != nullptr && wnd->m_nVHDraw != 0) at = wnd->ExtToClient(wnd->GetVHNearPoint(at, wnd->m_nVHDraw));
  if (wnd != nullptr && m_nStep == 2) {
    // The base is projected again on each move, because a zoom or pan changes its client position.
    m_ptPress = wnd->ExtToClient(wnd->m_vBasePoint);
    // The first line erases the band at the old cursor and the second draws it at the new one, so
    // m_ptCursor may only be updated afterwards.
    wnd->DrawLine(m_ptPress, m_ptCursor, 2.0, kWhite, kInvert);
    wnd->DrawLine(m_ptPress, at, 2.0, kWhite, kInvert);
  }
  m_ptCursor = at;
}

void CQzActionMoveHole::OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMButtonDownCommon(wnd, flags, x, y);
}

void CQzActionMoveHole::OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMButtonUpCommon(wnd, flags, x, y, FALSE);
}

void CQzActionMoveHole::OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) {
  OnMouseWheelZoomPause(wnd, flags, delta, x, y);
}

void CQzActionMoveHole::OnRealTimeSelection(CQzRenderWnd* wnd) {
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  // Snapping matters only while points are picked; the host pick at step 0 highlights entities
  // instead.
  if (m_nStep != 0) {
    OnRealTimeSnap(wnd);
    return;
  }
  HighlightUnderCursor(wnd);
}

BOOL CQzActionMoveHole::OnSetCursor(CQzRenderWnd*) { return 0; }
