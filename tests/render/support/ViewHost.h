// What a host gives the views in these tests: a hidden window (a CWnd) that
// records the messages it gets, the window's CClientDC handed to
// InitializeOpenGL, a model that counts its destructions, and an entity that
// draws one point through its display lists.
#pragma once

#include <memory>
#include <vector>

#include "frame/entity/CubeRange.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/DC.h"
#include "platform/afx/Wnd.h"
#include "platform/gl/OpenGL.h"
#include "render/view/QzRenderWnd.h"
#include "tests/support/GlWindow.h"

namespace qztest {

struct WindowMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class HostWindow : public CWnd {
 public:
  explicit HostWindow(int width = 64, int height = 48) {
    Create("View", "", WS_CHILD, RECT{0, 0, width, height}, nullptr, 0);
  }
  int Count(UINT message) const {
    int n = 0;
    for (const WindowMessage& m : messages) n += m.message == message ? 1 : 0;
    return n;
  }
  std::vector<WindowMessage> messages;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    messages.push_back({message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// A model without the section catalogue and the shape fonts.
class CountedModel : public CQzEttManage {
 public:
  CountedModel() : CQzEttManage(0, 0) {}
  ~CountedModel() override { ++Destroyed(); }
  static int& Destroyed() {
    static int destroyed = 0;
    return destroyed;
  }
};

// A view of the model in the window, initialised as a host does it.
inline std::unique_ptr<CQzRenderWnd> OpenView(CQzEttManage* model, HostWindow& window, int fixed = 0) {
  auto view = std::make_unique<CQzRenderWnd>(fixed);
  view->m_pManage = model;
  auto* dc = new CClientDC(&window);
  if (!view->InitializeOpenGL(window.m_hWnd, dc)) delete dc;  // a refused view leaves the dc to its caller
  return view;
}

// Pixel-exact drawing in the current context: window coordinates are model
// coordinates, y up; lighting off so that colours are drawn as given.
inline void PixelProjection(int width, int height) {
  GlWindow::UsePixelProjection(width, height);
  glDisable(GL_LIGHTING);
}

// The pixels of the current context with a red above one half, and the
// first and last column that holds one.
inline int LitPixels(int width, int height, int* minX = nullptr, int* maxX = nullptr) {
  std::vector<BYTE> rgba(static_cast<size_t>(width) * height * 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  int lit = 0;
  if (minX != nullptr) *minX = width;
  if (maxX != nullptr) *maxX = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (rgba[(static_cast<size_t>(y) * width + x) * 4] < 128) continue;
      ++lit;
      if (minX != nullptr && x < *minX) *minX = x;
      if (maxX != nullptr && x > *maxX) *maxX = x;
    }
  }
  return lit;
}

// A joint that draws a 3-pixel white point at m_vAt through its face list.
class DotEntity : public CQzEntityObj {
 public:
  DotEntity(CQzEttManage* model, CVector at) : CQzEntityObj(model), m_vAt(at) { m_nEttType = ENT_JOINT; }
  void GetRange(CCubeRange& range) override { range.Apply(m_vAt); }
  BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT, LONG view) override {
    if (!BeginCallList(type, view)) return TRUE;
    if (type == CALL_LIST_FACE) {
      glPointSize(3);
      glColor3f(1, 1, 1);
      glBegin(GL_POINTS);
      glVertex3d(m_vAt.x, m_vAt.y, m_vAt.z);
      glEnd();
    }
    EndCallList(type, view);
    return TRUE;
  }
  CVector m_vAt;
};

}  // namespace qztest
