#include "geometry/ThreadWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/Clock.h"
#include "platform/win/Thread.h"

namespace {

std::atomic<int> g_destroyed{0};

// A worker whose job is a function of the test; it counts its destructions.
// The job lives in the derived part, so the destructor waits before it goes.
class TestWork : public CThreadWork {
 public:
  explicit TestWork(std::function<UINT(TestWork&)> job) : m_job(std::move(job)) {}
  ~TestWork() override {
    WaitIdle();
    ++g_destroyed;
  }
  UINT DoWork() override { return m_job(*this); }

 private:
  std::function<UINT(TestWork&)> m_job;
};

// Begins the job while new threads are held back, so that the CWinThread can
// be kept (not auto-deleted) for its exit code.
CWinThread* BeginKept(CThreadWork& work, CWnd* pWnd = nullptr, UINT nMsg = 0) {
  qz::ThreadStartGate gate;
  if (!work.Begin(pWnd, nMsg)) return nullptr;
  CWinThread* pThread = work.m_pThread;
  pThread->m_bAutoDelete = FALSE;
  return pThread;
}

DWORD ExitCodeOf(CWinThread* pThread) {
  EXPECT_EQ(WaitForSingleObject(pThread->m_hThread, 10000), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeThread(pThread->m_hThread, &code);
  delete pThread;
  return code;
}

// Records what the worker posts; the text of PostNotifyText is read on arrival.
struct Posted {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  std::string text;
};

const UINT kNotify = WM_APP + 50;
const UINT kAsk = WM_APP + 51;  // answers wParam + 1

class OwnerWnd : public CWnd {
 public:
  std::vector<Posted> posted;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kNotify) {
      posted.push_back(Posted{message, wParam, lParam, wParam >= 3 ? reinterpret_cast<LPCSTR>(lParam) : ""});
      return 0;
    }
    if (message == kAsk) return static_cast<LRESULT>(wParam + 1);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class ThreadWorkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_destroyed = 0;
    ASSERT_TRUE(m_owner.Create("Owner", "", 0, RECT{0, 0, 10, 10}, nullptr, 0));
  }
  OwnerWnd m_owner;
};

TEST_F(ThreadWorkTest, ResultBecomesTheExitCodeAndTheObjectIdle) {
  bool postedToWorker = true;
  // The job waits until the running state has been checked: a short job could
  // otherwise finish and clear the thread field first.
  std::atomic<bool> checked{false};
  TestWork work([&](TestWork& self) {
    self.PostNotify(1, 2);  // no window: not even a thread message
    MSG msg;
    postedToWorker = PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) != FALSE;
    while (!checked) Sleep(1);
    return 7u;
  });
  EXPECT_EQ(work.m_pThread.load(), nullptr);
  CWinThread* pThread = BeginKept(work, nullptr, kNotify);
  ASSERT_NE(pThread, nullptr);
  EXPECT_EQ(work.m_pThread.load(), pThread);
  checked = true;
  EXPECT_EQ(ExitCodeOf(pThread), 7u);
  EXPECT_EQ(work.m_nResult, 7u);
  EXPECT_EQ(work.m_pThread.load(), nullptr);
  EXPECT_EQ(work.m_hWndOwner, nullptr);
  EXPECT_FALSE(postedToWorker);
  EXPECT_EQ(g_destroyed, 0);  // no auto-delete
}

TEST_F(ThreadWorkTest, AbortIsSeenByTheJobAndClearedByBegin) {
  std::atomic<bool> started{false};
  TestWork work([&](TestWork& self) {
    started = true;
    UINT polls = 0;
    while (!self.IsAbort()) {
      Sleep(1);
      ++polls;
    }
    return polls > 0 ? 3u : 4u;
  });
  CWinThread* pThread = BeginKept(work);
  while (!started) Sleep(1);
  Sleep(10);
  work.Abort(TRUE);
  EXPECT_TRUE(work.IsAbort());
  EXPECT_EQ(ExitCodeOf(pThread), 3u);
  work.Abort(FALSE);
  EXPECT_FALSE(work.IsAbort());

  TestWork again([](TestWork& self) { return self.IsAbort() ? 1u : 2u; });
  again.Abort(TRUE);
  EXPECT_EQ(ExitCodeOf(BeginKept(again)), 2u);
}

// A job that uses no member of its object, so that the base destructor's own
// wait is what keeps it safe.
std::atomic<bool> g_started{false}, g_go{false}, g_returned{false};
class GlobalWork : public CThreadWork {
 public:
  UINT DoWork() override {
    g_started = true;
    while (!g_go) Sleep(1);
    Sleep(20);
    g_returned = true;
    return 0;
  }
};

TEST_F(ThreadWorkTest, DeletingARunningObjectWaitsForTheJob) {
  g_started = g_go = g_returned = false;
  auto* work = new GlobalWork;
  ASSERT_TRUE(work->Begin(nullptr, 0));
  while (!g_started) Sleep(1);
  std::thread release([] {
    Sleep(30);
    g_go = true;
  });
  delete work;
  EXPECT_TRUE(g_returned);
  release.join();

  delete new TestWork([](TestWork&) { return 0u; });  // idle: nothing to wait for
  EXPECT_EQ(g_destroyed, 1);
}

// Run under AddressSanitizer: the owner deletes the object the moment it
// counts as idle, while the worker is still leaving ThreadProc.
TEST_F(ThreadWorkTest, DeletingTheMomentTheJobEndsIsSafe) {
  for (int i = 0; i < 200; ++i) {
    auto* work = new TestWork([](TestWork&) { return 5u; });
    ASSERT_TRUE(work->Begin(nullptr, 0));
    while (work->m_pThread.load() != nullptr) std::this_thread::yield();
    EXPECT_EQ(work->m_nResult, 5u);
    delete work;
  }
  EXPECT_EQ(g_destroyed, 200);
}

TEST_F(ThreadWorkTest, AutoDeleteFreesTheObjectOnceAndKeepsTheExitCode) {
  auto* work = new TestWork([](TestWork&) { return 9u; });
  work->m_bAutoDelete = TRUE;
  CWinThread* pThread = BeginKept(*work);
  EXPECT_EQ(ExitCodeOf(pThread), 9u);
  EXPECT_EQ(g_destroyed, 1);

  for (int i = 0; i < 50; ++i) {
    auto* quick = new TestWork([](TestWork&) { return 1u; });
    quick->m_bAutoDelete = TRUE;
    ASSERT_TRUE(quick->Begin(nullptr, 0));  // not touched again
  }
  for (int n = 0; n < 10000 && g_destroyed < 51; ++n) Sleep(1);
  EXPECT_EQ(g_destroyed, 51);
}

// The job sends to a window of the thread that is deleting the object; the
// deleting thread handles the message while it waits.
TEST_F(ThreadWorkTest, AJobSendingToTheDeletingThreadDoesNotDeadlock) {
  std::atomic<bool> started{false};
  LRESULT answer = 0;
  auto* work = new TestWork([&](TestWork& self) {
    started = true;
    Sleep(20);  // the owner is in the destructor by now
    answer = SendMessage(self.m_hWndOwner, kAsk, 41, 0);
    return 0u;
  });
  ASSERT_TRUE(work->Begin(&m_owner, kNotify));
  while (!started) Sleep(1);
  delete work;
  EXPECT_EQ(answer, 42);
}

TEST_F(ThreadWorkTest, PostNotifyPostsToTheOwnerWindow) {
  TestWork work([](TestWork& self) {
    self.PostNotify(1, 2);
    self.PostNotifyText(3, "단면 H-200");
    return 0u;
  });
  ExitCodeOf(BeginKept(work, &m_owner, kNotify));
  qz::PumpMessages();
  ASSERT_EQ(m_owner.posted.size(), 2u);
  EXPECT_EQ(m_owner.posted[0].wParam, 1u);
  EXPECT_EQ(m_owner.posted[0].lParam, 2);
  EXPECT_EQ(m_owner.posted[1].wParam, 3u);
  EXPECT_EQ(m_owner.posted[1].text, "단면 H-200");
  EXPECT_EQ(m_owner.posted[1].lParam, reinterpret_cast<LPARAM>(work.m_strText.GetString()));

  m_owner.posted.clear();
  TestWork empty([](TestWork& self) {
    self.PostNotifyText(4, "");
    return 0u;
  });
  ExitCodeOf(BeginKept(empty, &m_owner, kNotify));
  qz::PumpMessages();
  ASSERT_EQ(m_owner.posted.size(), 1u);
  EXPECT_EQ(m_owner.posted[0].text, "");
  EXPECT_EQ(m_owner.posted[0].lParam, reinterpret_cast<LPARAM>(empty.m_strText.GetString()));

  m_owner.posted.clear();
  TestWork noMessage([](TestWork& self) {
    self.PostNotify(5, 6);
    return 0u;
  });
  ExitCodeOf(BeginKept(noMessage, &m_owner, 0));
  qz::PumpMessages();
  EXPECT_TRUE(m_owner.posted.empty());
}

}  // namespace
