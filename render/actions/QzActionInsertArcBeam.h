// CQzActionInsertArcBeam: action 7, inserting an arc member from three
// points. The step is the mode: 0 = start, end and centre; 1 = start, mid
// and end (the centre is where the two chord bisectors meet).
#pragma once

#include "geometry/VectorArray.h"
#include "render/actions/QzActionInsertBeam.h"

class CQzActionInsertArcBeam : public CQzActionInsertBeam {
 public:
  // Also step 0 (mode 0): frees the points, "Pick start point".
  void InitAction(CQzRenderWnd* wnd) override;
  void RenderAfterSwap(CQzRenderWnd* /*wnd*/) override {}
  void OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) override;

  // The arc of the three picked points for the mode; in mode 1 collinear
  // (or coincident) points make no member, the nodes stay.
  void InsertArc(CQzRenderWnd* wnd);

  CVectorArray m_arrPoints;  // 0 to 2 picked points (model coordinates) between clicks
};
