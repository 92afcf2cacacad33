// The preview control in a dialog window: binding and creating it make its
// model and fixed view once, the plan set-up of the view's record, painting,
// sizing, the middle double click, the 10 ms timer and the window class.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/manager/3DViewOption.h"
#include "platform/afx/Exception.h"
#include "platform/afx/ResourceException.h"
#include "platform/win/Clock.h"
#include "platform/win/Cursor.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Input.h"
#include "render/actions/QzActionBase.h"
#include "render/document/QzManage.h"
#include "render/view/QzRenderStatic.h"
#include "render/view/QzRenderWnd.h"
#include "tests/render/support/FrameHost.h"

namespace {

// Exercises CQzRenderStatic, a window control that owns a render view and a model, inside a small
// host dialog. Dialog makes a plain template child window, and Bind attaches a control object to
// it through DDX_RenderControl, after which the view and model exist. The tests then send window
// messages straight to the control and read the results from its view, its view record or the
// current action. Timer behaviour is seen in two ways: CountedControl counts real ticks while
// PumpAfter runs the message queue, and HoverCounter takes the place of action 0 and counts ticks
// sent by hand.
constexpr int kControlId = 2817;

// The control with the timer messages it got counted.
class CountedControl : public CQzRenderStatic {
 public:
  int timers = 0;

 protected:
  // Counts before forwarding, so the control still handles the message exactly as it would without
  // the counter.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TIMER && wParam == kOsnapTimer) ++timers;
    return CQzRenderStatic::WindowProc(message, wParam, lParam);
  }
};

// A dialog window holding a template control of the class "RenderStatic".
struct Dialog {
  // The child spans 10 to 110 by 10 to 90, which gives the view its expected size of 100 x 80. It
  // starts with the default window procedure, so whatever it does beyond that comes from binding.
  Dialog() : window(200, 150) {
    control = qz::CreateWindowObject(&DefWindowProcA, "RenderStatic", "", WS_CHILD | WS_VISIBLE, 0,
                                     RECT{10, 10, 110, 90}, window.m_hWnd);
    // DDX_RenderControl finds the child by this id, so it has to be set before Bind.
    qz::SetDlgCtrlID(control, kControlId);
  }
  void Bind(CQzRenderStatic& c) {
    // FALSE is the direction from data to controls, the one a dialog uses while it is being
    // initialised.
    CDataExchange dx(&window, FALSE);
    DDX_RenderControl(&dx, kControlId, c);
  }
  qz::MessageBoxScript boxes;  // what the new model reports, answered
  // Declared after boxes, so the window is made later and destroyed earlier, and message boxes
  // raised in between still meet the script.
  qztest::HostWindow window;
  HWND control;
};

// Lets the message queue deliver what is due after ms milliseconds.
void PumpAfter(DWORD ms) {
  // Timer messages are produced when the queue is read, so the loop keeps polling instead of
  // sleeping. The extra drain at the end picks up what fell due during the last pass.
  const DWORD until = GetTickCount() + ms;
  MSG msg;
  while (GetTickCount() < until) {
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

TEST(RenderStatic, BindingMakesTheModelAndFixedViewOnceAndBindingAgainDoesNothing) {
  Dialog d;
  CQzRenderStatic control;
  d.Bind(control);
  ASSERT_EQ(control.m_hWnd, d.control);
  ASSERT_NE(control.m_pRenderWnd, nullptr);
  ASSERT_NE(control.m_pManage, nullptr);
  CQzRenderWnd* view = control.m_pRenderWnd;
  CQzManage* model = control.m_pManage;
  EXPECT_EQ(view->m_nViewIndex, 0);
  EXPECT_EQ(view->m_bFixedView, 1);
  EXPECT_EQ(view->m_pManage, model);
  EXPECT_EQ(model->IsOption(16), 0);
  EXPECT_EQ(view->GetWidth(), 100);
  EXPECT_EQ(view->GetHeight(), 80);
  EXPECT_EQ(view->GetWnd(), d.control);
  // Same pointers after the second call mean that nothing was rebuilt.
  d.Bind(control);
  EXPECT_EQ(control.m_pRenderWnd, view);
  EXPECT_EQ(control.m_pManage, model);
}

TEST(RenderStatic, ACreatedControlIsReadyAtOnceAndBindingLeavesIt) {
  Dialog d;
  CQzRenderStatic control;
  // Create makes a window of its own with id 99, separate from the template child. The later Bind
  // must not move the object over to that child.
  ASSERT_TRUE(control.Create("RenderStatic", "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 64, 48}, &d.window, 99));
  CQzRenderWnd* view = control.m_pRenderWnd;
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetWidth(), 64);
  d.Bind(control);  // it has a window: nothing happens
  EXPECT_EQ(control.m_pRenderWnd, view);
  EXPECT_EQ(control.m_hWnd, view->GetWnd());
}

TEST(RenderStatic, AControlThatCannotBeSubclassedRaisesNotSupported) {
  Dialog d;
  CQzRenderStatic first;
  d.Bind(first);
  struct Case {
    const char* name;
    int id;
  };
  // A missing control, and one that another object holds already.
  for (const Case& c : {Case{"missing", 4711}, Case{"taken", kControlId}}) {
    // A new object for each case, so a failed binding cannot leave anything behind for the next
    // one.
    CQzRenderStatic second;
    CDataExchange dx(&d.window, FALSE);
    bool thrown = false;
    try {
      DDX_RenderControl(&dx, c.id, second);
    } catch (CNotSupportedException* e) {
      // MFC exceptions are thrown as pointers, and the handler that ends them has to call Delete.
      e->Delete();
      thrown = true;
    }
    EXPECT_TRUE(thrown) << c.name;
    EXPECT_EQ(second.m_pRenderWnd, nullptr) << c.name;
  }
}

TEST(RenderStatic, AControlOutlivingItsDialogWindowStillLetsGoOfItsViewAndModel) {
  // Held by pointer so that the dialog can be destroyed while the control, a local, is still
  // alive. The control's own destructor then runs at the end of the test without a window, which
  // is the case being tried.
  auto d = std::make_unique<Dialog>();
  CQzRenderStatic control;
  d->Bind(control);
  control.SendMessage(WM_PAINT);
  d.reset();  // the dialog's windows go first, as when a dialog ends
  EXPECT_EQ(control.m_hWnd, nullptr);
  EXPECT_NE(control.m_pRenderWnd, nullptr);
}

TEST(RenderStatic, SetPlanViewSetsUpTheRecordAsPlanOrElevation) {
  struct Case {
    long type;
    int kind;
  };
  // Type 2 gives depth state 0, a plan; types 0 and 1 give state 1, an elevation. The type itself
  // is stored as the depth mode.
  for (const Case& c : {Case{2, 0}, Case{0, 1}, Case{1, 1}}) {
    Dialog d;
    CQzRenderStatic control;
    d.Bind(control);
    QZ_3DVIEW_OPTION* record = control.m_pRenderWnd->GetCurViewOption();
    ASSERT_NE(record, nullptr);
    // Both fields are given values beforehand: the name must be cleared, while m_nViewSetting2
    // must keep its 7.
    record->m_sName = "Plan 1";
    record->m_nViewSetting2 = 7;
    control.SetPlanView(c.type);
    EXPECT_EQ(control.m_bPlanView, 1);
    EXPECT_EQ(std::string(record->m_sName), "") << c.type;
    EXPECT_EQ(record->m_nDepthMode, c.type);
    EXPECT_EQ(record->m_nDepthState, c.kind) << c.type;
    EXPECT_EQ(record->m_dDepth1, 0.0);
    EXPECT_EQ(record->m_dDepth2, 1.0);
    EXPECT_EQ(record->m_dDepth3, 1.0);
    EXPECT_EQ(record->m_nDepthValue, 1);
    EXPECT_EQ(record->m_nViewSetting1, 0);
    EXPECT_EQ(record->m_nViewSetting2, 7);
    EXPECT_EQ(record->m_nDepthParam1, -1);
    EXPECT_EQ(record->m_nDepthParam2, 0);
  }
}

TEST(RenderStatic, PaintSizeEraseAndTheMiddleDoubleClick) {
  Dialog d;
  CQzRenderStatic control;
  d.Bind(control);
  CQzRenderWnd* view = control.m_pRenderWnd;
  const DWORD before = qztest::FrameSerial(d.control);
  // Marks the control as needing paint. The handler has to validate that area, or Windows would go
  // on generating WM_PAINT; GetUpdateRect returning FALSE below shows that it did.
  control.Invalidate(FALSE);
  control.SendMessage(WM_PAINT);
  EXPECT_GT(qztest::FrameSerial(d.control), before);
  RECT update{};
  EXPECT_FALSE(GetUpdateRect(d.control, &update, FALSE));
  // The arguments are x, y, width and height, so the view should go from 100 x 80 to 90 x 60.
  control.MoveWindow(10, 10, 90, 60);
  EXPECT_EQ(view->GetWidth(), 90);
  EXPECT_EQ(view->GetHeight(), 60);
  // TRUE tells Windows that the background is dealt with, so it is not filled before the scene is
  // drawn.
  EXPECT_EQ(control.SendMessage(WM_ERASEBKGND), TRUE);
  // The double click needs something to frame, so a 10 x 5 face is added and the model's range is
  // recomputed from it.
  auto* patch = new qztest::PatchEntity(control.m_pManage, ENT_FACE, "P");
  patch->Face(0, 0, 10, 5, 0);
  control.m_pManage->AddEtt(patch, 0, 0);
  control.m_pManage->ResetBoundRange(-1, 0, 0);
  // Values that no framing of this small face would give, so a change proves that the double click
  // set the limits anew.
  view->m_dOrthoLeft = -12345.0;
  view->m_dOrthoRight = 12345.0;
  control.SendMessage(WM_MBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
  EXPECT_NE(view->m_dOrthoLeft, -12345.0);
  EXPECT_NE(view->m_dOrthoRight, 12345.0);
}

TEST(RenderStatic, TheTimerTicksOnlyOnceStartedAndAPlanDoubleClickRestartsIt) {
  Dialog d;
  CountedControl control;
  d.Bind(control);
  PumpAfter(30);
  EXPECT_EQ(control.timers, 0);
  // A plan-mode double click kills and starts timer 100 again, even before SetEnableOsnap ...
  control.SetPlanView(2);
  control.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
  PumpAfter(30);
  EXPECT_GT(control.timers, 0);
  // ... whose ticks do nothing while snapping is off.
  EXPECT_EQ(control.m_bEnableOsnap, 0);
  // Stopped and reset to zero so that ticks counted from here on can come from SetEnableOsnap
  // alone.
  control.KillTimer(CQzRenderStatic::kOsnapTimer);
  control.timers = 0;
  control.SetEnableOsnap();
  EXPECT_EQ(control.m_bEnableOsnap, 1);
  // 30 ms spans a few periods of 10 ms, but timer delivery is not exact, so the check asks for
  // some ticks and not for a number.
  PumpAfter(30);
  EXPECT_GT(control.timers, 0);
}

TEST(RenderStatic, TheWindowClassIsRegisteredOnceAndAFailureRaisesTheResourceException) {
  // Constructing the object is enough to register the class; no window is made in this test.
  CQzRenderStatic control;
  WNDCLASS wc{};
  ASSERT_TRUE(GetClassInfo(qz::RenderModuleHandle(), "RenderStatic", &wc));
  // Without CS_DBLCLKS Windows would never send the double click messages that the control
  // handles.
  EXPECT_EQ(wc.style, static_cast<UINT>(CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
  EXPECT_EQ(wc.lpfnWndProc, &DefWindowProcA);
  EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(16)));
  EXPECT_EQ(wc.hCursor, LoadCursor(qz::RenderModuleHandle(), IDC_ARROW));
  CQzRenderStatic again;  // registered already: nothing to do
  // With every class atom in use the class cannot be registered.
  ASSERT_TRUE(UnregisterClass("RenderStatic", qz::RenderModuleHandle()));
  std::vector<std::string> names;
  WNDCLASS filler{};
  filler.lpfnWndProc = &DefWindowProcA;
  for (int i = 0;; ++i) {
    // The pointer handed to RegisterClass is taken afresh from names.back() each round, because
    // push_back may move the earlier strings.
    names.push_back("QzFiller" + std::to_string(i));
    filler.lpszClassName = names.back().c_str();
    if (RegisterClass(&filler) == 0) break;
    // Ends the test if registration never fails, instead of looping for ever.
    ASSERT_LT(i, 0x4000);
  }
  bool thrown = false;
  try {
    CQzRenderStatic refused;
  } catch (CResourceException* e) {
    e->Delete();
    thrown = true;
  }
  EXPECT_TRUE(thrown);
  // Gives the atoms back so that the class can be registered again. The last name is the one that
  // was refused, and unregistering it simply fails.
  for (const std::string& name : names) UnregisterClass(name.c_str(), nullptr);
  CQzRenderStatic registeredAgain;
  EXPECT_TRUE(GetClassInfo(qz::RenderModuleHandle(), "RenderStatic", &wc));
}

// Counts the hover ticks that reach the current action.
class HoverCounter : public CQzActionBase {
 public:
  void OnRealTimeSelection(CQzRenderWnd*) override { ++ticks; }
  int ticks = 0;
};

// SetAt just overwrites the pointer stored under key 0, so the action already there is deleted
// first. The counter stays in the view's map, and callers use the returned pointer for reading.
HoverCounter* InstallCounter(CQzRenderWnd& view) {
  CQzActionBase* old = nullptr;
  if (view.m_mapAction.Lookup(0, old)) delete old;
  auto* counter = new HoverCounter;
  view.m_mapAction.SetAt(0, counter);
  return counter;
}

TEST(RenderStatic, WithoutPlanViewALeftDragRotatesAndTheReleaseReturnsToAction0) {
  Dialog d;
  CQzRenderStatic control;
  d.Bind(control);
  // The press makes action 4 current, moves it to step 1 and captures the mouse, so that the
  // release arrives even outside the control.
  control.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
  EXPECT_EQ(control.m_pRenderWnd->GetActionTypeCur(), 4);
  EXPECT_EQ(control.m_pRenderWnd->GetAction(4)->m_nStep, 1);
  EXPECT_EQ(GetCapture(), d.control);
  control.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, 25));
  EXPECT_EQ(control.m_pRenderWnd->GetActionTypeCur(), 0);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST(RenderStatic, TheHoverTickRunsOverTheControlWithAction0AndNotWhileHidden) {
  Dialog d;
  // The hover tick needs a visible control, and a child counts as visible only while its parent is
  // shown.
  d.window.ShowWindow(SW_SHOW);
  CQzRenderStatic control;
  d.Bind(control);
  HoverCounter* counter = InstallCounter(*control.m_pRenderWnd);
  RECT r{};
  GetWindowRect(d.control, &r);
  SetCursorPos(r.left + 5, r.top + 5);
  control.SendMessage(WM_TIMER, CQzRenderStatic::kOsnapTimer);
  EXPECT_EQ(counter->ticks, 0);  // snapping off
  // This may start the real timer too, but the test never pumps the queue, so the ticks counted
  // are exactly those sent by hand.
  control.SetEnableOsnap();
  SetFocus(nullptr);
  control.SendMessage(WM_TIMER, CQzRenderStatic::kOsnapTimer);
  EXPECT_EQ(counter->ticks, 1);  // no focus, action 0 current
  control.SendMessage(WM_TIMER, 99);
  EXPECT_EQ(counter->ticks, 1);
  SetCursorPos(r.right + 5, r.top + 5);
  control.SendMessage(WM_TIMER, CQzRenderStatic::kOsnapTimer);
  EXPECT_EQ(counter->ticks, 1);  // the cursor is elsewhere
  // The cursor goes back over the control first, so that being hidden is the one reason left for
  // the missing tick.
  SetCursorPos(r.left + 5, r.top + 5);
  d.window.ShowWindow(SW_HIDE);
  control.SendMessage(WM_TIMER, CQzRenderStatic::kOsnapTimer);
  EXPECT_EQ(counter->ticks, 1);  // hidden
  SetCursorPos(0, 0);
}

}  // namespace
