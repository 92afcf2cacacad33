/*
 * Reads packed DIB blocks, makes them from bitmaps or from the screen, and paints them. The
 * readers all go through ReadHeader, which brings both header kinds into one DibHeader, so that
 * table sizes and row offsets are worked out the same way for each. A capture runs from
 * CopyWindowToDib through CopyScreenToDib and CopyScreenToBitmap to BitmapToDib, with
 * GetScreenPalette supplying the palette. The caller owns the handle it gets back. PaintDib locks
 * a block and lets FindDibBits check it before GDI reads from it.
 */
#include "render/view/QzDib.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/win/DeviceCaps.h"
#include "platform/win/GdiObject.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Palette.h"
#include "platform/win/Window.h"

namespace {

constexpr DWORD kCoreHeaderSize = 12;

// The fields the functions read, from either header; false when the block
// does not hold one.
struct DibHeader {
  bool core = false;
  DWORD size = 0;
  LONG width = 0;
  LONG height = 0;
  WORD bitCount = 0;
  // Stays 0 for a core header, which has no such field.
  DWORD clrUsed = 0;
};

// The first four bytes give the header's own size and so decide which layout follows. Fields are
// copied out with memcpy, so the block needs no particular alignment. The contents of h count only
// when the result is true.
bool ReadHeader(const void* dib, size_t size, DibHeader* h) {
  if (dib == nullptr || size < sizeof(DWORD)) return false;
  const auto* p = static_cast<const BYTE*>(dib);
  std::memcpy(&h->size, p, sizeof(DWORD));
  if (h->size == kCoreHeaderSize) {
    if (size < kCoreHeaderSize) return false;
    WORD w = 0, ht = 0;
    std::memcpy(&w, p + 4, 2);
    std::memcpy(&ht, p + 6, 2);
    std::memcpy(&h->bitCount, p + 10, 2);
    h->core = true;
    h->width = w;
    h->height = ht;
    return true;
  }
  // Longer headers that begin with the same 40 bytes are accepted as long as they fit in the
  // block; only those first 40 bytes are read, but h->size keeps the full length because the
  // colour table starts after it.
  if (h->size < sizeof(BITMAPINFOHEADER) || h->size > size) return false;
  BITMAPINFOHEADER info;
  std::memcpy(&info, p, sizeof info);
  h->width = info.biWidth;
  h->height = info.biHeight;
  h->bitCount = info.biBitCount;
  h->clrUsed = info.biClrUsed;
  return true;
}

// A stored count wins over the bit count and is capped at 65535 to fit a WORD. With no count, 8
// bits give 256 entries, which is a table of 1024 bytes, or 768 after a core header.
WORD NumColors(const DibHeader& h) {
  if (!h.core && h.clrUsed != 0) return h.clrUsed > 0xFFFF ? 0xFFFF : static_cast<WORD>(h.clrUsed);
  switch (h.bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

// The index is the error number that callers pass (GetScreenPalette uses 5 and 6), so the order of
// the texts must stay. A change in their number also concerns the assertion below and the bound in
// DibError.
const char* const kDibErrors[] = {
    "Not a DIB file!",
    "Couldn't allocate memory!",
    "Error reading file!",
    "Error locking memory!",
    "Error opening file!",
    "Error creating palette!",
    "Error getting a DC!",
    "Error creating MDI Child!",
    "Error creating Device Dependent Bitmap",
    "StretchBlt() failed!",
    "StretchDIBits() failed!",
    "Paint requires both DDB and DIB!",
    "SetDIBitsToDevice() failed!",
    "Printer: StartDoc failed!",
    "Printing: GetModuleHandle() couldn't find GDI!",
    "Printer: SetAbortProc failed!",
    "Printer: StartPage failed!",
    "Printer: NEWFRAME failed!",
    "Printer: EndPage failed!",
    "Printer: EndDoc failed!",
    "Only one DIB can be animated at a time!",
    "No timers available for animation!",
    "Can't copy to clipboard -- no current DIB!",
    "Clipboard is busy -- operation aborted!",
    "Can't paste -- no DIBs or DDBs in clipboard!",
    "SetDIBits() failed!",
    "File Not Found!",
    "Error writing DIB file!",
};
static_assert(sizeof kDibErrors / sizeof kDibErrors[0] == 28, "the error table has 28 texts");

}  // namespace

namespace qz {

LONG DibWidth(const void* dib, size_t size) {
  DibHeader h;
  return ReadHeader(dib, size, &h) ? h.width : 0;
}

LONG DibHeight(const void* dib, size_t size) {
  DibHeader h;
  return ReadHeader(dib, size, &h) ? h.height : 0;
}

WORD DibNumColors(const void* dib, size_t size) {
  DibHeader h;
  return ReadHeader(dib, size, &h) ? NumColors(h) : 0;
}

DWORD DibPaletteSize(const void* dib, size_t size) {
  DibHeader h;
  if (!ReadHeader(dib, size, &h)) return 0;
  return static_cast<DWORD>(NumColors(h)) * (h.core ? 3u : 4u);
}

const BYTE* FindDibBits(const void* dib, size_t size) {
  DibHeader h;
  if (!ReadHeader(dib, size, &h) || h.width <= 0 || h.height == 0) return nullptr;
  const std::uint64_t table = static_cast<std::uint64_t>(NumColors(h)) * (h.core ? 3u : 4u);
  // A negative height marks rows stored top down; only its magnitude matters for the space they
  // need.
  const std::uint64_t rows = static_cast<std::uint64_t>(std::llabs(static_cast<long long>(h.height)));
  const std::uint64_t bitsAt = h.size + table;
  const std::uint64_t image = static_cast<std::uint64_t>(DibRowBytes(static_cast<DWORD>(h.width), h.bitCount));
  // The room is divided by the rows instead of multiplying row bytes by rows, which avoids a large
  // product. For 10 x 3 pixels at 24 bits a row takes 32 bytes, so after a 40-byte header the
  // block must have at least 136 bytes: (136 - 40) / 3 = 32 just passes.
  if (bitsAt > size || (rows != 0 && image > (size - bitsAt) / rows)) return nullptr;
  return static_cast<const BYTE*>(dib) + bitsAt;
}

void InitBitmapInfoHeader(BITMAPINFOHEADER* header, DWORD width, DWORD height, int bits) {
  // Clearing leaves biClrUsed at 0, so the colour table's size follows from the bit count alone.
  std::memset(header, 0, sizeof *header);
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = static_cast<LONG>(width);
  header->biHeight = static_cast<LONG>(height);
  header->biPlanes = 1;
  header->biBitCount = bits <= 1 ? 1 : bits <= 4 ? 4 : bits <= 8 ? 8 : 24;
  header->biCompression = BI_RGB;
  header->biSizeImage = DibRowBytes(width, header->biBitCount) * height;
}

HGLOBAL BitmapToDib(HBITMAP bitmap, HPALETTE palette) {
  BITMAP bm{};
  if (bitmap == nullptr || GetObject(bitmap, sizeof bm, &bm) != static_cast<int>(sizeof bm)) return nullptr;
  BITMAPINFOHEADER header;
  InitBitmapInfoHeader(&header, static_cast<DWORD>(bm.bmWidth), static_cast<DWORD>(bm.bmHeight),
                       bm.bmPlanes * bm.bmBitsPixel);
  // The header just built serves as its own block here, since the table size needs nothing beyond
  // the header.
  const DWORD table = DibPaletteSize(&header, sizeof header);
  // GHND gives movable, zeroed memory, so the handle has to be locked before its bytes can be
  // reached.
  HGLOBAL dib = GlobalAlloc(GHND, sizeof header + table + header.biSizeImage);
  if (dib == nullptr) return nullptr;
  auto* p = static_cast<BYTE*>(GlobalLock(dib));
  std::memcpy(p, &header, sizeof header);
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  HPALETTE old = nullptr;
  // For a bitmap of a palette device, the palette selected in the device context decides which
  // colours GetDIBits writes into the table.
  if (palette != nullptr) {
    old = SelectPalette(screen, palette, FALSE);
    RealizePalette(screen);
  }
  // The header inside the block is passed as the format wanted, so this one call fills both the
  // colour table behind it and the rows. It returns the number of rows copied, 0 on failure.
  const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(header.biHeight), p + sizeof header + table,
                             reinterpret_cast<BITMAPINFO*>(p), DIB_RGB_COLORS);
  if (palette != nullptr) SelectPalette(screen, old, FALSE);
  DeleteDC(screen);
  GlobalUnlock(dib);
  if (rows == 0) {
    GlobalFree(dib);
    return nullptr;
  }
  return dib;
}

HPALETTE GetScreenPalette() {
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  if (screen == nullptr) {
    DibError(6);
    return nullptr;
  }
  // SIZEPALETTE counts the entries of a palette device; where it is 0, the number of fixed colours
  // is used instead.
  int colours = GetDeviceCaps(screen, SIZEPALETTE);
  if (colours == 0) colours = GetDeviceCaps(screen, NUMCOLORS);
  DeleteDC(screen);
  // A true-colour screen has no palette (NUMCOLORS is -1 there).
  if (colours <= 0) return nullptr;
  std::vector<BYTE> block;
  try {
    // LOGPALETTE already contains one entry, so the block has room for one more than is used.
    block.assign(sizeof(LOGPALETTE) + static_cast<size_t>(colours) * sizeof(PALETTEENTRY), 0);
  } catch (const std::bad_alloc&) {
    DibError(5);
    return nullptr;
  }
  auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = static_cast<WORD>(std::min(colours, 0xFFFF));
  for (int i = 0; i < logical->palNumEntries; ++i) {
    // With PC_EXPLICIT the low word of an entry is an index into the system palette, not a colour,
    // so red takes its low byte and green its high byte. Entry 300 (0x012C) becomes red 44, green
    // 1.
    logical->palPalEntry[i].peRed = LOBYTE(i);
    logical->palPalEntry[i].peGreen = HIBYTE(i);
    logical->palPalEntry[i].peBlue = 0;
    logical->palPalEntry[i].peFlags = PC_EXPLICIT;
  }
  return CreatePalette(logical);
}

HGLOBAL CopyWindowToDib(HWND window, int what) {
  if (window == nullptr) return nullptr;
  RECT r{};
  if (what == 1) {
    if (!GetWindowRect(window, &r)) return nullptr;
  } else if (what == 2) {
    if (!GetClientRect(window, &r)) return nullptr;
    // Client coordinates start at the client area's own corner, so both corners are moved to
    // screen coordinates. The pixels are then read from the screen, including whatever covers the
    // window.
    POINT a{r.left, r.top};
    POINT b{r.right, r.bottom};
    ClientToScreen(window, &a);
    ClientToScreen(window, &b);
    r = RECT{a.x, a.y, b.x, b.y};
  } else {
    return nullptr;
  }
  return CopyScreenToDib(r);
}

HGLOBAL CopyScreenToDib(const RECT& rect) {
  if (IsRectEmpty(&rect)) return nullptr;
  HBITMAP bitmap = CopyScreenToBitmap(rect);
  if (bitmap == nullptr) return nullptr;
  // The palette serves only the conversion and is deleted here with the bitmap. Null is fine, as
  // BitmapToDib then selects none.
  HPALETTE palette = GetScreenPalette();
  HGLOBAL dib = BitmapToDib(bitmap, palette);
  if (palette != nullptr) DeleteObject(palette);
  DeleteObject(bitmap);
  return dib;
}

HBITMAP CopyScreenToBitmap(const RECT& rect) {
  if (IsRectEmpty(&rect)) return nullptr;
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  if (screen == nullptr) return nullptr;
  HDC memory = CreateCompatibleDC(screen);
  // Clipping can make the bitmap smaller than the rectangle asked for: left -20 and right 100 give
  // a width of 100. A rectangle wholly off the screen gives null.
  const LONG left = std::max<LONG>(rect.left, 0);
  const LONG top = std::max<LONG>(rect.top, 0);
  const LONG right = std::min<LONG>(rect.right, GetDeviceCaps(screen, HORZRES));
  const LONG bottom = std::min<LONG>(rect.bottom, GetDeviceCaps(screen, VERTRES));
  HBITMAP bitmap = nullptr;
  if (right > left && bottom > top) {
    bitmap = CreateCompatibleBitmap(screen, right - left, bottom - top);
    if (bitmap != nullptr) {
      HGDIOBJ old = SelectObject(memory, bitmap);
      BitBlt(memory, 0, 0, right - left, bottom - top, screen, left, top, SRCCOPY);
      // The bitmap must leave the device context before it is returned, because GetDIBits needs
      // one that is not selected and a selected one cannot be deleted.
      SelectObject(memory, old);
    }
  }
  DeleteDC(memory);
  DeleteDC(screen);
  return bitmap;
}

int PaintDib(HDC dc, const RECT& dest, HGLOBAL dib, const RECT& source, HPALETTE palette) {
  const size_t size = GlobalSize(dib);
  const void* p = GlobalLock(dib);
  if (p == nullptr) return 0;
  const BYTE* bits = FindDibBits(p, size);
  if (bits == nullptr) {
    GlobalUnlock(dib);
    return 0;
  }
  HPALETTE old = nullptr;
  if (palette != nullptr) old = SelectPalette(dc, palette, TRUE);
  SetStretchBltMode(dc, COLORONCOLOR);
  const auto* info = static_cast<const BITMAPINFO*>(p);
  const int destWidth = dest.right - dest.left;
  const int destHeight = dest.bottom - dest.top;
  const int sourceWidth = source.right - source.left;
  const int sourceHeight = source.bottom - source.top;
  int result = 0;
  if (destWidth == sourceWidth && destHeight == sourceHeight) {
    // SetDIBitsToDevice counts the source's y from the bottom row of a bottom-up DIB. With height
    // 100 and source rows 10 to 30, the start is 100 - 30 = 70.
    const LONG height = DibHeight(p, size);
    result = SetDIBitsToDevice(dc, dest.left, dest.top, static_cast<DWORD>(destWidth), static_cast<DWORD>(destHeight),
                               source.left, height - source.bottom, 0, static_cast<UINT>(height), bits, info,
                               DIB_RGB_COLORS);
  } else {
    result = StretchDIBits(dc, dest.left, dest.top, destWidth, destHeight, source.left, source.top, sourceWidth,
                           sourceHeight, bits, info, DIB_RGB_COLORS, SRCCOPY);
  }
  // bits and info point into the locked block, so it is unlocked only after the drawing call.
  GlobalUnlock(dib);
  if (palette != nullptr) SelectPalette(dc, old, TRUE);
  return result;
}

void DibError(int index) {
  const char* text = index >= 0 && index < 28 ? kDibErrors[index] : "Undefined Error!";
  MessageBox(GetFocus(), text, nullptr, MB_ICONERROR | MB_OK);
}

}  // namespace qz
