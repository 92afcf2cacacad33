// The model the view benchmarks share: n members on 2n nodes (H sections,
// each member on two nodes of its own, beams on a square grid of three
// levels), in the host's 1024 x 768 view framed as the host's render frames
// it (the ranges reset, parallel projection). Lists are not built here.
#pragma once

#include <cmath>
#include <memory>

#include "platform/afx/DC.h"
#include "platform/afx/Wnd.h"
#include "render/document/QzManage.h"
#include "render/view/QzRenderWnd.h"

namespace qzbench {

constexpr int kHostWidth = 1024;
constexpr int kHostHeight = 768;

template <class View = CQzRenderWnd>
struct HostScene {
  explicit HostScene(int n) {
    window.Create("QzRenderHost", "", WS_CHILD, RECT{0, 0, kHostWidth, kHostHeight}, nullptr, 0);
    model = new CQzManage(0, 0, 0);
    model->AddSection("H-300X300", 0, 0.3, 0.3, 0.015, 0.01);
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    for (int i = 0; i < n; ++i) {
      const CVector start(6.0 * (i % side), 4.0 * (i / side), 3.0 * (i % 3));
      model->AddBeam(-1, 0, start, start + CVector(5.0, 0.0, 0.0), CDPoint(0.0, 1.0), 0, "BEAMS");
    }
    view = std::make_unique<View>();
    view->m_pManage = model;
    auto* dc = new CClientDC(&window);
    if (!view->InitializeOpenGL(window.m_hWnd, dc)) delete dc;
    view->SetSize(kHostWidth, kHostHeight);
    model->ResetBoundRange(-1, 0, 0);
    model->SetMeshRange();
    view->SetViewType(VIEW_PARALLEL);
  }
  ~HostScene() { view.reset(); }  // the view deletes the model
  HostScene(const HostScene&) = delete;
  HostScene& operator=(const HostScene&) = delete;

  CWnd window;
  CQzManage* model = nullptr;
  std::unique_ptr<View> view;
};

}  // namespace qzbench
