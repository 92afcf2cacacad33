/*
 * Counts nested wait cursors and reports each step to an observer. Begin, End and Restore go
 * through the application object's DoWaitCursor when there is one and otherwise straight to
 * StepWaitCursor, which changes the depth under a lock.
 */
#include "platform/afx/WaitCursor.h"

#include <mutex>

#include "platform/afx/WinApp.h"
#include "platform/win/HookSlot.h"

namespace {

struct WaitState {
  std::mutex lock;
  int depth = 0;
  qz::WaitCursorObserver observer;
};

WaitState& State() {
  // Never deleted, so objects destroyed at program exit can still use it.
  static WaitState* state = new WaitState;
  return *state;
}

void Through(int code) {
  CWinApp* app = AfxGetApp();
  if (app != nullptr) {
    app->DoWaitCursor(code);
  } else {
    qz::StepWaitCursor(code);
  }
}

}  // namespace

CWaitCursor::CWaitCursor() { qz::BeginWaitCursor(); }

CWaitCursor::~CWaitCursor() { qz::EndWaitCursor(); }

void CWaitCursor::Restore() { qz::RestoreWaitCursor(); }

namespace qz {

WaitCursorObserver SetWaitCursorObserver(WaitCursorObserver observer) {
  WaitState& s = State();
  return ExchangeHook(s.lock, s.observer, std::move(observer));
}

int WaitCursorDepth() {
  WaitState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.depth;
}

void StepWaitCursor(int code) {
  WaitState& s = State();
  WaitCursorObserver observer;
  int depth;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    if (code > 0) ++s.depth;
    if (code < 0 && s.depth > 0) --s.depth;
    depth = s.depth;
    observer = s.observer;
  }
  // Called after the lock is released, so the observer may itself call WaitCursorDepth or
  // SetWaitCursorObserver without deadlock.
  if (observer) observer(code, depth);
}

void BeginWaitCursor() { Through(1); }

void EndWaitCursor() { Through(-1); }

void RestoreWaitCursor() { Through(0); }

}  // namespace qz
