// The mesh scene's texture images: allocation and header, the choice of
// reader by name, BMP files ImageMagick writes (bottom-up, top-down, without
// an image size, with pixels further on) and headers the file does not bear
// out, RAW files with padded rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ground/QzMeshScene.h"
#include "ground/QzTextureM.h"
#include "platform/win/MessageBox.h"
#include "support/ImageFiles.h"

namespace {

using qztest::Rgb;

// True when the image holds the picture bottom row first, blue first.
::testing::AssertionResult HoldsPicture(const CQzTextureM& t, const Rgb& picture) {
  // A buffer shorter than m_nRowBytes times the height fails here, before the loop below indexes
  // it.
  if (t.m_nWidth != static_cast<UINT>(picture.width) || t.m_nHeight != static_cast<UINT>(picture.height) ||
      t.m_Pixels.size() < static_cast<size_t>(t.m_nRowBytes) * t.m_nHeight) {
    return ::testing::AssertionFailure() << "size " << t.m_nWidth << " x " << t.m_nHeight;
  }
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Row y counts from the top while the buffer starts with the bottom row, and rows step by
      // m_nRowBytes so that padding is passed over. In a 5 x 3 image with 16-byte rows, pixel (1,
      // 0) starts at byte 2 * 16 + 3 = 35.
      const BYTE* p = t.m_Pixels.data() + static_cast<size_t>(picture.height - 1 - y) * t.m_nRowBytes + x * 3;
      const std::uint32_t stored = static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0];
      if (stored != picture.At(x, y)) return ::testing::AssertionFailure() << "pixel " << x << ", " << y;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(QzTextureM, AllocFreeAndTheHeader) {
  CQzTextureM t;
  EXPECT_TRUE(t.m_Pixels.empty());
  EXPECT_EQ(t.m_Header.biSize, 0u);
  // Five pixels of 3 bytes make 15, padded to a multiple of 4 gives 16, and three such rows give
  // 48.
  ASSERT_TRUE(t.Alloc(5, 3, 24));
  EXPECT_EQ(t.m_nRowBytes, 16u);
  EXPECT_EQ(t.m_Pixels.size(), 48u);
  EXPECT_EQ(t.m_Header.biSize, 40u);
  EXPECT_EQ(t.m_Header.biWidth, 5);
  EXPECT_EQ(t.m_Header.biHeight, 3);
  EXPECT_EQ(t.m_Header.biPlanes, 1);
  EXPECT_EQ(t.m_Header.biBitCount, 24);
  EXPECT_EQ(t.m_Header.biSizeImage, 48u);
  t.m_sFileName = "a.bmp";
  t.Free();
  EXPECT_TRUE(t.m_Pixels.empty());
  EXPECT_EQ(t.m_nWidth + t.m_nHeight + t.m_nBitDepth, 0u);
  EXPECT_EQ(t.m_nRowBytes, 16u) << "the name, the header and the row bytes stay";
  EXPECT_EQ(t.m_Header.biSizeImage, 48u);
  EXPECT_EQ(t.GetFileName(), "a.bmp");

  qz::MessageBoxScript boxes;
  // Both sizes overflow a narrow product. The second asks for about 6.4e9 bytes a row and 1.4e19
  // in total, more than a signed 64-bit count holds, so Alloc has to refuse it instead of
  // allocating a wrapped, smaller size.
  EXPECT_FALSE(t.Alloc(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu));
  EXPECT_FALSE(t.Alloc(0x7FFFFFFF, 0x7FFFFFFF, 24));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"CQzTextureM::Alloc : Insufisant memory",
                                                      "CQzTextureM::Alloc : Insufisant memory"}));
}

// SetUp has ImageMagick turn a 5 x 3 picture into a good BMP, and the tests derive their variants
// from its bytes. The message recorder lives as long as the fixture, so a test can also assert
// that nothing was shown.
class TextureMFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    qztest::WritePpm(dir / "source.ppm", picture);
    qztest::Convert(dir / "source.ppm -type truecolor BMP3:" + dir / "source.bmp");
    bmp = qztest::ReadBytes(dir / "source.bmp");
    // 14 bytes of file header, 40 of info header and three rows of 16. The fixed offsets used by
    // the tests rest on this layout, and a failed ASSERT here keeps the test body from running.
    ASSERT_EQ(bmp.size(), 54u + 48u);
  }
  // Returns a patched copy and leaves bmp as it was. Nothing checks the range, so at plus the
  // patch length must stay within the file.
  std::vector<unsigned char> With(size_t at, std::vector<unsigned char> bytes) const {
    std::vector<unsigned char> b = bmp;
    std::memcpy(b.data() + at, bytes.data(), bytes.size());
    return b;
  }

  const Rgb picture = qztest::Distinct(5, 3);
  qztest::TempDir dir;
  std::vector<unsigned char> bmp;
  qz::MessageBoxScript boxes;
};

TEST_F(TextureMFiles, BmpFilesAsImageMagickWritesThem) {
  // The upper-case extension must still lead to the BMP reader.
  qztest::WriteBytes(dir / "TEX.BMP", bmp);
  CQzTextureM t;
  ASSERT_TRUE(t.ReadFile((dir / "TEX.BMP").c_str(), -1, -1, -1));
  EXPECT_TRUE(HoldsPicture(t, picture));
  EXPECT_EQ(t.m_nBitDepth, 24u);
  EXPECT_EQ(t.m_nRowBytes, 16u);
  EXPECT_EQ(t.m_Header.biSizeImage, 48u);

  // Top-down rows are kept bottom-up; a stated size of 0 and pixels placed
  // further on than the headers are read as the file says.
  std::vector<unsigned char> topDown(bmp.begin(), bmp.begin() + 54);
  // Copies the stored rows last to first, 16 bytes at a time from offset 54, so the picture's top
  // row comes first in the file.
  for (int r = 2; r >= 0; --r) topDown.insert(topDown.end(), bmp.begin() + 54 + r * 16, bmp.begin() + 70 + r * 16);
  // A negative height, at offset 22, is how a BMP declares its rows top-down.
  const LONG up = -3;
  std::memcpy(topDown.data() + 22, &up, 4);
  // Offset 10 says where the pixels begin: 54 + 10 filler bytes = 64. A reader that assumed 54
  // would take the 0xAB bytes for pixels.
  std::vector<unsigned char> later = With(10, {64, 0, 0, 0});
  later.insert(later.begin() + 54, 10, 0xAB);
  for (const auto& [name, bytes] : {std::pair{"topdown.bmp", topDown}, std::pair{"sizeless.bmp", With(34, {0, 0, 0, 0})},
                                    std::pair{"later.bmp", later}}) {
    SCOPED_TRACE(name);
    qztest::WriteBytes(dir / name, bytes);
    CQzTextureM image;
    ASSERT_TRUE(image.ReadFileBMP((dir / name).c_str()));
    EXPECT_TRUE(HoldsPicture(image, picture));
    EXPECT_EQ(image.m_Header.biHeight, 3);
    EXPECT_EQ(image.m_Header.biSizeImage, 48u) << "the buffer's size";
  }
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(TextureMFiles, FailuresShowTheirMessageAndKeepTheName) {
  qztest::WritePpm(dir / "few.ppm", qztest::Distinct(6, 3));
  qztest::Convert(dir / "few.ppm -type palette BMP3:" + dir / "eight.bmp");
  // Offset 28 is the bit count; the pixel data behind it stays 24-bit.
  qztest::WriteBytes(dir / "deep.bmp", With(28, {32, 0}));
  // The missing byte is just the padding of the last row, yet the read must still fail.
  qztest::WriteBytes(dir / "cut.bmp", std::vector<unsigned char>(bmp.begin(), bmp.end() - 1));
  // Makes the width at offset 18 0x7FFFFFFF, which the reader must reject as a bad file, not as a
  // failed allocation.
  qztest::WriteBytes(dir / "wide.bmp", With(18, {0xFF, 0xFF, 0xFF, 0x7F}));
  // This file is not written: the name alone must be enough for the refusal.
  const std::string png = dir / "tex.png";
  struct Row {
    std::string name;
    std::string message;
  };
  for (const Row& row : {Row{dir / "eight.bmp", "Texture file must have 24 bits depth"},
                         Row{dir / "deep.bmp", "Texture file must have 24 bits depth"},
                         Row{dir / "cut.bmp", "Error during reading image"},
                         Row{dir / "wide.bmp", "Invalid BMP file"},
                         Row{dir / "missing.bmp", "Unable to open file for reading"},
                         Row{png, "CQzTextureM::ReadFile : invalid file redirection : " + png + "\n"}}) {
    SCOPED_TRACE(row.name);
    qz::MessageBoxScript shown;
    CQzTextureM t;
    // Starting from a filled image shows that a failed read drops the old pixels and size.
    ASSERT_TRUE(t.Alloc(2, 2, 24));
    EXPECT_FALSE(t.ReadFile(row.name.c_str()));
    EXPECT_TRUE(t.m_Pixels.empty());
    EXPECT_EQ(t.m_nWidth + t.m_nHeight + t.m_nBitDepth, 0u);
    EXPECT_EQ(t.GetFileName(), row.name.c_str());
    EXPECT_EQ(shown.Texts(), std::vector<std::string>{row.message});
  }
}

TEST_F(TextureMFiles, RawFilesFillTheStartOfPaddedRows) {
  std::vector<unsigned char> raw(45);
  // Gives 1, 6, 11 up to 221: distinct values that fit a byte and are not zero, so data cannot be
  // mistaken for the zero bytes checked at the end.
  for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<unsigned char>(i * 5 + 1);
  const std::string path = dir / "pixels.raw";
  qztest::WriteBytes(path, raw);
  CQzTextureM t;
  ASSERT_TRUE(t.ReadFile(path.c_str(), 5, 3, 24));
  EXPECT_EQ(t.m_nRowBytes, 16u);
  ASSERT_EQ(t.m_Pixels.size(), 48u);
  // The file's 45 bytes land as one run, not row by row: its second row starts at byte 15 of the
  // buffer, although image rows are 16 bytes apart.
  EXPECT_EQ(std::memcmp(t.m_Pixels.data(), raw.data(), raw.size()), 0) << "15 x 3 bytes read";
  EXPECT_EQ(t.m_Pixels[45] + t.m_Pixels[46] + t.m_Pixels[47], 0);
  EXPECT_TRUE(boxes.Texts().empty());

  // As the VRML reader asks: no size, nothing read and no message.
  EXPECT_FALSE(t.ReadFile(path.c_str(), -1, -1, -1));
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_EQ(t.GetFileName(), path.c_str());
  // Too short a file fails before anything is allocated.
  EXPECT_FALSE(t.ReadFileRAW(path.c_str(), 40000, 20000, 32));
  EXPECT_TRUE(t.m_Pixels.empty());
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Error during reading image"});
}

TEST(QzTextureM, TheSceneFindsItsImagesByTheExactName) {
  CQzMeshScene scene;
  // A value no search returns, so a failed lookup that wrote to index would show.
  int index = -7;
  EXPECT_EQ(scene.FindTexture("a.bmp", &index), 0);
  for (const char* name : {"a.bmp", "B.bmp", "b.bmp", "a.bmp"}) {
    auto* image = new CQzTextureM;
    image->m_sFileName = name;
    scene.m_arrTexture.Add(image);
  }
  EXPECT_EQ(scene.FindTexture("b.bmp", &index), 1);
  EXPECT_EQ(index, 2) << "letter case counts";
  EXPECT_EQ(scene.FindTexture("a.bmp", &index), 1);
  EXPECT_EQ(index, 0) << "the first in list order";
  index = -7;
  // A mere prefix of a held name must not match.
  EXPECT_EQ(scene.FindTexture("a.bm", &index), 0);
  EXPECT_EQ(index, -7);
  scene.Clear();  // frees the images (AddressSanitizer)
  EXPECT_EQ(scene.m_arrTexture.GetSize(), 0);
}

}  // namespace
