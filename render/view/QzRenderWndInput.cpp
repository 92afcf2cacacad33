// CQzRenderWnd's input forwarding: every event of the host window goes to
// the current mouse action, most of them inside the rendering bracket.
#include "frame/manager/QzEttManage.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "render/actions/QzActionBase.h"
#include "render/view/QzRenderWnd.h"

namespace {

const LONG kRotateViewAction = 4;

}  // namespace

// The action a forwarder calls; the current id always names one.
#define QZ_FORWARD(call)                                     \
  do {                                                       \
    if (CQzActionBase* action = GetAction(m_nActionType)) {  \
      action->call;                                          \
    }                                                        \
  } while (0)

void CQzRenderWnd::OnLButtonDown(UINT flags, CPoint p) {
  OpenGLRenderStart();
  QZ_FORWARD(OnLButtonDown(this, flags, p.x, p.y));
  OpenGLRenderEnd();
}

void CQzRenderWnd::OnLButtonUp(UINT flags, CPoint p) {
  OpenGLRenderStart();
  QZ_FORWARD(OnLButtonUp(this, flags, p.x, p.y));
  OpenGLRenderEnd();
}

void CQzRenderWnd::OnLButtonDblClk(UINT flags, CPoint p) {
  OpenGLRenderStart();
  const LONG before = m_nActionType;
  QZ_FORWARD(OnLButtonDblClk(this, flags, p.x, p.y));
  if (m_nActionType != before) QZ_FORWARD(OnLButtonDblClk(this, flags, p.x, p.y));
  OpenGLRenderEnd();
}

void CQzRenderWnd::OnRButtonDown(UINT flags, CPoint p) {
  if (m_bSuspend != 0) return;
  OpenGLRenderStart();
  QZ_FORWARD(OnRButtonDown(this, flags, p.x, p.y));
  OpenGLRenderEnd();
}

void CQzRenderWnd::OnRButtonUp(UINT flags, CPoint p) {
  if (m_bSuspend != 0) return;
  OpenGLRenderStart();
  QZ_FORWARD(OnRButtonUp(this, flags, p.x, p.y));
  OpenGLRenderEnd();
}

void CQzRenderWnd::OnMButtonDown(UINT flags, CPoint p) {
  if (m_bSuspend != 0) return;
  OpenGLRenderStart();
  QZ_FORWARD(OnMButtonDown(this, flags, p.x, p.y));
  OpenGLRenderEnd();
}

void CQzRenderWnd::OnMButtonUp(UINT flags, CPoint p) {
  OpenGLRenderStart();
  const LONG before = m_nActionType;
  QZ_FORWARD(OnMButtonUp(this, flags, p.x, p.y));
  if (m_nActionType != before) QZ_FORWARD(OnMButtonUp(this, flags, p.x, p.y));
  OpenGLRenderEnd();
}

void CQzRenderWnd::OnMouseMove(UINT flags, CPoint p) {
  if (m_bSuspend != 0) return;
  OpenGLRenderStart();
  QZ_FORWARD(OnMouseMove(this, flags, p.x, p.y));
  OpenGLRenderEnd();
}

void CQzRenderWnd::OnMouseWheel(UINT flags, short delta, CPoint) {
  if (m_bSuspend != 0) return;
  POINT cursor{0, 0};
  RECT frame{0, 0, 0, 0};
  if (!GetCursorPos(&cursor) || m_hWnd == nullptr || !GetWindowRect(m_hWnd, &frame)) return;
  if (!CRect(frame).PtInRect(CPoint(cursor.x, cursor.y))) return;
  OpenGLRenderStart();
  QZ_FORWARD(OnMouseWheel(this, flags, delta, cursor.x, cursor.y));
  OpenGLRenderEnd();
}

void CQzRenderWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) { QZ_FORWARD(OnKeyDown(this, key, repeat, flags)); }

BOOL CQzRenderWnd::OnSetCursor() {
  CQzActionBase* action = GetAction(m_nActionType);
  return action != nullptr ? action->OnSetCursor(this) : FALSE;
}

void CQzRenderWnd::OnRealTimeSelectionThread() {
  if (m_pManage == nullptr || m_pManage->IsLockRender()) return;
  if (m_hWnd == nullptr || !IsWindowVisible(m_hWnd) || m_bSuspend != 0) return;
  OpenGLRenderStart();
  QZ_FORWARD(OnRealTimeSelection(this));
  OpenGLRenderEnd();
}

void CQzRenderWnd::OnLButtonDownControl(UINT, CPoint p) {
  CQzActionBase::m_ptPress = p;
  if (m_hWnd != nullptr) SetCapture(m_hWnd);
  SetAction(kRotateViewAction, 1, 0);
}

void CQzRenderWnd::OnLButtonUpControl(UINT, CPoint) {
  SetAction(0, -1, 0);
  ::ReleaseCapture();
}

#undef QZ_FORWARD
