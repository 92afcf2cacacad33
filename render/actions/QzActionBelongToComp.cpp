/*
 * Hands the current selection to a component that the user clicks. When the left button is
 * released, the first entity hit must be unselected and part of a component; its top parent then
 * takes the selection and the view returns to action 0. Any other click changes nothing and leaves
 * the action waiting.
 */
#include "render/actions/QzActionBelongToComp.h"

#include "frame/component/QzEttComponent.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "platform/win/Cursor.h"
#include "render/view/QzRenderWnd.h"

CQzActionBelongToComp::CQzActionBelongToComp() : m_hCursor(LoadCursor(nullptr, MAKEINTRESOURCE(17016))) {}

// Does not call the base version, which would clear the selection that OnLButtonUp hands over.
void CQzActionBelongToComp::InitAction(CQzRenderWnd* /*wnd*/) { m_nStep = 27; }

void CQzActionBelongToComp::OnLButtonUp(CQzRenderWnd* wnd, UINT /*flags*/, int x, int y) {
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  CQzEntityObj* hit = qz::PickFirstHit(wnd, x, y);
  if (hit == nullptr || hit->IsSelection() || !hit->IsCompObj()) return;
  CQzEttComponent* component = qz::AsComponent(hit->GetTopParent());
  if (component == nullptr) return;
  component->BelongSelectedObjects();
  m_nStep = 0;
  wnd->SetAction(0, -1, 1);
  CWnd* main = AfxGetMainWnd();
  if (main->GetSafeHwnd() != nullptr) {
    static const char kEmpty[] = "";
    main->SendMessage(WM_USER + 114, reinterpret_cast<WPARAM>(kEmpty), 0);
  }
}

BOOL CQzActionBelongToComp::OnSetCursor(CQzRenderWnd* /*wnd*/) {
  if (m_nStep != 27) return 0;
  return OnSetCursorOwn(m_hCursor);
}
