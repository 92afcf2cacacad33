// The view's navigation and input forwarding on real contexts: the zoom
// stack ring, the ratio and wheel zooms with their modifier keys, panning,
// the trackball drag, FitArea's re-entry, the rotation by pixel deltas,
// the arrow-key walk; and which events reach the current action.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/Input.h"
#include "platform/win/Message.h"
#include "platform/win/Window.h"
#include "render/actions/QzActionBase.h"
#include "tests/render/support/FrameHost.h"

namespace {

using qztest::ExposedView;
using qztest::HostWindow;

const int kW = 64;
const int kH = 48;
// Model units per pixel: the 64 pixel window starts 0.64 units wide, and the tests below build
// their expected widths and shifts from this.
const double kP = 0.01;

// The window is declared before the view because the view is opened on it. Members are destroyed
// in reverse order, so the view goes while its window still exists.
struct Nav {
  Nav() : window(kW, kH) {
    model = qztest::NewPlainModel();
    view = qztest::OpenExposed(model, window);
    qztest::PixelCamera(*view, kW, kH, kP);
  }
  // Simulated key states belong to no object here, so a Shift or Ctrl left down by a failed test
  // would alter the zooms of the next one.
  ~Nav() { qz::ClearKeyStates(); }
  double Width() const { return view->m_dOrthoRight - view->m_dOrthoLeft; }
  HostWindow window;
  CQzEttManage* model;
  std::unique_ptr<ExposedView> view;
};

TEST(Navigation, ThirtyOnePushesGiveTwentyNinePopsEndingAtTheThird) {
  Nav n;
  // Each push stores its own number as the X angle. With one push undone per pop, the first pop
  // restores 31 and the 29th restores 31 - 28 = 3; pushes 1 and 2 have been overwritten.
  for (int i = 1; i <= 31; ++i) {
    n.view->m_dRotateX = i;
    n.view->PushZoomStack();
  }
  int pops = 0;
  n.view->OpenGLRenderStart();
  while (n.view->CanPopZoom()) {
    n.view->PopZoomStack();
    ++pops;
  }
  // Set after the last real pop, so that a pop on the empty stack which still restored a stored
  // state would replace the 5.
  n.view->m_dRotateY = 5;
  n.view->PopZoomStack();  // empty: nothing
  n.view->OpenGLRenderEnd();
  EXPECT_EQ(29, pops);
  EXPECT_EQ(3.0, n.view->m_dRotateX);
  EXPECT_EQ(5.0, n.view->m_dRotateY);
}

TEST(Navigation, ZoomRatioShrinksByAtMostThirtyPercentAndEnlargesFreely) {
  // The new width is 1 - ratio of the old one, but not below 0.7. From 0.64 the three cases give
  // 0.448 (0.5 is limited), 0.96 and 0.576.
  for (auto [ratio, share] : {std::pair<double, double>{0.5, 0.7}, {-0.5, 1.5}, {0.1, 0.9}}) {
    Nav n;
    const double before = n.Width();
    const double centre = (n.view->m_dOrthoLeft + n.view->m_dOrthoRight) / 2;
    n.view->OpenGLRenderStart();
    n.view->ZoomRatio(ratio);
    n.view->OpenGLRenderEnd();
    EXPECT_NEAR(before * share, n.Width(), 1e-12) << ratio;
    EXPECT_NEAR(centre, (n.view->m_dOrthoLeft + n.view->m_dOrthoRight) / 2, 1e-12);
    // The pixel length is derived from the width and has to be renewed with it: 0.448 / 64 = 0.007
    // in the first case.
    EXPECT_NEAR(n.Width() / kW, n.view->m_dPixelLength, 1e-15);
  }
}

TEST(Navigation, WheelZoomKeepsThePointUnderTheCursor) {
  Nav n;
  CPoint cursor(16, 12);
  POINT screen{cursor.x, cursor.y};
  // The zoom takes its base point in screen coordinates while ClientToExt takes client ones, so
  // the same cursor position is kept in both forms.
  ClientToScreen(n.window.m_hWnd, &screen);
  CPoint at(screen.x, screen.y);
  n.view->OpenGLRenderStart();
  const CVector before = n.view->ClientToExt(cursor, 0);
  EXPECT_TRUE(n.view->ZoomPlusNegaExtOnBasePoint(1, at, 0, 0.25));
  const CVector after = n.view->ClientToExt(cursor, 0);
  n.view->OpenGLRenderEnd();
  // A loose bound that only proves a real zoom took place; without it the comparison of the two
  // points would also hold for a zoom that did nothing.
  EXPECT_LT(n.Width(), kW * kP * 0.8);
  EXPECT_NEAR(before.x, after.x, 2 * n.view->m_dPixelLength);
  EXPECT_NEAR(before.y, after.y, 2 * n.view->m_dPixelLength);
  EXPECT_TRUE(n.view->CanPopZoom());
}

TEST(Navigation, ShiftAndCtrlScaleTheWheelFactor) {
  struct Case {
    bool shift, ctrl;
    double plain;  // the factor that zooms alike without keys
  };
  // The keyed factor is 0.1 throughout. Shift doubles it to 0.2 and Ctrl halves it to 0.05, but
  // both together give a quarter, 0.025, and not the product of the two effects, which would be
  // 0.1 again.
  for (const Case& c : {Case{true, false, 0.2}, Case{false, true, 0.05}, Case{true, true, 0.025}}) {
    // Two separate views, so that both zooms start from the same window width.
    Nav keyed, plain;
    CPoint a(0, 0), b(0, 0);
    qz::SetKeyState(VK_SHIFT, c.shift);
    qz::SetKeyState(VK_CONTROL, c.ctrl);
    keyed.view->OpenGLRenderStart();
    keyed.view->ZoomPlusNegaExtOnBasePoint(1, a, 0, 0.1);
    keyed.view->OpenGLRenderEnd();
    // The comparison zoom must see no keys, so they are released before it and not at the end of
    // the loop.
    qz::ClearKeyStates();
    plain.view->OpenGLRenderStart();
    plain.view->ZoomPlusNegaExtOnBasePoint(1, b, 0, c.plain);
    plain.view->OpenGLRenderEnd();
    EXPECT_DOUBLE_EQ(plain.Width(), keyed.Width()) << c.shift << c.ctrl;
  }
}

TEST(Navigation, APerspectiveZoomPastTheTargetLeavesTheCameraButPushes) {
  Nav n;
  n.view->m_nViewType = VIEW_PERSPECTIVE;
  n.view->m_cubeClip.m_vMin = CVector(-1, -1, -1);
  n.view->m_cubeClip.m_vMax = CVector(1, 1, 1);
  n.view->OpenGLRenderStart();
  n.view->SetClippingVolume(0);
  const CVector eye = n.view->m_vEyePos;
  // The clip cube's centre is scaled by the view scale before it is compared with the eye. A
  // factor of twice this distance would carry the eye through the target and out on the other
  // side.
  const double distance = (n.view->m_cubeClip.GetCenter() * n.view->m_dViewScale - eye).GetLength();
  CPoint at(10, 10);
  n.view->ZoomPlusNegaExtOnBasePoint(1, at, 0, distance * 2);
  n.view->OpenGLRenderEnd();
  EXPECT_TRUE(n.view->m_vEyePos == eye);
  // The state is pushed even when the camera is refused its move, so a pop is possible although
  // nothing changed.
  EXPECT_TRUE(n.view->CanPopZoom());
}

TEST(Navigation, MoveShiftsTheWindowByPixelSizes) {
  Nav n;
  const double left = n.view->m_dOrthoLeft, top = n.view->m_dOrthoTop;
  n.view->OpenGLRenderStart();
  n.view->Move(10, 0);
  n.view->OpenGLRenderEnd();
  // Ten pixels to the right lower the left edge by 0.1: the window moves against the drag, so the
  // contents follow the mouse.
  EXPECT_NEAR(left - 10 * kP, n.view->m_dOrthoLeft, 1e-12);
  EXPECT_EQ(top, n.view->m_dOrthoTop);
}

TEST(Navigation, TrackBallDragAndItsConstraintAxes) {
  Nav n;
  const CTrackBall before = n.view->m_TrackBall;
  // A drag that ends where it began must leave the quaternion exactly as it was, hence the
  // comparison without a tolerance.
  n.view->TrackBallRotate(20, 20, 20, 20);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(before.m_dQuat[k], n.view->m_TrackBall.m_dQuat[k]);
  n.view->m_TrackBall.m_nAxisIndex = 0;
  n.view->TrackBallRotate(30, 10, 34, 40);
  CQzMatrix m;
  n.view->m_TrackBall.getValue(m);
  for (int i = 0; i < 3; ++i) {
    // Axis i mirrors row i of the rotation matrix, so the axes must be refreshed whenever a drag
    // changes the quaternion.
    EXPECT_DOUBLE_EQ(m[i][0], n.view->m_TrackBall.m_vAxis[i].x);
    EXPECT_DOUBLE_EQ(m[i][2], n.view->m_TrackBall.m_vAxis[i].z);
  }
  // Proves that the drag turned the ball; otherwise the axes could match merely because nothing
  // had moved.
  EXPECT_NE(before.m_dQuat[3], n.view->m_TrackBall.m_dQuat[3]);
}

TEST(Navigation, ANestedFitAreaReturnsAtOnce) {
  Nav n;
  auto* e = new qztest::PatchEntity(n.model, ENT_PLATE, "p");
  e->Face(0.1, 0.1, 0.2, 0.2, 0);
  n.model->AddEtt(e, 0, 0);
  e->SetSelection(TRUE);
  n.view->m_bFitArea = 1;  // as while a FitArea runs
  // A full run clears the selection, which makes it visible whether the call got past the flag.
  // The nested call must also leave the flag at 1, since it belongs to the outer run.
  n.view->FitArea(0, -1, 0, 0, 0, 0, 0);
  EXPECT_TRUE(e->IsSelection());
  EXPECT_EQ(1, n.view->m_bFitArea);
  n.view->m_bFitArea = 0;
  n.view->FitArea(0, -1, 0, 0, 0, 0, 0);
  EXPECT_FALSE(e->IsSelection());
  EXPECT_EQ(0, n.view->m_bFitArea);
}

TEST(Navigation, RotateWrapsTheAnglesAndOnlyTurnsThreeDViews) {
  Nav n;
  // Degrees turned per pixel, so a drag of 20 / f pixels turns by 20 degrees. From 350 that makes
  // 370, and the expected 9.99999999 shows that the wrap takes off 360.00000001. The tolerance of
  // 1e-9 is fine enough to tell this from 10.
  const double f = 4.0 * std::sqrt(n.view->m_dPixelLength / n.view->m_dDepthRange);
  n.view->m_dRotateX = 350;
  n.view->Rotate(0, 20 / f, 0);
  EXPECT_NEAR(9.99999999, n.view->m_dRotateX, 1e-9);
  n.model->m_View[n.view->m_nViewIndex].m_nDepthState = 0;  // a plan view
  n.view->Rotate(30, 30, 0);
  EXPECT_NEAR(9.99999999, n.view->m_dRotateX, 1e-9);
  EXPECT_EQ(0.0, n.view->m_dRotateZ);
}

TEST(Navigation, ThePerspectiveRotationTurnsTheEyeAboutTheCentre) {
  Nav n;
  n.view->m_nViewType = VIEW_PERSPECTIVE;
  n.view->m_cubeClip.m_vMin = CVector(-1, -1, -1);
  n.view->m_cubeClip.m_vMax = CVector(1, 1, 1);
  n.view->OpenGLRenderStart();
  n.view->SetClippingVolume(0);
  const CVector c = n.view->m_cubeClip.GetCenter() * n.view->m_dViewScale;
  const CVector before = n.view->m_vEyePos;
  n.view->Rotate(15, 10, 0);
  n.view->OpenGLRenderEnd();
  // Turning about the centre keeps the eye's distance from it. The two checks after this one rule
  // out an eye that stayed put and a direction that lost its unit length.
  EXPECT_NEAR((before - c).GetLength(), (n.view->m_vEyePos - c).GetLength(), 1e-9);
  EXPECT_FALSE(n.view->m_vEyePos == before);
  EXPECT_NEAR(1.0, n.view->m_vViewDir.GetLength(), 1e-12);
}

TEST(Navigation, TheArrowKeyWalkTurnsTheDirectionWhereverTheEyeIs) {
  Nav n;
  n.view->m_nViewType = VIEW_PERSPECTIVE;
  // An eye away from the origin, so that a turn which depended on its position would miss the
  // expected direction.
  n.view->m_vEyePos = CVector(100, 50, 20);
  n.view->m_vViewDir = CVector(1, 0, 0);
  // The step is 60 degrees times the root of pixel length over depth range, in radians. VK_LEFT
  // turns counterclockwise about z, taking (1, 0) to (cos a, sin a).
  const double a = std::sqrt(n.view->m_dPixelLength / n.view->m_dDepthRange) * 60.0 * 3.141592653589793 / 180.0;
  n.view->MovePerspectivePos(VK_LEFT);
  EXPECT_NEAR(std::cos(a), n.view->m_vViewDir.x, 1e-12);
  EXPECT_NEAR(std::sin(a), n.view->m_vViewDir.y, 1e-12);
  qz::SetKeyState(VK_CONTROL, true);
  n.view->MovePerspectivePos(VK_UP);
  qz::ClearKeyStates();
  EXPECT_NEAR(1.0, n.view->m_vViewDir.GetLength(), 1e-12);
  const CVector eye = n.view->m_vEyePos;
  // Without Ctrl the same key moves the eye. The direction was just shown to have unit length, so
  // the dot product is the distance walked along it, 0.05.
  n.view->MovePerspectivePos(VK_UP);
  EXPECT_NEAR(0.05, (n.view->m_vEyePos - eye).Dot(n.view->m_vViewDir), 1e-12) << "the eye walks ahead";
}

// ---------------------------------------------------------------------------
// Input forwarding.

class RecordingAction : public CQzActionBase {
 public:
  // The log is borrowed. Both actions of an Input write to one vector, so the order of calls
  // between them can be checked, and the name tells which one was called.
  RecordingAction(std::vector<std::string>* log, std::string name) : m_pLog(log), m_sName(name) {}
  void OnLButtonDown(CQzRenderWnd*, UINT, int, int) override { Note("ldown"); }
  void OnRButtonDown(CQzRenderWnd*, UINT, int, int) override { Note("rdown"); }
  void OnMButtonDown(CQzRenderWnd*, UINT, int, int) override { Note("mdown"); }
  void OnMouseMove(CQzRenderWnd*, UINT, int, int) override { Note("move"); }
  void OnMouseWheel(CQzRenderWnd*, UINT, short, int x, int y) override {
    Note("wheel " + std::to_string(x) + "," + std::to_string(y));
  }
  void OnMButtonUp(CQzRenderWnd* wnd, UINT, int, int) override {
    Note("mup");
    // Changes the current action while the view is still handling the event, which is the case
    // where the view has to pass the event on a second time.
    if (m_nSwitchTo >= 0) wnd->m_nActionType = m_nSwitchTo;
  }
  void OnLButtonDblClk(CQzRenderWnd* wnd, UINT, int, int) override {
    Note("dbl");
    if (m_nSwitchTo >= 0) wnd->m_nActionType = m_nSwitchTo;
  }
  void OnRealTimeSelection(CQzRenderWnd*) override { Note("tick"); }
  void Note(const std::string& what) { m_pLog->push_back(m_sName + ":" + what); }
  std::vector<std::string>* m_pLog;
  std::string m_sName;
  // -1 stands for no switch, because 0 is itself a valid action id.
  LONG m_nSwitchTo = -1;
};

struct Input : Nav {
  Input() {
    for (WORD id : {0, 1}) {
      CQzActionBase* old = nullptr;
      // The map holds plain pointers, so the action already stored under an id is deleted before
      // its entry is replaced.
      if (view->m_mapAction.Lookup(id, old)) delete old;
      view->m_mapAction.SetAt(id, actions[id] = new RecordingAction(&log, std::to_string(id)));
    }
  }
  // Kept so that tests can set m_nSwitchTo. The recorders point at this object's log, so an Input
  // must not be copied or moved.
  RecordingAction* actions[2];
  std::vector<std::string> log;
};

TEST(InputForwarding, TheSuspendFlagStopsAllButTheLeftButton) {
  Input in;
  in.view->m_bSuspend = 1;
  in.view->OnRButtonDown(0, CPoint(1, 1));
  in.view->OnMButtonDown(0, CPoint(1, 1));
  in.view->OnMouseMove(0, CPoint(1, 1));
  in.view->OnMouseWheel(0, 120, CPoint(1, 1));
  in.view->OnLButtonDown(0, CPoint(1, 1));
  in.view->m_bSuspend = 0;
  // The same event as before with the flag cleared. Its entry in the log proves that the flag, and
  // not a missing route, held back the earlier move.
  in.view->OnMouseMove(0, CPoint(1, 1));
  EXPECT_EQ((std::vector<std::string>{"0:ldown", "0:move"}), in.log);
}

TEST(InputForwarding, TheWheelOnlyInsideTheWindowInScreenCoordinates) {
  Input in;
  RECT frame{};
  GetWindowRect(in.window.m_hWnd, &frame);
  // The point passed in is (1,1) in both calls, so the cursor's real position decides whether the
  // wheel is forwarded. It also supplies the forwarded coordinates, 5 and 6 pixels in from the
  // window's corner.
  SetCursorPos(frame.right + 50, frame.bottom + 50);
  in.view->OnMouseWheel(0, 120, CPoint(1, 1));
  EXPECT_TRUE(in.log.empty());
  SetCursorPos(frame.left + 5, frame.top + 6);
  in.view->OnMouseWheel(0, 120, CPoint(1, 1));
  const std::string screen = std::to_string(frame.left + 5) + "," + std::to_string(frame.top + 6);
  EXPECT_EQ((std::vector<std::string>{"0:wheel " + screen}), in.log);
}

TEST(InputForwarding, ButtonUpAndDoubleClickGoAlsoToTheActionTheyMadeCurrent) {
  Input in;
  in.actions[0]->m_nSwitchTo = 1;
  in.view->OnMButtonUp(0, CPoint(1, 1));
  // The switch left action 1 current, so 0 is restored for the double click to start from it
  // again.
  in.view->m_nActionType = 0;
  in.view->OnLButtonDblClk(0, CPoint(1, 1));
  in.view->m_nActionType = 1;
  in.view->OnMButtonUp(0, CPoint(1, 1));  // no switch: once
  EXPECT_EQ((std::vector<std::string>{"0:mup", "1:mup", "0:dbl", "1:dbl", "1:mup"}), in.log);
}

TEST(InputForwarding, TheControlsDragRotatesWithTheMouseCaptured) {
  Nav n;
  n.view->OnLButtonDownControl(0, CPoint(7, 9));
  EXPECT_EQ(4, n.view->GetActionTypeCur());
  EXPECT_TRUE(CQzActionBase::m_ptPress == CPoint(7, 9));
  EXPECT_EQ(n.window.m_hWnd, GetCapture());
  n.view->OnLButtonUpControl(0, CPoint(8, 9));
  EXPECT_EQ(0, n.view->GetActionTypeCur());
  EXPECT_EQ(nullptr, GetCapture());
}

TEST(InputForwarding, TheTimerTickSkipsAHiddenWindowALockedModelAndASuspendedView) {
  Input in;
  // Four ticks follow and just this first one may arrive. Each blocking condition is undone before
  // the next is set, so that each is shown to be enough alone.
  ShowWindow(in.window.m_hWnd, SW_SHOW);
  in.view->OnRealTimeSelectionThread();
  in.model->LockRender();
  in.view->OnRealTimeSelectionThread();
  in.model->UnLockRender();
  in.view->m_bSuspend = 1;
  in.view->OnRealTimeSelectionThread();
  in.view->m_bSuspend = 0;
  ShowWindow(in.window.m_hWnd, SW_HIDE);
  in.view->OnRealTimeSelectionThread();
  EXPECT_EQ((std::vector<std::string>{"0:tick"}), in.log);
}

}  // namespace
