// Device contexts: one per window, sized and resized with its client area,
// gone with the window (after WM_DESTROY, which may still draw).
#include "platform/gl/DeviceContext.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

#include "platform/win/CodePage.h"
#include "platform/win/WinConst.h"
#include "support/GlWindow.h"

namespace {

using qztest::GlWindow;

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);

void ClearAndSwap(HDC dc, float r, float g, float b) {
  glClearColor(r, g, b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SwapBuffers(dc);
}

TEST(DeviceContext, OnePerWindow) {
  HWND a = qz::CreateWindowObject(&DefWindowProcA, "Test", "", 0, 0, RECT{0, 0, 10, 10}, nullptr);
  HWND b = qz::CreateWindowObject(&DefWindowProcA, "Test", "", 0, 0, RECT{0, 0, 10, 10}, nullptr);
  HDC dc = GetDC(a);
  ASSERT_NE(nullptr, dc);
  EXPECT_EQ(dc, GetDC(a));
  EXPECT_NE(dc, GetDC(b));
  EXPECT_EQ(a, WindowFromDC(dc));
  EXPECT_EQ(1, ReleaseDC(a, dc));
  EXPECT_EQ(0, ReleaseDC(b, dc));
  EXPECT_EQ(dc, GetDC(a));  // released, still the window's
  EXPECT_EQ(nullptr, GetDC(nullptr));
  DestroyWindow(a);
  EXPECT_EQ(nullptr, WindowFromDC(dc));
  EXPECT_EQ(nullptr, GetDC(a));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE), GetLastError());
  DestroyWindow(b);
}

TEST(DeviceContext, BufferFollowsTheClientSize) {
  GlWindow w(40, 30);
  ASSERT_TRUE(w.MakeCurrent());
  ClearAndSwap(w.dc, 1, 0, 0);
  qz::gl::Frame f;
  ASSERT_TRUE(qz::gl::GetPublishedFrame(w.hwnd, &f));
  EXPECT_EQ(40, f.width);
  EXPECT_EQ(30, f.height);

  // Resized while current: the context draws into the new buffer at once.
  SetWindowPos(w.hwnd, nullptr, 0, 0, 64, 48, SWP_NOMOVE | SWP_NOZORDER);
  glViewport(0, 0, 64, 48);
  ClearAndSwap(w.dc, 0, 1, 0);
  ASSERT_TRUE(qz::gl::GetPublishedFrame(w.hwnd, &f));
  EXPECT_EQ(64, f.width);
  EXPECT_EQ(48, f.height);
  EXPECT_EQ(kGreen, f.Pixel(63, 47));
  EXPECT_EQ(kGreen, f.Pixel(0, 0));
  EXPECT_EQ(CLR_INVALID, f.Pixel(64, 0));

  // Smaller while not current: the window shows the buffer's lower-left
  // corner, so GL's top row (y 9) is the frame's first.
  wglMakeCurrent(nullptr, nullptr);
  MoveWindow(w.hwnd, 0, 0, 20, 10, TRUE);
  ASSERT_TRUE(w.MakeCurrent());
  GlWindow::UsePixelProjection(20, 10);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(0, 1, 0);
  glRecti(0, 9, 1, 10);
  SwapBuffers(w.dc);
  ASSERT_TRUE(qz::gl::GetPublishedFrame(w.hwnd, &f));
  EXPECT_EQ(20, f.width);
  EXPECT_EQ(10, f.height);
  EXPECT_EQ(kGreen, f.Pixel(0, 0));
  EXPECT_EQ(kRed, f.Pixel(0, 1));
  EXPECT_EQ(kRed, f.Pixel(19, 9));

  // A context's first binding gives it the window's viewport, whatever the buffer's size.
  HGLRC fresh = wglCreateContext(w.dc);
  ASSERT_TRUE(wglMakeCurrent(w.dc, fresh));
  GLint viewport[4], scissor[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetIntegerv(GL_SCISSOR_BOX, scissor);
  EXPECT_EQ((std::vector<GLint>{0, 0, 20, 10}), std::vector<GLint>(viewport, viewport + 4));
  EXPECT_EQ((std::vector<GLint>{0, 0, 20, 10}), std::vector<GLint>(scissor, scissor + 4));
  wglDeleteContext(fresh);
}

TEST(DeviceContext, ContextOnAnotherThreadMovesToTheNewBufferAtItsNextSwap) {
  GlWindow w(40, 30);
  std::promise<void> drawn, resized, swapped, checked, again;
  std::thread drawer([&] {
    EXPECT_TRUE(w.MakeCurrent());
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    drawn.set_value();
    resized.get_future().wait();
    SwapBuffers(w.dc);  // the frame drawn before the resize, as far as it reaches
    swapped.set_value();
    checked.get_future().wait();
    glViewport(0, 0, 50, 20);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SwapBuffers(w.dc);
    again.set_value();
  });
  drawn.get_future().wait();
  MoveWindow(w.hwnd, 0, 0, 50, 20, TRUE);
  resized.set_value();
  swapped.get_future().wait();
  qz::gl::Frame f;
  EXPECT_TRUE(qz::gl::GetPublishedFrame(w.dc, &f));
  EXPECT_EQ(40, f.width);
  EXPECT_EQ(20, f.height);
  EXPECT_EQ(kRed, f.Pixel(39, 19));
  checked.set_value();
  again.get_future().wait();
  drawer.join();
  ASSERT_TRUE(qz::gl::GetPublishedFrame(w.dc, &f));
  EXPECT_EQ(50, f.width);
  EXPECT_EQ(20, f.height);
  EXPECT_EQ(kGreen, f.Pixel(49, 19));
}

// Draws and publishes one frame while the window is being destroyed.
LRESULT CALLBACK SwapOnDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    HDC dc = GetDC(window);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_TRUE(SwapBuffers(dc));
    qz::gl::Frame f;
    EXPECT_TRUE(qz::gl::GetPublishedFrame(window, &f));
    EXPECT_EQ(kGreen, f.Pixel(0, 0));
  }
  return DefWindowProc(window, message, wParam, lParam);
}

TEST(DeviceContext, LivesThroughWmDestroyAndGoesWithTheWindow) {
  GlWindow w(8, 8, 0, &SwapOnDestroy);
  ASSERT_TRUE(w.MakeCurrent());
  DestroyWindow(w.hwnd);
  // The context current on it keeps drawing into memory of its own.
  EXPECT_EQ(w.rc, wglGetCurrentContext());
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
  qz::gl::Frame f;
  EXPECT_FALSE(qz::gl::GetPublishedFrame(w.dc, &f));
  EXPECT_FALSE(SwapBuffers(w.dc));
  EXPECT_FALSE(wglMakeCurrent(w.dc, w.rc));
  EXPECT_EQ(nullptr, wglGetCurrentContext());
}

}  // namespace
