/*
 * Converts between seconds since 1970 and calendar fields, and formats times and spans as text.
 * Constructors that take fields go through FromLocalFields and mktime; readers go the other way
 * through GetLocalTm or GetGmtTm. CTime's formatting hands the resulting tm to FormatTm, which
 * expands the codes itself instead of calling strftime and so gives English names in any locale.
 * CTimeSpan has its own shorter set of codes and shares only PutNumber with it.
 */
#include "platform/afx/Time.h"

#include <cstdio>
#include <string>

namespace {

// MFC formats into a buffer of this many bytes, terminator included; a longer
// result comes back empty.
constexpr size_t kMaxTimeBufferSize = 128;

const char* const kDayShort[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kDayLong[] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                "Thursday", "Friday", "Saturday"};
const char* const kMonthShort[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kMonthLong[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};

// digits is a minimum width: 5 with two digits gives 05, while 123 stays 123.
void PutNumber(std::string& out, long long value, int digits, bool noLeadingZeros) {
  char text[32];
  if (noLeadingZeros) {
    std::snprintf(text, sizeof text, "%lld", value);
  } else {
    std::snprintf(text, sizeof text, "%0*lld", digits, value);
  }
  out += text;
}

// An index outside the table gives empty text, so a tm with a bad weekday or month cannot read
// past the names.
const char* Pick(const char* const* names, int count, int index) {
  return (index >= 0 && index < count) ? names[index] : "";
}

// Declared ahead because %c, %x and %X run ExpandTime on a longer format, which calls ExpandCode
// again.
void ExpandTime(std::string& out, const tm& t, const char* format);

// One conversion of the Windows C runtime's strftime; unknown codes give nothing.
void ExpandCode(std::string& out, const tm& t, char code, bool alternate) {
  switch (code) {
    case 'a': out += Pick(kDayShort, 7, t.tm_wday); break;
    case 'A': out += Pick(kDayLong, 7, t.tm_wday); break;
    case 'b': out += Pick(kMonthShort, 12, t.tm_mon); break;
    case 'B': out += Pick(kMonthLong, 12, t.tm_mon); break;
    case 'c':
      ExpandTime(out, t, alternate ? "%#x, %H:%M:%S" : "%m/%d/%y %H:%M:%S");
      break;
    case 'd': PutNumber(out, t.tm_mday, 2, alternate); break;
    case 'H': PutNumber(out, t.tm_hour, 2, alternate); break;
    case 'I': PutNumber(out, (t.tm_hour % 12 == 0) ? 12 : t.tm_hour % 12, 2, alternate); break;
    case 'j': PutNumber(out, t.tm_yday + 1, 3, alternate); break;
    case 'm': PutNumber(out, t.tm_mon + 1, 2, alternate); break;
    case 'M': PutNumber(out, t.tm_min, 2, alternate); break;
    case 'p': out += (t.tm_hour < 12) ? "AM" : "PM"; break;
    case 'S': PutNumber(out, t.tm_sec, 2, alternate); break;
    // Weeks start on Sunday, and days before the first Sunday are week 0. If 1 January is a
    // Saturday (tm_wday 6), it gives (0 + 7 - 6) / 7 = 0 and the next day (1 + 7 - 0) / 7 = 1.
    case 'U': PutNumber(out, (t.tm_yday + 7 - t.tm_wday) / 7, 2, alternate); break;
    case 'w': PutNumber(out, t.tm_wday, 1, alternate); break;
    // As %U, but (tm_wday + 6) % 7 renumbers the days so that Monday is 0 and Sunday 6, which
    // starts the weeks on Monday.
    case 'W': PutNumber(out, (t.tm_yday + 7 - (t.tm_wday + 6) % 7) / 7, 2, alternate); break;
    case 'x': ExpandTime(out, t, alternate ? "%A, %B %d, %Y" : "%m/%d/%y"); break;
    case 'X': ExpandTime(out, t, "%H:%M:%S"); break;
    case 'y': PutNumber(out, (t.tm_year + 1900) % 100, 2, alternate); break;
    case 'Y': PutNumber(out, t.tm_year + 1900, 4, alternate); break;
    case 'z':
    case 'Z': out += tzname[t.tm_isdst > 0 ? 1 : 0]; break;
    case '%': out += '%'; break;
    default: break;
  }
}

void ExpandTime(std::string& out, const tm& t, const char* format) {
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    ++p;
    bool alternate = false;
    if (*p == '#') {
      alternate = true;
      ++p;
    }
    // A format that ends in % or %# stops here; going on would let the loop step past the
    // terminator.
    if (*p == '\0') break;
    ExpandCode(out, t, *p, alternate);
  }
}

CString FormatTm(const tm* t, LPCTSTR format) {
  if (t == nullptr || format == nullptr) return CString();
  // Sets tzname, which %Z reads.
  tzset();
  std::string out;
  ExpandTime(out, *t, format);
  if (out.size() >= kMaxTimeBufferSize) return CString();
  return CString(out.c_str(), static_cast<int>(out.size()));
}

// One buffer per thread, shared by GetGmtTm and GetLocalTm when they are called with null: the
// next such call on the thread overwrites the earlier result.
tm* ThreadBuffer() {
  thread_local tm buffer;
  return &buffer;
}

// Takes the full year and a month from 1, and shifts both to what tm counts from. mktime brings
// fields into range, so month 13 becomes January of the next year, and returns -1 for a time it
// cannot represent.
time_t FromLocalFields(int year, int month, int day, int hour, int minute, int second, int dst) {
  tm fields{};
  fields.tm_sec = second;
  fields.tm_min = minute;
  fields.tm_hour = hour;
  fields.tm_mday = day;
  fields.tm_mon = month - 1;
  fields.tm_year = year - 1900;
  fields.tm_isdst = dst;
  return mktime(&fields);
}

}  // namespace

CString CTimeSpan::Format(LPCTSTR pFormat) const {
  std::string out;
  if (pFormat == nullptr) return CString();
  for (const char* p = pFormat; *p != '\0'; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    ++p;
    switch (*p) {
      case '\0': return CString(out.c_str(), static_cast<int>(out.size()));
      case 'D': PutNumber(out, GetDays(), 1, true); break;
      case 'H': PutNumber(out, GetHours(), 2, false); break;
      case 'M': PutNumber(out, GetMinutes(), 2, false); break;
      case 'S': PutNumber(out, GetSeconds(), 2, false); break;
      default: out += *p; break;  // "%%" and codes MFC does not know
    }
  }
  return CString(out.c_str(), static_cast<int>(out.size()));
}

CTime CTime::GetCurrentTime() { return CTime(::time(nullptr)); }

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
    : m_time(FromLocalFields(nYear, nMonth, nDay, nHour, nMin, nSec, nDST)) {}

// The DOS words pack the year from 1980, month and day into 7, 4 and 5 bits, and hour, minute and
// half the seconds into 5, 6 and 5. So 0x5A21 is 1 January 2025 and 0x6C4F is 13:34:30.
CTime::CTime(WORD wDosDate, WORD wDosTime, int nDST)
    : m_time(FromLocalFields((wDosDate >> 9) + 1980, (wDosDate >> 5) & 0x0F, wDosDate & 0x1F,
                             wDosTime >> 11, (wDosTime >> 5) & 0x3F, (wDosTime & 0x1F) * 2, nDST)) {}

// Years before 1900 give time 0 without calling mktime; the milliseconds in sysTime are dropped.
CTime::CTime(const SYSTEMTIME& sysTime, int nDST)
    : m_time(sysTime.wYear < 1900 ? 0
                                  : FromLocalFields(sysTime.wYear, sysTime.wMonth, sysTime.wDay,
                                                    sysTime.wHour, sysTime.wMinute, sysTime.wSecond,
                                                    nDST)) {}

struct tm* CTime::GetGmtTm(struct tm* ptm) const {
  if (ptm == nullptr) ptm = ThreadBuffer();
  return gmtime_r(&m_time, ptm);
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const {
  if (ptm == nullptr) ptm = ThreadBuffer();
  return localtime_r(&m_time, ptm);
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& timeDest) const {
  tm t;
  if (GetLocalTm(&t) == nullptr) return FALSE;
  timeDest.wYear = static_cast<WORD>(1900 + t.tm_year);
  timeDest.wMonth = static_cast<WORD>(1 + t.tm_mon);
  timeDest.wDayOfWeek = static_cast<WORD>(t.tm_wday);
  timeDest.wDay = static_cast<WORD>(t.tm_mday);
  timeDest.wHour = static_cast<WORD>(t.tm_hour);
  timeDest.wMinute = static_cast<WORD>(t.tm_min);
  timeDest.wSecond = static_cast<WORD>(t.tm_sec);
  timeDest.wMilliseconds = 0;
  return TRUE;
}

namespace {

// Reads one local field. A time that cannot be converted gives 0, which for hours, minutes and
// seconds looks like a real value.
template <typename Field>
int LocalField(const CTime& time, Field field) {
  tm t;
  return time.GetLocalTm(&t) != nullptr ? field(t) : 0;
}

}  // namespace

int CTime::GetYear() const { return LocalField(*this, [](const tm& t) { return t.tm_year + 1900; }); }
int CTime::GetMonth() const { return LocalField(*this, [](const tm& t) { return t.tm_mon + 1; }); }
int CTime::GetDay() const { return LocalField(*this, [](const tm& t) { return t.tm_mday; }); }
int CTime::GetHour() const { return LocalField(*this, [](const tm& t) { return t.tm_hour; }); }
int CTime::GetMinute() const { return LocalField(*this, [](const tm& t) { return t.tm_min; }); }
int CTime::GetSecond() const { return LocalField(*this, [](const tm& t) { return t.tm_sec; }); }
int CTime::GetDayOfWeek() const { return LocalField(*this, [](const tm& t) { return t.tm_wday + 1; }); }

CString CTime::Format(LPCTSTR pFormat) const {
  tm t;
  // A failed conversion hands on a null tm, which FormatTm turns into an empty string.
  return FormatTm(GetLocalTm(&t), pFormat);
}

CString CTime::FormatGmt(LPCTSTR pFormat) const {
  tm t;
  return FormatTm(GetGmtTm(&t), pFormat);
}
