#include "platform/win/DebugOutput.h"

#include <cstdio>
#include <mutex>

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
  qz::DebugOutputHandler handler;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    handler = s.handler;
  }
  if (handler) {
    handler(text);
  } else {
    std::fputs(text, stderr);
  }
}

namespace qz {

DebugOutputHandler SetDebugOutputHandler(DebugOutputHandler handler) {
  DebugOutput& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  DebugOutputHandler previous = std::move(s.handler);
  s.handler = std::move(handler);
  return previous;
}

}  // namespace qz
