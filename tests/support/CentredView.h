// One 80 x 60 view whose model range is centred on (100, 200, 0), under a
// projection in which display x and y are window coordinates (y up) and
// display z runs from -10 (far) to 10 (near): the tests of entities that
// draw and snap about the view's centre vector, where a missing subtraction
// of the centre puts everything off the window.
#pragma once

#include "frame/manager/QzEttManage.h"
#include "support/ModelViews.h"

namespace qztest {

class CentredView {
 public:
  static constexpr int kWidth = 80;
  static constexpr int kHeight = 60;
  static constexpr double kDepth = 10.0;

  CentredView() {
    StartWindowView(m, Centre(), kWidth, kHeight, kDepth);
  }
  ~CentredView() { m.OpenGLRenderEnd(0, 0); }
  CentredView(const CentredView&) = delete;
  CentredView& operator=(const CentredView&) = delete;

  static CVector Centre() { return CVector(100, 200, 0); }
  // The model point drawn at display point (x, y, z).
  static CVector M(double x, double y, double z = 0) { return CVector(x, y, z) + Centre(); }
  // A pick point at window pixel (x, y from the bottom), as the view hands
  // it to the snaps: on the near plane.
  static CVector Pick(double x, double y) { return CVector(x, y, kDepth); }
  // The display z of a window depth that feedback reports.
  static double DisplayZ(double depth) { return (0.5 - depth) * 2.0 * kDepth; }

  ModelViews views{1, kWidth, kHeight};
  CQzEttManage& m = views.model;
};

}  // namespace qztest
