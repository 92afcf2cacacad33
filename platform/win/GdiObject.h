// GDI objects: fonts, pens and brushes as records of what was asked for,
// bitmaps with their pixels, and the stock objects.
//
// CreateFontIndirect keeps the LOGFONT it was given (its face name always ends
// within the 32 bytes); no glyph is rendered from it. Pens and brushes are
// what device contexts draw with (platform/win/MemoryDC.h). A bitmap is a
// device-dependent bitmap in the display's format, 32 bits a pixel (blue,
// green, red, 0), or a monochrome one; its rows run top row first, each
// padded to an even number of bytes. GetObject reads an object's description
// back, DeleteObject frees the handle.
//
// An object selected into a device context stays usable there: deleting a
// pen, brush or font that is selected frees it once no context holds it any
// more; a selected bitmap cannot be deleted (FALSE). Stock objects are never
// freed, and deleting one does nothing.
#pragma once

#include "platform/win/BitmapInfo.h"
#include "platform/win/WinRect.h"
#include "platform/win/WinTypes.h"

#ifndef CLR_INVALID
#define CLR_INVALID 0xFFFFFFFFu
#endif

#define LF_FACESIZE 32

// Weights.
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_HEAVY 900

// Character sets.
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define HANGUL_CHARSET 129

// Output and clipping precision, quality, pitch and family.
#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define OUT_TT_ONLY_PRECIS 7
#define OUT_OUTLINE_PRECIS 8
#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2
#define CLIP_LH_ANGLES 16
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30

// GetObjectType.
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_MEMDC 10

// Pen styles. The dashed ones are drawn solid.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define PS_STYLE_MASK 0x0000000F

// Brush styles: solid and hollow ones only.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL

// GetStockObject.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17

typedef struct tagLOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;  // x is the width; y is not used
  COLORREF lopnColor;
} LOGPEN, *PLOGPEN, *LPLOGPEN;

typedef struct tagLOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;
} LOGBRUSH, *PLOGBRUSH, *LPLOGBRUSH;

typedef struct tagLOGFONTA {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  CHAR lfFaceName[LF_FACESIZE];
} LOGFONTA, LOGFONT, *PLOGFONTA, *LPLOGFONTA, *PLOGFONT, *LPLOGFONT;

// Null only for a null description.
HFONT CreateFontIndirectA(const LOGFONTA* logFont);
inline HFONT CreateFontIndirect(const LOGFONTA* logFont) { return CreateFontIndirectA(logFont); }
// A pen of width 0 draws one pixel wide, as one of width 1. Null for a style
// outside PS_SOLID .. PS_INSIDEFRAME.
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* logPen);
HBRUSH CreateSolidBrush(COLORREF color);
// Null for a style other than BS_SOLID and BS_NULL.
HBRUSH CreateBrushIndirect(const LOGBRUSH* logBrush);
// Null for an index without a stock object.
HGDIOBJ GetStockObject(int index);

// planes must be 1 and bitsPerPixel 1, 4, 8, 16, 24 or 32 (only 32-bit and
// monochrome bitmaps can be selected into a device context). bits, when
// given, holds the rows as GetBitmapBits returns them; without, the bitmap is
// black. A width or height of 0 gives the stock 1 x 1 monochrome bitmap.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateBitmapIndirect(const BITMAP* bitmap);
// Copies up to count bytes of the rows and returns how many; 0 for no bitmap.
LONG GetBitmapBits(HBITMAP bitmap, LONG count, LPVOID bits);
LONG SetBitmapBits(HBITMAP bitmap, DWORD count, const void* bits);

// FALSE for a handle that names no object (also one already deleted), for a
// device context (DeleteDC frees those) and for a selected bitmap.
BOOL DeleteObject(HGDIOBJ object);
// GDI calls here run at once and batch nothing: there is nothing to flush, and
// the answer is always TRUE.
BOOL GdiFlush();
// Copies up to size bytes of the object's description (LOGFONT, LOGPEN,
// LOGBRUSH or BITMAP) into buffer and returns how many; with a null buffer,
// the size of the description. 0 for no object.
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer);
inline int GetObject(HGDIOBJ object, int size, LPVOID buffer) { return GetObjectA(object, size, buffer); }
DWORD GetObjectType(HGDIOBJ object);  // 0 for no object
