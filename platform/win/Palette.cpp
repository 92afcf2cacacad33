/*
 * Creates palette objects in the shared GDI table, selects them into device contexts and reads
 * their entries back. Handles are looked up and checked under the table's lock, which the guard
 * keeps until the function returns. The colours are stored but drive no mapping.
 */
#include "platform/win/Palette.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/win/CodePage.h"
#include "platform/win/GdiTable.h"
#include "platform/win/WinConst.h"

HPALETTE CreatePalette(const LOGPALETTE* palette) {
  if (palette == nullptr || palette->palNumEntries == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  qz::gdi::GdiRecord r;
  r.type = OBJ_PAL;
  // palPalEntry is declared with one element but stands for a run of palNumEntries, so the
  // caller's block must really hold that many.
  r.palette.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
  std::unique_lock<std::mutex> guard;
  qz::gdi::GdiTable& t = qz::gdi::LockedTable(guard);
  return reinterpret_cast<HPALETTE>(qz::gdi::AddObject(t, std::move(r)));
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL) {
  std::unique_lock<std::mutex> guard;
  qz::gdi::GdiTable& t = qz::gdi::LockedTable(guard);
  qz::gdi::GdiRecord* d = qz::gdi::FindDc(t, dc);
  qz::gdi::GdiRecord* p = palette != nullptr ? qz::gdi::FindObject(t, reinterpret_cast<HGDIOBJ>(palette)) : nullptr;
  // A null palette is a valid request, so a failed lookup is an error only when a handle was
  // given.
  if (d == nullptr || (palette != nullptr && (p == nullptr || p->type != OBJ_PAL))) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return reinterpret_cast<HPALETTE>(std::exchange(d->dc.palette, reinterpret_cast<HGDIOBJ>(palette)));
}

UINT RealizePalette(HDC dc) {
  std::unique_lock<std::mutex> guard;
  qz::gdi::GdiTable& t = qz::gdi::LockedTable(guard);
  if (qz::gdi::FindDc(t, dc) == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return GDI_ERROR;
  }
  return 0;
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, LPPALETTEENTRY entries) {
  std::unique_lock<std::mutex> guard;
  qz::gdi::GdiTable& t = qz::gdi::LockedTable(guard);
  qz::gdi::GdiRecord* p = qz::gdi::FindObject(t, reinterpret_cast<HGDIOBJ>(palette));
  if (p == nullptr || p->type != OBJ_PAL || start >= p->palette.size()) return 0;
  // start is below the size here, so the subtraction cannot wrap: with 256 entries, start 250 and
  // count 10 give 6. Null entries skips the copy but still returns that number.
  const UINT n = std::min<UINT>(count, static_cast<UINT>(p->palette.size() - start));
  if (entries != nullptr) std::memcpy(entries, p->palette.data() + start, n * sizeof(PALETTEENTRY));
  return n;
}
