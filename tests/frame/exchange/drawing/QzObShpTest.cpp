// Shape fonts: the compiled layouts (checked byte for byte against fixtures
// written by hand), names, the big font's index rules, the Unicode-style
// records, text sources, copies and the archive record, and every way a
// file can be cut short (run under AddressSanitizer too).
#include <gtest/gtest.h>

#include <string>

#include "frame/exchange/drawing/QzObFontMap.h"
#include "frame/exchange/drawing/QzObShp.h"
#include "support/ArchiveBytes.h"
#include "support/RecordBytes.h"
#include "support/ShxFontWriter.h"
#include "platform/win/MessageBox.h"
#include "support/TempFolderFixture.h"

namespace {

using qztest::BigFontBytes;
using qztest::Bytes;
using qztest::GlyphDefs;
using qztest::RecordBytes;
using qztest::UnicodeFontBytes;

Bytes GlyphBytes(const CQzObShp& font, WORD code) {
  const CQzObFontMap* glyph = font.GetGlyph(code);
  if (glyph == nullptr) return {};
  return Bytes(glyph->m_arrBytes.GetData(), glyph->m_arrBytes.GetData() + glyph->m_arrBytes.GetSize());
}

class ShapeFontFile : public qztest::TempFolderFixture {
 protected:
  ShapeFontFile() : TempFolderFixture("qz-shx") {}

  // Writes the bytes as a font file and reads it; the reader's answer.
  int Load(CQzObShp& font, const Bytes& bytes, const char* name = "test.shx") {
    WriteAll(OsPath(name), std::string(bytes.begin(), bytes.end()));
    CString path = Path(name);
    return font.LoadSHXFontFile(path);
  }
  BOOL LoadShp(CQzObShp& font, const std::string& text) {
    WriteAll(OsPath("test.shp"), text);
    CString path = Path("test.shp");
    return font.LoadSHPFontFile(path);
  }
};

// Two glyphs each, written from the layout's description.
Bytes HandWrittenUnicodeFont() {
  RecordBytes r;
  r.Raw("AutoCAD-86 unifont 1.0\r\n\x1A");
  r.Put(BYTE(4)).Put(BYTE(0)).Put(WORD(0)).Put(WORD(8));   // type byte, skipped bytes, h
  r.Raw("T").Put(BYTE(0)).Put(BYTE(10)).Put(BYTE(2)).Put(BYTE(0)).Put(BYTE(0)).Put(BYTE(0)).Put(BYTE(0));
  r.Put(WORD(0x41)).Put(WORD(4)).Put(BYTE(0)).Put(BYTE(0x14)).Put(BYTE(0x10)).Put(BYTE(0));
  r.Put(WORD(0x42)).Put(WORD(3)).Put(BYTE(0)).Put(BYTE(0x40)).Put(BYTE(0));
  return r.b;
}

Bytes HandWrittenBigFont() {
  RecordBytes r;
  r.Raw("AutoCAD-86 bigfont 1.0\r\n\x1A");
  r.Put(BYTE(8)).Put(BYTE(0)).Put(WORD(0)).Put(WORD(1));  // type byte, skipped bytes, one range
  r.Put(WORD(0x81)).Put(WORD(0xFE));
  r.Put(WORD(0)).Put(WORD(7)).Put(DWORD(67));  // the information at 31 + 4 + 8 + 3 entries of 8
  r.Put(WORD(0xB0A1)).Put(WORD(2)).Put(DWORD(74));
  r.Put(WORD(0xB0A2)).Put(WORD(2)).Put(DWORD(77));
  r.Put(WORD(0)).Put(WORD(0)).Put(DWORD(0));  // ends at 67: never a glyph
  r.Raw("B").Put(BYTE(0)).Put(BYTE(10)).Put(BYTE(0)).Put(BYTE(0)).Put(BYTE(10)).Put(BYTE(0));
  r.Put(BYTE(0)).Put(BYTE(0x14)).Put(BYTE(0));
  r.Put(BYTE(0)).Put(BYTE(0x40)).Put(BYTE(0));
  return r.b;
}

const GlyphDefs kTwoGlyphs = {{0x41, {0x14, 0x10, 0}}, {0x42, {0x40, 0}}};
const GlyphDefs kTwoBigGlyphs = {{0xB0A1, {0x14, 0}}, {0xB0A2, {0x40, 0}}};

TEST(ShapeFontWriter, WritesBothLayoutsAsDescribed) {
  EXPECT_EQ(UnicodeFontBytes(kTwoGlyphs), HandWrittenUnicodeFont());
  EXPECT_EQ(BigFontBytes(kTwoBigGlyphs), HandWrittenBigFont());
}

TEST(ShapeFontName, UpperCaseAfterTheLastBackslashFromPositionOne) {
  EXPECT_EQ(CQzObShp::NameOfShxPath("C:\\FONTS\\ghs.shx"), "GHS");
  EXPECT_EQ(CQzObShp::NameOfShxPath("romans.shx"), "OMANS");
  EXPECT_EQ(CQzObShp::NameOfShxPath("/x/romans.shx"), "X/ROMANS");
  EXPECT_EQ(CQzObShp::NameOfShxPath("\\romans.shx"), "ROMANS");
  EXPECT_EQ(CQzObShp::NameOfShxPath("\\a\\b.shx.SHX"), "B");
  // Set before the file is opened.
  CQzObShp font;
  CString missing = "\\no\\such\\folder\\Gone.shx";
  EXPECT_EQ(font.LoadSHXFontFile(missing), 0);
  EXPECT_EQ(font.m_sName, "GONE");
}

TEST_F(ShapeFontFile, UnicodeStyleLayout) {
  CQzObShp font;
  ASSERT_EQ(Load(font, HandWrittenUnicodeFont()), 1);
  EXPECT_EQ(font.m_nType, 1) << "byte 25 = 4";
  EXPECT_EQ(font.m_sName, "TEST");
  EXPECT_EQ(font.m_sHeader, "AutoCAD-86 unifont 1.0\r\n\x1A");
  EXPECT_EQ(font.m_nAbove, 10);
  EXPECT_EQ(font.m_nBelow, 2);
  EXPECT_EQ(font.m_nWidth, 0);
  EXPECT_EQ(font.m_nRangeCount, 8) << "the information length";
  EXPECT_EQ(font.m_mapGlyph.GetCount(), 2);
  EXPECT_EQ(GlyphBytes(font, 0x41), (Bytes{0x14, 0x10, 0}));
  EXPECT_EQ(GlyphBytes(font, 0x42), (Bytes{0x40, 0}));
  const CQzObFontMap* a = font.GetGlyph(0x41);
  EXPECT_EQ(a->m_nByteCount, 4);
  EXPECT_EQ(a->m_nOffset, 0);
  EXPECT_EQ(a->m_sName, "65");

  // Any other type byte but 8 reads the same layout as type 0.
  CQzObShp zero;
  ASSERT_EQ(Load(zero, UnicodeFontBytes(kTwoGlyphs, 10, 2, 0x62)), 1);
  EXPECT_EQ(zero.m_nType, 0);
  EXPECT_EQ(zero.m_mapGlyph.GetCount(), 2);
}

TEST_F(ShapeFontFile, UnicodeStyleRecords) {
  // The record 0, 0, 2, 14, 0: the first byte and the zero bytes before the
  // first command are dropped. A code read twice keeps its first glyph.
  CQzObShp font;
  ASSERT_EQ(Load(font, UnicodeFontBytes({{0x31, {0, 2, 14, 0}}, {0x32, {0x14, 0}}, {0x31, {0x40, 0}}})), 1);
  EXPECT_EQ(GlyphBytes(font, 0x31), (Bytes{2, 14, 0}));
  EXPECT_EQ(font.m_mapGlyph.GetCount(), 2);

  // A record cut by the end of the file keeps what it had and ends the font.
  Bytes cut = UnicodeFontBytes({{0x31, {0x14, 0}}, {0x32, {0x24, 0x34, 0x44, 0}}});
  cut.resize(cut.size() - 2);
  CQzObShp partial;
  ASSERT_EQ(Load(partial, cut), 1);
  EXPECT_EQ(GlyphBytes(partial, 0x31), (Bytes{0x14, 0}));
  EXPECT_EQ(GlyphBytes(partial, 0x32), (Bytes{0x24, 0x34}));
}

TEST_F(ShapeFontFile, BigFontLayout) {
  CQzObShp font;
  ASSERT_EQ(Load(font, HandWrittenBigFont(), "C_ghs.shx"), 1);
  EXPECT_EQ(font.m_nType, 2) << "byte 25 = 8";
  EXPECT_EQ(font.m_nRangeCount, 1);
  ASSERT_EQ(font.m_arrRangeStart.GetSize(), 1);
  EXPECT_EQ(font.m_arrRangeStart[0], 0x81);
  EXPECT_EQ(font.m_arrRangeEnd[0], 0xFE);
  EXPECT_TRUE(font.IsLeadByte(0x81) && font.IsLeadByte(0xFE));
  EXPECT_FALSE(font.IsLeadByte(0x80) || font.IsLeadByte(0xFF));
  EXPECT_EQ(font.m_nAbove, 10);
  EXPECT_EQ(font.m_nWidth, 10);
  EXPECT_EQ(font.m_mapGlyph.GetCount(), 2) << "the entry that reaches the information is not used";
  EXPECT_EQ(GlyphBytes(font, 0xB0A1), (Bytes{0x14, 0}));
  EXPECT_EQ(GlyphBytes(font, 0xB0A2), (Bytes{0x40, 0}));
  EXPECT_EQ(font.GetGlyph(0xB0A2)->m_nOffset, 77);
  EXPECT_EQ(font.GetGlyph(0xB0A2)->m_nByteCount, 2);
}

TEST_F(ShapeFontFile, BigFontIndexRules) {
  // Zero values before the first entry are skipped, an entry of code 0 is
  // passed over, a length of 0 takes the next two values as the same code's
  // length and offset, and a code read twice keeps its first entry.
  RecordBytes r;
  r.Raw("AutoCAD-86 bigfont 1.0\r\n\x1A");
  r.Put(BYTE(8)).Put(BYTE(0)).Put(WORD(0)).Put(WORD(1)).Put(WORD(0x81)).Put(WORD(0xFE));
  const DWORD info = 31 + 4 + 8 + 2 * 2 + 8 * 4 + 6 + 8;
  r.Put(WORD(0)).Put(WORD(0)).Put(info);
  r.Put(WORD(0)).Put(WORD(0));                               // zero values
  r.Put(WORD(0xB0A1)).Put(WORD(2)).Put(DWORD(info + 7));      // first entry
  r.Put(WORD(0)).Put(WORD(9)).Put(DWORD(1));                  // code 0: passed over
  r.Put(WORD(0xB0A2)).Put(WORD(0)).Put(DWORD(0));             // length 0 ...
  r.Put(WORD(2)).Put(DWORD(info + 10));                       // ... the real length and offset
  r.Put(WORD(0xB0A1)).Put(WORD(2)).Put(DWORD(info + 10));     // the same code again
  r.Put(WORD(0)).Put(WORD(0)).Put(DWORD(0));                  // reaches the information
  ASSERT_EQ(r.b.size(), info);
  r.Raw("B").Put(BYTE(0)).Put(BYTE(10)).Put(BYTE(0)).Put(BYTE(0)).Put(BYTE(10)).Put(BYTE(0));
  r.Put(BYTE(0)).Put(BYTE(0x14)).Put(BYTE(0));
  r.Put(BYTE(0)).Put(BYTE(0x40)).Put(BYTE(0));
  CQzObShp font;
  ASSERT_EQ(Load(font, r.b), 1);
  EXPECT_EQ(font.m_mapGlyph.GetCount(), 2);
  EXPECT_EQ(GlyphBytes(font, 0xB0A1), (Bytes{0x14, 0})) << "the first entry stays";
  EXPECT_EQ(GlyphBytes(font, 0xB0A2), (Bytes{0x40, 0}));
}

TEST_F(ShapeFontFile, FilesCutShort) {
  const Bytes big = BigFontBytes(kTwoBigGlyphs);  // the information at 67, definitions at 74 and 77
  const Bytes unicode = UnicodeFontBytes(kTwoGlyphs);
  struct Case {
    const char* what;
    Bytes bytes;
    int result;
    int glyphs;
  };
  auto cut = [](const Bytes& b, size_t n) { return Bytes(b.begin(), b.begin() + static_cast<long>(n)); };
  const Case cases[] = {
      {"empty", {}, 0, 0},
      {"inside the header text", cut(big, 20), 0, 0},
      {"inside the range count", cut(big, 30), 0, 0},
      {"inside the range table", cut(big, 33), 0, 0},
      {"inside the Unicode-style information", cut(unicode, 36), 0, 0},
      {"inside the index", cut(big, 51 + 4), 1, 1},
      {"inside the big font's information", cut(big, 70), 1, 2},
      {"a Unicode-style font without records", cut(unicode, 39), 1, 0},
  };
  for (const Case& c : cases) {
    CQzObShp font;
    EXPECT_EQ(Load(font, c.bytes), c.result) << c.what;
    EXPECT_EQ(font.m_mapGlyph.GetCount(), c.glyphs) << c.what;
  }

  // A range count larger than the file.
  Bytes ranges = big;
  ranges[29] = 0xFF;
  ranges[30] = 0x7F;
  CQzObShp tooMany;
  EXPECT_EQ(Load(tooMany, ranges), 0);
  EXPECT_EQ(tooMany.m_arrRangeStart.GetSize(), 0) << "no range read";

  // Cut inside the second definition: its byte so far and the first glyph stay.
  CQzObShp partial;
  ASSERT_EQ(Load(partial, cut(big, 79)), 1);
  EXPECT_EQ(GlyphBytes(partial, 0xB0A1), (Bytes{0x14, 0}));
  EXPECT_EQ(GlyphBytes(partial, 0xB0A2), (Bytes{0x40}));
  EXPECT_EQ(partial.m_nAbove, 10);

  // An index that runs to the end of the file keeps its entries; their
  // definitions lie past the end and stay empty.
  Bytes farInfo = big;
  farInfo[39] = 0xFF;
  farInfo[40] = 0xFF;
  CQzObShp open;
  EXPECT_EQ(Load(open, farInfo), 1);
  EXPECT_GE(open.m_mapGlyph.GetCount(), 2);
}

TEST_F(ShapeFontFile, ShortInformationIsRefusedWithOneMessage) {
  // The only test of the refusal: its message is shown once per process.
  qz::MessageBoxScript boxes;
  RecordBytes r;
  r.Raw("AutoCAD-86 unifont 1.0\r\n\x1A");
  r.Put(BYTE(4)).Put(BYTE(0)).Put(WORD(0)).Put(WORD(5)).Raw("ABCDE");
  CQzObShp first;
  EXPECT_EQ(Load(first, r.b, "old.shx"), 0);
  CQzObShp second;
  EXPECT_EQ(Load(second, r.b, "old.shx"), 0);
  const std::vector<std::string> texts = boxes.Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], std::string(Path("old.shx")) + " 폰트는 현재 버전에서 지원하지 않습니다.");
  EXPECT_EQ(boxes.Shown()[0].type & 0x0F, static_cast<UINT>(MB_OK));
}

TEST_F(ShapeFontFile, TextFontSource) {
  CQzObShp font;
  ASSERT_TRUE(LoadShp(font,
                      "; a comment line\n"
                      "*UNIFONT,6,Test font\n"
                      "21,7,2,0,0,0\n"
                      "\n"
                      "*41,5,uca\n"
                      "012,(2,-3),8\n"
                      "0\n"
                      "*41,2,again\n"
                      "1,0\n"
                      "*0042,3,ucb\n"
                      "2, 0A,0\n"));
  EXPECT_EQ(font.m_sName, "Test font");
  EXPECT_EQ(font.m_sHeader, "UNIFONT");
  EXPECT_EQ(font.m_nType, 0);
  EXPECT_EQ(font.m_nAbove, 21);
  EXPECT_EQ(font.m_nBelow, 7);
  EXPECT_EQ(font.m_nModes, 2);
  EXPECT_EQ(GlyphBytes(font, 65), (Bytes{18, 2, 253, 8, 0})) << "shape 41 is 0x41 in a Unicode font";
  EXPECT_EQ(GlyphBytes(font, 0x42), (Bytes{2, 10, 0}));
  EXPECT_EQ(font.m_mapGlyph.GetCount(), 2) << "the second shape 41 is dropped";

  CQzObShp big;
  ASSERT_TRUE(LoadShp(big,
                      "*BIGFONT,1,Big\n"
                      "12,0,0\n"
                      "*41,3\n"
                      "1,2\n"
                      "0\n"
                      "*42\n"
                      "*43,2\n"
                      "4,0\n"));
  EXPECT_EQ(big.m_nType, 1);
  EXPECT_EQ(big.m_nAbove, 12);
  EXPECT_EQ(GlyphBytes(big, 41), (Bytes{1, 2, 0})) << "decimal in a big font";
  EXPECT_EQ(big.m_mapGlyph.GetCount(), 1) << "a line of one field ends the reading";

  CQzObShp none;
  CString missing = Path("missing.shp");
  EXPECT_FALSE(none.LoadSHPFontFile(missing));
}

TEST(ShapeFontGlyph, FieldConstructorAndCopy) {
  CStringArray fields;
  fields.Add("1a2");  // odd: "01a2", and 'a' counts 0
  fields.Add("7");
  CQzObFontMap hex(fields, 0);
  EXPECT_EQ(hex.m_nNumber, 0x0102);
  EXPECT_EQ(hex.m_nByteCount, 7);
  EXPECT_EQ(hex.m_sName, "258");
  CQzObFontMap dec(fields, 1);
  EXPECT_EQ(dec.m_nNumber, 1) << "decimal digits up to the first other character";
  EXPECT_EQ(CQzObFontMap::HexValue("0FF"), 0xFFu);
  EXPECT_EQ(CQzObFontMap::HexValue("0ff"), 0u);

  CQzObFontMap source(0xB0A1, 3, 2, 99);
  source.m_arrBytes.Add(0x14);
  CQzObFontMap copy;
  copy = source;
  EXPECT_EQ(copy.m_nNumber, 0xB0A1);
  EXPECT_EQ(copy.m_nByteCount, 3);
  EXPECT_EQ(copy.m_sName, "45217");
  EXPECT_EQ(copy.m_arrBytes.GetSize(), 1);
  EXPECT_EQ(copy.m_nOffset, 0) << "not the offset";
}

TEST_F(ShapeFontFile, CopyHasTheGlyphsButNoRanges) {
  CQzObShp big;
  ASSERT_EQ(Load(big, HandWrittenBigFont()), 1);
  CQzObShp copy;
  copy = big;
  EXPECT_EQ(copy.m_mapGlyph.GetCount(), 2);
  EXPECT_EQ(GlyphBytes(copy, 0xB0A1), (Bytes{0x14, 0}));
  EXPECT_NE(copy.GetGlyph(0xB0A1), big.GetGlyph(0xB0A1)) << "copies of its own";
  EXPECT_EQ(copy.m_arrRangeStart.GetSize(), 0);
  EXPECT_EQ(copy.m_nRangeCount, 0);
  EXPECT_EQ(copy.m_nType, 2);
  EXPECT_EQ(copy.m_nWidth, 10);
  EXPECT_EQ(copy.m_sName, "TEST");
  copy = copy;
  EXPECT_EQ(copy.m_mapGlyph.GetCount(), 2) << "assigning to itself changes nothing";
}

TEST(ShapeFontRecord, StoresTheHeaderValuesOnly) {
  RecordBytes fixture;
  fixture.Put(0).Put(21).Put(0).Put(7).Put(2).Text("ROMANS").Text("AutoCAD-86").Put(1).Put(1);
  CQzObShp font;
  font.m_nAbove = 21;
  font.m_nBelow = 7;
  font.m_nModes = 2;
  font.m_sName = "ROMANS";
  font.m_sHeader = "AutoCAD-86";
  font.m_nType = 1;
  font.m_mapGlyph.SetAt(65, new CQzObFontMap(65, 1, 1, 0));
  EXPECT_EQ(qztest::StoreBytes(font), fixture.b);

  CQzObShp read;
  fixture.b[0] = 5;  // the schema is not checked
  EXPECT_EQ(qztest::LoadBytes(read, fixture.b), 0u);
  EXPECT_EQ(read.m_nAbove, 21);
  EXPECT_EQ(read.m_nBelow, 7);
  EXPECT_EQ(read.m_nModes, 2);
  EXPECT_EQ(read.m_sName, "ROMANS");
  EXPECT_EQ(read.m_sHeader, "AutoCAD-86");
  EXPECT_EQ(read.m_nType, 1);
  EXPECT_EQ(read.m_bStored, 1);
  EXPECT_EQ(read.m_mapGlyph.GetCount(), 0);
}

}  // namespace
