// The host's rendering: a model drawn by one view into a hidden window and
// the frame written as a BMP file.
#pragma once

#include <string>
#include <vector>

class CQzEttManage;

namespace qz::gl {
struct Frame;
}

namespace qzhost {

// The frame size of a rendered image.
constexpr int kRenderWidth = 1024;
constexpr int kRenderHeight = 768;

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
