// The piece vertex list: outline extraction with arcs and circles, areas,
// frame mappings and the archive form.
#include "frame/plate/QzPiecePointArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "support/RecordBytes.h"
#include "geometry/Arc.h"
#include "platform/afx/ArchiveException.h"
#include "support/CatchException.h"

namespace {

using qztest::LoadBytes;
using qztest::RecordBytes;
using qztest::StoreBytes;

constexpr double kPi = 3.141592653589793;

// The direction is only a flag and is not worked out from the points, so the caller must pass the
// one that fits the vertex order wherever the result depends on it.
CQzPiecePointArray List(std::initializer_list<CQzPiecePoint> points, bool clockwise = true) {
  CQzPiecePointArray list;
  for (const CQzPiecePoint& p : points) list.Add(p);
  list.SetClockWise(clockwise ? 1 : 0);
  return list;
}

// An edge is described by the vertex it ends at: Arc's h is the height of the arc arriving from
// the previous vertex. For Circle the same length field holds the radius and the point is the
// centre.
CQzPiecePoint Line(double x, double y) { return CQzPiecePoint(CDPoint(x, y), PT_LINE, 0.0, 1); }
CQzPiecePoint Arc(double x, double y, double h) { return CQzPiecePoint(CDPoint(x, y), PT_ARC, h, 1); }
CQzPiecePoint Circle(double x, double y, double r) { return CQzPiecePoint(CDPoint(x, y), PT_CIRCLE, r, 0); }

// Twice the signed area in the XY plane: positive counter-clockwise.
double Shoelace(const CVectorArray& p) {
  double s = 0.0;
  for (INT_PTR i = 0; i < p.GetSize(); ++i) {
    // The modulo pairs the last point with the first, so a polygon need not repeat its start. An
    // empty array never enters the loop and gives 0.
    CVector a = p.GetAt(i), b = p.GetAt((i + 1) % p.GetSize());
    s += a.x * b.y - b.x * a.y;
  }
  return s;
}

TEST(QzPiecePointArray, Defaults) {
  CQzPiecePoint p;
  EXPECT_EQ(p.GetType(), PT_LINE);
  EXPECT_EQ(p.IsContinue(), 1);
  CQzPiecePoint q(CDPoint(1, 2), PT_ARC, 0.5, 1);
  // Assigning a CVector replaces only the coordinates, here z from 0 to 5; type and length must
  // survive it.
  q = CVector(3, 4, 5);
  EXPECT_EQ(q.GetType(), PT_ARC) << "assigning a position keeps the kind";
  EXPECT_EQ(q.GetLength(), 0.5);
  EXPECT_EQ(q.z, 5.0);

  CQzPiecePointArray list;
  EXPECT_NE(list.IsSolid(), 0);
  EXPECT_NE(list.IsClockWise(), 0);
  EXPECT_EQ(list.IsBoltHole(), 0);
  // The whole word is compared, so a new default bit would fail here even if the three getters
  // above still agreed.
  EXPECT_EQ(list.m_nFlag, 0x2 | 0x8);
  EXPECT_TRUE(list.m_vNormal == CVector(0, 0, 1));
  // The list reports its base's name, so MFC runtime class information cannot tell it from a plain
  // CPtrArray.
  EXPECT_STREQ(list.GetRuntimeClass()->m_lpszClassName, "CPtrArray");
  EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(CObject)));
  list.SetBoltHole(1);
  // The getter returns the masked bit rather than 1, so callers must test it against zero.
  EXPECT_EQ(list.IsBoltHole(), 0x800);
  // The list is empty, so index 1 lies past its end. A plain CPtrArray would grow and leave a null
  // pointer at index 0, which code that reads each vertex could not use.
  EXPECT_TRUE(qztest::CatchException<CInvalidArgException>([&] { list.InsertAt(1, Line(0, 0)); }))
      << "no gap of missing vertices";
}

TEST(QzPiecePointArray, SquareGivesItsCornersInOrder) {
  CQzPiecePointArray square = List({Line(0, 0), Line(1, 0), Line(1, 1), Line(0, 1)});
  CVectorArray out;
  // This leftover point shows that GetVectorArray empties its output first; otherwise the size
  // below would be 5.
  out.Add(CVector(9, 9, 9));
  square.GetVectorArray(out, 3);
  ASSERT_EQ(out.GetSize(), 4);
  EXPECT_TRUE(out.GetAt(0) == CVector(0, 0, 0));
  EXPECT_TRUE(out.GetAt(2) == CVector(1, 1, 0));
  EXPECT_TRUE(out.GetAt(3) == CVector(0, 1, 0));
  square.GetVectorArray(out, 0x80);
  EXPECT_EQ(out.GetSize(), 0) << "no circle, and the mask matches no corner";
}

TEST(QzPiecePointArray, ArcsExpandIntoTwoToTenSegments) {
  struct Case {
    const char* name;
    double chord, h;
    // Points strictly between the two ends of the arc, so there is one more segment than this: 2,
    // 4, 4 and 10 for the cases below. The count follows the radius as well as the angle, since
    // both sizes of half circle turn equally far.
    int intermediate;
  };
  const Case cases[] = {
      {"tiny arc", 0.01, 0.001, 1},
      {"half circle of radius 20, bulging left", 40, 20, 3},
      {"half circle of radius 20, bulging right", 40, -20, 3},
      {"half circle of radius 200", 400, 200, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The closing edge from the arc's end back to the first vertex is straight and adds no point.
    CQzPiecePointArray list = List({Line(0, 0), Arc(c.chord, 0, c.h)});
    CVectorArray out;
    list.GetVectorArray(out, 3);
    ASSERT_EQ(out.GetSize(), c.intermediate + 2);
    EXPECT_TRUE(out.GetAt(0) == CVector(0, 0, 0));
    EXPECT_TRUE(out.GetAt(out.GetSize() - 1) == CVector(c.chord, 0, 0));
    CDPoint centre = GetArcCenterByHeight(CDPoint(0, 0), CDPoint(c.chord, 0), c.h);
    // The arc starts at the origin, so the centre's distance from the origin is the radius. For
    // chord 40 and height 20 the centre is (20, 0) and r is 20.
    double r = std::hypot(centre.x, centre.y);
    for (INT_PTR i = 1; i + 1 < out.GetSize(); ++i) {
      CVector p = out.GetAt(i);
      EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), r, 1e-9 * r);
      // The chord runs along +x, so its left side is +y and a point on the bulge has a y of the
      // same sign as h. The product covers both signs in one check.
      EXPECT_GT(p.y * c.h, 0.0) << "a positive height bulges to the left of the chord";
      EXPECT_GT(p.x, out.GetAt(i - 1).x) << "in order from the start";
    }
  }
}

TEST(QzPiecePointArray, CirclesOnlyList) {
  for (bool clockwise : {true, false}) {
    SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
    CQzPiecePointArray list = List({Circle(0, 0, 1), Circle(5, 0, 0.5)}, clockwise);
    CVectorArray out;
    // With mask 0x80 the bolt-hole flag makes no difference; it matters only for mask 3 below.
    for (int bolt : {0, 1}) {
      list.SetBoltHole(bolt);
      list.GetVectorArray(out, 0x80);
      ASSERT_EQ(out.GetSize(), 2) << "mask 0x80: the centres";
      EXPECT_TRUE(out.GetAt(1) == CVector(5, 0, 0));
    }
    list.SetBoltHole(1);
    list.GetVectorArray(out, 3);
    ASSERT_EQ(out.GetSize(), 2) << "a bolt-hole list gives its centres";

    list.SetBoltHole(0);
    list.GetVectorArray(out, 3);
    ASSERT_EQ(out.GetSize(), 6) << "the first circle only, as a polygon";
    // The first circle is centred on the origin, so a point's length is its distance from the
    // centre. A point from the second circle, centred on (5, 0), would be at least 4.5 away.
    for (INT_PTR i = 0; i < out.GetSize(); ++i) EXPECT_NEAR(out.GetAt(i).GetLength(), 1.0, 1e-12);
    EXPECT_NEAR(out.GetAt(5).x, 0.0, 1e-12) << "the last point is the start";
    // The absolute value accepts either (0, 1) or (0, -1) as the starting point.
    EXPECT_NEAR(std::fabs(out.GetAt(5).y), 1.0, 1e-12);
    EXPECT_EQ(Shoelace(out) < 0.0, clockwise) << "turning with the list";
  }

  // The number of points rises with the radius but far more slowly: 6 for radius 1, 18 for 100 and
  // 20 for 10000.
  CQzPiecePointArray large = List({Circle(0, 0, 100), Circle(1, 1, 1)});
  CVectorArray out;
  large.GetVectorArray(out, 3);
  EXPECT_EQ(out.GetSize(), 18);
  CQzPiecePointArray huge = List({Circle(0, 0, 1e4)});
  huge.GetVectorArray(out, 3);
  EXPECT_EQ(out.GetSize(), 20);
}

TEST(QzPiecePointArray, ArchiveFormResetsTheKinds) {
  CQzPiecePointArray list = List({Arc(1, 2, 0.5), Circle(3, 4, 1)});
  // The helpers build vertices from 2D points, so z is set by hand to show that the record carries
  // it.
  list.ElementAt(1).z = 7;
  RecordBytes expected;
  // The record is the count followed by three coordinates per vertex. Type, length and the
  // continue flag are not written, so an arc or circle comes back as a plain line vertex.
  expected.Put(2).Point(1, 2, 0).Point(3, 4, 7);
  EXPECT_EQ(StoreBytes(list), expected.b);

  // The target starts with more vertices, other kinds and non-default flags, so anything left over
  // from before the load, or any setting reset by it, shows up below.
  CQzPiecePointArray loaded = List({Circle(0, 0, 1), Circle(0, 0, 1), Circle(0, 0, 1)}, false);
  loaded.SetSolid(0);
  EXPECT_EQ(LoadBytes(loaded, expected.b), 0u);
  ASSERT_EQ(loaded.GetSize(), 2);
  for (INT_PTR i = 0; i < 2; ++i) {
    EXPECT_EQ(loaded.GetAt(i).GetType(), PT_LINE);
    EXPECT_EQ(loaded.GetAt(i).GetLength(), 0.0);
    EXPECT_EQ(loaded.GetAt(i).IsContinue(), 1);
  }
  EXPECT_TRUE(loaded.GetAt(1) == CVector(3, 4, 7));
  EXPECT_EQ(loaded.IsSolid(), 0) << "the settings are not in the record";
  EXPECT_EQ(loaded.IsClockWise(), 0);

  RecordBytes tooMany;
  // The record claims a million points but holds one.
  tooMany.Put(1000000).Point(1, 2, 3);
  EXPECT_TRUE(qztest::CatchException<CArchiveException>([&] { LoadBytes(loaded, tooMany.b); }))
      << "the count is checked against the bytes left";
  // The refused load leaves the list at the size it had from the earlier good one.
  EXPECT_EQ(loaded.GetSize(), 2);
}

TEST(QzPiecePointArray, ApproximateAreas) {
  CQzPiecePointArray square = List({Line(0, 0), Line(0, 1), Line(1, 1), Line(1, 0)});
  CVector c;
  // The second argument selects the method: 0 is the approximate area, 1 the exact one that
  // follows arcs.
  EXPECT_DOUBLE_EQ(square.GetAreaInfo(c, 0), 1.0);
  EXPECT_TRUE(c == CVector(0.5, 0.5, 0));
  square.SetSolid(0);
  EXPECT_DOUBLE_EQ(square.GetAreaInfo(c, 0), -1.0) << "a hole list";
  // The sign comes from the solid setting in both methods.
  EXPECT_DOUBLE_EQ(square.GetAreaInfo(c, 1), -1.0);

  // A convex hexagon: the fan from the first point (a triangle strip over
  // the same points would give 5.5).
  CQzPiecePointArray hexagon = List({Line(0, 0), Line(2, 0), Line(3, 1), Line(3, 2), Line(1, 3), Line(-1, 1)});
  // The fan's triangles measure 1, 1.5, 3.5 and 2. These points run counter-clockwise although the
  // list is flagged clockwise, and the approximate area is still positive.
  EXPECT_DOUBLE_EQ(hexagon.GetAreaInfo(c, 0), 8.0);

  CQzPiecePointArray empty;
  c = CVector(9, 9, 9);
  EXPECT_EQ(empty.GetAreaInfo(c, 0), 0.0);
  EXPECT_TRUE(c == CVector()) << "no area: the centroid is the origin";
}

// The area between a chord of length c and its arc of height h.
double SegmentArea(double c, double h) {
  // Circular sector minus triangle. For c = 2 and h = 0.5, r is 1.25 and the area is 1.5625 *
  // acos(0.6) - 0.75, about 0.699. The height must be positive, as 0 would divide by zero; callers
  // add or subtract the result themselves.
  double r = (c * c / 4.0 + h * h) / (2.0 * h);
  return r * r * std::acos((r - h) / r) - (r - h) * std::sqrt(2.0 * r * h - h * h);
}

TEST(QzPiecePointArray, ExactAreasWithArcEdges) {
  // A 2 x 2 square whose top edge is an arc of height 0.5, bulging out or in.
  const double seg = SegmentArea(2.0, 0.5);
  struct Case {
    const char* name;
    CQzPiecePointArray list;
    double area;
  };
  // A positive height bulges to the left of travel. The clockwise top edge runs toward +x, so its
  // left is outside the square; the counter-clockwise one runs toward -x, so its left is inside
  // and the signs swap.
  Case cases[] = {
      {"clockwise, out", List({Line(0, 0), Line(0, 2), Arc(2, 2, 0.5), Line(2, 0)}, true), 4 + seg},
      {"clockwise, in", List({Line(0, 0), Line(0, 2), Arc(2, 2, -0.5), Line(2, 0)}, true), 4 - seg},
      {"counter-clockwise, out", List({Line(0, 0), Line(2, 0), Line(2, 2), Arc(0, 2, -0.5)}, false), 4 + seg},
      {"counter-clockwise, in", List({Line(0, 0), Line(2, 0), Line(2, 2), Arc(0, 2, 0.5)}, false), 4 - seg},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVector centroid;
    EXPECT_NEAR(c.list.GetAreaInfo(centroid, 1), c.area, 1e-12);
    EXPECT_NEAR(centroid.x, 1.0, 1e-12) << "the segment does not move the centroid";
    EXPECT_NEAR(centroid.y, 1.0, 1e-12);
  }

  // Two equal circles weigh the same, so the centroid lies midway between the centres, at x = (0 +
  // 4) / 2.
  CQzPiecePointArray holes = List({Circle(0, 0, 1), Circle(4, 0, 1)});
  CVector centroid;
  EXPECT_NEAR(holes.GetAreaInfo(centroid, 1), 2 * kPi, 1e-12) << "no outline: the circles";
  EXPECT_NEAR(centroid.x, 2.0, 1e-12);
}

TEST(QzPiecePointArray, FrameMappings) {
  CQzPiecePointArray list = List({Line(1, 2), Arc(3, 2, 0.5)});
  CQzPiecePointArray moved = list;
  // The arguments are the origin to move from, the origin to move to and the new x direction. With
  // the direction unchanged this is a pure shift by (10, 20, 5).
  moved.TransformForHori(CVector(1, 1, 0), CVector(11, 21, 5), CDPoint(1, 0));
  for (INT_PTR i = 0; i < 2; ++i) {
    CVector a = list.GetAt(i), b = moved.GetAt(i);
    EXPECT_NEAR(b.x, a.x + 10, 1e-12);
    EXPECT_NEAR(b.y, a.y + 20, 1e-12);
    EXPECT_NEAR(b.z, 5, 1e-12);
  }
  EXPECT_TRUE(moved.m_vNormal == CVector(0, 0, 1));
  EXPECT_EQ(moved.GetAt(1).GetType(), PT_ARC) << "kinds travel with the points";

  CQzPiecePointArray turned = list;
  // A quarter turn counter-clockwise takes (x, y) to (-y, x), so (1, 2) becomes (-2, 1).
  turned.TransformForHori(CVector(), CVector(), CDPoint(0, 1));
  EXPECT_NEAR(turned.GetAt(0).x, -2, 1e-12) << "x along (0, 1)";
  EXPECT_NEAR(turned.GetAt(0).y, 1, 1e-12);

  // Stood up: the piece's y becomes z, its x runs along (0, 1).
  CQzPiecePointArray upright = list;
  upright.TransformForVert(CVector(), CVector(10, 0, 0), CDPoint(0, 1));
  EXPECT_NEAR(upright.GetAt(0).x, 10, 1e-12);
  EXPECT_NEAR(upright.GetAt(0).y, 1, 1e-12);
  EXPECT_NEAR(upright.GetAt(0).z, 2, 1e-12);
  // The new normal is the x direction crossed with up, (0, 1, 0) x (0, 0, 1) = (1, 0, 0). Adding
  // the target origin to it would give x = 11.
  EXPECT_NEAR(upright.m_vNormal.x, 1, 1e-12) << "the normal turns, never moves";
  EXPECT_NEAR(upright.m_vNormal.y, 0, 1e-12);
  EXPECT_NEAR(upright.m_vNormal.z, 0, 1e-12);

  // Opposite normals turn about the line along the x direction.
  CQzPiecePointArray flipped = list;
  // The cross product of opposite normals is zero and gives no axis, so the x direction has to
  // supply it. The half turn keeps x and negates y.
  flipped.Transform(CVector(), CVector(), CVector(0, 0, 1), CVector(0, 0, -1), CVector(1, 0, 0), CVector(1, 0, 0));
  EXPECT_NEAR(flipped.GetAt(0).x, 1, 1e-12);
  EXPECT_NEAR(flipped.GetAt(0).y, -2, 1e-12);
  EXPECT_NEAR(flipped.m_vNormal.z, -1, 1e-12);
}

TEST(QzPiecePointArray, RangeAndPointLists) {
  // The circle lies far outside the other points, so counting it would push right and top to at
  // least 50.
  CQzPiecePointArray list = List({Line(-1, 2), Line(3, -4), Circle(50, 50, 1), Line(0, 7)});
  CDRect r = list.GetRect2DRange();
  EXPECT_EQ(r.left, -1.0);
  // Top is the largest y and bottom the smallest, as in drawing coordinates with y upward.
  EXPECT_EQ(r.top, 7.0);
  EXPECT_EQ(r.right, 3.0);
  EXPECT_EQ(r.bottom, -4.0);
  CDRect none = CQzPiecePointArray().GetRect2DRange();
  EXPECT_EQ(none.left, 0.0);
  EXPECT_EQ(none.top, 0.0);
  EXPECT_EQ(none.right, 0.0);
  EXPECT_EQ(none.bottom, 0.0);

  CVectorArray points;
  points.Add(CVector(1, 2, 3));
  list.SetClockWise(0);
  // Assigning plain points replaces all four vertices, and the new one gets the default kind.
  list = points;
  ASSERT_EQ(list.GetSize(), 1);
  EXPECT_EQ(list.GetAt(0).GetType(), PT_LINE);
  EXPECT_EQ(list.GetAt(0).IsContinue(), 1);
  EXPECT_EQ(list.IsClockWise(), 0) << "the settings stay";

  CQzPiecePointArray copy;
  copy = list;
  // The list stores its vertices through a CPtrArray, so copying only the pointers would make this
  // change appear in the copy too.
  list.ElementAt(0).x = 99;
  EXPECT_EQ(copy.GetAt(0).x, 1.0) << "deep copy";
  EXPECT_EQ(copy.IsClockWise(), 0);
}

}  // namespace
