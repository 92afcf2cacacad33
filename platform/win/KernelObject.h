// Waitable kernel objects behind HANDLEs: events, mutexes and (in Thread.h) threads.
//
// A HANDLE is an entry of a process-wide table. CloseHandle removes the entry;
// the object lives on while something else still holds it (a running thread
// holds its own thread object).
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/win/WinConst.h"
#include "platform/win/WinTypes.h"

#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

namespace qz {

class KernelObject {
 public:
  virtual ~KernelObject() = default;
  // WAIT_OBJECT_0 once signalled (taking the signal where the kind does),
  // WAIT_TIMEOUT when the time ran out first.
  DWORD Wait(DWORD milliseconds);

  // For waits that watch more than this object (MsgWaitForMultipleObjects):
  // a watcher is called, without the object's lock, after every change that
  // may let a waiter go on. It may run once more after its removal.
  using Watcher = std::function<void()>;
  int AddWatcher(Watcher watcher);
  void RemoveWatcher(int id);

 protected:
  // Called with m_lock held: true when the waiter may go on.
  virtual bool TryAcquireLocked() = 0;
  // The kinds call this after a change that signals the object, with m_lock released.
  void RunWatchers();

  std::mutex m_lock;
  std::condition_variable m_signal;

 private:
  std::mutex m_watchLock;
  std::vector<std::pair<int, Watcher>> m_watchers;
  int m_nextWatcher = 0;
};

HANDLE RegisterHandle(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> LookupHandle(HANDLE handle);  // null for an unknown handle

}  // namespace qz

BOOL CloseHandle(HANDLE handle);
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

// Events: a manual-reset event stays signalled until reset and releases every
// waiter; an auto-reset event releases one waiter and resets itself. Names
// are accepted and ignored: every event is private to its creator.
HANDLE CreateEventA(LPSECURITY_ATTRIBUTES security, BOOL manualReset, BOOL initialState, LPCSTR name);
inline HANDLE CreateEvent(LPSECURITY_ATTRIBUTES security, BOOL manualReset, BOOL initialState, LPCSTR name) {
  return CreateEventA(security, manualReset, initialState, name);
}
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

// Mutexes are owned by a thread and may be taken again by their owner; each
// wait needs its ReleaseMutex. A thread that does not own it cannot release it.
HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES security, BOOL initialOwner, LPCSTR name);
inline HANDLE CreateMutex(LPSECURITY_ATTRIBUTES security, BOOL initialOwner, LPCSTR name) {
  return CreateMutexA(security, initialOwner, name);
}
BOOL ReleaseMutex(HANDLE mutex);
