/*
 * Maps handle values to shared objects and implements the event and mutex kinds on a common wait.
 * A call looks its handle up under the table's lock, keeps a shared pointer, and then works under
 * the object's own lock. A change that signals an object wakes its condition variable and
 * afterwards runs its watchers. Woken threads call TryAcquireLocked again, which decides who goes
 * on and takes the signal in the same step.
 */
#include "platform/win/KernelObject.h"

#include <unordered_map>

#include "platform/win/CodePage.h"
#include "platform/win/Thread.h"

namespace {

struct HandleTable {
  std::mutex lock;
  std::unordered_map<std::uintptr_t, std::shared_ptr<qz::KernelObject>> objects;
  // Values rise by 4 for each registration, and a closed value is not put back for reuse.
  std::uintptr_t next = 0x100;
};

// Never destroyed: threads may still close handles while the process exits.
HandleTable& Table() {
  static HandleTable* table = new HandleTable;
  return *table;
}

class Event : public qz::KernelObject {
 public:
  Event(bool manualReset, bool signalled) : m_manualReset(manualReset), m_signalled(signalled) {}
  void Set() {
    {
      std::lock_guard<std::mutex> guard(m_lock);
      m_signalled = true;
      // Wakes every waiter even for an auto-reset event: the first to run TryAcquireLocked clears
      // the flag and the others go back to waiting.
      m_signal.notify_all();
    }
    RunWatchers();
  }
  void Reset() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_signalled = false;
  }

 protected:
  bool TryAcquireLocked() override {
    if (!m_signalled) return false;
    // The flag is a bool and not a count, so two Set calls before a wait release one waiter of an
    // auto-reset event.
    if (!m_manualReset) m_signalled = false;
    return true;
  }

 private:
  bool m_manualReset;
  bool m_signalled;
};

class Mutex : public qz::KernelObject {
 public:
  explicit Mutex(bool owned) {
    // The creating thread starts with a count of 1 and so owes one Release.
    if (owned) {
      m_owner = GetCurrentThreadId();
      m_count = 1;
    }
  }
  bool Release() {
    {
      std::lock_guard<std::mutex> guard(m_lock);
      if (m_count == 0 || m_owner != GetCurrentThreadId()) return false;
      // Undoes one nested acquisition: a count of 2 drops to 1, the thread keeps the mutex and
      // nobody is woken.
      if (--m_count > 0) return true;
      m_owner = 0;
      // Waking one thread is enough, since only one can become the owner.
      m_signal.notify_one();
    }
    RunWatchers();
    return true;
  }

 protected:
  bool TryAcquireLocked() override {
    DWORD me = GetCurrentThreadId();
    if (m_count == 0) {
      m_owner = me;
      m_count = 1;
      return true;
    }
    // A free mutex was handled above, so here another thread's ownership means wait and the
    // caller's own means one level deeper.
    if (m_owner != me) return false;
    ++m_count;
    return true;
  }

 private:
  DWORD m_owner = 0;
  unsigned m_count = 0;
};

template <typename T>
std::shared_ptr<T> LookupAs(HANDLE handle) {
  // The cast gives null both for an unknown handle and for an object of another kind, so SetEvent
  // on a mutex handle fails with ERROR_INVALID_HANDLE.
  std::shared_ptr<T> object = std::dynamic_pointer_cast<T>(qz::LookupHandle(handle));
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

}  // namespace

namespace qz {

DWORD KernelObject::Wait(DWORD milliseconds) {
  std::unique_lock<std::mutex> lock(m_lock);
  // The predicate has side effects, and the wait ends at its first true result, so one wait takes
  // one signal. It also runs before any sleep, which makes a timeout of 0 a plain poll.
  auto ready = [this] { return TryAcquireLocked(); };
  if (milliseconds == INFINITE) {
    m_signal.wait(lock, ready);
    return WAIT_OBJECT_0;
  }
  return m_signal.wait_for(lock, std::chrono::milliseconds(milliseconds), ready) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

int KernelObject::AddWatcher(Watcher watcher) {
  std::lock_guard<std::mutex> guard(m_watchLock);
  int id = ++m_nextWatcher;
  m_watchers.emplace_back(id, std::move(watcher));
  return id;
}

void KernelObject::RemoveWatcher(int id) {
  std::lock_guard<std::mutex> guard(m_watchLock);
  for (auto it = m_watchers.begin(); it != m_watchers.end(); ++it) {
    if (it->first == id) {
      m_watchers.erase(it);
      return;
    }
  }
}

void KernelObject::RunWatchers() {
  // Works on a copy so that a watcher may add or remove watchers without deadlocking on
  // m_watchLock or upsetting the loop.
  std::vector<Watcher> watchers;
  {
    std::lock_guard<std::mutex> guard(m_watchLock);
    for (const auto& entry : m_watchers) watchers.push_back(entry.second);
  }
  for (const Watcher& watcher : watchers) watcher();
}

HANDLE RegisterHandle(std::shared_ptr<KernelObject> object) {
  HandleTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  std::uintptr_t value = t.next;
  t.next += 4;
  t.objects[value] = std::move(object);
  return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> LookupHandle(HANDLE handle) {
  // The calling thread's own handle is resolved without a table entry.
  if (handle == GetCurrentThread()) return CurrentThreadObject();
  HandleTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.objects.find(reinterpret_cast<std::uintptr_t>(handle));
  return it == t.objects.end() ? nullptr : it->second;
}

}  // namespace qz

BOOL CloseHandle(HANDLE handle) {
  // Must be declared before guard: locals are destroyed in reverse order, so the lock goes first
  // and the reference after it.
  std::shared_ptr<qz::KernelObject> released;  // destroyed outside the table's lock
  HandleTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.objects.find(reinterpret_cast<std::uintptr_t>(handle));
  if (it == t.objects.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  released = std::move(it->second);
  t.objects.erase(it);
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  // This reference keeps the object alive if another thread closes the handle during the wait.
  std::shared_ptr<qz::KernelObject> object = qz::LookupHandle(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  return object->Wait(milliseconds);
}

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR) {
  return qz::RegisterHandle(std::make_shared<Event>(manualReset != FALSE, initialState != FALSE));
}

BOOL SetEvent(HANDLE event) {
  std::shared_ptr<Event> e = LookupAs<Event>(event);
  if (!e) return FALSE;
  e->Set();
  return TRUE;
}

BOOL ResetEvent(HANDLE event) {
  std::shared_ptr<Event> e = LookupAs<Event>(event);
  if (!e) return FALSE;
  e->Reset();
  return TRUE;
}

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCSTR) {
  return qz::RegisterHandle(std::make_shared<Mutex>(initialOwner != FALSE));
}

BOOL ReleaseMutex(HANDLE mutex) {
  std::shared_ptr<Mutex> m = LookupAs<Mutex>(mutex);
  if (!m) return FALSE;
  if (!m->Release()) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  return TRUE;
}
