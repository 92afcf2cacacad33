// The screen and printer device contexts, what a device context can do,
// stretched DIB painting and reading a bitmap as a DIB.
//
// There is no physical screen. CreateDC("DISPLAY") gives the screen: a
// true-colour surface of the screen size the system metrics give
// (SM_CXSCREEN x SM_CYSCREEN), composed whenever it is read (BitBlt from
// it): every visible top-level window at its window rectangle shows its last
// published OpenGL frame when it has one, else its GDI surface
// (qz::GetWindowSurface); children lie over their parents, clipped to them;
// the rest is black. Nothing is drawn into the screen. BitBlt
// (platform/win/GdiText.h) is made here, beside the composing.
//
// Printing goes to a page: qz::CreatePageDC makes a device context of the
// pixel size and resolution the host chooses, white at first, whose pixels
// the host reads (qz::GetPageBitmap, GetPixel). DeleteDC frees it with its
// bitmap.
//
// GetDeviceCaps answers for the screen, for memory and window device
// contexts (as the screen) and for pages: the size in pixels (HORZRES,
// VERTRES), pixels per inch (LOGPIXELSX, LOGPIXELSY: 96 on the screen), 32
// bits a pixel in one plane, and SIZEPALETTE 0 and NUMCOLORS -1, as a
// true-colour device has them.
#pragma once

#include <functional>
#include <vector>

#include "platform/win/BitmapInfo.h"
#include "platform/win/GdiText.h"
#include "platform/win/MemoryDC.h"
#include "platform/win/WinTypes.h"

// GetDeviceCaps.
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define RASTERCAPS 38
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2
#define RC_BITBLT 1
#define RC_DI_BITMAP 0x0080
#define RC_STRETCHDIB 0x2000

// SetStretchBltMode.
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
#define STRETCH_ANDSCANS BLACKONWHITE
#define STRETCH_ORSCANS WHITEONBLACK
#define STRETCH_DELETESCANS COLORONCOLOR
#define STRETCH_HALFTONE HALFTONE

typedef struct _devicemodeA DEVMODEA, *LPDEVMODEA;

// The screen for the driver or device name "DISPLAY" (any case); null for
// any other device (ERROR_INVALID_PARAMETER).
HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* initData);
inline HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* initData) {
  return CreateDCA(driver, device, output, initData);
}
// 0 for an index without an answer and for no device context.
int GetDeviceCaps(HDC dc, int index);

// The previous mode; 0 for no device context or a mode outside BLACKONWHITE .. HALFTONE.
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);

// Paints the source rectangle of the DIB into the destination rectangle,
// each destination pixel taking the source pixel under its centre (every
// stretch mode paints so: the devices are true colour). For a bottom-up
// image (xSrc, ySrc) is the source's lower-left corner, rows counted from
// the bottom. Uncompressed images of 1, 4, 8, 24 and 32 bits with
// DIB_RGB_COLORS and SRCCOPY only; sizes must be positive. Returns the
// source height, 0 on failure.
int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);

// Rows start .. start + lines of the bitmap into bits in the format of the
// header (24 or 32 bits, BI_RGB, the bitmap's width; bottom-up for a
// positive height, which must be the bitmap's). With null bits, fills the
// header from the bitmap instead (a bit count of 0 becomes the bitmap's).
// Returns the rows copied (TRUE for a filled header), 0 on failure.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage);

namespace qz {

// A page of width x height pixels at dpiX x dpiY pixels per inch; null for
// sizes or resolutions of 0 or less, or a page too large.
HDC CreatePageDC(int width, int height, int dpiX, int dpiY);
// The page's bitmap (GetObject, GetBitmapBits read it); null for anything but a page.
HBITMAP GetPageBitmap(HDC page);

// What the screen shows of a window that has published an OpenGL frame:
// its size and pixels (RGBA, top row first). The OpenGL layer installs it.
using WindowFrameSource = std::function<bool(HWND window, int* width, int* height, std::vector<BYTE>* rgba)>;
WindowFrameSource SetWindowFrameSource(WindowFrameSource source);

}  // namespace qz
