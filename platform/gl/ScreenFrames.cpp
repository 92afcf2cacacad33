// What the screen shows of a window that draws with OpenGL: its last
// published frame (platform/win/DeviceCaps.h composes the screen).
#include <utility>
#include <vector>

#include "platform/gl/DeviceContext.h"
#include "platform/win/DeviceCaps.h"

namespace {

struct FrameSourceInstaller {
  FrameSourceInstaller() {
    qz::SetWindowFrameSource([](HWND window, int* width, int* height, std::vector<BYTE>* rgba) {
      qz::gl::Frame frame;
      if (!qz::gl::GetPublishedFrame(window, &frame) || frame.serial == 0) return false;
      *width = frame.width;
      *height = frame.height;
      *rgba = std::move(frame.rgba);
      return true;
    });
  }
};

const FrameSourceInstaller g_installer;

}  // namespace
