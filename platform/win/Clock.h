// Tick counts and sleeping.
//
// The tick count is milliseconds of the monotonic clock in 32 bits (it wraps
// after 49.7 days, as on Windows). Timers read the same clock. Tests may stop
// it and move it by hand, so that timer behaviour is shown without waiting.
#pragma once

#include "platform/win/WinTypes.h"

DWORD GetTickCount();
void Sleep(DWORD milliseconds);  // 0 gives up the rest of the time slice

namespace qz {

// Milliseconds of the clock in 64 bits; timers keep their due times in it.
ULONGLONG TickCount64();

// While the manual clock is on, the clock stands still except through
// AdvanceManualClock. Turning it on keeps the current reading.
void UseManualClock(bool on);
bool IsManualClock();
void AdvanceManualClock(DWORD milliseconds);  // wakes threads waiting for a timer

}  // namespace qz
