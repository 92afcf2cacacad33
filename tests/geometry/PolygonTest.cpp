// Polygon operations of CVectorArray on small hand-made outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "GeometryCheck.h"
#include "geometry/VectorArray.h"

namespace {

using geomtest::Near;

// Empties the array first, so that one array can serve several cases in a test.
void Fill(CVectorArray& a, std::initializer_list<CVector> points) {
  a.RemoveAll();
  for (const CVector& p : points) a.Add(p);
}

// A copy in a standard vector gives the tests size() and plain indexing.
std::vector<CVector> Points(const CVectorArray& a) {
  std::vector<CVector> out;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) out.push_back(a.GetAt(i));
  return out;
}

// Marks each point with its original index in x, so orders read plainly.
void Numbered(CVectorArray& a, int n) {
  a.RemoveAll();
  for (int i = 0; i < n; ++i) a.Add(CVector(i, 0, 0));
}
// Reads back the indices that Numbered stored in x; they are whole numbers, so the cast loses
// nothing.
std::vector<int> Order(const CVectorArray& a) {
  std::vector<int> out;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) out.push_back(static_cast<int>(a.GetAt(i).x));
  return out;
}

// Outlines shared by the TEST_F cases. The framework builds a new fixture for each test, so a test
// may change them without affecting the next. Both wind counter-clockwise in the plane z = 0,
// which makes (0, 0, 1) their normal.
class Polygon : public ::testing::Test {
 protected:
  void SetUp() override {
    Fill(square, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    // Concave: the corner at (1, 1) turns clockwise.
    Fill(ell, {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}});
  }
  CVectorArray square, ell;
};

TEST_F(Polygon, NormalFollowsTheWindingAtEveryVertex) {
  // Reverse works in place, so copies are turned round and the originals stay available for
  // comparison.
  CVectorArray reversedSquare(square), reversedEll(ell);
  reversedSquare.Reverse();
  reversedEll.Reverse();
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(Near(square.GetNormal(i), 0, 0, 1, 0.0)) << i;
    EXPECT_TRUE(Near(reversedSquare.GetNormal(i), 0, 0, -1, 0.0)) << i;
  }
  // Vertex 3 of the hexagon alone points down; the turning sum sets it right.
  for (int i = 0; i < 6; ++i) {
    // At vertex 3 the edges (-1,0) and (0,1) have the cross product -1, against the winding. The
    // result must still be +1 there, so a caller may ask at any index.
    EXPECT_TRUE(Near(ell.GetNormal(i), 0, 0, 1, 0.0)) << i;
    EXPECT_TRUE(Near(reversedEll.GetNormal(i), 0, 0, -1, 0.0)) << i;
  }
}

TEST_F(Polygon, NormalOfDegenerateOutlines) {
  CVectorArray a;
  // A straight corner at vertex 0: the next corner gives the normal.
  Fill(a, {{1, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}});
  EXPECT_TRUE(Near(a.GetNormal(0), 0, 0, 1, 0.0));
  // Tilted into the plane x = z.
  Fill(a, {{0, 0, 0}, {1, 0, 1}, {1, 1, 1}});
  const double h = 1 / std::sqrt(2.0);
  // The edges (1,0,1) and (0,1,0) give the cross product (-1,0,1), which has length √2, hence h.
  EXPECT_TRUE(Near(a.GetNormal(0), -h, 0, h, 1e-15));
  Fill(a, {{0, 0, 0}, {1, 1, 1}, {3, 3, 3}, {2, 2, 2}});
  // Points on one line span no plane at any corner, so the answer is a zero vector; callers must
  // expect a normal without unit length. Two points give the same below.
  EXPECT_TRUE(Near(a.GetNormal(0), 0, 0, 0, 0.0));
  Fill(a, {{0, 0, 0}, {1, 0, 0}});
  EXPECT_TRUE(Near(a.GetNormal(0), 0, 0, 0, 0.0));
}

TEST_F(Polygon, AreaAndCentroid) {
  CVector c(-9, -9, -9);
  EXPECT_EQ(square.GetArea(&c, TRUE), 1.0);
  EXPECT_TRUE(Near(c, 0.5, 0.5, 0, 1e-15));
  EXPECT_EQ(ell.GetArea(&c, TRUE), 3.0);
  // The L is a 2 by 1 block with centre (1, 0.5) and a unit block with centre (0.5, 1.5). Weighted
  // by area, x is (2 * 1 + 1 * 0.5) / 3 = 5/6, and y is (2 * 0.5 + 1 * 1.5) / 3 = 5/6.
  EXPECT_TRUE(Near(c, 5.0 / 6, 5.0 / 6, 0, 1e-15));
  CVector reversedC;
  CVectorArray reversed(ell);
  reversed.Reverse();
  // The area carries no sign: a clockwise ring gives 3 as well, and the same centroid.
  EXPECT_EQ(reversed.GetArea(&reversedC, TRUE), 3.0);
  EXPECT_TRUE(Near(reversedC, 5.0 / 6, 5.0 / 6, 0, 1e-15));

  CVectorArray strip;
  Fill(strip, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  // FALSE reads the points as a triangle strip: 0 1 2 and 1 2 3, half a unit each. Taken as a
  // ring, the same order would cross itself.
  EXPECT_EQ(strip.GetArea(&c, FALSE), 1.0);
  EXPECT_TRUE(Near(c, 0.5, 0.5, 0, 1e-15));

  CVectorArray two;
  Fill(two, {{0, 0, 0}, {4, 0, 0}});
  c = CVector(-9, -9, -9);
  // Fewer than three points return 0 and leave the centroid alone, so a caller must not read it
  // without a value of its own in it.
  EXPECT_EQ(two.GetArea(&c, TRUE), 0.0);
  EXPECT_TRUE(Near(c, -9, -9, -9, 0.0));  // not written
}

// The outline is concave, for example at (2, 1), and lies at z = 1, away from the origin. Area and
// centroid must come out the same from each starting vertex; the tolerance allows for sums rounded
// in another order.
TEST_F(Polygon, AreaDoesNotDependOnTheStartingVertex) {
  CVectorArray star;
  Fill(star, {{0, 0, 1}, {3, -1, 1}, {2, 1, 1}, {4, 3, 1}, {1, 2, 1}, {-1, 4, 1}, {-0.5, 1, 1}});
  CVector c0;
  const double area = star.GetArea(&c0, TRUE);
  for (int start = 1; start < star.GetSize(); ++start) {
    CVectorArray turned;
    // The modulo rotates the ring by start and keeps its cyclic order, so the shape and the
    // winding stay the same.
    for (INT_PTR i = 0; i < star.GetSize(); ++i) turned.Add(star.GetAt((start + i) % star.GetSize()));
    CVector c;
    EXPECT_NEAR(turned.GetArea(&c, TRUE), area, 1e-12) << start;
    EXPECT_TRUE(Near(c, c0.x, c0.y, c0.z, 1e-12)) << start;
  }
}

TEST_F(Polygon, InnerPoint) {
  CVector f(-9, -9, -9);
  // A zero normal leaves the polygon to use its own. The foot f starts at -9 so that a missing
  // write would show.
  EXPECT_TRUE(square.IsInnerPoint(CVector(0.5, 0.5, 0), &f, CVector(), FALSE));
  EXPECT_TRUE(Near(f, 0.5, 0.5, 0, 0.0));
  EXPECT_TRUE(square.IsInnerPoint(CVector(0.25, 0.75, 3), &f, CVector(0, 0, 1), TRUE));
  EXPECT_TRUE(Near(f, 0.25, 0.75, 0, 0.0));  // projected onto the plane
  EXPECT_FALSE(square.IsInnerPoint(CVector(2, 0.5, 0), &f, CVector(), FALSE));
  // The same point counts as outside when the given normal opposes the winding. A caller that
  // passes a normal has to match it to the vertex order.
  EXPECT_FALSE(square.IsInnerPoint(CVector(0.5, 0.5, 0), &f, CVector(0, 0, -1), FALSE));
  // On an edge and at a vertex the boundary mode says outside.
  EXPECT_FALSE(square.IsInnerPoint(CVector(1, 0.5, 0), &f, CVector(), TRUE));
  EXPECT_FALSE(square.IsInnerPoint(CVector(1, 1, 0), &f, CVector(), TRUE));
  // 2e-5 from the edge it subtends π - 8e-5, inside the 0.0001 band; 1e-4
  // away, π - 4e-4, outside it.
  EXPECT_FALSE(square.IsInnerPoint(CVector(0.99998, 0.5, 0), &f, CVector(), TRUE));
  EXPECT_TRUE(square.IsInnerPoint(CVector(0.9999, 0.5, 0), &f, CVector(), TRUE));
  // Inside the hexagon, on the line of its edge (2,1)-(1,1).
  EXPECT_TRUE(ell.IsInnerPoint(CVector(0.5, 1, 0), &f, CVector(), FALSE));
  // Seen from here the edge (2,1)-(1,1) subtends an angle of 0, and the boundary mode answers
  // FALSE although the point is inside. FALSE in that mode therefore does not prove that a point
  // lies outside.
  EXPECT_FALSE(ell.IsInnerPoint(CVector(0.5, 1, 0), &f, CVector(), TRUE));
  EXPECT_FALSE(ell.IsInnerPoint(CVector(1.5, 1.5, 0), &f, CVector(), FALSE));  // in the notch
  EXPECT_TRUE(ell.IsInnerPoint(CVector(0.5, 1.5, 0), &f, CVector(), FALSE));
}

TEST_F(Polygon, InnerPointOfDegenerateOutlines) {
  CVectorArray line;
  Fill(line, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  CVector f(-9, -9, -9);
  // The result is left unchecked on purpose of the next line: only the foot has a defined value to
  // test here.
  line.IsInnerPoint(CVector(1, 1, 1), &f, CVector(), FALSE);
  EXPECT_TRUE(Near(f, 1, 1, 1, 0.0));  // a zero normal projects nothing
  CVectorArray two;
  Fill(two, {{0, 0, 0}, {1, 0, 0}});
  f = CVector(-9, -9, -9);
  // Too few points: the call returns before the foot is written.
  EXPECT_FALSE(two.IsInnerPoint(CVector(0.5, 0, 0), &f, CVector(), FALSE));
  EXPECT_TRUE(Near(f, -9, -9, -9, 0.0));
}

TEST_F(Polygon, SegmentPiercing) {
  // The ends must lie strictly on opposite sides of the plane, and the point where the segment
  // meets it must lie inside. The cases below break one of these conditions each, or move that
  // point to the edge.
  EXPECT_TRUE(square.IsCrossSeg(CVector(0.5, 0.5, -1), CVector(0.5, 0.5, 1), CVector(), FALSE));
  EXPECT_FALSE(square.IsCrossSeg(CVector(0.5, 0.5, 0), CVector(0.5, 0.5, 1), CVector(), FALSE));  // ends on the plane
  EXPECT_FALSE(square.IsCrossSeg(CVector(3, 0.5, -1), CVector(3, 0.5, 1), CVector(), FALSE));
  EXPECT_FALSE(square.IsCrossSeg(CVector(0.5, 0.5, 1), CVector(0.5, 0.5, 2), CVector(), FALSE));
  // Halfway along, at (1, 0.5, 0), this segment meets the edge x = 1 and counts as a hit without
  // the boundary mode. The vertical segment below goes through the same point and is refused
  // because the mode is on.
  EXPECT_TRUE(square.IsCrossSeg(CVector(0, 0.5, -1), CVector(2, 0.5, 1), CVector(), FALSE));  // slanted, through the middle
  EXPECT_FALSE(square.IsCrossSeg(CVector(1, 0.5, -1), CVector(1, 0.5, 1), CVector(), TRUE));  // through an edge
}

TEST_F(Polygon, Distances) {
  // Both ends lie above the plane, so nothing is pierced; the end at height 2 has its foot inside
  // the square and decides.
  EXPECT_EQ(square.GetDistSeg(CVector(0.5, 0.5, 2), CVector(3, 3, 5), CVector()), 2.0);  // nearer end above
  EXPECT_EQ(square.GetDistSeg(CVector(0.5, 0.5, -1), CVector(0.5, 0.5, 1), CVector()), 0.0);
  EXPECT_EQ(square.GetDistSeg(CVector(2, 0.5, -1), CVector(2, 0.5, 1), CVector()), 1.0);  // to the edge x = 1
  EXPECT_EQ(square.GetDistPoint(CVector(0.5, 0.25, -4), CVector()), 4.0);
  // The foot falls outside, so the outline decides: from (4, 5) to (1, 1) is 3 across and 4 up,
  // which makes 5.
  EXPECT_EQ(square.GetDistPoint(CVector(4, 5, 0), CVector()), 5.0);  // to the corner (1, 1)

  CVectorArray strip;
  Fill(strip, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  EXPECT_EQ(strip.GetDistPointStrip(CVector(0.25, 0.5, 2)), 2.0);
  EXPECT_EQ(strip.GetDistPointStrip(CVector(4, 5, 0)), 5.0);

  CVectorArray above(square), crossing;
  above.Move(CVector(0, 0, 3));
  // The flags say for each array in turn whether it is a ring (TRUE) or a strip (FALSE). Swapping
  // the operands must not change the distance.
  EXPECT_EQ(square.GetDistance(above, TRUE, TRUE), 3.0);
  EXPECT_EQ(above.GetDistance(square, TRUE, TRUE), 3.0);
  Fill(crossing, {{0.5, -1, -1}, {0.5, 2, -1}, {0.5, 2, 1}, {0.5, -1, 1}});
  // The upright rectangle stands in x = 0.5 and its own edges miss the square, meeting z = 0 at y
  // = -1 and y = 2. Only the square's edges pierce it, at y = 0 and y = 1, so a test of one
  // polygon's edges alone would miss the contact.
  EXPECT_EQ(square.GetDistance(crossing, TRUE, TRUE), 0.0);
  // An empty polygon has no distance, which -1 marks; it must not enter a search for the minimum.
  EXPECT_EQ(square.GetDistPolygon(CVectorArray(), TRUE), -1.0);

  // The same squares taken as strips (0, 1, 3, 2 in ring order).
  CVectorArray stripAbove;
  Fill(stripAbove, {{0, 0, 3}, {1, 0, 3}, {0, 1, 3}, {1, 1, 3}});
  EXPECT_EQ(strip.GetDistance(stripAbove, FALSE, FALSE), 3.0);
  EXPECT_EQ(square.GetDistance(stripAbove, TRUE, FALSE), 3.0);
  CVectorArray small;
  Fill(small, {{0, 0, 0}, {1, 0, 0}});
  // GetDistance answers 0 for an operand with too few points, the same value as for polygons that
  // touch.
  EXPECT_EQ(square.GetDistance(small, TRUE, TRUE), 0.0);
}

// Turns zigzag strip order into ring order by going along one side and back along the other. Even
// sizes climb the even indices first (0 2 4, then 5 3 1), so the ring runs against the first
// triangle 0 1 2. Odd sizes start with the odd indices and run along with it. Three points or
// fewer stay as they are.
TEST(PolygonOrder, StripToPolygon) {
  CVectorArray a;
  struct Case {
    int n;
    std::vector<int> ring;
  } cases[] = {{6, {0, 2, 4, 5, 3, 1}}, {5, {0, 1, 3, 4, 2}}, {4, {0, 2, 3, 1}}, {3, {0, 1, 2}}, {2, {0, 1}}};
  for (const Case& c : cases) {
    Numbered(a, c.n);
    a.StripToPolygon();
    EXPECT_EQ(Order(a), c.ring) << c.n;
  }
}

TEST(PolygonOrder, NextStripIndex) {
  CVectorArray a;
  Numbered(a, 6);
  std::vector<int> forward, backward;
  // Each answer is fed back as the next start. Six steps that end on 0 show a closed walk that
  // visits each index once: up the odd side, then down the even one.
  for (int i = 0, k = 0; k < 6; ++k) forward.push_back(i = a.GetNextStripIndex(i, TRUE));
  for (int i = 0, k = 0; k < 6; ++k) backward.push_back(i = a.GetNextStripIndex(i, FALSE));
  // For an even strip this runs opposite to the ring of StripToPolygon, which matches the backward
  // walk; for the odd strip below, the forward walk matches it.
  EXPECT_EQ(forward, (std::vector<int>{1, 3, 5, 4, 2, 0}));
  EXPECT_EQ(backward, (std::vector<int>{2, 4, 5, 3, 1, 0}));
  // An odd strip turns at its top as StripToPolygon's ring does.
  Numbered(a, 5);
  forward.clear();
  backward.clear();
  for (int i = 0, k = 0; k < 5; ++k) forward.push_back(i = a.GetNextStripIndex(i, TRUE));
  for (int i = 0, k = 0; k < 5; ++k) backward.push_back(i = a.GetNextStripIndex(i, FALSE));
  EXPECT_EQ(forward, (std::vector<int>{1, 3, 4, 2, 0}));
  EXPECT_EQ(backward, (std::vector<int>{2, 4, 3, 1, 0}));
}

TEST(PolygonOrder, RemoveCollinearPointInOnePass) {
  CVectorArray a;
  // Holds both kinds of point that must go: (1,0) is straight between its neighbours, and (0,2)
  // appears twice.
  Fill(a, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 2, 0}});
  a.RemoveCollinearPoint();
  auto p = Points(a);
  // ASSERT ends the test here, since the lines below would index past the end of a shorter vector.
  ASSERT_EQ(p.size(), 4u);
  EXPECT_TRUE(Near(p[0], 0, 0, 0, 0.0));
  EXPECT_TRUE(Near(p[1], 2, 0, 0, 0.0));
  EXPECT_TRUE(Near(p[2], 2, 2, 0, 0.0));
  EXPECT_TRUE(Near(p[3], 0, 2, 0, 0.0));
  // A spike out and back: its tip and the returning point go, which leaves
  // (1,0) straight between (0,0) and (2,0); it was tested before and stays.
  Fill(a, {{0, 0, 0}, {1, 0, 0}, {1, 5, 0}, {1, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
  a.RemoveCollinearPoint();
  p = Points(a);
  ASSERT_EQ(p.size(), 5u);
  EXPECT_TRUE(Near(p[1], 1, 0, 0, 0.0));
  EXPECT_TRUE(Near(p[2], 2, 0, 0, 0.0));
  // All on a line: the pass stops at 2 points.
  Fill(a, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  a.RemoveCollinearPoint();
  EXPECT_EQ(a.GetSize(), 2);
}

TEST(PolygonOrder, ReverseMoveAppendRotate) {
  CVectorArray a;
  Numbered(a, 5);
  a.Reverse();
  EXPECT_EQ(Order(a), (std::vector<int>{4, 3, 2, 1, 0}));
  // The array is its own source, so the copy must take the size of 5 before it grows, and must
  // survive the storage moving.
  a.Append(a);
  EXPECT_EQ(Order(a), (std::vector<int>{4, 3, 2, 1, 0, 4, 3, 2, 1, 0}));

  CVectorArray b;
  Fill(b, {{1, 0, 0}, {0, 2, 5}});
  // The last argument holds the cosine and sine, here a quarter turn about (1,1). The point
  // (1,0,0) moves to (2,1,1), lies (1,0) from the centre, turns to (0,1) and ends at (1,2,1).
  // Exact values for both allow a tolerance of 0.
  b.Move(CVector(1, 1, 1)).Rotate(CVector(1, 1, 0), CVector(0, 0, 1), CDPoint(0, 1));
  EXPECT_TRUE(Near(b.GetAt(0), 1, 2, 1, 0.0));
  EXPECT_TRUE(Near(b.GetAt(1), -1, 1, 6, 0.0));
  // The opposite sine undoes the turn but not the move.
  b.Rotate(CVector(1, 1, 0), CVector(0, 0, 1), CDPoint(0, -1));
  EXPECT_TRUE(Near(b.GetAt(0), 2, 1, 1, 0.0));
  EXPECT_TRUE(Near(b.GetAt(1), 1, 3, 6, 0.0));
}

TEST_F(Polygon, Convexity) {
  EXPECT_TRUE(square.IsConvex());
  EXPECT_FALSE(ell.IsConvex());
  CVectorArray withStraight;
  Fill(withStraight, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
  // A straight corner does not spoil convexity; only a turn against the others does.
  EXPECT_TRUE(withStraight.IsConvex());
  CVectorArray two;
  Fill(two, {{0, 0, 0}, {1, 0, 0}});
  EXPECT_FALSE(two.IsConvex());
}

}  // namespace
