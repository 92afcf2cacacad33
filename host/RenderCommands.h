// The host's rendering: a model drawn by one view into a hidden window and
// the frame written as a BMP file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/afx/Point.h"
#include "platform/win/WinTypes.h"

class CQzEttManage;
class CQzRenderWnd;

namespace qz::gl {
struct Frame;
}

namespace qzhost {

// The frame size of a rendered image.
constexpr int kRenderWidth = 1024;
constexpr int kRenderHeight = 768;

// One view of kRenderWidth x kRenderHeight on a hidden child-style window
// (it never takes the focus, so no focus frame is drawn), framed as the
// render frames: the model range of every view reset and widened by the
// scene's meshes, parallel projection, the display lists built, one frame
// drawn. The window hands the mouse buttons to the view, as the desktop
// host's view window does. The view takes the model and deletes it with
// itself, as a model's last view does.
class HostView {
 public:
  HostView();
  ~HostView();
  HostView(const HostView&) = delete;
  HostView& operator=(const HostView&) = delete;

  // 0 on success; 1, with a message on standard error naming who, and the
  // model deleted, otherwise.
  int Open(CQzEttManage* model, const char* who);
  CQzRenderWnd* View() const { return m_view.get(); }
  HWND Window() const;
  // A left click (button down, then up) at a client point of the window.
  void Click(const CPoint& at);

 private:
  class ViewWindow;
  std::unique_ptr<ViewWindow> m_window;
  std::unique_ptr<CQzRenderWnd> m_view;
};

// Renders the model held in memory: one view (parallel, the default
// rotation) on a hidden window of 1024 x 768 without the focus, the model
// range of every view reset and widened by the scene's meshes, framed, one
// frame, written as a 24-bit bottom-up BMP at bmpPath (an OS path). Takes
// the model: the view deletes it with itself, as a model's last view does.
// 0 on success; 1, with a message on standard error, otherwise.
int RenderModelToBmp(CQzEttManage* model, const std::string& bmpPath);
// Writes a frame as a 24-bit bottom-up BMP; false when it cannot.
bool WriteFrameBmp(const qz::gl::Frame& frame, const std::string& bmpPath);
// The same frame, kept in memory (top row first, RGBA) instead of written.
int RenderModelToFrame(CQzEttManage* model, qz::gl::Frame& frame);

// qzhost render INPUT OUT.bmp: INPUT a TIN file (.tin) or a model document.
int RunRender(const std::vector<std::string>& args);

}  // namespace qzhost
