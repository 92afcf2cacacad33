/*
 * Checks the conversions of CQDBUnicode between UTF-16 units, UTF-8 and code page 949. Two helpers
 * wrap the calls that return raw buffers: they copy the text into a string and release the buffer
 * with free, so the tests can compare whole values. The CString conversions report success by
 * their return value and deliver the text through an out parameter. Besides round trips, the tests
 * cover sequences that do not fit one unit, are cut short or have no 949 character.
 */
#include "database/QDBUnicode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string Utf8Of(const std::u16string& wide) {
  BYTE* bytes = CQDBUnicode::UnicodeToUTF8(wide.c_str());
  std::string out(reinterpret_cast<char*>(bytes));
  std::free(bytes);
  return out;
}

std::u16string WideOf(const std::string& utf8) {
  WCHAR* wide = CQDBUnicode::UTF8ToUnicode(reinterpret_cast<const BYTE*>(utf8.c_str()));
  std::u16string out(wide);
  std::free(wide);
  return out;
}

TEST(QDBUnicodeTest, UnitsToUtf8AndBack) {
  struct Case {
    std::u16string wide;
    std::string utf8;
  };
  // U+07FF and U+0800 lie on either side of the step from two bytes to three.
  const Case cases[] = {
      {u"", ""},
      {u"abc", "abc"},
      {u"\u00E9", "\xC3\xA9"},
      {u"\u07FF\u0800", "\xDF\xBF\xE0\xA0\x80"},
      {u"\uAC00", "\xEA\xB0\x80"},
      {u"x\uD55C\uAE00y", "x\xED\x95\x9C\xEA\xB8\x80y"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8Of(c.wide), c.utf8);
    EXPECT_EQ(WideOf(c.utf8), c.wide);
  }
  // Surrogates are encoded one unit at a time, three bytes each.
  EXPECT_EQ(Utf8Of(u"\U0001F600"), "\xED\xA0\xBD\xED\xB8\x80");
}

TEST(QDBUnicodeTest, FourByteSequenceIsOneUnitAndKeepsItsNeighbours) {
  // The literal is split before B because a hex escape would take B in as another digit.
  EXPECT_EQ(WideOf("A\xF0\x9F\x98\x80" "B"), u"A\uFFFDB");
  EXPECT_EQ(WideOf("\xF0\x9F\x98\x80\xEA\xB0\x80"), u"\uFFFD\uAC00");
}

TEST(QDBUnicodeTest, SequenceCutByTheTerminatorStops) {
  EXPECT_EQ(WideOf("ab\xEA\xB0"), u"ab");
  EXPECT_EQ(WideOf("a\xC3"), u"a");
  EXPECT_EQ(WideOf("a\xF0\x9F\x98"), u"a");
}

TEST(QDBUnicodeTest, CodePage949ToUtf8AndBack) {
  CString utf8;
  ASSERT_TRUE(CQDBUnicode::MBCSToUTF8("가", utf8));
  EXPECT_EQ(utf8.Bytes(), "\xEA\xB0\x80");
  ASSERT_TRUE(CQDBUnicode::MBCSToUTF8("부재 H-300x300", utf8));
  CString back;
  ASSERT_TRUE(CQDBUnicode::UTF8ToMBCS(utf8, back));
  EXPECT_EQ(back, "부재 H-300x300");

  // Both strings still hold earlier text, so empty input has to overwrite it.
  ASSERT_TRUE(CQDBUnicode::MBCSToUTF8("", utf8));
  EXPECT_TRUE(utf8.IsEmpty());
  ASSERT_TRUE(CQDBUnicode::UTF8ToMBCS("", back));
  EXPECT_TRUE(back.IsEmpty());
  ASSERT_TRUE(CQDBUnicode::UTF8ToMBCS("abc", back));
  EXPECT_EQ(back, "abc");
  EXPECT_EQ(back.GetLength(), 3);
}

TEST(QDBUnicodeTest, CharacterOutsideCodePage949BecomesQuestionMark) {
  CString text;
  ASSERT_TRUE(CQDBUnicode::UTF8ToMBCS("\xEA\xB0\x80\xF0\x9F\x98\x80\xEA\xB0\x80", text));
  EXPECT_EQ(text, "가?가");
  ASSERT_TRUE(CQDBUnicode::UTF8ToMBCS("a\xE0\xB8\x81" "b", text));  // Thai is not in 949
  EXPECT_EQ(text, "a?b");
}

}  // namespace
