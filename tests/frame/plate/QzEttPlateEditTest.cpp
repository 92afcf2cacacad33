// The plate towards material lists, views and editing: measures, range and
// iteration, picking, window and fence selection, the three snaps, moves,
// turns, scaling and grip edits.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/entity/CubeRange.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzIterator.h"
#include "frame/plate/QzEttPlate.h"
#include "support/ModelViews.h"

namespace {

::testing::AssertionResult Near(const CVector& a, const CVector& b, double tol = 1e-12) {
  if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

CVectorArray Points(const std::vector<CVector>& points, const CVector& offset = CVector()) {
  CVectorArray a;
  for (const CVector& p : points) a.Add(p + offset);
  return a;
}

CVectorArray Rect(double x0, double y0, double x1, double y1, double z = 0, const CVector& offset = CVector()) {
  return Points({{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}}, offset);
}

// ---------------------------------------------------------------------------
// Measures

TEST(QzEttPlateEdit, AreasVolumesAndWeight) {
  CQzEttPlate p;
  p.SetArray(Rect(0, 0, 2, 1), 0.01, 1);
  CQzHole square;
  square.m_arrVertex = Rect(0.5, 0.5, 0.6, 0.6);
  p.m_arrPlateHole.Add(square);
  EXPECT_NEAR(p.GetNetArea(), 1.99, 1e-12);
  EXPECT_NEAR(p.GetVolume(0), 0.0199, 1e-14);
  EXPECT_NEAR(p.GetSurfaceArea(0), 2 * 1.99 + 6 * 0.01, 1e-12);
  EXPECT_NEAR(p.GetWeight(0, 7850), 0.0199 * 7850, 1e-9);

  CQzEttPlate round;
  round.SetArray(Rect(0, 0, 2, 1), 0.01, 1);
  CQzHole circle;
  circle.SetCircleHole(CVector(1, 0.5, 0), CVector(0, 0, 1), 0.1);
  round.m_arrPlateHole.Add(circle);
  EXPECT_NEAR(round.GetNetArea(), 2.0, 1e-12) << "round holes are not subtracted";

  CQzEttPlate unit;
  unit.SetArray(Rect(0, 0, 1, 1), 0.01, 1);
  EXPECT_NEAR(unit.GetWeight(0, 7850), 78.5, 1e-9);

  CQzEttPlate empty;
  double w = -1, h = -1;
  EXPECT_EQ(empty.GetArea(w, h), 0.0);
  EXPECT_EQ(empty.GetNetArea(), 0.0);
  EXPECT_EQ(empty.GetVolume(0), 0.0);
  EXPECT_EQ(empty.GetSurfaceArea(0), 0.0);
}

TEST(QzEttPlateEdit, TheRectangleOfATurnedPlate) {
  // A 2 x 1 rectangle turned 30 degrees in its plane, in a plane tilted about x.
  CVectorArray outline = Rect(0, 0, 2, 1);
  outline.Rotate(CVector(), CVector(0, 0, 1), CDPoint::FromDegree(30));
  outline.Rotate(CVector(), CVector(1, 0, 0), CDPoint::FromDegree(50));
  outline.Move(CVector(3, 4, 5));
  CQzEttPlate p;
  p.SetArray(outline, 0.02, 0);
  double w = 0, h = 0;
  EXPECT_NEAR(p.GetArea(w, h), 2.0, 1e-12);
  EXPECT_NEAR(w, 2.0, 1e-12);
  EXPECT_NEAR(h, 1.0, 1e-12);
  EXPECT_NEAR(p.GetNetArea(), 2.0, 1e-12);
}

TEST(QzEttPlateEdit, RangeIterationAndOutlines) {
  CQzEttPlate p;
  p.SetArray(Rect(0, 0, 2, 1), 0.2, 0);
  CCubeRange range;
  p.GetRange(range);
  EXPECT_TRUE(Near(range.m_vMax, CVector(2, 1, 0)) && Near(range.m_vMin, CVector(0, 0, 0))) << "top points only";

  CQzIterator it;
  p.GetIterator(it, 0);
  ASSERT_EQ(it.m_list.GetCount(), 8);
  // The stored points themselves: the snapping worker reads them in place.
  POSITION pos = it.m_list.GetHeadPosition();
  auto* first = static_cast<CVector*>(it.m_list.GetNext(pos));
  first->x = 0.25;
  EXPECT_EQ(p.m_arrTop.GetAt(0).x, 0.25);
  CQzIterator other;
  other.m_list.AddTail(static_cast<void*>(nullptr));
  p.GetIterator(other, 1);
  EXPECT_EQ(other.m_list.GetCount(), 1) << "other modes leave the list";

  QzPolygonArray polygons;
  EXPECT_TRUE(p.GetPolygonArray(polygons, 0));
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_TRUE(polygons[1].GetAt(2) == CVector(2, 1, 0.2));
  QzLinePairArray lines;
  p.GetBoundLineArray(lines, 0);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_TRUE(lines[3].second == p.m_arrTop.GetAt(0)) << "closed";
  CVectorArray grips;
  p.GetSnapMovePointArray(grips);
  ASSERT_EQ(grips.GetSize(), 4);
  EXPECT_TRUE(grips.GetAt(2) == CVector(2, 1, 0));
  EXPECT_TRUE(Near(p.GetHalfPosHole(CVector(1, 1, 1), CVector(0, 0, -1)), CVector(1, 1, 0.9)));
}

// ---------------------------------------------------------------------------
// Picking

TEST(QzEttPlateEdit, PickingFacesAndSides) {
  CQzEttPlate p;
  p.SetArray(Rect(0, 0, 1, 1), 0.01, 1);
  CVector hit;
  EXPECT_TRUE(p.GetPickPoint(CVector(0.5, 0.5, 5), CVector(0, 0, -1), hit));
  EXPECT_TRUE(Near(hit, CVector(0.5, 0.5, 0.005))) << "the top, nearer from above";
  EXPECT_TRUE(p.GetPickPoint(CVector(0.5, 0.5, -5), CVector(0, 0, 1), hit));
  EXPECT_TRUE(Near(hit, CVector(0.5, 0.5, -0.005))) << "the bottom, nearer from below";
  EXPECT_FALSE(p.GetPickPoint(CVector(1.5, 0.5, 5), CVector(0, 0, -1), hit));

  // In the plate's mid-plane only the sides are met; the side from the last
  // point to the first is tested last and replaces a nearer hit.
  EXPECT_TRUE(p.GetPickPoint(CVector(2, 0.5, 0), CVector(-1, 0, 0), hit));
  EXPECT_TRUE(Near(hit, CVector(0, 0.5, 0)));
  EXPECT_TRUE(p.GetPickPoint(CVector(-2, 0.5, 0.001), CVector(1, 0, 0), hit));
  EXPECT_TRUE(Near(hit, CVector(0, 0.5, 0.001)));

  // A bottom shifted sideways: a crossing outside the bottom outline is not
  // a bottom hit.
  CQzEttPlate slanted;
  slanted.SetArray(Rect(0, 0, 1, 1), 1.0, CVector(0.5, 0, -1));
  EXPECT_TRUE(slanted.GetPickPoint(CVector(0.75, 0.5, -5), CVector(0, 0, 1), hit));
  EXPECT_TRUE(Near(hit, CVector(0.75, 0.5, -1))) << "under both faces: the bottom, nearer";
  EXPECT_TRUE(slanted.GetPickPoint(CVector(0.25, 0.5, -5), CVector(0, 0, 1), hit));
  EXPECT_TRUE(Near(hit, CVector(0.25, 0.5, -0.5))) << "outside the bottom: the slanted side, not the bottom plane";

  CQzEttPlate empty;
  EXPECT_FALSE(empty.GetPickPoint(CVector(0, 0, 1), CVector(0, 0, -1), hit));
}

// ---------------------------------------------------------------------------
// Editing

TEST(QzEttPlateEdit, GripMovesKeepTheThickness) {
  CQzEttPlate p;
  p.SetArray(Rect(0, 0, 1, 1), 0.02, 1);
  CVector to(1.2, -0.1, 0);
  p.MoveOnePoint(CVector(1, 0, 0.00005), to, 0);
  EXPECT_TRUE(Near(p.m_arrBase.GetAt(1), to));
  EXPECT_TRUE(Near(p.m_arrTop.GetAt(1), CVector(1.2, -0.1, 0.01)));
  EXPECT_TRUE(Near(p.m_arrBottom.GetAt(1), CVector(1.2, -0.1, -0.01)));
  EXPECT_NEAR((p.m_arrTop.GetAt(1) - p.m_arrBottom.GetAt(1)).GetLength(), 0.02, 1e-15);
  EXPECT_TRUE(p.m_arrBase.GetAt(2) == CVector(1, 1, 0)) << "only that vertex";

  // A dragged slotted hole becomes a round one at the new place; a point of
  // an outline hole moves by itself.
  CQzHole slot, outline;
  slot.SetExpansionCircleHole(CVector(0.5, 0.5, 0), CVector(0, 0, 1), CVector(1, 0, 0), 0.02, 0.1);
  outline.m_arrVertex = Rect(0.1, 0.1, 0.2, 0.2);
  p.m_arrPlateHole.Add(slot);
  p.m_arrPlateHole.Add(outline);
  CVector centre(0.6, 0.4, 0);
  p.MoveOnePoint(CVector(0.5, 0.5, 0), centre, 0);
  const CQzHole moved = p.m_arrPlateHole.GetAt(0);
  EXPECT_EQ(moved.m_nType, CQzHole::HOLE_CIRCLE);
  ASSERT_EQ(moved.m_arrVertex.GetSize(), 16);
  for (INT_PTR i = 0; i < 16; ++i) EXPECT_NEAR((moved.m_arrVertex.GetAt(i) - centre).GetLength(), 0.02, 1e-12);
  CVector corner(0.15, 0.05, 0);
  p.MoveOnePoint(CVector(0.2, 0.1, 0), corner, 0);
  EXPECT_TRUE(p.m_arrPlateHole.GetAt(1).m_arrVertex.GetAt(1) == corner);
  // Nothing at the point: nothing moves.
  CVector nowhere(5, 5, 5);
  p.MoveOnePoint(CVector(3, 3, 3), nowhere, 0);
  EXPECT_TRUE(p.m_arrBase.GetAt(0) == CVector(0, 0, 0));
}

// A millimetre model scaled to metres keeps its holes inside the plate.
TEST(QzEttPlateEdit, TranslateScalesEverythingThatHasALength) {
  CQzEttPlate p;
  p.SetArray(Rect(0, 0, 1000, 1000), 10, 1);
  p.SetAttribType(2, 1);
  p.SetAttribValue(2, 100, 0, 0, 0);
  CQzHole hole;
  hole.SetExpansionCircleHole(CVector(500, 500, 0), CVector(0, 0, 1), CVector(1, 0, 0), 11, 50);
  p.m_arrPlateHole.Add(hole);
  p.m_dOffsetDistance = 20;
  p.m_dSdnfPointValue1 = 30;
  p.m_dSlotLength = 50;
  p.Translate(0.001);
  EXPECT_NEAR(p.m_dThickness, 0.01, 1e-15);
  EXPECT_TRUE(Near(p.m_arrBase.GetAt(2), CVector(1, 1, 0)));
  EXPECT_TRUE(Near(p.m_arrTop.GetAt(2), CVector(1, 1, 0.005)));
  EXPECT_NEAR(p.m_dOffsetDistance, 0.02, 1e-15);
  EXPECT_NEAR(p.m_dSdnfPointValue1, 0.03, 1e-15);
  EXPECT_NEAR(p.m_dSlotLength, 0.05, 1e-15);
  EXPECT_NEAR(p.GetAttribValue(2, 0), 0.1, 1e-15);
  const CQzHole scaled = p.m_arrPlateHole.GetAt(0);
  EXPECT_TRUE(Near(scaled.m_vCenter, CVector(0.5, 0.5, 0)));
  EXPECT_NEAR(scaled.m_dRadius, 0.011, 1e-15);
  EXPECT_NEAR(scaled.m_dSlotLength, 0.05, 1e-15);
  for (INT_PTR i = 0; i < scaled.m_arrVertex.GetSize(); ++i)
    EXPECT_NEAR((scaled.m_arrVertex.GetAt(i) - scaled.m_vCenter).GetLength(), 0.025, 0.015);
  // The next drawing keeps the hole: it lies inside the plate.
  p.RegenVertex();
  p.ModifyHoleArr();
  EXPECT_EQ(p.m_arrPlateHole.GetSize(), 1);
}

TEST(QzEttPlateEdit, MovesAndTurnsTakeTheHolesAlong) {
  CQzEttPlate p;
  p.SetArray(Rect(0, 0, 1, 1), 0.01, 1);
  CQzHole hole;
  hole.SetCircleHole(CVector(0.5, 0.5, 0), CVector(0, 0, 1), 0.1);
  p.m_arrPlateHole.Add(hole);
  p.m_vSlotDirection = CVector(1, 0, 0);
  p.Move(1, 2, 3);
  EXPECT_TRUE(Near(p.m_arrBase.GetAt(0), CVector(1, 2, 3)));
  EXPECT_TRUE(Near(p.m_arrBottom.GetAt(2), CVector(2, 3, 2.995)));
  EXPECT_TRUE(Near(p.m_arrPlateHole.GetAt(0).m_vCenter, CVector(1.5, 2.5, 3)));
  EXPECT_TRUE(Near(p.m_arrPlateHole.GetAt(0).m_arrVertex.GetAt(0), hole.m_arrVertex.GetAt(0) + CVector(1, 2, 3)));

  // A quarter turn about the x axis through (1, 2, 3): the plate stands up,
  // hole normals and the slot direction turn with it.
  p.Rotate(CVector(1, 2, 3), CVector(1, 0, 0), CDPoint::FromDegree(90));
  EXPECT_TRUE(Near(p.m_arrBase.GetAt(2), CVector(2, 2, 4), 1e-12));
  EXPECT_TRUE(Near(p.GetNormal(), CVector(0, -1, 0), 1e-12));
  const CQzHole turned = p.m_arrPlateHole.GetAt(0);
  EXPECT_TRUE(Near(turned.m_vCenter, CVector(1.5, 2, 3.5), 1e-12));
  EXPECT_TRUE(Near(turned.m_vNormal, CVector(0, -1, 0), 1e-12));
  EXPECT_TRUE(Near(p.m_vSlotDirection, CVector(1, 0, 0), 1e-12));
  p.Rotate(CVector(), CVector(0, 0, 1), CDPoint::FromDegree(90));
  EXPECT_TRUE(Near(p.m_vSlotDirection, CVector(0, 1, 0), 1e-12));
  EXPECT_TRUE(Near(p.m_arrPlateHole.GetAt(0).m_vNormal, CVector(1, 0, 0), 1e-12));
}

// ---------------------------------------------------------------------------
// The view operations, in a view whose pixels are drawing units.

const int kSize = 64;
const CVector kCentre(100, 200, 0);

class PlateSnapTest : public ::testing::Test {
 protected:
  PlateSnapTest() : views(1, kSize, kSize), m(views.model) {
    m.m_nCurView = 0;
    m.m_View[0].m_rangeModel.Apply(kCentre - CVector(10, 10, 1));
    m.m_View[0].m_rangeModel.Apply(kCentre + CVector(10, 10, 1));
    m.OpenGLRenderStart(0, 0);
    qztest::GlWindow::UsePixelProjection(kSize, kSize);
  }
  ~PlateSnapTest() override { m.OpenGLRenderEnd(0, 0); }

  // A window pixel (y down) of a drawing point, and the cursor there in the near plane.
  CVector Cursor(double x, double y) const {
    return m.ClientToExt(CPoint(static_cast<int>(x), kSize - static_cast<int>(y)), 0, -1);
  }

  qztest::ModelViews views;
  CQzEttManage& m;
};

TEST_F(PlateSnapTest, WindowAndFence) {
  CQzEttPlate p(&m);
  p.SetArray(Rect(10, 10, 30, 20, 0, kCentre), 0.5, 1);  // window pixels x 10 to 30, y 44 to 54
  EXPECT_TRUE(p.IsInRect(CRect(5, 40, 40, 60)));
  EXPECT_FALSE(p.IsInRect(CRect(5, 40, 25, 60)));
  EXPECT_TRUE(p.IsFence(CPoint(20, 0), CPoint(20, 63)));
  EXPECT_FALSE(p.IsFence(CPoint(35, 0), CPoint(35, 63)));
  // A bottom shifted out of the window fails the window test; the fence
  // looks at the top edges only.
  CQzEttPlate slanted(&m);
  slanted.SetArray(Rect(10, 10, 30, 20, 0, kCentre), 1.0, CVector(15, 0, 0));
  EXPECT_FALSE(slanted.IsInRect(CRect(5, 40, 40, 60)));
  EXPECT_FALSE(slanted.IsFence(CPoint(42, 0), CPoint(42, 63))) << "crossing only the bottom's edges";
  EXPECT_FALSE(CQzEttPlate().IsInRect(CRect(0, 0, 64, 64)));
}

TEST_F(PlateSnapTest, EndAndMidPointsWithTheFirstFlag) {
  CQzEttPlate p(&m);
  p.SetArray(Rect(10, 10, 40, 30, 0, kCentre), 0.5, 1);
  CVector out(-1, -1, -1);
  int first = 1;
  EXPECT_TRUE(p.GetOsnapEndPoint(Cursor(38, 29), out, first));
  EXPECT_EQ(first, 0);
  EXPECT_TRUE(Near(out, CVector(40, 30, 0.25))) << "the nearest corner of the top, less the centre";
  // Improving a best point found before does not make the answer TRUE.
  out = CVector(0, 0, 0);
  EXPECT_FALSE(p.GetOsnapEndPoint(Cursor(11, 11), out, first));
  EXPECT_TRUE(Near(out, CVector(10, 10, 0.25)));
  out = CVector(11, 11, 0);
  EXPECT_FALSE(p.GetOsnapEndPoint(Cursor(11, 11), out, first));
  EXPECT_TRUE(Near(out, CVector(11, 11, 0))) << "a nearer held point stays";

  first = 1;
  EXPECT_TRUE(p.GetOsnapMidPoint(Cursor(24, 11), out, first));
  EXPECT_TRUE(Near(out, CVector(25, 10, 0.25)));
  first = 0;
  EXPECT_FALSE(p.GetOsnapMidPoint(Cursor(39, 19), out, first));
  EXPECT_TRUE(Near(out, CVector(40, 20, 0.25)));
  EXPECT_FALSE(CQzEttPlate().GetOsnapEndPoint(Cursor(0, 0), out, first)) << "no model";
}

// The hole points are offered on both faces: half the thickness either way
// along the hole's own normal. A plate standing in the plane x = 20 shows
// the difference from a shift along z.
TEST_F(PlateSnapTest, HoleEndPointsFollowTheHoleNormal) {
  CQzEttPlate p(&m);
  p.SetArray(Points({{20, 10, -5}, {20, 40, -5}, {20, 40, 5}, {20, 10, 5}}, kCentre), 4.0, 1);
  CQzHole hole;
  hole.SetCircleHole(CVector(20, 25, 0) + kCentre, CVector(1, 0, 0), 3.0);
  p.m_arrPlateHole.Add(hole);
  const CVector point = hole.m_arrVertex.GetAt(0) - kCentre;
  const CVector sideways(2, 0, 0);
  for (const CVector& shift : {sideways, -sideways}) {
    CVector out(-1, -1, -1);
    int first = 0;
    const CVector at = point + shift;
    EXPECT_FALSE(p.GetOsnapEndPoint(Cursor(at.x, at.y), out, first));
    EXPECT_TRUE(Near(out, at, 1e-9));
  }
}

TEST_F(PlateSnapTest, NearPointsOnTopAndBottomEdges) {
  // The top at z = 0 over x 10 to 30, y 10 to 20; the bottom half a unit
  // lower over x 30 to 50, y 17 to 27.
  CQzEttPlate p(&m);
  p.SetArray(Rect(10, 10, 30, 20, 0, kCentre), 1.0, CVector(20, 7, -0.5));
  const HWND wnd = views.windows[0]->hwnd;
  struct Case {
    const char* what;
    double x, y;
    BOOL found;
    CVector want;
  } cases[] = {
      {"4 pixels off a top edge", 20, 16, TRUE, {20, 20, 0}},
      {"5 pixels off it", 20, 15, FALSE, {}},
      {"beyond the top edge's end", 35, 20, FALSE, {}},
      {"on a bottom edge's line beyond its end: no segment test", 55, 27, TRUE, {55, 27, -0.5}},
      {"a pixel off the bottom edge's line", 45, 28, FALSE, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CVector out(-7, -7, -7);
    int first = 1;
    EXPECT_EQ(p.GetOsnapNearPoint(Cursor(c.x, c.y), out, first, wnd), c.found);
    if (c.found) {
      EXPECT_TRUE(Near(out, c.want, 1e-6));
    } else {
      EXPECT_TRUE(Near(out, CVector(-7, -7, -7)));
    }
  }
}

}  // namespace
