/*
 * Runs CWinThread, the message pump and the CSingleLock family against real threads. A worker
 * reports back through its exit code, through an event or through a shared record, and the test
 * thread waits on one of these before it reads a result. Who frees the thread object decides the
 * shape of each test: with m_bAutoDelete cleared the test owns it and may use its handle after the
 * thread ends, otherwise the pointer must not be touched once the thread runs.
 */
#include "platform/afx/WinThread.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/afx/SyncObject.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"

namespace {

// The exit code carries the verdict out of the thread: 11 when AfxGetThread finds the object that
// holds this very parameter, 12 otherwise.
UINT ReportItself(LPVOID parameter) {
  CWinThread* me = AfxGetThread();
  return me != nullptr && me->m_pThreadParams == parameter ? 11 : 12;
}

TEST(WinThread, SuspendedStartWaitAndExitCode) {
  int marker = 0;
  // Starting suspended gives the test time to clear m_bAutoDelete; a running thread could end and
  // free the object first.
  CWinThread* t = AfxBeginThread(&ReportItself, &marker, THREAD_PRIORITY_IDLE, 0, CREATE_SUSPENDED);
  ASSERT_NE(t, nullptr);
  t->m_bAutoDelete = FALSE;
  EXPECT_EQ(t->GetThreadPriority(), THREAD_PRIORITY_IDLE);
  EXPECT_EQ(WaitForSingleObject(t->m_hThread, 0), WAIT_TIMEOUT);
  // ResumeThread returns the suspend count from before the call, so 1 means this call set the
  // thread going.
  EXPECT_EQ(t->ResumeThread(), 1u);
  ASSERT_EQ(WaitForSingleObject(*t, INFINITE), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeThread(t->m_hThread, &code);
  EXPECT_EQ(code, 11u);
  EXPECT_NE(t->m_nThreadID, GetCurrentThreadId());
  delete t;
  EXPECT_EQ(AfxGetThread(), nullptr);  // no application object on this thread
}

class WatchedThread : public CWinThread {
 public:
  WatchedThread(AFX_THREADPROC proc, HANDLE deleted) : CWinThread(proc, nullptr), m_deleted(deleted) {}
  // The event is set from the destructor, so waiting for it proves the deletion and not just the
  // end of the thread.
  ~WatchedThread() override { SetEvent(m_deleted); }

 private:
  HANDLE m_deleted;
};

UINT Nothing(LPVOID) { return 0; }

TEST(WinThread, AutoDeleteFreesTheObjectWhenTheThreadEnds) {
  HANDLE deleted = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  auto* t = new WatchedThread(&Nothing, deleted);
  ASSERT_TRUE(t->CreateThread());
  EXPECT_EQ(WaitForSingleObject(deleted, INFINITE), WAIT_OBJECT_0);
  CloseHandle(deleted);
}

// A thread with a message loop: InitInstance, Run until WM_QUIT, exit code from it.
class LoopThread : public CWinThread {
 public:
  int initialised = 0;
  BOOL InitInstance() override {
    ++initialised;
    return TRUE;
  }
};

TEST(WinThread, MessageLoopThreadEndsWithTheQuitCode) {
  LoopThread t;
  // The object lives on the stack, so the thread must not delete it.
  t.m_bAutoDelete = FALSE;
  ASSERT_TRUE(t.CreateThread());
  // Its queue exists from creation on, so the post cannot be lost.
  ASSERT_TRUE(PostThreadMessage(t.m_nThreadID, WM_QUIT, 5, 0));
  WaitForSingleObject(t.m_hThread, INFINITE);
  DWORD code = 0;
  GetExitCodeThread(t.m_hThread, &code);
  EXPECT_EQ(code, 5u);
  EXPECT_EQ(t.initialised, 1);
}

TEST(WinThread, PumpMessageDispatchesUntilQuit) {
  struct Counter : CWnd {
    int got = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_USER) ++got;
      return CWnd::WindowProc(message, wParam, lParam);
    }
  } w;
  ASSERT_TRUE(w.Create("Frame", "", 0, RECT{0, 0, 1, 1}, nullptr, 0));
  w.PostMessage(WM_USER);
  PostQuitMessage(0);
  EXPECT_TRUE(AfxPumpMessage());
  EXPECT_EQ(w.got, 1);
  EXPECT_FALSE(AfxPumpMessage());
}

struct Shared {
  CCriticalSection section;
  CMutex mutex;
  // Starts unset and is reset by hand, so it stays set after a wait succeeds.
  CEvent started{FALSE, TRUE};
  long total = 0;
  // Starts TRUE, so the FALSE expected later has to come from the worker's failed attempt.
  BOOL gotMutex = TRUE;
};

UINT AddUnderLock(LPVOID p) {
  auto* s = static_cast<Shared*>(p);
  for (int i = 0; i < 10000; ++i) {
    CSingleLock lock(&s->section, TRUE);
    ++s->total;
  }
  return 0;
}

UINT TryTheMutex(LPVOID p) {
  auto* s = static_cast<Shared*>(p);
  {
    // The inner scope gives the mutex back before the event wakes the test.
    CSingleLock lock(&s->mutex);
    s->gotMutex = lock.Lock(0);
  }
  s->started.SetEvent();  // the last touch of the shared record
  return 0;
}

TEST(WinThread, SingleLocksOverCriticalSectionsMutexesAndEvents) {
  Shared shared;
  std::vector<CWinThread*> threads;
  for (int i = 0; i < 4; ++i) {
    threads.push_back(AfxBeginThread(&AddUnderLock, &shared, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    threads.back()->m_bAutoDelete = FALSE;
  }
  // Four threads adding 10000 each must reach 40000; a lost update would leave less.
  for (CWinThread* t : threads) t->ResumeThread();
  for (CWinThread* t : threads) {
    WaitForSingleObject(t->m_hThread, INFINITE);
    delete t;
  }
  EXPECT_EQ(shared.total, 40000);

  {
    CSingleLock held(&shared.mutex, TRUE);
    ASSERT_TRUE(held.IsLocked());
    AfxBeginThread(&TryTheMutex, &shared);
    CSingleLock started(&shared.started, TRUE);
    EXPECT_FALSE(shared.gotMutex);  // another thread holds it
  }
  // Without the reset the next wait would return at once, on the signal of the first worker.
  shared.started.ResetEvent();
  AfxBeginThread(&TryTheMutex, &shared);
  CSingleLock started(&shared.started);
  EXPECT_TRUE(started.Lock(INFINITE));
  EXPECT_TRUE(shared.gotMutex);  // released when the first lock went out of scope

  CEvent autoReset(TRUE);
  CSingleLock once(&autoReset);
  EXPECT_TRUE(once.Lock(0));
  once.Unlock();
  // The first Lock used up the signal of the auto-reset event, and Unlock does not set it again.
  EXPECT_FALSE(once.Lock(0));
}

}  // namespace
