#include "geometry/Outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "support/PointList.h"

namespace {

using qztest::Points;

std::string Text(const CDPointArray& a) {
  std::ostringstream s;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) s << (i ? " " : "") << "(" << a.GetAt(i).x << "," << a.GetAt(i).y << ")";
  return s.str();
}

::testing::AssertionResult Near(const CDPoint& p, double x, double y, double tol = 1e-12) {
  if (std::fabs(p.x - x) <= tol && std::fabs(p.y - y) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") instead of (" << x << ", " << y << ")";
}

const CDPointArray kSquareCcw = Points({{0, 0}, {1, 0}, {1, 1}, {0, 1}});

TEST(Outline, PolygonDirection) {
  struct Case {
    const char* name;
    CDPointArray ring;
    int winding;
  } cases[] = {
      {"counter-clockwise square", kSquareCcw, 1},
      {"clockwise square", Points({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), -1},
      {"concave L", Points({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}), 1},
      {"figure-eight", Points({{0, 0}, {1, 1}, {1, 0}, {0, 1}}), 0},
      {"twice round", Points({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}}), 0},
      {"one point", Points({{3, 3}}), 0},
      {"empty", CDPointArray(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GetPolygonDirection(c.ring), c.winding) << c.name;
}

TEST(Outline, RemoveConcavePoints) {
  struct Case {
    const char* name;
    CDPointArray ring;
    const char* left;
  } cases[] = {
      {"midpoint of a side", Points({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}), "(0,0) (2,0) (2,2) (0,2)"},
      {"L-shaped hexagon", Points({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}), "(0,0) (2,0) (2,1) (1,2) (0,2)"},
      // The notch goes, and with it the two corners it leaves straight.
      {"notch", Points({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {1.5, 2}, {1, 3}, {0, 3}}), "(0,0) (3,0) (3,3) (0,3)"},
      // The same with the notch first: the walk steps back past index 0.
      {"notch first", Points({{1.5, 2}, {1, 3}, {0, 3}, {0, 0}, {3, 0}, {3, 3}, {2, 3}}), "(0,3) (0,0) (3,0) (3,3)"},
      {"clockwise", Points({{0, 0}, {0, 2}, {1, 1}, {2, 2}, {2, 0}}), "(0,0) (0,2) (2,2) (2,0)"},
      {"figure-eight unchanged", Points({{0, 0}, {1, 1}, {1, 0}, {0, 1}}), "(0,0) (1,1) (1,0) (0,1)"},
      // Two points make a ring of winding 1 whose corners are all straight.
      {"two points", Points({{0, 0}, {1, 0}}), ""},
  };
  for (Case& c : cases) {
    RemoveConcavePoints(c.ring);
    EXPECT_EQ(Text(c.ring), c.left) << c.name;
  }
}

TEST(Outline, RectInfoKinds) {
  const CDPointArray rect = Points({{0, 0}, {2, 0}, {2, 1}, {0, 1}});
  const CDPoint expected[] = {{0, 0}, {0, 1}, {2, 0}, {2, 1}, {2, 1}, {1, 0}, {0, 0}};
  for (int kind = 0; kind <= 6; ++kind) {
    CDPointArray pts = rect;
    EXPECT_TRUE(Near(GetRectInfo(pts, TRUE, kind, FALSE, CDPoint(1, 0)), expected[kind].x, expected[kind].y)) << kind;
  }
  // Along (0, 1) the corners are numbered from the other side.
  CDPointArray pts = rect;
  EXPECT_TRUE(Near(GetRectInfo(pts, TRUE, 0, FALSE, CDPoint(0, 1)), 2, 0));
  EXPECT_TRUE(Near(GetRectInfo(pts, TRUE, 4, FALSE, CDPoint(0, 1)), 1, 2));
  // A zero dir takes the first edge, or for a strip its first row.
  CDPointArray strip = Points({{0, 0}, {0, 1}, {3, 0}, {3, 1}});
  EXPECT_TRUE(Near(GetRectInfo(strip, FALSE, 5, FALSE, CDPoint(0, 0)), 1, 0));
  EXPECT_TRUE(Near(GetRectInfo(strip, FALSE, 4, FALSE, CDPoint(0, 0)), 3, 1));
  EXPECT_TRUE(Near(GetRectInfo(strip, TRUE, 5, FALSE, CDPoint(0, 0)), 0, 1));
  EXPECT_EQ(Text(strip), "(0,0) (0,1) (3,0) (3,1)");  // not changed without the search
}

TEST(Outline, RectInfoSearch) {
  // A rectangle 10 by 5 turned onto the 3-4-5 directions, with a point on a side.
  const CDPointArray turned = Points({{0, 0}, {4, 3}, {8, 6}, {5, 10}, {-3, 4}});
  CDPointArray pts = turned;
  CDPoint d = GetRectInfo(pts, TRUE, 5, TRUE, CDPoint(1, 0));
  EXPECT_NEAR(std::fabs(d.x * 0.8 + d.y * 0.6), 1, 1e-12);  // the long side, nearer to (1, 0)
  EXPECT_EQ(pts.GetSize(), 4);                               // the point on the side is gone
  pts = turned;
  CDPoint size = GetRectInfo(pts, TRUE, 4, TRUE, CDPoint(0, 1));
  EXPECT_NEAR(size.x, 5, 1e-12);  // the short side is nearer to (0, 1)
  EXPECT_NEAR(size.y, 10, 1e-12);

  // Equal areas: the candidate nearer to dir wins, with a zero dir the
  // first edge's direction.
  const CDPointArray square = Points({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  pts = square;
  EXPECT_TRUE(Near(GetRectInfo(pts, TRUE, 5, TRUE, CDPoint(0.6, 0.8)), 0, 1));
  pts = square;
  EXPECT_TRUE(Near(GetRectInfo(pts, TRUE, 5, TRUE, CDPoint(0, 0)), 1, 0));
  const CDPointArray square2 = Points({{1, 0}, {1, 1}, {0, 1}, {0, 0}});
  pts = square2;
  EXPECT_TRUE(Near(GetRectInfo(pts, TRUE, 5, TRUE, CDPoint(0, 0)), 0, 1));

  // The smallest rectangle of a triangle lies along its longest side here.
  CDPointArray triangle = Points({{0, 0}, {10, 0}, {2, 1}});
  EXPECT_TRUE(Near(GetRectInfo(triangle, TRUE, 4, TRUE, CDPoint(1, 0)), 10, 1));
}

TEST(Outline, RectInfoReordersAStripFirst) {
  // A convex strip, so that the reordering is all that changes it.
  CDPointArray six = Points({{0, 0}, {0, 2}, {1, -0.5}, {1, 2.5}, {2, 0}, {2, 2}});
  GetRectInfo(six, FALSE, 4, TRUE, CDPoint(1, 0));
  EXPECT_EQ(Text(six), "(0,0) (1,-0.5) (2,0) (2,2) (1,2.5) (0,2)");  // 0 2 4 5 3 1
  CDPointArray five = Points({{0, 0}, {0, 2}, {1, -0.5}, {1, 2.5}, {2, 0}});
  GetRectInfo(five, FALSE, 4, TRUE, CDPoint(1, 0));
  EXPECT_EQ(Text(five), "(0,0) (0,2) (1,2.5) (2,0) (1,-0.5)");  // 0 1 3 4 2
}

TEST(Outline, RectInfoWithTooFewPoints) {
  CDPointArray empty;
  EXPECT_TRUE(Near(GetRectInfo(empty, TRUE, 4, TRUE, CDPoint(1, 0)), 0, 0));
  CDPointArray one = Points({{3, 4}});
  EXPECT_TRUE(Near(GetRectInfo(one, TRUE, 5, FALSE, CDPoint(0, 0)), 0, 0));
  EXPECT_TRUE(Near(GetRectInfo(one, FALSE, 5, TRUE, CDPoint(0, 0)), 0, 0));
  EXPECT_TRUE(Near(GetRectInfo(one, TRUE, 3, FALSE, CDPoint(1, 0)), 3, 4));  // a given dir needs one point
  // Two points lose both to the concave-corner removal.
  CDPointArray two = Points({{0, 0}, {1, 0}});
  EXPECT_TRUE(Near(GetRectInfo(two, TRUE, 4, TRUE, CDPoint(1, 0)), 0, 0));
  EXPECT_EQ(two.GetSize(), 0);
}

TEST(Outline, ConvexHullOrder) {
  struct Case {
    const char* name;
    CDPointArray pts;
    const char* hull;
  } cases[] = {
      {"square and centre", Points({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5, 0.5}}), "(1,0) (1,1) (0,1) (0,0)"},
      {"nothing right of the start", Points({{0, 0}, {-1, 1}, {0, 1}}), "(0,1) (-1,1) (0,0)"},
      {"one point", Points({{2, 3}}), "(2,3)"},
      {"the same point twice", Points({{2, 3}, {2, 3}}), "(2,3)"},
      // Collinear points on an edge: a later point at the same direction
      // replaces an earlier one; the start wins its ties.
      {"near point later: taken", Points({{0, 0}, {2, 0}, {1, 0}, {2, 2}, {0, 2}}), "(1,0) (2,0) (2,2) (0,2) (0,0)"},
      {"far point later: skipped", Points({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}), "(2,0) (2,2) (0,2) (0,0)"},
      {"on the closing edge", Points({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}}), "(2,0) (2,2) (0,2) (0,0)"},
      {"first of the lowest", Points({{2, 0}, {0, 0}, {1, 1}}), "(1,1) (0,0) (2,0)"},
      {"a line", Points({{0, 0}, {1, 0}, {2, 0}}), "(2,0) (0,0)"},
  };
  for (const Case& c : cases) {
    CDPointArray hull;
    GetConvexHull(c.pts, hull);
    EXPECT_EQ(Text(hull), c.hull) << c.name;
  }
  // hull is appended to, and an empty input adds nothing.
  CDPointArray hull = Points({{9, 9}});
  GetConvexHull(CDPointArray(), hull);
  GetConvexHull(Points({{0, 0}, {1, 0}, {0, 1}}), hull);
  EXPECT_EQ(Text(hull), "(9,9) (1,0) (0,1) (0,0)");
}

TEST(Outline, AlignToRectDirection) {
  struct Case {
    const char* name;
    CVector normal, dir, expected;
    bool vertical;  // the rectangle in the plane y = 0 instead of z = 0
  } cases[] = {
      {"plan, towards x", CVector(0, 0, 1), CVector(1, 0, 0), CVector(0.8, 0.6, 0), false},
      {"plan, towards y", CVector(0, 0, 1), CVector(0, 1, 0), CVector(-0.6, 0.8, 0), false},
      {"plan, towards -x", CVector(0, 0, 1), CVector(-1, 0, 0), CVector(-0.8, -0.6, 0), false},
      {"wall", CVector(0, 1, 0), CVector(1, 0, 0), CVector(0.8, 0, 0.6), true},
      {"wall seen from behind", CVector(0, -1, 0), CVector(1, 0, 0), CVector(0.8, 0, 0.6), true},
  };
  for (const Case& c : cases) {
    CVectorArray pts;
    for (CDPoint p : {CDPoint(0, 0), CDPoint(8, 6), CDPoint(5, 10), CDPoint(-3, 4)})
      pts.Add(c.vertical ? CVector(p.x, 0, p.y) : CVector(p.x, p.y, 0));
    CVector r = AlignToRectDirection(&pts, c.normal, c.dir);
    EXPECT_NEAR(r.x, c.expected.x, 1e-12) << c.name;
    EXPECT_NEAR(r.y, c.expected.y, 1e-12) << c.name;
    EXPECT_NEAR(r.z, c.expected.z, 1e-12) << c.name;
  }
  // No points: dir unchanged.
  CVector r = AlignToRectDirection(nullptr, CVector(0, 0, 1), CVector(0.6, 0.8, 0));
  EXPECT_EQ(r.x, 0.6);
  EXPECT_EQ(r.y, 0.8);
}

}  // namespace
