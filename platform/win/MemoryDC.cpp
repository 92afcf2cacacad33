/*
 * Implements device contexts as records in the shared GDI table, each naming its selected pen,
 * brush, font and bitmap by handle. A drawing call locks the table, finds the DC, resolves its
 * bitmap with TargetOf, gathers pen and brush settings with ToolsOf and passes them to the raster
 * routines, while the pixel calls write bytes themselves. Selected objects are counted through
 * Hold and Unhold, so each change of a slot must keep the two in balance. Window surfaces are
 * bitmaps kept in a map by window and shared by that window's DCs.
 */
#include "platform/win/MemoryDC.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <utility>

#include "platform/win/CodePage.h"
#include "platform/win/DibFormat.h"
#include "platform/win/GdiTable.h"
#include "platform/win/Raster.h"
#include "platform/win/WinConst.h"
#include "platform/win/Window.h"

using qz::gdi::BitmapData;
using qz::gdi::DcData;
using qz::gdi::GdiRecord;
using qz::gdi::GdiTable;
using qz::gdi::FindDcData;
using qz::gdi::TargetOf;

namespace {

// Fills the slots with the stock tools and the given bitmap, and holds each one to match the
// Unhold calls in DeleteDC.
HDC AddDc(GdiTable& t, bool memory, HWND window, HGDIOBJ bitmap) {
  GdiRecord r;
  r.type = memory ? OBJ_MEMDC : OBJ_DC;
  r.dc.memory = memory;
  r.dc.window = window;
  r.dc.pen = t.stock[BLACK_PEN];
  r.dc.brush = t.stock[WHITE_BRUSH];
  r.dc.font = t.stock[SYSTEM_FONT];
  r.dc.bitmap = bitmap;
  for (HGDIOBJ o : {r.dc.pen, r.dc.brush, r.dc.font, r.dc.bitmap}) qz::gdi::Hold(t, o);
  return static_cast<HDC>(qz::gdi::AddObject(t, std::move(r)));
}

// Reads the selected tools afresh for each drawing call. A pen or brush that can't be found leaves
// the defaults of PaintTools in place.
qz::gdi::PaintTools ToolsOf(GdiTable& t, const DcData& dc) {
  qz::gdi::PaintTools tools;
  tools.rop2 = dc.rop2;
  if (GdiRecord* pen = qz::gdi::FindHeld(t, dc.pen)) {
    tools.pen = pen->pen.lopnStyle != PS_NULL;
    tools.penColor = pen->pen.lopnColor;
    // A pen of width 0 draws one pixel wide.
    tools.penWidth = std::max<LONG>(pen->pen.lopnWidth.x, 1);
    tools.insideFrame = pen->pen.lopnStyle == PS_INSIDEFRAME;
  }
  if (GdiRecord* brush = qz::gdi::FindHeld(t, dc.brush)) {
    tools.brush = brush->brush.lbStyle != BS_NULL;
    tools.brushColor = brush->brush.lbColor;
  }
  return tools;
}

bool InRange(std::int64_t v) { return v >= -qz::gdi::kMaxCoordinate && v <= qz::gdi::kMaxCoordinate; }

// Covers a missing bitmap, another pixel format and a point outside in one test, so SetPixel and
// GetPixel may touch the four bytes after it.
bool Paintable(const BitmapData* b, int x, int y) {
  return b != nullptr && b->bitsPixel == 32 && x >= 0 && y >= 0 && x < b->width && y < b->height;
}

// Frees the window's surface now, or once the last DC on it is deleted.
void DropSurface(GdiTable& t, std::map<HWND, HBITMAP>::iterator it) {
  // The handle is copied first because the erase invalidates the iterator. After the erase a new
  // DC can no longer pick this bitmap up.
  HGDIOBJ bitmap = it->second;
  t.windowSurfaces.erase(it);
  GdiRecord* r = qz::gdi::FindHeld(t, bitmap);
  if (r == nullptr) return;
  if (r->selections > 0) {
    r->deletePending = true;
  } else {
    t.objects.erase(reinterpret_cast<std::uintptr_t>(bitmap));
  }
}

}  // namespace

HDC CreateCompatibleDC(HDC) {
  std::unique_lock<std::mutex> guard;
  GdiTable& t = qz::gdi::LockedTable(guard);
  return AddDc(t, true, nullptr, t.defaultBitmap);
}

BOOL DeleteDC(HDC dc) {
  std::unique_lock<std::mutex> guard;
  GdiTable& t = qz::gdi::LockedTable(guard);
  DcData* d = FindDcData(t, dc);
  if (d == nullptr) return FALSE;
  // A copy is needed because the erase destroys the record that d points into, while its handles
  // are still to be released.
  const DcData held = *d;
  t.objects.erase(reinterpret_cast<std::uintptr_t>(dc));
  for (HGDIOBJ o : {held.pen, held.brush, held.font, held.bitmap}) qz::gdi::Unhold(t, o);
  // A page's bitmap lives as long as the page.
  if (held.page) t.objects.erase(reinterpret_cast<std::uintptr_t>(held.bitmap));
  return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  UINT bits = 32;
  {
    // The inner block ends the table lock before CreateBitmap is called.
    std::unique_lock<std::mutex> guard;
    GdiTable& t = qz::gdi::LockedTable(guard);
    DcData* d = FindDcData(t, dc);
    if (d == nullptr) return nullptr;
    BitmapData* target = TargetOf(t, *d);
    // A new memory DC still holds the monochrome stock bitmap, so asking it for a compatible
    // bitmap gives 1 bit a pixel; a window DC gives 32.
    if (d->memory && target != nullptr && target->bitsPixel == 1) bits = 1;
  }
  return CreateBitmap(width, height, 1, bits, nullptr);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  std::unique_lock<std::mutex> guard;
  GdiTable& t = qz::gdi::LockedTable(guard);
  DcData* d = FindDcData(t, dc);
  GdiRecord* r = qz::gdi::FindObject(t, object);
  if (d == nullptr || r == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  HGDIOBJ* slot = nullptr;
  switch (r->type) {
    case OBJ_PEN: slot = &d->pen; break;
    case OBJ_BRUSH: slot = &d->brush; break;
    case OBJ_FONT: slot = &d->font; break;
    case OBJ_BITMAP:
      slot = &d->bitmap;
      // The bitmap refusals return null without setting an error code, unlike a bad handle.
      if (!d->memory || (r->bitmap.bitsPixel != 1 && r->bitmap.bitsPixel != 32)) return nullptr;
      // Stock bitmaps may be selected into several DCs at once; other bitmaps belong to one DC at
      // a time. Selecting the bitmap this DC already has passes here and ends at the equality test
      // below.
      if (!r->stock && r->selections > 0 && *slot != object) return nullptr;  // in another DC
      break;
    default: return nullptr;
  }
  HGDIOBJ previous = *slot;
  // Nothing changes, so the hold count must not change either.
  if (previous == object) return previous;
  qz::gdi::Hold(t, object);
  *slot = object;
  qz::gdi::Unhold(t, previous);
  return previous;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  std::unique_lock<std::mutex> guard;
  GdiTable& t = qz::gdi::LockedTable(guard);
  DcData* d = FindDcData(t, dc);
  if (d == nullptr) return nullptr;
  switch (type) {
    case OBJ_PEN: return d->pen;
    case OBJ_BRUSH: return d->brush;
    case OBJ_FONT: return d->font;
    case OBJ_BITMAP: return d->bitmap;
    default: return nullptr;
  }
}

int SetROP2(HDC dc, int rop2) {
  std::unique_lock<std::mutex> guard;
  GdiTable& t = qz::gdi::LockedTable(guard);
  DcData* d = FindDcData(t, dc);
  if (d == nullptr) return 0;
  // Valid operations run from 1 to 16, which leaves 0 free to report failure.
  if (rop2 < R2_BLACK || rop2 > R2_LAST) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return std::exchange(d->rop2, rop2);
}

int GetROP2(HDC dc) {
  std::unique_lock<std::mutex> guard;
  GdiTable& t = qz::gdi::LockedTable(guard);
  DcData* d = FindDcData(t, dc);
  return d != nullptr ? d->rop2 : 0;
}

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
  std::unique_lock<std::mutex> guard;
  GdiTable& t = qz::gdi::LockedTable(guard);
  DcData* d = FindDcData(t, dc);
  if (d == nullptr) return FALSE;
  // MoveToEx and LineTo both check before they store, so a line's starting point is already within
  // the coordinate limit.
  if (!InRange(x) || !InRange(y)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (previous != nullptr) *previous = d->position;
  d->position = POINT{x, y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, LPPOINT position) {
  std::unique_lock<std::mutex> guard;
  GdiTable& t = qz::gdi::LockedTable(guard);
  DcData* d = FindDcData(t, dc);
  if (d == nullptr || position == nullptr) return FALSE;
  *position = d->position;
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  std::unique_lock<std::mutex> guard;
  GdiTable& t = qz::gdi::LockedTable(guard);
  DcData* d = FindDcData(t, dc);
  if (d == nullptr) return FALSE;
  if (!InRange(x) || !InRange(y)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const POINT to{x, y};
  // Without a target nothing is painted, yet the position still moves and the call succeeds.
  if (BitmapData* target = TargetOf(t, *d)) qz::gdi::PaintLine(*target, ToolsOf(t, *d), d->position, to);
  d->position = to;
  return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  std::unique_lock<std::mutex> guard;
  GdiTable& t = qz::gdi::LockedTable(guard);
  DcData* d = FindDcData(t, dc);
  if (d == nullptr) return FALSE;
  if (!InRange(left) || !InRange(top) || !InRange(right) || !InRange(bottom)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (BitmapData* target = TargetOf(t, *d)) qz::gdi::PaintRectangle(*target, ToolsOf(t, *d), left, top, right, bottom);
  return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
  std::unique_lock<std::mutex> guard;
  GdiTable& t = qz::gdi::LockedTable(guard);
  DcData* d = FindDcData(t, dc);
  if (d == nullptr) return FALSE;
  if (points == nullptr || count < 2) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // All points are checked before any painting, so one bad point leaves the bitmap untouched.
  for (int i = 0; i < count; ++i) {
    if (!InRange(points[i].x) || !InRange(points[i].y)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
  }
  if (BitmapData* target = TargetOf(t, *d)) qz::gdi::PaintPolygon(*target, ToolsOf(t, *d), points, count);
  return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  std::unique_lock<std::mutex> guard;
  GdiTable& t = qz::gdi::LockedTable(guard);
  DcData* d = FindDcData(t, dc);
  if (d == nullptr) return CLR_INVALID;
  BitmapData* target = TargetOf(t, *d);
  if (!Paintable(target, x, y)) return CLR_INVALID;
  // Pixels are stored blue, green, red, zero, whereas a COLORREF has red in its low byte: RGB(255,
  // 0, 0) is 0x000000FF and is stored as 00 00 FF 00. The colour is written directly, whatever the
  // DC's raster operation.
  BYTE* p = target->Pixel32(x, y);
  p[0] = GetBValue(color);
  p[1] = GetGValue(color);
  p[2] = GetRValue(color);
  p[3] = 0;
  // The top byte is not stored, so it is dropped here too and the result equals what GetPixel
  // would read.
  return color & 0x00FFFFFF;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  std::unique_lock<std::mutex> guard;
  GdiTable& t = qz::gdi::LockedTable(guard);
  DcData* d = FindDcData(t, dc);
  if (d == nullptr) return CLR_INVALID;
  BitmapData* target = TargetOf(t, *d);
  if (!Paintable(target, x, y)) return CLR_INVALID;
  const BYTE* p = target->Pixel32(x, y);
  return RGB(p[2], p[1], p[0]);
}

// Works out the visible columns and rows first, then copies pixel by pixel with no further bounds
// test on the target. The source may arrive in bands: a call paints just the rows it was given.
int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                      UINT scanLines, const void* bits, const BITMAPINFO* info, UINT colorUse) {
  qz::gdi::DibLayout dib;
  if (info == nullptr || bits == nullptr || colorUse != DIB_RGB_COLORS || scanLines == 0 ||
      !qz::gdi::DescribeDib(info->bmiHeader, &dib)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The colour table starts biSize bytes after the start of the header, so a longer header moves
  // it along.
  const auto* palette =
      reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + info->bmiHeader.biSize);
  std::unique_lock<std::mutex> guard;
  GdiTable& t = qz::gdi::LockedTable(guard);
  DcData* d = FindDcData(t, dc);
  if (d == nullptr) return 0;
  BitmapData* target = TargetOf(t, *d);
  // A bitmap of another depth is left alone, but the call still counts as a success.
  if (target == nullptr || target->bitsPixel != 32) return static_cast<int>(scanLines);

  const auto* base = static_cast<const BYTE*>(bits);
  const std::int64_t first = startScan;
  // One past the last row that was both supplied and part of the image: startScan 10 with 5 rows
  // of a 12-row image ends at 12.
  const std::int64_t end = std::min<std::int64_t>(first + scanLines, dib.height);
  const std::int64_t h = height;
  // Clips rows at the top: yDest of -5 starts at j = 5. The sums use 64 bits because negating the
  // smallest int would overflow.
  const std::int64_t jFrom = std::max<std::int64_t>(0, -static_cast<std::int64_t>(yDest));
  // Clips rows at the bottom: 20 rows placed at yDest 90 on a bitmap 100 high stop at j = 10.
  const std::int64_t jTo = std::min<std::int64_t>(h, static_cast<std::int64_t>(target->height) - yDest);
  // The first column must lie inside both images, so xDest -3 with xSrc -5 starts at i = 5.
  const std::int64_t iFrom =
      std::max<std::int64_t>({0, -static_cast<std::int64_t>(xDest), -static_cast<std::int64_t>(xSrc)});
  // The tightest of three limits wins: width 50, a target 100 wide with xDest 80 and an image 30
  // wide with xSrc 5 give min(50, 20, 25) = 20.
  const std::int64_t iTo = std::min<std::int64_t>(
      {static_cast<std::int64_t>(width), static_cast<std::int64_t>(target->width) - xDest,
       static_cast<std::int64_t>(dib.width) - xSrc});
  // Bottom-up images are read in reverse: with ySrc 0 and height 4, j = 0 shows stored row 3 and j
  // = 3 shows row 0.
  for (std::int64_t j = jFrom; j < jTo; ++j) {
    // The stored row shown on destination row j.
    const std::int64_t row = dib.topDown ? ySrc + j : ySrc + (h - 1 - j);
    // Skips rows outside the supplied band, which also keeps row - first from being negative in
    // the unsigned offset below.
    if (row < first || row >= end) continue;
    // bits begins at row startScan, not row 0: with startScan 8, row 10 lies two strides in.
    const BYTE* source = base + static_cast<std::uint64_t>(row - first) * dib.stride;
    for (std::int64_t i = iFrom; i < iTo; ++i) {
      const DWORD v = qz::gdi::DibPixel(dib, source, static_cast<LONG>(xSrc + i), palette);
      BYTE* p = target->Pixel32(static_cast<LONG>(xDest + i), static_cast<LONG>(yDest + j));
      p[0] = static_cast<BYTE>(v);
      p[1] = static_cast<BYTE>(v >> 8);
      p[2] = static_cast<BYTE>(v >> 16);
      p[3] = 0;
    }
  }
  return static_cast<int>(scanLines);
}

namespace qz {

HDC CreateWindowSurfaceDC(HWND window) {
  RECT client;
  // The client size is read before the table is locked.
  if (window == nullptr || !GetClientRect(window, &client)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  std::unique_lock<std::mutex> guard;
  GdiTable& t = qz::gdi::LockedTable(guard);
  for (auto it = t.windowSurfaces.begin(); it != t.windowSurfaces.end();) {
    // Steps on before the drop, since DropSurface erases the entry. This sweep clears the surfaces
    // of windows that no longer exist, whichever window the call is for.
    auto here = it++;
    if (!IsWindow(here->first)) DropSurface(t, here);
  }
  // If MakeBitmap fails, the DC is still created but holds the default bitmap, and no surface is
  // recorded for the window.
  HGDIOBJ surface = t.defaultBitmap;
  auto it = t.windowSurfaces.find(window);
  GdiRecord* current = it != t.windowSurfaces.end() ? gdi::FindObject(t, it->second) : nullptr;
  // A client rectangle starts at (0, 0), so right and bottom are its width and height.
  if (current != nullptr && current->bitmap.width == client.right && current->bitmap.height == client.bottom) {
    surface = it->second;
  } else {
    // DCs already open on the old surface keep drawing into it, while the new DC gets the new one.
    if (it != t.windowSurfaces.end()) DropSurface(t, it);
    GdiRecord r;
    r.type = OBJ_BITMAP;
    r.stock = true;  // the host reads it but never frees it
    if (gdi::MakeBitmap(r.bitmap, client.right, client.bottom, 32)) {
      surface = gdi::AddObject(t, std::move(r));
      t.windowSurfaces[window] = static_cast<HBITMAP>(surface);
    }
  }
  return AddDc(t, false, window, surface);
}

HWND WindowOfSurfaceDC(HDC dc) {
  std::unique_lock<std::mutex> guard;
  GdiTable& t = qz::gdi::LockedTable(guard);
  GdiRecord* r = gdi::FindDc(t, dc);
  // The memory test comes first, so a memory DC gives null without its window field being
  // consulted.
  return r != nullptr && !r->dc.memory ? r->dc.window : nullptr;
}

HBITMAP GetWindowSurface(HWND window) {
  std::unique_lock<std::mutex> guard;
  GdiTable& t = qz::gdi::LockedTable(guard);
  // Just a lookup: after a resize it still gives the old surface until CreateWindowSurfaceDC runs
  // again for that window.
  auto it = t.windowSurfaces.find(window);
  return it != t.windowSurfaces.end() ? it->second : nullptr;
}

}  // namespace qz
