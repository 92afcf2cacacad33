/*
 * Checks the default values, comparison, copying and archived form of CFireProofing. Fixture
 * builds a record field by field, LoadBytes reads it into an object, and StoreBytes writes the
 * object back for a byte-for-byte comparison. The later tests overwrite or cut off parts of that
 * record to reach field widths, unterminated marks and early ends of data. Their offsets depend on
 * the order in which Fixture puts the fields, so a change there must be followed in them.
 */
#include "frame/entity/FireProofing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "support/ArchiveBytes.h"
#include "support/CatchException.h"
#include "support/RecordBytes.h"

namespace {

using qztest::Bytes;
using Record = qztest::RecordBytes;

// A record of the given version: type word 0x0013, mode 2, codes 1, 2, 9,
// shorts -1, 2, 300, the doubles 0.1 .. 0.4, texts "a".."d", values 1 .. 5
// (and 6 from version 1), and every mark "AB".
Record Fixture(int version) {
  Record r;
  r.Put(version).Put<WORD>(0x0013).Put<WORD>(2).Put<WORD>(1).Put<WORD>(2).Put<WORD>(9);
  r.Put<short>(-1).Put<short>(2).Put<short>(300);
  r.Put(0.1).Put(0.2).Put(0.3).Put(0.4);
  r.Text("a").Text("b").Text("c").Text("d");
  for (double v : {1.0, 2.0, 3.0, 4.0, 5.0}) r.Put(v);
  // Value 6 sits between value 5 and the marks, so a version-0 record is 8 bytes shorter and its
  // marks start earlier.
  if (version > 0) r.Put(6.0);
  // The ten marks of 12 bytes are stored by character position, not one after another: all ten
  // first characters, then all ten second ones, and so on. Byte j of mark i is at 10 * j + i of
  // the block, so ten A, ten B and 100 zeros make every mark "AB".
  r.Raw(std::string(10, 'A')).Raw(std::string(10, 'B')).Raw(std::string(100, '\0'));
  return r;
}

TEST(FireProofing, NewRecordDefaults) {
  CFireProofing f;
  EXPECT_EQ(f.m_nType, 0);
  EXPECT_EQ(f.m_nSetbackMode, 0);
  EXPECT_EQ(f.m_dThickness, 0.05);
  EXPECT_EQ(f.m_dSetbackLength1 + f.m_dSetbackLength2 + f.m_dSetbackRatio, 0.0);
  EXPECT_EQ(f.m_dValue6, 0.0);
  EXPECT_EQ(f.m_sText1, "");
  const char* marks[] = {"[FP]", "{FP}", "[FP]", "{FP}", "[FFP]", "{FFP}", "[FFP]", "{FFP}", "FP-SHOP", "FP-FIELD"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(f.GetMark(i), marks[i]) << i;
  EXPECT_EQ(f.GetMark(10), "");

  // Init resets the parameters and marks, not the texts and values.
  f.m_nType = 3;
  f.m_dThickness = 2;
  f.m_sText2 = "t";
  f.m_dValue6 = 6;
  f.SetMark(8, "X");
  f.Init();
  EXPECT_EQ(f.m_nType, 0);
  EXPECT_EQ(f.m_dThickness, 0.05);
  EXPECT_EQ(f.GetMark(8), "FP-SHOP");
  EXPECT_EQ(f.m_sText2, "t");
  EXPECT_EQ(f.m_dValue6, 6.0);
}

TEST(FireProofing, EqualityAndAssignmentCoverTheSameFields) {
  using Change = std::function<void(CFireProofing&)>;
  // Each entry moves one field off its default, so the index printed on failure names the field
  // that was missed. The 1e-300 shows that values are compared without a tolerance.
  const Change compared[] = {
      [](CFireProofing& f) { f.m_nType = 1; },         [](CFireProofing& f) { f.m_nSetbackMode = 3; },
      [](CFireProofing& f) { f.m_nCodeA = 1; },        [](CFireProofing& f) { f.m_nCodeB = 2; },
      [](CFireProofing& f) { f.m_nCodeC = 15; },       [](CFireProofing& f) { f.m_nShort1 = -1; },
      [](CFireProofing& f) { f.m_nShort2 = 1; },       [](CFireProofing& f) { f.m_nShort3 = 1; },
      [](CFireProofing& f) { f.m_dThickness = 0.06; }, [](CFireProofing& f) { f.m_dSetbackLength1 = 1; },
      [](CFireProofing& f) { f.m_dSetbackLength2 = 1; }, [](CFireProofing& f) { f.m_dSetbackRatio = 0.5; },
      [](CFireProofing& f) { f.m_sText1 = "x"; },      [](CFireProofing& f) { f.m_sText2 = "x"; },
      [](CFireProofing& f) { f.m_sText3 = "x"; },      [](CFireProofing& f) { f.m_sText4 = "x"; },
      [](CFireProofing& f) { f.m_dValue1 = 1; },       [](CFireProofing& f) { f.m_dValue2 = 1; },
      [](CFireProofing& f) { f.m_dValue3 = 1; },       [](CFireProofing& f) { f.m_dValue4 = 1; },
      [](CFireProofing& f) { f.m_dValue5 = 1e-300; },
  };
  for (size_t i = 0; i < std::size(compared); ++i) {
    CFireProofing a, b;
    compared[i](b);
    EXPECT_TRUE(a != b) << i;
    EXPECT_FALSE(a == b) << i;
    // The two differed in one field only, so they can become equal only if assignment copies that
    // field.
    a = b;
    EXPECT_TRUE(a == b) << i;
  }

  // Value 6 and the marks are neither compared nor assigned.
  CFireProofing a, b;
  b.m_dValue6 = 6;
  b.SetMark(3, "ZZ");
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  // A value unlike both the source's 6 and the default 0 shows that assignment neither copies nor
  // resets it.
  a.m_dValue6 = 1;
  a = b;
  EXPECT_EQ(a.m_dValue6, 1.0);
  EXPECT_EQ(a.GetMark(3), "{FP}");

  // The copy constructor takes them as well.
  CFireProofing c(b);
  EXPECT_EQ(c.m_dValue6, 6.0);
  EXPECT_EQ(c.GetMark(3), "ZZ");
  EXPECT_TRUE(c == b);
}

TEST(FireProofing, RecordBytes) {
  CFireProofing f;
  EXPECT_EQ(qztest::LoadBytes(f, Fixture(1).b), 0u);
  EXPECT_EQ(f.m_nType, 3);  // 0x0013 keeps its low four bits
  EXPECT_EQ(f.m_nSetbackMode, 2);
  EXPECT_EQ(f.m_nCodeA, 1);
  EXPECT_EQ(f.m_nCodeB, 2);
  EXPECT_EQ(f.m_nCodeC, 9);
  EXPECT_EQ(f.m_nShort1, -1);
  EXPECT_EQ(f.m_nShort3, 300);
  EXPECT_EQ(f.m_dThickness, 0.1);
  EXPECT_EQ(f.m_dSetbackRatio, 0.4);
  EXPECT_EQ(f.m_sText4, "d");
  EXPECT_EQ(f.m_dValue5, 5.0);
  EXPECT_EQ(f.m_dValue6, 6.0);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(f.GetMark(i), "AB") << i;

  Bytes expected = Fixture(1).b;
  // The version takes bytes 0 to 3, so byte 4 is the low byte of the type word, 0x13 in the
  // fixture.
  expected[4] = 0x03;  // written as read: the field holds 3
  EXPECT_EQ(qztest::StoreBytes(f), expected);

  // A version-0 record has no value 6; the marks follow value 5.
  CFireProofing old;
  // Preset so that the load can be seen to leave it alone. The correct last mark further down
  // shows that no 8 bytes were skipped for it.
  old.m_dValue6 = 7.5;
  EXPECT_EQ(qztest::LoadBytes(old, Fixture(0).b), 0u);
  EXPECT_EQ(old.m_dValue6, 7.5);
  EXPECT_EQ(old.m_dValue5, 5.0);
  EXPECT_EQ(old.GetMark(9), "AB");
}

TEST(FireProofing, FieldWordsAreCutToTheirWidths) {
  struct {
    int word;  // 1 type .. 5 code c
    WORD stored;
    unsigned expected;
  } cases[] = {{1, 0x0013, 3}, {1, 0xFFFF, 15}, {2, 0x0010, 0}, {2, 0x00F7, 7},
               {3, 0x0007, 3}, {4, 0x0004, 0},  {5, 0x1234, 4}};
  for (const auto& c : cases) {
    Bytes b = Fixture(1).b;
    // The words follow the 4-byte version, two bytes each: code c, word 5, is at 4 + 2 * 4 = 12.
    std::memcpy(&b[4 + 2 * (c.word - 1)], &c.stored, 2);
    CFireProofing f;
    qztest::LoadBytes(f, b);
    const unsigned got[] = {f.m_nType, f.m_nSetbackMode, f.m_nCodeA, f.m_nCodeB, f.m_nCodeC};
    EXPECT_EQ(got[c.word - 1], c.expected) << c.word << " " << c.stored;
  }
}

TEST(FireProofing, MarksAreBoundedAtTwelveBytes) {
  // Marks in a file need not end in a zero byte.
  Record r = Fixture(1);
  // Takes off the whole mark block, 10 * 12 bytes. The loop puts back twelve groups of ten equal
  // letters, so each mark reads "a" to "l" with no zero, and GetMark has to stop at 12 by itself.
  r.b.resize(r.b.size() - 120);
  for (int j = 0; j < 12; ++j) r.Raw(std::string(10, static_cast<char>('a' + j)));
  CFireProofing f;
  qztest::LoadBytes(f, r.b);
  EXPECT_EQ(f.GetMark(0), "abcdefghijkl");
  EXPECT_EQ(f.GetMark(9), "abcdefghijkl");

  // Set marks keep 11 bytes and a zero, never half a double-byte character.
  f.SetMark(1, "ABCDEFGHIJKLMN");
  EXPECT_EQ(f.GetMark(1), "ABCDEFGHIJK");
  // Six characters of two bytes each: 11 bytes would split the sixth, so it is dropped whole and
  // 10 bytes remain. In the next case 1 + 5 * 2 = 11 just fits.
  f.SetMark(2, "가나다라마바");  // 12 bytes
  EXPECT_EQ(f.GetMark(2), "가나다라마");
  f.SetMark(3, "A가나다라마");  // 11 bytes
  EXPECT_EQ(f.GetMark(3), "A가나다라마");
  f.SetMark(4, nullptr);
  EXPECT_EQ(f.GetMark(4), "");
}

TEST(FireProofing, DamagedRecordThrows) {
  Bytes shortMarks = Fixture(1).b;
  shortMarks.resize(shortMarks.size() - 1);
  // The zeros stand for the 16 bytes of words and shorts and the four doubles, so the last seven
  // bytes are read as the first text's length. In CArchive's string form FF and FFFF announce a
  // longer length field, here 0x7FFFFFFF, with no text behind it.
  Bytes hugeText = Record().Put(1).Put(0LL).Put(0LL).Raw(std::string(32, '\0')).Raw("\xFF\xFF\xFF\xFF\xFF\xFF\x7F").b;
  for (const Bytes& b : {shortMarks, hugeText}) {
    CFireProofing f;
    auto e = qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(f, b); });
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
  }
}

}  // namespace
