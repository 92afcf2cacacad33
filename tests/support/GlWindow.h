// A window with its device context and an OpenGL context, for tests that
// draw, and the GLU sphere check every such test program runs once.
#pragma once

#include <vector>

#include "platform/gl/OpenGL.h"
#include "platform/win/Window.h"

namespace qztest {

// What a host asks of a window's pixel format: RGBA, double-buffered, 24
// colour and 32 depth bits, accumBits accumulation bits.
inline PIXELFORMATDESCRIPTOR PixelFormatRequest(BYTE accumBits = 0) {
  PIXELFORMATDESCRIPTOR request{};
  request.nSize = sizeof request;
  request.nVersion = 1;
  request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  request.iPixelType = PFD_TYPE_RGBA;
  request.cColorBits = 24;
  request.cDepthBits = 32;
  request.cAccumBits = accumBits;
  return request;
}

class GlWindow {
 public:
  // The window belongs to the calling thread; the context may be made
  // current on any thread. accumBits asks for the accumulation format.
  GlWindow(int width, int height, BYTE accumBits = 0, WNDPROC proc = &DefWindowProcA) {
    hwnd = qz::CreateWindowObject(proc, "GlWindow", "", WS_VISIBLE, 0, RECT{0, 0, width, height}, nullptr);
    dc = GetDC(hwnd);
    const PIXELFORMATDESCRIPTOR request = PixelFormatRequest(accumBits);
    SetPixelFormat(dc, ChoosePixelFormat(dc, &request), &request);
    rc = wglCreateContext(dc);
  }
  ~GlWindow() {
    if (wglGetCurrentContext() == rc) wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc);
    DestroyWindow(hwnd);
  }
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  bool MakeCurrent() const { return wglMakeCurrent(dc, rc) == TRUE; }

  // Pixel-exact drawing: window coordinates are model coordinates, y up.
  static void UsePixelProjection(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }

  // The colour of one pixel of the current context's buffer, GL coordinates.
  static COLORREF ReadPixel(int x, int y) {
    BYTE p[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return RGB(p[0], p[1], p[2]);
  }

  HWND hwnd = nullptr;
  HDC dc = nullptr;
  HGLRC rc = nullptr;
};

// Draws a white GLU sphere of radius 0.5 into a black 64 x 64 window and
// counts the white pixels: about the area of a disc of 16 pixels' radius
// (804) when GLU reaches the context, 0 when its calls go elsewhere.
inline int GluSpherePixels() {
  const int size = 64;
  GlWindow w(size, size);
  if (!w.MakeCurrent()) return -1;
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor3f(1, 1, 1);
  GLUquadric* sphere = gluNewQuadric();
  gluSphere(sphere, 0.5, 24, 12);
  gluDeleteQuadric(sphere);
  std::vector<BYTE> pixels(size * size * 4);
  glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  int lit = 0;
  for (int i = 0; i < size * size; ++i) lit += pixels[i * 4] == 255 ? 1 : 0;
  return lit;
}

}  // namespace qztest
