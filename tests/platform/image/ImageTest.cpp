// The image object: copying DIBs (information and core headers) from
// global memory, refusing blocks that do not hold what their header says,
// and painting stretched.
#include "platform/image/Image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/win/BitmapInfo.h"
#include "platform/win/GdiObject.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/MemoryDC.h"
#include "support/Canvas.h"

namespace {

// GHND gives movable memory, so the bytes are reachable only between GlobalLock and GlobalUnlock.
// The caller owns the handle and frees it.
HGLOBAL ToGlobal(const std::vector<BYTE>& bytes) {
  HGLOBAL h = GlobalAlloc(GHND, bytes.size());
  std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
  GlobalUnlock(h);
  return h;
}

template <class T>
void Write(std::vector<BYTE>& b, size_t at, T v) {
  // memcpy works at any alignment, but nothing checks the range: at + sizeof v must stay within b.
  std::memcpy(b.data() + at, &v, sizeof v);
}

// 2 x 2 pixels at 24 bits, bottom-up: red, green below; blue, white above.
std::vector<BYTE> InfoDib() {
  // A row of 2 pixels takes 6 bytes, padded to 8 for the four-byte row boundary, so two rows need
  // 16 bytes after the 40-byte header.
  std::vector<BYTE> b(40 + 16, 0);
  Write<DWORD>(b, 0, 40);
  Write<LONG>(b, 4, 2);
  Write<LONG>(b, 8, 2);
  Write<WORD>(b, 12, 1);
  Write<WORD>(b, 14, 24);
  // Each pixel is stored blue, green, red: 0, 0, 255 is red. Two zero bytes pad each row.
  const BYTE rows[16] = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
  std::memcpy(b.data() + 40, rows, sizeof rows);
  return b;
}

// 2 x 1 pixels at 8 bits with a core header: 256 entries of 3 bytes.
std::vector<BYTE> CoreDib() {
  std::vector<BYTE> b(12 + 256 * 3 + 4, 0);
  Write<DWORD>(b, 0, 12);
  // Core header sizes are 16 bits wide, unlike the 32-bit ones above.
  Write<WORD>(b, 4, 2);
  Write<WORD>(b, 6, 1);
  Write<WORD>(b, 8, 1);
  Write<WORD>(b, 10, 8);
  const BYTE entry7[3] = {10, 20, 30};  // blue, green, red
  std::memcpy(b.data() + 12 + 7 * 3, entry7, 3);
  // The single row holds indices 7 and 255, padded to 4 bytes. Entry 255 is left zero.
  b[12 + 256 * 3] = 7;
  b[12 + 256 * 3 + 1] = 255;
  return b;
}

using qztest::Canvas;

TEST(ImageTest, CopiesTheDibSoTheCallerFreesItsHandleAndPaintsItStretched) {
  CImage image;
  EXPECT_FALSE(image.PaintImage(SIZE{4, 4}, nullptr));
  HGLOBAL h = ToGlobal(InfoDib());
  ASSERT_TRUE(image.CopyFromHandle(h));
  // Freed before painting, so an image that had merely kept the handle would have nothing to paint
  // from.
  EXPECT_EQ(GlobalFree(h), nullptr);
  Canvas canvas(6, 6);
  ASSERT_TRUE(image.PaintImage(SIZE{4, 4}, canvas.dc));
  // Stretched from 2 x 2 to 4 x 4, each source pixel covers 2 x 2. The upper row is blue, white
  // although it comes last in the bytes.
  EXPECT_EQ(GetPixel(canvas.dc, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(canvas.dc, 3, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(canvas.dc, 1, 3), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(canvas.dc, 2, 3), RGB(0, 255, 0));
  // Outside the 4 x 4 target the canvas keeps its black.
  EXPECT_EQ(GetPixel(canvas.dc, 4, 4), RGB(0, 0, 0));
  EXPECT_FALSE(image.PaintImage(SIZE{0, 4}, canvas.dc));
}

TEST(ImageTest, ACoreHeaderDibHasThreeByteColourEntries) {
  CImage image;
  HGLOBAL h = ToGlobal(CoreDib());
  ASSERT_TRUE(image.CopyFromHandle(h));
  GlobalFree(h);
  EXPECT_EQ(image.GetWidth(), 2);
  EXPECT_EQ(image.GetHeight(), 1);
  Canvas canvas(2, 1);
  ASSERT_TRUE(image.PaintImage(SIZE{2, 1}, canvas.dc));
  EXPECT_EQ(GetPixel(canvas.dc, 0, 0), RGB(30, 20, 10));
  EXPECT_EQ(GetPixel(canvas.dc, 1, 0), RGB(0, 0, 0));  // entry 255 is black
}

TEST(ImageTest, BlocksThatDoNotHoldWhatTheirHeaderSaysAreRefused) {
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
  };
  std::vector<Case> cases;
  std::vector<BYTE> shortRows = InfoDib();
  shortRows.pop_back();
  cases.push_back({"rows past the block", shortRows});
  std::vector<BYTE> header = InfoDib();
  Write<DWORD>(header, 0, 100000);
  cases.push_back({"header past the block", header});
  std::vector<BYTE> colours = InfoDib();
  Write<WORD>(colours, 14, 8);
  Write<DWORD>(colours, 32, 300);
  cases.push_back({"more colours than 8 bits hold", colours});
  std::vector<BYTE> table = CoreDib();
  table.resize(12 + 255 * 3);
  cases.push_back({"core colour table cut short", table});
  std::vector<BYTE> rle = InfoDib();
  Write<DWORD>(rle, 16, BI_RLE8);
  cases.push_back({"compressed", rle});
  std::vector<BYTE> wide = InfoDib();
  // 0x40000000 pixels at 24 bits are 0x600000000 bits; cut to 32 bits that is 0, a row size that
  // would seem to fit.
  Write<LONG>(wide, 4, 0x40000000);
  cases.push_back({"width whose rows overflow", wide});
  cases.push_back({"three bytes", {12, 0, 0}});

  CImage image;
  HGLOBAL good = ToGlobal(InfoDib());
  // A good picture is loaded first, so that the width of 2 after each refusal shows that a failed
  // copy leaves it untouched.
  ASSERT_TRUE(image.CopyFromHandle(good));
  GlobalFree(good);
  for (const Case& c : cases) {
    HGLOBAL h = ToGlobal(c.bytes);
    EXPECT_FALSE(image.CopyFromHandle(h)) << c.name;
    GlobalFree(h);
    EXPECT_EQ(image.GetWidth(), 2) << c.name << ": the picture held before stays";
  }
  EXPECT_FALSE(image.CopyFromHandle(nullptr));
}

}  // namespace
