/*
 * Checks the functions that shift outlines sideways: whole rings, open lines and single corners in
 * plan and in 3D. Each test walks a table of cases. OffsetPolygon changes its ring in place and
 * returns a flag, while OffsetPolyline and the corner functions return their result. Rings and
 * lines are compared as rounded text, single corners by coordinate with a tolerance of 1e-12.
 */
#include "geometry/OutlineOffset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "support/PointList.h"

namespace {

using qztest::Points;

// Rounded to 9 decimals, so that rounding noise does not show.
std::string Text(const CDPointArray& a) {
  std::ostringstream s;
  // Adding 0.0 turns a -0.0 left by the rounding into 0.0, which would otherwise print as "-0" and
  // fail the text comparison.
  auto r = [](double v) { return std::round(v * 1e9) / 1e9 + 0.0; };
  for (INT_PTR i = 0; i < a.GetSize(); ++i) s << (i ? " " : "") << "(" << r(a.GetAt(i).x) << "," << r(a.GetAt(i).y) << ")";
  return s.str();
}

TEST(OutlineOffset, OffsetPolygon) {
  struct Case {
    const char* name;
    CDPointArray ring;
    // Positive moves the edges outwards whichever way the ring winds, as the two unit squares
    // show.
    double d;
    // TRUE when the edges have passed each other. A unit square moved in by 0.6 has sides of 1 -
    // 1.2 = -0.2, so its first edge runs from x = 0.6 back to 0.4.
    BOOL reversed;
    const char* moved;
  } cases[] = {
      {"outwards", Points({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 0.5, FALSE, "(-0.5,-0.5) (1.5,-0.5) (1.5,1.5) (-0.5,1.5)"},
      {"outwards, clockwise", Points({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), 0.5, FALSE,
       "(-0.5,-0.5) (-0.5,1.5) (1.5,1.5) (1.5,-0.5)"},
      // The corners just meet: zero edges do not point backwards.
      {"inwards to a point", Points({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), -0.5, FALSE,
       "(0.5,0.5) (0.5,0.5) (0.5,0.5) (0.5,0.5)"},
      {"inwards too far", Points({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), -0.6, TRUE,
       "(0.6,0.6) (0.4,0.6) (0.4,0.4) (0.6,0.4)"},
      {"inwards, clockwise", Points({{0, 0}, {0, 4}, {4, 4}, {4, 0}}), -1, FALSE, "(1,1) (1,3) (3,3) (3,1)"},
      {"a right triangle", Points({{0, 0}, {4, 0}, {0, 3}}), -0.5, FALSE, "(0.5,0.5) (2.5,0.5) (0.5,2)"},
      {"to its incentre", Points({{0, 0}, {4, 0}, {0, 3}}), -1, FALSE, "(1,1) (1,1) (1,1)"},
      {"no distance", Points({{0, 0}, {1, 0}, {1, 1}}), 0, FALSE, "(0,0) (1,0) (1,1)"},
      {"no winding", Points({{0, 0}, {1, 1}, {1, 0}, {0, 1}}), 1, FALSE, "(0,0) (1,1) (1,0) (0,1)"},
  };
  for (Case& c : cases) {
    // This call must come before the text check, since it moves the points of c.ring itself.
    EXPECT_EQ(OffsetPolygon(c.ring, c.d), c.reversed) << c.name;
    EXPECT_EQ(Text(c.ring), c.moved) << c.name;
  }
}

TEST(OutlineOffset, OffsetPolyline) {
  struct Case {
    const char* name;
    CDPointArray line;
    // Positive lies to the right of the direction of travel: a line along +x moves to negative y.
    double d;
    // The first point slides along this direction until it meets the offset line. With y = -2 and
    // (-1,-1) it lands on (-2,-2), not (0,-2). Only the line matters, not the sign: "to the left"
    // starts at (0,1) with (0,-1).
    CDPoint start;
    const char* offset;
  } cases[] = {
      {"a corner", Points({{0, 0}, {10, 0}, {10, 10}}), 1, CDPoint(0, -1), "(0,-1) (11,-1) (11,10)"},
      {"a straight run dropped", Points({{0, 0}, {5, 0}, {10, 0}, {10, 10}}), 1, CDPoint(0, -1),
       "(0,-1) (11,-1) (11,10)"},
      {"to the left", Points({{0, 0}, {10, 0}, {10, 10}}), -1, CDPoint(0, -1), "(0,1) (9,1) (9,10)"},
      {"one segment", Points({{0, 0}, {10, 0}}), 2, CDPoint(0, -1), "(0,-2) (10,-2)"},
      {"the start along startDir", Points({{0, 0}, {10, 0}}), 2, CDPoint(-1, -1), "(-2,-2) (10,-2)"},
      // Going back on itself the offset edges are parallel: the end of the first.
      {"a U-turn", Points({{0, 0}, {10, 0}, {0, 0}}), 1, CDPoint(0, -1), "(0,-1) (10,-1) (0,1)"},
      {"one point", Points({{3, 3}}), 1, CDPoint(0, -1), ""},
      {"none", CDPointArray(), 1, CDPoint(0, -1), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(OffsetPolyline(c.line, c.d, c.start)), c.offset) << c.name;
}

TEST(OutlineOffset, OffsetCorner) {
  struct Case {
    const char* name;
    CDPoint corner, prev, next;
    // d1 belongs to the edge from prev and d2 to the edge to next. In "right turn" the lines y =
    // -1 and x = 10 - 2 meet at (8,-1), inside the turn. Parallel lines with two distances never
    // meet, so the corner itself comes back.
    double d1, d2;
    CDPoint expected;
  } cases[] = {
      {"left turn", CDPoint(10, 0), CDPoint(0, 0), CDPoint(10, 10), 1, 1, CDPoint(9, 1)},
      {"signs do not matter", CDPoint(10, 0), CDPoint(0, 0), CDPoint(10, 10), -1, 1, CDPoint(9, 1)},
      {"right turn", CDPoint(10, 0), CDPoint(0, 0), CDPoint(10, -10), 1, 2, CDPoint(8, -1)},
      {"straight, same distance", CDPoint(10, 0), CDPoint(0, 0), CDPoint(20, 0), 1, 1, CDPoint(10, -1)},
      {"straight, two distances", CDPoint(10, 0), CDPoint(0, 0), CDPoint(20, 0), 1, 2, CDPoint(10, 0)},
  };
  for (const Case& c : cases) {
    CDPoint p = GetOffsetCorner(c.corner, c.prev, c.next, c.d1, c.d2);
    EXPECT_NEAR(p.x, c.expected.x, 1e-12) << c.name;
    EXPECT_NEAR(p.y, c.expected.y, 1e-12) << c.name;
  }
}

TEST(OutlineOffset, OffsetCorner3D) {
  // Half of the 45 degree bend. The mitre shifts the offset point along the first edge by r times
  // this tangent, back for a bend upwards and on for one downwards.
  const double t = std::tan(3.141592653589793 / 8);
  struct Case {
    const char* name;
    CVector corner, prev, next;
    double r;
    CVector expected;
  } cases[] = {
      {"level corner", CVector(10, 0, 0), CVector(0, 0, 0), CVector(10, 10, 0), 1, CVector(10, 0, 1)},
      // A bend in one vertical plane: both offset edges meet on the mitre.
      {"bend upwards", CVector(10, 0, 0), CVector(0, 0, 0), CVector(20, 0, 10), 1, CVector(10 - t, 0, 1)},
      {"bend downwards", CVector(10, 0, 0), CVector(0, 0, 0), CVector(20, 0, -10), 2, CVector(10 + 2 * t, 0, 2)},
      // No mitre plane: each edge gives its offset point at the corner.
      {"U-turn", CVector(10, 0, 0), CVector(0, 0, 0), CVector(0, 0, 0), 1, CVector(10, 0, 1)},
  };
  for (const Case& c : cases) {
    CVector p = GetOffsetCorner3D(c.corner, c.prev, c.next, c.r);
    EXPECT_NEAR(p.x, c.expected.x, 1e-12) << c.name;
    EXPECT_NEAR(p.y, c.expected.y, 1e-12) << c.name;
    EXPECT_NEAR(p.z, c.expected.z, 1e-12) << c.name;
  }
}

}  // namespace
