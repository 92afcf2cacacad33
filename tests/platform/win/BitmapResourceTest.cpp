/*
 * Checks that BMP files registered under a numeric id come back from LoadBitmap as 32-bit bitmaps
 * with the right pixels. Test images are written as PPM, turned into BMP by ImageMagick,
 * registered from memory and loaded, then read back and compared with the source. Other cases
 * patch the bytes of a good file to get damaged or top-down ones. The fixture remembers the
 * registered ids and removes them after each test, while each test deletes the bitmaps it loaded.
 */
#include "platform/win/BitmapResource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win/CodePage.h"
#include "platform/win/GdiObject.h"
#include "support/ImageFiles.h"

namespace {

using qztest::Rgb;

// The bitmap's pixels as 0xRRGGBB, top row first.
Rgb Read(HBITMAP b) {
  BITMAP bm{};
  EXPECT_EQ(GetObject(b, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_EQ(bm.bmPlanes, 1);
  std::vector<BYTE> bits(static_cast<size_t>(bm.bmWidthBytes * bm.bmHeight));
  EXPECT_EQ(GetBitmapBits(b, static_cast<LONG>(bits.size()), bits.data()), static_cast<LONG>(bits.size()));
  Rgb out{bm.bmWidth, bm.bmHeight, {}};
  for (int y = 0; y < bm.bmHeight; ++y) {
    for (int x = 0; x < bm.bmWidth; ++x) {
      // A 32-bit pixel lies in memory as blue, green, red and a fourth byte, which is ignored
      // here.
      const BYTE* p = bits.data() + y * bm.bmWidthBytes + x * 4;
      out.pixels.push_back(static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0]);
    }
  }
  return out;
}

class BitmapResource : public ::testing::Test {
 protected:
  void TearDown() override {
    for (UINT id : registered) qz::UnregisterBitmapResource(id);
  }
  void Register(UINT id, const std::vector<unsigned char>& bmp) {
    // A failed assertion leaves this helper before the id is noted, so TearDown unregisters only
    // ids that were really taken.
    ASSERT_TRUE(qz::RegisterBitmapResource(id, bmp.data(), bmp.size()));
    registered.push_back(id);
  }

  qztest::TempDir dir;
  std::vector<UINT> registered;
};

TEST_F(BitmapResource, FilesWrittenByImageMagickLoadAsDisplayBitmaps) {
  // The image has 15 pixels, so its colours fit the 16 entries of a 4-bit colour table and the
  // palette case loses nothing.
  const Rgb source = qztest::Distinct(5, 3);  // rows of 15 bytes, padded in the file
  qztest::WritePpm(dir / "source.ppm", source);
  struct Case {
    const char* output;
    const char* options;
  } cases[] = {
      {"BMP3:", "-type truecolor"},  // 24 bits, 40-byte header
      {"BMP3:", "-type palette"},    // 4 bits with a colour table
      {"BMP:", "-type truecolor"},   // 24 bits, the 124-byte header
  };
  UINT id = 4100;
  for (const Case& c : cases) {
    const std::string file = dir / ("f" + std::to_string(id) + ".bmp");
    qztest::Convert(dir / "source.ppm " + c.options + " " + c.output + file);
    Register(id, qztest::ReadBytes(file));
    HBITMAP b = LoadBitmap(nullptr, MAKEINTRESOURCE(id));
    ASSERT_NE(b, nullptr) << c.output << c.options;
    const Rgb seen = Read(b);
    EXPECT_EQ(seen.width, 5);
    EXPECT_EQ(seen.height, 3);
    EXPECT_EQ(seen.pixels, source.pixels) << c.output << c.options;
    // Every load is a bitmap of its own.
    HBITMAP again = LoadBitmap(nullptr, MAKEINTRESOURCE(id));
    EXPECT_NE(again, b);
    DeleteObject(again);
    DeleteObject(b);
    ++id;
  }
}

TEST_F(BitmapResource, UnknownIdsAndDamagedFilesGiveNoBitmap) {
  EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(4999)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(LoadBitmap(nullptr, "IDB_TEXTURE"), nullptr);

  qztest::WritePpm(dir / "s.ppm", qztest::Distinct(4, 4));
  qztest::Convert(dir / "s.ppm -type truecolor BMP3:" + dir / "s.bmp");
  const std::vector<unsigned char> good = qztest::ReadBytes(dir / "s.bmp");
  // This good file stays registered to the end. The last load shows that neither the refused
  // second registration of 4200 nor the damaged files disturbed it.
  Register(4200, good);
  EXPECT_FALSE(qz::RegisterBitmapResource(4200, good.data(), good.size()));
  EXPECT_FALSE(qz::RegisterBitmapResource(4201, good.data(), 0));

  // Overwrites header fields in a copy, low byte first. The offsets are 0 signature, 10 start of
  // the pixels, 18 width, 22 height, 28 bits per pixel and 30 compression. The good file has 54
  // header bytes and 4 rows of 12, 102 in all, so a pixel start of 65535 lies past the end and 20
  // inside the headers.
  auto with = [&good](size_t at, std::vector<unsigned char> bytes) {
    std::vector<unsigned char> b = good;
    std::memcpy(b.data() + at, bytes.data(), bytes.size());
    return b;
  };
  const std::vector<std::vector<unsigned char>> damaged = {
      std::vector<unsigned char>(good.begin(), good.end() - 1),  // the last row short
      std::vector<unsigned char>(good.begin(), good.begin() + 40),
      with(0, {'B', 'A'}),
      with(10, {0xFF, 0xFF, 0, 0}),          // pixels past the end
      with(10, {20, 0, 0, 0}),               // pixels inside the headers
      with(18, {0, 0, 0, 0x40}),             // width 2^30
      with(22, {0, 0, 0, 0x80}),             // the most negative height
      with(28, {16, 0}),                     // 16 bits
      with(30, {1, 0, 0, 0}),                // run-length compressed
  };
  UINT id = 4300;
  for (const auto& bytes : damaged) {
    // Damaged bytes still register; it is the load that must turn them down.
    Register(id, bytes);
    EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(id)), nullptr) << id;
    ++id;
  }
  HBITMAP b = LoadBitmap(nullptr, MAKEINTRESOURCE(4200));
  EXPECT_NE(b, nullptr);
  DeleteObject(b);
}

TEST_F(BitmapResource, TopDownFilesKeepTheirTopRowFirst) {
  const Rgb source = qztest::Distinct(3, 4);
  qztest::WritePpm(dir / "s.ppm", source);
  qztest::Convert(dir / "s.ppm -type truecolor BMP3:" + dir / "s.bmp");
  std::vector<unsigned char> bmp = qztest::ReadBytes(dir / "s.bmp");
  // Negate the height and reverse the rows of 12 bytes.
  LONG height;
  std::memcpy(&height, bmp.data() + 22, 4);
  // A negative height marks a file whose first stored row is the top one.
  height = -height;
  std::memcpy(bmp.data() + 22, &height, 4);
  std::vector<unsigned char> flipped(bmp.begin(), bmp.begin() + 54);
  // A row is 3 pixels of 3 bytes, padded from 9 to 12, after 54 header bytes. The file holds the
  // bottom row first, so the top row is r = 3, bytes 90 to 101, and is copied first.
  for (int r = 3; r >= 0; --r) flipped.insert(flipped.end(), bmp.begin() + 54 + r * 12, bmp.begin() + 66 + r * 12);
  Register(4400, flipped);
  HBITMAP b = LoadBitmap(nullptr, MAKEINTRESOURCE(4400));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Read(b).pixels, source.pixels);
  DeleteObject(b);
}

}  // namespace
