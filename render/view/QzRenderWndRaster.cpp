// CQzRenderWnd's raster output: the back buffer as a DIB, stretched into a
// bitmap, screen captures kept as a DIB and printed, and the CAD colours.
#include <cstring>
#include <utility>

#include "frame/manager/QzEttManage.h"
#include "platform/afx/Bitmap.h"
#include "platform/afx/DC.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "platform/gl/OpenGL.h"
#include "platform/image/Image.h"
#include "platform/win/DeviceCaps.h"
#include "platform/win/GlobalMemory.h"
#include "render/view/QzDib.h"
#include "render/view/QzRenderWnd.h"

// Carries the view's picture from OpenGL into memory, bitmaps and print, and maps CAD colour
// indices to COLORREF values. ReadDIBitmap returns a global memory block that its caller must
// free, as SaveAsBitmapOnSize does once the image is stretched into the bitmap. Screen captures
// are kept in m_hDIB instead: GetDIB replaces the held one, PrintDIB needs it to be there and
// leaves it in place, and FreeDIB releases it.
HGLOBAL CQzRenderWnd::ReadDIBitmap(unsigned bits) {
  // glReadPixels writes 3 bytes a pixel: rows sized for fewer bits would overflow.
  if (bits != 24 || m_pManage == nullptr || m_nViewIndex < 0) return nullptr;
  const DWORD width = m_nClientWidth > 0 ? static_cast<DWORD>(m_nClientWidth) : 0;
  const DWORD height = m_nClientHeight > 0 ? static_cast<DWORD>(m_nClientHeight) : 0;
  const DWORD rowBytes = qz::DibRowBytes(width, bits);
  HGLOBAL dib = GlobalAlloc(GHND, sizeof(BITMAPINFOHEADER) + static_cast<SIZE_T>(rowBytes) * height);
  if (dib == nullptr) return nullptr;
  auto* p = static_cast<BYTE*>(GlobalLock(dib));
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = static_cast<LONG>(width);
  // A positive height means rows stored from the bottom up, which is also the order glReadPixels
  // delivers, so no rows are flipped.
  header.biHeight = static_cast<LONG>(height);
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(bits);
  header.biCompression = BI_RGB;
  header.biSizeImage = rowBytes * height;
  std::memcpy(p, &header, sizeof header);
  BYTE* pixels = p + sizeof header;
  OpenGLRenderStart();
  glFinish();
  // DIB rows are padded to four bytes: 5 pixels take 15 bytes and fill 16. The pack alignment
  // makes OpenGL write the same padding, and the zeros clear any offsets set earlier.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  if (width > 0 && height > 0) {
    glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGB, GL_UNSIGNED_BYTE, pixels);
  }
  OpenGLRenderEnd();
  // RGB to the blue-first order of a DIB.
  for (DWORD y = 0; y < height; ++y) {
    BYTE* row = pixels + static_cast<size_t>(y) * rowBytes;
    for (DWORD x = 0; x < width; ++x) std::swap(row[x * 3], row[x * 3 + 2]);
  }
  GlobalUnlock(dib);
  return dib;
}

void CQzRenderWnd::SaveAsBitmapOnSize(CBitmap* bitmap, long width, long height) {
  CWnd* host = CWnd::FromHandle(m_hWnd);
  if (bitmap == nullptr || host == nullptr) return;
  CClientDC dc(host);
  CDC memory;
  memory.CreateCompatibleDC(&dc);
  if (!bitmap->CreateCompatibleBitmap(&dc, static_cast<int>(width), static_cast<int>(height))) return;
  CBitmap* old = memory.SelectObject(bitmap);
  HGLOBAL dib = ReadDIBitmap(24);
  CImage image;
  if (dib != nullptr && image.CopyFromHandle(dib)) {
    image.PaintImage(SIZE{static_cast<LONG>(width), static_cast<LONG>(height)}, memory.m_hDC);
  }
  // The image keeps its own copy.
  if (dib != nullptr) GlobalFree(dib);
  // The bitmap has to leave the memory DC before the caller can select it into another one.
  memory.SelectObject(old);
}

void CQzRenderWnd::GetDIB(CSaveBMPFlag flag) {
  // The old capture goes first, so a flag that matches neither case leaves no capture at all.
  FreeDIB();
  if (flag == SAVE_BMP_MAIN_WINDOW) {
    m_hDIB = qz::CopyWindowToDib(AfxGetMainWnd()->GetSafeHwnd(), 1);
  } else if (flag == SAVE_BMP_VIEW_CLIENT) {
    m_hDIB = qz::CopyWindowToDib(m_hWnd, 2);
  }
}

void CQzRenderWnd::PrintDIB(CDC* dc) {
  if (m_hDIB == nullptr || dc == nullptr || dc->m_hDC == nullptr) return;
  const int page = GetDeviceCaps(dc->m_hDC, HORZRES);
  const int dpiX = GetDeviceCaps(dc->m_hDC, LOGPIXELSX);
  const int dpiY = GetDeviceCaps(dc->m_hDC, LOGPIXELSY);
  const size_t size = GlobalSize(m_hDIB);
  const void* p = GlobalLock(m_hDIB);
  const LONG width = qz::DibWidth(p, size);
  const LONG height = qz::DibHeight(p, size);
  GlobalUnlock(m_hDIB);
  if (width <= 0 || height <= 0 || dpiX <= 0) return;
  // The image fills the page width and keeps its proportions, corrected for unequal printer
  // resolutions. An 800 by 600 capture on a page 4800 dots wide prints 3600 high at equal dpi, and
  // 1800 if dpiY is half of dpiX.
  const double printedHeight = static_cast<double>(height) * dpiY * page / width / dpiX;
  const RECT dest{0, 0, page, static_cast<LONG>(printedHeight)};
  const RECT source{0, 0, width, height};
  qz::PaintDib(dc->m_hDC, dest, m_hDIB, source, nullptr);
}

void CQzRenderWnd::FreeDIB() {
  if (m_hDIB == nullptr) return;
  GlobalUnlock(m_hDIB);
  GlobalFree(m_hDIB);
  m_hDIB = nullptr;
}

COLORREF CQzRenderWnd::GetRGBFromCADColor(long index) {
  static const COLORREF kFirst[14] = {0xE10000, 0x00E100, 0x0000E1, 0x00FFFF, 0xFF00FF, 0x007FFF, 0xFFFF00,
                                      0x404040, 0xC0C0C0, 0x6000FE, 0x00E0A5, 0xA0FE00, 0xA00080, 0xB0B0B0};
  if (index >= 1 && index <= 14) return kFirst[index - 1];
  // The formula below would give 0xC3C3C3 for both of these, so they must be caught before it.
  if (index == 64 || index == 72) return 0xC3C6C3;
  if (index >= 15 && index <= 253) {
    // Brightness falls by 15 every 16 indices, while the hue repeats every 8. Index 15 gives v =
    // 240 and 0xF0F000, index 23 the same, and index 31 gives v = 225 and 0xE1E100. At index 253 k
    // is 14, so v stays at 30 or above.
    const long k = (index - 15) / 16;
    const long p = (index - 15) % 8;
    const DWORD v = static_cast<DWORD>(240 - 15 * k);
    const DWORD u = (v + 126) / 3;
    switch (p) {
      case 0: return v << 16 | v << 8;
      case 1: return v << 16 | v << 8 | v;
      case 2: return v << 16;
      case 3: return v << 8;
      case 4: return v;
      case 5: return v << 8 | v;
      case 6: return v << 16 | v;
      default: return u << 8 | v;
    }
  }
  if (index == 254) return 0xC0C0C0;
  if (index == 255) return 0x000000;
  return 0xFFFFFF;
}
