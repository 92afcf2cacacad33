// wglUseFontBitmaps on the embedded fixed faces: which face a font gets, the
// lists it fills, the pixels a glyph puts down, the advance, emboldening,
// the empty cells of code-page-949 bytes, and the refusals.
#include "platform/gl/FontBitmaps.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "platform/afx/DC.h"
#include "platform/afx/Wnd.h"
#include "platform/gl/FixedFonts.h"
#include "platform/win/CodePage.h"
#include "platform/win/WinConst.h"
#include "tests/support/GlWindow.h"

namespace {

using qz::gl::FixedFace;
using qz::gl::FixedGlyph;
using qztest::GlWindow;

// Tests the fixed-width faces built into the program and the display lists that wglUseFontBitmaps
// fills from them. The first tests look at the face table, the choice by height and the BDF
// parser, and need no window. The FontBitmaps tests then create a window with a current OpenGL
// context, select a GDI font, fill one list per character and draw text with those lists. What was
// drawn is read back from the colour buffer and compared pixel by pixel or counted, and the raster
// position gives the advance.
const int kWidth = 96;
const int kHeight = 48;

TEST(FixedFaces, OneFacePerHeightWithThePrintableCharacters) {
  const std::vector<FixedFace>& faces = qz::gl::FixedFaces();
  std::vector<int> heights;
  for (const FixedFace& f : faces) {
    heights.push_back(f.pixelHeight);
    // The codes from 32 to 126 are 95 in number, so this count together with the two ends below
    // leaves no gap.
    EXPECT_EQ(95u, f.glyphs.size()) << f.name;
    EXPECT_EQ(32, f.glyphs.begin()->first) << f.name;
    EXPECT_EQ(126, f.glyphs.rbegin()->first) << f.name;
    EXPECT_GT(f.cellWidth, 0) << f.name;
    for (const auto& [code, g] : f.glyphs) {
      EXPECT_EQ(f.cellWidth, g.advance) << f.name << " " << code << ": the faces are fixed-width";
    }
  }
  EXPECT_EQ(heights, (std::vector<int>{6, 7, 8, 9, 10, 12, 13, 14, 15, 18, 20}));
  EXPECT_EQ("6x12", qz::gl::NearestFixedFace(12).name);
}

TEST(FixedFaces, TheNearestHeightWinsAndTiesTakeTheSmaller) {
  // The sign of the height is ignored and 0 means the default of 12. A height of 11 is one away
  // from both 10 and 12 and takes 10; 17 is nearer to 18 than to 15. INT_MIN is there because its
  // absolute value does not fit an int.
  const struct {
    int asked;
    int used;
  } cases[] = {{0, 12}, {12, 12}, {-12, 12}, {11, 10}, {16, 15}, {17, 18}, {1, 6}, {-1000, 20}, {INT_MIN, 20},
               {INT_MAX, 20}};
  for (const auto& c : cases) EXPECT_EQ(c.used, qz::gl::NearestFixedFace(c.asked).pixelHeight) << c.asked;
}

TEST(FixedFaces, BdfTextIsReadOrRefusedWhole) {
  const char* good =
      "STARTFONT 2.1\nFONTBOUNDINGBOX 4 3 0 -1\nPIXEL_SIZE 3\nCHARS 1\n"
      "STARTCHAR x\nENCODING 120\nDWIDTH 5 0\nBBX 3 2 1 -1\nBITMAP\nA0\n40\nENDCHAR\nENDFONT\n";
  FixedFace f;
  ASSERT_TRUE(qz::gl::ParseBdf(good, f));
  EXPECT_EQ(3, f.pixelHeight);
  EXPECT_EQ(4, f.cellWidth);
  ASSERT_EQ(1u, f.glyphs.count('x'));
  const FixedGlyph& g = f.glyphs.at('x');
  EXPECT_EQ(5, g.advance);
  EXPECT_EQ(1, g.xOffset);
  EXPECT_EQ(-1, g.yOffset);
  // BDF lists rows from the top, while glBitmap takes them from the bottom, so A0, 40 is stored as
  // 40, A0.
  EXPECT_EQ((std::vector<BYTE>{0x40, 0xA0}), g.rows) << "bottom row first";

  const char* damaged[] = {
      "FONTBOUNDINGBOX 4 3 0 -1\nCHARS 0\nENDFONT\n",  // no pixel size
      "PIXEL_SIZE 3\nFONTBOUNDINGBOX 4 3 0 -1\nSTARTCHAR x\nBBX 3 2 0 0\nBITMAP\nA0\nENDCHAR\n",  // a row short
      "PIXEL_SIZE 3\nFONTBOUNDINGBOX 4 3 0 -1\nSTARTCHAR x\nBBX 3 1 0 0\nBITMAP\nG0\nENDCHAR\n",  // not hex
      "PIXEL_SIZE 3\nFONTBOUNDINGBOX 4 3 0 -1\nSTARTCHAR x\nBBX 3 1 0 0\nBITMAP\nA0\n",           // no end
      "PIXEL_SIZE 3\nFONTBOUNDINGBOX 4 3 0 -1\nSTARTCHAR x\nBBX 99999 1 0 0\nBITMAP\nA0\nENDCHAR\n",
  };
  for (const char* text : damaged) {
    FixedFace kept;
    // A mark that shows whether a refused text has altered the face it was given.
    kept.pixelHeight = 77;
    EXPECT_FALSE(qz::gl::ParseBdf(text, kept)) << text;
    EXPECT_EQ(77, kept.pixelHeight) << "unchanged";
  }
  EXPECT_FALSE(qz::gl::ParseBdf(nullptr, f));
}

// A window with a GDI device context holding a font, whose handle also names
// the window's OpenGL device context, with a context current on it.
class FontBitmaps : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.Create("View", "", WS_CHILD, RECT{0, 0, kWidth, kHeight}, nullptr, 0));
    dc = std::make_unique<CClientDC>(&window);
    // The pixel format has to be set before wglCreateContext, which fails on a device context
    // without one.
    ASSERT_TRUE(SetPixelFormat(dc->m_hDC, 1, nullptr));
    rc = wglCreateContext(dc->m_hDC);
    ASSERT_NE(nullptr, rc);
    ASSERT_TRUE(wglMakeCurrent(dc->m_hDC, rc));
    GlWindow::UsePixelProjection(kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Set before any text is drawn: glRasterPos captures the current colour, and glBitmap draws
    // with that captured colour.
    glColor3f(1, 1, 1);
  }
  void TearDown() override {
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc);
    if (font != nullptr) {
      // The font is deselected first, because GDI objects should not be deleted while a device
      // context holds them.
      SelectObject(dc->m_hDC, GetStockObject(SYSTEM_FONT));
      DeleteObject(font);
    }
  }

  // Selects a font of that height and weight and fills 224 lists for 32 to 255.
  GLuint MakeFont(LONG height, LONG weight) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    // Replaces the handle TearDown will delete. A test that calls this twice has to deselect and
    // delete the first font itself.
    font = CreateFontIndirect(&lf);
    SelectObject(dc->m_hDC, font);
    GLuint base = glGenLists(224);
    EXPECT_TRUE(wglUseFontBitmaps(dc->m_hDC, 32, 224, base));
    return base;
  }

  // Draws the text at (x, y) with the lists and answers the raster position after it.
  static int Draw(GLuint base, const char* text, int x, int y) {
    glRasterPos2i(x, y);
    // glCallLists adds the list base to each byte, so 'A' (65) calls base + 33, the list filled
    // for it. If base is below 32 the unsigned subtraction wraps, and the addition wraps back.
    glListBase(base - 32);
    // Unsigned bytes, so that 0xB0 counts as 176 and not as a negative offset.
    glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
    GLfloat position[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    return static_cast<int>(position[0]);
  }

  // Answers one 0 or 1 per pixel, bottom row first as glReadPixels gives them. White on black
  // makes the red channel enough, and Count can simply add the values up.
  static std::vector<BYTE> Lit() {
    std::vector<BYTE> rgba(kWidth * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<BYTE> lit(kWidth * kHeight);
    for (size_t i = 0; i < lit.size(); ++i) lit[i] = rgba[i * 4] == 255 ? 1 : 0;
    return lit;
  }
  static int Count(const std::vector<BYTE>& lit) {
    int n = 0;
    for (BYTE b : lit) n += b;
    return n;
  }

  // Declared before dc, so it is destroyed after it: the client device context still has its
  // window when it is released.
  CWnd window;
  std::unique_ptr<CClientDC> dc;
  HGLRC rc = nullptr;
  HFONT font = nullptr;
};

TEST_F(FontBitmaps, EveryListDrawsItsGlyphAndAdvances) {
  GLuint base = MakeFont(12, FW_NORMAL);
  ASSERT_NE(0u, base);
  for (GLuint i = 0; i < 224; ++i) EXPECT_TRUE(glIsList(base + i)) << i;
  EXPECT_FALSE(glIsList(base + 224));

  const int x = 10, y = 20;
  EXPECT_EQ(x + 6, Draw(base, "A", x, y)) << "the 6x12 face advances 6";
  // Every pixel as the glyph's bitmap has it, placed by its box offsets.
  const FixedGlyph& a = qz::gl::NearestFixedFace(12).glyphs.at('A');
  const std::vector<BYTE> lit = Lit();
  // Each row is padded to whole bytes: a width of 6 takes 1 byte, a width of 9 takes 2.
  const size_t rowBytes = (a.width + 7) / 8;
  int expected = 0;
  for (int py = 0; py < kHeight; ++py) {
    for (int px = 0; px < kWidth; ++px) {
      const int gx = px - x - a.xOffset, gy = py - y - a.yOffset;
      // The range tests come first and keep the row lookup inside the bitmap. The leftmost pixel
      // is the highest bit, so gx = 2 tests 0x20.
      const bool on = gx >= 0 && gy >= 0 && gx < a.width && gy < a.height &&
                      (a.rows[rowBytes * gy + gx / 8] & (0x80 >> (gx % 8))) != 0;
      expected += on ? 1 : 0;
      EXPECT_EQ(on ? 1 : 0, lit[py * kWidth + px]) << px << ", " << py;
    }
  }
  // Keeps the comparison from passing on an empty glyph.
  EXPECT_GT(expected, 10);

  // The space and the code-page-949 bytes put nothing down and still advance one cell each.
  glClear(GL_COLOR_BUFFER_BIT);
  // Three bytes, the space and two above 127, move the position by 3 * 6, from 10 to 28.
  EXPECT_EQ(x + 3 * 6, Draw(base, " \xB0\xA1", x, y));
  EXPECT_EQ(0, Count(Lit()));
  EXPECT_EQ(GLenum{GL_NO_ERROR}, glGetError());
}

TEST_F(FontBitmaps, HeavyWeightsAreEmboldened) {
  GLuint normal = MakeFont(12, FW_NORMAL);
  Draw(normal, "H", 10, 20);
  const int thin = Count(Lit());
  glClear(GL_COLOR_BUFFER_BIT);
  // Frees the first font before MakeFont overwrites its handle.
  SelectObject(dc->m_hDC, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
  GLuint bold = MakeFont(12, FW_BOLD);
  EXPECT_EQ(10 + 7, Draw(bold, "H", 10, 20)) << "one pixel wider";
  EXPECT_EQ(10 + 2 * 7, Draw(bold, "H\x81", 10, 20)) << "empty cells widen too";
  glClear(GL_COLOR_BUFFER_BIT);
  Draw(bold, "H", 10, 20);
  const int heavy = Count(Lit());
  // "H" of 6x12 has two stems of 7 pixels and a bar: each stem doubles.
  EXPECT_GT(heavy, thin);
  // A glyph laid over itself one pixel to the right lights at most twice as many pixels; the bar
  // of the "H" overlaps itself and gains less.
  EXPECT_LE(heavy, 2 * thin);
}

TEST_F(FontBitmaps, AnOpenGLOnlyDeviceContextDrawsTheSystemFont) {
  HDC own = GetDC(window.m_hWnd);
  // The window's OpenGL device context is a different handle from the GDI one, and no font has
  // been selected into it.
  ASSERT_NE(own, dc->m_hDC);
  GLuint base = glGenLists(224);
  ASSERT_TRUE(wglUseFontBitmaps(own, 32, 224, base));
  // The system font: 16 pixels, bold; drawn with the bold 15-pixel face.
  EXPECT_EQ(10 + 10, Draw(base, "A", 10, 20));
}

TEST_F(FontBitmaps, RefusesWithoutContextDeviceContextOrListBase) {
  GLuint base = glGenLists(4);
  EXPECT_FALSE(wglUseFontBitmaps(reinterpret_cast<HDC>(0x1234), 32, 4, base));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
  EXPECT_FALSE(wglUseFontBitmaps(dc->m_hDC, 32, 4, 0));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  // Comes last because the refusals above need a current context to show that the handle and the
  // list base are what is refused.
  wglMakeCurrent(nullptr, nullptr);
  EXPECT_FALSE(wglUseFontBitmaps(dc->m_hDC, 32, 4, base));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_OPERATION), GetLastError());
}

TEST(RealizedFont, ReportsTheHeightOfTheFaceUsed) {
  LOGFONT lf{};
  lf.lfWeight = FW_BOLD;
  std::strcpy(lf.lfFaceName, "MS Sans Serif");
  // The height comes back as that of the face really used, so -16 gives 15 and 40 gives 20, while
  // the weight and the face name stay as they were asked for.
  for (const auto& [asked, used] : {std::pair<LONG, LONG>{12, 12}, {11, 10}, {-16, 15}, {0, 12}, {40, 20}}) {
    lf.lfHeight = asked;
    HFONT font = CreateFontIndirect(&lf);
    LOGFONT realized{};
    ASSERT_TRUE(qz::gl::GetRealizedFont(font, &realized));
    EXPECT_EQ(used, realized.lfHeight) << asked;
    EXPECT_EQ(FW_BOLD, realized.lfWeight);
    EXPECT_STREQ("MS Sans Serif", realized.lfFaceName);
    DeleteObject(font);
  }
  LOGFONT untouched{};
  // A pen is a valid GDI object but no font. Both refusals must leave the zeroed structure as it
  // was.
  EXPECT_FALSE(qz::gl::GetRealizedFont(static_cast<HFONT>(GetStockObject(BLACK_PEN)), &untouched));
  EXPECT_FALSE(qz::gl::GetRealizedFont(nullptr, &untouched));
  EXPECT_EQ(0, untouched.lfHeight);
}

}  // namespace
