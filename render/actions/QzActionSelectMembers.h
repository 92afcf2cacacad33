// CQzActionSelectMembers: action 22, a requested number of top-level
// entities selected with the default selection behaviour, for the host;
// the notify window gets WM_USER + 201 when the count matches. No grips are
// built, drawn or edited while it selects.
#pragma once

#include "render/actions/QzActionSelect.h"

class CWnd;

class CQzActionSelectMembers : public CQzActionSelect {
 public:
  CQzActionSelectMembers();

  void RenderOverlay(CQzRenderWnd*) override {}
  void InitAction(CQzRenderWnd* wnd) override;
  void OnLButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnLButtonDblClk(CQzRenderWnd*, UINT, int, int) override {}
  BOOL OnSetCursor(CQzRenderWnd*) override { return OnSetCursorOwn(m_hCursor); }
  BOOL TestAndSetFlag() override { return 0; }

  CWnd* m_pNotifyWnd;  // set by the host
  HCURSOR m_hCursor;   // library cursor 17018
  int m_nCount;        // -1: any number of at least one
};
