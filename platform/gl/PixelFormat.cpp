/*
 * Answers the Win32 pixel-format calls from two fixed formats whose descriptors are computed on
 * demand. Each call maps its handle through OpenGLDcOf and looks the device context up under the
 * System() lock, failing if there is none. ChoosePixelFormat only suggests a number;
 * SetPixelFormat stores it in the device context, where 0 means not yet set. Descriptors and
 * rendering contexts both take their buffer sizes from PixelFormatBits, so the two agree.
 */
#include "platform/gl/PixelFormat.h"

#include <algorithm>
#include <cstring>

#include "platform/gl/GlState.h"
#include "platform/win/CodePage.h"
#include "platform/win/WinConst.h"

namespace {

const int kFormats = 2;

PIXELFORMATDESCRIPTOR Describe(int format) {
  PIXELFORMATDESCRIPTOR d{};
  d.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  d.nVersion = 1;
  d.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
  d.iPixelType = PFD_TYPE_RGBA;
  d.cColorBits = 32;
  d.cRedBits = 8;
  d.cRedShift = 0;
  d.cGreenBits = 8;
  d.cGreenShift = 8;
  d.cBlueBits = 8;
  d.cBlueShift = 16;
  d.cAlphaBits = 8;
  d.cAlphaShift = 24;
  qz::gl::BufferBits bits = qz::gl::PixelFormatBits(format);
  // The total over four channels: 16 * 4 = 64 for format 2, 0 for format 1.
  d.cAccumBits = static_cast<BYTE>(bits.accum * 4);
  d.cAccumRedBits = d.cAccumGreenBits = d.cAccumBlueBits = d.cAccumAlphaBits = static_cast<BYTE>(bits.accum);
  d.cDepthBits = static_cast<BYTE>(bits.depth);
  d.cStencilBits = static_cast<BYTE>(bits.stencil);
  d.iLayerType = PFD_MAIN_PLANE;
  return d;
}

bool ValidFormat(int format) { return format >= 1 && format <= kFormats; }

}  // namespace

namespace qz {
namespace gl {

// Does no range check: a number other than 2 gets the sizes of format 1.
BufferBits PixelFormatBits(int format) { return BufferBits{24, 8, format == 2 ? 16 : 0}; }

int PixelFormatCount() { return kFormats; }

}  // namespace gl
}  // namespace qz

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request) {
  dc = qz::gl::OpenGLDcOf(dc);
  {
    // The lock covers just the look-up, since the answer depends on the request alone.
    std::lock_guard<std::mutex> guard(qz::gl::System().lock);
    if (qz::gl::FindDcLocked(dc) == nullptr) return 0;
  }
  if (request == nullptr || request->iPixelType != PFD_TYPE_RGBA) {
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return 0;
  }
  return request->cAccumBits != 0 ? 2 : 1;
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
  dc = qz::gl::OpenGLDcOf(dc);
  std::lock_guard<std::mutex> guard(qz::gl::System().lock);
  std::shared_ptr<qz::gl::DeviceContext> d = qz::gl::FindDcLocked(dc);
  if (d == nullptr) return FALSE;
  // Repeating the format already set succeeds: after 1, another 1 returns TRUE and 2 fails.
  if (!ValidFormat(format) || (d->pixelFormat != 0 && d->pixelFormat != format)) {
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return FALSE;
  }
  d->pixelFormat = format;
  return TRUE;
}

int GetPixelFormat(HDC dc) {
  dc = qz::gl::OpenGLDcOf(dc);
  std::lock_guard<std::mutex> guard(qz::gl::System().lock);
  std::shared_ptr<qz::gl::DeviceContext> d = qz::gl::FindDcLocked(dc);
  if (d == nullptr) return 0;
  if (d->pixelFormat == 0) SetLastError(ERROR_INVALID_PIXEL_FORMAT);
  return d->pixelFormat;
}

int DescribePixelFormat(HDC dc, int format, UINT size, LPPIXELFORMATDESCRIPTOR descriptor) {
  dc = qz::gl::OpenGLDcOf(dc);
  {
    std::lock_guard<std::mutex> guard(qz::gl::System().lock);
    if (qz::gl::FindDcLocked(dc) == nullptr) return 0;
  }
  if (descriptor == nullptr) return kFormats;
  if (!ValidFormat(format)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  PIXELFORMATDESCRIPTOR d = Describe(format);
  // A smaller size cuts the copy short, though nSize still says 40; with a larger one the bytes
  // past the structure stay untouched.
  std::memcpy(descriptor, &d, std::min<size_t>(size, sizeof d));
  return kFormats;
}
