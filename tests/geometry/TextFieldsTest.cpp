/*
 * Checks the text helpers, the sort of doubles and the raw storing of a double. The tests copy
 * string arrays into standard vectors, so that whole results compare at once. Several functions
 * change their argument in place, so the tests also cover when they must leave it alone.
 */
#include "geometry/TextFields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "geometry/DoubleValues.h"
#include "platform/afx/Archive.h"
#include "platform/afx/MemFile.h"

namespace {

// Copies the bytes of each string, so that a failed comparison prints readable fields.
std::vector<std::string> Fields(const CStringArray& a) {
  std::vector<std::string> out;
  for (int i = 0; i < a.GetSize(); ++i) out.push_back(a.GetAt(i).Bytes());
  return out;
}

void Fill(CStringArray& a, std::initializer_list<const char*> texts) {
  a.RemoveAll();
  for (const char* t : texts) a.Add(t);
}

using V = std::vector<std::string>;

TEST(SplitString, FieldsAndEmptyFields) {
  struct Case {
    const char* text;
    char sep;
    // The text is cut at this marker before it is split. "12 34 ;note" becomes "12 34 ", whose
    // last blank leaves an empty third field.
    const char* comment;
    // Decided after trimming: a field that holds only a tab counts as empty.
    BOOL skipEmpty;
    V expected;
  } cases[] = {
      {"12 34 ;note", ' ', ";", TRUE, {"12", "34"}},
      {"12 34 ;note", ' ', ";", FALSE, {"12", "34", ""}},
      {"a,,b,", ',', "", FALSE, {"a", "", "b", ""}},
      {"a,,b,", ',', "", TRUE, {"a", "b"}},
      {"  x  ", ' ', "", FALSE, {"", "", "x", "", ""}},
      {"  x  ", ' ', "", TRUE, {"x"}},
      {" a\t, b \r\n", ',', "", FALSE, {"a", "b"}},  // tabs and line ends are trimmed
      {"a,b//c,d", ',', "//", FALSE, {"a", "b"}},     // the marker may be several characters
      {"a/b", ',', "//", FALSE, {"a/b"}},              // an incomplete marker cuts nothing
      {"a;b;c", ';', "", FALSE, {"a", "b", "c"}},      // an empty marker cuts nothing
      {"\t", ',', "", FALSE, {""}},                    // only code 32 counts as blank
      {"\t", ',', "", TRUE, {}},
  };
  for (const Case& c : cases) {
    CStringArray out;
    // An old entry shows that a successful split replaces the contents and does not append.
    out.Add("old");
    // TRUE does not promise any fields: a lone tab with skipEmpty gives TRUE and an empty array.
    EXPECT_TRUE(SplitString(out, c.text, c.sep, c.comment, c.skipEmpty)) << c.text;
    EXPECT_EQ(Fields(out), c.expected) << c.text;
  }
}

TEST(SplitString, NothingLeftKeepsTheArray) {
  for (const char* text : {"", "     ", ";only a comment", "   ; a comment after blanks"}) {
    CStringArray out;
    Fill(out, {"kept", "too"});
    // On FALSE the array still holds its former entries, so a caller must look at the result
    // before using the fields.
    EXPECT_FALSE(SplitString(out, text, ' ', ";", TRUE)) << '"' << text << '"';
    EXPECT_EQ(Fields(out), (V{"kept", "too"}));
  }
}

TEST(FindSectionRange, BracketedSections) {
  CStringArray lines;
  Fill(lines, {"[A]", "1", "2", "[B]", "3"});
  // The first number is the line after the header. The second is the line before the next section,
  // 3 - 1 = 2, so it is included.
  EXPECT_EQ(FindSectionRange(lines, "[A]"), std::make_pair(1, 2));
  // With no section after it the second number is the line count, 5, which is one past the last
  // line. Loops over a range must also stop at the array's size.
  EXPECT_EQ(FindSectionRange(lines, "[B]"), std::make_pair(4, 5));
  // A name that is not found gives the line count twice.
  EXPECT_EQ(FindSectionRange(lines, "[C]"), std::make_pair(5, 5));
  EXPECT_EQ(FindSectionRange(lines, "2"), std::make_pair(3, 2));  // a plain substring match
  // A line ends the section only with both brackets.
  CStringArray partial;
  Fill(partial, {"[A]", "x[", "y]", "[B] end"});
  EXPECT_EQ(FindSectionRange(partial, "[A]"), std::make_pair(1, 2));
  EXPECT_EQ(FindSectionRange(CStringArray(), "[A]"), std::make_pair(0, 0));
}

TEST(PadSpace, FrontAndBack) {
  CString s = "ab";
  // The number is how many blanks to add, not a final width: "ab" grows to five characters.
  PadSpace(s, 3, FALSE);
  EXPECT_EQ(s, "ab   ");
  PadSpace(s, 2, TRUE);
  EXPECT_EQ(s, "  ab   ");
  PadSpace(s, 0, TRUE);
  // Zero and negative counts change nothing.
  PadSpace(s, -4, FALSE);
  EXPECT_EQ(s, "  ab   ");
}

TEST(SortDouble, AscendingAndStable) {
  double v[] = {3.0, -1.0, 0.0, -0.0, 2.5, -1.0};
  SortDouble(v, 6);
  const double expected[] = {-1.0, -1.0, 0.0, -0.0, 2.5, 3.0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(v[i], expected[i]) << i;
  // 0.0 and -0.0 compare equal, so they keep their order.
  EXPECT_FALSE(std::signbit(v[2]));
  // The comparison above treats 0.0 and -0.0 as equal, so only the sign bit can show that their
  // order was kept.
  EXPECT_TRUE(std::signbit(v[3]));
  double one[] = {1.0};
  SortDouble(one, 1);
  // A count of 0 must not touch the pointer.
  SortDouble(nullptr, 0);
  EXPECT_EQ(one[0], 1.0);
}

TEST(SerializeRawDouble, EightBytesAsTwoWords) {
  const unsigned char raw[8] = {0x01, 0x02, 0x03, 0x04, 0xF1, 0xFF, 0xFF, 0x7F};  // a NaN pattern
  CMemFile file;
  {
    // The block ends the archive's life, which flushes its buffer into the file before the length
    // is checked.
    CArchive ar(&file, CArchive::store);
    // The function takes a writable pointer because it also loads, so it gets a copy of the
    // constant bytes.
    unsigned char copy[8];
    std::memcpy(copy, raw, 8);
    SerializeRawDouble(ar, copy);
  }
  ASSERT_EQ(file.GetLength(), 8u);
  file.SeekToBegin();
  unsigned char written[8];
  ASSERT_EQ(file.Read(written, 8), 8u);
  EXPECT_EQ(std::memcmp(written, raw, 8), 0);

  // Reading moved the position to the end; loading has to start at the first byte again.
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  double back = 0.0;
  SerializeRawDouble(ar, &back);
  // Compared as bytes, since a NaN is not equal even to itself.
  EXPECT_EQ(std::memcmp(&back, raw, 8), 0);
}

}  // namespace
