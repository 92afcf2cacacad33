// The static geometry of the entity base: tolerant equality, point in
// polygon, outline and spacing-list conversions, plate faces and offsets,
// regular polygons, point turns, bolt-spacing texts and pattern counts.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "frame/entity/QzEntityObj.h"
#include "geometry/GeometryCheck.h"
#include "support/PointList.h"

namespace {

using geomtest::Near;
using qztest::Points;
using E = CQzEntityObj;

CVectorArray Vecs(std::initializer_list<CVector> points) {
  CVectorArray a;
  for (const CVector& p : points) a.Add(p);
  return a;
}

std::vector<double> Values(const CDoubleArray& a) {
  std::vector<double> out;
  for (int i = 0; i < a.GetSize(); ++i) out.push_back(*static_cast<double*>(a[i]));
  return out;
}

CDoubleArray Doubles(std::initializer_list<double> values) {
  CDoubleArray a;
  for (double v : values) a.Add(new double(v));
  return a;
}

std::vector<std::pair<double, double>> Pairs(const CDPointArray& a) {
  std::vector<std::pair<double, double>> out;
  for (int i = 0; i < a.GetSize(); ++i) out.emplace_back(a.GetAt(i).x, a.GetAt(i).y);
  return out;
}

const CVectorArray kSquare = Vecs({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});

TEST(EntityGeometry, TolerantEqualityIsStrictlyBelowTheTolerance) {
  const double tol = CQzEntityObj::m_dTolerancePlant;
  const CVector a(10, -20, 30);
  const CVector dir(0.6, 0, 0.8);  // a unit direction off the axes
  struct Case {
    double distance;
    BOOL equal;
  } cases[] = {{0.99 * tol, TRUE}, {1.01 * tol, FALSE}, {0.0, TRUE}};
  for (const Case& c : cases) {
    const CVector b = a + dir * c.distance;
    EXPECT_EQ(E::EQUAL_Vec(a, b, tol), c.equal) << c.distance;
    EXPECT_EQ(E::EQUAL_Vec(b, a, tol), c.equal) << c.distance;
    // The opposite direction only counts in the both-direction form.
    EXPECT_EQ(E::EQUAL_BothDirVec(a, -b, tol), c.equal) << c.distance;
    EXPECT_FALSE(E::EQUAL_Vec(a, -b, tol)) << c.distance;
    const CDPoint p(a.x, a.z);
    const CDPoint q(b.x, b.z);
    EXPECT_EQ(E::EQUAL_CDPoint(p, q, tol), c.equal) << c.distance;
    EXPECT_EQ(E::EQUAL_BothDirCDPoint(p, -q, tol), c.equal) << c.distance;
    EXPECT_FALSE(E::EQUAL_CDPoint(p, -q, tol)) << c.distance;
  }
  // A distance exactly at the tolerance is not equal.
  EXPECT_FALSE(E::EQUAL_Vec(CVector(0, 0, 0), CVector(0, 0.5, 0), 0.5));
  EXPECT_FALSE(E::EQUAL_CDPoint(CDPoint(1, 1), CDPoint(1.25, 1), 0.25));
  EXPECT_FALSE(E::EQUAL_BothDirVec(CVector(1, 0, 0), CVector(-1.5, 0, 0), 0.5));
}

TEST(EntityGeometry, PointInPolygonForms) {
  struct Case {
    const char* name;
    CVector p;
    BOOL sameTurn;  // IsInsidePointOnPolygon
    BOOL projected; // IsInnerOfPolygon
    BOOL ray;       // IsInnerOfPolygon2
  } cases[] = {
      {"inside", {0.5, 0.5, 0}, TRUE, TRUE, TRUE},
      {"outside right", {2, 0.5, 0}, FALSE, FALSE, FALSE},
      // The turn test has no closing edge: beyond it every triangle turns one way.
      {"outside left, past the open side", {-0.5, 0.5, 0}, TRUE, FALSE, FALSE},
      {"on the right edge", {1, 0.5, 0}, TRUE, TRUE, FALSE},
      {"on the left edge", {0, 0.5, 0}, TRUE, TRUE, TRUE},
      // The ray runs along the top edge from the vertex: three crossings.
      {"on a vertex", {1, 1, 0}, TRUE, FALSE, TRUE},
  };
  CVectorArray square = kSquare;
  for (const Case& c : cases) {
    EXPECT_EQ(E::IsInsidePointOnPolygon(square, c.p), c.sameTurn) << c.name;
    EXPECT_EQ(E::IsInnerOfPolygon(square, c.p), c.projected) << c.name;
    EXPECT_EQ(E::IsInnerOfPolygon2(square, c.p), c.ray) << c.name;
  }
  // A point in line with the first side gives that side no turn: the next
  // side's sets it, and a point on the first side's extension is outside.
  CVectorArray triangle;
  for (const CVector& q : {CVector(0, 0, 0), CVector(1, 0, 0), CVector(0, 1, 0), CVector(0, 0, 0)}) triangle.Add(q);
  EXPECT_FALSE(E::IsInsidePointOnPolygon(triangle, CVector(2, 0, 0)));
  EXPECT_FALSE(E::IsInsidePointOnPolygon(triangle, CVector(-1, 0, 0)));
  EXPECT_TRUE(E::IsInsidePointOnPolygon(triangle, CVector(0.5, 0, 0))) << "on the first side";
  EXPECT_TRUE(E::IsInsidePointOnPolygon(triangle, CVector(0.2, 0.2, 0)));
  // Off the plane: the two inner forms project, the turn test does not.
  const CVector above(0.5, 0.5, 7);
  EXPECT_TRUE(E::IsInnerOfPolygon(square, above));
  EXPECT_TRUE(E::IsInnerOfPolygon2(square, above));
  EXPECT_FALSE(E::IsInsidePointOnPolygon(square, above));
  EXPECT_TRUE(E::IsInsidePointOnPolygon(Vecs({{5, 5, 5}}), CVector(-9, 0, 0))) << "a single point";
  CVectorArray empty;
  EXPECT_FALSE(E::IsInnerOfPolygon(empty, CVector()));
  EXPECT_FALSE(E::IsInnerOfPolygon2(empty, CVector()));

  // The projection follows the polygon's own plane, here the wall x = 0.
  CVectorArray wall = Vecs({{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}});
  EXPECT_TRUE(E::IsInnerOfPolygon(wall, CVector(3, 0.5, 0.5)));
  EXPECT_FALSE(E::IsInnerOfPolygon(wall, CVector(3, 1.5, 0.5)));
}

TEST(EntityGeometry, CheckXyByPolygonCountsTheWholeLine) {
  const CDPointArray square = Points({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // The line through an inner point crosses both sides: an even count.
  EXPECT_FALSE(E::CheckXyByPolygon(CDPoint(0.5, 0.5), square, 1));
  EXPECT_TRUE(E::CheckXyByPolygon(CDPoint(0.5, 0.5), square, 0));
  // Through a vertex both of its edges count, with the far side: three.
  const CDPointArray triangle = Points({{0, 0}, {2, 1}, {0, 2}});
  EXPECT_TRUE(E::CheckXyByPolygon(CDPoint(5, 1), triangle, 1));
  EXPECT_FALSE(E::CheckXyByPolygon(CDPoint(5, 1), triangle, 0));
  EXPECT_TRUE(E::CheckXyByPolygon(CDPoint(5, 1), CDPointArray(), 0));
}

TEST(EntityGeometry, PlanConversionsReplaceTheTarget) {
  CDPointArray plan = Points({{9, 9}});
  E::ConvertVectorArrayToPointArray(Vecs({{1, 2, 3}, {4, 5, 6}}), plan);
  EXPECT_EQ(Pairs(plan), (std::vector<std::pair<double, double>>{{1, 2}, {4, 5}}));
  CVectorArray back = Vecs({{9, 9, 9}, {9, 9, 9}, {9, 9, 9}});
  E::ConvertPointArrayToVectorArray(plan, back);
  ASSERT_EQ(back.GetSize(), 2);
  EXPECT_TRUE(back.GetAt(1) == CVector(4, 5, 0));
}

TEST(EntityGeometry, OutlineLaidIntoThePlane) {
  // A wall in the plane x = 0 with a point in the middle of its first edge.
  const CVectorArray wall = Vecs({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 2, 2}, {0, 0, 2}});
  CDPointArray out = Points({{7, 7}});
  CVector point(5, 1, 1.5);
  E::ConvertVectorArrToDPointArr(out, wall, point);
  ASSERT_EQ(out.GetSize(), 4) << "the collinear point goes";
  EXPECT_TRUE(Near(out.GetAt(0), 0, 0));
  EXPECT_TRUE(Near(out.GetAt(1), 2, 0));
  EXPECT_TRUE(Near(out.GetAt(2), 2, 2));
  EXPECT_TRUE(Near(out.GetAt(3), 0, 2));
  // The wall turns counter-clockwise about +x, which becomes +z.
  EXPECT_TRUE(Near(point, 1, 1.5, 5));
  CDPointArray again;
  E::ConvertVectorArrToDPointArr(again, wall);
  EXPECT_EQ(Pairs(again).size(), 4u);
  EXPECT_TRUE(Near(again.GetAt(2), 2, 2));
}

TEST(EntityGeometry, SpacingListToValues) {
  const CDPointArray info = Points({{3, 0.1}, {2, 0.2}});
  CDoubleArray out = Doubles({9});
  E::ConvertOffsetPointArrayToOffsetDoubleArray(info, out, 0);
  EXPECT_EQ(Values(out), (std::vector<double>{0.1, 0.1, 0.1, 0.2, 0.2}));
  E::ConvertOffsetPointArrayToOffsetDoubleArray(info, out, 1);
  const std::vector<double> expected{0.1, 0.2, 0.3, 0.5, 0.7};
  const std::vector<double> got = Values(out);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], expected[i]) << i;
  // A count that is not above 0 anywhere gives nothing at all.
  E::ConvertOffsetPointArrayToOffsetDoubleArray(Points({{3, 0.1}, {0, 0.2}}), out, 0);
  EXPECT_TRUE(Values(out).empty());
  E::ConvertOffsetPointArrayToOffsetDoubleArray(Points({{-1, 0.1}}), out, 1);
  EXPECT_TRUE(Values(out).empty());
}

// Counts from a mistyped or damaged text: a list longer than any member
// holds is refused before anything is allocated, and counts past the int
// range convert without undefined behaviour.
TEST(EntityGeometry, SpacingListsLongerThanAnyMemberAreRefused) {
  static_assert(qz::kMaxSpacingValues == 100000);
  CDoubleArray out = Doubles({9});
  for (const char* text : {"2000000000@75", "3e9@75", "1e300@75", "60000@75,40001@75", "100001@1"}) {
    CDPointArray spacing;
    CString typed = text;
    E::SetBoltArr(spacing, typed);
    out.Add(new double(9));
    E::ConvertOffsetPointArrayToOffsetDoubleArray(spacing, out, 0);
    EXPECT_EQ(out.GetSize(), 0) << text;
  }
}

TEST(EntityGeometry, ValuesToSpacingList) {
  using Runs = std::vector<std::pair<double, double>>;
  struct Case {
    const char* name;
    std::vector<double> values;
    double tol;
    int joinFirst, joinLast;
    Runs runs;
  } cases[] = {
      {"joined", {0.1, 0.1, 0.1, 0.2, 0.2}, 0.001, 1, 1, {{3, 0.1}, {2, 0.2}}},
      {"first alone", {0.1, 0.1, 0.1, 0.2, 0.2}, 0.001, 0, 1, {{1, 0.1}, {2, 0.1}, {2, 0.2}}},
      {"last alone", {0.1, 0.1, 0.1, 0.2, 0.2}, 0.001, 1, 0, {{3, 0.1}, {1, 0.2}, {1, 0.2}}},
      {"one value", {0.1}, 0.001, 1, 1, {}},
      {"none", {}, 0.001, 1, 1, {}},
      // Within the tolerance plus 0.00001 of the run's first value.
      {"at the tolerance", {0.1, 0.1005}, 0.0005, 1, 1, {{2, 0.1}}},
      {"within the margin", {0.1, 0.100505}, 0.0005, 1, 1, {{2, 0.1}}},
      {"past the margin", {0.1, 0.10052}, 0.0005, 1, 1, {{1, 0.1}, {1, 0.10052}}},
      {"drift from the run's value", {0.1, 0.1004, 0.1008}, 0.0005, 1, 1, {{2, 0.1}, {1, 0.1008}}},
  };
  for (const Case& c : cases) {
    CDoubleArray values;
    for (double v : c.values) values.Add(new double(v));
    CDPointArray info = Points({{9, 9}});
    E::ConvertOffsetDoubleArrayToOffsetInfo(values, info, c.tol, c.joinFirst, c.joinLast);
    EXPECT_EQ(Pairs(info), c.runs) << c.name;
  }
}

TEST(EntityGeometry, PlateFacesAndMovedCopies) {
  // The repeated corner and the closing repeat of the first point go.
  CVectorArray mid = Vecs({{0, 0, 1}, {2, 0, 1}, {2, 0, 1 + 1e-11}, {2, 1, 1}, {0, 1, 1}, {0, 0, 1}});
  CVectorArray top = Vecs({{9, 9, 9}});
  CVectorArray bottom;
  E::GetvArrPlate(mid, top, bottom, 0.02);
  ASSERT_EQ(mid.GetSize(), 4);
  ASSERT_EQ(top.GetSize(), 4);
  ASSERT_EQ(bottom.GetSize(), 4);
  EXPECT_TRUE(Near(top.GetAt(3), 0, 1, 1.01));
  EXPECT_TRUE(Near(bottom.GetAt(1), 2, 0, 0.99));

  CVectorArray moved = Vecs({{9, 9, 9}});
  EXPECT_EQ(E::GetvArrPlateByDir(mid, moved, CVector(0, 0, -1), 0.5), 4);
  EXPECT_TRUE(moved.GetAt(2) == CVector(2, 1, 0.5));
}

TEST(EntityGeometry, OffsetAlongTheNormal) {
  CVectorArray out = Vecs({{9, 9, 9}});
  E::GetnVector(out, Vecs({{0, 0, 0}, {1, 0, 0}}), 1.0, 0);
  EXPECT_EQ(out.GetSize(), 1) << "fewer than 3 points change nothing";
  E::GetnVector(out, kSquare, 0.5, 0);
  ASSERT_EQ(out.GetSize(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(out.GetAt(i) == kSquare.GetAt(i) + CVector(0, 0, 0.5)) << i;
}

TEST(EntityGeometry, StripOffsetMitresTheFold) {
  // A strip whose first two triangles lie in z = 0 and whose last two rise
  // at 45 degrees; even points on one row, odd on the other.
  const CVectorArray strip = Vecs({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 1}, {2, 1, 1}});
  const double d = 0.3;
  CVectorArray out;
  E::GetnVector(out, strip, d, 1);
  ASSERT_EQ(out.GetSize(), 6);
  // The strip's normal here points down (-z) on the flat part.
  EXPECT_TRUE(Near(out.GetAt(0), 0, 0, -d));
  EXPECT_TRUE(Near(out.GetAt(1), 0, 1, -d));
  // At the fold both faces are offset by d: the mitred normal.
  const CVector slopeNormal = CVector(1, 0, -1).Unit();
  for (int i : {2, 3}) {
    const CVector p = out.GetAt(i);
    EXPECT_NEAR(-p.z, d, 1e-12) << i;
    EXPECT_NEAR((p - strip.GetAt(i)).Dot(slopeNormal), d, 1e-12) << i;
  }
  // The last row takes the last triangle's normal.
  EXPECT_TRUE(Near(out.GetAt(4), 2 + d * std::sqrt(0.5), 0, 1 - d * std::sqrt(0.5)));
  EXPECT_TRUE(Near(out.GetAt(5), 2 + d * std::sqrt(0.5), 1, 1 - d * std::sqrt(0.5)));
}

TEST(EntityGeometry, RegularPolygons) {
  struct Case {
    const char* name;
    CVector centre, normal;
    int corners;
    std::vector<CVector> points;  // after the centre
  } cases[] = {
      {"square about +z, clockwise from +x", {1, 1, 0}, {0, 0, 1}, 4, {{3, 1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 3, 0}}},
      {"about -z the same start, the other way round", {0, 0, 0}, {0, 0, -1}, 4,
       {{2, 0, 0}, {0, 2, 0}, {-2, 0, 0}, {0, -2, 0}}},
      {"about +x the first corner is up", {0, 0, 0}, {1, 0, 0}, 1, {{0, 0, 2}}},
      {"tilted normal, first corner level", {0, 0, 0}, {std::sqrt(0.5), 0, std::sqrt(0.5)}, 1, {{0, 2, 0}}},
      {"no corners", {4, 5, 6}, {0, 0, 1}, 0, {{6, 5, 6}}},
  };
  for (const Case& c : cases) {
    CVectorArray out = Vecs({{9, 9, 9}});
    E::GetVecArrRegularPolygon(out, c.centre, c.normal, c.corners, 2.0);
    ASSERT_EQ(out.GetSize(), static_cast<int>(c.points.size()) + 1) << c.name;
    EXPECT_TRUE(out.GetAt(0) == c.centre) << c.name;
    for (size_t i = 0; i < c.points.size(); ++i) {
      const CVector& p = c.points[i];
      EXPECT_TRUE(Near(out.GetAt(static_cast<int>(i) + 1), p.x, p.y, p.z)) << c.name << " corner " << i;
    }
  }
}

TEST(EntityGeometry, TurnsAboutTheAxes) {
  const CDPoint quarter(0.0, 1.0);
  const CVector centre(1, 1, 1);
  struct Case {
    LONG axis;
    CVector p, expected;
  } cases[] = {
      {0, {1, 2, 1}, {1, 1, 2}},
      {1, {1, 1, 2}, {2, 1, 1}},
      {2, {2, 1, 1}, {1, 2, 1}},
      {3, {2, 1, 1}, {0, 0, 0}},
      {-1, {2, 1, 1}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(E::RotateAPoint(c.p, centre, c.axis, quarter), c.expected.x, c.expected.y, c.expected.z))
        << c.axis;
  }
  EXPECT_TRUE(E::MoveAPoint(CVector(1, 2, 3), CVector(1, 1, 1)) == CVector(2, 3, 4));
  // Turned first, then moved.
  EXPECT_TRUE(Near(E::MoveNRotateAPoint(CVector(2, 1, 1), CVector(10, 0, 0), centre, 2, quarter), 11, 2, 1));
}

TEST(EntityGeometry, BoltSpacingTexts) {
  struct Case {
    const char* text;
    std::vector<std::pair<double, double>> spacing;
    const char* written;
  } cases[] = {
      {"2@75,100", {{2, 0.075}, {1, 0.1}}, "2@75,100"},
      {" 3 @ 50 ,, 1@60 // from the end", {{3, 0.05}, {1, 0.06}}, "3@50,60"},
      {"1@2@3,40", {{1, 0.04}}, "40"},
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    CDPointArray spacing = Points({{9, 9}});
    CString text = c.text;
    E::SetBoltArr(spacing, text);
    const auto got = Pairs(spacing);
    ASSERT_EQ(got.size(), c.spacing.size()) << c.text;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].first, c.spacing[i].first) << c.text;
      EXPECT_DOUBLE_EQ(got[i].second, c.spacing[i].second) << c.text;
    }
    CString written = "old";
    E::GetStringBolt(written, spacing);
    EXPECT_EQ(written, c.written) << c.text;
  }
}

TEST(EntityGeometry, CountMatchStrCountsOverlapsInTheUpperCasedText) {
  struct Case {
    const char* text;
    const char* pattern;
    LONG count;
  } cases[] = {
      {"aaa", "AA", 2}, {"abcAbc", "BC", 2}, {"abc", "bc", 0}, {"abc", "", 0}, {"", "A", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(E::GetCountMatchStr(c.text, c.pattern), c.count) << c.text << " " << c.pattern;
}

}  // namespace
