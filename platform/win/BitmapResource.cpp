/*
 * Keeps embedded BMP files by numeric id and turns one into a 32-bit bitmap object on request.
 * Registration stores a private copy of the bytes unread, so a malformed file shows up only when
 * it is loaded. A load copies the bytes out under the table's lock, decodes them with no lock
 * held, and then takes the GDI table's lock to add the finished record.
 */
#include "platform/win/BitmapResource.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/win/BitmapInfo.h"
#include "platform/win/CodePage.h"
#include "platform/win/DibFormat.h"
#include "platform/win/GdiTable.h"
#include "platform/win/WinConst.h"

namespace {

struct ResourceTable {
  std::mutex lock;
  std::map<UINT, std::vector<BYTE>> bitmaps;
};

// A function-local static is built at the first call, so entries registered during static
// initialisation find the table whatever order the source files are initialised in.
ResourceTable& Resources() {
  static ResourceTable* table = new ResourceTable;  // usable from static destructors
  return *table;
}

// The file's picture as a 32-bit bitmap; false unless every part the headers
// name lies inside the file.
bool Decode(const std::vector<BYTE>& file, qz::gdi::BitmapData* out) {
  BITMAPFILEHEADER fh;
  BITMAPINFOHEADER ih;
  if (file.size() < sizeof fh + sizeof ih) return false;
  std::memcpy(&fh, file.data(), sizeof fh);
  std::memcpy(&ih, file.data() + sizeof fh, sizeof ih);
  qz::gdi::DibLayout dib;
  if (fh.bfType != QZ_BITMAP_FILE_TYPE || !qz::gdi::DescribeDib(ih, &dib)) return false;
  const std::uint64_t size = file.size();
  // The sums are 64-bit, since header fields near the 32-bit limit would otherwise wrap and pass
  // the checks. An 8-bit file with a 40-byte header and 256 colours has its palette from 14 + 40 =
  // 54 to 54 + 1024 = 1078, so its pixels may start at 1078 or later.
  const std::uint64_t paletteAt = sizeof fh + static_cast<std::uint64_t>(ih.biSize);
  const std::uint64_t paletteEnd = paletteAt + static_cast<std::uint64_t>(dib.paletteCount) * sizeof(RGBQUAD);
  if (paletteEnd > size || fh.bfOffBits < paletteEnd || fh.bfOffBits > size) return false;
  // The offset was checked against size above, so this subtraction cannot go below zero.
  if (dib.stride * static_cast<std::uint64_t>(dib.height) > size - fh.bfOffBits) return false;
  if (!qz::gdi::MakeBitmap(*out, dib.width, dib.height, 32)) return false;
  std::vector<RGBQUAD> palette(dib.paletteCount);
  if (!palette.empty()) std::memcpy(palette.data(), file.data() + paletteAt, palette.size() * sizeof(RGBQUAD));
  for (LONG y = 0; y < dib.height; ++y) {
    // Output rows run top first; in a bottom-up file of height 3, y = 0 reads stored row 2.
    const LONG stored = dib.topDown ? y : dib.height - 1 - y;
    const BYTE* row = file.data() + fh.bfOffBits + static_cast<std::uint64_t>(stored) * dib.stride;
    for (LONG x = 0; x < dib.width; ++x) {
      const DWORD v = qz::gdi::DibPixel(dib, row, x, palette.data());
      BYTE* p = out->Pixel32(x, y);
      p[0] = static_cast<BYTE>(v);
      p[1] = static_cast<BYTE>(v >> 8);
      p[2] = static_cast<BYTE>(v >> 16);
      p[3] = 0;
    }
  }
  return true;
}

}  // namespace

HBITMAP LoadBitmapA(HINSTANCE, LPCSTR name) {
  std::vector<BYTE> file;
  {
    ResourceTable& r = Resources();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = IS_INTRESOURCE(name) ? r.bitmaps.find(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)))
                                   : r.bitmaps.end();
    if (it == r.bitmaps.end()) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return nullptr;
    }
    // A copy, because another thread may unregister the id and free the stored bytes during
    // decoding.
    file = it->second;
  }
  qz::gdi::GdiRecord record;
  record.type = OBJ_BITMAP;
  if (!Decode(file, &record.bitmap)) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  qz::gdi::GdiTable& t = qz::gdi::Table();
  std::lock_guard<std::mutex> guard(t.lock);
  return static_cast<HBITMAP>(qz::gdi::AddObject(t, std::move(record)));
}

namespace qz {

BOOL RegisterBitmapResource(UINT id, const void* bmp, size_t size) {
  if (bmp == nullptr || size == 0) return FALSE;
  ResourceTable& r = Resources();
  std::lock_guard<std::mutex> guard(r.lock);
  const auto* bytes = static_cast<const BYTE*>(bmp);
  // emplace leaves an id that is already present untouched, so the first registration wins.
  return r.bitmaps.emplace(id, std::vector<BYTE>(bytes, bytes + size)).second ? TRUE : FALSE;
}

BOOL UnregisterBitmapResource(UINT id) {
  ResourceTable& r = Resources();
  std::lock_guard<std::mutex> guard(r.lock);
  return r.bitmaps.erase(id) > 0 ? TRUE : FALSE;
}

}  // namespace qz
