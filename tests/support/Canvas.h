// A memory device context holding a 32-bit bitmap of a size, black, for
// the tests that paint into one and read its pixels back.
#pragma once

#include "platform/win/GdiObject.h"
#include "platform/win/MemoryDC.h"

namespace qztest {

struct Canvas {
  Canvas(int width, int height) : dc(CreateCompatibleDC(nullptr)), bitmap(CreateBitmap(width, height, 1, 32, nullptr)) {
    old = SelectObject(dc, bitmap);
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

}  // namespace qztest
