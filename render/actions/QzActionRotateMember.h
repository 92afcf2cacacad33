// CQzActionRotateMember: action 10, rotating the selection about a base
// point. Steps: 0 waiting for the base point, 1 for the reference point, 2
// for the target direction; the angle runs from the reference direction to
// the cursor direction (with Shift measured in the horizontal plane and
// typed). Points are view coordinates.
#pragma once

#include "geometry/DPoint.h"
#include "render/actions/QzActionBase.h"

class CQzActionRotateMember : public CQzActionBase {
 public:
  void RenderAfterSwap(CQzRenderWnd* wnd) override;
  // The selection stays; an empty one shows a box and makes action 0 current.
  void InitAction(CQzRenderWnd* wnd) override;
  void OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) override;
  void OnRealTimeSelection(CQzRenderWnd* wnd) override;
  BOOL OnSetCursor(CQzRenderWnd* wnd) override;

 protected:
  // The measured turn of the third click: A the unit reference direction, B
  // the unit target direction, the pair from A to B, the axis unit (A × B).
  struct Turn {
    CVector a, b, axis;
    CDPoint angle;
  };
  // The third click: turns the selection and ends the action.
  virtual void OnTarget(CQzRenderWnd* wnd, UINT flags, int x, int y);
  // A and B for the click at (x, y) (with Shift the horizontal measure);
  // FALSE when a direction has no length.
  BOOL MeasureTurn(CQzRenderWnd* wnd, UINT flags, int x, int y, Turn& turn, BOOL& horizontal);
  // The typed angle of the axis dialog in degrees, shown as degrees; FALSE on Cancel.
  static BOOL AskAngle(double shownDegrees, double& typedDegrees);
  // Snap cursor reset, selection cleared, action 0, repaint.
  void Finish(CQzRenderWnd* wnd);
};
