// CQzActionCutback: action 29, cutting a member end back by points. Step 0
// picks the member; step 1 the first point, step 2 the second (a right click
// cuts square through the first), step 3 the direction point (a right click
// cuts through the first two points and the view's plane direction, a third
// point gives the plane through the three). The cut applies to the end
// nearer the first point.
//
// The member is held by its handle: the host's undo may delete and free it
// between clicks; one that no longer resolves sends the action back to step 0.
#pragma once

#include "render/actions/QzActionBase.h"

class CQzEttElement;

class CQzActionCutback : public CQzActionBase {
 public:
  CQzActionCutback();

  void RenderAfterSwap(CQzRenderWnd* wnd) override;
  void InitAction(CQzRenderWnd* wnd) override;
  void OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnLButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnRButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) override;
  void OnRealTimeSelection(CQzRenderWnd* wnd) override;
  // 0: the view keeps its own cursor (the action's cursor is loaded all the same).
  BOOL OnSetCursor(CQzRenderWnd* /*wnd*/) override { return 0; }
  // No context menu.
  BOOL TestAndSetFlag() override { return 0; }

  // The cuts by the view's base point (one point), and its current point
  // with the view's plane direction (points 2) or the direction point
  // (points 3). FALSE, the member unchanged, when there is no member, a
  // zero direction or normal, or no crossing (a plane parallel to the axis).
  BOOL CutOnePoint(CQzRenderWnd* wnd);
  BOOL CutByPlane(CQzRenderWnd* wnd, int points);

  DWORD m_nMember;       // handle of the member to cut back; 0 = none
  HCURSOR m_hCursor;     // library cursor 17016
  CVector m_vDirPoint;   // third point of the three-point cut (view coordinates)

 private:
  CQzEttElement* Member(CQzRenderWnd* wnd) const;
  void Restart(CQzRenderWnd* wnd);
};
