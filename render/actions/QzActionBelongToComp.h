// CQzActionBelongToComp: action 27, attaching parts to a component. Made
// current while a selection exists: a click on an unselected part of a
// component makes that component's top component adopt the selection.
#pragma once

#include "render/actions/QzActionBase.h"

class CQzActionBelongToComp : public CQzActionBase {
 public:
  CQzActionBelongToComp();

  // Step 27 (its own id); no prompt, the selection stays.
  void InitAction(CQzRenderWnd* wnd) override;
  void OnLButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  // The cursor only at step 27.
  BOOL OnSetCursor(CQzRenderWnd* wnd) override;

  HCURSOR m_hCursor;  // library cursor 17016
};
