/*
 * Draws shapes, lines and device-independent bitmaps into a small 32-bit bitmap through a memory
 * DC and reads the pixels back. The fixture selects a fresh white bitmap before each test; Picture
 * turns the result into text for shape checks, and Bits gives the raw bytes for exact comparison.
 * Other tests cover the DC's initial state, raster operations, and who may delete an object while
 * it is selected. Pens and brushes that a test creates must be selected out before their deletion
 * takes full effect.
 */
#include "platform/win/MemoryDC.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A memory DC drawing into a 32-bit bitmap of the given size, white.
class MemoryDC : public ::testing::Test {
 protected:
  void Make(int width, int height) {
    // A test may call Make again for another size; the earlier DC and bitmap are released first so
    // that they don't leak.
    if (dc != nullptr) TearDown();
    m_width = width;
    m_height = height;
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateBitmap(width, height, 1, 32, nullptr);
    // A failed ASSERT here returns from Make alone. From SetUp it also keeps the test body from
    // running, but a test that calls Make itself would carry on.
    ASSERT_NE(dc, nullptr);
    ASSERT_NE(bitmap, nullptr);
    old = SelectObject(dc, bitmap);
    ASSERT_NE(old, nullptr);
    Fill(RGB(255, 255, 255));
  }
  void SetUp() override { Make(8, 6); }
  // The bitmap has to leave the DC before it can be deleted. Clearing dc tells Make that there is
  // nothing left to release.
  void TearDown() override {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    dc = nullptr;
  }

  // SetPixel ignores the raster operation, so the picture can be reset even while an XOR mode is
  // set.
  void Fill(COLORREF c) {
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x) SetPixel(dc, x, y, c);
  }
  std::vector<BYTE> Bits() const {
    // Four bytes a pixel already end on a word boundary, so rows have no padding.
    std::vector<BYTE> b(static_cast<size_t>(m_width * m_height * 4));
    GetBitmapBits(bitmap, static_cast<LONG>(b.size()), b.data());
    return b;
  }
  // One character a pixel: '.' white, '#' black, 'r' red, 'b' blue, else '?'.
  std::string Picture() const {
    std::string out;
    for (int y = 0; y < m_height; ++y) {
      for (int x = 0; x < m_width; ++x) {
        switch (GetPixel(dc, x, y)) {
          case RGB(255, 255, 255): out += '.'; break;
          case RGB(0, 0, 0): out += '#'; break;
          case RGB(255, 0, 0): out += 'r'; break;
          case RGB(0, 0, 255): out += 'b'; break;
          default: out += '?';
        }
      }
      // The line end makes each row m_width + 1 characters long; tests that cut out one row must
      // count it.
      out += '\n';
    }
    return out;
  }

  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  int m_width = 0, m_height = 0;
};

TEST_F(MemoryDC, StartsInTheDefaultState) {
  HDC fresh = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetObjectType(fresh), static_cast<DWORD>(OBJ_MEMDC));
  EXPECT_EQ(GetCurrentObject(fresh, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(fresh, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetCurrentObject(fresh, OBJ_FONT), GetStockObject(SYSTEM_FONT));
  BITMAP bm{};
  GetObject(GetCurrentObject(fresh, OBJ_BITMAP), sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 1);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  EXPECT_EQ(GetROP2(fresh), R2_COPYPEN);
  // Starts away from the origin, so that zeros prove the call wrote the position.
  POINT p{9, 9};
  EXPECT_TRUE(GetCurrentPositionEx(fresh, &p));
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  // Nothing is drawn into the monochrome bitmap; a compatible bitmap is monochrome too.
  EXPECT_TRUE(Rectangle(fresh, 0, 0, 1, 1));
  EXPECT_EQ(GetPixel(fresh, 0, 0), CLR_INVALID);
  // The format follows the bitmap selected in the given DC: monochrome from the fresh DC, 32-bit
  // from the fixture's.
  HBITMAP mono = CreateCompatibleBitmap(fresh, 4, 4);
  GetObject(mono, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  HBITMAP colour = CreateCompatibleBitmap(dc, 4, 4);
  GetObject(colour, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_TRUE(DeleteDC(fresh));
  EXPECT_FALSE(DeleteDC(fresh));
  EXPECT_EQ(GetObjectType(fresh), 0u);
  DeleteObject(mono);
  DeleteObject(colour);
}

TEST_F(MemoryDC, RectangleFillsInsideAndOutlinesWithThePen) {
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ oldBrush = SelectObject(dc, red);
  EXPECT_EQ(oldBrush, GetStockObject(WHITE_BRUSH));
  // Right and bottom edges are outside; the corners may come in any order.
  EXPECT_TRUE(Rectangle(dc, 6, 5, 1, 1));
  // The corners sort to (1, 1) and (6, 5), covering columns 1 to 5 and rows 1 to 4. The one-pixel
  // outline leaves 3 x 2 pixels for the brush.
  EXPECT_EQ(Picture(),
            "........\n"
            ".#####..\n"
            ".#rrr#..\n"
            ".#rrr#..\n"
            ".#####..\n"
            "........\n");
  // Without a pen the fill is one pixel smaller each way.
  Fill(RGB(255, 255, 255));
  SelectObject(dc, GetStockObject(NULL_PEN));
  Rectangle(dc, 1, 1, 6, 5);
  EXPECT_EQ(Picture(),
            "........\n"
            ".rrrr...\n"
            ".rrrr...\n"
            ".rrrr...\n"
            "........\n"
            "........\n");
  // A hollow brush leaves the inside alone; a pen of width 3 inside the frame
  // fills a small rectangle.
  Fill(RGB(255, 255, 255));
  HPEN thick = CreatePen(PS_INSIDEFRAME, 3, RGB(0, 0, 255));
  SelectObject(dc, thick);
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 0, 0, 8, 6);
  // Three rows from the top and three from the bottom use up all six, so no inside is left.
  EXPECT_EQ(Picture(),
            "bbbbbbbb\n"
            "bbbbbbbb\n"
            "bbbbbbbb\n"
            "bbbbbbbb\n"
            "bbbbbbbb\n"
            "bbbbbbbb\n");
  Fill(RGB(255, 255, 255));
  // With height 7 the frame's last row falls below the bitmap, and the inside is row 3 between
  // columns 3 and 4.
  Rectangle(dc, 0, 0, 8, 7);
  EXPECT_EQ(Picture(),
            "bbbbbbbb\n"
            "bbbbbbbb\n"
            "bbbbbbbb\n"
            "bbb..bbb\n"
            "bbbbbbbb\n"
            "bbbbbbbb\n");
  // Both objects are selected out first, since deleting a selected one is put off until the DC
  // lets go of it.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, oldBrush);
  DeleteObject(thick);
  DeleteObject(red);
}

TEST_F(MemoryDC, PolygonFillsPixelCentresInside) {
  SelectObject(dc, GetStockObject(NULL_PEN));
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  // A pixel counts by its centre. On row 0 the centre of pixel 2 is (2.5, 0.5), inside the edge x
  // + y = 4; that of pixel 3 lies exactly on the edge and is left out.
  const POINT triangle[3] = {{0, 0}, {4, 0}, {0, 4}};
  EXPECT_TRUE(Polygon(dc, triangle, 3));
  EXPECT_EQ(Picture(),
            "###.....\n"
            "##......\n"
            "#.......\n"
            "........\n"
            "........\n"
            "........\n");
  // Even-odd: the inner square of a doubled outline stays empty.
  Fill(RGB(255, 255, 255));
  // Repeating (0, 0) and (2, 2) closes both squares. The path between them is walked out and back,
  // so it cancels under the even-odd rule.
  const POINT frame[10] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0}, {2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}};
  Polygon(dc, frame, 10);
  EXPECT_EQ(Picture(),
            "######..\n"
            "######..\n"
            "##..##..\n"
            "##..##..\n"
            "######..\n"
            "######..\n");
  // With the pen the outline covers the corners and the edges between them.
  Fill(RGB(255, 255, 255));
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  // Unlike a single LineTo, the closed outline includes its far corner at (6, 1), because the next
  // edge starts there.
  const POINT wedge[3] = {{1, 1}, {6, 1}, {1, 4}};
  Polygon(dc, wedge, 3);
  EXPECT_EQ(Picture(),
            "........\n"
            ".######.\n"
            ".#..##..\n"
            ".###....\n"
            ".#......\n"
            "........\n");
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  EXPECT_FALSE(Polygon(dc, wedge, 1));
  EXPECT_FALSE(Polygon(dc, nullptr, 3));
}

TEST_F(MemoryDC, LineToLeavesOutTheEndAndMovesThere) {
  POINT previous{-1, -1};
  EXPECT_TRUE(MoveToEx(dc, 0, 0, &previous));
  EXPECT_EQ(previous.x, 0);
  // Draws (0, 0), (1, 1), (2, 1) and (3, 2). The end point (4, 2) is left to the next line, so
  // joined lines don't paint it twice, which would matter under XOR.
  EXPECT_TRUE(LineTo(dc, 4, 2));
  EXPECT_TRUE(LineTo(dc, 4, 5));
  EXPECT_TRUE(LineTo(dc, 4, 5));  // nothing to draw
  EXPECT_EQ(Picture(),
            "#.......\n"
            ".##.....\n"
            "...##...\n"
            "....#...\n"
            "....#...\n"
            "........\n");
  POINT now{};
  GetCurrentPositionEx(dc, &now);
  EXPECT_EQ(now.x, 4);
  EXPECT_EQ(now.y, 5);
  // A line far outside the bitmap is clipped, not walked pixel by pixel.
  MoveToEx(dc, -100000000, 3, nullptr);
  EXPECT_TRUE(LineTo(dc, 100000000, 3));
  // Row 3 starts at 3 * 9 = 27, counting eight pixels and a line end for each row above it.
  EXPECT_EQ(Picture().substr(27, 9), "########\n");
  // Coordinates beyond 27 bits are refused.
  EXPECT_FALSE(LineTo(dc, 1 << 28, 0));
  EXPECT_FALSE(Rectangle(dc, 0, 0, -(1 << 28), 2));
}

TEST_F(MemoryDC, RasterOperationsCombinePenAndDestination) {
  // In each colour byte the two values pair up all four combinations of pen and destination bits,
  // so any two of the sixteen operations give different results.
  const DWORD p = 0x00F0CC0F, d = 0x0033AA55;  // as 0x00RRGGBB
  struct Case {
    int rop;
    std::function<DWORD(DWORD, DWORD)> f;
  } cases[] = {
      {R2_BLACK, [](DWORD, DWORD) { return 0u; }},
      {R2_NOTMERGEPEN, [](DWORD p, DWORD d) { return ~(p | d); }},
      {R2_MASKNOTPEN, [](DWORD p, DWORD d) { return ~p & d; }},
      {R2_NOTCOPYPEN, [](DWORD p, DWORD) { return ~p; }},
      {R2_MASKPENNOT, [](DWORD p, DWORD d) { return p & ~d; }},
      {R2_NOT, [](DWORD, DWORD d) { return ~d; }},
      {R2_XORPEN, [](DWORD p, DWORD d) { return p ^ d; }},
      {R2_NOTMASKPEN, [](DWORD p, DWORD d) { return ~(p & d); }},
      {R2_MASKPEN, [](DWORD p, DWORD d) { return p & d; }},
      {R2_NOTXORPEN, [](DWORD p, DWORD d) { return ~(p ^ d); }},
      {R2_NOP, [](DWORD, DWORD d) { return d; }},
      {R2_MERGENOTPEN, [](DWORD p, DWORD d) { return ~p | d; }},
      {R2_COPYPEN, [](DWORD p, DWORD) { return p; }},
      {R2_MERGEPENNOT, [](DWORD p, DWORD d) { return p | ~d; }},
      {R2_MERGEPEN, [](DWORD p, DWORD d) { return p | d; }},
      {R2_WHITE, [](DWORD, DWORD) { return 0xFFFFFFFFu; }},
  };
  // COLORREF keeps red in its low byte, so the 0x00RRGGBB value is taken apart and put together in
  // the other order.
  auto colour = [](DWORD v) { return RGB(v >> 16, v >> 8, v); };
  HPEN pen = CreatePen(PS_SOLID, 1, colour(p));
  SelectObject(dc, pen);
  for (const Case& c : cases) {
    SetPixel(dc, 0, 0, colour(d));
    // SetROP2 returns the previous mode. Here that proves the last round restored the default, and
    // the call closing the loop proves c.rop was in force.
    EXPECT_EQ(SetROP2(dc, c.rop), R2_COPYPEN);
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 1, 0);  // exactly pixel (0, 0)
    // The mask drops the top byte, which the inverting formulas set: ~0x00F0CC0F is 0xFF0F33F0 and
    // becomes 0x000F33F0.
    EXPECT_EQ(GetPixel(dc, 0, 0), colour(c.f(p, d) & 0x00FFFFFF)) << c.rop;
    EXPECT_EQ(SetROP2(dc, R2_COPYPEN), c.rop);
  }
  // Valid modes run from 1 to 16; others return 0 and leave the current mode unchanged.
  EXPECT_EQ(SetROP2(dc, 0), 0);
  EXPECT_EQ(SetROP2(dc, 17), 0);
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

TEST_F(MemoryDC, XorShapesDrawnTwiceLeaveThePixelsAsTheyWere) {
  Make(40, 30);
  // A varied background, so that restoring it with one flat colour could not pass.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) SetPixel(dc, x, y, RGB(x * 6, y * 8, (x * y) & 0xFF));
  const std::vector<BYTE> before = Bits();
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(255, 255, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  // Black is zero, and XOR with zero changes nothing, so the inside of each shape keeps its pixels
  // and just the outline is inverted.
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  const int oldRop = SetROP2(dc, R2_XORPEN);
  const POINT p{20, 15};
  const POINT triangle[3] = {{p.x, p.y - 7}, {p.x - 6, p.y + 3}, {p.x + 6, p.y + 3}};
  // Each entry must touch the same pixels on both runs. The line therefore sets its start point
  // itself, because LineTo moves the current position.
  const std::function<void()> shapes[] = {
      [&] { Rectangle(dc, p.x - 5, p.y - 5, p.x + 5, p.y + 5); },
      [&] { Polygon(dc, triangle, 3); },
      [&] { MoveToEx(dc, 1, 1, nullptr), LineTo(dc, 38, 27); },
      [&] { Rectangle(dc, 35, 25, 45, 35); },  // partly outside
  };
  for (size_t i = 0; i < std::size(shapes); ++i) {
    shapes[i]();
    // Makes sure the first run drew something; otherwise the comparison after the second run would
    // prove nothing.
    EXPECT_NE(Bits(), before) << i;
    shapes[i]();
    EXPECT_EQ(Bits(), before) << i;
  }
  SetROP2(dc, oldRop);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

TEST_F(MemoryDC, SelectedObjectsStayUsableUntilDeselected) {
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  SelectObject(dc, pen);
  EXPECT_TRUE(DeleteObject(pen));  // waits for the DC
  // The handle is dead at once for lookups and new selections, yet the DC goes on drawing with the
  // pen, as the blue pixel shows.
  EXPECT_EQ(GetObjectType(pen), 0u);
  EXPECT_EQ(SelectObject(dc, pen), nullptr);
  MoveToEx(dc, 0, 0, nullptr);
  LineTo(dc, 2, 0);
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 255));
  // Selecting another pen still returns the old handle value, although it was deleted earlier.
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), pen);

  // A bitmap is in one memory DC at a time and cannot be deleted there.
  HDC other = CreateCompatibleDC(dc);
  // The fixture's DC already holds this bitmap, so a second DC is refused.
  EXPECT_EQ(SelectObject(other, bitmap), nullptr);
  EXPECT_FALSE(DeleteObject(bitmap));
  HBITMAP wide = CreateBitmap(2, 2, 1, 24, nullptr);
  EXPECT_EQ(SelectObject(other, wide), nullptr);  // neither monochrome nor the display's format
  DeleteObject(wide);
  // Deleting the DC gives its objects back.
  HBITMAP mine = CreateBitmap(2, 2, 1, 32, nullptr);
  ASSERT_NE(SelectObject(other, mine), nullptr);
  EXPECT_FALSE(DeleteObject(mine));
  DeleteDC(other);
  // The same deletion failed while the bitmap was selected; DeleteDC released it.
  EXPECT_TRUE(DeleteObject(mine));
  // A DC is not deleted through DeleteObject; it needs DeleteDC.
  EXPECT_FALSE(DeleteObject(dc));
  EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
}

// BGR bytes of a 3 x 2 bottom-up image with padded rows: bottom row red,
// green, blue; top row black, white, grey.
struct SmallDib {
  // Zeroing leaves biCompression at BI_RGB and biClrUsed at 0; tests then change single fields
  // from this valid state.
  BITMAPINFO info{};
  // A row holds 3 * 3 = 9 bytes padded to 12, so the top row starts at bits + 12.
  BYTE bits[24] = {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0,
                   0, 0, 0, 255, 255, 255, 128, 128, 128, 0, 0, 0};
  SmallDib() {
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 3;
    info.bmiHeader.biHeight = 2;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
  }
};

TEST_F(MemoryDC, DibBitsGoUpsideUpAtTheDestination) {
  SmallDib dib;
  // The result is the number of rows taken from the source. The second stored row, black first,
  // lands on the upper destination row.
  EXPECT_EQ(SetDIBitsToDevice(dc, 1, 1, 3, 2, 0, 0, 0, 2, dib.bits, &dib.info, DIB_RGB_COLORS), 2);
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 2, 1), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 3, 1), RGB(128, 128, 128));
  EXPECT_EQ(GetPixel(dc, 1, 2), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 2, 2), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc, 3, 2), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 4, 2), RGB(255, 255, 255));

  // The source corner is the lower left: one pixel from (1, 0) is green.
  Fill(RGB(255, 255, 255));
  SetDIBitsToDevice(dc, 0, 0, 1, 1, 1, 0, 0, 2, dib.bits, &dib.info, DIB_RGB_COLORS);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 255, 0));
  // A top-down image counts its rows from the top.
  dib.info.bmiHeader.biHeight = -2;
  SetDIBitsToDevice(dc, 0, 0, 3, 1, 0, 0, 0, 2, dib.bits, &dib.info, DIB_RGB_COLORS);
  // With a negative height the first stored row, which starts with red, is the top one.
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
  dib.info.bmiHeader.biHeight = 2;
  // A band of rows from startScan on: only the top row is given.
  Fill(RGB(255, 255, 255));
  // The pointer goes to the first row supplied, not to the start of the image. Row 1 counted from
  // the bottom is the top row, so destination row 1 stays white.
  EXPECT_EQ(SetDIBitsToDevice(dc, 0, 0, 3, 2, 0, 0, 1, 1, dib.bits + 12, &dib.info, DIB_RGB_COLORS), 1);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 2, 0), RGB(128, 128, 128));
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(255, 255, 255));
  // Clipped at every edge, whatever the raster operation.
  SetROP2(dc, R2_XORPEN);
  Fill(RGB(255, 255, 255));
  // Starting at x = -2 cuts off two columns, so image column 2 lands on x = 0: grey above, blue
  // below. The width of 100 is cut to the image's 3, and the result still counts both rows.
  EXPECT_EQ(SetDIBitsToDevice(dc, -2, 4, 100, 2, 0, 0, 0, 2, dib.bits, &dib.info, DIB_RGB_COLORS), 2);
  // Under XOR, grey on white would give 127 here; 128 shows that the image is copied as it is.
  EXPECT_EQ(GetPixel(dc, 0, 4), RGB(128, 128, 128));
  EXPECT_EQ(GetPixel(dc, 0, 5), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 1, 4), RGB(255, 255, 255));
  SetROP2(dc, R2_COPYPEN);
}

TEST_F(MemoryDC, DibHeadersThatCannotBeReadAreRefused) {
  SmallDib dib;
  EXPECT_EQ(SetDIBitsToDevice(dc, 0, 0, 3, 2, 0, 0, 0, 2, dib.bits, &dib.info, DIB_PAL_COLORS), 0);
  EXPECT_EQ(SetDIBitsToDevice(dc, 0, 0, 3, 2, 0, 0, 0, 2, nullptr, &dib.info, DIB_RGB_COLORS), 0);
  EXPECT_EQ(SetDIBitsToDevice(nullptr, 0, 0, 3, 2, 0, 0, 0, 2, dib.bits, &dib.info, DIB_RGB_COLORS), 0);
  // Each entry spoils one field of an otherwise valid header, so a refusal can be put down to that
  // field.
  const std::function<void(BITMAPINFOHEADER&)> damage[] = {
      [](BITMAPINFOHEADER& h) { h.biSize = 12; },       [](BITMAPINFOHEADER& h) { h.biWidth = 0; },
      [](BITMAPINFOHEADER& h) { h.biHeight = 0; },      [](BITMAPINFOHEADER& h) { h.biPlanes = 2; },
      [](BITMAPINFOHEADER& h) { h.biBitCount = 16; },   [](BITMAPINFOHEADER& h) { h.biCompression = BI_RLE8; },
  };
  for (size_t i = 0; i < std::size(damage); ++i) {
    SmallDib d;
    damage[i](d.info.bmiHeader);
    EXPECT_EQ(SetDIBitsToDevice(dc, 0, 0, 3, 2, 0, 0, 0, 2, d.bits, &d.info, DIB_RGB_COLORS), 0) << i;
  }
  // None of the refused calls may have drawn anything.
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
}

TEST_F(MemoryDC, PaletteImagesTakeTheirColoursFromTheTable) {
  // BITMAPINFO declares room for a single colour, so this structure lays out the header and four
  // entries in the same order and is cast for the call.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[4];
  } info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = 5;
  info.header.biHeight = 1;
  info.header.biPlanes = 1;
  info.header.biClrUsed = 3;                // the fourth entry is not part of the table
  // RGBQUAD lists blue, green, red, the reverse of RGB().
  info.colours[0] = RGBQUAD{255, 0, 0, 0};  // blue
  info.colours[1] = RGBQUAD{0, 0, 255, 0};  // red
  info.colours[2] = RGBQUAD{0, 0, 0, 0};
  info.colours[3] = RGBQUAD{9, 9, 9, 0};
  // Indexes are packed from the high bits down: 4-bit bytes 0x01, 0x23, 0x00 read as 0, 1, 2, 3, 0
  // and give "br##b"; the 1-bit byte 0x50 starts 0, 1, 0, 1, 0. Five 8-bit pixels pad to the full
  // 8 bytes of row.
  struct Case {
    WORD bits;
    BYTE row[8];
    const char* seen;
  } cases[] = {
      {8, {0, 1, 0, 2, 3}, "brb##"},     // index 3 is past the table: black
      {4, {0x01, 0x23, 0x00}, "br##b"},
      {1, {0x50}, "brbrb"},              // two colours only
  };
  for (const Case& c : cases) {
    info.header.biBitCount = c.bits;
    // Magenta is in neither the table nor the expected text, so a pixel that was not drawn shows
    // as '?'.
    Fill(RGB(255, 0, 255));
    ASSERT_EQ(SetDIBitsToDevice(dc, 0, 0, 5, 1, 0, 0, 0, 1, c.row, reinterpret_cast<const BITMAPINFO*>(&info),
                                DIB_RGB_COLORS), 1);
    std::string seen;
    for (int x = 0; x < 5; ++x) {
      const COLORREF v = GetPixel(dc, x, 0);
      seen += v == RGB(0, 0, 255) ? 'b' : v == RGB(255, 0, 0) ? 'r' : v == 0 ? '#' : '?';
    }
    EXPECT_EQ(seen, c.seen) << c.bits;
  }
}

}  // namespace
