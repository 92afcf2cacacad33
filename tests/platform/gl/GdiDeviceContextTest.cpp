// A window's GDI device context (CClientDC) also names the window's OpenGL
// device context: the pixel format, context and swap calls take its handle,
// GDI drawing through it stays on the GDI surface, and deleting it leaves the
// window usable for OpenGL.
#include <gtest/gtest.h>

#include <memory>

#include "platform/afx/DC.h"
#include "platform/afx/Wnd.h"
#include "platform/gl/OpenGL.h"
#include "platform/win/BitmapResource.h"
#include "platform/win/CodePage.h"
#include "platform/win/MemoryDC.h"
#include "platform/win/WinConst.h"
#include "tests/support/GlWindow.h"

namespace {

const int kWidth = 40;
const int kHeight = 30;

COLORREF SurfacePixel(HWND window, int x, int y) {
  HDC probe = qz::CreateWindowSurfaceDC(window);
  COLORREF c = GetPixel(probe, x, y);
  DeleteDC(probe);
  return c;
}

TEST(GdiDeviceContext, NamesTheWindowsOpenGLDeviceContext) {
  CWnd window;
  ASSERT_TRUE(window.Create("View", "", WS_CHILD, RECT{0, 0, kWidth, kHeight}, nullptr, 0));
  auto gdi = std::make_unique<CClientDC>(&window);
  const HDC handle = gdi->m_hDC;
  EXPECT_EQ(window.m_hWnd, WindowFromDC(handle));

  const PIXELFORMATDESCRIPTOR pfd = qztest::PixelFormatRequest();
  const int format = ChoosePixelFormat(handle, &pfd);
  EXPECT_EQ(1, format) << "single-buffered, depth 24, stencil 8";
  PIXELFORMATDESCRIPTOR described{};
  EXPECT_EQ(2, DescribePixelFormat(handle, format, sizeof described, &described));
  EXPECT_EQ(24, described.cDepthBits);
  EXPECT_EQ(8, described.cStencilBits);
  ASSERT_TRUE(SetPixelFormat(handle, format, &pfd));
  const HDC own = GetDC(window.m_hWnd);
  EXPECT_NE(own, handle);
  EXPECT_EQ(format, GetPixelFormat(own)) << "the window's OpenGL device context got the format";

  HGLRC rc = wglCreateContext(handle);
  ASSERT_NE(nullptr, rc);
  ASSERT_TRUE(wglMakeCurrent(handle, rc));
  EXPECT_EQ(handle, wglGetCurrentDC()) << "the handle it was given";
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(SwapBuffers(handle));
  qz::gl::Frame frame;
  ASSERT_TRUE(qz::gl::GetPublishedFrame(window.m_hWnd, &frame));
  EXPECT_EQ(1u, frame.serial);
  EXPECT_EQ(RGB(255, 0, 0), frame.Pixel(5, 5));

  // GDI drawing through the same handle goes to the GDI surface only.
  EXPECT_EQ(RGB(0, 0, 255), gdi->SetPixel(3, 4, RGB(0, 0, 255)));
  EXPECT_EQ(RGB(0, 0, 255), SurfacePixel(window.m_hWnd, 3, 4));
  ASSERT_TRUE(SwapBuffers(handle));
  ASSERT_TRUE(qz::gl::GetPublishedFrame(own, &frame));
  EXPECT_EQ(RGB(255, 0, 0), frame.Pixel(3, 4));

  // Deleting the GDI device context leaves the window's OpenGL side as it was.
  ASSERT_TRUE(wglMakeCurrent(nullptr, nullptr));
  gdi.reset();
  EXPECT_FALSE(wglMakeCurrent(handle, rc)) << "the deleted handle names nothing";
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
  CClientDC again(&window);
  EXPECT_EQ(format, GetPixelFormat(again.m_hDC));
  ASSERT_TRUE(wglMakeCurrent(again.m_hDC, rc));
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(SwapBuffers(again.m_hDC));
  ASSERT_TRUE(qz::gl::GetPublishedFrame(window.m_hWnd, &frame));
  EXPECT_EQ(RGB(0, 255, 0), frame.Pixel(5, 5));
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(rc);
}

TEST(GdiDeviceContext, AMemoryDeviceContextNamesNoOpenGLDeviceContext) {
  HDC memory = CreateCompatibleDC(nullptr);
  const PIXELFORMATDESCRIPTOR pfd = qztest::PixelFormatRequest();
  EXPECT_EQ(0, ChoosePixelFormat(memory, &pfd));
  EXPECT_FALSE(SetPixelFormat(memory, 1, &pfd));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
  EXPECT_EQ(nullptr, wglCreateContext(memory));
  EXPECT_EQ(nullptr, WindowFromDC(memory));
  DeleteDC(memory);
}

}  // namespace
