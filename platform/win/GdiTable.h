// The table of GDI objects and device contexts that the GDI calls share
// (platform/win/GdiObject.h, MemoryDC.h, BitmapResource.h). Internal to the
// platform layer.
//
// Handles count up from 0x0A000010 in steps of 4 and are never reused, so a
// stale handle names nothing. Every function here expects the caller to hold
// the table's lock.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/win/BitmapInfo.h"
#include "platform/win/GdiObject.h"
#include "platform/win/Palette.h"
#include "platform/win/WinTypes.h"

namespace qz {
namespace gdi {

// A device-dependent bitmap: rows top row first, widthBytes each (even).
struct BitmapData {
  LONG width = 0;
  LONG height = 0;
  LONG widthBytes = 0;
  WORD planes = 1;
  WORD bitsPixel = 1;
  std::vector<BYTE> bits;

  // The 32-bit pixel at (x, y), blue first; x and y inside, 32-bit bitmaps only.
  BYTE* Pixel32(LONG x, LONG y) {
    return bits.data() + static_cast<size_t>(y) * static_cast<size_t>(widthBytes) + static_cast<size_t>(x) * 4;
  }
};

// The largest bitmap made, in bytes: its size must fit GetBitmapBits' LONG.
constexpr std::uint64_t kMaxBitmapBytes = 0x7FFFFFFF;

// Sizes the bitmap (black) for the format; false when the format is not one
// of CreateBitmap's or the size is too large.
bool MakeBitmap(BitmapData& bitmap, LONG width, LONG height, UINT bitsPixel);

struct DcData {
  bool memory = true;   // OBJ_MEMDC, else the DC of a window's surface (OBJ_DC)
  HWND window = nullptr;
  HGDIOBJ pen = nullptr;
  HGDIOBJ brush = nullptr;
  HGDIOBJ font = nullptr;
  HGDIOBJ bitmap = nullptr;
  int rop2 = 13;  // R2_COPYPEN
  POINT position{0, 0};
  COLORREF textColor = 0;                 // black
  COLORREF bkColor = RGB(255, 255, 255);  // white
  int bkMode = 2;                         // OPAQUE
  // The screen ("DISPLAY"), composed from the windows when it is read.
  bool display = false;
  // A page of the host's print-to-image device: it owns its bitmap, at this resolution.
  bool page = false;
  int dpiX = 96;
  int dpiY = 96;
  int stretchMode = 1;  // BLACKONWHITE
  HGDIOBJ palette = nullptr;  // null: the default palette
};

struct GdiRecord {
  DWORD type = 0;  // OBJ_ value
  bool stock = false;
  bool deletePending = false;  // deleted while selected: freed at the last deselection
  int selections = 0;          // device contexts that hold it
  LOGFONTA font{};
  LOGPEN pen{};
  LOGBRUSH brush{};
  BitmapData bitmap;
  DcData dc;
  std::vector<PALETTEENTRY> palette;  // OBJ_PAL
};

struct GdiTable {
  GdiTable();

  std::mutex lock;
  std::unordered_map<std::uintptr_t, GdiRecord> objects;
  std::uintptr_t next = 0x0A000010;
  std::map<int, HGDIOBJ> stock;          // by GetStockObject index
  HGDIOBJ defaultBitmap = nullptr;       // the 1 x 1 monochrome bitmap of new memory DCs
  std::map<HWND, HBITMAP> windowSurfaces;
};

GdiTable& Table();
// The table, with guard holding its lock.
GdiTable& LockedTable(std::unique_lock<std::mutex>& guard);

HGDIOBJ AddObject(GdiTable& table, GdiRecord record);
GdiRecord* FindObject(GdiTable& table, HGDIOBJ handle);  // null for none, also for a DC
GdiRecord* FindDc(GdiTable& table, HDC dc);               // null for anything but a DC
// An object a device context holds, also one whose deletion waits for it.
GdiRecord* FindHeld(GdiTable& table, HGDIOBJ handle);
// Counts a device context's hold on an object, and its end; the end frees an
// object whose deletion waited for it.
void Hold(GdiTable& table, HGDIOBJ object);
void Unhold(GdiTable& table, HGDIOBJ object);

// A device context's data; null, with ERROR_INVALID_HANDLE as the last
// error, for anything but a device context.
DcData* FindDcData(GdiTable& table, HDC dc);
// The bitmap selected into a device context; null when there is none.
BitmapData* TargetOf(GdiTable& table, const DcData& dc);

}  // namespace gdi
}  // namespace qz
