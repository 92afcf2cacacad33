// A model whose view records hold real windows with OpenGL contexts, as the
// render window fills them.
#pragma once

#include <memory>
#include <vector>

#include "frame/manager/QzEttManage.h"
#include "support/GlWindow.h"

namespace qztest {

class ModelViews {
 public:
  // Views 0 to count - 1 in use, each a width x height window.
  ModelViews(int count, int width, int height) {
    for (int v = 0; v < count; ++v) {
      windows.push_back(std::make_unique<GlWindow>(width, height));
      QZ_3DVIEW_OPTION& r = model.m_View[v];
      r.m_pRenderWnd = windows.back().get();
      r.m_hDC = windows.back()->dc;
      r.m_hRC = windows.back()->rc;
      ++model.m_nViewCount;
    }
  }
  ~ModelViews() { wglMakeCurrent(nullptr, nullptr); }

  HDC Dc(int v) const { return windows[v]->dc; }
  HGLRC Rc(int v) const { return windows[v]->rc; }

  // The windows outlive the model, whose entities delete their lists as it goes.
  std::vector<std::unique_ptr<GlWindow>> windows;
  CQzEttManage model{0, 0};
};

// Starts drawing in view 0 of m, made the current view, with its model range
// centred on centre (so the drawing subtracts centre), under a projection in
// which display x and y are window coordinates (y up) and display z runs from
// -depth (far) to depth (near).
inline void StartWindowView(CQzEttManage& m, const CVector& centre, int width, int height, double depth) {
  m.m_nCurView = 0;
  m.m_View[0].m_rangeModel.Apply(centre - CVector(10, 10, 1));
  m.m_View[0].m_rangeModel.Apply(centre + CVector(10, 10, 1));
  m.OpenGLRenderStart(0, 0);
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, width, 0, height, -depth, depth);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

}  // namespace qztest
