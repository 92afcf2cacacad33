/*
 * Runs Windows-style threads on detached pthreads, each described by a ThreadObject that its
 * handle and the running thread share. CreateThread makes the object and the message queue, then
 * starts Entry, which calls Run. Run waits for the suspend count to reach 0 and then for the start
 * gate, calls the routine, releases the queue and finally marks the object finished, which is what
 * waiters and GetExitCodeThread see. Threads started elsewhere get an id and an object on first
 * request.
 */
#include "platform/win/Thread.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <climits>

#include "platform/win/CodePage.h"
#include "platform/win/Message.h"

namespace {

// Ids start at 1, which leaves 0 in t_threadId to mean that the thread has none yet.
std::atomic<DWORD> g_nextThreadId{1};
thread_local DWORD t_threadId = 0;

// Shared by all ThreadStartGate objects and guarded by its own lock. openings counts how often the
// gate was opened and serves as the ticket that held threads compare against.
struct StartGate {
  std::mutex lock;
  std::condition_variable opened;
  bool closed = false;
  unsigned long openings = 0;
  int held = 0;
};

// Never deleted, so detached threads still waiting at the gate during exit do not lose its mutex
// and condition.
StartGate& Gate() {
  static StartGate* gate = new StartGate;
  return *gate;
}

bool IsValidPriority(int p) {
  return p == THREAD_PRIORITY_IDLE || p == THREAD_PRIORITY_TIME_CRITICAL ||
         (p >= THREAD_PRIORITY_LOWEST && p <= THREAD_PRIORITY_HIGHEST);
}

void ApplyPriority(pthread_t native, int priority) {
  sched_param param{};
  // Neither scheduling class used here has static priorities, and Linux accepts just 0 for them.
  param.sched_priority = 0;
  // Raising a thread back from the idle class may be refused without privileges; the value stays recorded.
  pthread_setschedparam(native, priority == THREAD_PRIORITY_IDLE ? SCHED_IDLE : SCHED_OTHER, &param);
}

class ThreadObject;
// Weak, so this link does not prolong the object's life; for a started thread the owner is the
// pointer held by Entry, for others it is t_foreign.
thread_local std::weak_ptr<ThreadObject> t_current;
// Keeps the object of a thread that was not started here alive for the thread's life.
thread_local std::shared_ptr<ThreadObject> t_foreign;

class ThreadObject : public qz::KernelObject {
 public:
  ThreadObject(DWORD id, LPTHREAD_START_ROUTINE start, LPVOID parameter, bool suspended)
      : m_id(id), m_start(start), m_parameter(parameter), m_suspendCount(suspended ? 1 : 0) {}

  // An object for a thread that was not started here: running, never waited for.
  explicit ThreadObject(DWORD id) : m_id(id), m_native(pthread_self()), m_running(true) {}

  // Takes over the heap-allocated pointer from CreateThread. That reference keeps the object alive
  // while the thread runs, even if its handle is closed early.
  static void* Entry(void* arg) {
    std::shared_ptr<ThreadObject>* self = static_cast<std::shared_ptr<ThreadObject>*>(arg);
    (*self)->Run(*self);
    delete self;
    return nullptr;
  }

  DWORD Resume() {
    std::lock_guard<std::mutex> guard(m_lock);
    DWORD previous = m_suspendCount;
    // A thread created suspended has a count of 1: the first call returns 1 and releases it, a
    // later one returns 0 and changes nothing.
    if (m_suspendCount > 0 && --m_suspendCount == 0) m_signal.notify_all();
    return previous;
  }

  void SetPriority(int priority) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_priority = priority;
    // Before the routine starts the value is just recorded and Run applies it; after the end
    // m_native may no longer name a live thread, so it must not be used.
    if (m_running) ApplyPriority(m_native, priority);
  }

  int Priority() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_priority;
  }

  DWORD ExitCode() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_finished ? m_exitCode : STILL_ACTIVE;
  }

  // Takes no lock, so it must be called before the pthread is created.
  void MarkGated(unsigned long ticket) {
    m_gated = true;
    m_gateTicket = ticket;
  }

 protected:
  // Nothing is reset on success, so a finished thread satisfies every later wait too.
  bool TryAcquireLocked() override { return m_finished; }

 private:
  void Run(const std::shared_ptr<ThreadObject>& self) {
    // Set before anything asks for the id, or GetCurrentThreadId would draw a new one that differs
    // from the id CreateThread handed out.
    t_threadId = m_id;
    t_current = self;
    qz::BindThreadQueue();
    {
      std::unique_lock<std::mutex> lock(m_lock);
      m_signal.wait(lock, [this] { return m_suspendCount == 0; });
    }
    if (m_gated) {
      StartGate& g = Gate();
      std::unique_lock<std::mutex> lock(g.lock);
      // Waits for a change of the count, not for an open gate. A thread with ticket 3 may go once
      // the count is 4, even if the gate was closed again before it woke.
      g.opened.wait(lock, [&] { return g.openings != m_gateTicket; });
    }
    {
      std::lock_guard<std::mutex> guard(m_lock);
      m_native = pthread_self();
      m_running = true;
      if (m_priority != THREAD_PRIORITY_NORMAL) ApplyPriority(m_native, m_priority);
    }
    DWORD code = m_start(m_parameter);
    // Has to come before m_finished is set, so that a waiter released by the handle finds the
    // queue already gone.
    qz::ReleaseThreadQueue();
    {
      std::lock_guard<std::mutex> guard(m_lock);
      // Cleared under the lock while the thread still exists, which keeps SetPriority from using a
      // dead pthread_t.
      m_running = false;
      m_finished = true;
      m_exitCode = code;
      m_signal.notify_all();
    }
    // Called with m_lock released, so a watcher can call ExitCode or Priority, which take that
    // lock.
    RunWatchers();
  }

  const DWORD m_id;
  LPTHREAD_START_ROUTINE m_start = nullptr;
  LPVOID m_parameter = nullptr;
  DWORD m_suspendCount = 0;
  int m_priority = THREAD_PRIORITY_NORMAL;
  pthread_t m_native{};
  bool m_running = false;
  bool m_finished = false;
  DWORD m_exitCode = STILL_ACTIVE;
  bool m_gated = false;
  unsigned long m_gateTicket = 0;
};

std::shared_ptr<ThreadObject> CurrentThread() {
  std::shared_ptr<ThreadObject> current = t_current.lock();
  if (!current) {
    t_foreign = std::make_shared<ThreadObject>(GetCurrentThreadId());
    t_current = t_foreign;
    current = t_foreign;
  }
  return current;
}

std::shared_ptr<ThreadObject> LookupThread(HANDLE thread) {
  // The cast also rejects valid handles to other kinds of kernel object.
  std::shared_ptr<ThreadObject> t = std::dynamic_pointer_cast<ThreadObject>(qz::LookupHandle(thread));
  if (!t) SetLastError(ERROR_INVALID_HANDLE);
  return t;
}

}  // namespace

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T stackSize, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                    DWORD flags, LPDWORD threadId) {
  if (start == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  DWORD id = g_nextThreadId.fetch_add(1);
  auto object = std::make_shared<ThreadObject>(id, start, parameter, (flags & CREATE_SUSPENDED) != 0);
  {
    StartGate& g = Gate();
    std::lock_guard<std::mutex> guard(g.lock);
    // The test and the ticket share one lock hold; otherwise an opening in between could leave the
    // thread waiting for the next one.
    if (g.closed) {
      object->MarkGated(g.openings);
      ++g.held;
    }
  }
  // The queue exists before the thread runs, so messages may be posted to it at once.
  qz::PrepareThreadQueue(id);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // Nobody joins these threads; waiting goes through the ThreadObject instead.
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  if (stackSize != 0) {
    SIZE_T page = static_cast<SIZE_T>(sysconf(_SC_PAGESIZE));
    SIZE_T minimum = static_cast<SIZE_T>(PTHREAD_STACK_MIN);
    SIZE_T size = stackSize < minimum ? minimum : stackSize;
    // Rounds up to whole pages: with 4096-byte pages, 20000 becomes 5 pages or 20480 bytes. A
    // requested size of 0 keeps the system default.
    pthread_attr_setstacksize(&attr, (size + page - 1) / page * page);
  }
  auto* arg = new std::shared_ptr<ThreadObject>(object);
  pthread_t native;
  int rc = pthread_create(&native, &attr, &ThreadObject::Entry, arg);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    // Entry never ran, so the pointer it would have deleted is freed here, and the queue prepared
    // for the id is withdrawn.
    delete arg;
    qz::ForgetThreadQueue(id);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (threadId != nullptr) *threadId = id;
  return qz::RegisterHandle(object);
}

DWORD ResumeThread(HANDLE thread) {
  std::shared_ptr<ThreadObject> t = LookupThread(thread);
  return t ? t->Resume() : static_cast<DWORD>(-1);
}

BOOL SetThreadPriority(HANDLE thread, int priority) {
  if (!IsValidPriority(priority)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::shared_ptr<ThreadObject> t = LookupThread(thread);
  if (!t) return FALSE;
  t->SetPriority(priority);
  return TRUE;
}

int GetThreadPriority(HANDLE thread) {
  std::shared_ptr<ThreadObject> t = LookupThread(thread);
  return t ? t->Priority() : THREAD_PRIORITY_ERROR_RETURN;
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode) {
  std::shared_ptr<ThreadObject> t = LookupThread(thread);
  if (!t || exitCode == nullptr) return FALSE;
  *exitCode = t->ExitCode();
  return TRUE;
}

DWORD GetCurrentThreadId() {
  // Draws from the same counter as CreateThread, so the main thread and created threads do not
  // share ids.
  if (t_threadId == 0) t_threadId = g_nextThreadId.fetch_add(1);
  return t_threadId;
}

HANDLE GetCurrentThread() { return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2)); }

namespace qz {

std::shared_ptr<KernelObject> CurrentThreadObject() { return CurrentThread(); }

ThreadStartGate::ThreadStartGate() {
  StartGate& g = Gate();
  std::lock_guard<std::mutex> guard(g.lock);
  // Threads created earlier carry no ticket and are not held, even if they are still suspended.
  g.closed = true;
}

ThreadStartGate::~ThreadStartGate() { Open(); }

void ThreadStartGate::Open() {
  StartGate& g = Gate();
  std::lock_guard<std::mutex> guard(g.lock);
  // Makes a second call do nothing, such as the destructor's after an explicit Open.
  if (!g.closed) return;
  g.closed = false;
  g.held = 0;
  // Changing the count is what lets waiting threads pass; notify_all alone would wake them to find
  // their ticket still current.
  ++g.openings;
  g.opened.notify_all();
}

int ThreadStartGate::Held() const {
  StartGate& g = Gate();
  std::lock_guard<std::mutex> guard(g.lock);
  return g.held;
}

}  // namespace qz
