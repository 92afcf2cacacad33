/*
 * Keeps the GDI records in one map keyed by handle value and sets the rules for finding and
 * freeing them. The first call of Table builds the map with its stock objects; callers then lock
 * it and look records up. FindObject gives live objects other than contexts, FindDc gives
 * contexts, and FindHeld gives whatever the map still has. Hold and Unhold keep the count that
 * lets a deleted object live on until its last context lets go. A record pointer is good until
 * that record is erased, so it must not outlive the lock.
 */
#include "platform/win/GdiTable.h"

#include <cstring>
#include <new>
#include <utility>

#include "platform/win/CodePage.h"
#include "platform/win/WinConst.h"

namespace qz {
namespace gdi {

namespace {

std::uintptr_t Key(HGDIOBJ object) { return reinterpret_cast<std::uintptr_t>(object); }

GdiRecord StockPen(UINT style, COLORREF color) {
  GdiRecord r;
  r.type = OBJ_PEN;
  r.pen.lopnStyle = style;
  r.pen.lopnWidth.x = 1;
  r.pen.lopnColor = color;
  return r;
}

GdiRecord StockBrush(UINT style, COLORREF color) {
  GdiRecord r;
  r.type = OBJ_BRUSH;
  r.brush.lbStyle = style;
  r.brush.lbColor = color;
  return r;
}

GdiRecord StockFont(LONG height, LONG weight, const char* face) {
  GdiRecord r;
  r.type = OBJ_FONT;
  r.font.lfHeight = height;
  r.font.lfWeight = weight;
  r.font.lfCharSet = HANGUL_CHARSET;
  // Copies at most 31 bytes into a zero-filled array, so the terminator is there even for a longer
  // name.
  std::strncpy(r.font.lfFaceName, face, LF_FACESIZE - 1);
  return r;
}

}  // namespace

bool MakeBitmap(BitmapData& bitmap, LONG width, LONG height, UINT bitsPixel) {
  switch (bitsPixel) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  if (width <= 0 || height <= 0) return false;
  // Rounds the row up to whole 16-bit words: 3 pixels at 24 bits are 72 bits, (72 + 15) / 16 = 5
  // words, 10 bytes. The width is widened first because width times depth can exceed 32 bits.
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bitsPixel + 15) / 16 * 2;
  // With the row tested first, the product with the height stays well within 64 bits.
  if (rowBytes > kMaxBitmapBytes || rowBytes * static_cast<std::uint64_t>(height) > kMaxBitmapBytes) return false;
  try {
    // The fields are set after this succeeds, so a failed allocation leaves the old width, height
    // and format in place.
    bitmap.bits.assign(static_cast<size_t>(rowBytes * static_cast<std::uint64_t>(height)), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  bitmap.width = width;
  bitmap.height = height;
  bitmap.widthBytes = static_cast<LONG>(rowBytes);
  bitmap.planes = 1;
  bitmap.bitsPixel = static_cast<WORD>(bitsPixel);
  return true;
}

GdiTable::GdiTable() {
  // Passes *this to AddObject instead of calling Table, whose static is still being initialised
  // while this constructor runs. The stock objects therefore take the first handles: WHITE_BRUSH
  // gets 0x0A000010, LTGRAY_BRUSH 0x0A000014.
  auto stockObject = [this](int index, GdiRecord r) {
    r.stock = true;
    stock[index] = AddObject(*this, std::move(r));
  };
  stockObject(WHITE_BRUSH, StockBrush(BS_SOLID, RGB(255, 255, 255)));
  stockObject(LTGRAY_BRUSH, StockBrush(BS_SOLID, RGB(192, 192, 192)));
  stockObject(GRAY_BRUSH, StockBrush(BS_SOLID, RGB(128, 128, 128)));
  stockObject(DKGRAY_BRUSH, StockBrush(BS_SOLID, RGB(64, 64, 64)));
  stockObject(BLACK_BRUSH, StockBrush(BS_SOLID, RGB(0, 0, 0)));
  stockObject(NULL_BRUSH, StockBrush(BS_NULL, 0));
  stockObject(WHITE_PEN, StockPen(PS_SOLID, RGB(255, 255, 255)));
  stockObject(BLACK_PEN, StockPen(PS_SOLID, RGB(0, 0, 0)));
  stockObject(NULL_PEN, StockPen(PS_NULL, 0));
  stockObject(SYSTEM_FONT, StockFont(16, FW_BOLD, "System"));
  stockObject(DEFAULT_GUI_FONT, StockFont(-12, FW_NORMAL, "MS Shell Dlg"));

  GdiRecord mono;
  mono.type = OBJ_BITMAP;
  mono.stock = true;
  MakeBitmap(mono.bitmap, 1, 1, 1);
  defaultBitmap = AddObject(*this, std::move(mono));
}

GdiTable& Table() {
  static GdiTable* table = new GdiTable;  // usable from static destructors
  return *table;
}

HGDIOBJ AddObject(GdiTable& table, GdiRecord record) {
  const std::uintptr_t key = table.next;
  table.next += 4;
  table.objects.emplace(key, std::move(record));
  return reinterpret_cast<HGDIOBJ>(key);
}

GdiRecord* FindObject(GdiTable& table, HGDIOBJ handle) {
  auto it = table.objects.find(Key(handle));
  // A record waiting for its last deselection counts as gone here, so a deleted handle cannot be
  // used anew although the record still exists.
  if (it == table.objects.end() || it->second.deletePending) return nullptr;
  if (it->second.type == OBJ_DC || it->second.type == OBJ_MEMDC) return nullptr;
  return &it->second;
}

GdiRecord* FindDc(GdiTable& table, HDC dc) {
  auto it = table.objects.find(Key(dc));
  if (it == table.objects.end()) return nullptr;
  if (it->second.type != OBJ_DC && it->second.type != OBJ_MEMDC) return nullptr;
  return &it->second;
}

GdiRecord* FindHeld(GdiTable& table, HGDIOBJ handle) {
  auto it = table.objects.find(Key(handle));
  return it != table.objects.end() ? &it->second : nullptr;
}

void Hold(GdiTable& table, HGDIOBJ object) {
  auto it = table.objects.find(Key(object));
  if (it != table.objects.end()) ++it->second.selections;
}

void Unhold(GdiTable& table, HGDIOBJ object) {
  auto it = table.objects.find(Key(object));
  if (it == table.objects.end()) return;
  GdiRecord& r = it->second;
  // Example: a pen held by two contexts and then deleted goes from 2 to 1 and stays, then from 1
  // to 0 and is erased. Without a pending deletion it stays in the table at 0.
  if (--r.selections <= 0 && r.deletePending) table.objects.erase(it);
}

// The guard must not already hold this lock: the new lock is taken before the old one would be
// released.
GdiTable& LockedTable(std::unique_lock<std::mutex>& guard) {
  GdiTable& t = Table();
  guard = std::unique_lock<std::mutex>(t.lock);
  return t;
}

DcData* FindDcData(GdiTable& table, HDC dc) {
  GdiRecord* r = FindDc(table, dc);
  if (r == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return &r->dc;
}

// Gives the bitmap at whatever depth it has, so check for 32 bits before using Pixel32 on it.
BitmapData* TargetOf(GdiTable& table, const DcData& dc) {
  GdiRecord* r = FindHeld(table, dc.bitmap);
  return r != nullptr ? &r->bitmap : nullptr;
}

}  // namespace gdi
}  // namespace qz
