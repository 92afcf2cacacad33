// CQzActionPickConnectionParts: action 15, the primary and the secondary part
// of a connection, picked for the host. Step 0 waits for the primary part,
// which is checked against the view's connection kind; step 1 for the
// secondary part. The notify window gets WM_USER + 102 (primary, secondary).
#pragma once

#include "render/actions/QzActionBase.h"

class CQzEntityObj;
class CWnd;

class CQzActionPickConnectionParts : public CQzActionBase {
 public:
  CQzActionPickConnectionParts();

  void InitAction(CQzRenderWnd* wnd) override;
  void OnLButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnRealTimeSelection(CQzRenderWnd*) override {}
  BOOL OnSetCursor(CQzRenderWnd* wnd) override;

  // 1 when part may be the primary part of a connection of that kind;
  // otherwise its boxes are shown and 0.
  static int CheckPrimaryPart(CQzEntityObj* part, int connectionKind);

  CWnd* m_pNotifyWnd;          // set by the host
  CQzEntityObj* m_pPrimary;    // picked at step 0
  CQzEntityObj* m_pSecondary;  // picked at step 1; null when that click hit nothing
  HCURSOR m_hCursorPrimary;    // library cursor 17016
  HCURSOR m_hCursorSecondary;  // library cursor 17017

 private:
  // The primary part is held by handle between the clicks: an undo may
  // delete it before the second click.
  DWORD m_dwPrimary = 0;
  void PickPrimary(CQzRenderWnd* wnd, int x, int y);
};
