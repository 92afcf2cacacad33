// CQzActionZoom: action 2, zoom window or drag zoom; the mode is the step the
// host starts it with. Steps: 0 waiting for the first corner, 1 dragging the
// window, 4 window done; 2 waiting for the drag zoom, 3 drag-zooming, 5 done.
#pragma once

#include "render/actions/QzActionBase.h"

class CQzActionZoom : public CQzActionBase {
 public:
  CQzActionZoom();

  void InitAction(CQzRenderWnd* wnd) override;  // step 0 only
  void OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  // A finished window returns to the previous action, a finished drag to action 0.
  void OnLButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) override;  // nothing
  BOOL OnSetCursor(CQzRenderWnd* wnd) override;

  HCURSOR m_hCursorCorner;  // library cursor 17001, step 0
  HCURSOR m_hCursorWindow;  // library cursor 2001, step 1
  HCURSOR m_hCursorDrag;    // library cursor 2003, steps 2 and 3
};
