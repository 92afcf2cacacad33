// The snapping worker with a real view context: capturing the view from the
// current context, and the inverted marker on the front buffer.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frame/entity/CubeRange.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzIterator.h"
#include "frame/manager/QzMagnetThread.h"
#include "platform/afx/Wnd.h"
#include "support/GlWindow.h"

namespace {

using qztest::GlWindow;

TEST(JqFrameGlLink, GluSphereCoversItsDisc) {
  const int lit = qztest::GluSpherePixels();
  EXPECT_GT(lit, 700);
  EXPECT_LT(lit, 900);
}

class PointEntity : public CQzEntityObj {
 public:
  explicit PointEntity(CVector at) : m_vAt(at) {}
  void GetRange(CCubeRange&) override {}
  void GetIterator(CQzIterator& iterator, int) override { iterator.m_list.AddTail(&m_vAt); }
  CVector m_vAt;
};

class ReportWnd : public CWnd {
 public:
  int reports = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_MAGNET_POINT) ++reports;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Waits for the worker, handling its report meanwhile.
UINT Finish(CQzMagnetThread& worker) {
  while (worker.m_pThread.load() != nullptr) {
    if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_SENDMESSAGE) == WAIT_OBJECT_0) {
      MSG msg;
      PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    }
  }
  return worker.m_nResult;
}

std::vector<BYTE> Pixels(int size) {
  std::vector<BYTE> pixels(static_cast<size_t>(size * size * 4));
  glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

class MagnetGlTest : public testing::Test {
 protected:
  static constexpr int kSize = 64;
  void SetUp() override {
    ASSERT_TRUE(window.MakeCurrent());
    ASSERT_TRUE(view.Create("View", "", WS_VISIBLE, RECT{0, 0, kSize, kSize}, nullptr, 0));
    // A view moved by the centre (8, 4, 0) of its model range, one unit a pixel.
    model.m_View[0].m_rangeModel.Apply(0, 0, 0);
    model.m_View[0].m_rangeModel.Apply(16, 8, 0);
    GlWindow::UsePixelProjection(kSize, kSize);
  }
  void TearDown() override { wglMakeCurrent(nullptr, nullptr); }

  GlWindow window{kSize, kSize};
  ReportWnd view;
  CQzEttManage model{0, 0};
};

TEST_F(MagnetGlTest, ConstructorCapturesTheCurrentView) {
  // Window (30, 20), y up, is screen (30, 44) in a 64-pixel view.
  model.AddEtt(new PointEntity(CVector(30 + 8, 20 + 4, 0)), 0, 0);
  CQzMagnetThread worker(&view, CPoint(35, 50), &model, window.hwnd);
  glLoadIdentity();  // what the context holds afterwards does not matter
  glTranslated(500, 500, 0);
  EXPECT_EQ(Finish(worker), 0u);
  EXPECT_EQ(worker.GetFoundScreenPoint(), CPoint(30, 44));
  EXPECT_EQ(view.reports, 1);
}

TEST_F(MagnetGlTest, InvertedMarkerDrawnTwiceLeavesThePixelsAsTheyWere) {
  glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor3d(0.9, 0.1, 0.1);
  glRectd(10, 10, 40, 30);  // something under part of the marker
  glFinish();
  const std::vector<BYTE> before = Pixels(kSize);

  CQzMagnetThread worker(&view, CPoint(30, 30), &model, window.hwnd);
  Finish(worker);
  const CPoint at(32, 34);
  worker.DrawMagnetCursorGLSub(at, 1);
  const std::vector<BYTE> marked = Pixels(kSize);
  // Every changed pixel is inverted and lies on the outline of the 10-pixel
  // square around the point: screen (27..37, 29..39), window y 25..35.
  int changed = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const size_t i = static_cast<size_t>((y * kSize + x) * 4);
      if (marked[i] == before[i] && marked[i + 1] == before[i + 1] && marked[i + 2] == before[i + 2]) continue;
      ++changed;
      EXPECT_EQ(marked[i], 255 - before[i]) << x << "," << y;
      EXPECT_EQ(marked[i + 2], 255 - before[i + 2]) << x << "," << y;
      EXPECT_TRUE(x >= 25 && x <= 39 && y >= 23 && y <= 37) << x << "," << y;
      EXPECT_FALSE(x >= 29 && x <= 35 && y >= 27 && y <= 33) << x << "," << y;  // the inside stays
    }
  }
  EXPECT_GT(changed, 30);
  worker.DrawMagnetCursorGLSub(at, 1);
  EXPECT_EQ(Pixels(kSize), before);

  // The tracked form draws only a change of type; types other than 1 draw nothing.
  worker.DrawMagnetCursorGL(at, 1);
  worker.DrawMagnetCursorGL(at, 1);
  EXPECT_EQ(Pixels(kSize), marked);
  worker.DrawMagnetCursorGL(at, 2);
  worker.DrawMagnetCursorGLSub(at, 0);
  EXPECT_EQ(Pixels(kSize), marked);

  // The context's own state comes back.
  EXPECT_FALSE(glIsEnabled(GL_COLOR_LOGIC_OP));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  GLint mode = 0;
  glGetIntegerv(GL_LOGIC_OP_MODE, &mode);
  EXPECT_EQ(mode, GL_COPY);
}

}  // namespace
