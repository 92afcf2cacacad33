// CQzActionPickLine: action 21, a start and an end point for the host or a
// dialog, left in the view's base and current points. Step 0 waits for the
// start point, step 1 for the end point.
#pragma once

#include "render/actions/QzActionBase.h"

class CWnd;

class CQzActionPickLine : public CQzActionBase {
 public:
  CQzActionPickLine();

  void RenderAfterSwap(CQzRenderWnd* wnd) override { RenderAfterSwapBand(wnd); }
  void InitAction(CQzRenderWnd* wnd) override;
  void OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnLButtonUp(CQzRenderWnd* wnd, UINT, int, int) override { OnLButtonUpReturn(wnd, m_bDone); }
  void OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) override { OnMouseMoveBand(wnd, flags, x, y); }
  void OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) override {
    OnMouseWheelZoom(wnd, flags, delta, x, y);
  }
  void OnRealTimeSelection(CQzRenderWnd* wnd) override { OnRealTimeSnap(wnd); }
  BOOL OnSetCursor(CQzRenderWnd*) override { return OnSetCursorOwn(m_hCursor); }

  HCURSOR m_hCursor;   // library cursor 17019
  CWnd* m_pNotifyWnd;  // told with WM_USER + 301; set by the host
  int m_bNotify;       // 1; 0: no message
  int m_bDone;         // 0; set by the end point, the release then returns to action 0
};
