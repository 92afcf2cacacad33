/*
 * Gives each thread a message queue and builds sending, posting, waiting and timers on it. The
 * queues and windows sit in one shared system record behind one mutex, and functions with Locked
 * in their names expect the caller to hold it. A cross-thread send puts a shared record in the
 * target's incoming list, then sleeps on the sender's own condition variable until the record is
 * marked done. Reading the queue first runs those sent messages, then looks for a posted message,
 * the quit flag, a window to paint and a due timer. Window procedures run with the mutex released,
 * because they may call back into these functions.
 */
#include "platform/win/Message.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "platform/win/Clock.h"
#include "platform/win/CodePage.h"
#include "platform/win/Input.h"
#include "platform/win/Thread.h"
#include "platform/win/WindowState.h"

using qz::win::SentMessage;
using qz::win::ThreadQueue;
using qz::win::Timer;
using qz::win::WindowRecord;
using qz::win::WindowSystem;

namespace {

// The caller holds the system lock. A second call for the same queue does no harm: the lists are
// empty by then and the map entry is left alone unless it is still this queue.
void TeardownLocked(const std::shared_ptr<ThreadQueue>& queue) {
  WindowSystem& s = qz::win::System();
  queue->alive = false;
  auto it = s.queues.find(queue->threadId);
  // The id may already stand for a newer queue, which must stay registered.
  if (it != s.queues.end() && it->second == queue) s.queues.erase(it);
  // Nobody will handle what was sent to this thread: its senders get 0.
  for (const std::shared_ptr<SentMessage>& m : queue->incoming) {
    // The sender sleeps on its own queue's condition variable and tests done when it wakes, so
    // done and result are set under the lock.
    m->done = true;
    m->result = 0;
    m->sender->wake.notify_all();
  }
  queue->incoming.clear();
  queue->posted.clear();
  queue->timers.clear();
}

// Ties a queue to its thread: when the thread ends without ReleaseThreadQueue, the destructor
// tears the queue down, so that senders do not wait for a thread that is gone.
struct QueueHolder {
  std::shared_ptr<ThreadQueue> queue;
  ~QueueHolder() {
    if (!queue) return;
    std::lock_guard<std::mutex> guard(qz::win::System().lock);
    TeardownLocked(queue);
  }
};

thread_local QueueHolder t_holder;

// Handles the oldest message sent to this thread; the lock is released while
// the window procedure runs.
void DeliverOne(std::unique_lock<std::mutex>& lock, ThreadQueue& queue) {
  // Taken off the list before the procedure runs, so a nested read inside the procedure does not
  // deliver it twice. The local pointer keeps the record alive until Answer has written to it.
  std::shared_ptr<SentMessage> m = queue.incoming.front();
  queue.incoming.pop_front();
  WindowRecord* w = qz::win::FindWindowLocked(m->hwnd);
  // The procedure is copied while the lock is held, since the window record may vanish once it is
  // released. A window that is gone or belongs to another thread gives the answer 0.
  WNDPROC proc = (w != nullptr && w->thread == queue.threadId) ? w->proc : nullptr;
  // Answers the sender even when the procedure throws.
  struct Answer {
    std::unique_lock<std::mutex>& lock;
    SentMessage& m;
    LRESULT result = 0;
    ~Answer() {
      // Takes the lock back on both the normal and the throwing path; callers go on to read the
      // queue and rely on holding it.
      if (!lock.owns_lock()) lock.lock();
      m.result = result;
      m.done = true;
      m.sender->wake.notify_all();
    }
  } answer{lock, *m};
  if (proc != nullptr) {
    lock.unlock();
    answer.result = proc(m->hwnd, m->message, m->wParam, m->lParam);
  }
}

// Messages that arrive while a procedure runs are handled too. On return the list is empty and the
// lock is held.
void DeliverAll(std::unique_lock<std::mutex>& lock, ThreadQueue& queue) {
  while (!queue.incoming.empty()) DeliverOne(lock, queue);
}

// Selects messages by window and by number, both ends of the range included: 5 to 9 takes 5 and 9
// but not 10. A range of 5 to 0 takes nothing, as only 0 to 0 means no limit.
struct Filter {
  HWND window;
  UINT min;
  UINT max;
  bool Takes(HWND hwnd, UINT message) const {
    if (window == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1))) {
      if (hwnd != nullptr) return false;
    } else if (window != nullptr && hwnd != window) {
      return false;
    }
    return TakesNumber(message);
  }
  // Separate from Takes because WM_QUIT belongs to no window: the quit flag is tested by number
  // alone, so a window filter does not hold it back.
  bool TakesNumber(UINT message) const { return (min == 0 && max == 0) || (message >= min && message <= max); }
};

// Time and cursor position are those of the moment the message is built: posting time for posted
// messages, reading time for WM_QUIT, WM_PAINT and WM_TIMER. Callers hold the system lock, so
// nothing called here may take it.
MSG MakeMsg(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG m{};
  m.hwnd = hwnd;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = GetTickCount();
  GetCursorPos(&m.pt);
  return m;
}

// A window counts as visible when it and each parent found on the way up are visible; one hidden
// parent hides its children. The walk also ends, with true, at a handle that has no record.
bool VisibleLocked(HWND hwnd) {
  for (WindowRecord* w = qz::win::FindWindowLocked(hwnd); w != nullptr; w = qz::win::FindWindowLocked(w->parent)) {
    if (!w->visible) return false;
    if (w->parent == nullptr) break;
  }
  return true;
}

// Reads the next message in the queue's order; handles sent messages first.
bool RetrieveLocked(std::unique_lock<std::mutex>& lock, ThreadQueue& queue, MSG* out, const Filter& filter,
                    bool remove) {
  // This may release the lock and change the queue, so it must come before any iterator or window
  // reference is taken below. After it the lock stays held up to the return.
  DeliverAll(lock, queue);
  // Takes the first message that passes the filter; those skipped keep their place for a later
  // read.
  for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
    if (!filter.Takes(it->hwnd, it->message)) continue;
    *out = *it;
    if (remove) queue.posted.erase(it);
    return true;
  }
  // Quitting is a flag, not a queued entry, so it comes up only when no posted message passes the
  // filter. Several PostQuitMessage calls before a read give one WM_QUIT with the last code.
  if (queue.quit && filter.TakesNumber(WM_QUIT)) {
    *out = MakeMsg(nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0);
    if (remove) queue.quit = false;
    return true;
  }
  WindowSystem& s = qz::win::System();
  for (auto& entry : s.windows) {
    WindowRecord& w = entry.second;
    if (w.thread != queue.threadId || !w.dirty || w.destroying || !filter.Takes(w.handle, WM_PAINT)) continue;
    if (!VisibleLocked(w.handle)) continue;
    *out = MakeMsg(w.handle, WM_PAINT, 0, 0);
    // No BeginPaint here yet: reading the message validates the window.
    if (remove) w.dirty = false;
    return true;
  }
  ULONGLONG now = qz::TickCount64();
  // Among due timers the first in the list wins, not the one that is longest overdue.
  for (Timer& t : queue.timers) {
    if (t.due > now || !filter.Takes(t.hwnd, WM_TIMER)) continue;
    *out = MakeMsg(t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc));
    // The next period counts from now, not from the missed time: a 100 ms timer due at 1000 and
    // read at 1350 is next due at 1450, with no messages for the periods between. A read without
    // removal leaves it due.
    if (remove) t.due = now + t.elapse;
    return true;
  }
  return false;
}

// May return with nothing to read, after a stray wake or a time-out; callers loop and look at the
// queue again.
void WaitLocked(std::unique_lock<std::mutex>& lock, ThreadQueue& queue) {
  // With a manual clock, real time says nothing about when a timer is due, so the wait has no
  // limit and WakeMessageQueues ends it when the clock moves.
  if (!qz::IsManualClock() && !queue.timers.empty()) {
    ULONGLONG due = queue.timers.front().due;
    for (const Timer& t : queue.timers) due = std::min(due, t.due);
    ULONGLONG now = qz::TickCount64();
    if (due <= now) return;
    // Sleeps up to the earliest timer: due at 5000 with the clock at 4980 waits at most 20 ms.
    queue.wake.wait_for(lock, std::chrono::milliseconds(due - now));
    return;
  }
  queue.wake.wait(lock);
}

bool BadWindowFilter(HWND window) {
  return window != nullptr && window != reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)) &&
         qz::win::FindWindowLocked(window) == nullptr;
}

// Null stands for two cases: no such window, which sets the last error, and a window whose thread
// has no queue.
std::shared_ptr<ThreadQueue> TargetQueueLocked(HWND window) {
  WindowRecord* w = qz::win::FindWindowLocked(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return qz::win::QueueOfLocked(w->thread);
}

// Folds only the letters a to z, by subtracting 32 ('x' 0x78 becomes 'X' 0x58); other bytes must
// match exactly, whatever the locale.
bool CaseInsensitiveEqual(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x -= 32;
    if (y >= 'a' && y <= 'z') y -= 32;
    if (x != y) return false;
  }
  return true;
}

// The character a key-down types, or 0.
char CharOfKey(WPARAM vk) {
  // GetKeyState reports a held key in the high bit and a toggled one, as caps lock needs, in the
  // low bit.
  bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
  if (vk >= 'A' && vk <= 'Z') {
    // Control turns letters into codes 1 to 26: Ctrl+C gives 67 - 65 + 1 = 3. It wins over shift
    // and caps lock.
    if (control) return static_cast<char>(vk - 'A' + 1);
    // Shift and caps lock cancel each other: either alone gives 'A' (65), both or neither give 'a'
    // (97).
    return static_cast<char>((shift != caps) ? vk : vk + 32);
  }
  // The symbols on shifted digits depend on the keyboard layout; 0 makes TranslateMessage post no
  // character for them.
  if (vk >= '0' && vk <= '9') return shift ? 0 : static_cast<char>(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<char>('0' + (vk - VK_NUMPAD0));
  switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 0x1B;
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    default: return 0;
  }
}

}  // namespace

namespace qz {
namespace win {

WindowSystem& System() {
  // Never destroyed: windows and threads may still use it while the process exits.
  static WindowSystem* system = new WindowSystem;
  return *system;
}

// The pointer leads into the window table, so use it only under the lock and copy what is needed,
// such as the procedure, before releasing it.
WindowRecord* FindWindowLocked(HWND window) {
  if (window == nullptr) return nullptr;
  WindowSystem& s = System();
  auto it = s.windows.find(window);
  return it == s.windows.end() ? nullptr : &it->second;
}

// Returns shared ownership, so a caller can go on using the queue after it has been taken out of
// the map.
std::shared_ptr<ThreadQueue> QueueOfLocked(DWORD threadId) {
  WindowSystem& s = System();
  auto it = s.queues.find(threadId);
  return it == s.queues.end() ? nullptr : it->second;
}

// Looks in the thread's own holder first, then in the map, and makes a queue as a last resort. It
// therefore does not return null.
std::shared_ptr<ThreadQueue> CurrentQueueLocked() {
  if (t_holder.queue) return t_holder.queue;
  DWORD me = GetCurrentThreadId();
  // Picks up a queue that PrepareThreadQueue made before the thread ran, together with the
  // messages already posted to it.
  std::shared_ptr<ThreadQueue> q = QueueOfLocked(me);
  if (!q) {
    q = std::make_shared<ThreadQueue>(me);
    System().queues[me] = q;
  }
  t_holder.queue = q;
  return q;
}

void WakeLocked(DWORD threadId) {
  std::shared_ptr<ThreadQueue> q = QueueOfLocked(threadId);
  if (q) q->wake.notify_all();
}

// Looks through the queues of all threads. Windowless timers carry a null window, so a null
// argument would remove those of every thread.
void RemoveTimersLocked(HWND window) {
  for (auto& entry : System().queues) {
    std::vector<Timer>& timers = entry.second->timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == window; }),
                 timers.end());
  }
}

}  // namespace win

int PumpMessages() {
  MSG msg;
  int count = 0;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // The read has cleared the quit flag; setting it again lets an outer message loop see
      // WM_QUIT as well.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    // Counted before the hook is asked, so messages the hook takes are included; WM_QUIT is not.
    ++count;
    if (PreTranslate(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return count;
}

namespace {
// Atomic because one thread may change the hook while others pump.
std::atomic<PreTranslateHook> g_preTranslate{nullptr};
}  // namespace

PreTranslateHook SetPreTranslateHook(PreTranslateHook hook) { return g_preTranslate.exchange(hook); }

BOOL PreTranslate(MSG* msg) {
  PreTranslateHook hook = g_preTranslate.load();
  return hook != nullptr && msg != nullptr ? hook(msg) : FALSE;
}

void PrepareThreadQueue(DWORD threadId) {
  WindowSystem& s = win::System();
  std::lock_guard<std::mutex> guard(s.lock);
  // An existing queue is kept, since replacing it would cut off the messages already in it.
  if (!win::QueueOfLocked(threadId)) s.queues[threadId] = std::make_shared<ThreadQueue>(threadId);
}

void ForgetThreadQueue(DWORD threadId) {
  WindowSystem& s = win::System();
  std::lock_guard<std::mutex> guard(s.lock);
  std::shared_ptr<ThreadQueue> q = win::QueueOfLocked(threadId);
  if (q) TeardownLocked(q);
}

void BindThreadQueue() {
  std::lock_guard<std::mutex> guard(win::System().lock);
  win::CurrentQueueLocked();
}

// The holder is emptied after the teardown, so its destructor has nothing left to do at thread
// exit. A later message call on this thread would make a new queue.
void ReleaseThreadQueue() {
  std::lock_guard<std::mutex> guard(win::System().lock);
  if (t_holder.queue) TeardownLocked(t_holder.queue);
  t_holder.queue.reset();
}

void WakeMessageQueues() {
  WindowSystem& s = win::System();
  std::lock_guard<std::mutex> guard(s.lock);
  for (auto& entry : s.queues) entry.second->wake.notify_all();
}

}  // namespace qz

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowSystem& s = qz::win::System();
  std::unique_lock<std::mutex> lock(s.lock);
  WindowRecord* w = qz::win::FindWindowLocked(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (w->thread == GetCurrentThreadId()) {
    WNDPROC proc = w->proc;
    // The procedure may send, post or read messages itself, and the mutex is not recursive:
    // calling it with the lock held would deadlock.
    lock.unlock();
    return proc(window, message, wParam, lParam);
  }
  std::shared_ptr<ThreadQueue> target = qz::win::QueueOfLocked(w->thread);
  if (!target) return 0;  // the window's thread has ended
  // The sender needs a queue of its own, because the answer is signalled through that queue's
  // condition variable.
  std::shared_ptr<ThreadQueue> mine = qz::win::CurrentQueueLocked();
  auto sent = std::make_shared<SentMessage>();
  sent->hwnd = window;
  sent->message = message;
  sent->wParam = wParam;
  sent->lParam = lParam;
  sent->sender = mine;
  target->incoming.push_back(sent);
  target->wake.notify_all();
  while (!sent->done) {
    if (!mine->incoming.empty()) {
      // Suppose A sends to B and B's procedure sends to A: A handles that message here, B gets its
      // answer and finishes, and then A's own send is done. Just sleeping would block both.
      DeliverOne(lock, *mine);
      continue;
    }
    // Both done and the incoming list change under the lock, which the wait gives up only as it
    // goes to sleep, so no wake is lost between the tests and the wait.
    mine->wake.wait(lock);
  }
  return sent->result;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowSystem& s = qz::win::System();
  std::lock_guard<std::mutex> guard(s.lock);
  // The calling thread gets a queue if it has none; for another thread's window the queue must
  // already exist.
  std::shared_ptr<ThreadQueue> q = window == nullptr ? qz::win::CurrentQueueLocked() : TargetQueueLocked(window);
  if (!q) return FALSE;
  q->posted.push_back(MakeMsg(window, message, wParam, lParam));
  q->wake.notify_all();
  return TRUE;
}

BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowSystem& s = qz::win::System();
  std::lock_guard<std::mutex> guard(s.lock);
  std::shared_ptr<ThreadQueue> q =
      threadId == GetCurrentThreadId() ? qz::win::CurrentQueueLocked() : qz::win::QueueOfLocked(threadId);
  if (!q) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  q->posted.push_back(MakeMsg(nullptr, message, wParam, lParam));
  q->wake.notify_all();
  return TRUE;
}

// Needs no wake: the flag is on the caller's own queue, and the caller is running, not waiting.
void PostQuitMessage(int exitCode) {
  std::lock_guard<std::mutex> guard(qz::win::System().lock);
  std::shared_ptr<ThreadQueue> q = qz::win::CurrentQueueLocked();
  q->quit = true;
  q->quitCode = exitCode;
}

BOOL PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (msg == nullptr) return FALSE;
  // A unique_lock, because delivering sent messages releases and retakes it. They are handled even
  // when the result is FALSE.
  std::unique_lock<std::mutex> lock(qz::win::System().lock);
  std::shared_ptr<ThreadQueue> q = qz::win::CurrentQueueLocked();
  return RetrieveLocked(lock, *q, msg, Filter{window, filterMin, filterMax}, (removeFlags & PM_REMOVE) != 0) ? TRUE
                                                                                                           : FALSE;
}

BOOL GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
  if (msg == nullptr) return -1;
  std::unique_lock<std::mutex> lock(qz::win::System().lock);
  std::shared_ptr<ThreadQueue> q = qz::win::CurrentQueueLocked();
  Filter filter{window, filterMin, filterMax};
  for (;;) {
    // Checked again on each round, since the window may be destroyed while messages are delivered
    // or the thread sleeps.
    if (BadWindowFilter(window)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return -1;
    }
    if (RetrieveLocked(lock, *q, msg, filter, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
    if (q->incoming.empty()) WaitLocked(lock, *q);
  }
}

BOOL WaitMessage() {
  std::unique_lock<std::mutex> lock(qz::win::System().lock);
  std::shared_ptr<ThreadQueue> q = qz::win::CurrentQueueLocked();
  for (;;) {
    // Noted before the read, which empties the list; otherwise a call that only handled sent
    // messages would go back to sleep.
    bool handled = !q->incoming.empty();
    MSG msg;
    // The read stands first so that it runs even when handled is true; it is what delivers the
    // sent messages. Nothing is removed, so the caller can still read the message found.
    if (RetrieveLocked(lock, *q, &msg, Filter{nullptr, 0, 0}, false) || handled) return TRUE;
    if (q->incoming.empty()) WaitLocked(lock, *q);
  }
}

namespace {

// Only looks: unlike RetrieveLocked it delivers nothing and keeps the lock throughout. A pending
// quit counts as a posted message.
bool HasInputLocked(const ThreadQueue& queue, DWORD wakeMask) {
  if ((wakeMask & QS_SENDMESSAGE) && !queue.incoming.empty()) return true;
  if ((wakeMask & (QS_POSTMESSAGE | QS_ALLPOSTMESSAGE | QS_INPUT | QS_HOTKEY)) && (!queue.posted.empty() || queue.quit)) {
    return true;
  }
  if ((wakeMask & QS_TIMER) && !queue.timers.empty()) {
    ULONGLONG now = qz::TickCount64();
    for (const Timer& t : queue.timers) {
      if (t.due <= now) return true;
    }
  }
  if (wakeMask & QS_PAINT) {
    for (auto& entry : qz::win::System().windows) {
      const WindowRecord& w = entry.second;
      if (w.thread == queue.threadId && w.dirty && !w.destroying && VisibleLocked(w.handle)) return true;
    }
  }
  return false;
}

}  // namespace

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask) {
  // A full set of handles is refused because the value WAIT_OBJECT_0 + count is needed to report
  // queue input.
  if (waitAll || count >= MAXIMUM_WAIT_OBJECTS || (count > 0 && handles == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  // Holding the objects themselves keeps them alive during the wait, even if a handle is closed
  // meanwhile.
  std::vector<std::shared_ptr<qz::KernelObject>> objects;
  for (DWORD i = 0; i < count; ++i) {
    std::shared_ptr<qz::KernelObject> object = qz::LookupHandle(handles[i]);
    if (!object) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    objects.push_back(std::move(object));
  }
  WindowSystem& s = qz::win::System();
  std::shared_ptr<ThreadQueue> queue;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    queue = qz::win::CurrentQueueLocked();
  }
  // A change of an object kicks the queue's wait; the flag keeps a kick that
  // comes between looking at the objects and waiting.
  auto kicked = std::make_shared<bool>(false);
  // Takes the watchers off on each way out, including an exception halfway through adding them. It
  // is destroyed after the loop's lock, so RemoveWatcher runs without the system lock.
  struct Watching {
    std::vector<std::shared_ptr<qz::KernelObject>>& objects;
    std::vector<int> ids;
    ~Watching() {
      for (size_t i = 0; i < ids.size(); ++i) objects[i]->RemoveWatcher(ids[i]);
    }
  } watching{objects, {}};
  for (const auto& object : objects) {
    // Owns the queue and the flag by copy, so a late call finds them alive. It takes the system
    // lock, which is why objects are touched below only while that lock is free.
    watching.ids.push_back(object->AddWatcher([queue, kicked] {
      std::lock_guard<std::mutex> guard(qz::win::System().lock);
      *kicked = true;
      queue->wake.notify_all();
    }));
  }
  const bool forever = milliseconds == INFINITE;
  // The time limit runs on the steady clock even when the message clock is manual. For INFINITE
  // the deadline is a filler that must not be compared.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(forever ? 0 : milliseconds);
  for (;;) {
    {
      // Cleared before the objects are looked at; clearing it afterwards could wipe out a change
      // that came in between.
      std::lock_guard<std::mutex> guard(s.lock);
      *kicked = false;
    }
    // The lowest signalled index wins, and objects come before queue input.
    for (DWORD i = 0; i < count; ++i) {
      if (objects[i]->Wait(0) == WAIT_OBJECT_0) return WAIT_OBJECT_0 + i;
    }
    std::unique_lock<std::mutex> lock(s.lock);
    if (*kicked) continue;
    if (HasInputLocked(*queue, wakeMask)) return WAIT_OBJECT_0 + count;
    auto until = deadline;
    bool bounded = !forever;
    if ((wakeMask & QS_TIMER) && !queue->timers.empty() && !qz::IsManualClock()) {
      ULONGLONG due = queue->timers.front().due;
      for (const Timer& t : queue->timers) due = std::min(due, t.due);
      ULONGLONG now = qz::TickCount64();
      auto timerAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(due > now ? due - now : 0);
      // With a 500 ms limit and a timer due in 20 ms, this sleeps 20 ms and the next round finds
      // the timer. An unbounded wait takes the timer's time without looking at the filler
      // deadline.
      if (!bounded || timerAt < until) until = timerAt;
      bounded = true;
    }
    // Tested after objects and input, so a time-out of 0 still makes one full check.
    if (!forever && std::chrono::steady_clock::now() >= deadline) return WAIT_TIMEOUT;
    if (bounded) {
      queue->wake.wait_until(lock, until);
    } else {
      queue->wake.wait(lock);
    }
  }
}

BOOL TranslateMessage(const MSG* msg) {
  if (msg == nullptr) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) {
    return (msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP) ? TRUE : FALSE;
  }
  char ch = CharOfKey(msg->wParam);
  if (ch != 0) {
    std::lock_guard<std::mutex> guard(qz::win::System().lock);
    std::shared_ptr<ThreadQueue> q = qz::win::CurrentQueueLocked();
    UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    // Put in front so the character is read before keys already queued: with A and B pressed,
    // translating A gives its character before B's key-down.
    q->posted.push_front(MakeMsg(msg->hwnd, charMessage, static_cast<unsigned char>(ch), msg->lParam));
  }
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (msg == nullptr) return 0;
  // Calls the procedure carried in lParam without looking up the window, and passes the current
  // time, not the message's.
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  WNDPROC proc = nullptr;
  {
    // Held only while the procedure is copied. A null or vanished window gives 0.
    std::lock_guard<std::mutex> guard(qz::win::System().lock);
    WindowRecord* w = qz::win::FindWindowLocked(msg->hwnd);
    if (w != nullptr) proc = w->proc;
  }
  return proc != nullptr ? proc(msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0;
}

UINT RegisterWindowMessageA(LPCSTR name) {
  struct Table {
    std::mutex lock;
    std::vector<std::string> names;  // id 0xC000 + index
  };
  // Function-local, so that other libraries' static initialisers may call it
  // first; never destroyed, so that their static destructors may call it last.
  static Table& table = *new Table;
  if (name == nullptr || *name == '\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::lock_guard<std::mutex> guard(table.lock);
  std::string key(name);
  for (size_t i = 0; i < table.names.size(); ++i) {
    // The index is the id, so names must not be removed or reordered. The first spelling
    // registered is the one kept.
    if (CaseInsensitiveEqual(table.names[i], key)) return static_cast<UINT>(0xC000 + i);
  }
  // Ids run from 0xC000 to 0xFFFF, which is room for 0x4000 names.
  if (table.names.size() >= 0x4000) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  table.names.push_back(key);
  return static_cast<UINT>(0xC000 + table.names.size() - 1);
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  WindowSystem& s = qz::win::System();
  std::lock_guard<std::mutex> guard(s.lock);
  std::shared_ptr<ThreadQueue> q;
  if (window != nullptr) {
    WindowRecord* w = qz::win::FindWindowLocked(window);
    if (w == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    if (w->thread != GetCurrentThreadId()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return 0;
    }
  }
  q = qz::win::CurrentQueueLocked();
  // Clamps at both ends, so an elapse of 0 becomes USER_TIMER_MINIMUM.
  elapse = std::max(USER_TIMER_MINIMUM, std::min(USER_TIMER_MAXIMUM, elapse));
  auto same = std::find_if(q->timers.begin(), q->timers.end(),
                           [&](const Timer& t) { return t.hwnd == window && t.id == id; });
  // A windowless timer keeps its id only when it replaces one of this thread's timers; otherwise
  // the id comes from a counter shared by all threads.
  if (window == nullptr && same == q->timers.end()) id = s.nextThreadTimer++;
  // Replacing a timer restarts its period from now, while its place in the list stays the same.
  Timer timer{window, id, elapse, proc, qz::TickCount64() + elapse};
  if (same != q->timers.end()) {
    *same = timer;
  } else {
    q->timers.push_back(timer);
  }
  q->wake.notify_all();
  return id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  WindowSystem& s = qz::win::System();
  std::lock_guard<std::mutex> guard(s.lock);
  std::shared_ptr<ThreadQueue> q;
  if (window != nullptr) {
    WindowRecord* w = qz::win::FindWindowLocked(window);
    // Unlike SetTimer, this lets any thread stop a window's timer.
    if (w != nullptr) q = qz::win::QueueOfLocked(w->thread);
  } else {
    q = qz::win::CurrentQueueLocked();
  }
  if (q) {
    auto it = std::find_if(q->timers.begin(), q->timers.end(),
                           [&](const Timer& t) { return t.hwnd == window && t.id == id; });
    if (it != q->timers.end()) {
      // WM_TIMER is made up when the queue is read, so erasing the timer leaves no message of it
      // behind.
      q->timers.erase(it);
      return TRUE;
    }
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}
