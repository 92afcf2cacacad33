// Win32 points, sizes and rectangles, and the rectangle calls of the window
// manager. A rectangle holds its left and top edges and excludes its right and
// bottom ones; it is empty when right <= left or bottom <= top.
#pragma once

#include "platform/win/WinTypes.h"

struct tagPOINT {
  LONG x;
  LONG y;
};
typedef tagPOINT POINT;
typedef tagPOINT* PPOINT;
typedef tagPOINT* LPPOINT;

struct tagSIZE {
  LONG cx;
  LONG cy;
};
typedef tagSIZE SIZE;
typedef tagSIZE* PSIZE;
typedef tagSIZE* LPSIZE;

struct tagRECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
typedef tagRECT RECT;
typedef tagRECT* PRECT;
typedef tagRECT* LPRECT;
typedef const tagRECT* LPCRECT;

// Every call answers FALSE for a null rectangle (IsRectEmpty TRUE), as Windows does.
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL CopyRect(LPRECT dst, LPCRECT src);
BOOL IsRectEmpty(LPCRECT rect);
BOOL EqualRect(LPCRECT a, LPCRECT b);
BOOL PtInRect(LPCRECT rect, POINT pt);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
BOOL InflateRect(LPRECT rect, int dx, int dy);
// The common part; when there is none the result is (0, 0, 0, 0) and FALSE.
BOOL IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b);
// The smallest rectangle holding both; an empty one is left out, and two
// empty ones give (0, 0, 0, 0) and FALSE.
BOOL UnionRect(LPRECT dst, LPCRECT a, LPCRECT b);
