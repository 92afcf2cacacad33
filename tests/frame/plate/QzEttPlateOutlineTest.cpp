// The plate's outlines: the SetArray forms and the offset modes, plates
// from pieces placed in the model, the working outlines with their corner
// treatments, the edge loop, the validity test, repeated points and the
// pruning of holes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/manager/QzEttManage.h"
#include "frame/plate/QzEttEdgeArray.h"
#include "frame/plate/QzEttPlate.h"
#include "frame/plate/QzPieceObject.h"

namespace {

::testing::AssertionResult Near(const CVector& a, const CVector& b, double tol = 1e-12) {
  if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

CVectorArray Points(const std::vector<CVector>& points) {
  CVectorArray a;
  for (const CVector& p : points) a.Add(p);
  return a;
}

CVectorArray UnitSquare(double z = 0) { return Points({{0, 0, z}, {1, 0, z}, {1, 1, z}, {0, 1, z}}); }

// A unit square plate 0.01 thick centred on z = 0, with one treated corner at vertex 1.
void SquareWithCorner(CQzEttPlate& p, LONG type, double value) {
  p.SetArray(UnitSquare(), 0.01, 1);
  p.SetAttribType(1, type);
  p.SetAttribValue(1, value, 0, 0, 0);
}

TEST(QzEttPlateOutline, OffsetModesPlaceTheFaces) {
  struct Case {
    LONG mode;
    double top, bottom;
  } cases[] = {{0, 0, 0.02}, {1, 0.01, -0.01}, {2, -0.02, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    CQzEttPlate p;
    p.m_nVertexCount = 9;
    p.SetArray(UnitSquare(), 0.02, c.mode);
    ASSERT_EQ(p.m_arrTop.GetSize(), 4);
    ASSERT_EQ(p.m_arrBottom.GetSize(), 4);
    for (INT_PTR i = 0; i < 4; ++i) {
      EXPECT_NEAR(p.m_arrTop.GetAt(i).z, c.top, 1e-15);
      EXPECT_NEAR(p.m_arrBottom.GetAt(i).z, c.bottom, 1e-15);
    }
    EXPECT_EQ(p.m_nVertexCount, 4);
    EXPECT_EQ(p.m_dThickness, 0.02);
    EXPECT_EQ(p.m_nOffsetMode, c.mode);
  }
  CQzEttPlate odd;
  odd.SetArray(UnitSquare(), 0.02, 3);
  EXPECT_EQ(odd.m_arrTop.GetSize(), 0) << "another mode leaves the faces empty";
  EXPECT_EQ(odd.m_nVertexCount, 4);
  // The plate's own base may be passed.
  odd.SetArray(odd.m_arrBase, 0.04, 1);
  EXPECT_NEAR(odd.m_arrTop.GetAt(0).z, 0.02, 1e-15);
}

TEST(QzEttPlateOutline, FormsThatTakeTheFaces) {
  CQzEttPlate p;
  p.SetArray(UnitSquare(), 0.01, CVector(0, 0, 2));
  EXPECT_NEAR(p.m_dThickness, 0.02, 1e-15) << "the direction is not made a unit";
  EXPECT_TRUE(Near(p.m_arrBottom.GetAt(2), CVector(1, 1, 0.02)));
  EXPECT_TRUE(Near(p.m_arrBase.GetAt(2), CVector(1, 1, 0.01)));
  EXPECT_EQ(p.m_nOffsetMode, 1);

  p.SetArray(UnitSquare(), CVector(0, 0, -0.03));
  EXPECT_NEAR(p.m_dThickness, 0.03, 1e-15);
  EXPECT_TRUE(Near(p.m_arrBase.GetAt(0), CVector(0, 0, -0.015)));

  // The single outline gives equal faces; thickness and base stay.
  CVectorArray five = Points({{0, 0, 5}, {2, 0, 5}, {2, 1, 5}, {1, 2, 5}, {0, 1, 5}});
  p.SetArray(five);
  EXPECT_EQ(p.m_arrTop.GetSize(), 5);
  EXPECT_EQ(p.m_arrBottom.GetSize(), 5);
  EXPECT_TRUE(p.m_arrTop.GetAt(3) == p.m_arrBottom.GetAt(3));
  EXPECT_NEAR(p.m_dThickness, 0.03, 1e-15);
  EXPECT_EQ(p.m_arrBase.GetSize(), 4);
  EXPECT_EQ(p.m_nVertexCount, 4);

  // An empty bottom keeps the plate as it was.
  p.SetArray(UnitSquare(), CVectorArray());
  EXPECT_EQ(p.m_arrTop.GetSize(), 5);
  // The faces swapped through the plate's own arrays.
  p.SetArray(UnitSquare(0.5), UnitSquare(-0.5));
  p.SetArray(p.m_arrBottom, p.m_arrTop);
  EXPECT_EQ(p.m_arrTop.GetAt(0).z, -0.5);
  EXPECT_EQ(p.m_arrBottom.GetAt(0).z, 0.5);

  p.SetArrayBottom(1, CVector(0, 0, 0.25));
  EXPECT_TRUE(Near(p.m_arrBottom.GetAt(1), CVector(1, 0, -0.75)));
  p.SetArrayBottom(4, CVector(0, 0, 1));  // no such vertex: nothing
  p.SetArrayBottom(-1, CVector(0, 0, 1));
}

// SetPlateInfo pairs only the indexes that both faces hold, in every caller.
TEST(QzEttPlateOutline, AShorterBottomGivesTheCommonBase) {
  CQzEttPlate p;
  CVectorArray top = Points({{0, 0, 1}, {1, 0, 1}, {2, 1, 1}, {1, 2, 1}, {0, 1, 1}});
  CVectorArray bottom = Points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  p.SetArray(top, bottom);
  EXPECT_EQ(p.m_arrTop.GetSize(), 5);
  ASSERT_EQ(p.m_arrBase.GetSize(), 3);
  EXPECT_TRUE(Near(p.m_arrBase.GetAt(2), CVector(1.5, 1, 0.5)));
  EXPECT_EQ(p.m_nVertexCount, 5);
  EXPECT_EQ(p.m_dThickness, 1.0);
  // The working outlines keep to what both faces hold as well.
  p.InitAttrib();
  p.RegenVertex();
  EXPECT_EQ(p.m_arrVertexTop.GetSize(), 3);
  EXPECT_EQ(p.m_arrVertexBottom.GetSize(), 3);
}

TEST(QzEttPlateOutline, CornerTreatmentsOfTheWorkingOutlines) {
  {
    SCOPED_TRACE("fillet");
    CQzEttPlate p;
    SquareWithCorner(p, 2, 0.1);
    p.RegenVertex();
    ASSERT_EQ(p.m_arrVertexTop.GetSize(), 20);
    EXPECT_EQ(p.m_nVertexCount, 20);
    EXPECT_EQ(p.m_arrVertexBottom.GetSize(), 20);
    EXPECT_TRUE(Near(p.m_arrVertexTop.GetAt(1), CVector(0.9, 0, 0.005)));
    EXPECT_TRUE(Near(p.m_arrVertexTop.GetAt(17), CVector(1, 0.1, 0.005)));
    for (INT_PTR i = 1; i <= 17; ++i) {
      const CVector q = p.m_arrVertexTop.GetAt(i);
      EXPECT_NEAR((q - CVector(0.9, 0.1, 0.005)).GetLength(), 0.1, 1e-12) << i;
    }
    // Counter-clockwise: the arc's midpoint bulges towards the corner.
    EXPECT_TRUE(Near(p.m_arrVertexTop.GetAt(9), CVector(0.9 + 0.1 * std::sqrt(0.5), 0.1 - 0.1 * std::sqrt(0.5), 0.005)));
    EXPECT_TRUE(Near(p.GetCenPos(1), CVector(0.9, 0.1, 0.005)));
    EXPECT_TRUE(Near(p.m_arrVertexBottom.GetAt(1), CVector(0.9, 0, -0.005)));
  }
  {
    SCOPED_TRACE("scallop");
    CQzEttPlate p;
    SquareWithCorner(p, 3, 0.1);
    p.RegenVertex();
    ASSERT_EQ(p.m_arrVertexTop.GetSize(), 20);
    EXPECT_TRUE(Near(p.m_arrVertexTop.GetAt(1), CVector(0.9, 0, 0.005)));
    EXPECT_TRUE(Near(p.m_arrVertexTop.GetAt(17), CVector(1, 0.1, 0.005)));
    for (INT_PTR i = 1; i <= 17; ++i)
      EXPECT_NEAR((p.m_arrVertexTop.GetAt(i) - CVector(1, 0, 0.005)).GetLength(), 0.1, 1e-12) << i;
    const double c45 = std::cos(M_PI / 4), s45 = std::sin(M_PI / 4);
    EXPECT_TRUE(Near(p.m_arrVertexTop.GetAt(9), CVector(1 - 0.1 * c45, 0.1 * s45, 0.005)));
    EXPECT_TRUE(Near(p.GetCenPos(1), CVector(1, 0, 0.005)));
  }
  {
    SCOPED_TRACE("chamfer");
    CQzEttPlate p;
    SquareWithCorner(p, 1, 0.1);
    p.RegenVertex();
    ASSERT_EQ(p.m_arrVertexTop.GetSize(), 5);
    EXPECT_TRUE(Near(p.m_arrVertexTop.GetAt(1), CVector(0.9, 0, 0.005)));
    EXPECT_TRUE(Near(p.m_arrVertexTop.GetAt(2), CVector(1, 0.1, 0.005)));
    CQzEttEdgeArray edges;
    p.GetEdgeArray(edges);
    ASSERT_EQ(edges.GetSize(), 5);
    for (INT_PTR i = 0; i < 5; ++i) EXPECT_EQ(edges.GetAt(i).m_Curve.m_nType, CQzGeoCurve::LINE);
    EXPECT_EQ(edges.LinkArrange(), 1) << "a closed loop";
  }
  {
    SCOPED_TRACE("type 5");
    CQzEttPlate p;
    SquareWithCorner(p, 5, 0.1);
    p.RegenVertex();
    ASSERT_EQ(p.m_arrVertexTop.GetSize(), 3);
    EXPECT_TRUE(Near(p.m_arrVertexTop.GetAt(1), CVector(1, 1, 0.005)));
    EXPECT_TRUE(Near(p.GetCurPos(1), CVector()));
    EXPECT_TRUE(Near(p.GetCenPos(1), CVector()));
  }
  // Without records the working outlines are the faces and the count stays.
  CQzEttPlate plain;
  plain.SetArray(UnitSquare(), 0.01, 1);
  plain.m_nVertexCount = 7;
  plain.RegenVertex();
  EXPECT_EQ(plain.m_arrVertexTop.GetSize(), 4);
  EXPECT_EQ(plain.m_nVertexCount, 7);
}

TEST(QzEttPlateOutline, EdgeLoopOfFilletAndScallop) {
  for (LONG type : {2, 3}) {
    SCOPED_TRACE(type);
    CQzEttPlate p;
    SquareWithCorner(p, type, 0.1);
    CQzEttEdgeArray edges;
    p.GetEdgeArray(edges);
    ASSERT_EQ(edges.GetSize(), 5);
    const CQzGeoCurve arc = edges.GetAt(1).m_Curve;
    EXPECT_EQ(arc.m_nType, CQzGeoCurve::ARC);
    EXPECT_TRUE(Near(arc.m_vStt, CVector(0.9, 0, 0.005)));
    EXPECT_TRUE(Near(arc.m_vEnd, CVector(1, 0.1, 0.005)));
    EXPECT_TRUE(Near(arc.m_vCen, type == 2 ? CVector(0.9, 0.1, 0.005) : CVector(1, 0, 0.005)));
    EXPECT_TRUE(Near(arc.m_vNormal, CVector(0, 0, type == 2 ? 1 : -1)));
    EXPECT_EQ(edges.LinkArrange(), 1);
  }
  // Records that do not exist yet are made plain first.
  CQzEttPlate bare;
  bare.SetArray(UnitSquare(), 0.01, 1);
  CQzEttEdgeArray edges;
  bare.GetEdgeArray(edges);
  EXPECT_EQ(edges.GetSize(), 4);
  EXPECT_EQ(bare.m_arrAttrib.GetSize(), 4);
  // Indexes outside the top give no corner point.
  EXPECT_TRUE(Near(bare.GetCurPos(-1), CVector()));
  EXPECT_TRUE(Near(bare.GetNextPos(4), CVector()));
  EXPECT_TRUE(Near(bare.GetCenPos(9), CVector()));
}

// The straight part after a treated corner is left out when its ends are
// within 0.0001; a plain vertex always gets its line.
TEST(QzEttPlateOutline, ShortStraightPartsOfTheEdgeLoop) {
  CQzEttPlate p;
  SquareWithCorner(p, 1, 0.99995);
  CQzEttEdgeArray edges;
  p.GetEdgeArray(edges);
  ASSERT_EQ(edges.GetSize(), 4);
  // Vertex 0 (plain) keeps its line of 0.00005 up to the chamfer.
  EXPECT_TRUE(Near(edges.GetAt(0).m_Curve.m_vStt, CVector(0, 0, 0.005)));
  EXPECT_NEAR(edges.GetAt(0).m_Curve.GetLength(), 0.00005, 1e-12);
  // The chamfer at 1 ends 0.00005 short of vertex 2: no line follows it.
  EXPECT_TRUE(Near(edges.GetAt(1).m_Curve.m_vEnd, CVector(1, 0.99995, 0.005)));
  EXPECT_TRUE(Near(edges.GetAt(2).m_Curve.m_vStt, CVector(1, 1, 0.005)));
  EXPECT_TRUE(Near(edges.GetAt(2).m_Curve.m_vEnd, CVector(0, 1, 0.005)));
}

TEST(QzEttPlateOutline, ValidityAndRepeatedPoints) {
  CQzEttPlate p;
  p.SetArray(Points({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}), 0.01, 1);
  EXPECT_FALSE(p.IsValidPlate()) << "collinear";
  p.SetArray(Points({{0, 0, 0}, {1, 0, 0}}), 0.01, 1);
  EXPECT_FALSE(p.IsValidPlate());
  p.SetArray(UnitSquare(), 0.01, 1);
  EXPECT_TRUE(p.IsValidPlate());

  CVectorArray a = Points({{0, 0, 0}, {0.00005, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.00002, 0.00003, 0}});
  CQzEttPlate::RemoveSameNextPoint(a);
  ASSERT_EQ(a.GetSize(), 4) << "a consecutive pair and the closing pair";
  EXPECT_TRUE(a.GetAt(0) == CVector(0.00005, 0, 0));
  EXPECT_TRUE(a.GetAt(3) == CVector(0, 1, 0));
  CVectorArray same = Points({{1, 1, 1}, {1, 1, 1}, {1, 1, 1.00001}});
  CQzEttPlate::RemoveSameNextPoint(same);
  EXPECT_EQ(same.GetSize(), 1) << "a lone point stays";
  CVectorArray one = Points({{1, 1, 1}});
  CQzEttPlate::RemoveSameNextPoint(one);
  EXPECT_EQ(one.GetSize(), 1);
}

TEST(QzEttPlateOutline, RoundHolesOutsideThePlateArePruned) {
  CQzEttPlate p;
  p.SetArray(UnitSquare(), 0.01, 1);
  CQzHole inside, outside, outlineOutside;
  inside.SetCircleHole(CVector(0.5, 0.5, 0), CVector(0, 0, 1), 0.1);
  outside.SetCircleHole(CVector(1.5, 0.5, 0), CVector(0, 0, 1), 0.1);
  outlineOutside.m_arrVertex = Points({{1.4, 0.4, 0}, {1.6, 0.4, 0}, {1.6, 0.6, 0}, {1.4, 0.6, 0}});
  p.m_arrPlateHole.Add(outside);
  p.m_arrPlateHole.Add(inside);
  p.m_arrPlateHole.Add(outlineOutside);
  p.RegenVertex();
  p.ModifyHoleArr();
  ASSERT_EQ(p.m_arrPlateHole.GetSize(), 2);
  EXPECT_TRUE(p.m_arrPlateHole.GetAt(0).m_vCenter == CVector(0.5, 0.5, 0));
  EXPECT_EQ(p.m_arrPlateHole.GetAt(1).m_nType, CQzHole::HOLE_OUTLINE) << "an outline hole is kept";
  // Without a working outline no hole counts as outside.
  CQzEttPlate none;
  none.m_arrPlateHole.Add(inside);
  none.ModifyHoleArr();
  EXPECT_EQ(none.m_arrPlateHole.GetSize(), 1);
}

// A piece as the components build it: vertices and a child hole piece of two
// circles in the piece's plane, RegenVertex, both vertex lists of piece and
// child moved into the model, then the plate.
class PlateFromPiece : public ::testing::Test {
 protected:
  void SetUp() override {
    piece.AddElement(CDPoint(0, 0), PT_LINE, -1, 0);
    piece.AddElement(CDPoint(0.4, 0), PT_LINE, -1, 0);
    piece.AddElement(CDPoint(0.4, 0.3), PT_SCALLOP, -1, 0.03);
    piece.AddElement(CDPoint(0, 0.3), PT_CHAMFER, -1, 0.02);
    child = new CQzPieceObject();
    child->AddCircle(CDPoint(0.1, 0.15), 0.011);
    child->AddCircle(CDPoint(0.3, 0.15), 0.011);
    piece.AddChildObj(child);
    piece.RegenVertex();
    model.m_nPlateSetting = 1;
  }

  // The piece's XY plane onto the model plane y = 20 (piece y up along z),
  // its origin at (10, 20, 5): (x, y) goes to (10 + x, 20, 5 + y).
  void Place(bool baseLists, bool workingLists) {
    for (CQzPieceObject* o : {&piece, child}) {
      for (int list : {0, 1}) {
        if ((list == 0 && !baseLists) || (list == 1 && !workingLists)) continue;
        o->m_arrPoint[list].Transform(CVector(0, 0, 0), kOrigin, CVector(0, 0, 1), CVector(0, -1, 0),
                                      CVector(1, 0, 0), CVector(1, 0, 0));
      }
    }
  }
  CVector Model(double x, double y) const { return kOrigin + CVector(x, 0, y); }

  const CVector kOrigin{10, 20, 5};
  CQzEttManage model{0, 0};
  CQzPieceObject piece;
  CQzPieceObject* child = nullptr;  // owned by the piece
};

TEST_F(PlateFromPiece, ThePlateAndItsHolesLieInTheModel) {
  Place(true, true);
  CQzEttPlate p(&model);
  p.SetArray(&piece, 0.012);
  ASSERT_EQ(p.m_arrBase.GetSize(), 4);
  EXPECT_TRUE(Near(p.m_arrBase.GetAt(2), Model(0.4, 0.3), 1e-12));
  EXPECT_TRUE(Near(p.GetNormal(), CVector(0, -1, 0), 1e-12));
  EXPECT_TRUE(Near(p.m_arrTop.GetAt(0), Model(0, 0) + CVector(0, -0.006, 0), 1e-12));
  EXPECT_EQ(p.m_nOffsetMode, 1);
  EXPECT_EQ(p.m_dThickness, 0.012);
  // Corner records: scallop and chamfer with their lengths, the rest plain.
  EXPECT_EQ(p.GetAttribType(0), 0);
  EXPECT_EQ(p.GetAttribType(2), 3);
  EXPECT_EQ(p.GetAttribValue(2, 0), 0.03);
  EXPECT_EQ(p.GetAttribType(3), 1);
  EXPECT_EQ(p.GetAttribValue(3, 0), 0.02);
  ASSERT_EQ(p.m_arrPlateHole.GetSize(), 2);
  for (INT_PTR h = 0; h < 2; ++h) {
    const CQzHole hole = p.m_arrPlateHole.GetAt(h);
    EXPECT_EQ(hole.m_nType, CQzHole::HOLE_CIRCLE);
    EXPECT_EQ(hole.m_dRadius, 0.011);
    EXPECT_TRUE(Near(hole.m_vCenter, Model(h == 0 ? 0.1 : 0.3, 0.15), 1e-12));
    EXPECT_TRUE(Near(hole.m_vNormal, CVector(0, -1, 0), 1e-12));
    EXPECT_EQ(hole.m_arrVertex.GetSize(), 16);
    for (INT_PTR i = 0; i < 16; ++i)
      EXPECT_NEAR((hole.m_arrVertex.GetAt(i) - hole.m_vCenter).GetLength(), 0.011, 1e-12);
  }
  // The working outlines and the hole pruning keep both holes.
  p.RegenVertex();
  p.ModifyHoleArr();
  EXPECT_EQ(p.m_arrPlateHole.GetSize(), 2);
}

TEST_F(PlateFromPiece, SlottedHolesAndTheBoltHoleOption) {
  Place(true, true);
  CQzEttPlate slotted(&model);
  slotted.m_bSlottedHole = 1;
  slotted.m_vSlotDirection = CVector(1, 0, 0);
  slotted.m_dSlotLength = 0.05;
  slotted.SetArray(&piece, 0.012);
  ASSERT_EQ(slotted.m_arrPlateHole.GetSize(), 2);
  const CQzHole hole = slotted.m_arrPlateHole.GetAt(0);
  EXPECT_EQ(hole.m_dSlotLength, 0.05);
  double lo = 1e9, hi = -1e9;
  for (INT_PTR i = 0; i < hole.m_arrVertex.GetSize(); ++i) {
    lo = std::min(lo, hole.m_arrVertex.GetAt(i).x);
    hi = std::max(hi, hole.m_arrVertex.GetAt(i).x);
  }
  EXPECT_NEAR(hi - lo, 0.05, 1e-12) << "the slot's length along x";

  model.m_nPlateSetting = 0;
  CQzEttPlate none(&model);
  none.m_arrPlateHole.Add(hole);
  none.SetArray(&piece, 0.012);
  EXPECT_EQ(none.m_arrPlateHole.GetSize(), 0) << "the holes of before go, and none come";
  EXPECT_EQ(none.m_arrBase.GetSize(), 4);
  CQzEttPlate free;  // no model: no bolt-hole option
  free.SetArray(&piece, 0.012);
  EXPECT_EQ(free.m_arrPlateHole.GetSize(), 0);
}

// The base list is the one read: a piece whose working lists alone were
// moved makes a plate at the piece's own coordinates.
TEST_F(PlateFromPiece, TheBaseListIsTheOneRead) {
  Place(false, true);
  CQzEttPlate p(&model);
  p.SetArray(&piece, 0.012);
  ASSERT_EQ(p.m_arrBase.GetSize(), 4);
  EXPECT_TRUE(Near(p.m_arrBase.GetAt(2), CVector(0.4, 0.3, 0)));
  ASSERT_EQ(p.m_arrPlateHole.GetSize(), 2);
  EXPECT_TRUE(Near(p.m_arrPlateHole.GetAt(1).m_vCenter, CVector(0.3, 0.15, 0)));
}

}  // namespace
