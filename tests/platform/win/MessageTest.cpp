#include "platform/win/Message.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win/Clock.h"
#include "platform/win/CodePage.h"
#include "platform/win/Input.h"
#include "platform/win/Thread.h"
#include "platform/win/Window.h"

namespace {

// Registered while the test program's statics are made, before those of the
// platform library (the linker puts this object first).
const UINT g_progressAtLoad = RegisterWindowMessage("WM_REGMSG_SETPROGRESSBAR");
const UINT g_tooltipAtLoad = RegisterWindowMessage("WM_REGMSG_STATS_TOOLTIP");

// A window procedure that records what it got and on which thread.
struct Seen {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD thread;
};
thread_local std::vector<Seen>* t_seen = nullptr;
std::vector<Seen> g_seenByMain;

const UINT kDouble = WM_APP + 1;    // answers wParam * 2
const UINT kRelay = WM_APP + 2;     // sends kDouble to the window in lParam and answers its answer + 1
const UINT kOrdered = WM_APP + 3;

HWND g_mainWindow = nullptr;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (t_seen != nullptr) t_seen->push_back(Seen{message, wParam, lParam, GetCurrentThreadId()});
  if (message == kDouble) return static_cast<LRESULT>(wParam * 2);
  if (message == kRelay) return SendMessage(reinterpret_cast<HWND>(lParam), kDouble, wParam, 0) + 1;
  return DefWindowProc(window, message, wParam, lParam);
}

HWND MakeWindow(DWORD style = WS_VISIBLE) {
  return qz::CreateWindowObject(&RecordingProc, "Test", "", style, 0, RECT{0, 0, 100, 100}, nullptr);
}

// Pumps until WM_QUIT; a thread timer fails the test rather than let it hang.
void PumpUntilQuit() {
  UINT_PTR watchdog = SetTimer(nullptr, 0, 10000, nullptr);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    ASSERT_FALSE(msg.message == WM_TIMER && msg.wParam == watchdog) << "no WM_QUIT within 10 s";
    DispatchMessage(&msg);
  }
  KillTimer(nullptr, watchdog);
}

class MessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_seenByMain.clear();
    t_seen = &g_seenByMain;
    g_mainWindow = MakeWindow();
    qz::PumpMessages();  // the first paint
    g_seenByMain.clear();
  }
  void TearDown() override {
    DestroyWindow(g_mainWindow);
    t_seen = nullptr;
    qz::UseManualClock(false);
  }
};

DWORD WINAPI SendDoubleAndQuit(LPVOID mainThread) {
  LRESULT r = SendMessage(g_mainWindow, kDouble, 21, 0);
  PostThreadMessage(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(mainThread)), WM_QUIT, 0, 0);
  return static_cast<DWORD>(r);
}

TEST_F(MessageTest, SendFromAWorkerRunsOnTheWindowsThreadAndReturnsItsResult) {
  DWORD mainThread = GetCurrentThreadId();
  HANDLE worker = CreateThread(nullptr, 0, &SendDoubleAndQuit,
                               reinterpret_cast<LPVOID>(static_cast<UINT_PTR>(mainThread)), 0, nullptr);
  PumpUntilQuit();
  ASSERT_EQ(WaitForSingleObject(worker, INFINITE), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeThread(worker, &code);
  EXPECT_EQ(code, 42u);
  ASSERT_EQ(g_seenByMain.size(), 1u);
  EXPECT_EQ(g_seenByMain[0].message, kDouble);
  EXPECT_EQ(g_seenByMain[0].thread, mainThread);
  CloseHandle(worker);
}

// Both threads own a window and send to each other's window at the same time,
// and the worker's handler sends back while the main thread waits for it.
struct CrossParams {
  DWORD mainThread;
  HANDLE windowReady;
  HANDLE sendNow;
  HWND workerWindow = nullptr;
  LRESULT relayed = 0;
};

DWORD WINAPI CrossSender(LPVOID p) {
  auto* params = static_cast<CrossParams*>(p);
  std::vector<Seen> seen;
  t_seen = &seen;
  params->workerWindow = MakeWindow();
  SetEvent(params->windowReady);
  WaitForSingleObject(params->sendNow, INFINITE);
  params->relayed = SendMessage(g_mainWindow, kRelay, 5, reinterpret_cast<LPARAM>(params->workerWindow));
  PostThreadMessage(params->mainThread, WM_QUIT, 0, 0);
  PumpUntilQuit();  // until the main thread is done sending to this thread's window
  DestroyWindow(params->workerWindow);
  t_seen = nullptr;
  return 0;
}

TEST_F(MessageTest, TwoThreadsSendingToEachOtherDoNotDeadlock) {
  CrossParams params;
  params.mainThread = GetCurrentThreadId();
  params.windowReady = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  params.sendNow = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  DWORD workerId = 0;
  HANDLE worker = CreateThread(nullptr, 0, &CrossSender, &params, 0, &workerId);
  WaitForSingleObject(params.windowReady, INFINITE);
  SetEvent(params.sendNow);
  // While this waits, the worker's relay reaches the main window and sends back to the worker's.
  LRESULT direct = SendMessage(params.workerWindow, kRelay, 7, reinterpret_cast<LPARAM>(g_mainWindow));
  PumpUntilQuit();
  PostThreadMessage(workerId, WM_QUIT, 0, 0);
  ASSERT_EQ(WaitForSingleObject(worker, INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(direct, 15);          // 7 * 2 by the main window, + 1 by the worker's
  EXPECT_EQ(params.relayed, 11);  // 5 * 2 by the worker's window, + 1 by the main one
  for (const Seen& s : g_seenByMain) EXPECT_EQ(s.thread, params.mainThread);
  CloseHandle(worker);
  CloseHandle(params.windowReady);
  CloseHandle(params.sendNow);
}

DWORD WINAPI PostNumbers(LPVOID) {
  for (WPARAM i = 0; i < 100; ++i) PostMessage(g_mainWindow, kOrdered, i, 1);
  return 0;
}

TEST_F(MessageTest, PostedMessagesArriveInTheOrderPosted) {
  qz::ThreadStartGate gate;
  HANDLE worker = CreateThread(nullptr, 0, &PostNumbers, nullptr, 0, nullptr);
  for (WPARAM i = 0; i < 100; ++i) PostMessage(g_mainWindow, kOrdered, i, 0);
  gate.Open();
  WaitForSingleObject(worker, INFINITE);
  CloseHandle(worker);
  EXPECT_EQ(qz::PumpMessages(), 200);
  WPARAM next[2] = {0, 0};
  for (const Seen& s : g_seenByMain) {
    ASSERT_EQ(s.message, kOrdered);
    EXPECT_EQ(s.wParam, next[s.lParam]++) << "from " << (s.lParam ? "the worker" : "the main thread");
  }
  EXPECT_EQ(next[0], 100u);
  EXPECT_EQ(next[1], 100u);
  // The main thread's own posts were all made before the worker started.
  EXPECT_EQ(g_seenByMain.front().lParam, 0);
  EXPECT_EQ(g_seenByMain.back().lParam, 1);
}

TEST_F(MessageTest, QueueOrderIsSentPostedQuitPaintTimer) {
  qz::UseManualClock(true);
  SetTimer(g_mainWindow, 9, 50, nullptr);
  qz::AdvanceManualClock(50);
  InvalidateRect(g_mainWindow, nullptr, TRUE);
  PostQuitMessage(3);
  PostMessage(g_mainWindow, kOrdered, 1, 0);
  std::vector<UINT> order;
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) order.push_back(msg.message);
  EXPECT_EQ(order, (std::vector<UINT>{kOrdered, WM_QUIT, WM_PAINT, WM_TIMER}));
  KillTimer(g_mainWindow, 9);
}

TEST_F(MessageTest, RegisteredMessagesAreStablePerNameAlsoFromStaticInitialisers) {
  // The later name first: a table that lost the load-time names would hand out their ids again.
  UINT tooltip = RegisterWindowMessage("WM_REGMSG_STATS_TOOLTIP");
  UINT progress = RegisterWindowMessage("WM_REGMSG_SETPROGRESSBAR");
  EXPECT_EQ(tooltip, g_tooltipAtLoad);
  EXPECT_EQ(progress, g_progressAtLoad);
  EXPECT_NE(RegisterWindowMessage("WM_REGMSG_OTHER"), progress);
  EXPECT_GE(progress, 0xC000u);
  EXPECT_GE(tooltip, 0xC000u);
  EXPECT_NE(progress, tooltip);
  EXPECT_EQ(RegisterWindowMessage("wm_regmsg_stats_tooltip"), tooltip);  // names ignore case
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

TEST_F(MessageTest, TimersFireOnlyWhenTheThreadPumpsAndOncePerReading) {
  qz::UseManualClock(true);
  ASSERT_EQ(SetTimer(g_mainWindow, 100, 10, nullptr), 100u);
  qz::AdvanceManualClock(35);  // three periods go by without pumping
  EXPECT_TRUE(g_seenByMain.empty());
  EXPECT_EQ(qz::PumpMessages(), 1);  // one WM_TIMER, however late
  ASSERT_EQ(g_seenByMain.size(), 1u);
  EXPECT_EQ(g_seenByMain[0].message, static_cast<UINT>(WM_TIMER));
  EXPECT_EQ(g_seenByMain[0].wParam, 100u);
  qz::AdvanceManualClock(9);
  EXPECT_EQ(qz::PumpMessages(), 0);  // the period counts from the last reading
  qz::AdvanceManualClock(1);
  EXPECT_EQ(qz::PumpMessages(), 1);
  EXPECT_TRUE(KillTimer(g_mainWindow, 100));
  qz::AdvanceManualClock(1000);
  EXPECT_EQ(qz::PumpMessages(), 0);
  EXPECT_FALSE(KillTimer(g_mainWindow, 100));
}

int g_timerProcCalls = 0;
void CALLBACK CountTimer(HWND, UINT, UINT_PTR, DWORD) { ++g_timerProcCalls; }

TEST_F(MessageTest, ThreadTimersCallTheirProcedureAndGetMessageWaitsForThem) {
  g_timerProcCalls = 0;
  UINT_PTR id = SetTimer(nullptr, 0, 20, &CountTimer);
  ASSERT_NE(id, 0u);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));  // waits on the real clock
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
  EXPECT_EQ(msg.hwnd, nullptr);
  DispatchMessage(&msg);
  EXPECT_EQ(g_timerProcCalls, 1);
  EXPECT_TRUE(g_seenByMain.empty());
  KillTimer(nullptr, id);
}

TEST_F(MessageTest, TranslateTypesCharactersByTheKeyStates) {
  struct Case {
    WPARAM key;
    bool shift, caps, control;
    WPARAM typed;  // 0: nothing
  } cases[] = {
      {'A', false, false, false, 'a'}, {'A', true, false, false, 'A'}, {'A', false, true, false, 'A'},
      {'A', true, true, false, 'a'},   {'C', false, false, true, 3},   {'7', false, false, false, '7'},
      {'7', true, false, false, 0},    {VK_RETURN, false, false, false, '\r'}, {VK_F1, false, false, false, 0},
      {VK_NUMPAD4, false, false, false, '4'},
  };
  for (const Case& c : cases) {
    qz::SetKeyState(VK_SHIFT, c.shift);
    qz::SetKeyState(VK_CAPITAL, false, c.caps);
    qz::SetKeyState(VK_CONTROL, c.control);
    PostMessage(g_mainWindow, kOrdered, 0, 0);
    MSG key{};
    key.hwnd = g_mainWindow;
    key.message = WM_KEYDOWN;
    key.wParam = c.key;
    EXPECT_TRUE(TranslateMessage(&key));
    MSG next;
    ASSERT_TRUE(PeekMessage(&next, nullptr, 0, 0, PM_REMOVE));
    if (c.typed != 0) {
      EXPECT_EQ(next.message, static_cast<UINT>(WM_CHAR)) << c.key;
      EXPECT_EQ(next.wParam, c.typed) << c.key;
      ASSERT_TRUE(PeekMessage(&next, nullptr, 0, 0, PM_REMOVE));
    }
    EXPECT_EQ(next.message, kOrdered) << c.key;
  }
  qz::ClearKeyStates();
}

TEST_F(MessageTest, MessagesToAGoneWindowOrThreadFail) {
  HWND window = MakeWindow();
  DestroyWindow(window);
  EXPECT_EQ(SendMessage(window, kDouble, 1, 0), 0);
  EXPECT_FALSE(PostMessage(window, kDouble, 1, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_FALSE(PostThreadMessage(0x7FFFFFFF, WM_NULL, 0, 0));
  MSG msg;
  EXPECT_EQ(GetMessage(&msg, window, 0, 0), -1);
}

}  // namespace
