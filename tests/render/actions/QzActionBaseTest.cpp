// The base bodies of CQzActionBase: the shared press and cursor points, the
// context-menu flag, the prompt to the main window (and none without one),
// the capture, and the view's last mouse position.
#include "render/actions/QzActionBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/WinApp.h"
#include "platform/win/Message.h"
#include "render/actions/QzActionPickPointOffset.h"
#include "render/actions/QzActionRotateBeta.h"
#include "render/actions/QzActionSelectMembers.h"
#include "render/view/QzRenderWnd.h"
#include "tests/render/support/ViewHost.h"

namespace {

using qztest::HostWindow;

// A main window that keeps the prompts it is sent.
class PromptWindow : public CWnd {
 public:
  PromptWindow() { Create("Frame", "", WS_OVERLAPPEDWINDOW, RECT{0, 0, 100, 100}, nullptr, 0); }
  std::vector<std::string> prompts;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_REGMSG_STATS_TOOLTIP) prompts.emplace_back(reinterpret_cast<LPCTSTR>(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST(ActionBase, FieldsAndTheSharedInputState) {
  const CQzActionBase action;
  EXPECT_EQ(-1, action.m_nStep);
  EXPECT_EQ(0, action.m_bOrtho);
  EXPECT_TRUE(action.m_vLastPoint == CVector());
  EXPECT_TRUE(action.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_STREQ("CQzActionBase", action.GetRuntimeClass()->m_lpszClassName);
  EXPECT_EQ(RegisterWindowMessage("WM_REGMSG_STATS_TOOLTIP"), WM_REGMSG_STATS_TOOLTIP);
  EXPECT_GE(WM_REGMSG_STATS_TOOLTIP, 0xC000u);

  // One press point and one cursor point for all actions.
  CQzActionSelectMembers one;
  CQzActionRotateBeta other;
  one.OnLButtonDown(nullptr, 0, 5, 7);
  other.OnMouseMove(nullptr, 0, 11, 13);
  EXPECT_EQ(CPoint(5, 7), CQzActionBase::m_ptPress);
  EXPECT_EQ(CPoint(11, 13), CQzActionBase::m_ptCursor);
  other.OnLButtonDown(nullptr, 0, -2, 3);
  EXPECT_EQ(CPoint(-2, 3), CQzActionBase::m_ptPress);
  EXPECT_EQ(CPoint(11, 13), CQzActionBase::m_ptCursor) << "a press does not move the cursor point";
  EXPECT_FALSE(other.OnSetCursor(nullptr));
}

TEST(ActionBase, TheContextMenuFlagIsZeroOnceAfterAClear) {
  CQzActionPickPointOffset action;
  CQzActionBase::m_bContextMenu = 1;  // shared by every action: other tests leave it cleared
  EXPECT_TRUE(action.TestAndSetFlag());
  CQzActionBase::m_bContextMenu = 0;
  EXPECT_FALSE(action.TestAndSetFlag());
  EXPECT_TRUE(action.TestAndSetFlag());
  EXPECT_EQ(1, CQzActionBase::m_bContextMenu);
}

TEST(ActionBase, PromptsGoToTheMainWindowOnlyWhenThereIsOne) {
  CQzActionBase action;
  action.SetStep(2, "no main window yet");  // dropped
  EXPECT_EQ(2, action.m_nStep);

  CWinApp app;
  PromptWindow main;
  app.m_pMainWnd = &main;
  action.SetStep(3, "Pick Column Part");
  action.ShowPrompt("");
  EXPECT_EQ(3, action.m_nStep);
  EXPECT_EQ(main.prompts, (std::vector<std::string>{"Pick Column Part", ""}));
  app.m_pMainWnd = nullptr;
  action.ShowPrompt("gone again");
  EXPECT_EQ(2u, main.prompts.size());
}

TEST(ActionBase, CaptureIsReleasedOnlyWhileTheFlagIsSet) {
  HostWindow host;
  CQzRenderWnd view;
  view.SetWnd(host.m_hWnd);
  CQzActionBase action;
  action.SetCapture(&view);
  EXPECT_EQ(1, CQzActionBase::m_bCapture);
  EXPECT_EQ(host.m_hWnd, GetCapture());
  action.ReleaseCapture();
  EXPECT_EQ(0, CQzActionBase::m_bCapture);
  EXPECT_EQ(nullptr, GetCapture());
  // Another window's capture is not the action's to release.
  HostWindow other;
  ::SetCapture(other.m_hWnd);
  action.ReleaseCapture();
  EXPECT_EQ(other.m_hWnd, GetCapture());
  ::ReleaseCapture();
}

TEST(ActionBase, SetViewMousePosStoresTheViewsLastMousePosition) {
  CQzRenderWnd view;
  CQzActionBase action;
  action.SetViewMousePos(&view, 0, 40, 30);
  EXPECT_EQ(CPoint(40, 30), view.m_ptLastMouse);
}

}  // namespace
