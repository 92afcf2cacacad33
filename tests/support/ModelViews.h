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

}  // namespace qztest
