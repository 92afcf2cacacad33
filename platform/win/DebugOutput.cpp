/*
 * Passes debug text to the installed handler, or to standard error without one; the handler sits
 * in one lock-guarded slot.
 */
#include "platform/win/DebugOutput.h"

#include <cstdio>
#include <mutex>

#include "platform/win/HookSlot.h"

namespace {

struct DebugOutput {
  std::mutex lock;
  qz::DebugOutputHandler handler;
};

DebugOutput& State() {
  static DebugOutput* state = new DebugOutput;  // usable from static destructors
  return *state;
}

}  // namespace

void OutputDebugStringA(LPCSTR text) {
  if (text == nullptr) return;
  DebugOutput& s = State();
  // Calls go to a local copy, so replacing the handler on another thread cannot destroy it
  // mid-call.
  qz::DebugOutputHandler handler = qz::CopyHook(s.lock, s.handler);
  if (handler) {
    handler(text);
  } else {
    std::fputs(text, stderr);
  }
}

namespace qz {

DebugOutputHandler SetDebugOutputHandler(DebugOutputHandler handler) {
  DebugOutput& s = State();
  return ExchangeHook(s.lock, s.handler, std::move(handler));
}

}  // namespace qz
