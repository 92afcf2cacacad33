/*
 * Turns two clicks in the render view into one cut by the model's optimiser. The first click keeps
 * the hit entity's handle and a point worked out on it, the second supplies the entity to cut
 * against, and both then go to DoCutbackByBeamToBeam. m_nStep holds which click is awaited. After
 * a cut the selection is cleared and action 31 is set again, so further cuts can follow.
 */
#include "render/actions/QzActionCutbackBeamToBeam.h"

#include "frame/component/QzOptimizing.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "platform/win/Cursor.h"
#include "platform/win/Window.h"
#include "render/view/QzRenderWnd.h"

CQzActionCutbackBeamToBeam::CQzActionCutbackBeamToBeam()
    : m_nMember(0), m_nCuttingMember(0), m_hCursor(LoadCursor(nullptr, MAKEINTRESOURCE(17018))) {}

void CQzActionCutbackBeamToBeam::InitAction(CQzRenderWnd* wnd) {
  CQzActionBase::InitAction(wnd);
  m_nMember = m_nCuttingMember = 0;
  if (wnd != nullptr) wnd->ResetSelection(1, 1, 1);
  m_nStep = 0;
  ShowPrompt("Pick an element to be done cutback.");
}

void CQzActionCutbackBeamToBeam::OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  CQzActionBase::OnLButtonDown(wnd, flags, x, y);
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  CQzEttManage* model = wnd->m_pManage;
  // Tested before the step branches, so the handle is resolved afresh on the second click. The
  // click that finds the member gone only restarts the action; it is not also taken as a new first
  // pick.
  if (m_nStep == 1 && model->GetEtt(m_nMember) == nullptr) {
    InitAction(wnd);  // the member to cut left the model since it was picked
  } else if (m_nStep == 0) {
    if (CQzEntityObj* hit = qz::PickFirstHit(wnd, x, y)) {
      // ClientToExt gives view coordinates, and adding the centre vector brings them to model
      // coordinates. If GetPickPoint refuses this ray, the step stays 0 and the next click tries
      // again.
      const CVector a = wnd->ClientToExt(CPoint(x, y), 0) + model->GetcbCenterVector(-1);
      const CVector d = wnd->GetNormalByDepth(wnd->GetWnd(), 2, 0);
      CVector pick;
      if (hit->GetPickPoint(a, d, pick)) {
        m_nMember = hit->m_nHandle;
        m_vPickPoint = pick;
        hit->SetSelection(1);
        m_nStep = 1;
        ShowPrompt("Pick an element to do cutback.");
      }
    }
  } else if (m_nStep == 1) {
    if (CQzEntityObj* hit = qz::PickFirstHit(wnd, x, y)) {
      m_nCuttingMember = hit->m_nHandle;
      CQzEntityObj* member = model->GetEtt(m_nMember);
      if (model->m_pOptimizing != nullptr) model->m_pOptimizing->DoCutbackByBeamToBeam(m_vPickPoint, member, hit);
      wnd->ResetSelection(1, 1, 1);
      wnd->SetAction(31, -1, 1);
    }
  }
  wnd->InvalidateAllWnd();
}

void CQzActionCutbackBeamToBeam::OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMouseMoveCommon(wnd, flags, x, y);
}

void CQzActionCutbackBeamToBeam::OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) {
  OnMouseWheelZoom(wnd, flags, delta, x, y);
}

void CQzActionCutbackBeamToBeam::OnRealTimeSelection(CQzRenderWnd* wnd) {
  if (wnd == nullptr || wnd->m_pManage == nullptr || m_nStep == 1) return;
  HighlightUnderCursor(wnd);
}

BOOL CQzActionCutbackBeamToBeam::OnSetCursor(CQzRenderWnd* /*wnd*/) {
  if (m_nStep == 0) ::SetCursor(m_hCursor);
  return 1;
}
