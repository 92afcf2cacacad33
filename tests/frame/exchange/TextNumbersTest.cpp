// The exchange readers' number conversions: what atoi and atof read, without
// their overflow, words and hexadecimal forms.
#include <gtest/gtest.h>

#include <climits>

#include "frame/exchange/TextNumbers.h"

namespace {

// "1e3" shows why a row holds two results: the integer stops at the e and gives 1, the real takes
// the exponent and gives 1000. An integer past the range ends at INT_MAX or INT_MIN, whereas a
// real past it, such as "1e999", gives 0. An exponent without digits is ignored, so "1e+" is 1.
TEST(TextNumbersTest, ReadsTheLeadingNumberOnly) {
  struct Case {
    const char* text;
    int integer;
    double real;
  };
  const Case cases[] = {
      {"12abc", 12, 12.0},
      {"-7", -7, -7.0},
      {"1e3", 1, 1000.0},
      {"INF", 0, 0.0},
      {"nan", 0, 0.0},
      {"-inf", 0, 0.0},
      {"0x10", 0, 0.0},
      {"99999999999", INT_MAX, 99999999999.0},
      {"-99999999999", INT_MIN, -99999999999.0},
      {"2147483647", INT_MAX, 2147483647.0},
      {"-2147483648", INT_MIN, -2147483648.0},
      {"  \t+42 ", 42, 42.0},
      {"1.5E-2X", 1, 0.015},
      {".25", 0, 0.25},
      {"3.", 3, 3.0},
      {"1e", 1, 1.0},
      {"1e+", 1, 1.0},
      {"- 5", 0, 0.0},
      {"1e999", 1, 0.0},
      {"1e-999", 1, 0.0},
      {"", 0, 0.0},
      {"FIXED", 0, 0.0},
      {".", 0, 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qz::TextToInt(c.text), c.integer) << c.text;
    EXPECT_DOUBLE_EQ(qz::TextToDouble(c.text), c.real) << c.text;
  }
  // Null reads as 0, like a text without a leading number.
  EXPECT_EQ(qz::TextToInt(nullptr), 0);
  EXPECT_EQ(qz::TextToDouble(nullptr), 0.0);
}

}  // namespace
