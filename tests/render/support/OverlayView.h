// A view for the decoration and overlay tests: a 200 x 200 window on a plain
// model in which one model unit is one pixel about the window centre (depth
// +-100), OpenGL feedback read back as model points, and the back buffer's
// pixels.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "frame/manager/QzEttManage.h"
#include "platform/gl/OpenGL.h"
#include "support/TokenFeedback.h"
#include "tests/render/support/FrameHost.h"

namespace qztest {

class OverlayView : public testing::Test {
 protected:
  static constexpr int kSize = 200;

  OverlayView() : window(kSize, kSize), model(NewPlainModel()), view(OpenExposed(model, window)) {
    view->m_dPixelLength = 1.0;
  }

  // The drawing in the bracket, with the unit camera, read back by feedback.
  template <class F>
  std::vector<FedToken> Fed(F&& draw, size_t floats = 1 << 16) {
    std::vector<FedToken> tokens;
    InBracket([&] { tokens = TokenFeedback(draw, floats); });
    return tokens;
  }
  template <class F>
  void InBracket(F&& draw) {
    view->OpenGLRenderStart();
    glViewport(0, 0, kSize, kSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-kSize / 2, kSize / 2, -kSize / 2, kSize / 2, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
    draw();
    view->OpenGLRenderEnd();
  }
  // The model point of a fed vertex.
  static CVector At(const FedVertex& v) {
    return CVector(v.p.x - kSize / 2, v.p.y - kSize / 2, 100.0 * (1.0 - 2.0 * v.p.z));
  }
  static std::vector<FedToken> Only(const std::vector<FedToken>& all, GLint token) {
    std::vector<FedToken> out;
    for (const FedToken& t : all)
      if (t.token == token) out.push_back(t);
    return out;
  }
  static bool Near(const CVector& a, const CVector& b, double tol = 1e-3) { return (a - b).GetLength() < tol; }
  static bool Colour(const FedVertex& v, double r, double g, double b) {
    return std::fabs(v.rgba[0] - r) < 4e-3 && std::fabs(v.rgba[1] - g) < 4e-3 && std::fabs(v.rgba[2] - b) < 4e-3;
  }
  // Area of a fed triangle in the model (signed in x-y: positive
  // anticlockwise seen from +z) and its full 3D area.
  static double SignedAreaXY(const FedToken& t) {
    double a = 0.0;
    for (size_t i = 0; i < t.v.size(); ++i) {
      const CVector p = At(t.v[i]);
      const CVector q = At(t.v[(i + 1) % t.v.size()]);
      a += p.x * q.y - q.x * p.y;
    }
    return a / 2.0;
  }
  static double Area3D(const FedToken& t) {
    double a = 0.0;
    for (size_t i = 1; i + 1 < t.v.size(); ++i)
      a += (At(t.v[i]) - At(t.v[0])).Cross(At(t.v[i + 1]) - At(t.v[0])).GetLength() / 2.0;
    return a;
  }
  // The back buffer's RGB bytes, row 0 at the bottom.
  std::vector<BYTE> Pixels() const {
    std::vector<BYTE> rgb(static_cast<size_t>(kSize) * kSize * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kSize, kSize, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
  }
  static BYTE Red(const std::vector<BYTE>& rgb, int x, int y) { return rgb[(static_cast<size_t>(y) * kSize + x) * 3]; }

  HostWindow window;
  CQzEttManage* model;  // the view deletes it
  std::unique_ptr<ExposedView> view;
};

}  // namespace qztest
