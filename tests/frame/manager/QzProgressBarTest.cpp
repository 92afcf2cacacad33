/*
 * Checks the messages a CQzProgressBar sends by giving it a window that records them. RecordingWnd
 * turns each WM_REGMSG_SETPROGRESSBAR message into a Report, and the tests compare the whole
 * recorded list with the expected one. The bar lives in an inner block so that its destructor,
 * which sends a closing report of its own, has run before the comparison. The reports go to the
 * window handle given to the constructor or, without one, to the application's main window, so
 * m_pMainWnd is set before the bar is used.
 */
#include "frame/manager/QzProgressBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"

namespace {

struct Report {
  // Keeps a null text apart from an empty one, since both leave text empty: Start("") is recorded
  // as {true, "", 0}, a close as {false, "", -1}.
  bool hasText;
  std::string text;  // copied: the pointer is valid only during the call
  LPARAM value;
  bool operator==(const Report& o) const { return hasText == o.hasText && text == o.text && value == o.value; }
};

// A window that keeps every progress report it receives.
class RecordingWnd : public CWnd {
 public:
  RecordingWnd() { EXPECT_TRUE(Create("Frame", "", WS_OVERLAPPEDWINDOW, RECT{0, 0, 200, 100}, nullptr, 0)); }
  std::vector<Report> got;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_REGMSG_SETPROGRESSBAR) {
      const char* text = reinterpret_cast<const char*>(wParam);
      got.push_back({text != nullptr, text != nullptr ? text : "", lParam});
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Sent once by Stop and once more by the destructor, so a bar that is never stopped still closes
// once.
const Report kClose{false, "", -1};

TEST(QzProgressBar, ReaderSequenceReachesTheMainWindowAndClosesTwice) {
  RecordingWnd main;
  CWinApp app;
  app.m_pMainWnd = &main;
  {
    CQzProgressBar bar(nullptr);
    bar.Start("");
    for (LONG i = 1; i <= 3; ++i) bar.SetPos(i, 3, "%d/%d Reading...", i, 3);
    bar.Stop();
  }
  app.m_pMainWnd = nullptr;
  EXPECT_EQ(main.got, (std::vector<Report>{{true, "", 0},
                                           {true, "1/3 Reading...", 33},
                                           {true, "2/3 Reading...", 66},
                                           {true, "3/3 Reading...", 100},
                                           kClose,
                                           kClose}));
}

TEST(QzProgressBar, PercentagesOfEachForm) {
  struct Case {
    const char* name;
    // A lambda without captures converts to this plain function pointer, so each row can carry its
    // own call.
    void (*report)(CQzProgressBar&);
    Report expected;
  };
  const Case cases[] = {
      {"percent with text", [](CQzProgressBar& b) { b.SetPos(45, CString("Saving")); }, {true, "Saving", 45}},
      {"percent with format", [](CQzProgressBar& b) { b.SetPos(7, "%s %d", CString("Beam"), 7); }, {true, "Beam 7", 7}},
      {"not clamped", [](CQzProgressBar& b) { b.SetPos(150, CString("x")); }, {true, "x", 150}},
      {"counts with text", [](CQzProgressBar& b) { b.SetPos(1, 3, CString("a")); }, {true, "a", 33}},
      // Divided before it is scaled: 0.29 × 100 lies just below 29.
      {"order of operations", [](CQzProgressBar& b) { b.SetPos(29, 100, CString("b")); }, {true, "b", 28}},
      {"truncated towards zero", [](CQzProgressBar& b) { b.SetPos(-1, 3, CString("c")); }, {true, "c", -33}},
      {"zero total", [](CQzProgressBar& b) { b.SetPos(5, 0, "%d of none", 5); }, {true, "5 of none", 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new window for each case keeps the reports of earlier cases out of the comparison.
    RecordingWnd target;
    {
      CQzProgressBar bar(target.m_hWnd);
      c.report(bar);
    }
    EXPECT_EQ(target.got, (std::vector<Report>{c.expected, kClose}));
  }
}

TEST(QzProgressBar, BoundWindowGetsTheReportsInsteadOfTheMainWindow) {
  RecordingWnd main;
  RecordingWnd bound;
  CWinApp app;
  app.m_pMainWnd = &main;
  {
    CQzProgressBar bar(bound.m_hWnd);
    bar.SetPos(10, CString("t"));
  }
  app.m_pMainWnd = nullptr;
  EXPECT_TRUE(main.got.empty());
  EXPECT_EQ(bound.got, (std::vector<Report>{{true, "t", 10}, kClose}));
}

TEST(QzProgressBar, WithoutAMainWindowNothingIsSent) {
  RecordingWnd bystander;
  {
    CQzProgressBar bar;  // no application object at all
    bar.Start("a");
    bar.SetPos(1, 2, "%d", 1);
  }
  {
    CWinApp app;  // an application without a main window
    CQzProgressBar bar;
    bar.SetPos(50, CString("b"));
  }
  EXPECT_TRUE(bystander.got.empty());
  // A report that was posted instead of sent would not reach bystander until messages were
  // dispatched, so the thread's queue is checked as well.
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));  // nor queued for the thread
}

}  // namespace
