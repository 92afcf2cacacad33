/*
 * Makes display and page device contexts, reports their capabilities and copies pixels between
 * contexts, bitmaps and DIBs. Contexts and bitmaps live in the GDI table; pointers into it are
 * used only while the guard from LockedTable is held. A copy from a display context first builds a
 * picture of the screen: ComposeScreen lists the windows, PaintTree walks them parent before
 * child, and PaintWindow fills in each one's pixels. That happens before the table is locked for
 * the copy. A page context draws on a white bitmap of its own.
 */
#include "platform/win/DeviceCaps.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/win/CRuntime.h"
#include "platform/win/CodePage.h"
#include "platform/win/DibFormat.h"
#include "platform/win/GdiTable.h"
#include "platform/win/HookSlot.h"
#include "platform/win/Input.h"
#include "platform/win/WinConst.h"
#include "platform/win/Window.h"
#include "platform/win/WindowState.h"

using qz::gdi::BitmapData;
using qz::gdi::DcData;
using qz::gdi::GdiRecord;
using qz::gdi::GdiTable;
using qz::gdi::FindDcData;
using qz::gdi::TargetOf;

namespace {

// Guards g_frameSource; PaintWindow takes a copy and calls that.
std::mutex g_frameSourceLock;
qz::WindowFrameSource g_frameSource;

// Stores blue, green, red and a zero byte, the order BitmapPixel reads back. Nothing is clipped
// here: the caller passes a position inside a 32-bit bitmap.
void Put(BitmapData& b, LONG x, LONG y, BYTE red, BYTE green, BYTE blue) {
  BYTE* p = b.Pixel32(x, y);
  p[0] = blue;
  p[1] = green;
  p[2] = red;
  p[3] = 0;
}

// The colour of a pixel of a 1- or 32-bit bitmap as 0x00RRGGBB.
DWORD BitmapPixel(const BitmapData& b, LONG x, LONG y) {
  const BYTE* row = b.bits.data() + static_cast<size_t>(y) * static_cast<size_t>(b.widthBytes);
  if (b.bitsPixel == 32) {
    const BYTE* p = row + static_cast<size_t>(x) * 4;
    return static_cast<DWORD>(p[2]) << 16 | static_cast<DWORD>(p[1]) << 8 | p[0];
  }
  // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1 shifted right by 5. A
  // set bit is white, a clear one black.
  if (b.bitsPixel == 1) return (row[x / 8] >> (7 - x % 8) & 1) != 0 ? 0xFFFFFF : 0;
  return 0;
}

// Rectangles that do not meet give an inverted result, such as left 20 and right 10 for 0..10 and
// 20..30; Empty recognises it.
RECT Intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// One window's content at its screen rectangle, inside clip.
void PaintWindow(BitmapData& screen, HWND window, const RECT& at, const RECT& clip) {
  int width = 0;
  int height = 0;
  std::vector<BYTE> rgba;
  const qz::WindowFrameSource source = qz::CopyHook(g_frameSourceLock, g_frameSource);
  // The source runs before the table's lock is taken, so it is not called with that lock held. Its
  // frame counts only if the buffer has four bytes for each pixel (100 by 50 needs 20000);
  // otherwise the window's surface is used.
  const bool frame = source && source(window, &width, &height, &rgba) &&
                     rgba.size() >= static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  std::unique_lock<std::mutex> guard;
  GdiTable& t = qz::gdi::LockedTable(guard);
  // Points into the table, so the guard must stay held until the loop below is done.
  const BitmapData* surface = nullptr;
  if (!frame) {
    auto it = t.windowSurfaces.find(window);
    GdiRecord* r = it != t.windowSurfaces.end() ? qz::gdi::FindHeld(t, it->second) : nullptr;
    if (r != nullptr) surface = &r->bitmap;
  }
  // clip already lies inside at, so sx and sy are not negative: for a window at left 300, screen
  // column 320 reads column 20.
  for (LONG y = clip.top; y < clip.bottom; ++y) {
    for (LONG x = clip.left; x < clip.right; ++x) {
      const LONG sx = x - at.left;
      const LONG sy = y - at.top;
      // Where the frame or surface is smaller than the window, the rest turns black. The frame's
      // fourth byte is ignored.
      if (frame && sx < width && sy < height) {
        const BYTE* p = rgba.data() + (static_cast<size_t>(sy) * static_cast<size_t>(width) + sx) * 4;
        Put(screen, x, y, p[0], p[1], p[2]);
      } else if (surface != nullptr && sx < surface->width && sy < surface->height) {
        const DWORD v = BitmapPixel(*surface, sx, sy);
        Put(screen, x, y, static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v));
      } else {
        Put(screen, x, y, 0, 0, 0);
      }
    }
  }
}

// Siblings are painted in list order, so a later one covers an earlier one. Children come after
// their parent and are clipped to the part of it inside clip. A window that is hidden or wholly
// clipped away takes its whole subtree with it.
void PaintTree(BitmapData& screen, const std::vector<std::pair<HWND, HWND>>& windows, HWND parent, const RECT& clip) {
  for (const auto& w : windows) {
    if (w.second != parent || !IsWindowVisible(w.first)) continue;
    RECT at{};
    // The list was taken earlier, so a window may be gone by now; it is skipped.
    if (!GetWindowRect(w.first, &at)) continue;
    const RECT inside = Intersect(at, clip);
    if (Empty(inside)) continue;
    PaintWindow(screen, w.first, at, inside);
    PaintTree(screen, windows, w.first, inside);
  }
}

// The screen as it shows now; false when the screen size makes no bitmap.
bool ComposeScreen(BitmapData& screen) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  if (!qz::gdi::MakeBitmap(screen, width, height, 32)) return false;
  std::vector<std::pair<HWND, HWND>> windows;  // (window, parent) in creation order
  {
    qz::win::WindowSystem& system = qz::win::System();
    // Held only while the list is copied, so the window functions and the frame source called from
    // PaintTree run without it.
    std::lock_guard<std::mutex> guard(system.lock);
    for (const auto& w : system.windows) {
      if (!w.second.destroying) windows.emplace_back(w.first, w.second.parent);
    }
  }
  // A null parent selects the top-level windows, the roots of the walk.
  PaintTree(screen, windows, nullptr, RECT{0, 0, width, height});
  return true;
}

// Call with the table's lock held and data.bitmap set, since the loop holds the bitmap along with
// the stock pen, brush and font.
HDC AddDc(GdiTable& t, DcData data) {
  GdiRecord r;
  r.type = OBJ_DC;
  r.dc = data;
  r.dc.memory = false;
  r.dc.pen = t.stock[BLACK_PEN];
  r.dc.brush = t.stock[WHITE_BRUSH];
  r.dc.font = t.stock[SYSTEM_FONT];
  for (HGDIOBJ o : {r.dc.pen, r.dc.brush, r.dc.font, r.dc.bitmap}) qz::gdi::Hold(t, o);
  return static_cast<HDC>(qz::gdi::AddObject(t, std::move(r)));
}

}  // namespace

HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR, const DEVMODEA*) {
  const bool display = (driver != nullptr && _stricmp(driver, "DISPLAY") == 0) ||
                       (device != nullptr && _stricmp(device, "DISPLAY") == 0);
  if (!display) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::unique_lock<std::mutex> guard;
  GdiTable& t = qz::gdi::LockedTable(guard);
  DcData data;
  // BitBlt goes by this flag, not by the bitmap, to read the screen.
  data.display = true;
  data.bitmap = t.defaultBitmap;
  return AddDc(t, data);
}

// A page answers with its own bitmap size and resolution, other contexts with the screen's size
// and 96 dots per inch. An unknown handle gives 0 for every index.
int GetDeviceCaps(HDC dc, int index) {
  int width = GetSystemMetrics(SM_CXSCREEN);
  int height = GetSystemMetrics(SM_CYSCREEN);
  int dpiX = 96;
  int dpiY = 96;
  bool page = false;
  {
    std::unique_lock<std::mutex> guard;
    GdiTable& t = qz::gdi::LockedTable(guard);
    DcData* d = FindDcData(t, dc);
    if (d == nullptr) return 0;
    if (d->page) {
      page = true;
      const BitmapData* b = TargetOf(t, *d);
      width = b != nullptr ? b->width : 0;
      height = b != nullptr ? b->height : 0;
      dpiX = d->dpiX;
      dpiY = d->dpiY;
    }
  }
  switch (index) {
    case TECHNOLOGY: return page ? DT_RASPRINTER : DT_RASDISPLAY;
    case HORZRES: return width;
    case VERTRES: return height;
    // Pixels to millimetres at 25.4 to the inch, in 64-bit whole numbers: 1920 pixels at 96 give
    // 487680 / 960 = 508. The divisor is not zero, as CreatePageDC refuses a resolution below 1.
    case HORZSIZE: return static_cast<int>(width * 254LL / (dpiX * 10LL));
    case VERTSIZE: return static_cast<int>(height * 254LL / (dpiY * 10LL));
    case LOGPIXELSX: return dpiX;
    case LOGPIXELSY: return dpiY;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case SIZEPALETTE: return 0;
    case NUMRESERVED: return 0;
    case COLORRES: return 24;
    case RASTERCAPS: return RC_BITBLT | RC_DI_BITMAP | RC_STRETCHDIB;
    default: return 0;
  }
}

int SetStretchBltMode(HDC dc, int mode) {
  // Valid modes start above 0, which leaves 0 free to report failure.
  if (mode < BLACKONWHITE || mode > HALFTONE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::unique_lock<std::mutex> guard;
  GdiTable& t = qz::gdi::LockedTable(guard);
  DcData* d = FindDcData(t, dc);
  if (d == nullptr) return 0;
  return std::exchange(d->stretchMode, mode);
}

int GetStretchBltMode(HDC dc) {
  std::unique_lock<std::mutex> guard;
  GdiTable& t = qz::gdi::LockedTable(guard);
  DcData* d = FindDcData(t, dc);
  return d != nullptr ? d->stretchMode : 0;
}

// Works in three steps: check both contexts, compose the screen if the source is the display, then
// look both up again and copy. Only SRCCOPY is accepted; a width or height of zero succeeds and
// copies nothing.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop) {
  if (rop != SRCCOPY || width < 0 || height < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  bool fromScreen = false;
  {
    std::unique_lock<std::mutex> guard;
    GdiTable& t = qz::gdi::LockedTable(guard);
    DcData* s = FindDcData(t, source);
    if (s == nullptr || FindDcData(t, dest) == nullptr) return FALSE;
    // Copied out because s may not be used once the guard is gone.
    fromScreen = s->display;
  }
  // The screen is composed without the table's lock: composing reads the
  // windows and their frames.
  BitmapData screen;
  if (fromScreen && !ComposeScreen(screen)) return FALSE;
  std::unique_lock<std::mutex> guard;
  GdiTable& t = qz::gdi::LockedTable(guard);
  // The lock was released in between, and another thread may have deleted either context, so the
  // earlier lookups no longer count.
  DcData* d = FindDcData(t, dest);
  DcData* s = FindDcData(t, source);
  if (d == nullptr || s == nullptr) return FALSE;
  BitmapData* target = TargetOf(t, *d);
  // A target that is not 32-bit is left unchanged and the call still succeeds; the same goes for a
  // source of another depth than 1 or 32.
  if (target == nullptr || target->bitsPixel != 32) return TRUE;
  const BitmapData* from = fromScreen ? &screen : TargetOf(t, *s);
  if (from == nullptr || (from->bitsPixel != 32 && from->bitsPixel != 1)) return TRUE;
  // Read first, so that a copy within one bitmap sees the pixels as they were.
  std::vector<std::pair<POINT, DWORD>> pixels;
  for (std::int64_t j = 0; j < height; ++j) {
    // Sums are 64-bit, so coordinates near the int limits do not overflow. Pixels outside either
    // bitmap are skipped: with xSource -5, the first five target columns keep their content.
    const std::int64_t ty = static_cast<std::int64_t>(y) + j;
    const std::int64_t sy = static_cast<std::int64_t>(ySource) + j;
    if (ty < 0 || ty >= target->height || sy < 0 || sy >= from->height) continue;
    for (std::int64_t i = 0; i < width; ++i) {
      const std::int64_t tx = static_cast<std::int64_t>(x) + i;
      const std::int64_t sx = static_cast<std::int64_t>(xSource) + i;
      if (tx < 0 || tx >= target->width || sx < 0 || sx >= from->width) continue;
      pixels.push_back({POINT{static_cast<LONG>(tx), static_cast<LONG>(ty)},
                        BitmapPixel(*from, static_cast<LONG>(sx), static_cast<LONG>(sy))});
    }
  }
  for (const auto& p : pixels) {
    Put(*target, p.first.x, p.first.y, static_cast<BYTE>(p.second >> 16), static_cast<BYTE>(p.second >> 8),
        static_cast<BYTE>(p.second));
  }
  return TRUE;
}

// Scales by picking one source pixel for each target pixel, without blending. Sizes of zero or
// less are refused, so there is no mirroring. The result is srcHeight even when clipping leaves
// nothing to draw.
int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  qz::gdi::DibLayout dib;
  if (info == nullptr || bits == nullptr || usage != DIB_RGB_COLORS || rop != SRCCOPY || destWidth <= 0 ||
      destHeight <= 0 || srcWidth <= 0 || srcHeight <= 0 || !qz::gdi::DescribeDib(info->bmiHeader, &dib)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The colour table starts right after the header, whose length is biSize and may exceed the
  // basic structure.
  const auto* palette = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + info->bmiHeader.biSize);
  std::unique_lock<std::mutex> guard;
  GdiTable& t = qz::gdi::LockedTable(guard);
  DcData* d = FindDcData(t, dc);
  if (d == nullptr) return 0;
  BitmapData* target = TargetOf(t, *d);
  if (target == nullptr || target->bitsPixel != 32) return srcHeight;
  const auto* base = static_cast<const BYTE*>(bits);
  // Cuts the loops to the target beforehand: yDest -10 starts at row 10, and yDest 90 on a target
  // 100 high ends before row 10. A rectangle wholly outside gives an empty range.
  const std::int64_t jFrom = std::max<std::int64_t>(0, -static_cast<std::int64_t>(yDest));
  const std::int64_t jTo = std::min<std::int64_t>(destHeight, static_cast<std::int64_t>(target->height) - yDest);
  const std::int64_t iFrom = std::max<std::int64_t>(0, -static_cast<std::int64_t>(xDest));
  const std::int64_t iTo = std::min<std::int64_t>(destWidth, static_cast<std::int64_t>(target->width) - xDest);
  for (std::int64_t j = jFrom; j < jTo; ++j) {
    // The source row under this row's centre, counted from the rectangle's top.
    const std::int64_t down = (2 * j + 1) * srcHeight / (2 * static_cast<std::int64_t>(destHeight));
    // Shrinking 4 rows to 2 gives down = 1 and 3. A bottom-up DIB stores its last row first, so
    // there ySrc counts from the bottom: with ySrc 0 and srcHeight 4, down 1 reads stored row 2.
    const std::int64_t row = dib.topDown ? ySrc + down : ySrc + (srcHeight - 1 - down);
    // Target rows whose source row falls outside the DIB keep their old content.
    if (row < 0 || row >= dib.height) continue;
    const BYTE* source = base + static_cast<std::uint64_t>(row) * dib.stride;
    for (std::int64_t i = iFrom; i < iTo; ++i) {
      // Same centre rule across: stretching 2 columns to 4 reads 0, 0, 1, 1.
      const std::int64_t column = xSrc + (2 * i + 1) * srcWidth / (2 * static_cast<std::int64_t>(destWidth));
      if (column < 0 || column >= dib.width) continue;
      const DWORD v = qz::gdi::DibPixel(dib, source, static_cast<LONG>(column), palette);
      Put(*target, static_cast<LONG>(xDest + i), static_cast<LONG>(yDest + j), static_cast<BYTE>(v >> 16),
          static_cast<BYTE>(v >> 8), static_cast<BYTE>(v));
    }
  }
  return srcHeight;
}

// With null bits it fills in the header and returns TRUE; with a buffer it copies rows and returns
// their number. A caller can thus ask for the size first and then for the pixels.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage) {
  if (info == nullptr || usage != DIB_RGB_COLORS || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::unique_lock<std::mutex> guard;
  GdiTable& t = qz::gdi::LockedTable(guard);
  // The context only has to exist; the pixels come from the bitmap argument.
  if (FindDcData(t, dc) == nullptr) return 0;
  GdiRecord* r = qz::gdi::FindHeld(t, bitmap);
  if (r == nullptr || r->type != OBJ_BITMAP) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  const BitmapData& b = r->bitmap;
  BITMAPINFOHEADER& h = info->bmiHeader;
  if (bits == nullptr) {
    h.biWidth = b.width;
    h.biHeight = b.height;
    h.biPlanes = 1;
    // A depth set by the caller is kept, and the image size below is worked out for it.
    if (h.biBitCount == 0) h.biBitCount = b.bitsPixel;
    h.biCompression = BI_RGB;
    // Rows are padded to four bytes: 5 pixels at 24 bits are 120 bits, rounded up to 16 bytes, so
    // 10 rows need 160.
    h.biSizeImage = static_cast<DWORD>((static_cast<std::uint64_t>(b.width) * h.biBitCount + 31) / 32 * 4 *
                                       static_cast<std::uint64_t>(b.height));
    return TRUE;
  }
  // No scaling: the header must match the bitmap's width and height. The sign of the height
  // chooses the row order, negative for top row first.
  if ((h.biBitCount != 24 && h.biBitCount != 32) || h.biCompression != BI_RGB || h.biWidth != b.width ||
      (h.biHeight != b.height && h.biHeight != -b.height) || (b.bitsPixel != 32 && b.bitsPixel != 1)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const bool topDown = h.biHeight < 0;
  const std::uint64_t stride = (static_cast<std::uint64_t>(b.width) * h.biBitCount + 31) / 32 * 4;
  // The 64-bit sum cannot wrap for a huge line count. A start at or past the height leaves the
  // loop empty, and the result is 0.
  const std::uint64_t end = std::min<std::uint64_t>(static_cast<std::uint64_t>(start) + lines, b.height);
  auto* out = static_cast<BYTE*>(bits);
  UINT copied = 0;
  for (std::uint64_t row = start; row < end; ++row, ++copied) {
    // Stored row `row` of the DIB shows bitmap row y (top row first).
    const LONG y = static_cast<LONG>(topDown ? row : b.height - 1 - row);
    // The first row asked for lands at the start of the buffer, which therefore needs room only
    // for the rows copied.
    BYTE* p = out + (row - start) * stride;
    // Clears the padding and, at 32 bits, the fourth byte of each pixel, which the loop below does
    // not write.
    std::memset(p, 0, static_cast<size_t>(stride));
    for (LONG x = 0; x < b.width; ++x) {
      const DWORD v = BitmapPixel(b, x, y);
      BYTE* q = p + static_cast<size_t>(x) * (h.biBitCount / 8);
      q[0] = static_cast<BYTE>(v);
      q[1] = static_cast<BYTE>(v >> 8);
      q[2] = static_cast<BYTE>(v >> 16);
    }
  }
  return static_cast<int>(copied);
}

namespace qz {

HDC CreatePageDC(int width, int height, int dpiX, int dpiY) {
  if (width <= 0 || height <= 0 || dpiX <= 0 || dpiY <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  GdiRecord page;
  page.type = OBJ_BITMAP;
  page.stock = true;  // freed with the page, never by DeleteObject
  if (!gdi::MakeBitmap(page.bitmap, width, height, 32)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // All bytes 0xFF make blank white paper.
  std::fill(page.bitmap.bits.begin(), page.bitmap.bits.end(), static_cast<BYTE>(0xFF));
  std::unique_lock<std::mutex> guard;
  GdiTable& t = qz::gdi::LockedTable(guard);
  DcData data;
  data.page = true;
  data.dpiX = dpiX;
  data.dpiY = dpiY;
  // The bitmap enters the table before the context, since AddDc needs its handle; both happen
  // under one lock.
  data.bitmap = gdi::AddObject(t, std::move(page));
  return AddDc(t, data);
}

HBITMAP GetPageBitmap(HDC page) {
  std::unique_lock<std::mutex> guard;
  GdiTable& t = qz::gdi::LockedTable(guard);
  GdiRecord* r = gdi::FindDc(t, page);
  // The bitmap belongs to the page and goes with it, so the handle must not be used after the page
  // is deleted.
  return r != nullptr && r->dc.page ? static_cast<HBITMAP>(r->dc.bitmap) : nullptr;
}

WindowFrameSource SetWindowFrameSource(WindowFrameSource source) {
  // A PaintWindow already under way works on its own copy, so the previous source may still be
  // called after this returns.
  return ExchangeHook(g_frameSourceLock, g_frameSource, std::move(source));
}

}  // namespace qz
