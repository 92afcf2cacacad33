/*
 * Loads 24-bit BMP and headerless RAW images into memory that a caller's callback supplies, and
 * holds the size arithmetic for such images. Both readers open the file, work out the byte count
 * in 64 bits, compare it with the file's size, and then ask the callback for the buffer and fill
 * it. Sizes that do not fit are carried as kMaxTextureBytes + 1, so one comparison catches them.
 * Failures come back as TextureFault values, and the file closes itself on each return path.
 */
#include "platform/win/TextureFile.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform/win/OsPath.h"

namespace qz {

namespace {

// unique_ptr does not call its deleter for a null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opened by the OS name of the path, so that both separators work; a
// folder or a device is no image file.
File OpenForReading(LPCTSTR path) {
  if (path == nullptr) return nullptr;
  const std::string name = ToOsPath(path);
  struct stat st;
  if (stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  return File(std::fopen(name.c_str(), "rb"));
}

// Measures by seeking to the end and then restores the read position, so it can be called in the
// middle of reading. A failed ftell counts as size 0.
std::uint64_t FileSize(std::FILE* f) {
  const long here = std::ftell(f);
  std::fseek(f, 0, SEEK_END);
  const long size = std::ftell(f);
  std::fseek(f, here, SEEK_SET);
  return size < 0 ? 0 : static_cast<std::uint64_t>(size);
}

// A short read counts as failure, though the bytes that did arrive stay in the buffer. Asking for
// 0 bytes succeeds.
bool ReadExactly(std::FILE* f, void* to, std::uint64_t bytes) {
  return std::fread(to, 1, static_cast<size_t>(bytes), f) == bytes;
}

// Turns bottom-up rows to top-down or back.
bool FlipRows(BYTE* data, std::uint64_t stride, UINT height) {
  std::unique_ptr<BYTE[]> row(new (std::nothrow) BYTE[static_cast<size_t>(stride)]);
  if (row == nullptr) return false;
  // Swaps row r with its mirror, so half the height is enough: with 5 rows, 0 and 4 then 1 and 3
  // change places and row 2 stays.
  for (UINT r = 0; r < height / 2; ++r) {
    BYTE* a = data + r * stride;
    BYTE* b = data + (height - 1 - r) * stride;
    std::memcpy(row.get(), a, static_cast<size_t>(stride));
    std::memcpy(a, b, static_cast<size_t>(stride));
    std::memcpy(b, row.get(), static_cast<size_t>(stride));
  }
  return true;
}

}  // namespace

// A row of 5 pixels at 24 bits is 120 / 8 = 15 bytes, raised to 16.
UINT WidthByte32(UINT width, UINT depth) {
  UINT t = width * depth / 8;
  if (t % 4 != 0) t += 4 - t % 4;
  return t;
}

std::uint64_t TextureRowBytes(UINT width, UINT depth) {
  // The product is tested in 64 bits because WidthByte32 would wrap it silently in 32.
  if (static_cast<std::uint64_t>(width) * depth > 0xFFFFFFFFu) return kMaxTextureBytes + 1;
  return WidthByte32(width, depth);
}

std::uint64_t PackedTextureBytes(UINT width, UINT height, UINT depth) {
  const std::uint64_t bits = static_cast<std::uint64_t>(width) * depth;
  if (bits > 0xFFFFFFFFu) return kMaxTextureBytes + 1;
  return bits * height / 8;  // below 2^64
}

// The packed size wins when rows round down to nothing: 1 pixel of 4 bits gives a row of 0 bytes,
// yet 16 such rows hold 64 bits, so 8 bytes are needed.
std::uint64_t TextureBufferBytes(UINT width, UINT height, UINT depth) {
  const std::uint64_t stride = TextureRowBytes(width, depth);
  const std::uint64_t padded = stride > kMaxTextureBytes ? kMaxTextureBytes + 1 : stride * height;
  const std::uint64_t packed = PackedTextureBytes(width, height, depth);
  return packed > padded ? packed : padded;
}

BITMAPINFOHEADER TextureHeader(UINT width, UINT height, UINT depth) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = static_cast<LONG>(width);
  header.biHeight = static_cast<LONG>(height);
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(depth);
  header.biCompression = BI_RGB;
  // A 32-bit product, exact for images of up to kMaxTextureBytes.
  header.biSizeImage = WidthByte32(width, depth) * height;
  return header;
}

const char* TextureFaultText(TextureFault fault) {
  switch (fault) {
    case TextureFault::kNone: return "";
    case TextureFault::kOpen: return "Unable to open file for reading";
    case TextureFault::kFileHeader: return "Error during reading file header";
    case TextureFault::kInvalid: return "Invalid BMP file";
    case TextureFault::kImageHeader: return "Error during reading image header";
    case TextureFault::kDepth: return "Texture file must have 24 bits depth";
    case TextureFault::kMemory: return "Insuffisant memory";
    case TextureFault::kImage: return "Error during reading image";
  }
  return "";
}

TextureFault ReadBmpTexture(LPCTSTR path, const TextureBuffer& buffer, BITMAPINFOHEADER* header) {
  const File file = OpenForReading(path);
  if (file == nullptr) return TextureFault::kOpen;
  const std::uint64_t fileSize = FileSize(file.get());
  BITMAPFILEHEADER fh;
  if (!ReadExactly(file.get(), &fh, sizeof fh)) return TextureFault::kFileHeader;
  if (fh.bfType != QZ_BITMAP_FILE_TYPE) return TextureFault::kInvalid;
  BITMAPINFOHEADER ih;
  if (!ReadExactly(file.get(), &ih, sizeof ih)) return TextureFault::kImageHeader;
  // Tested ahead of the other header fields, so an 8-bit BMP is reported as a depth fault even if
  // more is wrong with it.
  if (ih.biPlanes != 1 || ih.biBitCount != 24) return TextureFault::kDepth;

  // Nothing the headers say is trusted before it is checked against the file.
  if (ih.biSize < sizeof ih || ih.biCompression != BI_RGB || ih.biWidth <= 0 || ih.biHeight == 0 ||
      ih.biHeight == static_cast<LONG>(0x80000000u)) {
    return TextureFault::kInvalid;
  }
  const bool topDown = ih.biHeight < 0;
  const UINT width = static_cast<UINT>(ih.biWidth);
  // The negation cannot overflow, because the one LONG without a positive counterpart was refused
  // above.
  const UINT height = static_cast<UINT>(topDown ? -ih.biHeight : ih.biHeight);
  const std::uint64_t stride = TextureRowBytes(width, 24);  // below 2^33, so the product below stays exact
  const std::uint64_t imageSize = stride * height;
  // An image size of 0 is accepted, as BMP permits it for uncompressed data; a stated size may
  // exceed the computed one but not fall below it. The pixels must start after both headers, so at
  // 54 or later for headers of 14 and 40 bytes.
  if ((ih.biSizeImage != 0 && ih.biSizeImage < imageSize) ||
      fh.bfOffBits < sizeof fh + static_cast<std::uint64_t>(ih.biSize)) {
    return TextureFault::kInvalid;
  }
  // The offset is compared with the file size before it is subtracted from it; in the other order
  // the unsigned difference could wrap to a huge value and let a short file through.
  if (imageSize > kMaxTextureBytes || fh.bfOffBits > fileSize || imageSize > fileSize - fh.bfOffBits ||
      ih.biSizeImage > fileSize - fh.bfOffBits) {
    return TextureFault::kImage;
  }

  // From here on a failure leaves the caller holding a buffer that may be partly filled.
  BYTE* data = buffer(TextureSize{width, height, 24, imageSize});
  if (data == nullptr) return TextureFault::kMemory;
  // The seek is needed because the information header may be longer than the part read above, and
  // a gap may precede the pixels.
  std::fseek(file.get(), static_cast<long>(fh.bfOffBits), SEEK_SET);
  if (!ReadExactly(file.get(), data, imageSize)) return TextureFault::kImage;
  if (topDown && !FlipRows(data, stride, height)) return TextureFault::kMemory;
  // The rows are bottom-up by now, which a BMP header expresses as a positive height. *header is
  // written on success alone.
  ih.biHeight = static_cast<LONG>(height);
  ih.biSizeImage = static_cast<DWORD>(imageSize);
  if (header != nullptr) *header = ih;
  return TextureFault::kNone;
}

TextureFault ReadRawTexture(LPCTSTR path, UINT width, UINT height, UINT depth, const TextureBuffer& buffer) {
  const File file = OpenForReading(path);
  if (file == nullptr) return TextureFault::kOpen;
  const std::uint64_t wanted = PackedTextureBytes(width, height, depth);
  // A file shorter than an image that could be had fails before the image
  // is allocated.
  if (wanted <= kMaxTextureBytes && FileSize(file.get()) < wanted) return TextureFault::kImage;
  // A size above kMaxTextureBytes skips the file check and arrives here, where a null answer makes
  // it a memory fault and not an image fault. Bytes in the file beyond the wanted ones are
  // ignored.
  BYTE* data = buffer(TextureSize{width, height, depth, wanted});
  if (data == nullptr) return TextureFault::kMemory;
  if (!ReadExactly(file.get(), data, wanted)) return TextureFault::kImage;
  return TextureFault::kNone;
}

}  // namespace qz
