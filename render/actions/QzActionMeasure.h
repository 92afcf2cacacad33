// CQzActionMeasure: action 1, the distance and the plan angle between two
// picked points, reported in a message box. Step 0 waits for the start
// point, step 1 for the end point.
#pragma once

#include "render/actions/QzActionBase.h"

class CQzActionMeasure : public CQzActionBase {
 public:
  void RenderAfterSwap(CQzRenderWnd* wnd) override { RenderAfterSwapBand(wnd); }
  void InitAction(CQzRenderWnd* wnd) override;
  void OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  // The band follows the snapped cursor without the ortho constraint.
  void OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override { OnMButtonDownCommon(wnd, flags, x, y); }
  void OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override { OnMButtonUpCommon(wnd, flags, x, y, 1); }
  void OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) override {
    OnMouseWheelZoom(wnd, flags, delta, x, y);
  }
  void OnRealTimeSelection(CQzRenderWnd* wnd) override { OnRealTimeSnap(wnd); }
  BOOL OnSetCursor(CQzRenderWnd*) override { return 0; }

  // The report's text for two points in model coordinates.
  static CString FormatReport(const CVector& start, const CVector& end);
  // The plan angle of d in radians, 0 <= a < 2 pi counter-clockwise from x;
  // 0 when d has no plan length.
  static double PlanAngle(const CVector& d);
};
