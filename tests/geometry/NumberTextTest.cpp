// Rounding, number texts, station texts and numbered symbols. Expected values
// are written out by hand from the rules of the functions, never produced by
// the code under test.
#include "geometry/NumberText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "geometry/NumberCompare.h"
#include "geometry/Rounding.h"
#include "geometry/StationText.h"
#include "platform/win/CodePage.h"

namespace {

TEST(Round, HalfUpTowardsPlusInfinity) {
  struct Case {
    double x;
    int n;
    double expected;
  } cases[] = {
      {2.345, 2, 2.35},  // 2.345 is stored just below; the added half still lifts it
      {-2.5, 0, -2.0},   // half goes up, not away from zero
      {2.5, 0, 3.0},     {1234.5, -2, 1200.0}, {1250.0, -2, 1300.0},
      {0.00004, 4, 0.0}, {0.00006, 4, 0.0001}, {-0.00004, 4, 0.0},
  };
  for (const Case& c : cases) EXPECT_EQ(Round(c.x, c.n), c.expected) << c.x << " to " << c.n;
}

TEST(Round, UpDownAndPoints) {
  EXPECT_EQ(RoundUp(1.201, 2), 1.21);
  EXPECT_EQ(RoundUp(-1.209, 2), -1.2);
  EXPECT_EQ(RoundDown(-1.201, 2), -1.21);
  EXPECT_EQ(RoundDown(1.209, 2), 1.2);
  CVector v = RoundVector(CVector(1.23456, -2.5, 0.00049), 3);
  EXPECT_EQ(v.x, 1.235);
  EXPECT_EQ(v.y, -2.5);
  EXPECT_EQ(v.z, 0.0);
  CDPoint p = RoundDPoint(CDPoint(-0.5, 7.45), 0);
  EXPECT_EQ(p.x, 0.0);
  EXPECT_EQ(p.y, 7.0);
}

TEST(TruncToInt32, OutOfRangeGivesIntMin) {
  EXPECT_EQ(qz::TruncToInt32(-2.9), -2);
  EXPECT_EQ(qz::TruncToInt32(2147483647.9), 2147483647);
  EXPECT_EQ(qz::TruncToInt32(2147483648.0), INT_MIN);
  EXPECT_EQ(qz::TruncToInt32(-1e300), INT_MIN);
}

TEST(CompareByCondition, EachConditionCharacter) {
  EXPECT_TRUE(CompareByCondition(1.0, 1.000005, "=", 0.00001));
  EXPECT_TRUE(CompareByCondition(0.5, 0.75, "=", 0.25));  // a difference of exactly the tolerance is equal
  EXPECT_FALSE(CompareByCondition(1.0, 1.00003, "=", 0.00001));
  EXPECT_TRUE(CompareByCondition(2.0, 1.0, ">", 0.5));
  EXPECT_FALSE(CompareByCondition(1.4, 1.0, ">", 0.5));
  EXPECT_TRUE(CompareByCondition(1.0, 2.0, "<", 0.5));
  EXPECT_FALSE(CompareByCondition(2.0, 1.0, "<", 0.5));
  // "<=": below or equal within the tolerance, not above.
  EXPECT_TRUE(CompareByCondition(0.5, 1.0, "<=", 0.00001));
  EXPECT_TRUE(CompareByCondition(1.000005, 1.0, "<=", 0.00001));
  EXPECT_FALSE(CompareByCondition(1.1, 1.0, "<=", 0.00001));
  EXPECT_FALSE(CompareByCondition(1.0, 1.0, "", 1.0));
}

TEST(NumberText, FixedDecimals) {
  EXPECT_EQ(DoubleToString(3.14159, 2), "3.14");
  EXPECT_EQ(IntToString(42, 1), "42.0");
  EXPECT_EQ(DoubleToStringFmt(3.14159, 3), "3.142");
  EXPECT_EQ(GetLengthString(1234.5, -1, TRUE), "1.2345");
  EXPECT_EQ(GetLengthString(1234.56, -1, FALSE), "1234.6");
  EXPECT_EQ(GetLengthString(1234.56, 0, FALSE), "1235");
  EXPECT_EQ(GetElevationString(12500, 2, TRUE, TRUE), "EL. 12.50");
  EXPECT_EQ(GetElevationString(12500, 2, TRUE, FALSE), "12.50");
  EXPECT_EQ(GetElevationStringDec(-1.5, TRUE), "EL. -1.5000");
  EXPECT_EQ(GetElevationStringDec(0.0, TRUE), "EL. ");
  EXPECT_EQ(GetPercentString(0.125, 1), "12.5");
  EXPECT_EQ(DoubleToStringUp(1.201, 2), "");
}

TEST(NumberText, AutomaticDecimals) {
  struct Case {
    double x;
    const char* autoText;
    const char* decText;  // DoubleToStringDec with -1
  } cases[] = {
      {2.04, "2", "2"},      {2.06, "2.1", "2.1"}, {-0.25, "-0.3", "-0.3"},
      {0.0, "", ""},         {-3.0, "-3", "-3"},   {0.04, "0", "0"},
      {-0.04, "-0", "-0"},  // the sign comes from x, not from the rounded value
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DoubleToStringAuto(c.x), c.autoText) << c.x;
    EXPECT_EQ(DoubleToStringDec(c.x, -1), c.decText) << c.x;
  }
  EXPECT_EQ(DoubleToStringDec(-1.23456, 3), "-1.235");
  EXPECT_EQ(DoubleToStringDec(0.0, 3), "");
}

TEST(NumberText, GroupedIntegers) {
  struct Case {
    int n;
    const char* text;
  } cases[] = {
      {0, ""},         {7, "7"},          {999, "999"},
      {1000, "1.000"}, {-1000, "-1.000"}, {123456, "123.456"},
      {1234567, "1.234.567"}, {-1234567, "-1.234.567"}, {INT_MIN, "-2.147.483.648"},
  };
  for (const Case& c : cases) EXPECT_EQ(IntToGroupedString(c.n), c.text) << c.n;
}

TEST(StationText, StationForms) {
  struct Case {
    double x;
    int decimals;
    BOOL station;
    BOOL scaled;
    const char* plain;
    const char* signedText;
  } cases[] = {
      {1234567.8, -1, TRUE, FALSE, "STA. 1K+234.6", "STA. 1K+234.6"},
      {-1234567.8, -1, TRUE, FALSE, "STA.-1K+234.6", "STA.-1K+234.6"},
      {1234567.8, -1, FALSE, FALSE, "1234.6", "  1+234.6"},
      {-1234567.8, -1, FALSE, FALSE, "-1-234.6", " -1-234.6"},
      // Metre parts get three integer digits; a leading "-" counts as one.
      {5000.0, 2, TRUE, FALSE, "STA. 0K+005.00", "STA. 0K+005.00"},
      {-5000.0, 1, FALSE, FALSE, "00-5.0", "  0-005.0"},
      // Without a decimal point nothing is filled.
      {5000.0, 0, TRUE, FALSE, "STA. 0K+5", "STA. 0K+5"},
      // Scaled: the value is divided by 1000 first, decimals -1 means 4.
      {1234567800.0, -1, TRUE, TRUE, "STA. 1K+234.5678", "STA. 1K+234.5678"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetStationString(c.x, c.decimals, c.station, c.scaled), c.plain) << c.x;
    EXPECT_EQ(GetStationStringSigned(c.x, c.decimals, c.station, c.scaled), c.signedText) << c.x;
  }
}

TEST(StationText, Kilometres) {
  EXPECT_EQ(GetStationStringKm(1234.5678, TRUE, 1), "STA. 1K+234.6");
  EXPECT_EQ(GetStationStringKm(-12.5, TRUE, 2), "STA.-0K+012.50");
  EXPECT_EQ(GetStationStringKm(1234.5678, FALSE, 1), "1234.6");
  EXPECT_EQ(GetStationStringKm(0.0, FALSE, 1), "");
}

// First and last symbol of each series, as KS X 1001 (code page 949) bytes.
TEST(NumberSymbol, CodePage949Bytes) {
  struct Case {
    int style;
    int n;
    const char* bytes;
  } cases[] = {
      {0, 1, "\xA8\xE7"},  {0, 15, "\xA8\xF5"}, {1, 1, "\xA8\xCD"},  {1, 26, "\xA8\xE6"},
      {2, 1, "\xA9\xCD"},  {2, 26, "\xA9\xE6"}, {3, 1, "\xA8\xBF"},  {3, 14, "\xA8\xCC"},
      {4, 1, "\xA8\xB1"},  {4, 14, "\xA8\xBE"}, {5, 1, "\xA9\xB1"},  {5, 14, "\xA9\xBE"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetNumberSymbol(c.n, c.style).Bytes(), std::string(c.bytes)) << c.style << "/" << c.n;
}

// Every symbol, decoded by the code page converter, is the next character of
// its Unicode series.
TEST(NumberSymbol, WholeSeriesInUnicodeOrder) {
  struct Series {
    int style;
    int count;
    char16_t first;
  } series[] = {{0, 15, 0x2460}, {1, 26, 0x24D0}, {2, 26, 0x249C},
                {3, 14, 0x326E}, {4, 14, 0x3260}, {5, 14, 0x3200}};
  for (const Series& s : series) {
    for (int n = 1; n <= s.count; ++n) {
      CString text = GetNumberSymbol(n, s.style);
      WCHAR wide[4] = {};
      int got = MultiByteToWideChar(949, 0, text, text.GetLength(), wide, 4);
      ASSERT_EQ(got, 1) << s.style << "/" << n;
      EXPECT_EQ(wide[0], static_cast<char16_t>(s.first + n - 1)) << s.style << "/" << n;
    }
  }
}

TEST(NumberSymbol, OutsideTheSeriesIsTheNumber) {
  EXPECT_EQ(GetNumberSymbol(16, 0), "16");
  EXPECT_EQ(GetNumberSymbol(0, 0), "0");
  EXPECT_EQ(GetNumberSymbol(27, 1), "27");
  EXPECT_EQ(GetNumberSymbol(15, 3), "15");
  EXPECT_EQ(GetNumberSymbol(-3, 5), "-3");
  EXPECT_EQ(GetNumberSymbol(1, 6), "1");
  EXPECT_EQ(GetNumberSymbol(1, -1), "1");
}

}  // namespace
