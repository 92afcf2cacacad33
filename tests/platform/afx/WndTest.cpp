/*
 * Checks the life of a CWnd from creation to destruction: the messages it gets, its rectangles,
 * painting, capture, focus and timers. TestWnd logs each message before handling it, and the tests
 * compare that log with the expected sequence. The fixture pumps and clears the log after creating
 * its two windows, so a test sees only what it causes itself. Frame and view share one log, which
 * also shows the order of messages between them; Messages() picks out those of one window.
 */
#include "platform/afx/Wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/Clock.h"

namespace {

struct Logged {
  std::string window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class TestWnd : public CWnd {
 public:
  TestWnd(std::string name, std::vector<Logged>* log) : m_name(std::move(name)), m_log(log) {}
  // Returned from WM_CREATE; -1 makes the creation fail.
  LRESULT createResult = 0;
  int ncDestroyed = 0;
  // A copy, since the structure behind lParam belongs to the creation call and is not kept for
  // later.
  CREATESTRUCT created{};

  std::vector<UINT> Messages() const {
    std::vector<UINT> out;
    for (const Logged& l : *m_log) {
      if (l.window == m_name) out.push_back(l.message);
    }
    return out;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    m_log->push_back(Logged{m_name, message, wParam, lParam});
    if (message == WM_CREATE) {
      created = *reinterpret_cast<CREATESTRUCT*>(lParam);
      return createResult;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  // Counts the last call a window object gets, which also comes when creation is refused.
  void PostNcDestroy() override { ++ncDestroyed; }

 private:
  std::string m_name;
  std::vector<Logged>* m_log;
};

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A visible top-level frame at (100, 50), 400 x 300, with a visible child at (10, 20), 200 x 100.
class WndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame.Create("Frame", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 50, 500, 350}, nullptr, 0));
    ASSERT_TRUE(view.Create("RenderStatic", "", WS_CHILD | WS_VISIBLE, RECT{10, 20, 210, 120}, &frame, 7));
    qz::PumpMessages();
    log.clear();
  }
  // The clock setting outlives the test object, so it is put back even for tests that never
  // changed it.
  void TearDown() override { qz::UseManualClock(false); }

  // Declared before the windows that keep its address, and so destroyed after them.
  std::vector<Logged> log;
  TestWnd frame{"frame", &log};
  TestWnd view{"view", &log};
};

TEST_F(WndTest, CreateSendsCreateThenSizeAndMapsTheHandle) {
  // A log of its own keeps the messages of this window apart from those of the fixture.
  std::vector<Logged> own;
  TestWnd w("w", &own);
  ASSERT_TRUE(w.Create("Static", "", WS_CHILD, RECT{0, 0, 30, 40}, &frame, 3));
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[0].message, static_cast<UINT>(WM_CREATE));
  EXPECT_EQ(w.created.cx, 30);
  EXPECT_EQ(w.created.cy, 40);
  EXPECT_EQ(w.created.hwndParent, frame.m_hWnd);
  EXPECT_EQ(reinterpret_cast<UINT_PTR>(w.created.hMenu), 3u);
  EXPECT_EQ(own[1].message, static_cast<UINT>(WM_SIZE));
  EXPECT_EQ(own[1].lParam, MAKELPARAM(30, 40));
  EXPECT_EQ(CWnd::FromHandle(w.m_hWnd), &w);
  EXPECT_EQ(w.GetParent(), &frame);
  EXPECT_EQ(w.GetSafeHwnd(), w.m_hWnd);
  char name[32];
  GetClassName(view, name, sizeof name);
  EXPECT_STREQ(name, "RenderStatic");

  TestWnd refused("refused", &own);
  refused.createResult = -1;
  EXPECT_FALSE(refused.Create("Static", "", WS_CHILD, RECT{0, 0, 1, 1}, &frame, 4));
  EXPECT_EQ(refused.m_hWnd, nullptr);
  // The refused window was taken down again: no handle is left, and PostNcDestroy ran once.
  EXPECT_EQ(refused.ncDestroyed, 1);
}

TEST_F(WndTest, RectanglesAndCoordinates) {
  RECT r;
  view.GetWindowRect(&r);
  // The child's place counts from the frame's corner: 100 + 10 = 110 and 50 + 20 = 70, then 200 x
  // 100 more gives 310 and 170.
  EXPECT_TRUE(SameRect(r, RECT{110, 70, 310, 170}));
  view.GetClientRect(&r);
  EXPECT_TRUE(SameRect(r, RECT{0, 0, 200, 100}));
  POINT p{115, 75};
  view.ScreenToClient(&p);
  // 115 - 110 = 5 and 75 - 70 = 5.
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 5);
  view.ClientToScreen(&p);
  EXPECT_EQ(p.x, 115);
  EXPECT_EQ(p.y, 75);
  RECT client{0, 0, 200, 100};
  view.ClientToScreen(&client);
  EXPECT_TRUE(SameRect(client, RECT{110, 70, 310, 170}));

  // A move keeps the size and sends no WM_SIZE; a resize does.
  EXPECT_TRUE(view.SetWindowPos(&CWnd::wndTop, 30, 40, 999, 999, SWP_NOSIZE));
  view.GetWindowRect(&r);
  // SWP_NOSIZE makes the 999 x 999 count for nothing: 100 + 30 = 130, 50 + 40 = 90, and the size
  // stays 200 x 100.
  EXPECT_TRUE(SameRect(r, RECT{130, 90, 330, 190}));
  EXPECT_TRUE(view.Messages().empty());
  view.MoveWindow(0, 0, 50, 60);
  view.GetWindowRect(&r);
  EXPECT_TRUE(SameRect(r, RECT{100, 50, 150, 110}));
  ASSERT_EQ(view.Messages(), (std::vector<UINT>{WM_SIZE}));
  EXPECT_EQ(log.back().lParam, MAKELPARAM(50, 60));
}

TEST_F(WndTest, VisibilityAndPainting) {
  view.Invalidate();
  view.Invalidate();
  qz::PumpMessages();
  EXPECT_EQ(view.Messages(), (std::vector<UINT>{WM_PAINT}));  // one paint for both

  log.clear();
  // ShowWindow returns whether the window was visible before the call, hence TRUE for hiding and
  // FALSE for showing again.
  EXPECT_TRUE(frame.ShowWindow(SW_HIDE));
  EXPECT_FALSE(view.IsWindowVisible());  // its parent is hidden
  view.Invalidate();
  qz::PumpMessages();
  // A hidden window gets no paint; the one expected further down arrives after the frame is shown.
  EXPECT_TRUE(view.Messages().empty());
  EXPECT_FALSE(frame.ShowWindow(SW_SHOW));
  EXPECT_TRUE(view.IsWindowVisible());
  qz::PumpMessages();
  EXPECT_EQ(view.Messages(), (std::vector<UINT>{WM_PAINT}));
  EXPECT_EQ(frame.Messages(), (std::vector<UINT>{WM_SHOWWINDOW, WM_SHOWWINDOW, WM_PAINT}));
}

TEST_F(WndTest, CaptureAndFocusTellTheWindowThatLosesThem) {
  // SetCapture and SetFocus return the window that held the capture or focus before, null when
  // none of ours did.
  EXPECT_EQ(view.SetCapture(), nullptr);
  EXPECT_EQ(CWnd::GetCapture(), &view);
  ReleaseCapture();
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_EQ(view.Messages(), (std::vector<UINT>{WM_CAPTURECHANGED}));

  log.clear();
  frame.SetFocus();
  EXPECT_EQ(view.SetFocus(), &frame);
  EXPECT_EQ(CWnd::GetFocus(), &view);
  // The frame hears of both changes: it gains the focus and then loses it to the view.
  EXPECT_EQ(frame.Messages(), (std::vector<UINT>{WM_SETFOCUS, WM_KILLFOCUS}));
  EXPECT_EQ(view.Messages(), (std::vector<UINT>{WM_SETFOCUS}));
}

TEST_F(WndTest, TimersReachTheWindowProcedure) {
  // With the manual clock, time moves only by AdvanceManualClock, so the 10 ms timer is due
  // exactly once.
  qz::UseManualClock(true);
  EXPECT_EQ(view.SetTimer(100, 10, nullptr), 100u);
  qz::AdvanceManualClock(10);
  qz::PumpMessages();
  ASSERT_EQ(view.Messages(), (std::vector<UINT>{WM_TIMER}));
  EXPECT_EQ(log.back().wParam, 100u);
  EXPECT_TRUE(view.KillTimer(100));
}

TEST_F(WndTest, DestroyingTheParentDestroysTheChildFirst) {
  // Kept aside because destruction sets m_hWnd to null.
  HWND child = view.m_hWnd;
  EXPECT_TRUE(frame.DestroyWindow());
  std::vector<std::string> order;
  // Anything but WM_DESTROY is labelled "ncdestroy", so a stray message would lengthen the list
  // and fail the comparison.
  for (const Logged& l : log) order.push_back(l.window + (l.message == WM_DESTROY ? " destroy" : " ncdestroy"));
  EXPECT_EQ(order, (std::vector<std::string>{"frame destroy", "view destroy", "view ncdestroy", "frame ncdestroy"}));
  EXPECT_EQ(view.m_hWnd, nullptr);
  EXPECT_EQ(frame.m_hWnd, nullptr);
  EXPECT_EQ(view.ncDestroyed, 1);
  EXPECT_EQ(CWnd::FromHandle(child), nullptr);
  EXPECT_FALSE(IsWindow(child));
  // With no window left, sending yields 0 and posting reports failure.
  EXPECT_EQ(view.SendMessage(WM_USER), 0);
  EXPECT_FALSE(view.PostMessage(WM_USER));
}

}  // namespace
