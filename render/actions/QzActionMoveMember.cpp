/*
 * Moves or copies the selected entities by the offset between two picked points, and can also add
 * a snap node. Steps work in pairs: an even step waits for the base point and the odd one after it
 * for the next point. The pair chooses the operation: 0 and 1 move, 2 and 3 copy, 4 and 5 add the
 * node, 6 and 7 copy at entered distances. InitAction sets step 0, so any other pair must be
 * chosen after it. Holes are handled along with the entity that lists them.
 */
#include "render/actions/QzActionMoveMember.h"

#include <cstdint>
#include <vector>

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/WaitCursor.h"
#include "platform/afx/WinApp.h"
#include "platform/win/Message.h"
#include "platform/win/MessageBox.h"
#include "render/actions/dialogs/InputDistanceDlg.h"
#include "render/view/QzRenderWnd.h"

namespace {

const CVector kWhite(1.0, 1.0, 1.0);
constexpr int kInvert = 0x150A;

// The hole list holds the handles by pointer.
DWORD HoleHandle(const CQzEntityObj* e, int i) {
  // Converting the signed value to DWORD keeps its 32 bits, so a stored -1 becomes 4294967295. The
  // index must be below the list's size.
  return static_cast<DWORD>(*static_cast<const int32_t*>(e->m_arrHole.GetAt(i)));
}

bool IsSelected(CQzEttManage* model, CQzEntityObj* e) {
  void* value = nullptr;
  return model->m_mapSelection.Lookup(e, value) != FALSE;
}

}  // namespace

CQzActionMoveMember::CQzActionMoveMember() : m_bSkipCheck(0) {}

void CQzActionMoveMember::RenderAfterSwap(CQzRenderWnd* wnd) {
  if (wnd == nullptr) return;
  // Every odd step has a fixed base point, so this test draws the band for all four operations.
  if (m_nStep % 2 == 1) {
    if (wnd->m_nVHDraw != 0) {
      wnd->DrawPlanRectOnDC(wnd->m_vBasePoint);
      m_ptCursor = wnd->ExtToClient(wnd->GetVHNearPoint(m_ptCursor, wnd->m_nVHDraw));
    }
    wnd->DrawLine(wnd->ExtToClient(wnd->m_vBasePoint), m_ptCursor, 2.0, kWhite, kInvert);
  }
  wnd->m_bPointInput = 0;
}

void CQzActionMoveMember::InitAction(CQzRenderWnd* wnd) {
  m_nStep = 0;
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  // m_bSkipCheck lets the action start once with nothing selected. It is cleared below, so the
  // next start checks the selection again.
  if (m_bSkipCheck == 0 && wnd->m_pManage->m_mapSelection.IsEmpty()) {
    AfxMessageBox("Select Beam First !", MB_OK);
    wnd->SetAction(0, -1, 1);
    return;
  }
  m_bSkipCheck = 0;
  wnd->m_nHoverMarker[0] = wnd->m_nHoverMarker[1] = -1;
  ShowPrompt("Select Base Point");
}

void CQzActionMoveMember::OnLButtonDown(CQzRenderWnd*, UINT, int x, int y) { m_ptPress = CPoint(x, y); }

void CQzActionMoveMember::MoveSelection(CQzRenderWnd* wnd, const CVector& d) {
  CQzEttManage* model = wnd->m_pManage;
  for (CQzEntityObj* e : qz::SelectedEntities(*model)) {
    if (e->m_nParent != 0) continue;
    e->Move(d);
    // Unselected holes follow their host here. If a host lists holes A and B and only A is
    // selected too, this loop moves B and leaves A to the outer loop, so neither is shifted by 2d.
    for (int i = 0; i < e->m_arrHole.GetSize(); ++i) {
      CQzEntityObj* hole = model->GetEtt(HoleHandle(e, i));
      // A selected hole moves as a selected entity, once.
      if (hole == nullptr || IsSelected(model, hole)) continue;
      hole->Move(d);
      model->AddHistory_ActionMove(hole->m_nHandle, d);
      hole->RecreateCallList(-1);
    }
    // The history stores a handle and an offset, so each moved hole and each moved entity needs
    // its own record.
    model->AddHistory_ActionMove(e->m_nHandle, d);
    e->RecreateCallList(-1);
  }
}

// The copy and its holes are left at the source position, and the callers move them. It returns
// null when the entity itself cannot be copied; a hole that is not found or cannot be copied is
// left out.
CQzEntityObj* CQzActionMoveMember::CopyWithHoles(CQzEttManage* model, CQzEntityObj* e) {
  CQzEntityObj* copy = e->Copy(1);
  if (copy == nullptr) return nullptr;
  // The handles are collected before any hole is copied, so the loop does not walk a list that
  // copying might change.
  std::vector<DWORD> sourceHoles;
  for (int i = 0; i < e->m_arrHole.GetSize(); ++i) sourceHoles.push_back(HoleHandle(e, i));
  for (DWORD h : sourceHoles) {
    CQzEntityObj* hole = model->GetEtt(h);
    if (hole == nullptr) continue;
    CQzEntityObj* holeCopy = hole->Copy(1);
    if (holeCopy != nullptr) copy->AttachHole(holeCopy);  // host handle := the copy, listed in the copy
  }
  return copy;
}

void CQzActionMoveMember::CopySelection(CQzRenderWnd* wnd, const CVector& d) {
  CQzEttManage* model = wnd->m_pManage;
  for (CQzEntityObj* e : qz::SelectedEntities(*model)) {
    // A selected hole body with a host is not copied on its own in this mode; CopyWithHoles brings
    // it along when its host is copied.
    if (e->m_nParent != 0 || e->m_nHostHandle != 0) continue;
    CQzEntityObj* copy = CopyWithHoles(model, e);
    if (copy == nullptr) continue;
    copy->Move(d);
    // This walks the copy's own hole list, whose newly attached holes have not been moved yet.
    for (int i = 0; i < copy->m_arrHole.GetSize(); ++i) {
      CQzEntityObj* hole = model->GetEtt(HoleHandle(copy, i));
      if (hole == nullptr) continue;
      hole->Move(d);
      model->AddHistory_ActionMove(hole->m_nHandle, d);
      hole->RecreateCallList(-1);
    }
    model->AddHistory_ActionMove(copy->m_nHandle, d);
    copy->RecreateCallList(-1);
  }
}

BOOL CQzActionMoveMember::CopyAtSpacings(CQzRenderWnd* wnd) {
  CQzEttManage* model = wnd->m_pManage;
  CWaitCursor wait;
  const CVector base = wnd->m_vBasePoint;
  // Only the direction of the two picks is kept; the lengths come from the dialog.
  const CVector u = (wnd->m_vCurPoint - base).Unit();
  CInputDistanceDlg dlg;
  dlg.m_strDistance.Format("1@%.5f", (wnd->m_vCurPoint - base).GetLength() * 1000.0);
  if (dlg.DoModal() != IDOK) return FALSE;  // no group was opened
  model->SetHistoryStart();
  for (CQzEntityObj* e : qz::SelectedEntities(*model)) {
    if (e->m_nParent != 0) continue;  // holes included
    for (int k = 0; k < dlg.m_arrDistance.GetSize(); ++k) {
      // Each offset is applied to a fresh copy of the source, not to the previous copy. Distances
      // of 1 and 3 along (1, 0, 0) put copies 1 and 3 from the source.
      const CVector d = u * dlg.GetDistance(k);
      // The view's current point follows the copies and ends at the last distance. The base was
      // saved in a local beforehand.
      wnd->m_vCurPoint = base + d;
      CQzEntityObj* copy = CopyWithHoles(model, e);
      if (copy == nullptr) continue;
      // A copied hole body belongs to its source's host both ways, so that
      // a redo finds the model as the action left it.
      if (copy->m_nHostHandle != 0) {
        if (CQzEntityObj* host = model->GetEtt(copy->m_nHostHandle)) host->AttachHole(copy);
      }
      copy->Move(d);
      for (int i = 0; i < copy->m_arrHole.GetSize(); ++i) {
        if (CQzEntityObj* hole = model->GetEtt(HoleHandle(copy, i))) hole->Move(d);
      }
      model->AddHistory_ActionMove(copy->m_nHandle, d);
      copy->RecreateCallList(-1);
    }
  }
  model->SetHistoryEnd();
  return TRUE;
}

void CQzActionMoveMember::OnLButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  // A negative step belongs to no pair, and in C++ -1 % 2 is -1, so it would otherwise pass the
  // even test and be taken for a next point.
  if (wnd == nullptr || wnd->m_pManage == nullptr || m_nStep < 0) return;
  CPoint pt(x, y);
  if (m_nStep % 2 == 0) {
    if (PickPoint(wnd, wnd->m_vBasePoint, pt, 0, flags, 0xFFFF) == 0) return;
    wnd->DrawLine(m_ptPress, pt, 2.0, kWhite, kInvert);
    // Adding one keeps the operation: 0 becomes 1, 2 becomes 3, 4 becomes 5 and 6 becomes 7.
    m_nStep += 1;
    ShowPrompt("Select Next Point");
    return;
  }
  if (PickPoint(wnd, wnd->m_vCurPoint, pt, 1, flags, 0xFFFF) == 0) return;
  CQzEttManage* model = wnd->m_pManage;
  const CVector d = wnd->m_vCurPoint - wnd->m_vBasePoint;
  if (m_nStep == 7) {
    if (!CopyAtSpacings(wnd)) return;  // cancelled: the step stays
  } else if (m_nStep == 5) {
    // Only the picked position counts here, shifted by the model centre; the offset d is not used.
    model->AddOsnapNode(-1, wnd->m_vCurPoint + model->GetcbCenterVector(-1));
  } else {
    model->SetHistoryStart();
    {
      CWaitCursor wait;
      if (m_nStep == 1) MoveSelection(wnd, d);
      if (m_nStep == 3) CopySelection(wnd, d);
    }
    model->SetHistoryEnd();
    // Step 3 stays active with the same base, so clicks 5 and then 8 away from it place copies at
    // 5 and 8, not at 5 and 13.
    if (m_nStep == 3) {
      wnd->InvalidateAllWnd();
      ShowPrompt("Select Next Point");
      return;  // further next points make further copies
    }
  }
  ShowPrompt("");
  wnd->ResetOsnapCursor();
  // The selection is reset only after the operation, which reads its entities from it.
  wnd->ResetSelection(1, 1, 1);
  wnd->SetAction(0, -1, 1);
  wnd->InvalidateAllWnd();
}

void CQzActionMoveMember::OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  SetViewMousePos(wnd, flags, x, y);
  CPoint at(x, y);
  if (wnd != nullptr && wnd->m_nVHDraw != 0) at = wnd->ExtToClient(wnd->GetVHNearPoint(at, wnd->m_nVHDraw));
  if (wnd != nullptr && m_nStep % 2 == 1) {
    m_ptPress = wnd->ExtToClient(wnd->m_vBasePoint);
    // Drawing over the old band erases it. This needs the previous m_ptCursor, which is why it is
    // replaced last.
    wnd->DrawLine(m_ptPress, m_ptCursor, 2.0, kWhite, kInvert);
    wnd->DrawLine(m_ptPress, at, 2.0, kWhite, kInvert);
  }
  m_ptCursor = at;
}

void CQzActionMoveMember::OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMButtonDownCommon(wnd, flags, x, y);
}

void CQzActionMoveMember::OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMButtonUpCommon(wnd, flags, x, y, FALSE);
}

void CQzActionMoveMember::OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) {
  OnMouseWheelZoomPause(wnd, flags, delta, x, y);
}

void CQzActionMoveMember::OnRealTimeSelection(CQzRenderWnd* wnd) { OnRealTimeSnap(wnd); }

BOOL CQzActionMoveMember::OnSetCursor(CQzRenderWnd*) { return 0; }
