// CQzActionMoveHole: action 35, copies of the selected entities attached as
// holes to a picked host. Steps: 0 waiting for the host, 1 for the base
// point, 2 for the next point; later hosts need only a next point. The host
// is held by handle and looked up at the next point.
#pragma once

#include "render/actions/QzActionBase.h"

class CQzActionMoveHole : public CQzActionBase {
 public:
  CQzActionMoveHole();

  void RenderAfterSwap(CQzRenderWnd* wnd) override;
  void InitAction(CQzRenderWnd* wnd) override;
  void OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;  // the press point only
  void OnLButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) override;
  // Step 0: the entity under the cursor highlighted, then the grip check.
  void OnRealTimeSelection(CQzRenderWnd* wnd) override;
  BOOL OnSetCursor(CQzRenderWnd* wnd) override;

  int m_bFirstPass;     // 1 until the first copies are made
  DWORD m_nHostHandle;  // the picked host, 0 when none
};
