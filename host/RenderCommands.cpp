/*
 * Draws a model into a hidden window and turns the resulting frame into pixels in memory or a BMP
 * file. The command loads either a TIN surface or a model document, then passes the model down
 * through the BMP and frame functions to the host view, which opens a window, attaches a view and
 * draws once. Ownership travels the same way: the model is given up at the first call and is
 * deleted on failure as well as on success, so callers must not touch it afterwards.
 */
#include "host/RenderCommands.h"

#include <cctype>
#include <cstdio>
#include <memory>

#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzTexture.h"
#include "ground/QzMesh3d.h"
#include "ground/QzSimCom.h"
#include "host/ModelCommands.h"
#include "platform/afx/DC.h"
#include "platform/afx/Wnd.h"
#include "platform/gl/DeviceContext.h"
#include "platform/win/OsPath.h"
#include "render/document/QzManage.h"
#include "render/view/QzRenderWnd.h"

namespace qzhost {

// The published frame (top row first, RGBA) as a texture image: bottom row
// first, blue, green, red.
bool WriteFrameBmp(const qz::gl::Frame& frame, const std::string& bmpPath) {
  const size_t row = static_cast<size_t>(frame.width) * 3;
  std::vector<BYTE> bgr(row * static_cast<size_t>(frame.height));
  for (int y = 0; y < frame.height; ++y) {
    // Row y of the output is filled from row height - 1 - y: at 1024 x 768, y = 0 reads row 767,
    // at byte 767 * 1024 * 4 = 3141632. Alpha is dropped.
    const BYTE* from = frame.rgba.data() + static_cast<size_t>(frame.height - 1 - y) * frame.width * 4;
    BYTE* to = bgr.data() + static_cast<size_t>(y) * row;
    for (int x = 0; x < frame.width; ++x) {
      to[x * 3 + 0] = from[x * 4 + 2];
      to[x * 3 + 1] = from[x * 4 + 1];
      to[x * 3 + 2] = from[x * 4 + 0];
    }
  }
  CQzTexture image;
  if (!image.ReadBuffer(bgr.data(), static_cast<UINT>(frame.width), static_cast<UINT>(frame.height), 24)) return false;
  return image.SaveFileBMP(qz::FromOsPath(bmpPath).c_str()) != 0;
}

// Passes four mouse button messages to the view. The pointer is null until Open has drawn its
// frame and again once destruction begins; in those spans the messages take the default path.
class HostView::ViewWindow : public CWnd {
 public:
  CQzRenderWnd* view = nullptr;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const CPoint at(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const UINT flags = static_cast<UINT>(wParam);
    if (view != nullptr) {
      switch (message) {
        case WM_LBUTTONDOWN: view->OnLButtonDown(flags, at); return 0;
        case WM_LBUTTONUP: view->OnLButtonUp(flags, at); return 0;
        case WM_RBUTTONDOWN: view->OnRButtonDown(flags, at); return 0;
        case WM_RBUTTONUP: view->OnRButtonUp(flags, at); return 0;
        default: break;
      }
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Defined here because the unique_ptr members need the complete window and view types, which the
// header only declares.
HostView::HostView() = default;

HostView::~HostView() {
  // The window must lose its pointer before the view dies, and the view must go while the window
  // it draws on still exists.
  if (m_window != nullptr) m_window->view = nullptr;
  m_view.reset();  // the model goes with its last view
  if (m_window != nullptr) m_window->DestroyWindow();
}

HWND HostView::Window() const { return m_window != nullptr ? m_window->m_hWnd : nullptr; }

void HostView::Click(const CPoint& at) {
  if (m_window == nullptr) return;
  // SendMessage returns after the window has handled the message, so both halves of the click are
  // done when Click returns.
  m_window->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  m_window->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

int HostView::Open(CQzEttManage* model, const char* who) {
  m_window = std::make_unique<ViewWindow>();
  if (!m_window->Create("QzRenderHost", "", WS_CHILD, RECT{0, 0, kRenderWidth, kRenderHeight}, nullptr, 0)) {
    std::fprintf(stderr, "%s: cannot make the window\n", who);
    m_window.reset();
    delete model;
    return 1;
  }
  m_view = std::make_unique<CQzRenderWnd>();
  m_view->m_pManage = model;
  auto* dc = new CClientDC(m_window.get());
  if (!m_view->InitializeOpenGL(m_window->m_hWnd, dc)) {
    delete dc;
    // The view deletes its model with itself, so the pointer is cleared first; otherwise the
    // delete below would free the model a second time.
    m_view->m_pManage = nullptr;
    m_view.reset();
    delete model;
    std::fprintf(stderr, "%s: the view could not take the model\n", who);
    return 1;
  }
  m_view->SetSize(kRenderWidth, kRenderHeight);
  model->ResetBoundRange(-1, 0, 0);
  model->SetMeshRange();
  m_view->SetViewType(VIEW_PARALLEL);
  // A document read from a file has no display lists yet: without them
  // the frame shows the background only.
  m_view->CreateAllDataCallList(0, -1, 0);
  m_view->Render();
  m_window->view = m_view.get();
  return 0;
}

int RenderModelToFrame(CQzEttManage* model, qz::gl::Frame& frame) {
  HostView host;
  if (host.Open(model, "qzhost render") != 0) return 1;
  // The frame is fetched while host is alive, since its destructor takes down the window used as
  // the key.
  if (!qz::gl::GetPublishedFrame(host.Window(), &frame) || frame.serial == 0) {
    std::fputs("qzhost render: no frame was drawn\n", stderr);
    return 1;
  }
  return 0;
}

int RenderModelToBmp(CQzEttManage* model, const std::string& bmpPath) {
  qz::gl::Frame frame;
  if (RenderModelToFrame(model, frame) != 0) return 1;
  if (!WriteFrameBmp(frame, bmpPath)) {
    std::fprintf(stderr, "qzhost render: cannot write %s\n", bmpPath.c_str());
    return 1;
  }
  return 0;
}

namespace {

bool EndsWithTin(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  // tolower is undefined for negative char values other than EOF, hence the cast through unsigned
  // char.
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".tin";
}

// A TIN file's ground surface as the scene of a new model.
CQzEttManage* ModelFromTin(const std::string& path) {
  CQzSimCom tin;
  std::string error;
  if (!tin.Open(qz::FromOsPath(path), &error)) {
    std::fprintf(stderr, "qzhost render: cannot read the TIN file %s: %s\n", path.c_str(), error.c_str());
    return nullptr;
  }
  auto model = std::make_unique<CQzEttManage>(0, 0);
  auto* mesh = new CQzMesh3d;
  model->m_MeshScene.AddObject(mesh);
  mesh->SetValueRange(tin.AddVertextAndFace(mesh));
  model->PrepareMeshScene();
  return model.release();
}

}  // namespace

int RunRender(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    std::fputs("usage: qzhost render INPUT OUT.bmp (INPUT a TIN file, .tin, or a model document)\n", stderr);
    return 2;
  }
  CQzEttManage* model = nullptr;
  if (EndsWithTin(args[0])) {
    model = ModelFromTin(args[0]);
  } else {
    model = ReadModelDocument(args[0]).release();
  }
  // Both readers have already printed why they returned null.
  if (model == nullptr) return 1;
  const int result = RenderModelToBmp(model, args[1]);
  if (result == 0) std::printf("%s: %d x %d frame of %s\n", args[1].c_str(), kRenderWidth, kRenderHeight, args[0].c_str());
  return result;
}

}  // namespace qzhost
