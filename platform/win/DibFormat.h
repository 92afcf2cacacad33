// Reading the pixels of an uncompressed device-independent bitmap, for
// SetDIBitsToDevice and for bitmap resources. Internal to the platform layer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win/BitmapInfo.h"

namespace qz {
namespace gdi {

struct DibLayout {
  LONG width = 0;
  LONG height = 0;        // rows, always positive
  bool topDown = false;   // the header's height was negative
  WORD bitCount = 0;
  std::uint64_t stride = 0;  // bytes per stored row, a multiple of 4
  DWORD paletteCount = 0;    // colour-table entries after the header (bit counts up to 8)
};

// The layout an information header describes; false unless it is an
// uncompressed (BI_RGB) image of one plane at 1, 4, 8, 24 or 32 bits with a
// positive width and a height other than 0.
bool DescribeDib(const BITMAPINFOHEADER& header, DibLayout* layout);

// The colour of column x of a stored row (row 0 first in memory), as the
// pixel value of a 32-bit bitmap: 0x00RRGGBB. An index past the colour table
// is black.
DWORD DibPixel(const DibLayout& layout, const BYTE* row, LONG x, const RGBQUAD* palette);

}  // namespace gdi
}  // namespace qz
