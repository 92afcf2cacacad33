// The screen and page device contexts, device capabilities, stretched DIB
// painting, reading bitmaps as DIBs, and palettes.
#include "platform/win/DeviceCaps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/win/GdiObject.h"
#include "platform/win/Input.h"
#include "platform/win/MemoryDC.h"
#include "platform/win/Palette.h"
#include "platform/win/WinConst.h"
#include "platform/win/Window.h"
#include "support/Canvas.h"

namespace {

using qztest::Canvas;

// The screen's size for one test.
struct ScreenSize {
  // The old sizes are read in the initializer list, before the body overwrites them. The
  // destructor puts them back even when a failed ASSERT leaves the test early, so no later test
  // sees this screen.
  ScreenSize(int width, int height)
      : oldWidth(GetSystemMetrics(SM_CXSCREEN)), oldHeight(GetSystemMetrics(SM_CYSCREEN)) {
    qz::SetSystemMetric(SM_CXSCREEN, width);
    qz::SetSystemMetric(SM_CYSCREEN, height);
  }
  ~ScreenSize() {
    qz::SetSystemMetric(SM_CXSCREEN, oldWidth);
    qz::SetSystemMetric(SM_CYSCREEN, oldHeight);
  }
  int oldWidth, oldHeight;
};

// Paints the window's GDI surface one colour.
void PaintSurface(HWND window, COLORREF color) {
  // The surface is reached through its own device context, which the caller must delete.
  // GetClientRect starts at (0, 0), so right and bottom are width and height and the loops stop
  // one short of them.
  HDC dc = qz::CreateWindowSurfaceDC(window);
  RECT r{};
  GetClientRect(window, &r);
  for (int y = 0; y < r.bottom; ++y)
    for (int x = 0; x < r.right; ++x) SetPixel(dc, x, y, color);
  DeleteDC(dc);
}

TEST(DeviceCapsTest, ScreenMemoryAndPageAnswerTheirSizesAndTrueColour) {
  ScreenSize screen(1280, 1024);
  HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  HDC memory = CreateCompatibleDC(nullptr);
  // Width, height and the two resolutions all differ, so an answer taken from the wrong axis shows
  // up in the table.
  HDC page = qz::CreatePageDC(4800, 64, 600, 300);
  ASSERT_NE(display, nullptr);
  ASSERT_NE(page, nullptr);
  struct Case {
    HDC dc;
    int index;
    int expected;
  };
  // The memory context was made from no other one and answers with the screen's width, 1280.
  // NUMCOLORS of -1 with a palette size of 0 is the true colour answer. An unknown index and a
  // null context both give 0.
  const std::vector<Case> cases{
      {display, HORZRES, 1280}, {display, VERTRES, 1024}, {display, LOGPIXELSX, 96}, {display, BITSPIXEL, 32},
      {display, PLANES, 1},     {display, SIZEPALETTE, 0}, {display, NUMCOLORS, -1}, {memory, HORZRES, 1280},
      {memory, SIZEPALETTE, 0}, {page, HORZRES, 4800},     {page, VERTRES, 64},   {page, LOGPIXELSX, 600},
      {page, LOGPIXELSY, 300},  {page, NUMCOLORS, -1},     {page, TECHNOLOGY, DT_RASPRINTER},
      {display, 9999, 0},       {nullptr, HORZRES, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GetDeviceCaps(c.dc, c.index), c.expected) << c.index;
  EXPECT_EQ(CreateDC("WINSPOOL", "Printer", nullptr, nullptr), nullptr);
  // A page without width is refused outright, so a page context that exists has pixels to draw on.
  EXPECT_EQ(qz::CreatePageDC(0, 10, 600, 600), nullptr);
  DeleteDC(page);
  DeleteDC(memory);
  DeleteDC(display);
}

TEST(DeviceCapsTest, APageStartsWhiteAndGoesWithItsDeviceContext) {
  HDC page = qz::CreatePageDC(30, 20, 600, 600);
  HBITMAP bitmap = qz::GetPageBitmap(page);
  ASSERT_NE(bitmap, nullptr);
  // (29, 19) is the last pixel of a 30 x 20 page, so the white reaches the far corner.
  EXPECT_EQ(GetPixel(page, 29, 19), RGB(255, 255, 255));
  HBITMAP other = CreateBitmap(4, 4, 1, 32, nullptr);
  EXPECT_EQ(SelectObject(page, other), nullptr);  // a page keeps its bitmap
  DeleteObject(other);
  BITMAP info{};
  EXPECT_EQ(GetObject(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 30);
  EXPECT_TRUE(DeleteObject(bitmap));  // refused quietly: it is the page's
  // Deletion reported success, yet the page can still be read: its bitmap belongs to the device
  // context and outlives the call.
  EXPECT_EQ(GetPixel(page, 0, 0), RGB(255, 255, 255));
  DeleteDC(page);
  // After DeleteDC the bitmap handle is dead and GetObject returns 0, so a handle from
  // GetPageBitmap must not be used longer than its page.
  EXPECT_EQ(GetObject(bitmap, sizeof info, &info), 0);
  HDC memory = CreateCompatibleDC(nullptr);
  EXPECT_EQ(qz::GetPageBitmap(memory), nullptr);
  DeleteDC(memory);
}

TEST(DeviceCapsTest, TheScreenShowsVisibleWindowsChildrenOverParentsTheRestBlack) {
  ScreenSize screen(120, 90);
  HWND top = qz::CreateWindowObject(&DefWindowProcA, "Test", "", WS_VISIBLE, 0, RECT{10, 10, 60, 50}, nullptr);
  // A child's rectangle counts from its parent: (30, 20) in a window at (10, 10) is (40, 30) on
  // the screen. Its far corner would be (90, 70), but the parent ends at (60, 50) and cuts it
  // there.
  HWND child = qz::CreateWindowObject(&DefWindowProcA, "Test", "", WS_CHILD | WS_VISIBLE, 0, RECT{30, 20, 80, 60}, top);
  HWND hidden = qz::CreateWindowObject(&DefWindowProcA, "Test", "", 0, 0, RECT{70, 10, 110, 40}, nullptr);
  HWND offLeft = qz::CreateWindowObject(&DefWindowProcA, "Test", "", WS_VISIBLE, 0, RECT{-20, 60, 20, 80}, nullptr);
  // The hidden window is painted too, so black at its place shows that it was left out and not
  // merely that it was empty.
  PaintSurface(top, RGB(255, 0, 0));
  PaintSurface(child, RGB(0, 0, 255));
  PaintSurface(hidden, RGB(0, 255, 0));
  PaintSurface(offLeft, RGB(255, 255, 0));
  HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  Canvas canvas(120, 90);
  ASSERT_TRUE(BitBlt(canvas.dc, 0, 0, 120, 90, display, 0, 0, SRCCOPY));
  struct Sample {
    int x, y;
    COLORREF expected;
  };
  const std::vector<Sample> samples{
      {12, 12, RGB(255, 0, 0)},  // the top-level window
      {45, 35, RGB(0, 0, 255)},  // its child, at parent (30, 20)
      {59, 49, RGB(0, 0, 255)},  // the child clipped to its parent ...
      {61, 40, RGB(0, 0, 0)},    // ... and not beyond it
      {80, 20, RGB(0, 0, 0)},    // the hidden window
      {0, 70, RGB(255, 255, 0)}, // the part of a window on the screen
      {5, 5, RGB(0, 0, 0)},
  };
  for (const Sample& s : samples) EXPECT_EQ(GetPixel(canvas.dc, s.x, s.y), s.expected) << s.x << "," << s.y;
  // A copy from an offset of the screen.
  Canvas part(10, 10);
  // The source offset (40, 30) is the child's top left corner on the screen, so blue must land at
  // (0, 0) of the copy.
  ASSERT_TRUE(BitBlt(part.dc, 0, 0, 10, 10, display, 40, 30, SRCCOPY));
  EXPECT_EQ(GetPixel(part.dc, 0, 0), RGB(0, 0, 255));
  EXPECT_FALSE(BitBlt(part.dc, 0, 0, 10, 10, display, 0, 0, 0x00EE0086));  // only SRCCOPY
  DeleteDC(display);
  // The child is not in this list because it goes with its parent, top.
  for (HWND w : {offLeft, hidden, top}) DestroyWindow(w);
}

// A bottom-up 24-bit DIB of 2 x 2 pixels: red, green in the bottom row, blue, white on top.
std::vector<BYTE> Dib2x2() {
  // DIB rows are padded to a multiple of 4 bytes: 2 pixels of 3 bytes make 6, padded to 8, and
  // there are two rows.
  std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + 2 * 8, 0);
  auto* h = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
  h->biSize = sizeof(BITMAPINFOHEADER);
  h->biWidth = 2;
  h->biHeight = 2;
  h->biPlanes = 1;
  h->biBitCount = 24;
  // Pixels are stored blue, green, red, so 0, 0, 255 is red. Two zero bytes close each row, and
  // the positive height makes the first row the bottom one.
  const BYTE rows[16] = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
  std::memcpy(dib.data() + sizeof(BITMAPINFOHEADER), rows, sizeof rows);
  return dib;
}

TEST(DeviceCapsTest, StretchDIBitsTakesTheSourcePixelUnderEachDestinationCentre) {
  std::vector<BYTE> dib = Dib2x2();
  const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
  const BYTE* bits = dib.data() + sizeof(BITMAPINFOHEADER);
  Canvas canvas(8, 8);
  // The setter returns the mode it replaced, and a new device context starts with BLACKONWHITE.
  EXPECT_EQ(SetStretchBltMode(canvas.dc, COLORONCOLOR), BLACKONWHITE);
  EXPECT_EQ(GetStretchBltMode(canvas.dc), COLORONCOLOR);
  // The result counts source scan lines, 2, and not the 4 rows that were painted.
  EXPECT_EQ(StretchDIBits(canvas.dc, 0, 0, 4, 4, 0, 0, 2, 2, bits, info, DIB_RGB_COLORS, SRCCOPY), 2);
  // Doubled in size, a source pixel covers 2 x 2 places. The centre of (1, 2) is (1.5, 2.5), which
  // halves to (0.75, 1.25): column 0 of the lower row, red. (4, 4) lies outside the target and
  // keeps the canvas's black.
  const std::vector<std::pair<POINT, COLORREF>> whole{{{0, 0}, RGB(0, 0, 255)}, {{3, 1}, RGB(255, 255, 255)},
                                                      {{1, 2}, RGB(255, 0, 0)}, {{3, 3}, RGB(0, 255, 0)},
                                                      {{4, 4}, RGB(0, 0, 0)}};
  for (const auto& s : whole) EXPECT_EQ(GetPixel(canvas.dc, s.first.x, s.first.y), s.second) << s.first.x;
  // The source rectangle's lower-left corner counts from the bottom: (1, 1) is the top right pixel.
  EXPECT_EQ(StretchDIBits(canvas.dc, 5, 5, 3, 3, 1, 1, 1, 1, bits, info, DIB_RGB_COLORS, SRCCOPY), 1);
  // (7, 7) is the last pixel of the 3 x 3 target that begins at (5, 5), so the one source pixel
  // filled it to the corner.
  EXPECT_EQ(GetPixel(canvas.dc, 7, 7), RGB(255, 255, 255));
  // Refused: sizes of 0 or less, another raster operation, no DC.
  EXPECT_EQ(StretchDIBits(canvas.dc, 0, 0, 0, 4, 0, 0, 2, 2, bits, info, DIB_RGB_COLORS, SRCCOPY), 0);
  EXPECT_EQ(StretchDIBits(canvas.dc, 0, 0, 4, 4, 0, 0, 2, 2, bits, info, DIB_RGB_COLORS, 0x00EE0086), 0);
  EXPECT_EQ(StretchDIBits(nullptr, 0, 0, 4, 4, 0, 0, 2, 2, bits, info, DIB_RGB_COLORS, SRCCOPY), 0);
  // An unknown mode is refused with 0, which differs from the previous mode a valid call returns.
  EXPECT_EQ(SetStretchBltMode(canvas.dc, 7), 0);
}

TEST(DeviceCapsTest, GetDIBitsReadsABitmapBottomUpWithPaddedRows) {
  Canvas canvas(3, 2);
  SetPixel(canvas.dc, 0, 0, RGB(1, 2, 3));    // top left
  SetPixel(canvas.dc, 2, 1, RGB(40, 50, 60));  // bottom right
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  // With no buffer and a bit count of 0 the call copies no pixels and just fills in the header,
  // which is how a caller learns the size to allocate.
  ASSERT_TRUE(GetDIBits(screen, canvas.bitmap, 0, 2, nullptr, &info, DIB_RGB_COLORS));
  EXPECT_EQ(info.bmiHeader.biWidth, 3);
  EXPECT_EQ(info.bmiHeader.biHeight, 2);
  EXPECT_EQ(info.bmiHeader.biBitCount, 32);
  info.bmiHeader.biBitCount = 24;
  // A row of 3 pixels is 9 bytes, padded to 12. The 0xEE filling lets the comparison prove that
  // the padding bytes are written as zeros and not skipped.
  std::vector<BYTE> bits(2 * 12, 0xEE);
  EXPECT_EQ(GetDIBits(screen, canvas.bitmap, 0, 2, bits.data(), &info, DIB_RGB_COLORS), 2);
  const std::vector<BYTE> expected{0, 0, 0, 0, 0, 0, 60, 50, 40, 0, 0, 0,  // bottom row, padded to 12
                                   3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(bits, expected);
  // The header's width must agree with the bitmap. At 4 instead of 3 the call returns 0 and does
  // not crop or pad the rows.
  info.bmiHeader.biWidth = 4;  // not the bitmap's
  EXPECT_EQ(GetDIBits(screen, canvas.bitmap, 0, 2, bits.data(), &info, DIB_RGB_COLORS), 0);
  DeleteDC(screen);
}

TEST(DeviceCapsTest, PalettesAreKeptAndSelectedButMapNothing) {
  std::vector<BYTE> block(sizeof(LOGPALETTE) + 3 * sizeof(PALETTEENTRY), 0);
  auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = 3;
  logical->palPalEntry[2] = PALETTEENTRY{2, 0, 0, PC_EXPLICIT};
  HPALETTE palette = CreatePalette(logical);
  ASSERT_NE(palette, nullptr);
  PALETTEENTRY entry{};
  // Five entries are asked for from index 2 of a palette of three. The count is cut to the one
  // that is left, so a single PALETTEENTRY is room enough.
  EXPECT_EQ(GetPaletteEntries(palette, 2, 5, &entry), 1u);
  EXPECT_EQ(entry.peFlags, PC_EXPLICIT);
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SelectPalette(dc, palette, TRUE), nullptr);
  // Realizing succeeds but maps 0 entries, because these devices have no palette. Without a device
  // context it is an error, checked below as GDI_ERROR.
  EXPECT_EQ(RealizePalette(dc), 0u);
  // Selecting null hands back the palette and leaves the context without it, so it can be deleted
  // further down while the context still exists.
  EXPECT_EQ(SelectPalette(dc, nullptr, TRUE), palette);
  EXPECT_EQ(RealizePalette(nullptr), GDI_ERROR);
  logical->palNumEntries = 0;
  EXPECT_EQ(CreatePalette(logical), nullptr);
  EXPECT_TRUE(DeleteObject(palette));
  DeleteDC(dc);
}

}  // namespace
