// SYSTEMTIME and the calls that fill it from the system clock.
#pragma once

#include "platform/win/WinTypes.h"

struct _SYSTEMTIME {
  WORD wYear;
  WORD wMonth;      // 1 = January
  WORD wDayOfWeek;  // 0 = Sunday
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
typedef _SYSTEMTIME SYSTEMTIME;
typedef _SYSTEMTIME* PSYSTEMTIME;
typedef _SYSTEMTIME* LPSYSTEMTIME;

// The current time in the local time zone (TZ) and in UTC.
void GetLocalTime(LPSYSTEMTIME time);
void GetSystemTime(LPSYSTEMTIME time);
