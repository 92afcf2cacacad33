// CQzActionPickPivot: action 25, the rotation centre of the view: the point
// where the ray through the click meets the entity under it. Steps: 0
// waiting, 1 centre taken (the release returns to the previous action).
#pragma once

#include "render/actions/QzActionBase.h"

class CQzActionPickPivot : public CQzActionBase {
 public:
  CQzActionPickPivot();

  void InitAction(CQzRenderWnd* wnd) override;  // the selection stays; step 0
  // A click on empty space, or on an entity the ray misses, changes nothing.
  void OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnLButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  BOOL OnSetCursor(CQzRenderWnd* wnd) override;

  HCURSOR m_hCursor;  // library cursor 2006
};
