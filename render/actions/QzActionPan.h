// CQzActionPan: action 3, panning while the button is held: step 0 idle,
// step 1 dragging, each with its cursor; the release returns to action 0.
#pragma once

#include "render/actions/QzActionBase.h"

class CQzActionPan : public CQzActionBase {
 public:
  CQzActionPan();

  void InitAction(CQzRenderWnd* wnd) override;  // step 0 only
  void OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnLButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  BOOL OnSetCursor(CQzRenderWnd* wnd) override;
  // SetStep (step, ""), then the cursor of that step.
  virtual void SetStepAndCursor(int step);

  HCURSOR m_hCursorIdle;  // library cursor 5013
  HCURSOR m_hCursorDrag;  // library cursor 5014
};
