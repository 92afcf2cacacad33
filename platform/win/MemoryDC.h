// GDI device contexts that draw into bitmaps: memory device contexts, and the
// device contexts of a window's GDI surface that CClientDC uses.
//
// A memory DC starts with the stock 1 x 1 monochrome bitmap, the black pen,
// the white brush, the system font, R2_COPYPEN and the current position at
// (0, 0). Only 32-bit bitmaps are drawn into (the others keep their pixels);
// drawing is clipped to the selected bitmap. Rectangle, Polygon and LineTo
// paint as platform/win/Raster.h says; SetDIBitsToDevice copies pixels and
// ignores the raster operation. Coordinates are device pixels (MM_TEXT, y
// down).
//
// Window surfaces: every window may have one 32-bit bitmap of its client
// size, made by the first qz::CreateWindowSurfaceDC and made again (black)
// when the client size has changed since. Each such DC starts in the default
// state on the surface and is freed with DeleteDC. The host reads what was
// drawn with qz::GetWindowSurface. This surface is not the pixel buffer that
// OpenGL contexts draw into (platform/gl): GDI drawing over a view goes to
// the surface. The OpenGL calls take a surface DC's handle as naming its
// window's OpenGL device context; the GDI calls never take an OpenGL
// device context's handle.
#pragma once

#include "platform/win/BitmapInfo.h"
#include "platform/win/GdiObject.h"
#include "platform/win/WinRect.h"
#include "platform/win/WinTypes.h"

// Binary raster operations of SetROP2.
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16
#define R2_LAST 16

// The dc argument is not read: every memory DC is compatible with the display.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);  // puts back what was selected
// A bitmap of the DC's format: monochrome while a memory DC holds a
// monochrome bitmap, else 32 bits a pixel (black).
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);

// Returns the object of the same kind that was selected; null on failure: no
// such DC or object, a bitmap for a window DC, a bitmap of another format
// than 1 or 32 bits, or one selected into another DC.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);  // OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP
int SetROP2(HDC dc, int rop2);  // the previous operation; 0 on failure
int GetROP2(HDC dc);

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
BOOL GetCurrentPositionEx(HDC dc, LPPOINT position);
// From the current position to (x, y), the last pixel left out; (x, y)
// becomes the current position.
BOOL LineTo(HDC dc, int x, int y);
// Fills with the brush and outlines with the pen; right and bottom are outside.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Polygon(HDC dc, const POINT* points, int count);  // at least 2 points
// The colour set, or CLR_INVALID outside the bitmap.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);  // CLR_INVALID outside the bitmap

// Copies the source rectangle of width x height pixels to the destination
// whose upper-left corner is (xDest, yDest). For a bottom-up image (xSrc,
// ySrc) is the rectangle's lower-left corner with rows counted from the
// bottom; for a top-down one ySrc is its top row counted from the top. bits holds scanLines rows from row
// startScan on. Only uncompressed images of 1, 4, 8, 24 and 32 bits with
// DIB_RGB_COLORS are read; the colour table follows the header. Returns
// scanLines, or 0 on failure.
int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                      UINT scanLines, const void* bits, const BITMAPINFO* info, UINT colorUse);

namespace qz {

// A device context on the window's GDI surface; null when window is not a window.
HDC CreateWindowSurfaceDC(HWND window);
// The surface bitmap (read with GetObject and GetBitmapBits), null when the
// window has none yet.
HBITMAP GetWindowSurface(HWND window);
// The window of a device context made by CreateWindowSurfaceDC; null for any
// other handle. The OpenGL layer takes such a handle as naming the window's
// OpenGL device context (platform/gl/DeviceContext.h).
HWND WindowOfSurfaceDC(HDC dc);

}  // namespace qz
