/*
 * Checks CTime and CTimeSpan: building times from fields, SYSTEMTIME and packed DOS values,
 * reading the fields back, arithmetic and text formatting. Tests that depend on local time run in
 * a fixture that sets the process's time zone to Korea's and puts the old one back afterwards.
 * Format codes shared by both runtimes are compared with the output of the date command, and the
 * Windows forms with fixed texts. The span tests need no time zone and run without the fixture.
 */
#include "platform/afx/Time.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Local time is Korea's (UTC+9, no daylight saving) in every case here.
class CTimeLocal : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    // An unset TZ is remembered apart from an empty one, because the two must be restored
    // differently.
    m_hadTz = tz != nullptr;
    // The text is copied, since the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    if (m_hadTz) m_oldTz = tz;
    // POSIX counts hours west of Greenwich as positive, so -9 means nine hours ahead of UTC. The C
    // library takes up the change at tzset.
    setenv("TZ", "KST-9", 1);
    tzset();
  }
  void TearDown() override {
    if (m_hadTz) {
      setenv("TZ", m_oldTz.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool m_hadTz = false;
  std::string m_oldTz;
};

const time_t kLeapDay = 1709179509;  // 2024-02-29 13:05:09 in Korea, a Thursday

TEST_F(CTimeLocal, FieldsAreLocal) {
  CTime t(2024, 2, 29, 13, 5, 9);
  EXPECT_EQ(t.GetTime(), kLeapDay);
  EXPECT_EQ(t.GetYear(), 2024);
  EXPECT_EQ(t.GetMonth(), 2);
  EXPECT_EQ(t.GetDay(), 29);
  EXPECT_EQ(t.GetHour(), 13);
  EXPECT_EQ(t.GetMinute(), 5);
  EXPECT_EQ(t.GetSecond(), 9);
  EXPECT_EQ(t.GetDayOfWeek(), 5);  // 1 = Sunday
  // 13:05 in Korea is 04:05 UTC, and time 0 is 09:00 there.
  EXPECT_EQ(t.GetGmtTm()->tm_hour, 4);
  EXPECT_EQ(CTime(0).GetHour(), 9);
  // Fields out of range roll over as the C runtime's mktime does.
  EXPECT_EQ(CTime(2023, 13, 1, 0, 0, 0), CTime(2024, 1, 1, 0, 0, 0));
  // Day 0 of March is the last day of February, the 29th in 2024. In the next case hour 37 of the
  // 28th is 24 + 13, so 13:00 on the 29th.
  EXPECT_EQ(CTime(2024, 3, 0, 13, 5, 9).GetTime(), kLeapDay);
  EXPECT_EQ(CTime(2024, 2, 28, 37, 5, 9).GetTime(), kLeapDay);
}

TEST_F(CTimeLocal, SystemTimeAndDosForms) {
  SYSTEMTIME st{};
  ASSERT_TRUE(CTime(kLeapDay).GetAsSystemTime(st));
  EXPECT_EQ(st.wYear, 2024);
  EXPECT_EQ(st.wMonth, 2);
  EXPECT_EQ(st.wDayOfWeek, 4);  // 0 = Sunday
  EXPECT_EQ(st.wDay, 29);
  EXPECT_EQ(st.wHour, 13);
  EXPECT_EQ(st.wMinute, 5);
  EXPECT_EQ(st.wSecond, 9);
  EXPECT_EQ(st.wMilliseconds, 0);
  st.wDayOfWeek = 0;  // ignored on the way back
  st.wMilliseconds = 999;
  EXPECT_EQ(CTime(st).GetTime(), kLeapDay);
  st.wYear = 1899;
  // A year before 1900 gives time 0 and not a negative time.
  EXPECT_EQ(CTime(st).GetTime(), 0);

  // DOS packs the date as years since 1980 from bit 9, the month from bit 5 and the day below. The
  // time has hours from bit 11, minutes from bit 5 and units of two seconds, so second 9 is stored
  // as 4 and comes back as 8.
  const WORD dosDate = static_cast<WORD>(((2024 - 1980) << 9) | (2 << 5) | 29);
  const WORD dosTime = static_cast<WORD>((13 << 11) | (5 << 5) | (8 / 2));
  EXPECT_EQ(CTime(dosDate, dosTime).GetTime(), kLeapDay - 1);  // DOS seconds are even

  SYSTEMTIME now{};
  GetLocalTime(&now);
  const CTime current = CTime::GetCurrentTime();
  // The clock is read twice, so the two values may fall on either side of a full second.
  EXPECT_LE(std::llabs(static_cast<long long>((CTime(now) - current).GetTotalSeconds())), 2);
}

// Runs the date command for one moment and returns its line without the newline, or an empty text
// if the command fails. The format is put between single quotes for the shell and so must not
// contain one.
std::string DateTool(time_t t, const std::string& format) {
  const std::string command = "LC_ALL=C TZ=KST-9 date -d @" + std::to_string(static_cast<long long>(t)) +
                              " +'" + format + "' 2>/dev/null";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    pclose(pipe);
  }
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// The codes both runtimes share in the "C" locale, checked against date(1).
TEST_F(CTimeLocal, FormatMatchesTheDateTool) {
  const std::string shared = "%a %A %b %B %d %H %I %j %m %M %p %S %U %w %W %x %X %y %Y %Z %%";
  // The moments sit around the turn of a year, where the week numbers %U and %W and the day of the
  // year %j are easiest to get wrong.
  const time_t times[] = {kLeapDay, 946652400 /* 2000-01-01 00:00:00, a Saturday */,
                          1672542000 /* 2023-01-01 12:00:00, a Sunday */,
                          946652399 /* 1999-12-31 23:59:59 */, 1735486200 /* 2024-12-30 00:30:00 */};
  for (time_t t : times) {
    const std::string expected = DateTool(t, shared);
    if (expected.empty()) GTEST_SKIP() << "date(1) is not available";
    EXPECT_STREQ(CTime(t).Format(shared.c_str()), expected.c_str()) << t;
  }
}

// The forms of the Windows runtime that glibc spells otherwise or lacks.
TEST_F(CTimeLocal, FormatWindowsForms) {
  const CTime t(2024, 3, 5, 7, 8, 9);  // a Tuesday
  // With '#', numbers lose their leading zeros and %c and %x take their long form; %p and %a stay
  // as they are. Day 65 is 31 + 29 + 5.
  struct Case {
    const char* format;
    const char* text;
  };
  const Case cases[] = {
      {"%c", "03/05/24 07:08:09"},
      {"%#c", "Tuesday, March 05, 2024, 07:08:09"},
      {"%#x", "Tuesday, March 05, 2024"},
      {"%#d.%#m.%#H.%#M.%#S.%#j.%#y", "5.3.7.8.9.65.24"},
      {"%#I%#p %#a", "7AM Tue"},
      {"%Y-%m-%d %Q|%", "2024-03-05 |"},  // an unknown code and a lone % give nothing
      {"%z", "KST"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(t.Format(c.format), c.text) << c.format;
  // 07:08 on 5 March in Korea is 22:08 UTC on the day before.
  EXPECT_STREQ(t.FormatGmt("%d %H"), "04 22");
  // MFC formats into 128 bytes: a longer result is empty.
  EXPECT_EQ(t.Format(std::string(127, 'x').c_str()).GetLength(), 127);
  // The terminating NUL needs one of the 128 bytes, so 127 characters are the most that fit.
  EXPECT_STREQ(t.Format(std::string(128, 'x').c_str()), "");
}

TEST(CTimeSpan, FieldsAndFormat) {
  // 3 days and 4 hours make 76 hours in total; GetHours gives what is left after whole days, 76 -
  // 72 = 4.
  const CTimeSpan span(3, 4, 5, 6);
  EXPECT_EQ(span.GetTotalSeconds(), ((3 * 24 + 4) * 60 + 5) * 60 + 6);
  EXPECT_EQ(span.GetDays(), 3);
  EXPECT_EQ(span.GetTotalHours(), 76);
  EXPECT_EQ(span.GetHours(), 4);
  EXPECT_EQ(span.GetTotalMinutes(), 76 * 60 + 5);
  EXPECT_EQ(span.GetMinutes(), 5);
  EXPECT_EQ(span.GetSeconds(), 6);
  EXPECT_STREQ(span.Format("%D days %H:%M:%S 100%%"), "3 days 04:05:06 100%");
  EXPECT_STREQ(span.Format("%Y%"), "Y");  // MFC writes an unknown code's letter
  // Every field of a negative span carries the sign and rounds toward zero, so the days are -3 and
  // not -4.
  const CTimeSpan negative = CTimeSpan(0) - span;
  EXPECT_EQ(negative.GetDays(), -3);
  EXPECT_EQ(negative.GetHours(), -4);
  EXPECT_STREQ(negative.Format("%D %H"), "-3 -4");
  EXPECT_EQ(CTimeSpan(1, 0, 0, 0).GetTotalSeconds(), 86400);
  EXPECT_EQ(CTimeSpan(100000, 0, 0, 0).GetTotalSeconds(), 8640000000LL);  // no 32-bit overflow
}

TEST_F(CTimeLocal, ArithmeticAndComparisons) {
  const CTime a(2024, 2, 28, 23, 0, 0);
  const CTime b(2024, 3, 1, 1, 30, 0);
  const CTimeSpan d = b - a;
  // 23:00 on the 28th to 23:00 on the 29th is one day, and 2 hours 30 minutes remain to 01:30 on 1
  // March.
  EXPECT_EQ(d, CTimeSpan(1, 2, 30, 0));  // 2024 is a leap year
  EXPECT_EQ(a + d, b);
  EXPECT_EQ(b - d, a);
  CTime c = a;
  c += CTimeSpan(0, 1, 0, 0);
  EXPECT_EQ(c.GetDay(), 29);
  c -= CTimeSpan(0, 1, 0, 0);
  EXPECT_TRUE(c == a && a < b && b > a && a <= c && a >= c && a != b);
  EXPECT_TRUE(CTimeSpan(1) < CTimeSpan(2));
}

}  // namespace
