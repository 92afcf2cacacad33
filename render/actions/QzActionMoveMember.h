// CQzActionMoveMember: action 9, moving or copying the selection by the
// vector from a picked base point to a picked next point. The mode is the
// step pair the host starts it with (even: waiting for the base point, odd:
// for the next point): 0/1 move, 2/3 copy (staying at 3 for further next
// points), 4/5 one snap node at the next point, 6/7 copies at spacings.
// Entities carry their attached holes along.
#pragma once

#include "render/actions/QzActionBase.h"

class CQzEntityObj;
class CQzEttManage;

class CQzActionMoveMember : public CQzActionBase {
 public:
  CQzActionMoveMember();

  void RenderAfterSwap(CQzRenderWnd* wnd) override;
  // Unless the skip-check flag is set, an empty selection shows a box and
  // makes action 0 current; the flag and the view's hover entity are cleared.
  void InitAction(CQzRenderWnd* wnd) override;
  void OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;  // the press point only
  void OnLButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) override;
  void OnRealTimeSelection(CQzRenderWnd* wnd) override;
  BOOL OnSetCursor(CQzRenderWnd* wnd) override;

  int m_bSkipCheck;  // 0; set by the host to let one start go without a selection

 private:
  void MoveSelection(CQzRenderWnd* wnd, const CVector& d);
  void CopySelection(CQzRenderWnd* wnd, const CVector& d);
  // Step 7: the copies at the distance dialog's spacings along the pick;
  // FALSE when the dialog was cancelled.
  BOOL CopyAtSpacings(CQzRenderWnd* wnd);
  // A copy of e in the model with copies of its existing holes attached to it.
  static CQzEntityObj* CopyWithHoles(CQzEttManage* model, CQzEntityObj* e);
};
