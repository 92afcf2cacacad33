#include "render/actions/QzActionBase.h"

#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "platform/win/Message.h"
#include "platform/win/Window.h"
#include "render/view/QzRenderWnd.h"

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

void CQzActionBase::InitAction(CQzRenderWnd*) {}

void CQzActionBase::OnLButtonDown(CQzRenderWnd*, UINT, int x, int y) { m_ptPress = CPoint(x, y); }

void CQzActionBase::OnLButtonUp(CQzRenderWnd*, UINT, int, int) {}

void CQzActionBase::OnLButtonDblClk(CQzRenderWnd*, UINT, int, int) {}

void CQzActionBase::OnRButtonDown(CQzRenderWnd*, UINT, int, int) {}

void CQzActionBase::OnRButtonUp(CQzRenderWnd*, UINT, int, int) {}

void CQzActionBase::SetViewMousePos(CQzRenderWnd* wnd, UINT, int x, int y) {
  if (wnd != nullptr) wnd->m_ptLastMouse = CPoint(x, y);
}

void CQzActionBase::OnMouseMove(CQzRenderWnd*, UINT, int x, int y) { m_ptCursor = CPoint(x, y); }

void CQzActionBase::OnMButtonDown(CQzRenderWnd*, UINT, int, int) {}

void CQzActionBase::OnMButtonUp(CQzRenderWnd*, UINT, int, int) {}

void CQzActionBase::OnMouseWheel(CQzRenderWnd*, UINT, short, int, int) {}

void CQzActionBase::OnRealTimeSelection(CQzRenderWnd*) {}

BOOL CQzActionBase::OnSetCursor(CQzRenderWnd*) { return FALSE; }

void CQzActionBase::OnKeyDown(CQzRenderWnd*, UINT, UINT, UINT) {}

void CQzActionBase::CancelAction(CQzRenderWnd*) {}

BOOL CQzActionBase::TestAndSetFlag() {
  const BOOL flag = m_bContextMenu;
  m_bContextMenu = 1;
  return flag;
}

void CQzActionBase::ShowPrompt(CString prompt) {
  CWnd* main = AfxGetMainWnd();
  if (main->GetSafeHwnd() == nullptr) return;
  main->SendMessage(WM_REGMSG_STATS_TOOLTIP, reinterpret_cast<WPARAM>(static_cast<LPCTSTR>(prompt)), 0);
}

void CQzActionBase::SetCapture(CQzRenderWnd* wnd) {
  m_bCapture = 1;
  if (wnd != nullptr) ::SetCapture(wnd->GetWnd());
}

void CQzActionBase::ReleaseCapture() {
  if (m_bCapture == 0) return;
  m_bCapture = 0;
  ::ReleaseCapture();
}
