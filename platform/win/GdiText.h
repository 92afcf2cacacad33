// Text, fills and copies on GDI device contexts, and the system colours.
//
// No glyph is drawn: DrawText records each call (text, rectangle, format and
// the context's text colour and background mode) for the host and tests to
// read, and measures as GetTextExtentPoint32 does. Text is measured with fixed
// metrics: the stock DEFAULT_GUI_FONT is 13 pixels high with single-byte
// characters 6 and double-byte ones 12 pixels wide; any other font is
// |lfHeight| high (16 for 0) with characters half as wide (double-byte ones
// as wide as high).
//
// BitBlt copies with SRCCOPY, clipped to both bitmaps; any other operation
// and negative sizes fail. The source may be any device context with a 1- or
// 32-bit bitmap, or the screen (platform/win/DeviceCaps.h, where the screen
// is composed and the copy is made); the destination any device context with
// a 32-bit bitmap.
#pragma once

#include <string>
#include <vector>

#include "platform/win/WinRect.h"
#include "platform/win/WinTypes.h"

#define TRANSPARENT 1
#define OPAQUE 2

#define SRCCOPY 0x00CC0020u

#define DT_TOP 0x0000u
#define DT_LEFT 0x0000u
#define DT_CENTER 0x0001u
#define DT_RIGHT 0x0002u
#define DT_VCENTER 0x0004u
#define DT_BOTTOM 0x0008u
#define DT_WORDBREAK 0x0010u
#define DT_SINGLELINE 0x0020u
#define DT_EXPANDTABS 0x0040u
#define DT_NOCLIP 0x0100u
#define DT_CALCRECT 0x0400u
#define DT_NOPREFIX 0x0800u
#define DT_END_ELLIPSIS 0x8000u

// GetSysColor indexes with fixed colours.
#define COLOR_WINDOW 5
#define COLOR_WINDOWTEXT 8
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16

// The previous mode or colour; 0 (CLR_INVALID for colours) for no device context.
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);

// Window white, window text black, highlight (0, 120, 215), highlight text
// white, button face (240, 240, 240), button shadow (160, 160, 160); 0 for
// every other index.
DWORD GetSysColor(int index);

// The extent of count bytes of text in the selected font.
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size);
inline BOOL GetTextExtentPoint32(HDC dc, LPCSTR text, int count, LPSIZE size) {
  return GetTextExtentPoint32A(dc, text, count, size);
}
// count -1 takes the text up to its terminator. Returns the text height (0 on
// failure); DT_CALCRECT sets the rectangle's right and bottom to the text's
// extent and records nothing.
int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);
inline int DrawText(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
  return DrawTextA(dc, text, count, rect, format);
}

// Fills with the brush's colour (R2_COPYPEN, no outline); the right and
// bottom edges stay outside.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop);

namespace qz {

// Fills the rectangle with one colour (CDC::FillSolidRect).
BOOL FillSolidRect(HDC dc, const RECT& rect, COLORREF color);

struct DrawTextCall {
  HDC dc = nullptr;
  std::string text;
  RECT rect{};
  UINT format = 0;
  COLORREF color = 0;
  int bkMode = OPAQUE;
};
// The DrawText calls of the calling process since the last take, oldest first.
std::vector<DrawTextCall> TakeDrawTextCalls();

}  // namespace qz
