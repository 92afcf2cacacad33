/*
 * Reads the real-time clock once and splits it into SYSTEMTIME fields, in local time or UTC; a
 * null pointer is ignored.
 */
#include "platform/win/SystemTime.h"

#include <ctime>

namespace {

void Fill(LPSYSTEMTIME out, bool local) {
  if (out == nullptr) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm fields{};
  if (local) {
    localtime_r(&now.tv_sec, &fields);
  } else {
    gmtime_r(&now.tv_sec, &fields);
  }
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  out->wYear = static_cast<WORD>(fields.tm_year + 1900);
  out->wMonth = static_cast<WORD>(fields.tm_mon + 1);
  out->wDayOfWeek = static_cast<WORD>(fields.tm_wday);
  out->wDay = static_cast<WORD>(fields.tm_mday);
  out->wHour = static_cast<WORD>(fields.tm_hour);
  out->wMinute = static_cast<WORD>(fields.tm_min);
  out->wSecond = static_cast<WORD>(fields.tm_sec);
  // Taken from the same clock reading as the seconds; integer division keeps it within 0 to 999.
  out->wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
}

}  // namespace

void GetLocalTime(LPSYSTEMTIME time) { Fill(time, true); }
void GetSystemTime(LPSYSTEMTIME time) { Fill(time, false); }
