// The view's device-independent bitmap functions: header fields, screen
// capture into a DIB, converting a bitmap to a DIB, painting a DIB into a
// rectangle, and the error box. Internal to the render window.
//
// A DIB is one global memory block: a 40-byte information header (or, for
// reading, the older 12-byte core header with 16-bit sizes and 3-byte colour
// entries), the colour table, then the rows bottom row first, each padded
// to 4 bytes. The readers take the locked block with its size and answer 0
// or null for a block whose header, colour table or rows do not fit in it.
#pragma once

#include <cstddef>

#include "platform/win/BitmapInfo.h"
#include "platform/win/WinRect.h"
#include "platform/win/WinTypes.h"

namespace qz {

// Row bytes of a DIB row: ((width x bits + 31) / 32) x 4.
inline DWORD DibRowBytes(DWORD width, DWORD bits) {
  return static_cast<DWORD>((static_cast<unsigned long long>(width) * bits + 31) / 32 * 4);
}

// The header's width and height as stored (0 when the header does not fit).
LONG DibWidth(const void* dib, size_t size);
LONG DibHeight(const void* dib, size_t size);
// The used-colour count when non-zero (information header only), else 2,
// 16 or 256 for 1, 4 and 8 bits, and 0 for other bit counts.
WORD DibNumColors(const void* dib, size_t size);
// Bytes of the colour table: 4 an entry, 3 for a core header.
DWORD DibPaletteSize(const void* dib, size_t size);
// The rows, after the header and the colour table; null unless header,
// table and rows all lie inside the block.
const BYTE* FindDibBits(const void* dib, size_t size);

// An information header for the size; bit counts up to 1, 4 and 8 become
// 1, 4 and 8, every other one 24.
void InitBitmapInfoHeader(BITMAPINFOHEADER* header, DWORD width, DWORD height, int bits);

// A DIB of the bitmap read through the screen device context (with the
// palette selected and realised when given); null on failure.
HGLOBAL BitmapToDib(HBITMAP bitmap, HPALETTE palette);
// The screen's palette, each entry mapping straight onto the system
// palette; null for a screen without one (true colour). Error boxes 6 (no
// screen device context) and 5 (no memory).
HPALETTE GetScreenPalette();
// The window's window rectangle (what 1) or client area (what 2) from the
// screen; null for a null window or another what.
HGLOBAL CopyWindowToDib(HWND window, int what);
// A screen rectangle, clipped to the screen; null when empty.
HGLOBAL CopyScreenToDib(const RECT& rect);
HBITMAP CopyScreenToBitmap(const RECT& rect);
// The source rectangle of the DIB into the destination rectangle
// (SetDIBitsToDevice for equal sizes, else StretchDIBits in COLORONCOLOR);
// the GDI call's result, 0 for a block that is no DIB.
int PaintDib(HDC dc, const RECT& dest, HGLOBAL dib, const RECT& source, HPALETTE palette);
// The error box of the index (0 to 27), or "Undefined Error!".
void DibError(int index);

}  // namespace qz
