// CQzActionPickPoint: action 20, one point for the host or a dialog. The
// point is left in the view's base point; without a snap the click's ray is
// crossed with the host's fallback plane (none while its normal is zero).
#pragma once

#include "render/actions/QzActionBase.h"

class CWnd;

class CQzActionPickPoint : public CQzActionBase {
 public:
  CQzActionPickPoint();

  void InitAction(CQzRenderWnd* wnd) override;
  void OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnLButtonUp(CQzRenderWnd* wnd, UINT, int, int) override { OnLButtonUpReturn(wnd, m_bDone); }
  void OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) override { OnMouseMoveCommon(wnd, flags, x, y); }
  void OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) override {
    OnMouseWheelZoom(wnd, flags, delta, x, y);
  }
  void OnRealTimeSelection(CQzRenderWnd* wnd) override { OnRealTimeSnap(wnd); }
  BOOL OnSetCursor(CQzRenderWnd*) override { return OnSetCursorOwn(m_hCursor); }

  HCURSOR m_hCursor;       // library cursor 17019
  CWnd* m_pNotifyWnd;      // told with WM_USER + 101; set by the host
  CVector m_vPlanePoint;   // model coordinates
  CVector m_vPlaneNormal;  // zero: no fallback plane
  int m_bNotify;           // 1; 0: no message
  int m_bDone;             // 0; set by a picked point, the release then returns to action 0
};
