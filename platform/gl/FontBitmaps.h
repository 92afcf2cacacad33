// wglUseFontBitmaps: display lists that draw the characters of a device
// context's font as bitmaps.
//
// There is no font rasteriser. The glyphs come from the public-domain fixed
// bitmap fonts of X.Org's misc-fixed family (data/fonts/misc-fixed, embedded
// at build time): one face for each pixel height 6, 7, 8, 9, 10, 12, 13, 14,
// 15, 18 and 20, with the printable ASCII characters 32 to 126. A font draws
// with the face whose height is nearest to |lfHeight| (ties: the smaller; 0
// takes the 12-pixel face); its face name, pitch, italic flag and character
// set are not read. Weights of 600 and more are emboldened: each glyph is
// laid over itself one pixel to the right, one pixel wider, and advances one
// pixel more.
//
// Each list draws its glyph with glBitmap at the current raster position and
// moves the position right by the glyph's advance. A code the face has no
// glyph for (127 up: 128 to 255 are code-page-949 lead and trail bytes, drawn
// by nothing of their own) draws an empty bitmap that still advances by the
// face's cell width, so a double-byte character takes two cells.
//
// The font is the one selected into dc when dc is a GDI device context, and
// the system font for an OpenGL device context that has no GDI side (one
// from GetDC in platform/gl/DeviceContext.h). The lists are compiled into the
// calling thread's current context: FALSE (ERROR_INVALID_OPERATION) without
// one, FALSE (ERROR_INVALID_HANDLE) for a dc that names no device context and
// (ERROR_INVALID_PARAMETER) for a list base of 0. Lists that already hold
// something are replaced.
#pragma once

#include "platform/win/GdiObject.h"
#include "platform/win/WinTypes.h"

BOOL wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD listBase);
inline BOOL wglUseFontBitmaps(HDC dc, DWORD first, DWORD count, DWORD listBase) {
  return wglUseFontBitmapsA(dc, first, count, listBase);
}

namespace qz {
namespace gl {

// The font as wglUseFontBitmaps draws it: its LOGFONT, with lfHeight the
// pixel height of the face used. FALSE for a handle that is no font.
BOOL GetRealizedFont(HFONT font, LOGFONTA* realized);

}  // namespace gl
}  // namespace qz
