/*
 * Rectangle arithmetic on plain edge values, without shared state. IsRectEmpty defines emptiness
 * for the rest: IntersectRect and UnionRect use it to choose their result. Edges are not put in
 * order or clamped, so a rectangle may be inverted and then counts as empty.
 */
#include "platform/win/WinRect.h"

#include <algorithm>

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (rect == nullptr) return FALSE;
  rect->left = left;
  rect->top = top;
  rect->right = right;
  rect->bottom = bottom;
  return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT dst, LPCRECT src) {
  if (dst == nullptr || src == nullptr) return FALSE;
  *dst = *src;
  return TRUE;
}

BOOL IsRectEmpty(LPCRECT rect) {
  if (rect == nullptr) return TRUE;
  return (rect->right <= rect->left || rect->bottom <= rect->top) ? TRUE : FALSE;
}

BOOL EqualRect(LPCRECT a, LPCRECT b) {
  if (a == nullptr || b == nullptr) return FALSE;
  // Compares edges, not areas: two empty rectangles with different edges are unequal.
  return (a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom)
             ? TRUE
             : FALSE;
}

BOOL PtInRect(LPCRECT rect, POINT pt) {
  if (rect == nullptr) return FALSE;
  // In (0, 0, 10, 10) the point (9, 9) is inside and (10, 9) is not, so adjoining rectangles share
  // no point.
  return (pt.x >= rect->left && pt.x < rect->right && pt.y >= rect->top && pt.y < rect->bottom)
             ? TRUE
             : FALSE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
  if (rect == nullptr) return FALSE;
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
  return TRUE;
}

// The width grows by twice dx. Negative amounts shrink, and (0, 0, 10, 10) by -6 gives left 6 and
// right 4, which is empty.
BOOL InflateRect(LPRECT rect, int dx, int dy) {
  if (rect == nullptr) return FALSE;
  rect->left -= dx;
  rect->right += dx;
  rect->top -= dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b) {
  if (dst == nullptr || a == nullptr || b == nullptr) return FALSE;
  // Built in a local so that dst may be one of the sources. (0, 0, 10, 10) and (5, 5, 20, 20) give
  // (5, 5, 10, 10); rectangles that only touch give an empty one.
  RECT r;
  r.left = std::max(a->left, b->left);
  r.top = std::max(a->top, b->top);
  r.right = std::min(a->right, b->right);
  r.bottom = std::min(a->bottom, b->bottom);
  // An empty source always leaves the result empty, so this one test covers it.
  if (IsRectEmpty(&r)) {
    SetRectEmpty(dst);
    return FALSE;
  }
  *dst = r;
  return TRUE;
}

BOOL UnionRect(LPRECT dst, LPCRECT a, LPCRECT b) {
  if (dst == nullptr || a == nullptr || b == nullptr) return FALSE;
  // Empty sources are set aside first, as their edges would otherwise stretch the result towards a
  // place that covers nothing.
  const bool emptyA = IsRectEmpty(a) != FALSE;
  const bool emptyB = IsRectEmpty(b) != FALSE;
  if (emptyA && emptyB) {
    SetRectEmpty(dst);
    return FALSE;
  }
  if (emptyA) {
    *dst = *b;
  } else if (emptyB) {
    *dst = *a;
  } else {
    RECT r;
    r.left = std::min(a->left, b->left);
    r.top = std::min(a->top, b->top);
    r.right = std::max(a->right, b->right);
    r.bottom = std::max(a->bottom, b->bottom);
    *dst = r;
  }
  return TRUE;
}
