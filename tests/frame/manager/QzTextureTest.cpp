/*
 * Checks CQzTexture against pictures whose pixels are known, through files, buffers, resources,
 * drawing and archive records. The buffer holds rows padded to a multiple of four bytes with blue
 * before red, and an image read from a BMP file has its bottom row first, so Stored and
 * HoldsPicture translate between the buffer and a picture counted from the top. Files are made by
 * ImageMagick or laid out byte by byte in a temporary folder. MessageBoxScript collects the texts
 * of the error boxes, which are compared as whole lists, so an extra message fails a test just as
 * a missing one does.
 */
#include "frame/manager/QzTexture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/afx/DC.h"
#include "platform/win/BitmapResource.h"
#include "platform/win/MessageBox.h"
#include "support/ArchiveBytes.h"
#include "support/CatchException.h"
#include "support/ImageFiles.h"

namespace {

using qztest::Bytes;
using qztest::Rgb;

// The colour of column x of stored row r (bottom row first), as 0xRRGGBB.
std::uint32_t Stored(const CQzTexture& t, UINT x, UINT r) {
  // The row offset uses the padded stride, the column offset the bytes of one pixel. At 5 pixels
  // of 24 bits, column 2 of row 1 starts at 16 + 2 * 3 = 22.
  const BYTE* p = t.GetData() + r * t.GetWidthByte32() + x * (t.GetDepth() / 8);
  return static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0];
}

// True when the texture holds the picture bottom row first.
::testing::AssertionResult HoldsPicture(const CQzTexture& t, const Rgb& picture) {
  // The sizes are compared first because the loops below run over the picture's size and would
  // otherwise read outside a smaller texture.
  if (t.GetWidth() != static_cast<UINT>(picture.width) || t.GetHeight() != static_cast<UINT>(picture.height)) {
    return ::testing::AssertionFailure() << "size " << t.GetWidth() << " x " << t.GetHeight();
  }
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // y counts from the top and the stored rows from the bottom: with 3 rows, y = 0 is stored
      // row 2.
      if (Stored(t, x, picture.height - 1 - y) != picture.At(x, y)) {
        return ::testing::AssertionFailure() << "pixel " << x << ", " << y;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(QzTexture, RowsArePaddedToFourBytes) {
  struct Case {
    // The bytes of a row are rounded down to whole bytes and then up to a multiple of 4. 5 pixels
    // at 24 bits take 15 and become 16, 9 pixels at 1 bit take 1 and become 4, and 3 pixels at 1
    // bit take 0 and stay 0.
    UINT width, depth, bytes;
  } cases[] = {{5, 24, 16}, {4, 24, 12}, {3, 32, 12}, {0, 24, 0}, {3, 8, 4}, {3, 1, 0}, {9, 1, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(CQzTexture::WidthByte32(c.width, c.depth), c.bytes) << c.width << " " << c.depth;
  }
}

TEST(QzTexture, PowersOfTwo) {
  struct Case {
    // A power of two is its own higher one but not its own lower one: 4 gives 4 and 2. The
    // exception is 1, which gives 2 and 1. Zero and negative numbers come back unchanged, and so
    // does INT_MAX as its own higher value, since no greater power of two fits an int.
    int n, higher, lower;
  } cases[] = {{-3, -3, -3}, {0, 0, 0}, {1, 2, 1}, {2, 2, 1}, {3, 4, 2}, {4, 4, 2}, {5, 8, 4},
               {255, 256, 128}, {257, 512, 256}, {1 << 30, 1 << 30, 1 << 29}, {INT_MAX, INT_MAX, 1 << 30}};
  for (const Case& c : cases) {
    EXPECT_EQ(CQzTexture::HigherPowerOfTwo(c.n), c.higher) << c.n;
    EXPECT_EQ(CQzTexture::LowerPowerOfTwo(c.n), c.lower) << c.n;
  }
}

TEST(QzTexture, NewAndAllocated) {
  CQzTexture t;
  for (int list : t.m_nCallList) EXPECT_EQ(list, -1);
  EXPECT_FALSE(t.IsValid());
  EXPECT_EQ(t.GetData(), nullptr);
  EXPECT_EQ(t.GetSymbol(), "");
  EXPECT_EQ(t.GetFileName(), "");
  ASSERT_TRUE(t.Alloc(5, 3, 24));
  EXPECT_TRUE(t.IsValid());
  EXPECT_FALSE(t.HasAlpha());
  EXPECT_EQ(t.GetWidthByte32(), 16u);
  const BITMAPINFOHEADER& h = t.GetHeader();
  EXPECT_EQ(h.biSize, 40u);
  EXPECT_EQ(h.biWidth, 5);
  EXPECT_EQ(h.biHeight, 3);
  EXPECT_EQ(h.biPlanes, 1);
  EXPECT_EQ(h.biBitCount, 24);
  EXPECT_EQ(h.biCompression, static_cast<DWORD>(BI_RGB));
  // Counts the padded rows: 3 times 16 bytes.
  EXPECT_EQ(h.biSizeImage, 48u);
  EXPECT_EQ(h.biXPelsPerMeter + h.biYPelsPerMeter + static_cast<LONG>(h.biClrUsed + h.biClrImportant), 0);
  t.Free();
  EXPECT_EQ(t.GetData(), nullptr);
  EXPECT_EQ(t.GetWidth() + t.GetHeight() + t.GetDepth(), 0u);

  // Sizes no buffer can have are refused, whatever 32-bit products make of them.
  qz::MessageBoxScript boxes;
  // In 32 bits 0xFFFFFFFF * 0xFFFFFFFF wraps round to 1, so a size worked out that way would look
  // small enough to allocate.
  EXPECT_FALSE(t.Alloc(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu));
  EXPECT_FALSE(t.Alloc(0x7FFFFFFF, 0x7FFFFFFF, 24));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"CQzTexture::Alloc : Insufisant memory",
                                                      "CQzTexture::Alloc : Insufisant memory"}));
  EXPECT_FALSE(t.IsValid());
}

class TextureFiles : public ::testing::Test {
 protected:
  // A 5 x 3 picture (rows padded in BMP files) written by ImageMagick as the
  // 40-byte-header BMP the reader was made for.
  void SetUp() override {
    qztest::WritePpm(dir / "source.ppm", picture);
    qztest::Convert(dir / "source.ppm -type truecolor BMP3:" + dir / "source.bmp");
    bmp = qztest::ReadBytes(dir / "source.bmp");
    // 14 bytes of file header, 40 of image header and 3 padded rows of 16.
    ASSERT_EQ(bmp.size(), 54u + 48u);
  }

  const Rgb picture = qztest::Distinct(5, 3);
  qztest::TempDir dir;
  std::vector<unsigned char> bmp;
  qz::MessageBoxScript boxes;
};

TEST_F(TextureFiles, ReadsBmpFilesWrittenByImageMagick) {
  CQzTexture t;
  ASSERT_TRUE(t.ReadFileBMP((dir / "source.bmp").c_str()));
  EXPECT_TRUE(HoldsPicture(t, picture));
  EXPECT_EQ(t.GetDepth(), 24u);
  EXPECT_EQ(t.GetWidthByte32(), 16u);
  EXPECT_EQ(t.GetFileName(), (dir / "source.bmp").c_str());
  EXPECT_EQ(t.GetHeader().biHeight, 3);
  EXPECT_EQ(t.GetHeader().biSizeImage, 48u);

  // The longer header of ImageMagick's default BMP: the pixels start where
  // the file header says.
  qztest::Convert(dir / "source.ppm -type truecolor BMP:" + dir / "v5.bmp");
  CQzTexture v5;
  ASSERT_TRUE(v5.ReadFile((dir / "v5.bmp").c_str()));
  EXPECT_TRUE(HoldsPicture(v5, picture));
  // The texture describes itself with the 40-byte header, whatever header the file had.
  EXPECT_EQ(v5.GetHeader().biSize, 40u);

  // A top-down file is kept bottom-up like any other.
  std::vector<unsigned char> flipped(bmp.begin(), bmp.begin() + 54);
  // Puts the three 16-byte rows behind the 54 header bytes in reverse order. The negative height
  // written at offset 22 then says that the rows run from the top.
  for (int r = 2; r >= 0; --r) flipped.insert(flipped.end(), bmp.begin() + 54 + r * 16, bmp.begin() + 70 + r * 16);
  const LONG up = -3;
  std::memcpy(flipped.data() + 22, &up, 4);
  qztest::WriteBytes(dir / "topdown.bmp", flipped);
  CQzTexture td;
  ASSERT_TRUE(td.ReadFileBMP((dir / "topdown.bmp").c_str()));
  EXPECT_TRUE(HoldsPicture(td, picture));
  EXPECT_EQ(td.GetHeader().biHeight, 3);
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(TextureFiles, ChoosesTheReaderByTheLowerCasedExtension) {
  qztest::WriteBytes(dir / "UPPER.BMP", bmp);
  CQzTexture t;
  EXPECT_TRUE(t.ReadFile((dir / "UPPER.BMP").c_str()));
  EXPECT_TRUE(HoldsPicture(t, picture));
  // No reader takes this extension. The file does not even exist, yet the message is about the
  // name, so the extension is judged before anything is opened. The file name is kept although the
  // read fails.
  const std::string jpg = dir / "Photo.JPG.jpg";
  EXPECT_FALSE(t.ReadFile(jpg.c_str()));
  EXPECT_FALSE(t.IsValid());
  EXPECT_EQ(t.GetFileName(), jpg.c_str());
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"CQzTexture::ReadFile : invalid file redirection : " + jpg + "\n"});
  // A file that cannot be opened fails without a message.
  EXPECT_FALSE(t.ReadFile((dir / "missing.bmp").c_str()));
  EXPECT_EQ(boxes.Texts().size(), 1u);
}

TEST_F(TextureFiles, RefusesHeadersTheFileDoesNotBearOut) {
  // Overwrites bytes in a copy of the good file, so that a case differs from it in one field. The
  // offsets used are 10 for the start of the pixels, 14 header size, 18 width, 22 height, 26
  // planes, 28 bits per pixel, 30 compression and 34 image size.
  auto with = [this](size_t at, std::vector<unsigned char> bytes) {
    std::vector<unsigned char> b = bmp;
    std::memcpy(b.data() + at, bytes.data(), bytes.size());
    return b;
  };
  // The image size may be 0 in an uncompressed file: then only the file's size bounds the rows.
  auto sizeless = [&with](size_t at, std::vector<unsigned char> bytes) {
    std::vector<unsigned char> b = with(at, bytes);
    std::memset(b.data() + 34, 0, 4);
    return b;
  };
  auto head = [this](size_t n) { return std::vector<unsigned char>(bmp.begin(), bmp.begin() + static_cast<long>(n)); };
  const std::string depth = "Texture file must have 24 bits depth", invalid = "Invalid BMP file",
                    image = "Error during reading image";
  struct Case {
    const char* what;
    // The less obvious values: width 0xFFFFFFFB is -5, an image size of 47 is one byte less than
    // the 3 rows of 16 need, and a pixel start of 20 lies inside the 54 header bytes. Heights
    // 0x3E8 and 0xFFFFFC18 are 1000 and -1000, which ask for 16000 bytes from a file of 102.
    std::vector<unsigned char> file;
    // A header that contradicts itself is called invalid, while one that only asks for more than
    // the file holds gives the reading error. That is why the tall image changes its message once
    // the image size is cleared.
    std::string message;
  } cases[] = {
      {"ten bytes", head(10), "Error during reading file header"},
      {"not BM", with(0, {'B', 'A'}), invalid},
      {"half a header", head(30), "Error during reading image header"},
      {"two planes", with(26, {2, 0}), depth},
      {"8 bits", with(28, {8, 0}), depth},
      {"32 bits", with(28, {32, 0}), depth},
      {"short header", with(14, {12, 0, 0, 0}), invalid},
      {"compressed", with(30, {1, 0, 0, 0}), invalid},
      {"no width", with(18, {0, 0, 0, 0}), invalid},
      {"negative width", with(18, {0xFB, 0xFF, 0xFF, 0xFF}), invalid},
      {"no height", with(22, {0, 0, 0, 0}), invalid},
      {"most negative height", with(22, {0, 0, 0, 0x80}), invalid},
      {"image size below the rows", with(34, {47, 0, 0, 0}), invalid},
      {"pixels inside the headers", with(10, {20, 0, 0, 0}), invalid},
      {"pixels past the end", with(10, {0x00, 0x10, 0, 0}), image},
      {"image size past the end", with(34, {0xF0, 0xFF, 0xFF, 0xFF}), image},
      {"tall, the image size of 3 rows", with(22, {0xE8, 0x03, 0, 0}), invalid},
      {"huge width", sizeless(18, {0xFF, 0xFF, 0xFF, 0x7F}), image},
      {"tall", sizeless(22, {0xE8, 0x03, 0, 0}), image},
      {"tall top-down", sizeless(22, {0x18, 0xFC, 0xFF, 0xFF}), image},
      {"last byte missing", head(bmp.size() - 1), image},
  };
  for (const Case& c : cases) {
    const std::string path = dir / "bad.bmp";
    qztest::WriteBytes(path, c.file);
    // Collects the boxes of this case only, so the fixture's own list is still empty when the
    // checks after the loop use it.
    qz::MessageBoxScript shown;
    CQzTexture t;
    ASSERT_TRUE(t.Alloc(2, 2, 24));  // a failed read leaves nothing of this
    EXPECT_FALSE(t.ReadFileBMP(path.c_str())) << c.what;
    EXPECT_FALSE(t.IsValid()) << c.what;
    EXPECT_EQ(t.GetData(), nullptr) << c.what;
    EXPECT_EQ(shown.Texts(), std::vector<std::string>{c.message}) << c.what;
  }

  // An image size of 0 is allowed: the rows are bounded by the file.
  qztest::WriteBytes(dir / "sizeless.bmp", sizeless(0, {'B', 'M'}));
  CQzTexture sized;
  EXPECT_TRUE(sized.ReadFileBMP((dir / "sizeless.bmp").c_str()));
  EXPECT_TRUE(HoldsPicture(sized, picture));
  EXPECT_EQ(sized.GetHeader().biSizeImage, 48u);

  // A real 8-bit file, as ImageMagick writes one for a picture of 18 colours.
  qztest::WritePpm(dir / "few.ppm", qztest::Distinct(6, 3));
  qztest::Convert(dir / "few.ppm -type palette BMP3:" + dir / "eight.bmp");
  // Byte 28 is the number of bits per pixel. This makes sure that ImageMagick really chose a
  // palette, since otherwise the refusal below would prove nothing.
  ASSERT_EQ(qztest::ReadBytes(dir / "eight.bmp")[28], 8);
  CQzTexture t;
  EXPECT_FALSE(t.ReadFileBMP((dir / "eight.bmp").c_str()));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{depth});
}

TEST_F(TextureFiles, WritesBmpFilesThatImageMagickReadsBack) {
  CQzTexture t;
  ASSERT_TRUE(t.ReadFileBMP((dir / "source.bmp").c_str()));
  const std::string out = dir / "written.bmp";
  ASSERT_TRUE(t.SaveFile(out.c_str()));
  std::string info;
  ASSERT_EQ(qztest::Run("identify -format '%w %h %z' " + out, &info), 0) << info;
  EXPECT_EQ(info, "5 3 8");
  // The AE metric counts the pixels that differ, so 0 means the same picture; null: discards the
  // difference image.
  ASSERT_EQ(qztest::Run("compare -metric AE " + dir / "source.ppm " + out + " null:", &info), 0) << info;
  EXPECT_EQ(info, "0");
  const std::vector<unsigned char> bytes = qztest::ReadBytes(out);
  ASSERT_EQ(bytes.size(), 102u);
  BITMAPFILEHEADER fh;
  std::memcpy(&fh, bytes.data(), sizeof fh);
  const WORD type = fh.bfType, reserved = static_cast<WORD>(fh.bfReserved1 | fh.bfReserved2);
  const DWORD size = fh.bfSize, offset = fh.bfOffBits;  // copies of the packed fields
  // The letters BM read as a little-endian word: 0x4D42 is 19778.
  EXPECT_EQ(type, 19778);
  EXPECT_EQ(size, 102u);
  EXPECT_EQ(offset, 54u);
  EXPECT_EQ(reserved, 0);

  // Only valid 24-bit images are written, and only to .bmp and .raw names.
  ASSERT_TRUE(t.AddAlphaLayer(255));
  EXPECT_FALSE(t.SaveFileBMP((dir / "alpha.bmp").c_str()));
  CQzTexture empty;
  EXPECT_FALSE(empty.SaveFileBMP((dir / "empty.bmp").c_str()));
  EXPECT_TRUE(boxes.Texts().empty());
  const std::string png = dir / "x.png";
  EXPECT_FALSE(t.SaveFile(png.c_str()));
  CQzTexture again;
  ASSERT_TRUE(again.Alloc(2, 2, 24));
  EXPECT_FALSE(again.SaveFileBMP((dir / "no-such-folder/a.bmp").c_str()));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"CQzTexture::SaveFile : invalid file redirection : " + png + "\n",
                                                      "Unable to open file for writing"}));
}

TEST_F(TextureFiles, RawFilesHoldUnpaddedRowsFromTheStart) {
  // 5 x 3 pixels of 3 bytes, with no padding between the rows.
  std::vector<unsigned char> raw(45);
  for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<unsigned char>(i * 5 + 1);
  const std::string path = dir / "pixels.RAW";
  qztest::WriteBytes(path, raw);
  CQzTexture t;
  ASSERT_TRUE(t.ReadFile(path.c_str(), 5, 3, 24));
  EXPECT_EQ(t.GetWidthByte32(), 16u);
  // The 45 bytes of the file land in one run at the start of the 48-byte buffer, not row by row at
  // the stride of 16, which leaves the last 3 bytes zero.
  EXPECT_EQ(std::memcmp(t.GetData(), raw.data(), raw.size()), 0);
  EXPECT_EQ(t.GetData()[45] + t.GetData()[46] + t.GetData()[47], 0);
  EXPECT_EQ(t.GetFileName(), path.c_str());

  // Written back into a file that exists, which keeps its length.
  const std::string out = dir / "out.raw";
  // Longer than the image on purpose: the first 45 bytes are overwritten and the last 5 have to
  // keep 0xEE.
  qztest::WriteBytes(out, std::vector<unsigned char>(50, 0xEE));
  ASSERT_TRUE(t.SaveFile(out.c_str()));
  std::vector<unsigned char> expected = raw;
  expected.resize(50, 0xEE);
  EXPECT_EQ(qztest::ReadBytes(out), expected);
  EXPECT_TRUE(boxes.Texts().empty());

  // The raw writer opens only a file that is already there, so a new name fails.
  EXPECT_FALSE(t.SaveFileRAW((dir / "new.raw").c_str()));
  // Four rows need 60 bytes and the file has 45. The failed read also drops the image held before,
  // which is why the later SaveFileRAW finds nothing valid to write.
  EXPECT_FALSE(t.ReadFile(path.c_str(), 5, 4, 24));  // the file is too short
  EXPECT_EQ(t.GetData(), nullptr);
  // Far too short: nothing is allocated for the 3.2 GB the caller asked for.
  EXPECT_FALSE(t.ReadFileRAW(path.c_str(), 40000, 20000, 32));
  EXPECT_FALSE(t.SaveFileRAW(out.c_str()));
  EXPECT_FALSE(t.ReadFileRAW((dir / "missing.raw").c_str(), 2, 2, 24));
  // As the model reads a texture table entry: no size given.
  EXPECT_FALSE(t.ReadFile(path.c_str(), -1, -1, -1));
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::string>{"Unable to open file for writing", "Error during reading image",
                                      "Error during reading image", "CQzTexture::SaveFileRAW : invalid image", "Unable to open file for reading",
                                      "CQzTexture::Alloc : Insufisant memory", "Insuffisant memory"}));
}

// A 4 x 4 24-bit image whose stored row r, column c holds (r, c, 0x80).
CQzTexture* Grid(UINT width = 4, UINT height = 4) {
  // Filled without padding, since ReadBuffer takes packed rows and spreads them to the stride
  // itself: 9 bytes a row become 12 at width 3. The caller owns the texture returned.
  std::vector<BYTE> rows;
  for (UINT r = 0; r < height; ++r)
    for (UINT c = 0; c < width; ++c) rows.insert(rows.end(), {static_cast<BYTE>(r), static_cast<BYTE>(c), 0x80});
  auto* t = new CQzTexture;
  EXPECT_TRUE(t->ReadBuffer(rows.data(), width, height, 24));
  return t;
}

// Stored rows as "r c" cells of the grid image.
std::string Cells(const CQzTexture& t) {
  std::string out;
  for (UINT r = 0; r < t.GetHeight(); ++r) {
    for (UINT c = 0; c < t.GetWidth(); ++c) {
      // Steps by the stride so that padding bytes never show up as cells. The cell "21" is stored
      // row 2, column 1, which stays readable while the grids have fewer than ten rows and
      // columns.
      const BYTE* p = t.GetData() + r * t.GetWidthByte32() + c * 3;
      out += std::to_string(p[0]) + std::to_string(p[1]) + (c + 1 < t.GetWidth() ? " " : "");
    }
    out += "\n";
  }
  return out;
}

TEST(QzTexture, ExtractTakesRowsFromTheTopDown) {
  std::unique_ptr<CQzTexture> t(Grid());
  EXPECT_EQ(Cells(*t), "00 01 02 03\n10 11 12 13\n20 21 22 23\n30 31 32 33\n");
  // The corners are inclusive and rows count from the top: columns 1 to 2 and rows 0 to 1, which
  // are the stored rows 3 and 2. They are kept in that order, so the result has its top row first.
  ASSERT_TRUE(t->Extract(1, 0, 2, 1));
  EXPECT_EQ(t->GetWidth(), 2u);
  EXPECT_EQ(t->GetHeight(), 2u);
  EXPECT_EQ(t->GetWidthByte32(), 8u);
  EXPECT_EQ(t->GetHeader().biWidth, 2);
  EXPECT_EQ(Cells(*t), "31 32\n21 22\n");

  struct Case {
    // A far corner of -1, -1 stands for the last column and row. Otherwise both far values have to
    // be greater than the near ones, so a single column or row is refused, and no corner may leave
    // 0 to 3.
    int x0, y0, x1, y1;
    bool ok;
  } cases[] = {{0, 0, -1, -1, true}, {1, 1, 1, 2, false}, {0, 2, 1, 2, false}, {-1, 0, 2, 2, false},
               {0, 0, 4, 2, false},  {2, 0, 1, 2, false}, {0, 0, 3, 4, false}};
  for (const Case& c : cases) {
    std::unique_ptr<CQzTexture> g(Grid());
    EXPECT_EQ(g->Extract(c.x0, c.y0, c.x1, c.y1), c.ok ? 1 : 0) << c.x0 << c.y0 << c.x1 << c.y1;
    // Holds for the refused cases because they leave the image alone, and for the first one
    // because it takes the full width.
    EXPECT_EQ(g->GetWidth(), 4u);
  }
}

TEST(QzTexture, DuplicatesMirrorAndRepeat) {
  std::unique_ptr<CQzTexture> t(Grid());
  ASSERT_TRUE(t->DuplicateMirror(0, 0, -1, -1));
  EXPECT_EQ(t->GetWidth(), 8u);
  EXPECT_EQ(t->GetHeight(), 8u);
  // Extracted rows E0..E3 are the stored rows 3..0; the mirror stacks
  // E3..E0 over E0..E3, each followed by itself reversed.
  EXPECT_EQ(Cells(*t),
            "00 01 02 03 03 02 01 00\n"
            "10 11 12 13 13 12 11 10\n"
            "20 21 22 23 23 22 21 20\n"
            "30 31 32 33 33 32 31 30\n"
            "30 31 32 33 33 32 31 30\n"
            "20 21 22 23 23 22 21 20\n"
            "10 11 12 13 13 12 11 10\n"
            "00 01 02 03 03 02 01 00\n");
  std::unique_ptr<CQzTexture> r(Grid(3, 2));
  // Takes columns 0 to 1 of both rows and sets them side by side twice, which gives a width of 4.
  // The rows keep their stored order here, unlike after Extract.
  ASSERT_TRUE(r->DuplicateRepeatWidth(0, 0, 1, 1));
  EXPECT_EQ(r->GetWidth(), 4u);
  EXPECT_EQ(r->GetWidthByte32(), 12u);
  EXPECT_EQ(Cells(*r), "00 01 00 01\n10 11 10 11\n");
  // The near and far column are the same, which is refused as in Extract.
  EXPECT_FALSE(r->DuplicateMirror(1, 0, 1, 1));
}

TEST(QzTexture, AlphaLayersKeepEveryPixelAndDescribeTheNewDepth) {
  // 3 x 2 at 24 bits: rows of 9 bytes padded to 12.
  std::unique_ptr<CQzTexture> t(Grid(3, 2));
  ASSERT_TRUE(t->AddAlphaLayer(200));
  EXPECT_TRUE(t->HasAlpha());
  // 3 pixels of 4 bytes fill 12 bytes exactly, so the stride is the same as before while the
  // pixels move from c * 3 to c * 4. Mixing up the two depths would not show in the stride, so
  // each pixel is checked below.
  EXPECT_EQ(t->GetWidthByte32(), 12u);
  EXPECT_EQ(t->GetHeader().biBitCount, 32);
  EXPECT_EQ(t->GetHeader().biSizeImage, 24u);
  for (UINT r = 0; r < 2; ++r) {
    for (UINT c = 0; c < 3; ++c) {
      const BYTE* p = t->GetData() + r * 12 + c * 4;
      EXPECT_EQ(p[0], r);
      EXPECT_EQ(p[1], c);
      EXPECT_EQ(p[2], 0x80);
      EXPECT_EQ(p[3], 200);
    }
  }
  ASSERT_TRUE(t->AddAlphaLayer(7));  // already 32 bits: the layer is set again
  // Byte 23 is the alpha of the last pixel, 12 + 2 * 4 + 3; byte 3 below is that of the first.
  EXPECT_EQ(t->GetData()[23], 7);
  ASSERT_TRUE(t->SetAlphaLayer(9));
  EXPECT_EQ(t->GetData()[3], 9);

  // PutAlpha: the other image's grey level, (b0 + b1 + b2) / 3.
  std::unique_ptr<CQzTexture> a(Grid(3, 2)), grey(Grid(3, 2));
  ASSERT_TRUE(a->PutAlpha(*grey));
  // Row 1, column 2 holds 1, 2 and 128, whose sum of 131 divided by 3 gives 43.
  EXPECT_EQ(a->GetData()[1 * 12 + 2 * 4 + 3], (1 + 2 + 0x80) / 3);
  EXPECT_EQ(a->Grey(2, 1), (1 + 2 + 0x80) / 3);
  std::unique_ptr<CQzTexture> other(Grid(2, 2));
  // The other image has a different width, so its pixels cannot be matched one to one.
  EXPECT_FALSE(a->PutAlpha(*other));

  CQzTexture empty, eight;
  EXPECT_FALSE(empty.AddAlphaLayer(1));
  EXPECT_FALSE(empty.BGRtoRGB());
  ASSERT_TRUE(eight.Alloc(3, 2, 8));
  // Row 1 starts at byte 4, since 3 bytes are padded to 4. At 8 bits Grey returns the stored byte
  // itself, and 0 for column 3, which is already outside the image.
  eight.GetData()[4 + 2] = 99;
  // Alloc accepts a depth of 8 bits, but the image does not count as valid, and so gets no alpha
  // layer.
  EXPECT_FALSE(eight.IsValid());
  EXPECT_FALSE(eight.AddAlphaLayer(1));
  EXPECT_EQ(eight.Grey(2, 1), 99);
  EXPECT_EQ(eight.Grey(3, 1), 0);
  std::unique_ptr<CQzTexture> g(Grid(3, 2));
  // A 24-bit image has no alpha byte to set; AddAlphaLayer has to come first.
  EXPECT_FALSE(g->SetAlphaLayer(1));
  ASSERT_TRUE(g->BGRtoRGB());
  // The pixel was stored as 1, 2, 0x80. Swapping its first and third byte leaves 0x80, 2, 1.
  EXPECT_EQ(g->GetData()[12 + 3 * 2], 0x80);
  EXPECT_EQ(g->GetData()[12 + 3 * 2 + 2], 1);
}

TEST(QzTexture, DrawsUprightThroughTheMemoryContext) {
  CDC dc;
  CBitmap target;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  ASSERT_TRUE(target.CreateBitmap(6, 4, 1, 32, nullptr));
  CBitmap* old = dc.SelectObject(&target);
  std::unique_ptr<CQzTexture> t(Grid(3, 2));
  // The top row shown is the last stored row.
  EXPECT_EQ(t->Draw(&dc, 1, 1), 2);
  // The stored bytes (row, column, 0x80) are blue, green and red. The image covers x 1 to 3 and y
  // 1 to 2, so (1, 1) shows stored row 1, column 0, and (3, 2) shows stored row 0, column 2.
  EXPECT_EQ(dc.GetPixel(1, 1), RGB(0x80, 0, 1));
  EXPECT_EQ(dc.GetPixel(3, 2), RGB(0x80, 2, 0));
  // One pixel to the right of the image, which drawing must not touch.
  EXPECT_EQ(dc.GetPixel(4, 1), RGB(0, 0, 0));
  // With its alpha layer it still draws the same colours.
  ASSERT_TRUE(t->AddAlphaLayer(0));
  EXPECT_EQ(t->Draw(&dc, 3, 0, 1, 1), 2);
  EXPECT_EQ(dc.GetPixel(3, 0), RGB(0x80, 0, 0));
  CQzTexture empty;
  EXPECT_EQ(empty.Draw(&dc, 0, 0), 0);
  EXPECT_EQ(t->Draw(nullptr, 0, 0), 0);
  // The bitmap has to leave the context before it is destroyed, and target goes before dc.
  dc.SelectObject(old);
}

TEST(QzTexture, ReadsBitmapResourcesAsTheDisplayGivesThem) {
  qztest::TempDir dir;
  const Rgb picture = qztest::Distinct(3, 2);
  qztest::WritePpm(dir / "s.ppm", picture);
  qztest::Convert(dir / "s.ppm -type truecolor BMP3:" + dir / "s.bmp");
  const std::vector<unsigned char> bmp = qztest::ReadBytes(dir / "s.bmp");
  ASSERT_TRUE(qz::RegisterBitmapResource(5300, bmp.data(), bmp.size()));
  qz::MessageBoxScript boxes;
  CQzTexture t;
  ASSERT_TRUE(t.ReadFileOnRC(5300));
  EXPECT_EQ(t.GetWidth(), 3u);
  EXPECT_EQ(t.GetHeight(), 2u);
  // The resource has 24 bits, but the pixels arrive in 32, so a row of 3 takes 12 bytes without
  // padding.
  EXPECT_EQ(t.GetDepth(), 32u);
  EXPECT_EQ(t.GetWidthByte32(), 12u);
  EXPECT_EQ(t.GetHeader().biSize, 0u);  // left as it was
  for (UINT r = 0; r < 2; ++r)
    for (UINT c = 0; c < 3; ++c) EXPECT_EQ(Stored(t, c, r), picture.At(c, r)) << c << r;  // top row first
  // An unknown resource gives the message about the depth and leaves no valid image from the read
  // before.
  EXPECT_FALSE(t.ReadFileOnRC(5301));
  EXPECT_FALSE(t.IsValid());
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Texture file must have 24 bits depth"});
  qz::UnregisterBitmapResource(5300);
}

// Little-endian fields in the order of the texture record.
struct Record {
  Bytes b;
  Record& Int(int v) {
    BYTE raw[4];
    std::memcpy(raw, &v, 4);
    b.insert(b.end(), raw, raw + 4);
    return *this;
  }
  Record& Text(const std::string& s) {
    // An archived CString shorter than 255 characters is one length byte followed by its
    // characters; the texts used here are short enough.
    b.push_back(static_cast<BYTE>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  // Appends n bytes that count up from first and wrap round after 255, so a shifted or lost byte
  // shows in a comparison.
  Record& Run(BYTE first, size_t n) {
    for (size_t i = 0; i < n; ++i) b.push_back(static_cast<BYTE>(first + i));
    return *this;
  }
};

TEST(QzTexture, RecordStoresThePackedStartOfThePaddedBuffer) {
  // 3 x 3 at 24 bits: 27 of the 36 buffer bytes are stored.
  const Bytes fixture = Record().Int(3).Int(12).Int(3).Int(24).Text("c:\\tex\\brick.bmp").Text("brick").Run(1, 27).b;
  CQzTexture loaded;
  ASSERT_EQ(qztest::LoadBytes(loaded, fixture), 0u);
  EXPECT_EQ(loaded.GetWidth(), 3u);
  EXPECT_EQ(loaded.GetHeight(), 3u);
  EXPECT_EQ(loaded.GetDepth(), 24u);
  EXPECT_EQ(loaded.GetFileName(), "c:\\tex\\brick.bmp");
  EXPECT_EQ(loaded.GetSymbol(), "brick");
  EXPECT_EQ(loaded.GetWidthByte32(), 12u);
  EXPECT_EQ(loaded.GetHeader().biSizeImage, 36u);
  // The pixels are the last 27 bytes of the record and go in one run to the start of the buffer.
  // The other 9 bytes of the 36 stay zero, as the first and last of them show.
  EXPECT_EQ(std::memcmp(loaded.GetData(), fixture.data() + fixture.size() - 27, 27), 0);
  EXPECT_EQ(loaded.GetData()[27] + loaded.GetData()[35], 0);
  EXPECT_EQ(qztest::StoreBytes(loaded), fixture);

  // The stored stride is not read: it is recomputed.
  Bytes odd = fixture;
  // Byte 4 is the low byte of the second field, the stride, which was 12.
  odd[4] = 99;
  CQzTexture recomputed;
  qztest::LoadBytes(recomputed, odd);
  EXPECT_EQ(recomputed.GetWidthByte32(), 12u);
  EXPECT_EQ(qztest::StoreBytes(recomputed), fixture);

  // Rows of 9 bytes padded to 12: the record holds two padded rows and the
  // start of the third, so the end of the last row is lost on reloading.
  std::vector<BYTE> rows(27);
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<BYTE>(i + 1);
  CQzTexture t;
  ASSERT_TRUE(t.ReadBuffer(rows.data(), 3, 3, 24));
  t.SetSymbol("brick");
  Record expected;
  expected.Int(3).Int(12).Int(3).Int(24).Text("").Text("brick").Run(1, 9).Run(0, 0);
  expected.b.insert(expected.b.end(), 3, 0);
  expected.Run(10, 9);
  expected.b.insert(expected.b.end(), 3, 0);
  // Two padded rows take 24 of the 27 bytes, so 3 are left for the third row.
  expected.Run(19, 3);
  EXPECT_EQ(qztest::StoreBytes(t), expected.b);

  // An empty texture has no pixel bytes; loading frees what was there.
  const Bytes empty = Record().Int(0).Int(0).Int(0).Int(0).Text("").Text("").b;
  CQzTexture none;
  EXPECT_EQ(qztest::StoreBytes(none), empty);
  // t still holds the image from above, so this also covers loading over existing pixels.
  EXPECT_EQ(qztest::LoadBytes(t, empty), 0u);
  EXPECT_EQ(t.GetData(), nullptr);
  EXPECT_EQ(t.GetSymbol(), "");
}

TEST(QzTexture, DamagedRecordsThrowBeforeAllocating) {
  // In order: 26 pixel bytes where 27 are needed, a size whose product overflows 32 bits, negative
  // fields, and a record that ends after its second number. Each has to throw before any pixels
  // are allocated.
  const Bytes cases[] = {
      Record().Int(3).Int(12).Int(3).Int(24).Text("").Text("").Run(0, 26).b,  // one byte short
      Record().Int(0x7FFFFFFF).Int(0).Int(0x7FFFFFFF).Int(32).Text("").Text("").Run(0, 64).b,
      Record().Int(-1).Int(0).Int(-1).Int(-1).Text("").Text("").b,
      Record().Int(3).Int(12).b,
  };
  for (const Bytes& b : cases) {
    CQzTexture t;
    EXPECT_NE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(t, b); }), nullptr) << b.size();
    EXPECT_EQ(t.GetData(), nullptr);
  }
}

// Below 8 bits a row's bytes are rounded down before padding, so the packed
// pixels may outnumber the padded rows: 3 x 800 at 1 bit has a 0-byte
// stride but 300 packed bytes, 33 x 8 a 4-byte stride and 33 packed bytes.
TEST(QzTexture, RecordsOfNarrowDepthsFitTheirBuffer) {
  struct Case {
    int width, height, depth;
    // The pixel bytes in the record, width * height * depth / 8. In the third case a row of 1
    // pixel at 4 bits is half a byte, which gives a stride of 0 although 64 rows pack into 32
    // bytes.
    size_t packed;
  };
  for (const Case& c : {Case{3, 800, 1, 300}, Case{33, 8, 1, 33}, Case{1, 64, 4, 32}}) {
    const Bytes fixture =
        Record().Int(c.width).Int(0).Int(c.height).Int(c.depth).Text("").Text("").Run(1, c.packed).b;
    CQzTexture loaded;
    ASSERT_EQ(qztest::LoadBytes(loaded, fixture), 0u) << c.width;
    ASSERT_NE(loaded.GetData(), nullptr);
    // Stride times height alone would give buffers of 0, 32 and 0 bytes, each too small for the
    // 300, 33 and 32 bytes compared here, so the buffer has to be sized for the packed bytes as
    // well.
    EXPECT_EQ(std::memcmp(loaded.GetData(), fixture.data() + fixture.size() - c.packed, c.packed), 0) << c.width;
    EXPECT_EQ(qztest::StoreBytes(loaded).size(), fixture.size()) << c.width;
  }
}

}  // namespace
