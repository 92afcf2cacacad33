/*
 * Checks a bitmap header, works out how its rows lie in memory and reads single pixels from a row.
 * DescribeDib has to succeed first, since DibPixel relies on the layout it fills; the caller picks
 * the row and keeps x below the width.
 */
#include "platform/win/DibFormat.h"

namespace qz {
namespace gdi {

bool DescribeDib(const BITMAPINFOHEADER& header, DibLayout* layout) {
  if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biPlanes != 1 || header.biCompression != BI_RGB) return false;
  switch (header.biBitCount) {
    case 1: case 4: case 8: case 24: case 32: break;
    default: return false;
  }
  if (header.biWidth <= 0 || header.biHeight == 0) return false;
  DibLayout l;
  l.width = header.biWidth;
  l.topDown = header.biHeight < 0;
  // -biHeight of the most negative height does not fit a LONG.
  if (header.biHeight == static_cast<LONG>(0x80000000u)) return false;
  l.height = l.topDown ? -header.biHeight : header.biHeight;
  l.bitCount = header.biBitCount;
  // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
  // words, so 16 bytes. The 64-bit product keeps wide images from overflowing.
  l.stride = (static_cast<std::uint64_t>(l.width) * l.bitCount + 31) / 32 * 4;
  if (l.bitCount <= 8) {
    const DWORD full = 1u << l.bitCount;
    // A count of 0 stands for the full table, 16 entries at 4 bits; a larger count is cut to that.
    l.paletteCount = header.biClrUsed == 0 || header.biClrUsed > full ? full : header.biClrUsed;
  }
  *layout = l;
  return true;
}

DWORD DibPixel(const DibLayout& layout, const BYTE* row, LONG x, const RGBQUAD* palette) {
  const size_t ux = static_cast<size_t>(x);
  switch (layout.bitCount) {
    case 24: {
      const BYTE* p = row + ux * 3;
      return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16;
    }
    case 32: {
      const BYTE* p = row + ux * 4;
      return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16;
    }
    default: {
      const size_t bit = ux * layout.bitCount;
      // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0.
      const unsigned shift = 8 - layout.bitCount - static_cast<unsigned>(bit % 8);
      const DWORD index = (row[bit / 8] >> shift) & ((1u << layout.bitCount) - 1);
      if (index >= layout.paletteCount || palette == nullptr) return 0;
      const RGBQUAD& c = palette[index];
      return static_cast<DWORD>(c.rgbBlue) | static_cast<DWORD>(c.rgbGreen) << 8 | static_cast<DWORD>(c.rgbRed) << 16;
    }
  }
}

}  // namespace gdi
}  // namespace qz
