/*
 * Ties each window to one OpenGL device context and keeps that context in step with the window.
 * GetDC enters it in two maps, by handle and by window, which must change together under
 * System().lock; the window observer then resizes it and finally removes it. OpenGLDcOf turns a
 * GDI handle into the OpenGL one before a look-up. The lock is not recursive, so GetDC, OpenGLDcOf
 * and GetPublishedFrame must be called without it.
 */
#include "platform/gl/DeviceContext.h"

#include <GL/gl.h>

#include "platform/gl/GlState.h"
#include "platform/win/CodePage.h"
#include "platform/win/MemoryDC.h"
#include "platform/win/WinConst.h"
#include "platform/win/Window.h"

using qz::gl::DeviceContext;
using qz::gl::GlSystem;

namespace {

// Gives each device context the new client size of its window and forgets it
// with the window.
class DcWindowObserver : public qz::WindowObserver {
 public:
  void OnClientSize(HWND window, int width, int height) override {
    GlSystem& s = qz::gl::System();
    std::lock_guard<std::mutex> guard(s.lock);
    auto it = s.dcOfWindow.find(window);
    if (it == s.dcOfWindow.end()) return;
    std::shared_ptr<DeviceContext> dc = s.dcs[it->second];
    qz::gl::ThreadCurrent& current = qz::gl::CurrentOfThread();
    // False means the buffer was large enough and stayed, so a bound context already draws into
    // the right memory.
    if (!dc->Resize(width, height)) return;
    // A context current on another thread moves to the new buffer at its
    // thread's next wglMakeCurrent or SwapBuffers.
    if (current.rc != nullptr && current.dc == dc->handle) {
      glFinish();  // into the old buffer, which the context still holds
      qz::gl::BindLocked(*s.contexts[current.rc], dc);
    }
  }

  void OnDestroyed(HWND window) override {
    GlSystem& s = qz::gl::System();
    std::lock_guard<std::mutex> guard(s.lock);
    auto it = s.dcOfWindow.find(window);
    if (it == s.dcOfWindow.end()) return;
    // This drops only the map's reference: a rendering context still current here holds its own,
    // so its buffer stays valid until it is released.
    s.dcs.erase(it->second);
    s.dcOfWindow.erase(it);
  }
};

void WatchWindows() {
  static DcWindowObserver* observer = [] {
    auto* o = new DcWindowObserver;  // never destroyed, as the window list it joins
    qz::AddWindowObserver(o);
    return o;
  }();
  (void)observer;
}

}  // namespace

HDC GetDC(HWND window) {
  // Watching starts before the size is read, so a later change reaches either the observer or the
  // second GetClientRect below.
  WatchWindows();
  RECT client;
  if (window == nullptr || !GetClientRect(window, &client)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  GlSystem& s = qz::gl::System();
  HDC handle;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    auto it = s.dcOfWindow.find(window);
    if (it != s.dcOfWindow.end()) return it->second;
    // Handles are plain counters and not pointers: 0x20010, then 0x20012 and so on, so one is
    // never to be dereferenced.
    handle = reinterpret_cast<HDC>(s.nextDc);
    s.nextDc += 2;
    auto dc = std::make_shared<DeviceContext>();
    dc->handle = handle;
    dc->window = window;
    dc->Resize(client.right, client.bottom);
    s.dcs[handle] = dc;
    s.dcOfWindow[window] = handle;
  }
  // A resize or a destruction between the look-up and the entry was not seen.
  RECT now;
  // If the window went before the entry was made, OnDestroyed found nothing to erase, so both
  // entries are taken out here.
  if (!GetClientRect(window, &now)) {
    std::lock_guard<std::mutex> guard(s.lock);
    s.dcs.erase(handle);
    s.dcOfWindow.erase(window);
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (now.right != client.right || now.bottom != client.bottom) {
    std::lock_guard<std::mutex> guard(s.lock);
    s.dcs[handle]->Resize(now.right, now.bottom);
  }
  return handle;
}

int ReleaseDC(HWND window, HDC dc) {
  GlSystem& s = qz::gl::System();
  std::lock_guard<std::mutex> guard(s.lock);
  auto it = s.dcOfWindow.find(window);
  return it != s.dcOfWindow.end() && it->second == dc ? 1 : 0;
}

HWND WindowFromDC(HDC dc) {
  if (HWND window = qz::WindowOfSurfaceDC(dc)) return window;
  GlSystem& s = qz::gl::System();
  std::lock_guard<std::mutex> guard(s.lock);
  auto it = s.dcs.find(dc);
  return it != s.dcs.end() ? it->second->window : nullptr;
}

namespace qz {
namespace gl {

HDC OpenGLDcOf(HDC dc) {
  if (dc == nullptr) return nullptr;
  {
    // The lock is held for this look-up only, because GetDC below takes it again.
    std::lock_guard<std::mutex> guard(System().lock);
    if (System().dcs.count(dc) != 0) return dc;
  }
  HWND window = qz::WindowOfSurfaceDC(dc);
  if (window == nullptr) return dc;
  HDC own = GetDC(window);
  // When no device context can be made, the GDI handle goes back unchanged and the caller's
  // look-up rejects it.
  return own != nullptr ? own : dc;
}

COLORREF Frame::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
  // In a frame 10 pixels wide, x 3 and y 2 give byte (2 * 10 + 3) * 4 = 92. The cast makes the
  // product size_t, so large frames do not overflow int.
  const BYTE* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return RGB(p[0], p[1], p[2]);
}

BOOL GetPublishedFrame(HDC dc, Frame* frame) {
  dc = OpenGLDcOf(dc);
  GlSystem& s = System();
  std::lock_guard<std::mutex> guard(s.lock);
  // The frame is copied in full under the lock, so the caller's copy does not change with later
  // frames.
  std::shared_ptr<DeviceContext> d = FindDcLocked(dc);
  if (d == nullptr || frame == nullptr) return FALSE;
  *frame = d->published;
  return TRUE;
}

BOOL GetPublishedFrame(HWND window, Frame* frame) {
  HDC dc;
  {
    GlSystem& s = System();
    std::lock_guard<std::mutex> guard(s.lock);
    auto it = s.dcOfWindow.find(window);
    if (it == s.dcOfWindow.end()) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    // Only the handle leaves this block; the overload called below takes the lock itself.
    dc = it->second;
  }
  return GetPublishedFrame(dc, frame);
}

}  // namespace gl
}  // namespace qz
