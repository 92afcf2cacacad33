// Internal to platform/gl: the device contexts and rendering contexts behind
// their handles, shared by DeviceContext.cpp, PixelFormat.cpp and Wgl.cpp,
// behind one lock.
#pragma once

#include <GL/osmesa.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/gl/DeviceContext.h"

namespace qz {
namespace gl {

// The pixels OSMesa draws into: RGBA, bottom row first, at least 1 x 1
// because OSMesa binds no smaller buffer. It may be larger than the window:
// the window shows its lower-left corner (see DeviceContext).
struct PixelBuffer {
  PixelBuffer(int w, int h);
  int width;
  int height;
  std::vector<BYTE> rgba;
};

// OSMesa keeps the colour and depth storage of every size a context was
// bound at until the process ends, so binding a context at each new size of
// a window that is being resized would leak a frame's worth of memory per
// size. The buffer therefore only grows, by half again at least, and a
// window smaller than its buffer shows the buffer's lower-left corner (GL
// window coordinates start there, so drawing is unchanged).
struct DeviceContext {
  HDC handle = nullptr;
  HWND window = nullptr;
  int pixelFormat = 0;
  int width = 0;  // the window's client size
  int height = 0;
  // Replaced (not resized) when it grows, so that a context still bound to
  // the old one on another thread keeps valid memory.
  std::shared_ptr<PixelBuffer> buffer;
  Frame published;

  // Takes the window's new client size; true when the buffer was replaced.
  bool Resize(int w, int h);
};

// The display-list name space that contexts share; it has been used once
// any of its contexts has been current.
struct ListSpace {
  bool used = false;
};

struct RenderingContext {
  HGLRC handle = nullptr;
  OSMesaContext mesa = nullptr;
  int pixelFormat = 0;
  std::shared_ptr<ListSpace> lists;
  DWORD thread = 0;  // the thread it is current on; 0 when none
  std::shared_ptr<DeviceContext> dc;  // while current
  std::shared_ptr<PixelBuffer> bound;  // what OSMesa draws into while current
  bool everCurrent = false;  // its first binding sets the viewport to the window
};

struct GlSystem {
  std::mutex lock;
  std::map<HDC, std::shared_ptr<DeviceContext>> dcs;
  std::map<HWND, HDC> dcOfWindow;
  std::map<HGLRC, std::shared_ptr<RenderingContext>> contexts;
  std::uintptr_t nextDc = 0x20010;
  std::uintptr_t nextContext = 0x30010;
};

GlSystem& System();

// The context the calling thread has current and the device context it is
// current on. A thread that ends releases it.
struct ThreadCurrent {
  ThreadCurrent() = default;
  ~ThreadCurrent();
  ThreadCurrent(const ThreadCurrent&) = delete;
  ThreadCurrent& operator=(const ThreadCurrent&) = delete;
  HGLRC rc = nullptr;
  HDC dc = nullptr;     // the OpenGL device context it draws into
  HDC given = nullptr;  // the handle wglMakeCurrent was given for it (wglGetCurrentDC)
};
ThreadCurrent& CurrentOfThread();

// The OpenGL device context a handle names: the handle itself for one of
// ours, the window's (made on first use, as GetDC does) for the GDI device
// context of a window's surface, and the handle unchanged for anything
// else (the look-up then fails). Called without the lock.
HDC OpenGLDcOf(HDC dc);

// All with System().lock held.
std::shared_ptr<DeviceContext> FindDcLocked(HDC dc);  // sets ERROR_INVALID_HANDLE when unknown
std::shared_ptr<RenderingContext> FindContextLocked(HGLRC rc);  // the same
// Makes rc current on the calling thread, drawing into dc's present buffer
// (also to follow a resize that replaced the buffer it drew into).
bool BindLocked(RenderingContext& rc, const std::shared_ptr<DeviceContext>& dc);
// Finishes and releases the calling thread's current context, if any.
void ReleaseCurrentLocked();

}  // namespace gl
}  // namespace qz
