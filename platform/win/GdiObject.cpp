/*
 * Makes, reads and deletes the GDI objects that handles name. Creators check the description, fill
 * a GdiRecord and pass it to Add, which stores it in the shared table and returns the new handle.
 * The calls that read or delete take the table's lock, look the handle up and work on the record
 * in place before letting the lock go. Device contexts count their holds in the same records, and
 * DeleteObject consults that count before it frees one.
 */
#include "platform/win/GdiObject.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/win/CodePage.h"
#include "platform/win/GdiTable.h"
#include "platform/win/WinConst.h"

using qz::gdi::GdiRecord;
using qz::gdi::GdiTable;

namespace {

// Takes the table's lock itself, and std::mutex is not recursive, so a caller must not already
// hold it.
HGDIOBJ Add(GdiRecord record) {
  GdiTable& t = qz::gdi::Table();
  std::lock_guard<std::mutex> guard(t.lock);
  return qz::gdi::AddObject(t, std::move(record));
}

// A null buffer asks for the size, whatever size says. Otherwise the count is clamped at both
// ends: for a 16-byte description, size 10 copies 10 bytes, size 40 copies 16 and size -1 copies
// none. GetObjectA calls this under the lock, because the description may lie inside a table
// record.
int CopyOut(const void* description, int descriptionSize, int size, LPVOID buffer) {
  if (buffer == nullptr) return descriptionSize;
  int count = std::max(0, std::min(size, descriptionSize));
  std::memcpy(buffer, description, static_cast<size_t>(count));
  return count;
}

}  // namespace

HFONT CreateFontIndirectA(const LOGFONTA* logFont) {
  if (logFont == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  GdiRecord r;
  r.type = OBJ_FONT;
  r.font = *logFont;
  // A name that fills the whole array loses its last byte here, so string functions stop inside
  // it.
  r.font.lfFaceName[LF_FACESIZE - 1] = '\0';
  return static_cast<HFONT>(Add(std::move(r)));
}

HPEN CreatePen(int style, int width, COLORREF color) {
  LOGPEN pen{};
  // A negative style turns into a huge unsigned one, -1 into 0xFFFFFFFF, and so fails the range
  // test in CreatePenIndirect.
  pen.lopnStyle = static_cast<UINT>(style);
  pen.lopnWidth.x = width;
  pen.lopnColor = color;
  return CreatePenIndirect(&pen);
}

HPEN CreatePenIndirect(const LOGPEN* logPen) {
  if (logPen == nullptr || logPen->lopnStyle > PS_INSIDEFRAME) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  GdiRecord r;
  r.type = OBJ_PEN;
  r.pen = *logPen;
  // The stored pen is normalised, so GetObjectA may give back other values than were passed in: y
  // reads as 0 and a width of -3 as 0.
  r.pen.lopnWidth.y = 0;
  if (r.pen.lopnWidth.x < 0) r.pen.lopnWidth.x = 0;
  return static_cast<HPEN>(Add(std::move(r)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  LOGBRUSH brush{};
  brush.lbStyle = BS_SOLID;
  brush.lbColor = color;
  return CreateBrushIndirect(&brush);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* logBrush) {
  if (logBrush == nullptr || (logBrush->lbStyle != BS_SOLID && logBrush->lbStyle != BS_NULL)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  GdiRecord r;
  r.type = OBJ_BRUSH;
  r.brush = *logBrush;
  // Neither accepted style has a hatch, so the field is cleared rather than handed back by
  // GetObjectA.
  r.brush.lbHatch = 0;
  return static_cast<HBRUSH>(Add(std::move(r)));
}

// Repeated calls give the same shared handle. An index in a gap of the numbering, such as 9, gives
// null and leaves the last error alone.
HGDIOBJ GetStockObject(int index) {
  GdiTable& t = qz::gdi::Table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.stock.find(index);
  return it != t.stock.end() ? it->second : nullptr;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (width < 0 || height < 0 || planes != 1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  GdiTable& t = qz::gdi::Table();
  // This test comes before the depth is looked at, so a 0 x 5 bitmap of whatever depth yields the
  // shared default bitmap. That one is a stock object, which DeleteObject leaves in place.
  if (width == 0 || height == 0) {
    std::lock_guard<std::mutex> guard(t.lock);
    return static_cast<HBITMAP>(t.defaultBitmap);
  }
  GdiRecord r;
  r.type = OBJ_BITMAP;
  if (!qz::gdi::MakeBitmap(r.bitmap, width, height, bitsPerPixel)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // The caller's buffer must cover the full padded size: a 3 x 2 bitmap at 24 bits has rows of 10
  // bytes, so 20 bytes are read.
  if (bits != nullptr) std::memcpy(r.bitmap.bits.data(), bits, r.bitmap.bits.size());
  return static_cast<HBITMAP>(Add(std::move(r)));
}

HBITMAP CreateBitmapIndirect(const BITMAP* bitmap) {
  if (bitmap == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // bmWidthBytes is not passed on. The row length is worked out again from width and depth, so the
  // rows at bmBits must have the even padding CreateBitmap expects.
  return CreateBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes, bitmap->bmBitsPixel, bitmap->bmBits);
}

LONG GetBitmapBits(HBITMAP bitmap, LONG count, LPVOID bits) {
  GdiTable& t = qz::gdi::Table();
  std::lock_guard<std::mutex> guard(t.lock);
  GdiRecord* r = qz::gdi::FindObject(t, bitmap);
  if (r == nullptr || r->type != OBJ_BITMAP || bits == nullptr || count < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The cast cannot overflow, since MakeBitmap refuses bitmaps above 0x7FFFFFFF bytes.
  const LONG n = std::min(count, static_cast<LONG>(r->bitmap.bits.size()));
  std::memcpy(bits, r->bitmap.bits.data(), static_cast<size_t>(n));
  return n;
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD count, const void* bits) {
  GdiTable& t = qz::gdi::Table();
  std::lock_guard<std::mutex> guard(t.lock);
  GdiRecord* r = qz::gdi::FindObject(t, bitmap);
  // Stock bitmaps can be read but not written, because one handle is shared by everyone who asked
  // for an empty bitmap.
  if (r == nullptr || r->type != OBJ_BITMAP || r->stock || bits == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const size_t n = std::min(static_cast<size_t>(count), r->bitmap.bits.size());
  std::memcpy(r->bitmap.bits.data(), bits, n);
  return static_cast<LONG>(n);
}

BOOL GdiFlush() { return TRUE; }

BOOL DeleteObject(HGDIOBJ object) {
  GdiTable& t = qz::gdi::Table();
  std::lock_guard<std::mutex> guard(t.lock);
  GdiRecord* r = qz::gdi::FindObject(t, object);
  if (r == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (r->stock) return TRUE;
  // A selected pen, brush or font is only marked: FindObject stops finding it at once, so a second
  // delete returns FALSE, while contexts still reach it through FindHeld until Unhold erases it. A
  // selected bitmap is refused and stays fully usable.
  if (r->selections > 0) {
    if (r->type == OBJ_BITMAP) return FALSE;
    r->deletePending = true;
    return TRUE;
  }
  t.objects.erase(reinterpret_cast<std::uintptr_t>(object));
  return TRUE;
}

int GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
  GdiTable& t = qz::gdi::Table();
  std::lock_guard<std::mutex> guard(t.lock);
  GdiRecord* r = qz::gdi::FindObject(t, object);
  if (r == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  switch (r->type) {
    case OBJ_FONT: return CopyOut(&r->font, sizeof r->font, size, buffer);
    case OBJ_PEN: return CopyOut(&r->pen, sizeof r->pen, size, buffer);
    case OBJ_BRUSH: return CopyOut(&r->brush, sizeof r->brush, size, buffer);
    case OBJ_BITMAP: {
      // The record keeps its pixels in a vector, so a BITMAP is put together for the answer.
      // bmBits stays null; GetBitmapBits is the way to the pixels.
      BITMAP bm{};
      bm.bmWidth = r->bitmap.width;
      bm.bmHeight = r->bitmap.height;
      bm.bmWidthBytes = r->bitmap.widthBytes;
      bm.bmPlanes = r->bitmap.planes;
      bm.bmBitsPixel = r->bitmap.bitsPixel;
      return CopyOut(&bm, sizeof bm, size, buffer);
    }
    default: return 0;
  }
}

DWORD GetObjectType(HGDIOBJ object) {
  GdiTable& t = qz::gdi::Table();
  std::lock_guard<std::mutex> guard(t.lock);
  // Contexts are tried first because FindObject rejects them. An object whose deletion is pending
  // reports 0.
  if (GdiRecord* dc = qz::gdi::FindDc(t, static_cast<HDC>(object))) return dc->type;
  GdiRecord* r = qz::gdi::FindObject(t, object);
  return r != nullptr ? r->type : 0;
}
