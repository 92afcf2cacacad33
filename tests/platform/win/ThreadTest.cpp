/*
 * Exercises thread, event, mutex, interlocked and clock calls purely through their handles, return
 * values and wait results. Thread procedures report back by exit code, which a test reads after
 * waiting for the thread, or through globals. The order list is shared by two tests, so each
 * empties it before creating threads, and the mutex handle must be stored before a thread that
 * tries it is created. Each test closes the handles it makes.
 */
#include "platform/win/Thread.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <mutex>
#include <vector>

#include "platform/win/Clock.h"
#include "platform/win/CodePage.h"
#include "platform/win/Interlocked.h"

namespace {

// The parameter is the number itself and not an address, so nothing has to outlive the thread. The
// cast to DWORD keeps only the low 32 bits.
DWORD WINAPI ReturnParameter(LPVOID p) { return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(p)); }

LPVOID AsParameter(UINT_PTR v) { return reinterpret_cast<LPVOID>(v); }

TEST(Thread, SuspendedThreadRunsOnlyAfterResumeAndKeepsItsExitCode) {
  DWORD id = 0;
  HANDLE t = CreateThread(nullptr, 0, &ReturnParameter, AsParameter(7), CREATE_SUSPENDED, &id);
  ASSERT_NE(t, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_NE(id, GetCurrentThreadId());
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(t, &code));
  // Before the thread ends, the exit code query succeeds and yields STILL_ACTIVE, so a caller must
  // wait first to read a real code.
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_TIMEOUT);
  // The result is the suspend count before the call: 1 for a thread created suspended, and 0
  // below, once it has ended.
  EXPECT_EQ(ResumeThread(t), 1u);
  EXPECT_EQ(WaitForSingleObject(t, INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(ResumeThread(t), 0u);
  ASSERT_TRUE(GetExitCodeThread(t, &code));
  EXPECT_EQ(code, 7u);
  EXPECT_TRUE(CloseHandle(t));
  // The first close ends the handle, so a second close and a later wait must report failure
  // instead of blocking.
  EXPECT_FALSE(CloseHandle(t));
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_FAILED);
}

// Guards g_order while threads may be appending. The comparisons at the end of the tests read it
// without the lock, because every appending thread has been waited for by then.
std::mutex g_orderLock;
std::vector<int> g_order;

DWORD WINAPI AppendParameter(LPVOID p) {
  std::lock_guard<std::mutex> guard(g_orderLock);
  g_order.push_back(static_cast<int>(reinterpret_cast<UINT_PTR>(p)));
  return 0;
}

TEST(Thread, ResumingOneAtATimeFixesTheOrder) {
  g_order.clear();
  std::vector<HANDLE> threads;
  for (UINT_PTR i = 0; i < 5; ++i) {
    threads.push_back(CreateThread(nullptr, 0, &AppendParameter, AsParameter(i), CREATE_SUSPENDED, nullptr));
  }
  // Resuming runs against the creation order, and each thread is finished before the next is
  // resumed. The result 4, 3, 2, 1, 0 therefore shows that creating a suspended thread runs
  // nothing.
  for (int i = 4; i >= 0; --i) {
    ResumeThread(threads[i]);
    WaitForSingleObject(threads[i], INFINITE);
  }
  EXPECT_EQ(g_order, (std::vector<int>{4, 3, 2, 1, 0}));
  for (HANDLE t : threads) CloseHandle(t);
}

TEST(Thread, StartGateHoldsThreadsMadeWhileClosed) {
  g_order.clear();
  HANDLE held;
  {
    qz::ThreadStartGate gate;
    // Created with flags 0, so only the gate can be what keeps this thread from running.
    held = CreateThread(nullptr, 0, &AppendParameter, AsParameter(1), 0, nullptr);
    EXPECT_EQ(gate.Held(), 1);
    EXPECT_EQ(WaitForSingleObject(held, 20), WAIT_TIMEOUT);
    {
      // The 0 goes in while the thread is held. Had the thread slipped through the gate, its 1
      // would stand first.
      std::lock_guard<std::mutex> guard(g_orderLock);
      g_order.push_back(0);
    }
    gate.Open();
    EXPECT_EQ(gate.Held(), 0);
  }
  EXPECT_EQ(WaitForSingleObject(held, INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(g_order, (std::vector<int>{0, 1}));
  CloseHandle(held);
}

// Has to run inside the new thread, because pthread_self names the caller. The start value -1
// would show through in the exit code if the query failed.
DWORD WINAPI ReportPolicy(LPVOID) {
  int policy = -1;
  sched_param param{};
  pthread_getschedparam(pthread_self(), &policy, &param);
  return static_cast<DWORD>(policy);
}

TEST(Thread, PrioritiesAreRecordedAndIdleUsesTheIdleClass) {
  HANDLE t = CreateThread(nullptr, 0, &ReportPolicy, nullptr, CREATE_SUSPENDED, nullptr);
  EXPECT_EQ(GetThreadPriority(t), THREAD_PRIORITY_NORMAL);
  EXPECT_FALSE(SetThreadPriority(t, 5));
  // Set while the thread is still suspended, so the policy is in place before ReportPolicy asks
  // for it.
  ASSERT_TRUE(SetThreadPriority(t, THREAD_PRIORITY_IDLE));
  EXPECT_EQ(GetThreadPriority(t), THREAD_PRIORITY_IDLE);
  ResumeThread(t);
  WaitForSingleObject(t, INFINITE);
  DWORD policy = 0;
  GetExitCodeThread(t, &policy);
  EXPECT_EQ(policy, static_cast<DWORD>(SCHED_IDLE));
  CloseHandle(t);
  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_NORMAL);
  EXPECT_EQ(GetThreadPriority(nullptr), THREAD_PRIORITY_ERROR_RETURN);
}

TEST(Thread, EventsResetAutomaticallyOrByHand) {
  // Automatic reset, created signalled: the first wait uses the signal up and the second finds
  // none. The manual event below stays signalled through two waits until ResetEvent.
  HANDLE automatic = CreateEvent(nullptr, FALSE, TRUE, nullptr);
  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT);
  HANDLE manual = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
  SetEvent(manual);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  ResetEvent(manual);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
  CloseHandle(automatic);
  CloseHandle(manual);
}

HANDLE g_mutex;

// Packs both results into one exit code: 2 is got and released, 3 got but not released, 4 released
// without being got, and 1 neither.
DWORD WINAPI TryMutex(LPVOID) {
  DWORD got = WaitForSingleObject(g_mutex, 0);
  BOOL released = ReleaseMutex(g_mutex);
  return got == WAIT_OBJECT_0 ? (released ? 2 : 3) : (released ? 4 : 1);
}

TEST(Thread, MutexesBelongToOneThreadAndCountTheirWaits) {
  // Created already owned, so the wait below is the second hold. Two releases succeed and the
  // third fails with ERROR_NOT_OWNER.
  g_mutex = CreateMutex(nullptr, TRUE, nullptr);
  EXPECT_EQ(WaitForSingleObject(g_mutex, 0), WAIT_OBJECT_0);  // taken again by its owner
  HANDLE other = CreateThread(nullptr, 0, &TryMutex, nullptr, 0, nullptr);
  WaitForSingleObject(other, INFINITE);
  DWORD code = 0;
  GetExitCodeThread(other, &code);
  EXPECT_EQ(code, 1u);  // not got, and not released by a thread that does not own it
  CloseHandle(other);
  EXPECT_TRUE(ReleaseMutex(g_mutex));
  EXPECT_TRUE(ReleaseMutex(g_mutex));
  EXPECT_FALSE(ReleaseMutex(g_mutex));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
  // After both holds are released another thread can take the mutex, so the same procedure now
  // yields 2.
  other = CreateThread(nullptr, 0, &TryMutex, nullptr, 0, nullptr);
  WaitForSingleObject(other, INFINITE);
  GetExitCodeThread(other, &code);
  EXPECT_EQ(code, 2u);
  CloseHandle(other);
  CloseHandle(g_mutex);
}

LONG volatile g_counter = 0;

DWORD WINAPI CountUp(LPVOID) {
  for (int i = 0; i < 10000; ++i) InterlockedIncrement(&g_counter);
  return 0;
}

TEST(Thread, InterlockedOperations) {
  g_counter = 0;
  std::vector<HANDLE> threads;
  {
    qz::ThreadStartGate gate;  // all start together
    for (int i = 0; i < 4; ++i) threads.push_back(CreateThread(nullptr, 0, &CountUp, nullptr, 0, nullptr));
  }
  for (HANDLE t : threads) {
    WaitForSingleObject(t, INFINITE);
    CloseHandle(t);
  }
  // Four threads add 10000 each; one lost update would leave the total short of 40000.
  EXPECT_EQ(g_counter, 40000);
  LONG v = 5;
  // Decrement returns the new value, the exchanges the old one: 5 becomes 4, adding 10 returns 4
  // and leaves 14, and the exchange returns 14 and leaves 1.
  EXPECT_EQ(InterlockedDecrement(&v), 4);
  EXPECT_EQ(InterlockedExchangeAdd(&v, 10), 4);
  EXPECT_EQ(InterlockedExchange(&v, 1), 14);
  EXPECT_EQ(InterlockedCompareExchange(&v, 9, 2), 1);  // no match: unchanged
  EXPECT_EQ(v, 1);
  EXPECT_EQ(InterlockedCompareExchange(&v, 9, 1), 1);
  EXPECT_EQ(v, 9);
  int a = 0, b = 0;
  void* volatile p = &a;
  EXPECT_EQ(InterlockedCompareExchangePointer(&p, &b, &a), &a);
  EXPECT_EQ(p, &b);
}

TEST(Thread, ManualClockMovesOnlyByHand) {
  qz::UseManualClock(true);
  DWORD start = GetTickCount();
  // Real time passes here, yet the tick count must stay put until it is advanced by hand.
  Sleep(2);
  EXPECT_EQ(GetTickCount(), start);
  qz::AdvanceManualClock(1500);
  EXPECT_EQ(GetTickCount(), start + 1500);
  qz::UseManualClock(false);
}

}  // namespace
