// The default fonts the build generates next to the program: both load,
// every glyph is whole, the normal font has its characters and the big
// font every Hangul syllable and every Hanja of the code page, and the
// notice of their sources lies beside them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frame/auxiliary/ShapeText.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/exchange/drawing/QzObFontMap.h"
#include "frame/exchange/drawing/QzObShp.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/MapEntries.h"
#include "support/StrokeCapture.h"
#include "platform/win/CodePage.h"
#include "platform/win/OsPath.h"
#include "support/GlWindow.h"

namespace {

using qztest::StrokeCapture;

// Counts what a walk draws.
class CountingSink : public qz::StrokeSink {
 public:
  void Segment(const CVector&, const CVector&) override { ++strokes; }
  void Strip(const std::vector<CVector>&) override { ++strokes; }
  int strokes = 0;
};

// The result counts calls to the sink, so a strip of many points adds 1, just as a single segment
// does. A definition that merely moves the pen gives 0. How the walk ended is handed back when the
// caller passes end.
int Strokes(const CQzObShp& font, const CQzObFontMap& glyph, qz::GlyphEnd* end = nullptr) {
  CountingSink sink;
  const qz::GlyphWalk walk = qz::WalkGlyph(CDPoint(), font.m_nAbove, glyph.m_arrBytes, 1.0, 1.0, 0.0, &sink);
  if (end != nullptr) *end = walk.end;
  return sink.strokes;
}

// The code page 949 code of a UTF-16 character; 0 when it has none.
WORD Cp949Code(char16_t c) {
  // The length is passed as 1, so the array needs no terminating null and the returned byte count
  // includes none.
  const WCHAR wide[1] = {c};
  char bytes[4] = {};
  // Two bytes are asked for, so a character that converts to one byte, as ASCII does, gives 0 just
  // as a failed conversion does.
  if (WideCharToMultiByte(949, 0, wide, 1, bytes, 4, nullptr, nullptr) != 2) return 0;
  // The casts to BYTE come first because a char may be signed, and a negative lead byte would
  // spoil the sum. Bytes 0xB0 and 0xA1 give 176 * 256 + 161 = 45217, which is 0xB0A1.
  return static_cast<WORD>(static_cast<BYTE>(bytes[0]) * 256 + static_cast<BYTE>(bytes[1]));
}

// Loads both fonts into a fresh model before a test and looks them up by the names loading gave
// back. A failed ASSERT in SetUp keeps GoogleTest from running the test body, which is why the
// tests dereference m_fonts without a check.
class DefaultFonts : public ::testing::Test {
 protected:
  // The fonts as a new model loads them.
  void SetUp() override {
    CString name;
    ASSERT_EQ(m_model.LoadShxFont(CQzEntityObj::MakeExeFullPath("Romans.shx"), name), 1);
    ASSERT_EQ(name, "ROMANS");
    ASSERT_EQ(m_model.LoadShxFont(CQzEntityObj::MakeExeFullPath("Ghs.shx"), name), 1);
    ASSERT_EQ(name, "GHS");
    // The model must know both font names before ShapeTextModel::Of is asked for its fonts on the
    // line after these.
    m_model.m_sShxFont = "ROMANS";
    m_model.m_sShxBigFont = "GHS";
    m_fonts = qz::ShapeTextModel::Of(m_model).fonts;
    ASSERT_NE(m_fonts.normal, nullptr);
    ASSERT_NE(m_fonts.big, nullptr);
  }

  // Walks the whole glyph map of a font. Up to four broken glyphs are named, and the final count
  // still tells how many there were.
  static void ExpectWholeGlyphs(const CQzObShp& font) {
    int broken = 0;
    for (auto [code, value] : qz::Entries(font.m_mapGlyph)) {
      const CQzObFontMap& glyph = *static_cast<const CQzObFontMap*>(value);
      qz::GlyphEnd end = qz::GlyphEnd::EndOfBytes;
      // Both conditions below are needed. A walk may stop at a 0 byte with more bytes behind it,
      // and a last byte of 0 may be the operand of a command rather than the end. The walk's
      // result is tested first, so an empty definition, which has no 0 byte to stop at, is not
      // indexed at -1.
      Strokes(font, glyph, &end);
      // The 0 byte is the last byte of the definition.
      if (end != qz::GlyphEnd::ZeroByte || glyph.m_arrBytes.GetAt(glyph.m_arrBytes.GetSize() - 1) != 0) {
        if (++broken < 5) ADD_FAILURE() << font.m_sName << " glyph " << code;
      }
    }
    EXPECT_EQ(broken, 0);
  }

  CQzEttManage m_model{0, 0};
  qz::ShapeFonts m_fonts;
};

TEST_F(DefaultFonts, NormalFont) {
  const CQzObShp& font = *m_fonts.normal;
  EXPECT_EQ(font.m_nType, 0);
  EXPECT_EQ(font.m_nAbove, 21);
  EXPECT_EQ(font.m_nBelow, 7);
  // Codes 32 to 126 are 95 characters, and 176, 177 and 216 are the other three. With the lookups
  // below, the exact count also shows that the font holds nothing else.
  EXPECT_EQ(font.m_mapGlyph.GetCount(), 95 + 3);
  for (int code = 32; code <= 126; ++code) EXPECT_NE(font.GetGlyph(static_cast<WORD>(code)), nullptr) << code;
  for (int code : {176, 177, 216}) {
    ASSERT_NE(font.GetGlyph(static_cast<WORD>(code)), nullptr) << code;
    EXPECT_GT(Strokes(font, *font.GetGlyph(static_cast<WORD>(code))), 0) << code;
  }
  EXPECT_EQ(Strokes(font, *font.GetGlyph(' ')), 0);
  EXPECT_EQ(Strokes(font, *font.GetGlyph(216)), Strokes(font, *font.GetGlyph('O')) + 1) << "O with a stroke through it";
  // Capitals stand "above" high: 'H' from the baseline to 21 at height 21.
  CDPoint pen;
  // The height equals m_nAbove, so the scale is 21 / 21 = 1 and the result reads in the font's own
  // units. The const_cast is there because the method takes its bytes by non-const reference.
  EXPECT_DOUBLE_EQ(m_model.GetShxTextWidthChar(pen, font.m_nAbove, 21.0, 1.0,
                                               const_cast<CByteArray&>(font.GetGlyph('H')->m_arrBytes)),
                   21.0);
  ExpectWholeGlyphs(font);
}

TEST_F(DefaultFonts, BigFont) {
  const CQzObShp& font = *m_fonts.big;
  EXPECT_EQ(font.m_nType, 2);
  // An ASSERT, since the two lines below read element 0 of the range arrays.
  ASSERT_EQ(font.m_nRangeCount, 1);
  EXPECT_EQ(font.m_arrRangeStart[0], 0x81);
  EXPECT_EQ(font.m_arrRangeEnd[0], 0xFE);
  EXPECT_GT(font.m_nAbove, 60);
  EXPECT_LT(font.m_nAbove, 90);
  EXPECT_EQ(font.GetGlyph(' '), nullptr) << "spaces come from the normal font";

  // The count runs on through the three groups of characters below, so at most four codes are
  // printed for the whole test.
  int missing = 0;
  auto expectDrawn = [&](WORD code, const char* what) {
    const CQzObFontMap* glyph = font.GetGlyph(code);
    if (glyph != nullptr && Strokes(font, *glyph) > 0) return;
    if (++missing < 5) ADD_FAILURE() << what << " " << std::hex << code;
  };
  // KS X 1001: the 2 350 syllables and the 4 888 Hanja.
  int ks = 0;
  // 25 lead bytes times 94 trail bytes make 2350. Lead byte 0xC9 belongs neither to this block nor
  // to the next, where 52 * 94 = 4888.
  for (int lead = 0xB0; lead <= 0xC8; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail, ++ks) expectDrawn(static_cast<WORD>(lead * 256 + trail), "syllable");
  }
  EXPECT_EQ(ks, 2350);
  int hanja = 0;
  for (int lead = 0xCA; lead <= 0xFD; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail, ++hanja) expectDrawn(static_cast<WORD>(lead * 256 + trail), "Hanja");
  }
  EXPECT_EQ(hanja, 4888);
  // Every syllable of Unicode has a code page 949 code: the 8 822 others are
  // the extended ones.
  int extended = 0;
  for (char16_t c = 0xAC00; c <= 0xD7A3; ++c) {
    const WORD code = Cp949Code(c);
    ASSERT_NE(code, 0) << std::hex << static_cast<int>(c);
    // Syllables already tested above are passed over. Lead and trail must both be looked at:
    // 0xB041 has a lead byte of the first block, but its trail byte is below 0xA1, so it counts as
    // extended. Of 11172 syllables, 11172 - 2350 = 8822 remain.
    if ((code >> 8) >= 0xB0 && (code >> 8) <= 0xC8 && (code & 0xFF) >= 0xA1) continue;
    ++extended;
    expectDrawn(code, "extended syllable");
  }
  EXPECT_EQ(extended, 8822);
  EXPECT_EQ(missing, 0);

  // The ideographic space and the Hangul filler only advance; the euro and
  // the registered sign are not in the outlines.
  for (WORD code : {0xA1A1, 0xA4D4}) {
    ASSERT_NE(font.GetGlyph(code), nullptr) << std::hex << code;
    EXPECT_EQ(Strokes(font, *font.GetGlyph(code)), 0);
    // A new pen at the origin for each code, so that pen.x afterwards is the advance of this one
    // glyph.
    CDPoint pen;
    m_model.GetShxTextWidthChar(pen, font.m_nAbove, 1.0, 1.0, const_cast<CByteArray&>(font.GetGlyph(code)->m_arrBytes));
    EXPECT_GT(pen.x, 0.5) << "advances";
  }
  EXPECT_EQ(font.GetGlyph(0xA2E6), nullptr);
  EXPECT_EQ(font.GetGlyph(0xA2E7), nullptr);
  ExpectWholeGlyphs(font);
}

TEST_F(DefaultFonts, MixedTextDrawsFromBothFontsAndMeasuresTheirSum) {
  const double a = qz::ShapeTextWidth("A", 1.0, 1.0, m_fonts);
  const double ga = qz::ShapeTextWidth("가", 1.0, 1.0, m_fonts);
  const double degree = qz::ShapeTextWidth("%%d", 1.0, 1.0, m_fonts);
  EXPECT_GT(a, 0.5);
  EXPECT_GT(ga, 0.9);
  EXPECT_GT(degree, 0.3);
  // The width of mixed text is the plain sum of its parts, with nothing added where the font
  // changes. The cells used further down depend on this.
  EXPECT_DOUBLE_EQ(qz::ShapeTextWidth("A가%%d", 1.0, 1.0, m_fonts), a + ga + degree);

  qztest::GlWindow window(StrokeCapture::kSize, StrokeCapture::kSize);
  // The context has to be current before the projection is set and before the text is drawn.
  ASSERT_TRUE(window.MakeCurrent());
  StrokeCapture::UseProjection();
  int result = 0;
  const std::vector<qztest::Line> lines = StrokeCapture::Lines([&] {
    result = m_model.OutVectorText(CVector(), CVector(1, 0, 0), CVector(0, 0, 1), "A가%%d", 1.0, 1.0, 0, 0, 0.0, 1,
                                   CVector(), 0, 0.0);
  });
  EXPECT_EQ(result, 1);
  int in[3] = {0, 0, 0};
  const double bounds[4] = {0.0, a, a + ga, a + ga + degree};
  // Each line is counted in the cell that holds the middle of its x range. With a = 0.75 and ga =
  // 1, a line from x 0.8 to 1.0 has its middle at 0.9 and counts for the syllable. Cells include
  // both bounds, so a middle exactly on a border counts twice.
  for (const qztest::Line& l : lines) {
    const double x = (l.a.x + l.b.x) / 2;
    for (int i = 0; i < 3; ++i) in[i] += x >= bounds[i] && x <= bounds[i + 1] ? 1 : 0;
  }
  EXPECT_GT(in[0], 0) << "A";
  EXPECT_GT(in[1], 10) << "the syllable's outline";
  EXPECT_GT(in[2], 0) << "the degree sign";
  // Lets go of the context while the window still exists, as its destructor runs at the end of the
  // test.
  wglMakeCurrent(nullptr, nullptr);
}

TEST(DefaultFontsNotice, LiesBesideTheFonts) {
  const std::string notice = qz::ToOsPath(CQzEntityObj::MakeExeFullPath("NOTICE"));
  std::ifstream in(notice);
  ASSERT_TRUE(in.good()) << notice;
  // The text is read whole rather than line by line, because one of the phrases below runs across
  // a line break.
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  for (const char* needle :
       {"The Hershey Fonts were originally created by Dr.", "James Hurt", "Cognition, Inc.", "U.S. NTIS",
        "Copyright (c) 1986-2002 Kim Jeong-Hwan",
        "Baekmuk Batang, Baekmuk Dotum, Baekmuk Gulim, and Baekmuk Headline are\nregistered trademarks owned by "
        "Kim Jeong-Hwan."}) {
    EXPECT_NE(text.find(needle), std::string::npos) << needle;
  }
}

}  // namespace
