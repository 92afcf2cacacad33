/*
 * Checks the integer geometry of rectangles, points and sizes. Most cases turn on one convention:
 * left and top belong to a rectangle, right and bottom do not, so touching rectangles share
 * nothing and one without width or height is empty. The helper Is compares the four edges and
 * prints the actual ones on failure. In the test of inflating and moving, each step works on the
 * result of the one before, so its lines depend on their order.
 */
#include "platform/afx/Rect.h"

#include <gtest/gtest.h>

#include "platform/afx/Point.h"

namespace {

::testing::AssertionResult Is(const RECT& r, LONG l, LONG t, LONG rt, LONG b) {
  // Compares edges exactly, without normalising, so an inverted rectangle does not pass for its
  // upright form.
  if (r.left == l && r.top == t && r.right == rt && r.bottom == b) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom
                                       << ")";
}

TEST(CRect, PtInRectHoldsLeftAndTopEdgesOnly) {
  const CRect r(10, 20, 30, 40);
  struct Case {
    int x, y;
    BOOL inside;
  };
  const Case cases[] = {
      {10, 20, TRUE}, {29, 39, TRUE}, {30, 20, FALSE}, {10, 40, FALSE},
      {9, 25, FALSE}, {15, 19, FALSE}, {20, 30, TRUE},
  };
  for (const Case& c : cases) EXPECT_EQ(r.PtInRect(CPoint(c.x, c.y)), c.inside) << c.x << ", " << c.y;
  // An inverted rectangle holds no point until it is normalised.
  CRect inverted(30, 40, 10, 20);
  EXPECT_FALSE(inverted.PtInRect(CPoint(20, 30)));
  EXPECT_TRUE(inverted.IsRectEmpty());
  inverted.NormalizeRect();
  EXPECT_TRUE(Is(inverted, 10, 20, 30, 40));
  EXPECT_TRUE(inverted.PtInRect(CPoint(20, 30)));
  // No width is enough to be empty, but null asks for four zero edges.
  EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
  EXPECT_FALSE(CRect(5, 5, 5, 9).IsRectNull());
  EXPECT_TRUE(CRect().IsRectNull());
}

TEST(CRect, SizesAndCentre) {
  const CRect r(-3, -7, 4, 0);
  EXPECT_EQ(r.Width(), 7);
  EXPECT_EQ(r.Height(), 7);
  EXPECT_TRUE(r.Size() == CSize(7, 7));
  EXPECT_TRUE(r.CenterPoint() == CPoint(0, -3));  // (-3 + 4) / 2 and (-7 + 0) / 2 truncate towards 0
  // A signed difference: an inverted rectangle has a negative width.
  EXPECT_EQ(CRect(30, 0, 10, 0).Width(), -20);
  EXPECT_TRUE(r.TopLeft() == CPoint(-3, -7));
  EXPECT_TRUE(r.BottomRight() == CPoint(4, 0));
  EXPECT_TRUE(Is(CRect(CPoint(1, 2), CSize(3, 4)), 1, 2, 4, 6));
}

TEST(CRect, InflateDeflateOffset) {
  CRect r(10, 10, 20, 20);
  r.InflateRect(5, 5);  // what the view does around a model range
  EXPECT_TRUE(Is(r, 5, 5, 25, 25));
  r.DeflateRect(CSize(5, 5));
  EXPECT_TRUE(Is(r, 10, 10, 20, 20));
  // One amount per side, each moved outwards: 10 - 1, 10 - 2, 20 + 3, 20 + 4.
  r.InflateRect(1, 2, 3, 4);
  EXPECT_TRUE(Is(r, 9, 8, 23, 24));
  const RECT edges{1, 2, 3, 4};
  r.DeflateRect(&edges);
  EXPECT_TRUE(Is(r, 10, 10, 20, 20));
  // With a rectangle, += grows each side by its own amount; with a point or size, the operators
  // move the rectangle instead.
  r += &edges;
  EXPECT_TRUE(Is(r, 9, 8, 23, 24));
  r -= &edges;
  r.OffsetRect(-10, 5);
  EXPECT_TRUE(Is(r, 0, 15, 10, 25));
  r -= CPoint(0, 15);
  EXPECT_TRUE(Is(r, 0, 0, 10, 10));
  EXPECT_TRUE(Is(r + CSize(2, 3), 2, 3, 12, 13));
  // Moves the top left corner to the given place and keeps the size of 10 by 10.
  r.MoveToXY(100, 200);
  EXPECT_TRUE(Is(r, 100, 200, 110, 210));
}

TEST(CRect, IntersectAndUnion) {
  struct Case {
    RECT a, b;
    BOOL meets;
    RECT common;
    BOOL any;
    RECT both;
  };
  // Inverted rectangles count as empty as well: {8, 8, 2, 2} adds nothing to the union, which is
  // simply the other rectangle. The union fails only in the row where both are empty.
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}, TRUE, {0, 0, 15, 15}},
      // Touching edges share no point.
      {{0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}, TRUE, {0, 0, 20, 10}},
      {{0, 0, 10, 10}, {20, 20, 30, 30}, FALSE, {0, 0, 0, 0}, TRUE, {0, 0, 30, 30}},
      // An empty rectangle is left out of a union and meets nothing.
      {{0, 0, 10, 10}, {50, 50, 50, 60}, FALSE, {0, 0, 0, 0}, TRUE, {0, 0, 10, 10}},
      {{8, 8, 2, 2}, {0, 0, 10, 10}, FALSE, {0, 0, 0, 0}, TRUE, {0, 0, 10, 10}},
      {{1, 1, 1, 1}, {5, 5, 2, 2}, FALSE, {0, 0, 0, 0}, FALSE, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Filled with 99 so that a result left unwritten shows; when there is no common part, the
    // output must become all zeros.
    CRect common(99, 99, 99, 99), both(99, 99, 99, 99);
    EXPECT_EQ(common.IntersectRect(&c.a, &c.b), c.meets);
    EXPECT_TRUE(common == c.common) << Is(common, c.common.left, c.common.top, c.common.right, c.common.bottom);
    EXPECT_EQ(both.UnionRect(&c.a, &c.b), c.any);
    EXPECT_TRUE(both == c.both) << Is(both, c.both.left, c.both.top, c.both.right, c.both.bottom);
    EXPECT_TRUE((CRect(c.a) & c.b) == c.common);
    EXPECT_TRUE((CRect(c.a) | c.b) == c.both);
  }
}

TEST(CPoint, ArithmeticAndPackedForm) {
  const CPoint a(3, 4);
  const CPoint b(1, 7);
  EXPECT_TRUE(a - b == CSize(2, -3));  // point minus point is a size
  EXPECT_TRUE(a + CSize(1, 1) == CPoint(4, 5));
  EXPECT_TRUE(a + b == CPoint(4, 11));
  EXPECT_TRUE(-a == CPoint(-3, -4));
  EXPECT_TRUE(CSize(2, 2) + a == CPoint(5, 6));
  // The low half is x and the high half is y: -5 is packed as 0xFFFB and has to come back
  // negative, not as 65531.
  EXPECT_TRUE(CPoint(MAKELPARAM(-5, 300)) == CPoint(-5, 300));  // signed 16-bit halves
  EXPECT_TRUE(CSize(static_cast<DWORD>(MAKELONG(0xFFFF, 2))) == CSize(-1, 2));
  CPoint c;
  EXPECT_TRUE(c == CPoint(0, 0));
  // Offset and -= change the point in place: (0, 0) becomes (3, 4), then (2, 3).
  c.Offset(a);
  c -= CSize(1, 1);
  EXPECT_TRUE(c == CPoint(2, 3));
}

}  // namespace
