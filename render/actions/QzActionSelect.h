// CQzActionSelect: action 0, the default action: a click picks, a drag to the
// right and down selects what lies wholly inside the window, any other drag
// what the box crosses; while the model's grip option (32) is on, the grip
// manager sees the events first.
#pragma once

#include "render/actions/QzActionBase.h"

class CSnapPointManage;

class CQzActionSelect : public CQzActionBase {
 public:
  CQzActionSelect();
  ~CQzActionSelect() override;

  void RenderAfterSwap(CQzRenderWnd* wnd) override;
  void RenderOverlay(CQzRenderWnd* wnd) override;
  void OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnLButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnLButtonDblClk(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) override;
  // The hover highlight under the cursor, then the grip check; the snap
  // marker instead while a grip is dragged.
  void OnRealTimeSelection(CQzRenderWnd* wnd) override;
  void CancelAction(CQzRenderWnd* wnd) override;

  CSnapPointManage* m_pSnapManage;  // owned: the grips of the selected entities
  int m_bPressed;                   // 1 between a press the action took and its release

 private:
  static bool GripsOn(const CQzRenderWnd* wnd);
};
