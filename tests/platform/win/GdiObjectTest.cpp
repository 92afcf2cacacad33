/*
 * Creates fonts, pens, brushes and bitmaps, reads them back through GetObject, and checks when
 * their handles stop working. Created objects fail lookups after DeleteObject, whereas stock
 * objects and the shared empty bitmap stay usable. Bitmap tests also cover row padding, refused
 * formats and sizes, and copying pixel bytes in and out. Tests that create an object delete it
 * themselves, as no fixture cleans up.
 */
#include "platform/win/GdiObject.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(GdiObject, FontKeepsItsDescriptionUntilDeleted) {
  // Zeroing the whole structure matters: the memcmp below also compares the bytes after the face
  // name's terminator.
  LOGFONTA in{};
  in.lfHeight = -13;
  in.lfWidth = 6;
  in.lfWeight = FW_BOLD;
  in.lfItalic = 1;
  in.lfCharSet = HANGUL_CHARSET;
  in.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  std::strcpy(in.lfFaceName, "굴림체");
  HFONT a = CreateFontIndirect(&in);
  HFONT b = CreateFontIndirect(&in);
  ASSERT_NE(a, nullptr);
  // Equal descriptions still give separate handles, so deleting the first must leave the second
  // alive.
  EXPECT_NE(a, b);
  EXPECT_EQ(GetObjectType(a), static_cast<DWORD>(OBJ_FONT));

  // With no buffer, GetObject returns the size the caller would have to provide.
  EXPECT_EQ(GetObject(a, 0, nullptr), static_cast<int>(sizeof(LOGFONTA)));
  LOGFONTA out;
  // The fill pattern makes any byte that GetObject fails to write show up in the comparison.
  std::memset(&out, 0x5A, sizeof out);
  EXPECT_EQ(GetObject(a, sizeof out, &out), static_cast<int>(sizeof out));
  EXPECT_EQ(std::memcmp(&in, &out, sizeof out), 0);
  // A shorter buffer gets the leading fields only.
  LONG first[2] = {0, 0};
  EXPECT_EQ(GetObject(a, sizeof first, first), static_cast<int>(sizeof first));
  // The first two LONG members of LOGFONTA are lfHeight and lfWidth.
  EXPECT_EQ(first[0], -13);
  EXPECT_EQ(first[1], 6);

  EXPECT_TRUE(DeleteObject(a));
  EXPECT_FALSE(DeleteObject(a));
  // A deleted handle yields zero from the queries instead of the old description.
  EXPECT_EQ(GetObject(a, sizeof out, &out), 0);
  EXPECT_EQ(GetObjectType(a), 0u);
  EXPECT_TRUE(DeleteObject(b));
  EXPECT_EQ(CreateFontIndirect(nullptr), nullptr);
  EXPECT_FALSE(DeleteObject(nullptr));
}

TEST(GdiObject, FaceNameIsAlwaysEnded) {
  LOGFONTA in{};
  std::memset(in.lfFaceName, 'A', sizeof in.lfFaceName);  // no terminating zero
  HFONT font = CreateFontIndirect(&in);
  LOGFONTA out{};
  GetObject(font, sizeof out, &out);
  // The last byte of the field gives way to the terminator, so one 'A' fewer than the field's size
  // remains.
  EXPECT_EQ(std::strlen(out.lfFaceName), static_cast<size_t>(LF_FACESIZE - 1));
  DeleteObject(font);
}

TEST(GdiObject, PensAndBrushesKeepWhatWasAsked) {
  HPEN pen = CreatePen(PS_INSIDEFRAME, 3, RGB(1, 2, 3));
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
  LOGPEN lp{};
  EXPECT_EQ(GetObject(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_INSIDEFRAME));
  // LOGPEN holds its width in the x member of a POINT.
  EXPECT_EQ(lp.lopnWidth.x, 3);
  EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
  EXPECT_TRUE(DeleteObject(pen));

  HBRUSH brush = CreateSolidBrush(RGB(9, 8, 7));
  LOGBRUSH lb{};
  EXPECT_EQ(GetObject(brush, sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
  EXPECT_EQ(lb.lbColor, RGB(9, 8, 7));
  EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
  EXPECT_TRUE(DeleteObject(brush));

  // Styles that nothing here can draw are refused.
  EXPECT_EQ(CreatePen(PS_INSIDEFRAME + 1, 1, 0), nullptr);
  LOGBRUSH hatched{2, 0, 0};
  EXPECT_EQ(CreateBrushIndirect(&hatched), nullptr);
}

TEST(GdiObject, StockObjectsOutliveDeletion) {
  struct Case {
    int index;
    DWORD type;
    UINT style;
    COLORREF color;
  } cases[] = {
      {WHITE_BRUSH, OBJ_BRUSH, BS_SOLID, RGB(255, 255, 255)}, {LTGRAY_BRUSH, OBJ_BRUSH, BS_SOLID, RGB(192, 192, 192)},
      {GRAY_BRUSH, OBJ_BRUSH, BS_SOLID, RGB(128, 128, 128)},  {DKGRAY_BRUSH, OBJ_BRUSH, BS_SOLID, RGB(64, 64, 64)},
      {BLACK_BRUSH, OBJ_BRUSH, BS_SOLID, 0},                  {NULL_BRUSH, OBJ_BRUSH, BS_NULL, 0},
      {WHITE_PEN, OBJ_PEN, PS_SOLID, RGB(255, 255, 255)},     {BLACK_PEN, OBJ_PEN, PS_SOLID, 0},
      {NULL_PEN, OBJ_PEN, PS_NULL, 0},
  };
  for (const Case& c : cases) {
    HGDIOBJ o = GetStockObject(c.index);
    ASSERT_NE(o, nullptr) << c.index;
    // Stock objects are shared: asking again for the same index returns the same handle.
    EXPECT_EQ(GetStockObject(c.index), o);
    EXPECT_EQ(GetObjectType(o), c.type) << c.index;
    // Deleting a stock object reports success but has no effect, as the type check that follows
    // shows.
    EXPECT_TRUE(DeleteObject(o));
    EXPECT_EQ(GetObjectType(o), c.type) << c.index;
    // GetObject fills a different structure for each object type, so the buffer has to match the
    // type.
    if (c.type == OBJ_PEN) {
      LOGPEN lp{};
      GetObject(o, sizeof lp, &lp);
      EXPECT_EQ(lp.lopnStyle, c.style) << c.index;
      EXPECT_EQ(lp.lopnColor, c.color) << c.index;
    } else {
      LOGBRUSH lb{};
      GetObject(o, sizeof lb, &lb);
      EXPECT_EQ(lb.lbStyle, c.style) << c.index;
      EXPECT_EQ(lb.lbColor, c.color) << c.index;
    }
  }
  EXPECT_EQ(GetObjectType(GetStockObject(SYSTEM_FONT)), static_cast<DWORD>(OBJ_FONT));
  // Index 9 lies in a gap between the stock object numbers.
  EXPECT_EQ(GetStockObject(9), nullptr);
}

TEST(GdiObject, BitmapRowsArePaddedToWords) {
  // widthBytes is width * bits rounded up to whole 16-bit words. For 3 pixels of 24 bits, 72 bits
  // are 9 bytes and become 10; for 17 pixels of 1 bit, 17 bits need two words, hence 4.
  struct Case {
    int width;
    UINT bits;
    LONG widthBytes;
  } cases[] = {{3, 32, 12}, {3, 24, 10}, {5, 8, 6}, {3, 1, 2}, {17, 1, 4}, {1, 16, 2}};
  for (const Case& c : cases) {
    HBITMAP b = CreateBitmap(c.width, 2, 1, c.bits, nullptr);
    ASSERT_NE(b, nullptr);
    BITMAP bm{};
    EXPECT_EQ(GetObject(b, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, c.width);
    EXPECT_EQ(bm.bmHeight, 2);
    EXPECT_EQ(bm.bmWidthBytes, c.widthBytes) << c.width << " x " << c.bits;
    EXPECT_EQ(bm.bmPlanes, 1);
    EXPECT_EQ(bm.bmBitsPixel, c.bits);
    // The description gives no pointer to the pixels; they are reached through GetBitmapBits and
    // SetBitmapBits.
    EXPECT_EQ(bm.bmBits, nullptr);
    DeleteObject(b);
  }
  EXPECT_EQ(CreateBitmap(2, 2, 2, 32, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(2, 2, 1, 12, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(-1, 2, 1, 32, nullptr), nullptr);
  // One row alone would take 2^30 * 4 = 2^32 bytes, which wraps to zero in 32-bit arithmetic, so
  // the size must be checked before it is multiplied out.
  EXPECT_EQ(CreateBitmap(0x40000000, 0x40000000, 1, 32, nullptr), nullptr);
  // An empty size is the shared 1 x 1 monochrome bitmap.
  HBITMAP empty = CreateBitmap(0, 7, 1, 32, nullptr);
  BITMAP bm{};
  GetObject(empty, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 1);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  EXPECT_TRUE(DeleteObject(empty));
  // The same handle comes back after the deletion above, which shows that the bitmap is shared and
  // that DeleteObject left it in place.
  EXPECT_EQ(CreateBitmap(0, 0, 1, 1, nullptr), empty);
}

TEST(GdiObject, BitmapBitsGoInAndOut) {
  // Three rows of one 32-bit pixel make 12 bytes, with no padding between rows.
  const BYTE in[12] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0};
  HBITMAP b = CreateBitmap(1, 3, 1, 32, in);
  // Four bytes more than the bitmap holds, preset to 0xEE, so that a copy running past the pixels
  // is noticed at out[12].
  BYTE out[16];
  std::memset(out, 0xEE, sizeof out);
  EXPECT_EQ(GetBitmapBits(b, sizeof out, out), 12);
  EXPECT_EQ(std::memcmp(in, out, 12), 0);
  EXPECT_EQ(out[12], 0xEE);
  EXPECT_EQ(GetBitmapBits(b, 5, out), 5);
  const BYTE two[2] = {0xAA, 0xBB};
  // A short write replaces the leading bytes and leaves the rest: out[2] is still 3 afterwards.
  EXPECT_EQ(SetBitmapBits(b, sizeof two, two), 2);
  GetBitmapBits(b, sizeof out, out);
  EXPECT_EQ(out[0], 0xAA);
  EXPECT_EQ(out[2], 3);
  DeleteObject(b);
  EXPECT_EQ(GetBitmapBits(b, sizeof out, out), 0);
  EXPECT_EQ(GetBitmapBits(nullptr, sizeof out, out), 0);
}

TEST(GdiObject, FlushSucceedsWithNothingPending) {
  // GDI calls run at once, so a flush right after drawing has nothing left to do.
  EXPECT_TRUE(GdiFlush());
}

}  // namespace
