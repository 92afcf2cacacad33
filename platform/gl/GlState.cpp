/*
 * Holds the tables behind the OpenGL handles and ties a rendering context to a thread and a pixel
 * buffer. BindLocked gives OSMesa the device context's present buffer and records the pairing in
 * both the RenderingContext and the thread's ThreadCurrent; ReleaseCurrentLocked clears both.
 * After Resize returns true, a context current on that device context must be bound again to draw
 * into the new buffer. The functions ending in Locked do not take System().lock themselves.
 */
#include "platform/gl/GlState.h"

#include <GL/gl.h>

#include <algorithm>

#include "platform/win/CodePage.h"
#include "platform/win/WinConst.h"
#include "platform/win/Thread.h"

namespace qz {
namespace gl {

// rgba is sized from the members already clamped, which are declared before it: 0 x 0 gives one
// pixel of 4 bytes.
PixelBuffer::PixelBuffer(int w, int h)
    : width(std::max(w, 1)), height(std::max(h, 1)), rgba(static_cast<size_t>(width) * height * 4, 0) {}

bool DeviceContext::Resize(int w, int h) {
  width = std::max(w, 0);
  height = std::max(h, 0);
  if (buffer != nullptr && width <= buffer->width && height <= buffer->height) return false;
  int grownW = width, grownH = height;
  if (buffer != nullptr) {
    // With an 800 x 600 buffer, a window of 810 x 500 gives 1200 x 600: the width grows by half
    // and the height is kept.
    grownW = width > buffer->width ? std::max(width, buffer->width + buffer->width / 2) : buffer->width;
    grownH = height > buffer->height ? std::max(height, buffer->height + buffer->height / 2) : buffer->height;
  }
  buffer = std::make_shared<PixelBuffer>(grownW, grownH);
  return true;
}

GlSystem& System() {
  // Never destroyed: threads that end during exit still release their contexts.
  static GlSystem* system = new GlSystem;
  return *system;
}

ThreadCurrent::~ThreadCurrent() {
  if (rc == nullptr) return;
  std::lock_guard<std::mutex> guard(System().lock);
  ReleaseCurrentLocked();
}

ThreadCurrent& CurrentOfThread() {
  thread_local ThreadCurrent current;
  return current;
}

std::shared_ptr<DeviceContext> FindDcLocked(HDC dc) {
  auto it = System().dcs.find(dc);
  if (it != System().dcs.end()) return it->second;
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

std::shared_ptr<RenderingContext> FindContextLocked(HGLRC rc) {
  auto it = System().contexts.find(rc);
  if (it != System().contexts.end()) return it->second;
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

bool BindLocked(RenderingContext& rc, const std::shared_ptr<DeviceContext>& dc) {
  std::shared_ptr<PixelBuffer> buffer = dc->buffer;
  // On failure nothing has been recorded yet, so both records still describe the earlier binding.
  if (!OSMesaMakeCurrent(rc.mesa, buffer->rgba.data(), GL_UNSIGNED_BYTE, buffer->width, buffer->height)) {
    return false;
  }
  if (!rc.everCurrent) {
    // What a first binding does on Windows: the viewport and the scissor box
    // cover the window (OSMesa would take the buffer, which may be larger).
    glViewport(0, 0, dc->width, dc->height);
    glScissor(0, 0, dc->width, dc->height);
    rc.everCurrent = true;
  }
  rc.thread = GetCurrentThreadId();
  rc.dc = dc;
  // The old buffer may be freed here, which is why OSMesa has to be switched to the new one first.
  rc.bound = buffer;
  rc.lists->used = true;
  // given is left alone, so binding again after a resize does not change it.
  ThreadCurrent& current = CurrentOfThread();
  current.rc = rc.handle;
  current.dc = dc->handle;
  return true;
}

void ReleaseCurrentLocked() {
  ThreadCurrent& current = CurrentOfThread();
  if (current.rc == nullptr) return;
  auto it = System().contexts.find(current.rc);
  if (it != System().contexts.end()) {
    RenderingContext& rc = *it->second;
    // OSMesa writes the pixels into the buffer when it flushes.
    glFinish();
    // OSMesa lets go of the memory before rc.bound drops what may be its last reference.
    OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
    rc.thread = 0;
    rc.dc.reset();
    rc.bound.reset();
  }
  // Cleared even when the context is no longer in the table, so the thread keeps no stale handle.
  current.rc = nullptr;
  current.dc = nullptr;
  current.given = nullptr;
}

}  // namespace gl
}  // namespace qz
