// Painting of the GDI primitives into a 32-bit bitmap. Internal to the
// platform layer.
//
// Each primitive first works out which pixels its fill and its outline cover,
// then combines every covered pixel once with the brush or pen colour through
// the binary raster operation, so that an XOR primitive drawn twice leaves
// the bitmap as it was. The outline wins where both cover a pixel. Fills take
// the pixels whose centres lie inside (even-odd rule for polygons), so the
// right and bottom edges stay outside. An outline is the pen's square of
// width x width pixels moved along one-pixel lines between the corners.
#pragma once

#include "platform/win/GdiTable.h"
#include "platform/win/WinRect.h"

namespace qz {
namespace gdi {

struct PaintTools {
  int rop2 = 13;  // R2_COPYPEN
  bool pen = true;
  COLORREF penColor = 0;
  int penWidth = 1;
  bool insideFrame = false;  // PS_INSIDEFRAME: a rectangle's outline stays inside it
  bool brush = true;
  COLORREF brushColor = RGB(255, 255, 255);
};

// Coordinates past this size are refused by the drawing calls, as on Windows
// (whose device coordinates have 27 bits).
constexpr LONG kMaxCoordinate = 1 << 27;

// The binary raster operation r (R2_BLACK .. R2_WHITE) on 32-bit pixel values.
DWORD Rop2(int r, DWORD pen, DWORD destination);
// A COLORREF as the pixel value of a 32-bit bitmap, and back.
DWORD PixelOf(COLORREF color);
COLORREF ColorOf(DWORD pixel);

// Each paints nothing unless the bitmap has 32 bits a pixel.
void PaintRectangle(BitmapData& target, const PaintTools& tools, LONG left, LONG top, LONG right, LONG bottom);
void PaintPolygon(BitmapData& target, const PaintTools& tools, const POINT* points, int count);
// The line from `from` to `to`, its last pixel left out.
void PaintLine(BitmapData& target, const PaintTools& tools, POINT from, POINT to);

}  // namespace gdi
}  // namespace qz
