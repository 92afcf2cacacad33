#include "platform/gl/Wgl.h"

#include <GL/gl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>

#include "platform/gl/GlState.h"
#include "platform/gl/PixelFormat.h"
#include "platform/win/CodePage.h"
#include "platform/win/Thread.h"
#include "platform/win/WinConst.h"

using qz::gl::DeviceContext;
using qz::gl::GlSystem;
using qz::gl::PixelBuffer;
using qz::gl::RenderingContext;

namespace {

OSMesaContext MakeMesaContext(int pixelFormat, OSMesaContext shareWith) {
  qz::gl::BufferBits bits = qz::gl::PixelFormatBits(pixelFormat);
  return OSMesaCreateContextExt(OSMESA_RGBA, bits.depth, bits.stencil, bits.accum, shareWith);
}

// Makes the calling thread's current context current again after a look-up
// that borrowed the thread.
void RestoreCurrentLocked() {
  qz::gl::ThreadCurrent& current = qz::gl::CurrentOfThread();
  auto it = qz::gl::System().contexts.find(current.rc);
  if (it != qz::gl::System().contexts.end() && it->second->bound != nullptr) {
    PixelBuffer& b = *it->second->bound;
    OSMesaMakeCurrent(it->second->mesa, b.rgba.data(), GL_UNSIGNED_BYTE, b.width, b.height);
  } else {
    OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
  }
}

// Whether any display list was ever named in rc's name space. Mesa hands out
// list names above the highest one ever used, so glGenLists(1) gives 1 only
// in a name space that never had one. The look-up runs in a context made for
// it in the same name space, so that rc's own state (its first viewport)
// stays untouched. The name it takes stays used: contexts that shared rc's
// name space count as having lists from then on.
bool HasListsLocked(const RenderingContext& rc) {
  if (!rc.lists->used) return false;
  OSMesaContext probe = MakeMesaContext(rc.pixelFormat, rc.mesa);
  if (probe == nullptr) return true;
  if (qz::gl::CurrentOfThread().rc != nullptr) glFinish();
  PixelBuffer scratch(1, 1);
  bool has = true;
  if (OSMesaMakeCurrent(probe, scratch.rgba.data(), GL_UNSIGNED_BYTE, 1, 1)) {
    GLuint first = glGenLists(1);
    if (first != 0) glDeleteLists(first, 1);
    has = first != 1;
  }
  RestoreCurrentLocked();
  OSMesaDestroyContext(probe);
  return has;
}

// The window's part of the buffer (as far as the buffer reaches), rows from the top.
void Publish(DeviceContext& dc, const PixelBuffer& b) {
  qz::gl::Frame& f = dc.published;
  f.width = std::min(dc.width, b.width);
  f.height = std::min(dc.height, b.height);
  f.rgba.resize(static_cast<size_t>(f.width) * f.height * 4);
  const size_t row = static_cast<size_t>(f.width) * 4;
  for (int y = 0; y < f.height; ++y) {
    const size_t from = static_cast<size_t>(f.height - 1 - y) * b.width * 4;
    std::copy_n(&b.rgba[from], row, &f.rgba[y * row]);
  }
  ++f.serial;
}

}  // namespace

namespace qz {
namespace gl {

bool GlCallsReachOSMesa() {
  static const bool reach = [] {
    Dl_info osmesa{}, gl{};
    void* begin = dlsym(RTLD_DEFAULT, "glBegin");
    void* create = dlsym(RTLD_DEFAULT, "OSMesaCreateContextExt");
    if (begin == nullptr || create == nullptr || !dladdr(create, &osmesa) || !dladdr(begin, &gl)) {
      std::fprintf(stderr, "QzGL: cannot tell where glBegin comes from; OpenGL contexts are refused\n");
      return false;
    }
    if (gl.dli_fbase != osmesa.dli_fbase) {
      std::fprintf(stderr,
                   "QzGL: OpenGL calls resolve to %s, not to %s, and would draw nothing; OpenGL contexts are "
                   "refused (link libOSMesa alone, never libGL or libOpenGL)\n",
                   gl.dli_fname, osmesa.dli_fname);
      return false;
    }
    return true;
  }();
  return reach;
}

}  // namespace gl
}  // namespace qz

HGLRC wglCreateContext(HDC dc) {
  if (!qz::gl::GlCallsReachOSMesa()) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  dc = qz::gl::OpenGLDcOf(dc);
  GlSystem& s = qz::gl::System();
  std::lock_guard<std::mutex> guard(s.lock);
  std::shared_ptr<DeviceContext> d = qz::gl::FindDcLocked(dc);
  if (d == nullptr) return nullptr;
  if (d->pixelFormat == 0) {
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return nullptr;
  }
  OSMesaContext mesa = MakeMesaContext(d->pixelFormat, nullptr);
  if (mesa == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto rc = std::make_shared<RenderingContext>();
  rc->handle = reinterpret_cast<HGLRC>(s.nextContext);
  s.nextContext += 2;
  rc->mesa = mesa;
  rc->pixelFormat = d->pixelFormat;
  rc->lists = std::make_shared<qz::gl::ListSpace>();
  s.contexts[rc->handle] = rc;
  return rc->handle;
}

BOOL wglDeleteContext(HGLRC handle) {
  GlSystem& s = qz::gl::System();
  std::lock_guard<std::mutex> guard(s.lock);
  std::shared_ptr<RenderingContext> rc = qz::gl::FindContextLocked(handle);
  if (rc == nullptr) return FALSE;
  if (rc->thread != 0 && rc->thread != GetCurrentThreadId()) {
    SetLastError(ERROR_BUSY);
    return FALSE;
  }
  if (qz::gl::CurrentOfThread().rc == handle) qz::gl::ReleaseCurrentLocked();
  OSMesaDestroyContext(rc->mesa);
  s.contexts.erase(handle);
  return TRUE;
}

BOOL wglMakeCurrent(HDC given, HGLRC handle) {
  const HDC dc = handle != nullptr ? qz::gl::OpenGLDcOf(given) : given;
  GlSystem& s = qz::gl::System();
  std::lock_guard<std::mutex> guard(s.lock);
  qz::gl::ThreadCurrent& current = qz::gl::CurrentOfThread();
  if (handle == nullptr) {
    qz::gl::ReleaseCurrentLocked();
    return TRUE;
  }
  std::shared_ptr<RenderingContext> rc = qz::gl::FindContextLocked(handle);
  std::shared_ptr<DeviceContext> d = qz::gl::FindDcLocked(dc);
  DWORD error = ERROR_SUCCESS;
  if (rc == nullptr || d == nullptr) {
    error = ERROR_INVALID_HANDLE;
  } else if (rc->thread != 0 && rc->thread != GetCurrentThreadId()) {
    error = ERROR_BUSY;
  } else if (d->pixelFormat != rc->pixelFormat) {
    error = ERROR_INVALID_PIXEL_FORMAT;
  }
  if (error != ERROR_SUCCESS) {
    // As with WGL, a failed call leaves the thread without a current context.
    qz::gl::ReleaseCurrentLocked();
    SetLastError(error);
    return FALSE;
  }
  if (current.rc == handle && current.dc == dc && rc->bound == d->buffer) {
    current.given = given;
    return TRUE;
  }
  if (current.rc != nullptr && current.rc != handle) qz::gl::ReleaseCurrentLocked();
  if (current.rc == handle) glFinish();  // into the buffer it leaves
  if (!qz::gl::BindLocked(*rc, d)) {
    qz::gl::ReleaseCurrentLocked();
    SetLastError(ERROR_INVALID_OPERATION);
    return FALSE;
  }
  current.given = given;
  return TRUE;
}

HGLRC wglGetCurrentContext() { return qz::gl::CurrentOfThread().rc; }

HDC wglGetCurrentDC() { return qz::gl::CurrentOfThread().given; }

BOOL wglShareLists(HGLRC first, HGLRC second) {
  GlSystem& s = qz::gl::System();
  std::lock_guard<std::mutex> guard(s.lock);
  std::shared_ptr<RenderingContext> a = qz::gl::FindContextLocked(first);
  std::shared_ptr<RenderingContext> b = qz::gl::FindContextLocked(second);
  if (a == nullptr || b == nullptr) return FALSE;
  if (a == b || a->lists == b->lists) return TRUE;
  if (b->thread != 0 && b->thread != GetCurrentThreadId()) {
    SetLastError(ERROR_BUSY);
    return FALSE;
  }
  if (HasListsLocked(*b)) {
    SetLastError(ERROR_INVALID_OPERATION);
    return FALSE;
  }
  OSMesaContext fresh = MakeMesaContext(b->pixelFormat, a->mesa);
  if (fresh == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  bool currentHere = qz::gl::CurrentOfThread().rc == second;
  if (currentHere) glFinish();
  OSMesaContext old = b->mesa;
  b->mesa = fresh;
  b->lists = a->lists;
  b->everCurrent = false;
  if (currentHere) {
    std::shared_ptr<DeviceContext> dc = b->dc;
    if (!qz::gl::BindLocked(*b, dc)) qz::gl::ReleaseCurrentLocked();
  }
  OSMesaDestroyContext(old);
  return TRUE;
}

BOOL SwapBuffers(HDC dc) {
  dc = qz::gl::OpenGLDcOf(dc);
  GlSystem& s = qz::gl::System();
  std::lock_guard<std::mutex> guard(s.lock);
  std::shared_ptr<DeviceContext> d = qz::gl::FindDcLocked(dc);
  if (d == nullptr) return FALSE;
  if (d->pixelFormat == 0) {
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return FALSE;
  }
  qz::gl::ThreadCurrent& current = qz::gl::CurrentOfThread();
  if (current.rc == nullptr || current.dc != dc) {
    Publish(*d, *d->buffer);
    return TRUE;
  }
  RenderingContext& rc = *s.contexts[current.rc];
  glFinish();
  // After the buffer grew on another thread the frame was drawn into the old
  // one; it is published from there and the context moves to the new one.
  std::shared_ptr<PixelBuffer> drawn = rc.bound;
  Publish(*d, *drawn);
  if (drawn != d->buffer) qz::gl::BindLocked(rc, d);
  return TRUE;
}
