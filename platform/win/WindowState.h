// Internal to platform/win: the window table and the thread queues that
// Message.cpp and Window.cpp share, behind one lock. Window procedures are
// never called with the lock held.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win/Message.h"

namespace qz {
namespace win {

struct ThreadQueue;

struct SentMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result = 0;
  bool done = false;
  std::shared_ptr<ThreadQueue> sender;
};

struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT elapse;
  TIMERPROC proc;
  ULONGLONG due;
};

struct ThreadQueue {
  explicit ThreadQueue(DWORD id) : threadId(id) {}
  DWORD threadId;
  bool alive = true;
  std::condition_variable wake;
  std::deque<MSG> posted;
  std::deque<std::shared_ptr<SentMessage>> incoming;
  bool quit = false;
  int quitCode = 0;
  std::vector<Timer> timers;
};

struct WindowRecord {
  HWND handle = nullptr;
  DWORD thread = 0;
  WNDPROC proc = nullptr;
  HWND parent = nullptr;
  std::string className;
  std::string text;
  int id = 0;  // the child window id (dialog control id)
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect{};  // in the parent's client coordinates; screen coordinates for a top-level window
  bool visible = false;
  bool dirty = false;
  bool destroying = false;
};

struct WindowSystem {
  std::mutex lock;
  std::map<HWND, WindowRecord> windows;  // ordered: children are found in creation order
  std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>> queues;
  std::uintptr_t nextHandle = 0x10010;
  UINT_PTR nextThreadTimer = 1;
  HWND capture = nullptr;
  HWND focus = nullptr;
};

WindowSystem& System();

// All with System().lock held.
WindowRecord* FindWindowLocked(HWND window);
std::shared_ptr<ThreadQueue> QueueOfLocked(DWORD threadId);  // null when the thread has none (or it ended)
std::shared_ptr<ThreadQueue> CurrentQueueLocked();           // made on first use
void WakeLocked(DWORD threadId);
void RemoveTimersLocked(HWND window);

}  // namespace win
}  // namespace qz
