// CQzActionSelectArea: action 5, crossing, window or fence selection; the
// mode is the step the host starts it with. Steps: 2 crossing waiting, 3
// crossing dragging; 4 window waiting, 5 window dragging; 0 fence waiting,
// 1 fence dragging. The mouse is captured from the press to the release.
#pragma once

#include "platform/afx/MapPtrToPtr.h"
#include "render/actions/QzActionBase.h"

class CQzActionSelectArea : public CQzActionBase {
 public:
  CQzActionSelectArea();

  void RenderAfterSwap(CQzRenderWnd* wnd) override;  // the band of a dragging step
  void InitAction(CQzRenderWnd* wnd) override;       // step 2 only
  void OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  // Selects by the mode (nothing at a step without a band), then action 0.
  void OnLButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  // Highlights what the release would select, then the grip check.
  void OnRealTimeSelection(CQzRenderWnd* wnd) override;
  BOOL OnSetCursor(CQzRenderWnd* wnd) override;

  // The band of the step: the rectangle, or for the fence its line.
  void DrawBand(CQzRenderWnd* wnd) const;
  // The mode's pick with the band ending at end: into target with toggle,
  // as a preview (highlight) or as the selection.
  void SelectBand(CQzRenderWnd* wnd, CPoint end, int toggle, CMapPtrToPtr* target, int highlight) const;

  HCURSOR m_hCursor[6];  // by step: 17012, 17013, 17014, 17015 for steps 2 to 5; 2002, 17003 for 0 and 1
};
