/*
 * Supplies the mouse, wheel and key behaviour that actions inherit unless they override it. The
 * press point, cursor point, remembered action and flags are static, so a value stored by one
 * action object is there when another reads it. A middle press relies on this: it notes the
 * current action and switches to a temporary one, and the release switches back. CancelAction is
 * the common way back to action 0.
 */
#include "render/actions/QzActionBase.h"

#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "platform/win/Message.h"
#include "platform/win/Window.h"
#include "frame/manager/QzEttManage.h"
#include "platform/win/Input.h"
#include "render/view/QzRenderWnd.h"

// Windows gives the same number to each caller registering this text, so a receiver finds the
// message by its name.
UINT WM_REGMSG_STATS_TOOLTIP = RegisterWindowMessage("WM_REGMSG_STATS_TOOLTIP");

IMPLEMENT_DYNAMIC(CQzActionBase, CObject)

CPoint CQzActionBase::m_ptPress(0, 0);
CPoint CQzActionBase::m_ptCursor(0, 0);
CVector CQzActionBase::m_vCursorModel;
int CQzActionBase::m_nRememberAction = 0;
int CQzActionBase::m_bHover = 1;
int CQzActionBase::m_bContextMenu = 1;
int CQzActionBase::m_bCapture = 0;

// The previous action id is written before it is read (SetAction); 0 until then.
CQzActionBase::CQzActionBase() : m_nStep(-1), m_bOrtho(0), m_nPrevActionType(0) {}

CQzActionBase::~CQzActionBase() = default;

void CQzActionBase::SetStep(int step, CString prompt) {
  m_nStep = step;
  ShowPrompt(prompt);
}

void CQzActionBase::RenderAfterSwap(CQzRenderWnd*) {}

void CQzActionBase::RenderOverlay(CQzRenderWnd*) {}

void CQzActionBase::RenderInScene(CQzRenderWnd*) {}

void CQzActionBase::InitAction(CQzRenderWnd* wnd) {
  if (wnd == nullptr) return;
  wnd->m_vBasePoint = wnd->m_vCurPoint;
  wnd->m_nHoverMarker[0] = wnd->m_nHoverMarker[1] = -1;
  wnd->m_bFirstPoint = 0;
  wnd->m_nPickCount[0] = wnd->m_nPickCount[1] = 0;
  wnd->ResetSelection(1, 1, 1);
  wnd->ResetOsnapCursor();
}

void CQzActionBase::OnLButtonDown(CQzRenderWnd*, UINT, int x, int y) { m_ptPress = CPoint(x, y); }

void CQzActionBase::OnLButtonUp(CQzRenderWnd*, UINT, int, int) {}

void CQzActionBase::OnLButtonDblClk(CQzRenderWnd*, UINT, int, int) {}

void CQzActionBase::OnRButtonDown(CQzRenderWnd*, UINT, int, int) {}

void CQzActionBase::OnRButtonUp(CQzRenderWnd*, UINT, int, int) {}

void CQzActionBase::SetViewMousePos(CQzRenderWnd* wnd, UINT, int x, int y) {
  if (wnd != nullptr) wnd->m_ptLastMouse = CPoint(x, y);
}

void CQzActionBase::OnMouseMove(CQzRenderWnd*, UINT, int x, int y) { m_ptCursor = CPoint(x, y); }

void CQzActionBase::OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  m_ptPress = CPoint(x, y);
  if (wnd == nullptr) return;
  // Has to be read before SetAction below, which would leave 3 or 4 as the action to return to.
  m_nRememberAction = wnd->GetActionTypeCur();
  m_bHover = 0;
  if (wnd->m_pManage != nullptr) {  // the grips are refreshed at the next check
    wnd->m_pManage->m_dwGripFirstHandle = 0;
    wnd->m_pManage->m_nGripSelCount = 0;
  }
  if (wnd->GetWnd() != nullptr) ::PostMessage(wnd->GetWnd(), WM_PAINT, 0, 0);
  LONG target = 3;
  if ((flags & MK_CONTROL) != 0) {
    wnd->ResetSelection(1, 1, 1);
    target = 4;
  }
  // With the mouse captured, the release arrives even when the cursor has left the window. The
  // zoom is pushed before the temporary action starts, so the stack gets the view from before the
  // drag.
  SetCapture(wnd);
  wnd->PushZoomStack();
  wnd->SetAction(target, 1, 0);
}

void CQzActionBase::OnMButtonUp(CQzRenderWnd* wnd, UINT, int, int) {
  if (wnd == nullptr) return;
  wnd->SetAction(m_nRememberAction, -1, 0);
  ReleaseCapture();
  wnd->ResetSelection(0, 1, 0);
  m_bHover = 1;
}

void CQzActionBase::OnMouseWheel(CQzRenderWnd* wnd, UINT, short delta, int x, int y) {
  if (wnd == nullptr) return;
  CPoint at(x, y);
  // One wheel notch is 120, so it passes 0.11, and two notches back pass -0.22. The division is in
  // floating point, so the smaller steps of fine wheels count too.
  wnd->ZoomPlusNegaExtOnBasePoint(1, at, 1, delta / 120.0 * 0.11);
}

void CQzActionBase::OnRealTimeSelection(CQzRenderWnd*) {}

BOOL CQzActionBase::OnSetCursor(CQzRenderWnd*) { return FALSE; }

void CQzActionBase::OnKeyDown(CQzRenderWnd* wnd, UINT key, UINT, UINT) {
  // The four arrow keys have consecutive codes: left, up, right, down. Moving the view with them
  // also ends the running action.
  if (key >= VK_LEFT && key <= VK_DOWN) {
    if (wnd != nullptr) wnd->MovePerspectivePos(key);
    CancelAction(wnd);
  } else if (key == VK_ESCAPE) {
    CancelAction(wnd);
  }
}

void CQzActionBase::CancelAction(CQzRenderWnd* wnd) {
  // Cleared before the null check, so it is reset even without a window.
  m_bOrtho = 0;
  if (wnd == nullptr) return;
  wnd->SetAction(0, -1, 1);
  if (wnd->GetWnd() != nullptr) ::PostMessage(wnd->GetWnd(), WM_PAINT, 0, 0);
  wnd->RestoreOsnapMode();
  wnd->m_nOsnapOnlyMode = 0;
  wnd->m_vBasePoint = wnd->m_vCurPoint;
  m_vCursorModel = wnd->m_vCurPoint;
  wnd->m_bFirstPoint = 0;
  ShowPrompt("");
}

BOOL CQzActionBase::TestAndSetFlag() {
  // Reads the flag and arms it again, so a 0 holds back one menu: that call returns 0 and the next
  // returns 1.
  const BOOL flag = m_bContextMenu;
  m_bContextMenu = 1;
  return flag;
}

void CQzActionBase::ShowPrompt(CString prompt) {
  CWnd* main = AfxGetMainWnd();
  if (main->GetSafeHwnd() == nullptr) return;
  // SendMessage returns after the receiver has handled the text, so the pointer into the local
  // prompt stays valid. A posted message would outlive it.
  main->SendMessage(WM_REGMSG_STATS_TOOLTIP, reinterpret_cast<WPARAM>(static_cast<LPCTSTR>(prompt)), 0);
}

void CQzActionBase::SetCapture(CQzRenderWnd* wnd) {
  m_bCapture = 1;
  // The leading colons pick the Windows function; without them the name would mean this class's
  // own method.
  if (wnd != nullptr) ::SetCapture(wnd->GetWnd());
}

void CQzActionBase::ReleaseCapture() {
  // Without a capture taken through SetCapture there is nothing to give back, and one held by
  // other code is left alone.
  if (m_bCapture == 0) return;
  m_bCapture = 0;
  ::ReleaseCapture();
}
