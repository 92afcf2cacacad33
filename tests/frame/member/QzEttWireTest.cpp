// The wire entity: filling it from points, curves, edges and Open CASCADE
// wires, its record against a hand-written fixture, and its display list.
#include "frame/member/QzEttWire.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include <gp_Trsf.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/entity/CubeRange.h"
#include "frame/plate/QzEttEdgeArray.h"
#include "support/EntityRecordBytes.h"
#include "support/LineFeedback.h"
#include "support/ModelViews.h"

namespace {

using qztest::RecordBytes;

gp_Pnt P(double x, double y, double z) { return gp_Pnt(x, y, z); }

TopoDS_Edge LineEdge(gp_Pnt a, gp_Pnt b) { return BRepBuilderAPI_MakeEdge(a, b).Edge(); }

// A quadratic B-spline edge through its end poles.
TopoDS_Edge SplineEdge(gp_Pnt a, gp_Pnt mid, gp_Pnt b) {
  TColgp_Array1OfPnt poles(1, 3);
  poles(1) = a;
  poles(2) = mid;
  poles(3) = b;
  TColStd_Array1OfReal knots(1, 2);
  knots(1) = 0.0;
  knots(2) = 1.0;
  TColStd_Array1OfInteger mults(1, 2);
  mults(1) = 3;
  mults(2) = 3;
  return BRepBuilderAPI_MakeEdge(new Geom_BSplineCurve(poles, knots, mults, 2)).Edge();
}

TEST(QzEttWire, ConstructionAndPoints) {
  const CQzEttWire plain;
  EXPECT_EQ(plain.m_nEttType, ENT_WIRE);
  EXPECT_EQ(plain.m_nWireKind, 0);
  EXPECT_EQ(plain.m_pManage, nullptr);
  const CQzEttWire kind(5);
  EXPECT_EQ(kind.m_nWireKind, 5);
  CQzEttManage m(0, 0);
  const CQzEttWire owned(&m);
  EXPECT_EQ(owned.m_pManage, &m);
  EXPECT_EQ(owned.m_nEttType, ENT_WIRE);
  EXPECT_STREQ(owned.GetRuntimeClass()->m_lpszClassName, "CQzEttWire");

  // n points give n - 1 lines after the curves already there; one point none.
  CQzEttWire w;
  w.m_arrCurve.Add(CQzGeoCurve(CVector(9, 9, 9), CVector(8, 8, 8)));
  CVectorArray pts;
  for (int i = 0; i < 4; ++i) pts.Add(CVector(i, i * i, 0));
  w.SetVectorArray(pts);
  ASSERT_EQ(w.m_arrCurve.GetSize(), 4);
  EXPECT_TRUE(w.m_arrCurve.GetAt(0).m_vStt == CVector(9, 9, 9));
  EXPECT_TRUE(w.m_arrCurve.GetAt(3).m_vStt == CVector(2, 4, 0));
  EXPECT_TRUE(w.m_arrCurve.GetAt(3).m_vEnd == CVector(3, 9, 0));
  CVectorArray one;
  one.Add(CVector(1, 1, 1));
  w.SetVectorArray(one);
  EXPECT_EQ(w.m_arrCurve.GetSize(), 4);

  CCubeRange range;
  w.GetRange(range);
  EXPECT_TRUE(range.m_vMax == CVector(9, 9, 9));

  // The edge form replaces the curves with the edges' curves.
  CQzEttEdgeArray edges;
  edges.Add(CQzEttEdge(CVector(), CVector(1, 0, 0), 0));
  edges.Add(CQzEttEdge(CVector(1, 0, 0), CVector(0, 1, 0), CVector(), CVector(), 0));
  w.SetEdgeArray(edges);
  ASSERT_EQ(w.m_arrCurve.GetSize(), 2);
  EXPECT_EQ(w.m_arrCurve.GetAt(1).m_nType, CQzGeoCurve::ARC);

  // Assignment: kind value and a deep copy of the curves.
  CQzEttWire copy(&m);
  copy = kind;
  EXPECT_EQ(copy.m_nWireKind, 5);
  copy = w;
  EXPECT_EQ(copy.m_arrCurve.GetSize(), 2);
  copy.m_arrCurve.GetPtr(0)->m_vEnd = CVector(7, 7, 7);
  EXPECT_TRUE(w.m_arrCurve.GetAt(0).m_vEnd == CVector(1, 0, 0));
  EXPECT_EQ(copy.m_pManage, &m);
}

TEST(QzEttWire, FromOpenCascadeWires) {
  // A line, a circular arc and a B-spline: the B-spline is skipped.
  const TopoDS_Edge line = LineEdge(P(0, 0, 0), P(1, 0, 0));
  const TopoDS_Edge arc =
      BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(P(1, 0, 0), P(2, 1 - std::sqrt(2.0), 0), P(3, 0, 0)).Value())
          .Edge();
  const TopoDS_Edge spline = SplineEdge(P(3, 0, 0), P(4, 2, 0), P(5, 0, 0));
  const TopoDS_Wire wire = BRepBuilderAPI_MakeWire(line, arc, spline).Wire();
  CQzEttWire w(wire, 2);
  EXPECT_EQ(w.m_nWireKind, 2);
  ASSERT_EQ(w.m_arrCurve.GetSize(), 2);
  const CQzGeoCurve l = w.m_arrCurve.GetAt(0);
  EXPECT_EQ(l.m_nType, CQzGeoCurve::LINE);
  EXPECT_NEAR((l.m_vStt - CVector(0, 0, 0)).GetLength(), 0.0, 1e-12);
  EXPECT_NEAR((l.m_vEnd - CVector(1, 0, 0)).GetLength(), 0.0, 1e-12);  // the wire's shared vertex
  const CQzGeoCurve a = w.m_arrCurve.GetAt(1);
  EXPECT_EQ(a.m_nType, CQzGeoCurve::ARC);
  EXPECT_NEAR((a.m_vCen - CVector(2, 1, 0)).GetLength(), 0.0, 1e-9);
  // The arc through (2, 1 - √2) dips below the chord: it sweeps about -z
  // from (1, 0) or about +z from (3, 0), and its half point says which.
  EXPECT_NEAR(a.GetVecMidDir().y, 1 - std::sqrt(2.0), 1e-9);

  // Twice doubles the curves.
  w.SetTopoDS_Wire(wire);
  EXPECT_EQ(w.m_arrCurve.GetSize(), 4);

  // A full circle gives an arc that ends where it starts.
  const gp_Circ circle(gp_Ax2(P(1, 2, 3), gp_Dir(0, 0, 1)), 2.0);
  CQzEttWire full(BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(circle).Edge()).Wire(), 0);
  ASSERT_EQ(full.m_arrCurve.GetSize(), 1);
  const CQzGeoCurve c = full.m_arrCurve.GetAt(0);
  EXPECT_EQ(c.m_nType, CQzGeoCurve::ARC);
  EXPECT_NEAR((c.m_vStt - c.m_vEnd).GetLength(), 0.0, 1e-9);
  EXPECT_NEAR((c.m_vCen - CVector(1, 2, 3)).GetLength(), 0.0, 1e-12);
}

TEST(QzEttWire, CircleOutsideThePlanKeepsItsPlaceAndPlane) {
  // An arc of a circle in the XZ plane (axis y), its edge moved by a location.
  const gp_Circ circle(gp_Ax2(P(0, 0, 0), gp_Dir(0, 1, 0)), 2.0);
  const double first = 0.3, last = 2.0;
  TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(circle, first, last).Edge();
  gp_Trsf shift;
  shift.SetTranslation(gp_Vec(5, -1, 3));
  edge.Move(TopLoc_Location(shift));
  CQzEttWire w(BRepBuilderAPI_MakeWire(edge).Wire(), 0);
  ASSERT_EQ(w.m_arrCurve.GetSize(), 1);
  const CQzGeoCurve arc = w.m_arrCurve.GetAt(0);
  EXPECT_NEAR(std::fabs(arc.m_vNormal.y), 1.0, 1e-12);
  EXPECT_NEAR(arc.m_vNormal.x, 0.0, 1e-12);
  EXPECT_NEAR(arc.m_vNormal.z, 0.0, 1e-12);
  const CVector centre(5, -1, 3);
  EXPECT_NEAR((arc.m_vCen - centre).GetLength(), 0.0, 1e-12);
  CVectorArray pts;
  arc.GetVectorArray(pts);
  ASSERT_EQ(pts.GetSize(), 33);
  for (int i = 0; i < 33; ++i) {
    SCOPED_TRACE(i);
    const CVector d = pts.GetAt(i) - centre;
    EXPECT_NEAR(d.GetLength(), 2.0, 1e-9);
    EXPECT_NEAR(d.y, 0.0, 1e-9);
  }
  // The sweep runs where the circle runs: its middle is the circle's point
  // at the middle parameter.
  const double t = (first + last) / 2;
  const CVector expected = centre + CVector(circle.XAxis().Direction().X(), circle.XAxis().Direction().Y(),
                                            circle.XAxis().Direction().Z()) * (2 * std::cos(t)) +
                           CVector(circle.YAxis().Direction().X(), circle.YAxis().Direction().Y(),
                                   circle.YAxis().Direction().Z()) * (2 * std::sin(t));
  EXPECT_NEAR((pts.GetAt(16) - expected).GetLength(), 0.0, 1e-9);
}

RecordBytes WireRecord(unsigned handle) {
  RecordBytes r;
  qztest::EntityBase(r, ENT_WIRE, 3, handle);
  r.Put(0).Put(5).Put(3).Put(2);  // schema, wire kind value, index, two curves
  qztest::CurveRecord(r, 0, CVector(0, 0, 0), CVector(1, 0, 0), CVector(), CVector(0, 0, 1));
  qztest::CurveRecord(r, 1, CVector(1, 0, 0), CVector(0, 1, 0), CVector(), CVector(0, 0, 1));
  return r;
}

TEST(QzEttWire, RecordAgainstFixtureAndFoundInTheModel) {
  CQzEttManage m(0, 0);
  auto* w = new CQzEttWire(&m);  // as the document's factory makes it
  const RecordBytes fixture = WireRecord(0x11110042u);
  ASSERT_EQ(qztest::LoadBytes(*w, fixture.b), 0u);
  EXPECT_EQ(w->m_nEttType, ENT_WIRE);
  EXPECT_EQ(w->m_nWireKind, 5);
  EXPECT_EQ(w->m_nIndex, 3);
  ASSERT_EQ(w->m_arrCurve.GetSize(), 2);
  EXPECT_EQ(w->m_arrCurve.GetAt(1).m_nType, CQzGeoCurve::ARC);
  EXPECT_EQ(qztest::StoreBytes(*w), fixture.b);

  m.AddEtt(w, 0, 0);
  EXPECT_EQ(m.GetCount(ENT_WIRE), 1);
  EXPECT_EQ(m.GetObjectByIndex(ENT_WIRE, w->m_nIndex), w);
  m.SearchDomain(ENT_WIRE);
  EXPECT_EQ(m.SearchNext(), w);
  EXPECT_EQ(m.SearchNext(), nullptr);
}

TEST(QzEttWire, OneUnlitListForBothTypes) {
  const int width = 64, height = 48;
  qztest::ModelViews views(1, width, height);
  CQzEttManage& m = views.model;
  m.m_nCurView = 0;
  m.m_View[0].m_rangeModel.Apply(CVector(0, 0, 0));
  m.m_View[0].m_rangeModel.Apply(CVector(20, 20, 0));  // centre (10, 10, 0)
  CQzEttWire w(&m);
  CVectorArray pts;
  pts.Add(CVector(12, 12, 0));
  pts.Add(CVector(40, 12, 0));
  pts.Add(CVector(40, 30, 0));
  w.SetVectorArray(pts);

  m.OpenGLRenderStart(0, 0);
  qztest::GlWindow::UsePixelProjection(width, height);
  qztest::DarkLighting();
  EXPECT_EQ(w.ExcuteCallList(CALL_LIST_LINE, 0, 0), TRUE);
  const LONG id = w.m_nCallList[0][0];
  ASSERT_NE(id, -1) << "the line type compiles the first list of the pair";
  EXPECT_EQ(w.m_nCallList[0][1], -1);
  EXPECT_EQ(w.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  EXPECT_EQ(w.m_nCallList[0][0], id);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  const std::vector<qztest::FedLine> lines = qztest::LineFeedback([&] { glCallList(static_cast<GLuint>(id)); });
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[0].a.x, 2.0, 1e-3);
  EXPECT_NEAR(lines[1].b.y, 20.0, 1e-3);
  EXPECT_FLOAT_EQ(lines[1].rgba[1], 1.0f) << "drawn unlit";

  // Drawing directly: no list, the lines at once.
  w.DeleteCallList(0);
  m.OpenGLRenderStart(0, 0);
  m.SetOption(1, 20);
  EXPECT_EQ(qztest::LineFeedback([&] { w.ExcuteCallList(CALL_LIST_FACE, 0, 0); }).size(), 2u);
  EXPECT_EQ(w.m_nCallList[0][0], -1);
  m.OpenGLRenderEnd(0, 0);
}

}  // namespace
