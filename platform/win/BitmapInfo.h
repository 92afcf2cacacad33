// Device-independent bitmap records with their file layout: the 14-byte file
// header, the 40-byte information header, palette entries, and the BITMAP
// description of a device-dependent bitmap.
#pragma once

#include "platform/win/WinTypes.h"

// biCompression.
#define BI_RGB 0
#define BI_RLE8 1
#define BI_RLE4 2
#define BI_BITFIELDS 3

// Colour-table use of the DIB calls.
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1

// "BM", the type word of a bitmap file.
#define QZ_BITMAP_FILE_TYPE 0x4D42

#pragma pack(push, 2)
typedef struct tagBITMAPFILEHEADER {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
} BITMAPFILEHEADER, *LPBITMAPFILEHEADER, *PBITMAPFILEHEADER;
#pragma pack(pop)

typedef struct tagBITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;  // negative for rows stored top row first
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;  // may be 0 for BI_RGB
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
} BITMAPINFOHEADER, *LPBITMAPINFOHEADER, *PBITMAPINFOHEADER;

typedef struct tagRGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
} RGBQUAD, *LPRGBQUAD;

typedef struct tagBITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
} BITMAPINFO, *LPBITMAPINFO, *PBITMAPINFO;

// A device-dependent bitmap as GetObject describes it: rows top row first,
// each padded to an even number of bytes.
typedef struct tagBITMAP {
  LONG bmType;  // 0
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;  // null: the bits are read with GetBitmapBits
} BITMAP, *PBITMAP, *LPBITMAP;

static_assert(sizeof(BITMAPFILEHEADER) == 14, "file layout");
static_assert(sizeof(BITMAPINFOHEADER) == 40, "file layout");
static_assert(sizeof(RGBQUAD) == 4, "file layout");
