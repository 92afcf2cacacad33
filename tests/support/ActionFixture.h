// The fixture of the mouse-action tests: a real view in a visible host window
// of fixed size, looking straight down on a model whose view range is
// centred on Centre() (not the origin), at kScale model units per pixel; a
// main window that keeps the prompts and the other messages it gets;
// scripted message boxes and dialogs; and input delivered as real window
// messages to the host window, which hands them to the view as the desktop
// host does (so the view's forwarding, brackets and repeats run).
//
// Points are given in model coordinates: the pixel of a model point is the
// view's ExtToClient of the point less the centre, as the actions compute it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/plate/QzEttPlate.h"
#include "platform/afx/DC.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "platform/gl/OpenGL.h"
#include "platform/win/Input.h"
#include "platform/win/MessageBox.h"
#include "platform/win/ModalDialog.h"
#include "platform/win/Window.h"
#include "render/actions/QzActionBase.h"
#include "render/document/QzManage.h"
#include "render/view/QzRenderWnd.h"

namespace qztest {

struct ActionMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// The host's main window: prompts and the texts of WM_USER + 111 are copied
// (the text pointer is valid only during the send), every message but the
// prompts is kept as it came.
class ActionMainWnd : public CWnd {
 public:
  ActionMainWnd() { EXPECT_TRUE(Create("Frame", "", WS_OVERLAPPEDWINDOW, RECT{0, 0, 400, 300}, nullptr, 0)); }
  int Count(UINT message) const {
    int n = 0;
    for (const ActionMessage& m : messages) n += m.message == message ? 1 : 0;
    return n;
  }
  std::vector<std::string> prompts;
  std::vector<std::string> sentTexts;  // of WM_USER + 111
  std::vector<ActionMessage> messages;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_REGMSG_STATS_TOOLTIP) {
      const char* text = reinterpret_cast<const char*>(wParam);
      prompts.emplace_back(text != nullptr ? text : "");
      return 0;
    }
    if (message == WM_USER + 111) {
      const char* text = reinterpret_cast<const char*>(wParam);
      sentTexts.emplace_back(text != nullptr ? text : "");
    }
    messages.push_back({message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The view's window: mouse, key, cursor and timer messages go to the view.
class ActionHostWnd : public CWnd {
 public:
  ActionHostWnd(int x, int y, int width, int height) {
    EXPECT_TRUE(Create("ActionHost", "", WS_CHILD | WS_VISIBLE, RECT{x, y, x + width, y + height}, nullptr, 0));
  }
  CQzRenderWnd* view = nullptr;
  std::vector<ActionMessage> messages;
  int Count(UINT message) const {
    int n = 0;
    for (const ActionMessage& m : messages) n += m.message == message ? 1 : 0;
    return n;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    messages.push_back({message, wParam, lParam});
    if (view == nullptr) return CWnd::WindowProc(message, wParam, lParam);
    const CPoint at(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const UINT flags = static_cast<UINT>(wParam);
    switch (message) {
      case WM_LBUTTONDOWN: view->OnLButtonDown(flags, at); return 0;
      case WM_LBUTTONUP: view->OnLButtonUp(flags, at); return 0;
      case WM_LBUTTONDBLCLK: view->OnLButtonDblClk(flags, at); return 0;
      case WM_RBUTTONDOWN: view->OnRButtonDown(flags, at); return 0;
      case WM_RBUTTONUP: view->OnRButtonUp(flags, at); return 0;
      case WM_MBUTTONDOWN: view->OnMButtonDown(flags, at); return 0;
      case WM_MBUTTONUP: view->OnMButtonUp(flags, at); return 0;
      case WM_MOUSEMOVE: view->OnMouseMove(flags, at); return 0;
      case WM_MOUSEWHEEL:
        view->OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), at);  // at is on the screen
        return 0;
      case WM_KEYDOWN: view->OnKeyDown(flags, LOWORD(lParam), HIWORD(lParam)); return 0;
      case WM_SETCURSOR: return view->OnSetCursor();
      case WM_TIMER: view->OnRealTimeSelectionThread(); return 0;
      default: return CWnd::WindowProc(message, wParam, lParam);
    }
  }
};

// The view with its projection step opened for the fixture.
class ActionView : public CQzRenderWnd {
 public:
  using CQzRenderWnd::SetClippingVolume;
};

class ActionFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 160;
  static constexpr int kScreenX = 50;  // the host window's place on the screen
  static constexpr int kScreenY = 40;
  static constexpr double kScale = 0.05;  // model units per pixel
  static CVector Centre() { return CVector(100.0, 200.0, 0.0); }

  void SetUp() override {
    if (AfxGetApp() == nullptr) m_app = std::make_unique<CWinApp>("ActionTests");
    m_previousMain = AfxGetApp()->m_pMainWnd;
    AfxGetApp()->m_pMainWnd = &main;
    model = new CQzManage(0, 0, 0);
    model->SetOption(0, 12);  // flat background, no lighting: pixels as drawn
    model->SetOption(0, 13);
    view = std::make_unique<ActionView>();
    view->m_pManage = model;
    auto* dc = new CClientDC(&host);
    ASSERT_TRUE(view->InitializeOpenGL(host.m_hWnd, dc)) << "the view takes the record and the context";
    host.view = view.get();
    QZ_3DVIEW_OPTION& record = model->m_View[view->m_nViewIndex];
    model->m_nCurView = view->m_nViewIndex;
    record.m_rangeModel.Apply(Centre() - CVector(5, 4, 1));
    record.m_rangeModel.Apply(Centre() + CVector(5, 4, 1));
    view->m_nViewType = VIEW_PARALLEL;
    view->m_dRotateX = view->m_dRotateY = view->m_dRotateZ = 0.0;
    view->SetSize(kWidth, kHeight);
    view->m_dOrthoLeft = -kWidth * kScale / 2;
    view->m_dOrthoRight = kWidth * kScale / 2;
    view->m_dOrthoBottom = -kHeight * kScale / 2;
    view->m_dOrthoTop = kHeight * kScale / 2;
    SetCamera();
    qz::ClearKeyStates();
    main.prompts.clear();
    main.messages.clear();
    host.messages.clear();
  }

  void TearDown() override {
    host.view = nullptr;
    view.reset();  // the view deletes the model it shows
    qz::ClearKeyStates();
    AfxGetApp()->m_pMainWnd = m_previousMain;
  }

  // The projection and model-view of the current camera in the view's
  // context, as a frame leaves them; the conversions read them.
  void SetCamera() {
    view->OpenGLRenderStart();
    glViewport(0, 0, kWidth, kHeight);
    view->SetClippingVolume(0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    view->RenderRotateAndTrans();
    view->OpenGLRenderEnd();
  }

  // The small model: two members (H 0.2 x 0.1) and one square plate, all
  // at height 0, inside the window.
  void AddSmallModel() {
    AddTwoMembers();
    CVectorArray outline;
    for (const CVector& d : {CVector(-2, 0, 0), CVector(0, 0, 0), CVector(0, 2, 0), CVector(-2, 2, 0)}) {
      outline.Add(Centre() + d);
    }
    plate = model->AddPlate(-1, 0, outline, 0, 0.01, CVector(0.5, 0.5, 1.0), 0.0, "", 0, "", 0, 0);
    view->CreateAllDataCallList(0, -1, 0);
    SetCamera();
  }

  // The small model's two members: member 0 along x at y = -2 from x = -3
  // to 3, member 1 along y at x = 2 from y = -1 to 3 (offsets from the
  // centre); their section is returned.
  CQzSection* AddTwoMembers() {
    CQzSection* section = model->AddSection("H-200x100", SECTION_HB, 0.2, 0.1, 0.008, 0.0055);
    members[0] = AddMember(section, Centre() + CVector(-3, -2, 0), Centre() + CVector(3, -2, 0));
    members[1] = AddMember(section, Centre() + CVector(2, -1, 0), Centre() + CVector(2, 3, 0));
    return section;
  }

  CQzEttElement* AddMember(CQzSection* section, const CVector& a, const CVector& b) {
    auto* e = new CQzEttElement(model);
    e->SetPosStt(a);
    e->SetPosEnd(b);
    e->SetSection(section, 0);
    model->AddEtt(e, 0, 0);
    e->CreateSection3D();
    return e;
  }

  // Model point <-> view point <-> pixel.
  static CVector ViewPoint(const CVector& model) { return model - Centre(); }
  CPoint PixelOf(const CVector& modelPoint) {
    view->OpenGLRenderStart();
    const CPoint p = view->ExtToClient(ViewPoint(modelPoint));
    view->OpenGLRenderEnd();
    return p;
  }
  CVector ModelAt(const CPoint& pixel) {
    view->OpenGLRenderStart();
    CVector p = view->ClientToExt(pixel, 0);
    view->OpenGLRenderEnd();
    return p + Centre();
  }

  // Input as window messages to the host window (client coordinates).
  static LPARAM At(const CPoint& p) { return MAKELPARAM(p.x, p.y); }
  void MoveTo(const CPoint& p, UINT flags = 0) {
    SetCursorPos(kScreenX + p.x, kScreenY + p.y);
    host.SendMessage(WM_MOUSEMOVE, flags, At(p));
  }
  void LButtonDown(const CPoint& p, UINT flags = 0) {
    MoveTo(p, flags);
    host.SendMessage(WM_LBUTTONDOWN, flags | MK_LBUTTON, At(p));
  }
  void LButtonUp(const CPoint& p, UINT flags = 0) { host.SendMessage(WM_LBUTTONUP, flags, At(p)); }
  void Click(const CPoint& p, UINT flags = 0) {
    LButtonDown(p, flags);
    LButtonUp(p, flags);
  }
  void Click(const CVector& modelPoint, UINT flags = 0) { Click(PixelOf(modelPoint), flags); }
  // Press at from, moves in a few steps, release at to.
  void Drag(const CPoint& from, const CPoint& to, UINT flags = 0) {
    LButtonDown(from, flags);
    for (int i = 1; i <= 4; ++i) {
      MoveTo(CPoint(from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4), flags | MK_LBUTTON);
    }
    LButtonUp(to, flags);
  }
  void MButtonDown(const CPoint& p, UINT flags = 0) {
    MoveTo(p, flags);
    host.SendMessage(WM_MBUTTONDOWN, flags | MK_MBUTTON, At(p));
  }
  void MButtonUp(const CPoint& p, UINT flags = 0) { host.SendMessage(WM_MBUTTONUP, flags, At(p)); }
  // The wheel at a client point: the message carries the screen point.
  void Wheel(short delta, const CPoint& p, UINT flags = 0) {
    MoveTo(p, flags);
    const CPoint screen(kScreenX + p.x, kScreenY + p.y);
    host.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(flags, static_cast<WORD>(delta)), At(screen));
  }
  void Key(UINT virtualKey) {
    qz::SetKeyState(static_cast<int>(virtualKey), true);
    host.SendMessage(WM_KEYDOWN, virtualKey, 1);
    qz::SetKeyState(static_cast<int>(virtualKey), false);
  }
  // One tick of the real-time selection timer with the cursor at p.
  void Tick(const CPoint& p) {
    SetCursorPos(kScreenX + p.x, kScreenY + p.y);
    host.SendMessage(WM_TIMER, 100, 0);
  }

  template <class T>
  T* Action(LONG id) const {
    return dynamic_cast<T*>(view->GetAction(id));
  }
  // Puts action in the place of id's action (the view owns it).
  template <class T>
  T* Replace(LONG id, T* action) {
    delete view->GetAction(id);
    view->m_mapAction.SetAt(static_cast<WORD>(id), action);
    return action;
  }

  ActionMainWnd main;
  ActionHostWnd host{kScreenX, kScreenY, kWidth, kHeight};
  CQzManage* model = nullptr;
  std::unique_ptr<ActionView> view;
  CQzEttElement* members[2] = {nullptr, nullptr};
  CQzEttPlate* plate = nullptr;
  qz::MessageBoxScript boxes;  // every box of the test, answered by its script
  qz::DialogScript dialogs;    // every dialog of the test: add steps with Then

 private:
  std::unique_ptr<CWinApp> m_app;
  CWnd* m_previousMain = nullptr;
};

}  // namespace qztest
