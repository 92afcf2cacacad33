// The texture files' row-size rule and sizes; the readers themselves are
// tested through the two texture classes that call them.
#include <gtest/gtest.h>

#include "platform/win/TextureFile.h"

namespace {

TEST(TextureFile, RowBytesAndPackedSizes) {
  struct Row {
    UINT width, depth, rowBytes;
  };
  // A 32-bit product, integer division by 8, then up to a multiple of 4.
  for (const Row& r : {Row{4, 24, 12}, Row{0, 24, 0}, Row{5, 24, 16}, Row{3, 8, 4}, Row{5, 1, 0}, Row{33, 1, 4},
                       Row{0x40000000u, 8, 0}}) {
    EXPECT_EQ(qz::WidthByte32(r.width, r.depth), r.rowBytes) << r.width << " at " << r.depth;
  }
  EXPECT_EQ(qz::TextureRowBytes(5, 24), 16u);
  EXPECT_GT(qz::TextureRowBytes(0x40000000u, 8), qz::kMaxTextureBytes) << "the wrapped product is no size";
  EXPECT_EQ(qz::PackedTextureBytes(5, 3, 24), 45u);
  EXPECT_GT(qz::PackedTextureBytes(40000, 40000, 32), qz::kMaxTextureBytes);
  // The buffer holds the padded rows, and the packed pixels where those are
  // more (row bytes that round down to 0).
  EXPECT_EQ(qz::TextureBufferBytes(5, 3, 24), 48u);
  EXPECT_EQ(qz::TextureBufferBytes(7, 8, 1), 7u);
  EXPECT_GT(qz::TextureBufferBytes(0x40000000u, 1, 8), qz::kMaxTextureBytes);
  EXPECT_GT(qz::TextureBufferBytes(65536, 65536, 24), qz::kMaxTextureBytes);
  const BITMAPINFOHEADER h = qz::TextureHeader(5, 3, 24);
  EXPECT_EQ(h.biSize, 40u);
  EXPECT_EQ(h.biWidth, 5);
  EXPECT_EQ(h.biHeight, 3);
  EXPECT_EQ(h.biPlanes, 1);
  EXPECT_EQ(h.biBitCount, 24);
  EXPECT_EQ(h.biCompression, static_cast<DWORD>(BI_RGB));
  EXPECT_EQ(h.biSizeImage, 48u);
  EXPECT_EQ(h.biXPelsPerMeter, 0);
  EXPECT_EQ(h.biClrUsed, 0u);
  EXPECT_STREQ(qz::TextureFaultText(qz::TextureFault::kMemory), "Insuffisant memory");
}

}  // namespace
