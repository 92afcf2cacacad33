// Reading texture images from BMP and RAW files, shared by the model's and
// the mesh scene's texture classes: the row-size rule, the header checks and
// the reading into a buffer the caller provides and owns.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/win/BitmapInfo.h"
#include "platform/win/WinTypes.h"

namespace qz {

// The most bytes an image can have (what a header's image size can state).
constexpr std::uint64_t kMaxTextureBytes = 0xFFFFFFFFu;

// Bytes per row: width x depth / 8 (a 32-bit product, integer division),
// raised to a multiple of 4. Not the DIB stride, which differs below 8 bits.
UINT WidthByte32(UINT width, UINT depth);
// The same, or a value above every image size when the product wraps.
std::uint64_t TextureRowBytes(UINT width, UINT depth);
// width x height x depth / 8, or a value above every image size when the
// product does not fit.
std::uint64_t PackedTextureBytes(UINT width, UINT height, UINT depth);
// The bytes an image's buffer is given: height rows of TextureRowBytes, or
// the packed pixels when they are more (below 8 bits a row's bytes round
// down); above every image size when either does not fit.
std::uint64_t TextureBufferBytes(UINT width, UINT height, UINT depth);

// The information header of an uncompressed image whose rows are
// WidthByte32 bytes each; the fields it does not name are 0.
BITMAPINFOHEADER TextureHeader(UINT width, UINT height, UINT depth);

// Why a read failed; TextureFaultText gives the message of each.
enum class TextureFault { kNone, kOpen, kFileHeader, kInvalid, kImageHeader, kDepth, kMemory, kImage };
const char* TextureFaultText(TextureFault fault);

// The image a read needs: its size and its buffer's bytes.
struct TextureSize {
  UINT width;
  UINT height;
  UINT depth;
  std::uint64_t bytes;
};
// Gives the zeroed buffer for the image, owned by the caller; null when it
// cannot be had.
using TextureBuffer = std::function<BYTE*(const TextureSize&)>;

// A 24-bit uncompressed BMP: the headers are checked against the file's size
// before the buffer is asked for; the buffer is row bytes x height and the
// pixels are read from the pixel-data offset, a top-down file's rows turned
// to bottom-up order. *header gets the information header as read, with the
// image size of the buffer and the height of the rows as stored.
TextureFault ReadBmpTexture(LPCTSTR path, const TextureBuffer& buffer, BITMAPINFOHEADER* header);
// width x height x depth / 8 bytes of a RAW file into the start of the
// buffer; a file shorter than that fails before the buffer is asked for.
TextureFault ReadRawTexture(LPCTSTR path, UINT width, UINT height, UINT depth, const TextureBuffer& buffer);

}  // namespace qz
