/*
 * Copies a device-independent bitmap out of a global memory block and stretches it onto a device
 * context. CopyFromHandle has Normalised check the block and rewrite it into one layout: a
 * BITMAPINFOHEADER, biClrUsed four-byte colours, then the rows. The size getters and PaintImage
 * read m_dib by that layout without checking again. An empty m_dib means no picture, and a failed
 * copy keeps the previous one.
 */
#include "platform/image/Image.h"

#include <cstdint>
#include <cstring>
#include <cstdlib>

#include "platform/win/BitmapInfo.h"
#include "platform/win/DeviceCaps.h"
#include "platform/win/GlobalMemory.h"

namespace {

// Copies the bytes because p may not be aligned for T.
template <class T>
T ReadAt(const BYTE* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

bool ValidBits(unsigned bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32; }

// The DIB of the block as an information header, colour table and rows; empty when it is none.
std::vector<BYTE> Normalised(const BYTE* p, std::uint64_t size) {
  if (size < 4) return {};
  const DWORD headerSize = ReadAt<DWORD>(p);
  BITMAPINFOHEADER h{};
  std::uint64_t entryBytes = 4;
  // The 12-byte core header has 16-bit sizes and three-byte colour entries.
  if (headerSize == 12) {
    if (size < 12) return {};
    h.biWidth = ReadAt<WORD>(p + 4);
    h.biHeight = ReadAt<WORD>(p + 6);
    h.biPlanes = ReadAt<WORD>(p + 8);
    h.biBitCount = ReadAt<WORD>(p + 10);
    entryBytes = 3;
  } else if (headerSize >= sizeof(BITMAPINFOHEADER) && headerSize <= size) {
    std::memcpy(&h, p, sizeof h);
    if (h.biCompression != BI_RGB) return {};
  } else {
    return {};
  }
  if (h.biPlanes != 1 || !ValidBits(h.biBitCount) || h.biWidth <= 0 || h.biHeight == 0) return {};
  // A count of 0 in the header means the full table: 256 colours at 8 bits, none at 24.
  const std::uint64_t maxColours = h.biBitCount <= 8 ? 1u << h.biBitCount : 0;
  const std::uint64_t colours = headerSize != 12 && h.biClrUsed != 0 ? h.biClrUsed : maxColours;
  if (colours > 256) return {};
  // A negative height marks rows stored from the top; the sign stays in the header and only the
  // count drops it.
  const std::uint64_t rows = static_cast<std::uint64_t>(std::llabs(static_cast<long long>(h.biHeight)));
  // Rows are padded to four bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 * 4 = 16
  // bytes.
  const std::uint64_t stride = (static_cast<std::uint64_t>(h.biWidth) * h.biBitCount + 31) / 32 * 4;
  const std::uint64_t tableAt = headerSize;
  const std::uint64_t bitsAt = tableAt + colours * entryBytes;
  // The first test keeps size - bitsAt from wrapping below zero.
  if (bitsAt > size || stride * rows > size - bitsAt) return {};
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biClrUsed = static_cast<DWORD>(colours);
  h.biSizeImage = static_cast<DWORD>(stride * rows);
  std::vector<BYTE> out(sizeof h + colours * 4 + stride * rows, 0);
  std::memcpy(out.data(), &h, sizeof h);
  for (std::uint64_t i = 0; i < colours; ++i) {
    // For a three-byte entry the fourth byte keeps the zero that out was filled with.
    std::memcpy(out.data() + sizeof h + i * 4, p + tableAt + i * entryBytes, static_cast<size_t>(entryBytes == 3 ? 3 : 4));
  }
  std::memcpy(out.data() + sizeof h + colours * 4, p + bitsAt, static_cast<size_t>(stride * rows));
  return out;
}

}  // namespace

CImage::CImage() = default;

CImage::~CImage() = default;

BOOL CImage::CopyFromHandle(HGLOBAL dib) {
  const SIZE_T size = GlobalSize(dib);
  const auto* p = static_cast<const BYTE*>(GlobalLock(dib));
  if (p == nullptr) return FALSE;
  std::vector<BYTE> copy = Normalised(p, size);
  GlobalUnlock(dib);
  if (copy.empty()) return FALSE;
  m_dib.swap(copy);
  return TRUE;
}

LONG CImage::GetWidth() const {
  return m_dib.empty() ? 0 : reinterpret_cast<const BITMAPINFOHEADER*>(m_dib.data())->biWidth;
}

LONG CImage::GetHeight() const {
  if (m_dib.empty()) return 0;
  const LONG h = reinterpret_cast<const BITMAPINFOHEADER*>(m_dib.data())->biHeight;
  return h < 0 ? -h : h;
}

BOOL CImage::PaintImage(SIZE size, HDC dc) {
  if (m_dib.empty() || size.cx <= 0 || size.cy <= 0) return FALSE;
  const auto* info = reinterpret_cast<const BITMAPINFO*>(m_dib.data());
  // Normalised stored the actual table length in biClrUsed, so this holds even where the source
  // header said 0.
  const BYTE* bits = m_dib.data() + sizeof(BITMAPINFOHEADER) + info->bmiHeader.biClrUsed * 4;
  const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
  const int rows = StretchDIBits(dc, 0, 0, size.cx, size.cy, 0, 0, GetWidth(), GetHeight(), bits, info,
                                 DIB_RGB_COLORS, SRCCOPY);
  // A result of 0 from SetStretchBltMode means it failed, which leaves no earlier mode to put
  // back.
  if (oldMode != 0) SetStretchBltMode(dc, oldMode);
  return rows != 0 ? TRUE : FALSE;
}
