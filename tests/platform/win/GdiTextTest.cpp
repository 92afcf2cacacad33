/*
 * Checks text measuring, the recording of drawn text, system colours, and copying pixels from a
 * memory DC to a window surface. Text output is checked through the list that TakeDrawTextCalls
 * returns, which carries the DC's colour and background mode along with the text. Fills and copies
 * are checked pixel by pixel with GetPixel.
 */
#include "platform/win/GdiText.h"

#include <gtest/gtest.h>

#include "platform/win/MemoryDC.h"
#include "platform/win/Window.h"

namespace {

// A memory DC on a 32-bit bitmap.
struct BitmapDC {
  BitmapDC(int width, int height) {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateBitmap(width, height, 1, 32, nullptr);
    // The DC's original bitmap is kept so that the destructor can select it back, which frees this
    // bitmap for deletion.
    old = SelectObject(dc, bitmap);
  }
  ~BitmapDC() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

// Answers each message with 0; the surface test needs a window but no behaviour from it.
LRESULT CALLBACK Quiet(HWND, UINT, WPARAM, LPARAM) { return 0; }

TEST(GdiText, DefaultGuiFontHasFixedMetricsAndDrawTextRecordsEachCall) {
  BitmapDC m(40, 20);
  SelectObject(m.dc, GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32A(m.dc, "Hg", 2, &size));
  EXPECT_EQ(size.cy, 13);
  EXPECT_EQ(size.cx, 12);
  // Three bytes at 6 pixels each: the double-byte character takes two cells, giving 18.
  ASSERT_TRUE(GetTextExtentPoint32A(m.dc, "A\xB0\xA1", 3, &size));
  EXPECT_EQ(size.cx, 18);

  // Drops calls recorded earlier, so that the count below covers just this test.
  qz::TakeDrawTextCalls();
  EXPECT_EQ(SetBkMode(m.dc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetTextColor(m.dc, RGB(1, 2, 3)), RGB(0, 0, 0));
  RECT r{2, 0, 40, 16};
  // The length -1 means the text ends at its zero; the result is the text height.
  EXPECT_EQ(DrawTextA(m.dc, "A1>>B", -1, &r, 0x8824), 13);
  RECT calc{0, 0, 0, 0};
  DrawTextA(m.dc, "AB", 2, &calc, DT_CALCRECT);
  EXPECT_EQ(calc.right, 12);
  EXPECT_EQ(calc.bottom, 13);
  std::vector<qz::DrawTextCall> calls = qz::TakeDrawTextCalls();
  ASSERT_EQ(calls.size(), 1u);  // measuring draws nothing
  EXPECT_EQ(calls[0].text, "A1>>B");
  EXPECT_EQ(calls[0].rect.left, 2);
  EXPECT_EQ(calls[0].rect.bottom, 16);
  EXPECT_EQ(calls[0].format, 0x8824u);
  EXPECT_EQ(calls[0].color, RGB(1, 2, 3));
  EXPECT_EQ(calls[0].bkMode, TRANSPARENT);
}

TEST(GdiText, SystemColoursAreFixed) {
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
  EXPECT_NE(GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_WINDOW));
  EXPECT_NE(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW));
}

TEST(GdiText, FillAndBitBltOntoAWindowSurface) {
  HWND window = qz::CreateWindowObject(&Quiet, "Surface", "", WS_VISIBLE, 0, RECT{0, 0, 10, 8}, nullptr);
  ASSERT_NE(window, nullptr);
  BitmapDC m(6, 4);
  qz::FillSolidRect(m.dc, RECT{0, 0, 6, 4}, RGB(255, 255, 255));
  qz::FillSolidRect(m.dc, RECT{1, 1, 3, 3}, RGB(0, 120, 215));
  EXPECT_EQ(GetPixel(m.dc, 1, 1), RGB(0, 120, 215));
  EXPECT_EQ(GetPixel(m.dc, 3, 3), RGB(255, 255, 255));  // right and bottom outside

  HDC screen = qz::CreateWindowSurfaceDC(window);
  // Columns 5 to 10 and rows 5 to 8 are asked for, but the surface ends at column 9 and row 7. The
  // copy still succeeds, and source pixel (1, 1) lands on (6, 6).
  ASSERT_TRUE(BitBlt(screen, 5, 5, 6, 4, m.dc, 0, 0, SRCCOPY));  // clipped at the surface's edge
  EXPECT_EQ(GetPixel(screen, 6, 6), RGB(0, 120, 215));
  EXPECT_EQ(GetPixel(screen, 5, 5), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(screen, 9, 7), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(screen, 4, 4), RGB(0, 0, 0));  // not copied to
  EXPECT_FALSE(BitBlt(screen, 0, 0, 6, 4, m.dc, 0, 0, 0x00660046));  // SRCINVERT is not offered
  DeleteDC(screen);
  DestroyWindow(window);
}

}  // namespace
