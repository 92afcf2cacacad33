/*
 * Answers tick queries from either the monotonic system clock or a stored value that is advanced
 * by hand. Sleep does not consult that switch and waits in real time.
 */
#include "platform/win/Clock.h"

#include <time.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/win/Message.h"

namespace {

std::atomic<bool> g_manual{false};
std::atomic<ULONGLONG> g_manualNow{0};

ULONGLONG RealMilliseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<ULONGLONG>(ts.tv_sec) * 1000u + static_cast<ULONGLONG>(ts.tv_nsec) / 1000000u;
}

}  // namespace

DWORD GetTickCount() { return static_cast<DWORD>(qz::TickCount64()); }

void Sleep(DWORD milliseconds) {
  if (milliseconds == 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

namespace qz {

ULONGLONG TickCount64() { return g_manual.load() ? g_manualNow.load() : RealMilliseconds(); }

void UseManualClock(bool on) {
  // The reading is stored before the flag is set, so a thread that sees the flag finds a valid
  // time. Turning the clock on twice keeps what was advanced.
  if (on && !g_manual.load()) g_manualNow.store(RealMilliseconds());
  g_manual.store(on);
  WakeMessageQueues();
}

bool IsManualClock() { return g_manual.load(); }

void AdvanceManualClock(DWORD milliseconds) {
  g_manualNow.fetch_add(milliseconds);
  WakeMessageQueues();
}

}  // namespace qz
