/*
 * Checks CString as a string of bytes in code page 949, where a character takes one or two bytes
 * and a trail byte may look like an ASCII letter. Lengths and positions count bytes, but
 * searching, trimming, replacing, reversing and case changes must treat a double-byte character as
 * a unit. The formatting tests expect Windows argument widths, such as a 32-bit long, both through
 * Format and through a va_list. The tests share no strings; the one lasting effect is an entry in
 * the string table, made by the last test.
 */
#include "platform/afx/String.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

// A Korean character of code page 949 whose trail byte is the ASCII letter 'A'.
const char kLeadA[] = "\x81\x41";

TEST(CString, DoubleByteCharactersAreSearchedWhole) {
  // The bytes are 'x', 0x81, 0x41, 'A' at positions 0 to 3. A plain byte search would stop at 2,
  // inside the Korean character, while the real letter is at 3.
  CString s = CString("x") + kLeadA + "A";
  EXPECT_EQ(s.GetLength(), 4);
  EXPECT_EQ(s.Find('A'), 3);
  EXPECT_EQ(s.Find("A"), 3);
  EXPECT_EQ(s.ReverseFind('A'), 3);
  EXPECT_EQ(s.FindOneOf("AB"), 3);
  EXPECT_EQ(CString(kLeadA).Find('A'), -1);
  EXPECT_EQ(CString(kLeadA).Find("A"), -1);
  EXPECT_EQ(CString(kLeadA).ReverseFind('A'), -1);
  // Position 2 is the trail byte, and even a search that starts right on it must not match there.
  EXPECT_EQ(s.Find('A', 2), 3);
  EXPECT_EQ(s.Find('A', 4), -1);
  EXPECT_EQ(s.Find("xyz"), -1);
  // An empty text is found at the starting position itself, whereas a negative start finds
  // nothing.
  EXPECT_EQ(s.Find("", 1), 1);
  EXPECT_EQ(s.Find('x', -1), -1);
}

TEST(CString, CaseChangesTouchAsciiLettersOnly) {
  CString s = CString("AbC") + kLeadA + "가Z";
  // Setting the lower-case bit in the trail byte would turn 0x41 into 0x61 and so make a different
  // Korean character.
  s.MakeLower();
  EXPECT_STREQ(s, (CString("abc") + kLeadA + "가z"));
  s.MakeUpper();
  EXPECT_STREQ(s, (CString("ABC") + kLeadA + "가Z"));
  CString lead(kLeadA);
  lead.MakeLower();
  EXPECT_STREQ(lead, kLeadA);
}

TEST(CString, Comparisons) {
  EXPECT_EQ(CString("abc가").CompareNoCase("ABC가"), 0);
  EXPECT_NE(CString(kLeadA).CompareNoCase("\x81\x61"), 0);  // trail bytes are not letters
  EXPECT_LT(CString("abc").Compare("abd"), 0);
  EXPECT_GT(CString("b").Compare("a"), 0);
  EXPECT_EQ(CString("a").Compare("a"), 0);
  EXPECT_TRUE(CString("a") == "a");
  EXPECT_TRUE("a" == CString("a"));
  EXPECT_TRUE(CString("a") != CString("b"));
  EXPECT_TRUE(CString("a") < CString("b"));
  EXPECT_TRUE(CString("") < "a");
}

TEST(CString, Extraction) {
  CString s("가나abc");
  EXPECT_STREQ(s.Left(2), "가");
  // Counts and positions out of range are clamped: a negative count acts as 0 and one too large
  // stops at the end of the text.
  EXPECT_STREQ(s.Left(-1), "");
  EXPECT_STREQ(s.Left(100), "가나abc");
  EXPECT_STREQ(s.Mid(4), "abc");
  EXPECT_STREQ(s.Mid(4, 2), "ab");
  // The start -3 is moved to 0 and the count stays 2, which covers exactly one Korean character.
  EXPECT_STREQ(s.Mid(-3, 2), "가");
  EXPECT_STREQ(s.Mid(50), "");
  EXPECT_STREQ(s.Right(3), "abc");
  EXPECT_STREQ(s.Right(99), "가나abc");
  EXPECT_STREQ(CString("123abc").SpanIncluding("0123456789"), "123");
  EXPECT_STREQ(CString("가나,다").SpanExcluding(","), "가나");
  EXPECT_STREQ(CString("가가나").SpanIncluding("가"), "가가");
  // Reading past the end gives a NUL instead of failing.
  EXPECT_EQ(s.GetAt(99), '\0');
}

TEST(CString, TrimWithAndWithoutSets) {
  struct Case {
    const char* in;
    const char* set;  // null: blanks
    const char* both;
    const char* left;
    const char* right;
  } cases[] = {
      {"  a b \t\r\n", nullptr, "a b", "a b \t\r\n", "  a b"},
      {"xxaxx", "x", "a", "axx", "xxa"},
      {"-+가-+", "+-", "가", "가-+", "-+가"},
      {"가a가", "가", "a", "a가", "가a"},
      {"", "x", "", "", ""},
      {"xxx", "x", "", "", ""},
  };
  for (const Case& c : cases) {
    // The trims change the string in place, so each variant works on its own copy.
    CString both(c.in), left(c.in), right(c.in);
    if (c.set) {
      both.Trim(c.set);
      left.TrimLeft(c.set);
      right.TrimRight(c.set);
    } else {
      both.Trim();
      left.TrimLeft();
      right.TrimRight();
    }
    EXPECT_STREQ(both, c.both) << c.in;
    EXPECT_STREQ(left, c.left) << c.in;
    EXPECT_STREQ(right, c.right) << c.in;
  }
  CString lead = CString(kLeadA) + "A";
  // The bytes are 0x81, 0x41, 0x41. Only the last is a letter; trimming bytes from the right
  // without regard to characters would take both and leave a lone lead byte.
  lead.TrimRight('A');
  EXPECT_STREQ(lead, kLeadA);
  CString s("**a**");
  s.Trim('*');
  EXPECT_STREQ(s, "a");
}

TEST(CString, ReplaceRemoveInsertDelete) {
  // Replacement goes left to right and resumes after the text just put in. In "aaa" the first "aa"
  // becomes "b" and the single "a" left over cannot match, giving "ba" and a count of 1. An empty
  // search text replaces nothing.
  struct Case {
    const char* in;
    const char* from;
    const char* to;
    const char* out;
    int count;
  } cases[] = {
      {"aaaa", "aa", "b", "bb", 2},
      {"aaa", "aa", "b", "ba", 1},
      {"abab", "aba", "x", "xb", 1},
      {"가가", "가", "나다", "나다나다", 2},
      {"abc", "d", "x", "abc", 0},
      {"abc", "b", "", "ac", 1},
      {"abc", "", "x", "abc", 0},
  };
  for (const Case& c : cases) {
    CString s(c.in);
    EXPECT_EQ(s.Replace(c.from, c.to), c.count) << c.in;
    EXPECT_STREQ(s, c.out) << c.in;
  }
  CString lead = CString(kLeadA) + "A";
  EXPECT_EQ(lead.Replace("A", "B"), 1);
  EXPECT_STREQ(lead, (CString(kLeadA) + "B"));
  lead = CString(kLeadA) + "A";
  EXPECT_EQ(lead.Replace('A', 'B'), 1);
  EXPECT_STREQ(lead, (CString(kLeadA) + "B"));
  lead = CString(kLeadA) + "A";
  EXPECT_EQ(lead.Remove('A'), 1);
  EXPECT_STREQ(lead, kLeadA);

  CString s("abc");
  // Insert returns the new length and clamps the position: "axbc" has 4, 99 appends to give
  // "axbcyz" with 6, and -5 goes to the front to give 7.
  EXPECT_EQ(s.Insert(1, 'x'), 4);
  EXPECT_EQ(s.Insert(99, "yz"), 6);
  EXPECT_EQ(s.Insert(-5, "0"), 7);
  EXPECT_STREQ(s, "0axbcyz");
  // Delete also returns the new length. Taking 2 at 1 leaves "0bcyz", taking 10 at 4 removes just
  // the "z", and a start past the end removes nothing.
  EXPECT_EQ(s.Delete(1, 2), 5);
  EXPECT_EQ(s.Delete(4, 10), 4);
  EXPECT_EQ(s.Delete(10), 4);
  EXPECT_STREQ(s, "0bcy");
  CString rev("ab가c");
  // The two bytes of the Korean character keep their order while the characters around them change
  // places.
  rev.MakeReverse();
  EXPECT_STREQ(rev, "c가ba");
}

TEST(CString, FormatWithWindowsConversions) {
  CString name("가나");
  // The first value, 2^53 + 1, would lose its last digit if it passed through a double. A
  // conversion without an argument prints nothing, so "%s and %d" gives " and ", and a null text
  // prints as "(null)".
  struct Case {
    CString got;
    const char* want;
  } cases[] = {
      {[] { CString s; s.Format("%I64d", 9007199254740993LL); return s; }(), "9007199254740993"},
      {[] { CString s; s.Format("%I64u", 18446744073709551615ULL); return s; }(), "18446744073709551615"},
      {[] { CString s; s.Format("%I64x", 0x123456789ALL); return s; }(), "123456789a"},
      {[] { CString s; s.Format("%ld %lu", -5, 4000000000u); return s; }(), "-5 4000000000"},
      {[] { CString s; s.Format("%d", 0xFFFFFFFFu); return s; }(), "-1"},
      {[] { CString s; s.Format("%x", -1); return s; }(), "ffffffff"},
      {[] { CString s; s.Format("%g %g", 0.1, 1234567.891); return s; }(), "0.1 1.23457e+06"},
      {[] { CString s; s.Format("%.3f|%8.2f|%-6.1f|", 2.0 / 3, -1.005, 1.25); return s; }(), "0.667|   -1.00|1.2   |"},
      {[&] { CString s; s.Format("[%s] %5s|%-5s|", name, "ab", "cd"); return s; }(), "[가나]    ab|cd   |"},
      {[] { CString s; s.Format("100%% %c", 'x'); return s; }(), "100% x"},
      {[] { CString s; s.Format("%*d|%-*d|%.*f", 4, 7, 3, 8, 2, 3.14159); return s; }(), "   7|8  |3.14"},
      {[] { CString s; s.Format("%05d %+d % d", 42, 42, 42); return s; }(), "00042 +42  42"},
      {[] { CString s; s.Format("%lf", 1.5); return s; }(), "1.500000"},
      {[] { CString s; s.Format("%s and %d"); return s; }(), " and "},
      {[] { CString s; s.Format("%s", static_cast<const char*>(nullptr)); return s; }(), "(null)"},
      {[] { CString s; s.Format("%d %d", INT_MIN, static_cast<short>(-2)); return s; }(), "-2147483648 -2"},
      {[] { CString s; s.Format("%S", u"한글"); return s; }(), "한글"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.got, c.want);

  CString s("a");
  s.AppendFormat("%d%s", 1, "b");
  EXPECT_STREQ(s, "a1b");
}

// Passes real C varargs on to FormatV, which, unlike a typed call, cannot know what the caller
// passed.
CString ViaVaList(const char* format, ...) {
  va_list args;
  va_start(args, format);
  CString s;
  s.FormatV(format, args);
  va_end(args);
  return s;
}

TEST(CString, FormatVReadsTheWidthsTheFormatNames) {
  // The 7 is passed as an int, so %ld must fetch 32 bits even where the host's long has 64. %I64d
  // must fetch 64 bits: 1 << 40 does not fit in 32.
  EXPECT_STREQ(ViaVaList("%ld|%I64d|%s|%.2f|%c", 7, 1LL << 40, "t", 0.126, 'q'), "7|1099511627776|t|0.13|q");
  EXPECT_STREQ(ViaVaList("%5.1f%%", 99.44), " 99.4%");
}

TEST(CString, FormatShortLengthNarrowsTheValue) {
  CString s;
  // Only the low 16 bits count: 70000 - 65536 = 4464, which is 1170 in hex, and 65535 read as
  // signed is -1.
  s.Format("%hd|%hu|%hx|%hd", 70000, 70000, 70000, 65535);
  EXPECT_STREQ(s, "4464|4464|1170|-1");
  // 98304 is 65536 + 32768, so its low half read as signed is -32768; 0x12345 keeps 2345.
  EXPECT_STREQ(ViaVaList("%hd|%hX", 98304, 0x12345), "-32768|2345");
}

TEST(CString, FormatPointerKeepsAllDigitsUnderAWidth) {
  const void* p = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(0x1234ABCD));
  CString s;
  // A pointer takes 16 hex digits with leading zeros. A width of 10 therefore changes nothing, and
  // a width of 20 adds four blanks on the side the flag chooses.
  s.Format("%p|%10p|%20p|%-20p|", p, p, p, p);
  EXPECT_STREQ(s, "000000001234ABCD|000000001234ABCD|    000000001234ABCD|000000001234ABCD    |");
}

TEST(CString, BuffersAndConstruction) {
  CString s("abc");
  char* p = s.GetBuffer(10);
  EXPECT_STREQ(p, "abc");
  // This overwrites the NUL at position 3, so a new one must follow: ReleaseBuffer without a
  // length finds the end by looking for it.
  p[3] = 'd';
  p[4] = '\0';
  s.ReleaseBuffer();
  EXPECT_STREQ(s, "abcd");
  EXPECT_EQ(s.GetLength(), 4);
  p = s.GetBufferSetLength(2);
  EXPECT_EQ(s.GetLength(), 2);
  // An explicit length is taken as given, here cutting the two characters down to one.
  s.ReleaseBuffer(1);
  EXPECT_STREQ(s, "a");

  EXPECT_STREQ(CString('x', 3), "xxx");
  EXPECT_STREQ(CString("abcdef", 3), "abc");
  EXPECT_STREQ(CString(static_cast<const char*>(nullptr)), "");
  EXPECT_STREQ(CString(u"가A"), "가A");
  EXPECT_TRUE(CString().IsEmpty());
  CString e("x");
  e.Empty();
  EXPECT_TRUE(e.IsEmpty());
  CString self("abc");
  // The source points into the string's own buffer, so the assignment must not free or overwrite
  // it before it has been copied.
  self = static_cast<const char*>(self) + 1;
  EXPECT_STREQ(self, "bc");
  EXPECT_STREQ(CString("a") + 'b' + CString("c") + "d", "abcd");
  EXPECT_STREQ('z' + CString("y"), "zy");
  s = "x";
  s.SetAt(0, 'y');
  // Position 5 lies outside a string of length 1, and the call leaves the text alone.
  s.SetAt(5, 'z');
  EXPECT_STREQ(s, "y");
  EXPECT_EQ(s[0], 'y');
}

TEST(CString, LoadStringFromTheRegisteredTable) {
  AfxRegisterString(61234, "열기 실패");
  CString s;
  EXPECT_TRUE(s.LoadString(61234));
  EXPECT_STREQ(s, "열기 실패");
  // A failed load also clears the text left from the load before, so a caller does not go on with
  // a stale message.
  EXPECT_FALSE(s.LoadString(61235));
  EXPECT_TRUE(s.IsEmpty());
  // An id travels in the pointer argument, as with MAKEINTRESOURCE: a value below 65536 is looked
  // up in the table and never read as an address.
  CString byId(reinterpret_cast<const char*>(static_cast<std::uintptr_t>(61234)));
  EXPECT_STREQ(byId, "열기 실패");
}

}  // namespace
