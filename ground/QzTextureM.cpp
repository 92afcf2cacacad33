/*
 * Holds a texture's pixel buffer and fills it from a BMP or RAW file. The readers parse the file
 * and call back with the size they found; the callback makes the buffer and hands back its
 * address, or null to stop the read. Size fields, header and row bytes must describe the same
 * buffer, so they are set together once it exists. A fault frees the buffer before the message box
 * appears.
 */
#include "ground/QzTextureM.h"

#include <new>

#include "platform/afx/WinApp.h"
#include "platform/win/TextureFile.h"

namespace {

int Fail(LPCTSTR text) {
  AfxMessageBox(text);
  return 0;
}

// A zeroed buffer of size bytes in pixels; null when it cannot be had.
BYTE* Resize(std::vector<BYTE>& pixels, std::uint64_t size) {
  // The limit is tested on the 64-bit size, before it is narrowed for the vector.
  if (size > qz::kMaxTextureBytes) return nullptr;
  try {
    pixels.assign(static_cast<size_t>(size), 0);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return pixels.data();
}

}  // namespace

CQzTextureM::CQzTextureM() = default;

// The pixels are copied with the vector, so the two images can be freed independently.
CQzTextureM::CQzTextureM(const CQzTextureM& other)
    : CObject(),
      m_Pixels(other.m_Pixels),
      m_nWidth(other.m_nWidth),
      m_nHeight(other.m_nHeight),
      m_nBitDepth(other.m_nBitDepth),
      m_sFileName(other.m_sFileName),
      m_Header(other.m_Header),
      m_nRowBytes(other.m_nRowBytes) {}

CQzTextureM::~CQzTextureM() { Free(); }

void CQzTextureM::Free() {
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<BYTE>().swap(m_Pixels);
  m_nWidth = m_nHeight = m_nBitDepth = 0;
}

int CQzTextureM::Alloc(UINT width, UINT height, UINT depth) {
  Free();
  // A RAW file's packed pixels go at the start.
  if (Resize(m_Pixels, qz::TextureBufferBytes(width, height, depth)) == nullptr) {
    return Fail("CQzTextureM::Alloc : Insufisant memory");
  }
  m_nWidth = width;
  m_nHeight = height;
  m_nBitDepth = depth;
  UpdateHeader();
  return 1;
}

void CQzTextureM::UpdateHeader() {
  UpdateRowBytes();
  m_Header = qz::TextureHeader(m_nWidth, m_nHeight, m_nBitDepth);
}

void CQzTextureM::UpdateRowBytes() { m_nRowBytes = qz::WidthByte32(m_nWidth, m_nBitDepth); }

int CQzTextureM::ReadFile(LPCTSTR name, int width, int height, int depth) {
  Free();
  // The name is set before the type is known, so a failed read keeps it; Free does not touch it.
  m_sFileName = name;
  CString ext(name);
  ext.MakeLower();
  ext = ext.Right(4);
  if (ext == ".bmp") return ReadFileBMP(name);
  if (ext == ".raw") return ReadFileRAW(name, width, height, depth);
  CString text;
  text.Format("CQzTextureM::ReadFile : invalid file redirection : %s\n", name);
  return Fail(text);
}

int CQzTextureM::ReadFileBMP(LPCTSTR name) {
  Free();
  BITMAPINFOHEADER header{};
  const qz::TextureFault fault = qz::ReadBmpTexture(
      name,
      [this](const qz::TextureSize& size) -> BYTE* {
        BYTE* data = Resize(m_Pixels, size.bytes);
        if (data != nullptr) {
          m_nWidth = size.width;
          m_nHeight = size.height;
          m_nBitDepth = size.depth;
        }
        return data;
      },
      &header);
  if (fault != qz::TextureFault::kNone) {
    Free();
    return Fail(qz::TextureFaultText(fault));
  }
  // The header goes in only after a clean read; a failed one leaves the former header. The row
  // bytes are then derived from the size the callback stored.
  m_Header = header;
  m_sFileName = name;
  UpdateRowBytes();
  return 1;
}

int CQzTextureM::ReadFileRAW(LPCTSTR name, int width, int height, int depth) {
  if (width <= 0 || height <= 0 || depth <= 0) return 0;
  Free();
  const qz::TextureFault fault =
      qz::ReadRawTexture(name, static_cast<UINT>(width), static_cast<UINT>(height), static_cast<UINT>(depth),
                         [this](const qz::TextureSize& size) -> BYTE* {
                           // Alloc also sets the size fields and makes a header, which a RAW file
                           // does not bring along.
                           return Alloc(size.width, size.height, size.depth) ? m_Pixels.data() : nullptr;
                         });
  if (fault != qz::TextureFault::kNone) {
    Free();
    return Fail(qz::TextureFaultText(fault));
  }
  m_sFileName = name;
  return 1;
}
