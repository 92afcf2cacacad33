// What the host sees: SwapBuffers publishes a copy of the buffer, rows from
// the top; glReadPixels reads the buffer, rows from the bottom; drawing into
// GL_FRONT stays out of the published frame.
#include <gtest/gtest.h>

#include "support/GlWindow.h"

namespace {

using qztest::GlWindow;

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kYellow = RGB(255, 255, 0);
const int kWidth = 40;
const int kHeight = 30;

// Blue, with a red rectangle over pixels x 5..14, y 10..19 (GL, y up).
void DrawKnownFrame() {
  GlWindow::UsePixelProjection(kWidth, kHeight);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1, 0, 0);
  glRecti(5, 10, 15, 20);
}

class SwapBuffersTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(w_.MakeCurrent()); }
  qz::gl::Frame Published() const {
    qz::gl::Frame f;
    EXPECT_TRUE(qz::gl::GetPublishedFrame(w_.hwnd, &f));
    return f;
  }
  GlWindow w_{kWidth, kHeight};
};

TEST_F(SwapBuffersTest, ReadPixelsAndThePublishedFrameShowTheDrawing) {
  DrawKnownFrame();
  struct Case {
    int x, y;  // GL coordinates
    COLORREF colour;
  } cases[] = {{5, 10, kRed}, {14, 19, kRed}, {4, 10, kBlue}, {15, 19, kBlue}, {5, 9, kBlue}, {14, 20, kBlue}};
  for (const Case& c : cases) EXPECT_EQ(c.colour, GlWindow::ReadPixel(c.x, c.y)) << c.x << "," << c.y;
  ASSERT_TRUE(SwapBuffers(w_.dc));
  qz::gl::Frame f = Published();
  ASSERT_EQ(kWidth, f.width);
  ASSERT_EQ(kHeight, f.height);
  for (const Case& c : cases) {
    EXPECT_EQ(c.colour, f.Pixel(c.x, kHeight - 1 - c.y)) << c.x << "," << c.y;  // rows from the top
  }
}

TEST_F(SwapBuffersTest, PublishesACopyAtEachSwap) {
  EXPECT_EQ(0u, Published().serial);
  EXPECT_TRUE(Published().rgba.empty());
  DrawKnownFrame();
  EXPECT_EQ(0u, Published().serial);  // drawing alone publishes nothing
  ASSERT_TRUE(SwapBuffers(w_.dc));
  glClearColor(1, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
  qz::gl::Frame first = Published();
  EXPECT_EQ(1u, first.serial);
  EXPECT_EQ(kBlue, first.Pixel(0, 0));
  ASSERT_TRUE(SwapBuffers(w_.dc));
  EXPECT_EQ(2u, Published().serial);
  EXPECT_EQ(kYellow, Published().Pixel(0, 0));
  // A swap from a thread without the context publishes what was last finished.
  DrawKnownFrame();
  wglMakeCurrent(nullptr, nullptr);
  ASSERT_TRUE(SwapBuffers(w_.dc));
  EXPECT_EQ(kBlue, Published().Pixel(0, 0));
}

TEST_F(SwapBuffersTest, FrontAndBackAreOneBuffer) {
  glDrawBuffer(GL_BACK);
  EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
  DrawKnownFrame();
  glReadBuffer(GL_FRONT);
  EXPECT_EQ(kRed, GlWindow::ReadPixel(5, 10));
  glDrawBuffer(GL_FRONT);
  glColor3f(0, 1, 0);
  glRecti(0, 0, 1, 1);
  glReadBuffer(GL_BACK);
  EXPECT_EQ(RGB(0, 255, 0), GlWindow::ReadPixel(0, 0));
  EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
}

// The inverting rubber band: drawn into GL_FRONT over the last frame, twice
// to take it away, never published; the next frame goes out without it.
TEST_F(SwapBuffersTest, DrawingIntoTheFrontBufferIsNotPublished) {
  DrawKnownFrame();
  ASSERT_TRUE(SwapBuffers(w_.dc));
  const qz::gl::Frame frame = Published();
  auto invertBand = [] {
    glDrawBuffer(GL_FRONT);
    glEnable(GL_COLOR_LOGIC_OP);
    glLogicOp(GL_INVERT);
    glRecti(0, 0, kWidth, 5);
    glDisable(GL_COLOR_LOGIC_OP);
    glDrawBuffer(GL_BACK);
    glFinish();
  };
  invertBand();
  EXPECT_EQ(kYellow, GlWindow::ReadPixel(0, 0));  // blue inverted, over the frame just published
  EXPECT_EQ(kBlue, GlWindow::ReadPixel(0, 5));
  EXPECT_EQ(frame.rgba, Published().rgba);
  EXPECT_EQ(frame.serial, Published().serial);
  invertBand();
  EXPECT_EQ(kBlue, GlWindow::ReadPixel(0, 0));
  invertBand();
  DrawKnownFrame();
  ASSERT_TRUE(SwapBuffers(w_.dc));
  EXPECT_EQ(frame.rgba, Published().rgba);
  EXPECT_EQ(frame.serial + 1, Published().serial);
}

}  // namespace
