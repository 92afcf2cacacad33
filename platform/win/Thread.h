// Threads behind HANDLEs: creation (also suspended), priorities, exit codes.
//
// A thread handle is signalled once the thread's routine has returned and its
// message queue is gone. Priorities are recorded as given; the idle priority
// also puts the thread in the OS's idle scheduling class, the others leave it
// in the normal class.
#pragma once

#include <memory>

#include "platform/win/KernelObject.h"

typedef DWORD(WINAPI* LPTHREAD_START_ROUTINE)(LPVOID parameter);

HANDLE CreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD flags, LPDWORD threadId);
// Returns the suspend count before the call; the thread runs when it reaches 0.
DWORD ResumeThread(HANDLE thread);
BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);  // THREAD_PRIORITY_ERROR_RETURN for a bad handle
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);  // STILL_ACTIVE while it runs
DWORD GetCurrentThreadId();
HANDLE GetCurrentThread();  // a pseudo handle that means the calling thread

namespace qz {

// The thread object of the calling thread (one is made for threads that
// CreateThread did not start, such as the main thread).
std::shared_ptr<KernelObject> CurrentThreadObject();

// Holds back every thread created while it is closed until it is opened, so
// that tests decide when (and after what) threads start. One gate at a time.
class ThreadStartGate {
 public:
  ThreadStartGate();  // closes the gate
  ~ThreadStartGate();  // opens it if still closed
  ThreadStartGate(const ThreadStartGate&) = delete;
  ThreadStartGate& operator=(const ThreadStartGate&) = delete;

  void Open();
  int Held() const;  // threads created while closed and not yet let through
};

}  // namespace qz
