#include "platform/win/CodePage.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/win/CRuntime.h"
#include "platform/win/WinConst.h"

namespace {

// Literals are compiled into code page 949; the UTF-8 forms are written as bytes.
struct KoreanText {
  const char* cp949;
  const char* utf8;
};
const KoreanText kTexts[] = {
    {"가", "\xEA\xB0\x80"},
    {"모델", "\xEB\xAA\xA8\xEB\x8D\xB8"},
    {"Export 파일 (*.qzx)", "Export \xED\x8C\x8C\xEC\x9D\xBC (*.qzx)"},
    {"철골 구조물", "\xEC\xB2\xA0\xEA\xB3\xA8 \xEA\xB5\xAC\xEC\xA1\xB0\xEB\xAC\xBC"},
    {"\x81\x41", "\xEA\xB0\x82"},  // extended code page 949 with an ASCII trail byte
    {"plain ASCII", "plain ASCII"},
};

TEST(CodePage, KoreanTextRoundTripsThroughUtf8) {
  for (const KoreanText& t : kTexts) {
    EXPECT_EQ(qz::Cp949ToUtf8(t.cp949), t.utf8) << t.cp949;
    EXPECT_EQ(qz::Utf8ToCp949(t.utf8), t.cp949) << t.cp949;
  }
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(qz::Utf8ToCp949("a\xF0\x9F\x98\x80" "b"), "a?b");      // emoji
  EXPECT_EQ(qz::Utf8ToCp949("\xE0\xB8\x81"), "?");                 // Thai
  EXPECT_EQ(qz::Utf8ToCp949("x\xFFy"), "x?y");                     // broken UTF-8
  EXPECT_EQ(qz::Cp949ToUtf8("a\xC9"), "a?");                        // cut double-byte character
  // Pairs of the code page's unused places, some of which the decoder
  // consumes whole before it reports them; each is one '?' and nothing is
  // read past the text.
  EXPECT_EQ(qz::Cp949ToUtf8("\xA2\xE8"), "?");
  EXPECT_EQ(qz::Cp949ToUtf8("a\xA2\xE8" "b\xA2\xE9" "c"), "a?b?c");
  EXPECT_EQ(qz::Cp949ToUtf8("\xA2\xE8\xA2\xE9\xA2\xE8" "d"), "???d");
  WCHAR wide[4] = {};
  EXPECT_EQ(MultiByteToWideChar(949, 0, "\xA2\xE8", 2, wide, 4), 1);
  EXPECT_EQ(wide[0], u'?');
}

TEST(CodePage, Iso8859PartsToUtf8) {
  EXPECT_EQ(qz::Iso8859ToUtf8(1, "\xE9t\xE9"), "\xC3\xA9t\xC3\xA9");  // Latin-1: e acute
  EXPECT_EQ(qz::Iso8859ToUtf8(2, "\xB9"), "\xC5\xA1");                // Latin-2: s caron
  EXPECT_EQ(qz::Iso8859ToUtf8(5, "\xC0"), "\xD0\xA0");                // Cyrillic: Er
  EXPECT_EQ(qz::Iso8859ToUtf8(3, "\xA5"), "?");                       // undefined in Latin-3
  EXPECT_EQ(qz::Iso8859ToUtf8(17, "a"), "?");                          // no such part
}

TEST(CodePage, MultiByteToWideCharProducesUtf16Units) {
  WCHAR buf[16] = {};
  // Size query counts the NUL when the length is -1.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, "가A", -1, nullptr, 0), 3);
  ASSERT_EQ(MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, "가A", -1, buf, 16), 3);
  EXPECT_EQ(buf[0], 0xAC00);
  EXPECT_EQ(buf[1], u'A');
  EXPECT_EQ(buf[2], 0);
  // A supplementary character is a surrogate pair.
  ASSERT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xF0\x9F\x98\x80", 4, buf, 16), 2);
  EXPECT_EQ(buf[0], 0xD83D);
  EXPECT_EQ(buf[1], 0xDE00);
  // Too small a buffer fails with the Windows error.
  EXPECT_EQ(MultiByteToWideChar(949, 0, "abcd", 4, buf, 2), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(CodePage, WideCharToMultiByteBackToTheAnsiCodePage) {
  const WCHAR wide[] = {0xAC00, u'B', 0xD83D, 0xDE00, 0};
  char buf[16] = {};
  BOOL usedDefault = FALSE;
  int n = WideCharToMultiByte(CP_ACP, WC_COMPOSITECHECK, wide, -1, buf, 16, nullptr, &usedDefault);
  EXPECT_EQ(n, 5);
  EXPECT_STREQ(buf, "가B?");
  EXPECT_TRUE(usedDefault);
  n = WideCharToMultiByte(CP_UTF8, 0, wide, 2, buf, 16, nullptr, nullptr);
  EXPECT_EQ(std::string(buf, n), "\xEA\xB0\x80" "B");
  n = WideCharToMultiByte(CP_ACP, 0, wide, 4, buf, 16, "*", nullptr);
  EXPECT_EQ(std::string(buf, n), "가B*");
  EXPECT_EQ(GetACP(), 949u);
  EXPECT_EQ(GetConsoleCP(), 949u);
}

TEST(CRuntime, DoubleByteAwareCaseFunctions) {
  EXPECT_EQ(_mbsicmp("abc가", "ABC가"), 0);
  EXPECT_NE(_mbsicmp("\x81\x41", "\x81\x61"), 0);
  EXPECT_LT(_mbsicmp("a", "B"), 0);
  char text[] = "ab\x81\x41z";
  EXPECT_STREQ(_strupr(text), "AB\x81\x41Z");
  EXPECT_STREQ(_strlwr(text), "ab\x81\x41z");
  EXPECT_EQ(_atoi64("  -9223372036854775808"), LLONG_MIN);
  EXPECT_EQ(_atoi64("99999999999999999999"), LLONG_MAX);
  EXPECT_EQ(_atoi64("12abc"), 12);
  EXPECT_EQ(_stricmp("Hello", "hELLO"), 0);
}

}  // namespace
