// The two pixel formats: how requests map onto them, what they describe, that
// a window's format is set once, and that contexts get the buffers described.
#include "platform/gl/PixelFormat.h"

#include <gtest/gtest.h>

#include "platform/win/CodePage.h"
#include "platform/win/WinConst.h"
#include "support/GlWindow.h"

namespace {

// Each fixture test starts with a new 16 x 16 window that has no pixel format, so a format set in
// one test cannot decide the outcome of another. The tests go from choosing a format to describing
// it, setting it and creating a context, which is the order a caller follows. The last test does
// without the fixture: it makes a GlWindow for each accumulation size and asks the running context
// for its buffer sizes.
class PixelFormatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = qz::CreateWindowObject(&DefWindowProcA, "Test", "", 0, 0, RECT{0, 0, 16, 16}, nullptr);
    dc_ = GetDC(window_);
  }
  void TearDown() override { DestroyWindow(window_); }
  HWND window_ = nullptr;
  HDC dc_ = nullptr;
};

// Fields not set here stay zero, including the stencil bits, so a request can differ from the
// chosen format in more than the four arguments.
PIXELFORMATDESCRIPTOR Request(DWORD flags, BYTE type, BYTE depth, BYTE accum) {
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = flags;
  pfd.iPixelType = type;
  pfd.cColorBits = 24;
  pfd.cDepthBits = depth;
  pfd.cAccumBits = accum;
  return pfd;
}

// Depth and double buffering do not affect the choice: depths 32 and 16 both give format 1, which
// has 24. Accumulation bits select format 2, and 0 means no match.
TEST_F(PixelFormatTest, ChoosesByAccumulationAndRefusesColourIndex) {
  const DWORD window = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
  struct Case {
    PIXELFORMATDESCRIPTOR request;
    int format;
  } cases[] = {
      {Request(window | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA, 32, 0), 1},  // what the views ask for
      {Request(window, PFD_TYPE_RGBA, 16, 0), 1},
      {Request(window | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA, 24, 32), 2},
      {Request(window, PFD_TYPE_COLORINDEX, 16, 0), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.format, ChoosePixelFormat(dc_, &c.request));
  EXPECT_EQ(0, ChoosePixelFormat(dc_, nullptr));
  // The request is one that dc_ accepts, so only the handle can cause the 0.
  EXPECT_EQ(0, ChoosePixelFormat(reinterpret_cast<HDC>(0x4), &cases[0].request));
}

TEST_F(PixelFormatTest, DescribesBothFormats) {
  // Without a descriptor the call just returns the highest format index, so format 0 passes here
  // but is refused below once a descriptor is given.
  EXPECT_EQ(2, DescribePixelFormat(dc_, 0, 0, nullptr));
  PIXELFORMATDESCRIPTOR pfd;
  for (int format : {1, 2}) {
    ASSERT_EQ(2, DescribePixelFormat(dc_, format, sizeof pfd, &pfd));
    EXPECT_EQ(sizeof pfd, pfd.nSize);
    EXPECT_EQ(static_cast<DWORD>(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL), pfd.dwFlags);  // single-buffered
    EXPECT_EQ(PFD_TYPE_RGBA, pfd.iPixelType);
    EXPECT_EQ(8, pfd.cRedBits);
    // Red in the lowest byte and blue at bit 16 is the byte order of a COLORREF.
    EXPECT_EQ(0, pfd.cRedShift);
    EXPECT_EQ(16, pfd.cBlueShift);
    EXPECT_EQ(8, pfd.cAlphaBits);
    EXPECT_EQ(24, pfd.cDepthBits);
    EXPECT_EQ(8, pfd.cStencilBits);
    EXPECT_EQ(format == 2 ? 64 : 0, pfd.cAccumBits);
    EXPECT_EQ(format == 2 ? 16 : 0, pfd.cAccumRedBits);
  }
  EXPECT_EQ(0, DescribePixelFormat(dc_, 3, sizeof pfd, &pfd));
  EXPECT_EQ(0, DescribePixelFormat(dc_, 0, sizeof pfd, &pfd));
}

TEST_F(PixelFormatTest, IsSetOncePerWindow) {
  EXPECT_EQ(0, GetPixelFormat(dc_));
  // A refused format must not use up the single setting: format 1 is still accepted afterwards,
  // and repeating it succeeds while changing to 2 fails.
  EXPECT_FALSE(SetPixelFormat(dc_, 3, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PIXEL_FORMAT), GetLastError());
  EXPECT_TRUE(SetPixelFormat(dc_, 1, nullptr));
  EXPECT_TRUE(SetPixelFormat(dc_, 1, nullptr));
  EXPECT_FALSE(SetPixelFormat(dc_, 2, nullptr));
  EXPECT_EQ(1, GetPixelFormat(dc_));
  // The window's format, not the handle's: a second GetDC sees it.
  EXPECT_EQ(1, GetPixelFormat(GetDC(window_)));
}

TEST_F(PixelFormatTest, NoContextWithoutAFormat) {
  EXPECT_EQ(nullptr, wglCreateContext(dc_));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PIXEL_FORMAT), GetLastError());
}

TEST(PixelFormatBuffers, ContextsHaveTheDescribedBuffers) {
  for (BYTE accum : {0, 32}) {
    qztest::GlWindow w(8, 8, accum);
    ASSERT_TRUE(w.MakeCurrent());
    GLint depth = 0, stencil = 0, accumRed = 0, alpha = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    glGetIntegerv(GL_ACCUM_RED_BITS, &accumRed);
    glGetIntegerv(GL_ALPHA_BITS, &alpha);
    EXPECT_EQ(24, depth);
    EXPECT_EQ(8, stencil);
    EXPECT_EQ(8, alpha);
    EXPECT_EQ(accum ? 16 : 0, accumRed);
    if (accum) {
      // The accumulation buffer works: half of red returns as 127 or 128.
      glClearAccum(0.5f, 0, 0, 0);
      // The clear fills the accumulation buffer with 0.5, and GL_RETURN writes it times 1.0 over
      // the colour buffer, giving 0.5 * 255 = 127.5 before rounding.
      glClear(GL_ACCUM_BUFFER_BIT);
      glAccum(GL_RETURN, 1.0f);
      EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
      EXPECT_NEAR(127.5, GetRValue(qztest::GlWindow::ReadPixel(3, 3)), 0.5);
    }
  }
}

}  // namespace
