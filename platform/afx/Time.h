// CTime: a point in time in whole seconds since 1970 (UTC); the calendar
// parts are those of local time. Only what the file classes need so far.
#pragma once

#include "platform/win/WinTypes.h"

class CTime {
 public:
  CTime() = default;
  CTime(LONGLONG time) : m_time(time) {}  // seconds since 1970, as time() gives
  // Local calendar time; nDST < 0 lets the C library decide daylight saving.
  CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);

  static CTime GetCurrentTime();

  LONGLONG GetTime() const { return m_time; }
  int GetYear() const;
  int GetMonth() const;      // 1 to 12
  int GetDay() const;        // 1 to 31
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 = Sunday

  bool operator==(CTime t) const { return m_time == t.m_time; }
  bool operator!=(CTime t) const { return m_time != t.m_time; }
  bool operator<(CTime t) const { return m_time < t.m_time; }
  bool operator>(CTime t) const { return m_time > t.m_time; }
  bool operator<=(CTime t) const { return m_time <= t.m_time; }
  bool operator>=(CTime t) const { return m_time >= t.m_time; }

 private:
  LONGLONG m_time = 0;
};
