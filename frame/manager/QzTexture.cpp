/*
 * Reads, writes and reshapes pixels held in one heap buffer, m_pData, whose rows lie
 * m_nWidthByte32 bytes apart. ReadFile picks a reader by extension; the BMP and RAW readers get
 * their buffer through a callback, while ReadFileOnRC fills the fields itself. Operations that
 * change size or depth build a new buffer and hand it to Replace, which frees the old one and
 * recomputes stride and header. Swapping colours or setting alpha on a 32-bit image works in
 * place. Rows are reached through the stride, since width x depth / 8 can be smaller.
 */
#include "frame/manager/QzTexture.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "platform/afx/Bitmap.h"
#include "platform/afx/DC.h"
#include "platform/afx/File.h"
#include "platform/afx/SaveReplacing.h"
#include "platform/afx/WinApp.h"
#include "platform/win/MemoryDC.h"
#include "platform/win/TextureFile.h"

IMPLEMENT_SERIAL(CQzTexture, CObject, 1)

namespace {

// A zeroed buffer; null when the size cannot be had.
BYTE* NewBuffer(std::uint64_t size) {
  // Tested on the 64-bit value, before the cast to size_t could cut it down.
  if (size > qz::kMaxTextureBytes) return nullptr;
  return new (std::nothrow) BYTE[static_cast<size_t>(size)]();
}

// The four characters include the dot, so only three-letter extensions can match: "A.BMP" gives
// ".bmp", but "a.tiff" gives "tiff".
CString Extension(LPCTSTR path) {
  CString lower(path);
  lower.MakeLower();
  return lower.Right(4);
}

// Returns 0 so that a caller can show the message and fail in one return statement.
int Fail(LPCTSTR text) {
  AfxMessageBox(text);
  return 0;
}

}  // namespace

CQzTexture::CQzTexture()
    : m_nCallList{-1, -1, -1, -1}, m_pData(nullptr), m_nWidth(0), m_nHeight(0), m_nDepth(0), m_header{}, m_nWidthByte32(0) {}

CQzTexture::~CQzTexture() { Free(); }

int CQzTexture::Alloc(UINT width, UINT height, UINT depth) {
  // The old image goes first, so a failed allocation leaves the texture empty rather than
  // unchanged.
  Free();
  // The record and RAW readers put packed pixels at the start.
  BYTE* data = NewBuffer(qz::TextureBufferBytes(width, height, depth));
  if (data == nullptr) return Fail("CQzTexture::Alloc : Insufisant memory");
  Replace(data, width, height, depth);
  return 1;
}

// Resets the pointer and sizes, so IsValid fails and a second call does no harm. The stride,
// header, file name and symbol keep their values.
void CQzTexture::Free() {
  delete[] m_pData;
  m_pData = nullptr;
  m_nWidth = m_nHeight = m_nDepth = 0;
}

// The old buffer dies here, so callers must have finished copying from m_pData, and data must be
// another buffer. Its rows must already be spaced by WidthByte32(width, depth), the stride that
// UpdateHeader sets.
void CQzTexture::Replace(BYTE* data, UINT width, UINT height, UINT depth) {
  delete[] m_pData;
  m_pData = data;
  m_nWidth = width;
  m_nHeight = height;
  m_nDepth = depth;
  UpdateHeader();
}

int CQzTexture::ReadFile(LPCTSTR path, int width, int height, int depth) {
  Free();
  // Set before the reader runs, so the name stays even when the read fails; the readers called
  // directly set it on success only.
  m_sFileName = path;
  const CString ext = Extension(path);
  if (ext == ".bmp") return ReadFileBMP(path);
  if (ext == ".raw") return ReadFileRAW(path, width, height, depth);
  CString text;
  text.Format("CQzTexture::ReadFile : invalid file redirection : %s\n", path);
  return Fail(text);
}

int CQzTexture::ReadFileBMP(LPCTSTR path) {
  Free();
  BITMAPINFOHEADER read{};
  // The callback runs once the reader knows the size. Replace then sets the stride and a new
  // header, and the reader gets the buffer to fill, or null when there is no memory.
  const qz::TextureFault fault = qz::ReadBmpTexture(
      path,
      [this](const qz::TextureSize& size) -> BYTE* {
        BYTE* data = NewBuffer(size.bytes);
        if (data != nullptr) Replace(data, size.width, size.height, size.depth);
        return data;
      },
      &read);
  // A file that cannot be opened returns 0 with no message from here.
  if (fault == qz::TextureFault::kOpen) return 0;
  if (fault != qz::TextureFault::kNone) {
    // The fault may come after the callback has installed a buffer, so a partly read image is
    // dropped.
    Free();
    return Fail(qz::TextureFaultText(fault));
  }
  // The header describes the buffer; the resolution fields stay as read.
  m_header.biXPelsPerMeter = read.biXPelsPerMeter;
  m_header.biYPelsPerMeter = read.biYPelsPerMeter;
  m_sFileName = path;
  UpdateWidthByte32();
  return 1;
}

int CQzTexture::ReadFileRAW(LPCTSTR path, int width, int height, int depth) {
  Free();
  const qz::TextureFault fault =
      qz::ReadRawTexture(path, static_cast<UINT>(width), static_cast<UINT>(height), static_cast<UINT>(depth),
                         [this](const qz::TextureSize& size) -> BYTE* {
                           // Alloc sets size, stride and header before the pixels arrive; null
                           // tells the reader that there is no buffer.
                           return Alloc(size.width, size.height, size.depth) ? m_pData : nullptr;
                         });
  if (fault != qz::TextureFault::kNone) {
    Free();
    return Fail(qz::TextureFaultText(fault));
  }
  m_sFileName = path;
  return 1;
}

int CQzTexture::ReadFileOnRC(UINT id) {
  Free();
  CBitmap bitmap;
  BITMAP bm{};  // an id without a resource leaves it empty and fails the test below
  if (bitmap.LoadBitmap(id)) bitmap.GetBitmap(&bm);
  if (bm.bmPlanes != 1 || bm.bmBitsPixel < 24) return Fail("Texture file must have 24 bits depth");
  const std::uint64_t bits = static_cast<std::uint64_t>(bm.bmWidthBytes) * static_cast<std::uint64_t>(bm.bmHeight);
  const UINT width = static_cast<UINT>(bm.bmWidth);
  const UINT height = static_cast<UINT>(bm.bmHeight);
  const UINT depth = bm.bmBitsPixel;
  // Never less than the rows the stride promises.
  const std::uint64_t padded = qz::TextureRowBytes(width, depth) * height;
  BYTE* data = NewBuffer(bits > padded ? bits : padded);
  if (data == nullptr) return Fail("Insuffisant memory");
  bitmap.GetBitmapBits(static_cast<DWORD>(bits), data);
  // The fields are set one by one because Replace would overwrite m_header. Free at the top has
  // already released the old buffer.
  m_pData = data;
  m_nWidth = width;
  m_nHeight = height;
  m_nDepth = depth;
  UpdateWidthByte32();
  return 1;
}

// A null source is refused before Alloc, so the present image survives it. After that Alloc frees
// the old pixels, so bytes must not point into this texture's own buffer.
int CQzTexture::ReadBuffer(const BYTE* bytes, UINT width, UINT height, UINT depth) {
  if (bytes == nullptr || !Alloc(width, height, depth)) return 0;
  // Source rows are packed, stored rows are padded. Width 3 at 24 bits gives 9 bytes a row:
  // sources start at 0, 9, 18 and targets at 0, 12, 24, and the 3 filler bytes stay 0.
  const size_t row = static_cast<size_t>(static_cast<std::uint64_t>(width) * depth / 8);
  for (UINT r = 0; r < height; ++r) {
    std::memcpy(m_pData + static_cast<size_t>(r) * m_nWidthByte32, bytes + r * row, row);
  }
  return 1;
}

int CQzTexture::SaveFile(LPCTSTR path) {
  const CString ext = Extension(path);
  if (ext == ".raw") return SaveFileRAW(path);
  if (ext == ".bmp") return SaveFileBMP(path);
  CString text;
  text.Format("CQzTexture::SaveFile : invalid file redirection : %s\n", path);
  return Fail(text);
}

int CQzTexture::SaveFileRAW(LPCTSTR path) {
  if (static_cast<std::uint64_t>(m_nWidth) * m_nHeight * m_nDepth == 0) {
    return Fail("CQzTexture::SaveFileRAW : invalid image");
  }
  CFile file;
  if (!file.Open(path, CFile::modeWrite | CFile::typeBinary)) return Fail("Unable to open file for writing");
  try {
    file.Write(m_pData, static_cast<UINT>(qz::PackedTextureBytes(m_nWidth, m_nHeight, m_nDepth)));
  } catch (CException* e) {
    // An MFC exception is caught by pointer and released with its own Delete.
    e->Delete();
    return Fail("Error during writing image");
  }
  return 1;
}

int CQzTexture::SaveFileBMP(LPCTSTR path) {
  // Refused without a message, unlike the failures while writing.
  if (!IsValid() || m_nDepth != 24) return 0;
  const UINT imageSize = m_nWidthByte32 * m_nHeight;
  BITMAPFILEHEADER fh{};
  fh.bfType = QZ_BITMAP_FILE_TYPE;
  // 54 is the 14-byte file header plus the 40-byte image header. A 3 x 2 image has 2 rows of 12
  // bytes, so bfSize is 24 + 54 = 78.
  fh.bfSize = imageSize + 54;
  fh.bfOffBits = 54;
  // Until the file is open nothing is written; the last step is closing it.
  const char* step = "Unable to open file for writing";
  // Each assignment to step comes before its write, so after a failure step names the stage that
  // was under way.
  const BOOL saved = qz::SaveReplacing(path, [&](CFile& file) {
    step = "Error during writing file header";
    file.Write(&fh, sizeof fh);
    step = "Error during writing image header";
    file.Write(&m_header, sizeof m_header);
    step = "Error during writing image";
    file.Write(m_pData, imageSize);
  });
  return saved ? 1 : Fail(step);
}

UINT CQzTexture::WidthByte32(UINT width, UINT depth) { return qz::WidthByte32(width, depth); }

// Must follow a change of m_nWidth or m_nDepth, because row addresses are computed from this
// value. Width 5 at 24 bits needs 15 bytes and gets 16.
void CQzTexture::UpdateWidthByte32() { m_nWidthByte32 = WidthByte32(m_nWidth, m_nDepth); }

void CQzTexture::UpdateHeader() {
  UpdateWidthByte32();
  // Built from the three sizes alone, so the resolution read from a BMP is lost here; ReadFileBMP
  // therefore copies it in after Replace.
  m_header = qz::TextureHeader(m_nWidth, m_nHeight, m_nDepth);
}

int CQzTexture::HigherPowerOfTwo(int n) {
  if (n <= 0) return n;
  if (n > (1 << 30)) return n;  // no power of two of an int reaches it
  // The search starts at 2, so 1 gives 2; 5 gives 8, and 8 stays 8.
  int p = 2;
  while (p < n) p *= 2;
  return p;
}

int CQzTexture::LowerPowerOfTwo(int n) {
  if (n <= 0) return n;
  long long p = 2;  // 2^k of HigherPowerOfTwo; 2^31 for the largest n
  while (p < n) p *= 2;
  // p is the first power not below n, so its half is strictly below n when n is above 1: 5 gives
  // 4, 8 also gives 4, and 1 gives 1.
  return static_cast<int>(p / 2);
}

// Depth is not compared, so PutAlpha can take a 24-bit mask for a 32-bit image.
BOOL CQzTexture::SameSize(const CQzTexture& other) const {
  return m_nWidth == other.m_nWidth && m_nHeight == other.m_nHeight ? TRUE : FALSE;
}

BOOL CQzTexture::IsValid() const {
  return (m_nDepth == 24 || m_nDepth == 32) && m_nWidth != 0 && m_nHeight != 0 && m_pData != nullptr ? TRUE : FALSE;
}

// Swaps the first and third byte of each pixel and leaves a fourth alone. Nothing records the new
// order, and a second call restores the old one.
int CQzTexture::BGRtoRGB() {
  if (!IsValid()) return 0;
  const UINT bytes = m_nDepth / 8;
  for (UINT r = 0; r < m_nHeight; ++r) {
    BYTE* p = m_pData + static_cast<size_t>(r) * m_nWidthByte32;
    for (UINT c = 0; c < m_nWidth; ++c, p += bytes) {
      const BYTE t = p[0];
      p[0] = p[2];
      p[2] = t;
    }
  }
  return 1;
}

int CQzTexture::Extract(int x0, int y0, int x1, int y1) {
  // Signed 64-bit values keep w - 1 at -1 for an empty image, where UINT would wrap; the range
  // test below then refuses it.
  const long long w = m_nWidth, h = m_nHeight;
  const long long right = x1 == -1 ? w - 1 : x1;
  const long long top = y1 == -1 ? h - 1 : y1;
  // The corners are inclusive and must differ on both axes, so a single row or column is refused.
  // -1 for x1 or y1 has already become the last column or row.
  if (!(0 <= x0 && x0 < right && right < w && 0 <= y0 && y0 < top && top < h)) return 0;
  const UINT width = static_cast<UINT>(right - x0 + 1);
  const UINT height = static_cast<UINT>(top - y0 + 1);
  const UINT bytes = m_nDepth / 8;
  const UINT stride = WidthByte32(width, m_nDepth);
  BYTE* data = NewBuffer(static_cast<std::uint64_t>(stride) * height);
  if (data == nullptr) return Fail("Insuffisant memeory");
  // y0 counts from the last stored row. With height 10, y0 = 2 and y1 = 5, stored rows 7, 6, 5, 4
  // become rows 0 to 3.
  for (UINT i = 0; i < height; ++i) {
    // Rows are taken from the top down, so they come out in reverse order.
    const size_t from = static_cast<size_t>(m_nHeight - 1 - (static_cast<UINT>(y0) + i)) * m_nWidthByte32;
    std::memcpy(data + static_cast<size_t>(i) * stride, m_pData + from + static_cast<size_t>(x0) * bytes,
                static_cast<size_t>(width) * bytes);
  }
  Replace(data, width, height, m_nDepth);
  return 1;
}

// Crops with Extract, then doubles both sides by reflection so that the edges meet when tiled.
// From here on the source is the cropped image, which stays in place if the larger buffer cannot
// be had.
int CQzTexture::DuplicateMirror(int x0, int y0, int x1, int y1) {
  if (!Extract(x0, y0, x1, y1)) return 0;
  const UINT w = m_nWidth, h = m_nHeight, bytes = m_nDepth / 8;
  const UINT stride = WidthByte32(2 * w, m_nDepth);
  BYTE* data = NewBuffer(static_cast<std::uint64_t>(stride) * 2 * h);
  if (data == nullptr) return Fail("Insuffisant memeory");
  // For h = 3 the source rows are 2, 1, 0, 0, 1, 2. The first half undoes the row reversal of
  // Extract, the second mirrors it.
  for (UINT r = 0; r < 2 * h; ++r) {
    const BYTE* src = m_pData + static_cast<size_t>(r < h ? h - 1 - r : r - h) * m_nWidthByte32;
    BYTE* dst = data + static_cast<size_t>(r) * stride;
    std::memcpy(dst, src, static_cast<size_t>(w) * bytes);
    // Copies whole pixels backwards, keeping the byte order within each: columns 0 1 2 are
    // followed by 2 1 0.
    for (UINT c = 0; c < w; ++c) {
      std::memcpy(dst + static_cast<size_t>(w + c) * bytes, src + static_cast<size_t>(w - 1 - c) * bytes, bytes);
    }
  }
  Replace(data, 2 * w, 2 * h, m_nDepth);
  return 1;
}

int CQzTexture::DuplicateRepeatWidth(int x0, int y0, int x1, int y1) {
  if (!Extract(x0, y0, x1, y1)) return 0;
  const UINT w = m_nWidth, h = m_nHeight, bytes = m_nDepth / 8;
  const UINT stride = WidthByte32(2 * w, m_nDepth);
  BYTE* data = NewBuffer(static_cast<std::uint64_t>(stride) * h);
  if (data == nullptr) return Fail("Insuffisant memeory");
  // Reading from the last row undoes the reversal of Extract; the same row is then written twice
  // side by side, unmirrored.
  for (UINT r = 0; r < h; ++r) {
    const BYTE* src = m_pData + static_cast<size_t>(h - 1 - r) * m_nWidthByte32;
    BYTE* dst = data + static_cast<size_t>(r) * stride;
    std::memcpy(dst, src, static_cast<size_t>(w) * bytes);
    std::memcpy(dst + static_cast<size_t>(w) * bytes, src, static_cast<size_t>(w) * bytes);
  }
  Replace(data, 2 * w, h, m_nDepth);
  return 1;
}

int CQzTexture::SetAlphaLayer(unsigned char alpha) {
  if (!IsValid() || m_nDepth != 32) return 0;
  for (UINT r = 0; r < m_nHeight; ++r) {
    BYTE* p = m_pData + static_cast<size_t>(r) * m_nWidthByte32;
    for (UINT c = 0; c < m_nWidth; ++c) p[static_cast<size_t>(c) * 4 + 3] = alpha;
  }
  return 1;
}

int CQzTexture::AddAlphaLayer(unsigned char alpha) {
  if (!IsValid()) return 0;
  if (m_nDepth == 32) return SetAlphaLayer(alpha);
  // Four-byte pixels need no row filler, so width x height x 4 is the exact size and out can run
  // on from row to row.
  BYTE* data = NewBuffer(static_cast<std::uint64_t>(m_nWidth) * m_nHeight * 4);
  if (data == nullptr) return Fail("CQzTexture::AddAlphaLayer : insuffisant memory");
  const UINT bytes = m_nDepth / 8;
  BYTE* out = data;
  // Row by row, so that padded rows keep their pixels in place.
  for (UINT r = 0; r < m_nHeight; ++r) {
    const BYTE* in = m_pData + static_cast<size_t>(r) * m_nWidthByte32;
    for (UINT c = 0; c < m_nWidth; ++c, in += bytes, out += 4) {
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
      out[3] = alpha;
    }
  }
  Replace(data, m_nWidth, m_nHeight, 32);
  return 1;
}

int CQzTexture::PutAlpha(const CQzTexture& other) {
  // AddAlphaLayer comes last because it changes the image; the earlier tests can still refuse
  // without a trace. It keeps the colours.
  if (!IsValid() || !other.IsValid() || !SameSize(other) || !AddAlphaLayer(0)) return 0;
  // Read after AddAlphaLayer, so a texture given as its own mask is walked at its new 32-bit
  // depth.
  const UINT bytes = other.m_nDepth / 8;
  for (UINT r = 0; r < m_nHeight; ++r) {
    const BYTE* in = other.m_pData + static_cast<size_t>(r) * other.m_nWidthByte32;
    BYTE* out = m_pData + static_cast<size_t>(r) * m_nWidthByte32;
    for (UINT c = 0; c < m_nWidth; ++c, in += bytes, out += 4) out[3] = static_cast<BYTE>((in[0] + in[1] + in[2]) / 3);
  }
  return 1;
}

int CQzTexture::Draw(CDC* dc, int x, int y, int width, int height) {
  if (!IsValid() || dc == nullptr) return 0;
  // Pixels are copied one to one: width and height crop, they do not scale, and -1 takes the full
  // side. The result is the number of scan lines set, 0 on failure.
  return SetDIBitsToDevice(dc->GetSafeHdc(), x, y, width == -1 ? m_nWidth : static_cast<DWORD>(width),
                           height == -1 ? m_nHeight : static_cast<DWORD>(height), 0, 0, 0, m_nHeight, m_pData,
                           reinterpret_cast<const BITMAPINFO*>(&m_header), DIB_RGB_COLORS);
}

int CQzTexture::Grey(UINT x, UINT y) const {
  if (m_pData == nullptr || x >= m_nWidth || y >= m_nHeight) return 0;
  const BYTE* row = m_pData + static_cast<size_t>(y) * m_nWidthByte32;
  // 8-bit images can be read here although IsValid refuses them. Other depths below 24 give 0;
  // from 24 up it is the truncated mean, so 10, 20, 33 give 21.
  if (m_nDepth == 8) return row[x];
  if (m_nDepth < 24) return 0;
  const BYTE* p = row + static_cast<size_t>(x) * (m_nDepth / 8);
  return (p[0] + p[1] + p[2]) / 3;
}

void CQzTexture::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<int>(m_nWidth) << static_cast<int>(m_nWidthByte32) << static_cast<int>(m_nHeight)
       << static_cast<int>(m_nDepth);
    ar << m_sFileName << m_sSymbol;
    // The first packed bytes of the padded buffer: padded images lose their
    // last rows on reloading, as documents written so far expect.
    if (m_nWidth != 0 || m_nHeight != 0) {
      ar.Write(m_pData, static_cast<UINT>(qz::PackedTextureBytes(m_nWidth, m_nHeight, m_nDepth)));
    }
    return;
  }
  Free();
  int width = 0, stride = 0, height = 0, depth = 0;
  ar >> width >> stride >> height >> depth;
  ar >> m_sFileName >> m_sSymbol;
  // Mirrors the test made when storing: no pixel bytes follow such a record. The names have been
  // read by then.
  if (width == 0 && height == 0) return;
  const std::uint64_t size =
      qz::PackedTextureBytes(static_cast<UINT>(width), static_cast<UINT>(height), static_cast<UINT>(depth));
  // Capping at one past the limit keeps the cast to LONGLONG from turning negative, while the
  // count still shows as too large.
  const std::uint64_t most = qz::kMaxTextureBytes + 1;
  ar.CheckCount(static_cast<LONGLONG>(size > most ? most : size), 1);
  // Serialize has no result to return, so a failed allocation must throw to stop the load before
  // the pixel bytes are misread as the next record.
  if (!Alloc(static_cast<UINT>(width), static_cast<UINT>(height), static_cast<UINT>(depth))) AfxThrowMemoryException();
  ar.Read(m_pData, static_cast<UINT>(size));
}
