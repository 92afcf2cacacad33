// Device contexts of windows for OpenGL, and the frames they publish.
//
// A window has one device context, made by the first GetDC and kept until
// the window is destroyed (as for a window class with its own DC):
// GetDC returns the same handle every time and ReleaseDC only checks that
// the two belong together. The device context owns the RGBA pixel buffer
// that OpenGL contexts made current on it draw into, which follows the
// window's client size at once: GL window coordinates and the published
// frame cover the new client area (its pixels are undefined until drawn, as
// on Windows). A context current on another thread while its window grows
// draws at the old size until that thread's next SwapBuffers or
// wglMakeCurrent. There is no GDI drawing through these handles and no screen
// device context: GetDC(NULL) fails.
//
// A GDI device context of a window (CClientDC, or any other made by
// qz::CreateWindowSurfaceDC, platform/win/MemoryDC.h) also names the
// window's OpenGL device context, as on Windows: ChoosePixelFormat,
// SetPixelFormat, GetPixelFormat, DescribePixelFormat, wglCreateContext,
// wglMakeCurrent, SwapBuffers, GetPublishedFrame and WindowFromDC take its
// handle and act on the window's OpenGL device context (made by the first
// such call when GetDC has not made it yet), while GDI drawing through the
// handle still goes to the window's GDI surface. Deleting the GDI device
// context leaves the window's OpenGL device context as it is.
//
// SwapBuffers (platform/gl/Wgl.h) publishes the buffer: the host reads the
// last published frame with GetPublishedFrame, from any thread.
#pragma once

#include <vector>

#include "platform/win/WinTypes.h"

#ifndef CLR_INVALID
#define CLR_INVALID 0xFFFFFFFFu
#endif

HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);  // 1 when dc is window's, else 0
HWND WindowFromDC(HDC dc);  // also for the GDI device context of a window

namespace qz {
namespace gl {

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<BYTE> rgba;  // four bytes a pixel, top row first (as the window shows it)
  DWORD serial = 0;        // SwapBuffers calls so far; 0 when nothing is published yet

  // The colour at client coordinates (y down); CLR_INVALID outside the frame.
  COLORREF Pixel(int x, int y) const;
};

// FALSE when the window has no device context.
BOOL GetPublishedFrame(HWND window, Frame* frame);
BOOL GetPublishedFrame(HDC dc, Frame* frame);

}  // namespace gl
}  // namespace qz
