#include "frame/member/QzGeoCurve.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <GeomAbs_CurveType.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Standard_ConstructionError.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include <gtest/gtest.h>

#include "support/CatchException.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/Rotation.h"
#include "platform/afx/ArchiveException.h"
#include "platform/dgn/GELA3.h"
#include "support/ExpectVector.h"
#include "support/GlWindow.h"
#include "support/RecordBytes.h"

namespace {

using qztest::Bytes;
using qztest::LoadBytes;
using qztest::RecordBytes;
using qztest::StoreBytes;

const double kR2 = std::sqrt(0.5);

using qztest::ExpectNear;

// A quarter arc of radius 2 about (1, 1, 0) from angle 0 to π/2, counter-
// clockwise about +z.
CQzGeoCurve QuarterArc() { return CQzGeoCurve(CVector(3, 1, 0), CVector(1, 3, 0), CVector(1, 1, 0), CVector(0, 0, 1)); }

// A record with every stored field set.
CQzGeoCurve Filled() {
  CQzGeoCurve c;
  c.SetEdge(CVector(1, 2, 3), CVector(4, 5, 6), CVector(7, 8, 9), 2.5, 1.5, 1);
  c.m_strInfo = "rib";
  c.m_bDirection = 1;
  c.m_qOrient = QUATERNION(0.1, 0.2, 0.3, 0.4);
  c.m_dSttAngle = 0.25;
  c.m_dSweepAngle = 1.75;
  c.m_vNormal = CVector(0, 1, 0);
  return c;
}

RecordBytes Fixture(int schema) {
  RecordBytes r;
  r.Put(schema).Put(2).Point(1, 2, 3).Point(4, 5, 6).Point(7, 8, 9).Text("rib").Put(1).Put(1).Put(2.5).Put(1.5);
  r.Put(0.1).Put(0.2).Put(0.3).Put(0.4).Put(0.25).Put(1.75);
  if (schema > 0) r.Point(0, 1, 0);
  return r;
}

TEST(QzGeoCurve, Construction) {
  CQzGeoCurve c;
  EXPECT_EQ(c.m_nType, CQzGeoCurve::LINE);
  EXPECT_TRUE(c.m_vNormal == CVector(0, 0, 1));
  EXPECT_EQ(c.m_qOrient.w, 0.0);  // the all-zero orientation, not the identity
  EXPECT_EQ(c.m_dSweepAngle, 0.0);

  // Init leaves the angles and the orientation.
  c = Filled();
  c.Init();
  EXPECT_EQ(c.m_nType, CQzGeoCurve::LINE);
  EXPECT_TRUE(c.m_vStt == CVector() && c.m_vCen == CVector());
  EXPECT_EQ(c.m_strInfo, "");
  EXPECT_EQ(c.m_bDirection + c.m_nPLine, 0);
  EXPECT_EQ(c.m_dMajorRadius + c.m_dMinorRadius, 0.0);
  EXPECT_TRUE(c.m_vNormal == CVector(0, 0, 1));
  EXPECT_EQ(c.m_dSttAngle, 0.25);
  EXPECT_EQ(c.m_qOrient.w, 0.4);

  // An arc given a zero normal takes it from its points.
  CQzGeoCurve arc(CVector(1, 0, 0), CVector(0, 1, 0), CVector(), CVector());
  EXPECT_EQ(arc.m_nType, CQzGeoCurve::ARC);
  EXPECT_TRUE(arc.m_vNormal == CVector(0, 0, 1));
  CQzGeoCurve clockwise(CVector(0, 1, 0), CVector(1, 0, 0), CVector(), CVector());
  EXPECT_TRUE(clockwise.m_vNormal == CVector(0, 0, -1));

  CQzGeoCurve fromEdge(BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(), 1.0)).Edge());
  EXPECT_EQ(fromEdge.m_nOccCurveType, static_cast<int>(GeomAbs_Circle));
  EXPECT_TRUE(fromEdge.m_vEnd == CVector());

  const CQzGeoCurve f = Filled();
  CQzGeoCurve byPointer(&f);
  EXPECT_TRUE(byPointer == f);
  EXPECT_TRUE(byPointer.m_vNormal == CVector(0, 1, 0));

  CQzGeoCurve e;
  e.SetEdge(CVector(1, 0, 0), CVector(0, 1, 0), CVector(), 7);
  EXPECT_EQ(e.m_nType, CQzGeoCurve::ARC);
  EXPECT_EQ(e.m_nPLine, 7);
  EXPECT_TRUE(e.m_vNormal == CVector(0, 0, 1));
}

TEST(QzGeoCurve, StoresSchemaOneAndReadsSchemaZero) {
  CQzGeoCurve c = Filled();
  EXPECT_EQ(StoreBytes(c), Fixture(1).b);

  CQzGeoCurve back;
  EXPECT_EQ(LoadBytes(back, Fixture(1).b), 0u);
  EXPECT_TRUE(back == c);
  EXPECT_TRUE(back.m_vNormal == CVector(0, 1, 0));
  EXPECT_EQ(back.m_qOrient.w, 0.4);

  // Schema 0 has no normal: the one the curve had stays.
  CQzGeoCurve old;
  old.m_vNormal = CVector(1, 0, 0);
  EXPECT_EQ(LoadBytes(old, Fixture(0).b), 0u);
  EXPECT_TRUE(old == c);
  EXPECT_TRUE(old.m_vNormal == CVector(1, 0, 0));

  // The Open CASCADE curve type is not stored.
  c.m_nOccCurveType = 3;
  EXPECT_EQ(StoreBytes(c), Fixture(1).b);

  Bytes cut = Fixture(1).b;
  cut.resize(cut.size() - 1);
  EXPECT_TRUE(qztest::CatchException<CArchiveException>([&] { LoadBytes(back, cut); }));
}

TEST(QzGeoCurve, Equality) {
  const CQzGeoCurve a = Filled();
  struct Case {
    const char* what;
    void (*change)(CQzGeoCurve&);
    bool equal;
  };
  const Case cases[] = {
      {"start within tolerance", [](CQzGeoCurve& c) { c.m_vStt.x += 0.000009; }, true},
      {"start beyond tolerance", [](CQzGeoCurve& c) { c.m_vStt.x += 0.00002; }, false},
      {"centre", [](CQzGeoCurve& c) { c.m_vCen.z -= 0.00002; }, false},
      {"minor radius", [](CQzGeoCurve& c) { c.m_dMinorRadius += 0.00002; }, false},
      {"orientation z", [](CQzGeoCurve& c) { c.m_qOrient.z += 0.00002; }, false},
      {"orientation w", [](CQzGeoCurve& c) { c.m_qOrient.w = 9; }, true},
      {"sweep angle", [](CQzGeoCurve& c) { c.m_dSweepAngle += 0.00002; }, false},
      {"normal", [](CQzGeoCurve& c) { c.m_vNormal = CVector(0, 0, -1); }, true},
      {"info case", [](CQzGeoCurve& c) { c.m_strInfo = "RIB"; }, false},
      {"direction flag", [](CQzGeoCurve& c) { c.m_bDirection = 0; }, false},
      {"polyline flag", [](CQzGeoCurve& c) { c.m_nPLine = 2; }, false},
      {"curve type", [](CQzGeoCurve& c) { c.m_nOccCurveType = 1; }, false},
      {"type", [](CQzGeoCurve& c) { c.m_nType = CQzGeoCurve::ARC; }, false},
  };
  for (const Case& k : cases) {
    CQzGeoCurve b = a;
    k.change(b);
    EXPECT_EQ(b == a, k.equal ? 1 : 0) << k.what;
    EXPECT_EQ(b != a, k.equal ? 0 : 1) << k.what;
  }
  EXPECT_EQ(a == a, 1);
}

TEST(QzGeoCurve, MeasuresOfLinesAndArcs) {
  CQzGeoCurve line(CVector(1, 1, 1), CVector(4, 5, 1));
  EXPECT_EQ(line.GetLength(), 5.0);
  EXPECT_EQ(line.GetR(), 0.0);
  EXPECT_TRUE(line.GetVecMid() == CVector(2.5, 3, 1));

  CQzGeoCurve arc = QuarterArc();
  EXPECT_EQ(arc.GetR(), 2.0);
  EXPECT_NEAR(arc.GetLength(), M_PI, 1e-15);
  ExpectNear(arc.GetVecMid(), CVector(1 + 2 * kR2, 1 + 2 * kR2, 0));
  ExpectNear(arc.GetVecMidDir(), CVector(1 + 2 * kR2, 1 + 2 * kR2, 0));

  // The same points about -z sweep three quarters the other way round.
  CQzGeoCurve big = arc;
  big.m_vNormal = CVector(0, 0, -1);
  EXPECT_NEAR(big.GetLength(), 3 * M_PI, 1e-14);
  ExpectNear(big.GetVecMidDir(), CVector(1 - 2 * kR2, 1 - 2 * kR2, 0));
  ExpectNear(big.GetVecMid(), big.GetVecMidDir());

  // A semicircle: GetVecMid falls on the centre, GetVecMidDir on the arc.
  CQzGeoCurve half(CVector(1, 0, 0), CVector(-1, 0, 0), CVector(), CVector(0, 0, 1));
  EXPECT_TRUE(half.GetVecMid() == CVector());
  ExpectNear(half.GetVecMidDir(), CVector(0, 1, 0));
  EXPECT_NEAR(half.GetLength(), M_PI, 1e-15);

  CQzGeoCurve ellipse;
  ellipse.SetEdge(CVector(2, 0, 0), CVector(0, 1, 0), CVector(), 2, 1, 0);
  EXPECT_EQ(ellipse.GetLength(), 0.0);
  EXPECT_EQ(ellipse.GetR(), 0.0);
  EXPECT_TRUE(ellipse.GetVecMid() == CVector());
}

TEST(QzGeoCurve, HalfPointFollowsTheCounterClockwiseSweep) {
  struct Case {
    CVector stt, end, normal, half;
  };
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {kR2, kR2, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {-kR2, -kR2, 0}},  // three quarters
      {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {-kR2, -kR2, 0}},
      {{1, 0, 0}, {-1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
      {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {kR2, 0, kR2}},  // in the xz plane
      {{1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}},       // no sweep
  };
  for (const Case& c : cases) {
    ExpectNear(CQzGeoCurve::GetHalfPointOfArc(c.stt, c.end, CVector(), c.normal), c.half);
    // Moved off the origin, the same.
    const CVector o(5, -3, 2);
    ExpectNear(CQzGeoCurve::GetHalfPointOfArc(c.stt + o, c.end + o, o, c.normal), c.half + o);
  }
}

TEST(QzGeoCurve, PointLists) {
  CVectorArray pts;
  pts.Add(CVector(9, 9, 9));
  CQzGeoCurve(CVector(0, 0, 0), CVector(1, 0, 0)).GetVectorArray(pts);
  ASSERT_EQ(pts.GetSize(), 3);  // appended after the point already there
  EXPECT_TRUE(pts.GetAt(0) == CVector(9, 9, 9));

  // Arc: start, 31 bisection points in sweep order, end.
  CQzGeoCurve big = QuarterArc();
  big.m_vNormal = CVector(0, 0, -1);
  CVectorArray arc;
  big.GetVectorArray(arc);
  ASSERT_EQ(arc.GetSize(), 33);
  EXPECT_TRUE(arc.GetAt(0) == big.m_vStt);
  EXPECT_TRUE(arc.GetAt(32) == big.m_vEnd);
  for (int i = 0; i < 33; ++i) {
    const CVector p = arc.GetAt(i) - CVector(1, 1, 0);
    EXPECT_NEAR(p.GetLength(), 2.0, 1e-12) << i;
    // Clockwise seen from +z, 3π/2 in 32 equal steps.
    const double a = -i * (3 * M_PI / 2) / 32;
    EXPECT_NEAR(p.x, 2 * std::cos(a), 1e-12) << i;
    EXPECT_NEAR(p.y, 2 * std::sin(a), 1e-12) << i;
  }

  // An arc that starts where it ends has no sweep: 33 equal points.
  CVectorArray none;
  CQzGeoCurve(CVector(1, 0, 0), CVector(1, 0, 0), CVector(), CVector(0, 0, 1)).GetVectorArray(none);
  ASSERT_EQ(none.GetSize(), 33);
  for (int i = 0; i < 33; ++i) EXPECT_TRUE(none.GetAt(i) == CVector(1, 0, 0)) << i;

  // Elliptic arc: 21 points at equal parameter steps, turned by the
  // orientation (a quarter turn about z) and moved to the centre.
  CQzGeoCurve ellipse;
  ellipse.SetEdge(CVector(), CVector(), CVector(10, 0, 5), 3, 1, 0);
  CVector z(0, 0, 1);
  ellipse.m_qOrient.CreateQuaternionFromEulerAngle(z, M_PI / 2);
  ellipse.m_dSttAngle = 0.5;
  ellipse.m_dSweepAngle = M_PI;
  CVectorArray e;
  ellipse.GetVectorArray(e);
  ASSERT_EQ(e.GetSize(), 21);
  for (int k = 0; k <= 20; ++k) {
    const double t = 0.5 + k * 0.05 * M_PI;
    const CVector local(3 * std::cos(t), std::sin(t), 0);
    // The orientation's matrix, applied as the quaternion class applies it.
    const CVector expected = ellipse.m_qOrient.GetTransformVector(local, CVector(10, 0, 5));
    ExpectNear(e.GetAt(k), expected, 1e-15);
    EXPECT_NEAR(std::hypot(e.GetAt(k).x - 10, e.GetAt(k).y), local.GetLength(), 1e-6) << k;
  }
}

TEST(QzGeoCurve, Transforms) {
  CQzGeoCurve arc = QuarterArc();
  arc.Move(CVector(0, 0, 2));
  EXPECT_TRUE(arc.m_vCen == CVector(1, 1, 2));
  EXPECT_TRUE(arc.m_vNormal == CVector(0, 0, 1));

  // A quarter turn about the x axis through the origin.
  CQzGeoCurve r = QuarterArc();
  r.RotateAsAxis(CVector(), CVector(1, 0, 0), CDPoint(0, 1));
  ExpectNear(r.m_vStt, CVector(3, 0, 1));
  ExpectNear(r.m_vCen, CVector(1, 0, 1));
  ExpectNear(r.m_vNormal, CVector(0, -1, 0));  // the arc's normal turns with it

  // Plan rotation about (1, 1): z stays; an angle of (0, 0) within 0.00001 does nothing.
  CQzGeoCurve p(CVector(2, 1, 5), CVector(3, 1, 6));
  p.Rotate(CDPoint(1, 1), CDPoint(0, 1));
  ExpectNear(p.m_vStt, CVector(1, 2, 5));
  ExpectNear(p.m_vEnd, CVector(1, 3, 6));
  ExpectNear(p.m_vCen, CVector(2, 0, 0));
  CQzGeoCurve still(CVector(2, 1, 5), CVector(3, 1, 6));
  still.Rotate(CDPoint(1, 1), CDPoint(0.000009, -0.000009));
  EXPECT_TRUE(still.m_vStt == CVector(2, 1, 5));

  CQzGeoCurve line(CVector(0, 0, 0), CVector(1, 0, 0));
  line.Reverse();
  EXPECT_TRUE(line.m_vStt == CVector(1, 0, 0));
  EXPECT_EQ(line.m_bDirection, 0);

  // A reversed arc keeps its normal: the same points now sweep the other
  // three quarters counter-clockwise from the new start.
  CQzGeoCurve rev = QuarterArc();
  rev.Reverse();
  EXPECT_EQ(rev.m_bDirection, 1);
  EXPECT_TRUE(rev.m_vNormal == CVector(0, 0, 1));
  EXPECT_TRUE(rev.m_vStt == CVector(1, 3, 0));
  ExpectNear(rev.GetVecMidDir(), CVector(1 - 2 * kR2, 1 - 2 * kR2, 0));
  rev.Reverse();
  EXPECT_EQ(rev.m_bDirection, 0);
}

// Rotated arcs stay the same arcs: their point lists are the old points
// turned. The mend of the normal and of the elliptic orientation.
TEST(QzGeoCurve, RotatedArcsAreTheTurnedArcs) {
  const CVector xAxis(1, 0, 0);
  const CDPoint quarter(0, 1);
  const CQzGeoCurve before = QuarterArc();
  CQzGeoCurve turned = before;
  turned.RotateAsAxis(CVector(), xAxis, quarter);
  ExpectNear(turned.m_vNormal, CVector(0, -1, 0));
  CVectorArray was, now;
  before.GetVectorArray(was);
  turned.GetVectorArray(now);
  ASSERT_EQ(now.GetSize(), 33);
  for (int i = 0; i < 33; ++i) {
    SCOPED_TRACE(i);
    ExpectNear(now.GetAt(i), was.GetAt(i).Rotate(CVector(), xAxis, quarter));
  }

  // A plan turn keeps a normal along z, and turns a tilted one about z.
  CQzGeoCurve plan = QuarterArc();
  plan.Rotate(CDPoint(5, 5), CDPoint(0, 1));
  EXPECT_TRUE(plan.m_vNormal == CVector(0, 0, 1));
  CQzGeoCurve tilted = turned;
  tilted.Rotate(CDPoint(0, 0), CDPoint(0, 1));
  ExpectNear(tilted.m_vNormal, CVector(1, 0, 0));
  CVectorArray tiltedPoints;
  tilted.GetVectorArray(tiltedPoints);
  for (int i = 0; i < 33; ++i) {
    SCOPED_TRACE(i);
    const CVector p = now.GetAt(i);
    ExpectNear(tiltedPoints.GetAt(i), CVector(-p.y, p.x, p.z));
  }

  // Lines keep their normal.
  CQzGeoCurve line(CVector(1, 2, 3), CVector(4, 5, 6));
  line.RotateAsAxis(CVector(), xAxis, quarter);
  EXPECT_TRUE(line.m_vNormal == CVector(0, 0, 1));
}

// The elliptic arc's points as its orientation gives them, with the
// matrix in double precision: the conjugate's rotation applied to the
// ellipse's own point.
std::vector<CVector> EllipsePointsExact(const CQzGeoCurve& c) {
  double m[16];
  QUATERNION(-c.m_qOrient.x, -c.m_qOrient.y, -c.m_qOrient.z, c.m_qOrient.w).CreateMatrixFromQuaternion(m);
  std::vector<CVector> out;
  for (int k = 0; k <= 20; ++k) {
    const double t = c.m_dSttAngle + k * 0.05 * c.m_dSweepAngle;
    const CVector local(c.m_dMajorRadius * std::cos(t), c.m_dMinorRadius * std::sin(t), 0);
    out.push_back(local.MulMatrix3(m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]) + c.m_vCen);
  }
  return out;
}

TEST(QzGeoCurve, RotatedEllipticArcsAreTheTurnedArcs) {
  CQzGeoCurve e;
  e.SetEdge(CVector(), CVector(), CVector(1, -2, 0.5), 2.0, 0.75, 0);
  CVector tilt = CVector(0.3, -1, 0.6).Unit();
  e.m_qOrient.CreateQuaternionFromEulerAngle(tilt, 0.9);
  e.m_dSttAngle = 0.4;
  e.m_dSweepAngle = 2.5;
  const std::vector<CVector> was = EllipsePointsExact(e);
  CVectorArray wasDrawn;
  e.GetVectorArray(wasDrawn);

  const CVector org(0.5, 1, -1);
  const CVector axis = CVector(1, 0.2, -0.4).Unit();
  const CDPoint angle(std::cos(0.7), std::sin(0.7));
  CQzGeoCurve turned = e;
  turned.RotateAsAxis(org, axis, angle);
  const std::vector<CVector> now = EllipsePointsExact(turned);
  CVectorArray drawn;
  turned.GetVectorArray(drawn);
  ASSERT_EQ(drawn.GetSize(), 21);
  for (int k = 0; k <= 20; ++k) {
    SCOPED_TRACE(k);
    // The composed orientation is the turn after the old one, exactly.
    ExpectNear(now[k], was[k].Rotate(org, axis, angle));
    // The point list itself goes through the single-precision MATRIX.
    ExpectNear(drawn.GetAt(k), wasDrawn.GetAt(k).Rotate(org, axis, angle), 2e-6);
  }

  // The plan form composes a turn about z.
  CQzGeoCurve plan = e;
  plan.Rotate(CDPoint(2, 3), CDPoint(std::cos(0.7), std::sin(0.7)));
  const std::vector<CVector> planned = EllipsePointsExact(plan);
  for (int k = 0; k <= 20; ++k) {
    SCOPED_TRACE(k);
    CVector p = was[k];
    p.SetXY(GetRotatePoint(CDPoint(2, 3), CDPoint(p.x, p.y), std::cos(0.7), std::sin(0.7)));
    ExpectNear(planned[k], p);
  }
}

double EdgeLength(const TopoDS_Shape& s) {
  GProp_GProps props;
  BRepGProp::LinearProperties(s, props);
  return props.Mass();
}

CVector VertexPoint(const TopoDS_Vertex& v) {
  gp_Pnt p = BRep_Tool::Pnt(v);
  return CVector(p.X(), p.Y(), p.Z());
}

TEST(QzGeoCurve, OpenCascadeEdges) {
  const TopoDS_Edge line = CQzGeoCurve(CVector(0, 0, 0), CVector(3, 4, 0)).GetTopoDS_Edge();
  EXPECT_TRUE(BRepCheck_Analyzer(line).IsValid());
  EXPECT_NEAR(EdgeLength(line), 5.0, 1e-12);

  // An arc's edge runs through its half point: a three-quarter sweep is
  // 3π long at radius 2.
  CQzGeoCurve big = QuarterArc();
  big.m_vNormal = CVector(0, 0, -1);
  const TopoDS_Edge arc = big.GetTopoDS_Edge();
  EXPECT_TRUE(BRepCheck_Analyzer(arc).IsValid());
  EXPECT_NEAR(EdgeLength(arc), 3 * M_PI, 1e-9);
  TopoDS_Vertex first, last;
  TopExp::Vertices(arc, first, last);
  ExpectNear(VertexPoint(first), big.m_vStt, 1e-9);
  ExpectNear(VertexPoint(last), big.m_vEnd, 1e-9);

  // One curve's wire: an arc becomes 32 straight edges.
  const TopoDS_Wire wire = QuarterArc().GetTopoDS_Wire();
  EXPECT_TRUE(BRepCheck_Analyzer(wire).IsValid());
  int edges = 0;
  for (TopExp_Explorer ex(wire, TopAbs_EDGE); ex.More(); ex.Next()) ++edges;
  EXPECT_EQ(edges, 32);
  EXPECT_LT(EdgeLength(wire), M_PI);
  EXPECT_GT(EdgeLength(wire), M_PI * 0.999);

  // Elliptic arc from its major vertex to its minor vertex about the axis
  // Unit(end - c) × Unit(start - c) = -z.
  CQzGeoCurve ellipse;
  ellipse.SetEdge(CVector(2, 0, 0), CVector(0, 1, 0), CVector(), 2, 1, 0);
  const TopoDS_Edge e = ellipse.GetTopoDS_Edge();
  EXPECT_TRUE(BRepCheck_Analyzer(e).IsValid());
  TopExp::Vertices(e, first, last);
  ExpectNear(VertexPoint(first), CVector(2, 0, 0), 1e-9);
  ExpectNear(VertexPoint(last), CVector(0, 1, 0), 1e-9);
  // The quarter of the ellipse through (0, -1): three quarters of its perimeter.
  EXPECT_GT(EdgeLength(e), 7.0);
  EXPECT_EQ(ellipse.GetTopoDS_Wire().IsNull(), false);
}

// Elliptic arcs as the design-file import makes them: the edge runs the arc
// that the point list draws, not the complement the plane of
// Unit(end - c) × Unit(start - c) would give an arc of less than half a turn.
struct OrientedArcCase {
  const char* what;
  CVector axis;  // of the orientation's turn
  double turn;
  double major, minor;
  double start, sweep;
  double length;  // of the arc, by the perimeter integral below
};

// The length of the arc of (a cos t, b sin t) from t0 over the sweep.
double EllipseArcLength(double a, double b, double t0, double sweep) {
  const int steps = 20000;
  double sum = 0;
  for (int i = 0; i < steps; ++i) {
    const double t = t0 + (i + 0.5) * sweep / steps;
    sum += std::hypot(a * std::sin(t), b * std::cos(t));
  }
  return sum * std::fabs(sweep) / steps;
}

TEST(QzGeoCurve, OrientedEllipticArcEdgeRunsTheDrawnArc) {
  const OrientedArcCase cases[] = {
      {"counter-clockwise quarter of radius 1", {0, 0, 1}, 0.0, 1, 1, 0, M_PI / 2, M_PI / 2},
      {"tilted quarter of an ellipse", {1, 2, 3}, 0.7, 3, 1.5, 0.3, M_PI / 2, 0},
      {"clockwise sweep", {1, -1, 0}, 1.1, 2, 1, 1.0, -1.2, 0},
      {"more than half a turn", {0, 1, 0}, 0.4, 2, 2, 0.5, 4.0, 8.0},
      {"the larger radius second", {0.3, 0, 1}, -0.6, 1, 2.5, 2.0, 1.5, 0},
  };
  for (const OrientedArcCase& k : cases) {
    SCOPED_TRACE(k.what);
    CQzGeoCurve c;
    c.SetEdge(CVector(), CVector(), CVector(1, -2, 0.5), k.major, k.minor, 0);
    CVector axis = k.axis;
    c.m_qOrient.CreateQuaternionFromEulerAngle(axis, k.turn);
    if (k.turn == 0.0) c.m_qOrient = QUATERNION(0, 0, 0, 1);
    c.m_dSttAngle = k.start;
    c.m_dSweepAngle = k.sweep;
    CVectorArray drawn;
    c.GetVectorArray(drawn);
    ASSERT_EQ(drawn.GetSize(), 21);
    c.m_vStt = drawn.GetAt(0);
    c.m_vEnd = drawn.GetAt(20);

    const TopoDS_Edge e = c.GetTopoDS_Edge();
    EXPECT_TRUE(BRepCheck_Analyzer(e).IsValid());
    const double length = k.length != 0 ? k.length : EllipseArcLength(k.major, k.minor, k.start, k.sweep);
    EXPECT_NEAR(EdgeLength(e), length, 1e-5);
    TopoDS_Vertex first, last;
    TopExp::Vertices(e, first, last);
    ExpectNear(VertexPoint(first), c.m_vStt, 1e-5);
    ExpectNear(VertexPoint(last), c.m_vEnd, 1e-5);
    // Every drawn point lies on the edge.
    BRepAdaptor_Curve curve(e);
    for (int i = 0; i <= 20; ++i) {
      const gp_Pnt p(drawn.GetAt(i).x, drawn.GetAt(i).y, drawn.GetAt(i).z);
      double best = 1e9;
      for (int j = 0; j <= 4000; ++j) {
        const double u = curve.FirstParameter() + (curve.LastParameter() - curve.FirstParameter()) * j / 4000;
        best = std::min(best, curve.Value(u).Distance(p));
      }
      EXPECT_LT(best, 2e-3) << i;
    }
  }
}

TEST(QzGeoCurve, DegenerateCurvesRaiseOpenCascadeErrors) {
  // An elliptic arc whose ends coincide has no plane: gp_Dir refuses it.
  CQzGeoCurve flat;
  flat.SetEdge(CVector(2, 0, 0), CVector(2, 0, 0), CVector(), 2, 1, 0);
  EXPECT_THROW(flat.GetTopoDS_Edge(), Standard_ConstructionError);
  // A minor radius above the major one breaks the ellipse.
  CQzGeoCurve wide;
  wide.SetEdge(CVector(2, 0, 0), CVector(0, 1, 0), CVector(), 1, 2, 0);
  EXPECT_THROW(wide.GetTopoDS_Edge(), Standard_ConstructionError);
  // A segment without length and an arc without sweep cannot be built.
  EXPECT_THROW(CQzGeoCurve(CVector(1, 1, 1), CVector(1, 1, 1)).GetTopoDS_Edge(), Standard_Failure);
  EXPECT_THROW(CQzGeoCurve(CVector(1, 0, 0), CVector(1, 0, 0), CVector(), CVector(0, 0, 1)).GetTopoDS_Edge(),
               Standard_Failure);
  EXPECT_THROW(CQzGeoCurve(CVector(1, 0, 0), CVector(1, 0, 0), CVector(), CVector(0, 0, 1)).GetTopoDS_Wire(),
               Standard_Failure);
}

TEST(QzGeoCurve, DrawEdgeOneSendsThePointsLessTheOffset) {
  qztest::GlWindow w(64, 64);
  ASSERT_TRUE(w.MakeCurrent());
  qztest::GlWindow::UsePixelProjection(64, 64);
  const CVector offset(100, 200, 0);

  // Feedback returns the vertices as they reach the window.
  std::vector<GLfloat> buffer(4096);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
  glRenderMode(GL_FEEDBACK);
  CQzGeoCurve(CVector(110.5, 210.5, 0), CVector(150.5, 210.5, 0)).DrawEdgeOne(offset, 1.0);
  CQzGeoCurve(CVector(132.5, 232.5, 0), CVector(112.5, 232.5, 0), CVector(122.5, 232.5, 0), CVector(0, 0, 1))
      .DrawEdgeOne(offset, 1.0);
  const GLint n = glRenderMode(GL_RENDER);
  std::vector<std::vector<GLfloat>> lines;
  for (GLint i = 0; i < n;) {
    const GLint token = static_cast<GLint>(buffer[i]);
    ASSERT_TRUE(token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) << token;
    lines.push_back({buffer[i + 1], buffer[i + 2], buffer[i + 4], buffer[i + 5]});
    i += 7;
  }
  ASSERT_EQ(lines.size(), 1u + 32u);  // the line, then the half circle's strip
  EXPECT_FLOAT_EQ(lines[0][0], 10.5f);
  EXPECT_FLOAT_EQ(lines[0][1], 10.5f);
  EXPECT_FLOAT_EQ(lines[0][2], 50.5f);
  EXPECT_FLOAT_EQ(lines[1][0], 32.5f);
  EXPECT_FLOAT_EQ(lines[32][2], 12.5f);
  EXPECT_NEAR(lines[16][2], 22.5f, 1e-4);  // the top of the half circle
  EXPECT_NEAR(lines[16][3], 42.5f, 1e-4);

  // And pixels are drawn where the line lies.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1, 1, 1);
  CQzGeoCurve(CVector(110.5, 210.5, 0), CVector(150.5, 210.5, 0)).DrawEdgeOne(offset, 1.0);
  glFinish();
  EXPECT_EQ(qztest::GlWindow::ReadPixel(30, 10), RGB(255, 255, 255));
  EXPECT_EQ(qztest::GlWindow::ReadPixel(30, 20), RGB(0, 0, 0));
}

TEST(QzGeoCurve, DgnArcRecord) {
  // An elliptic arc passes its own values; the quaternion's scalar goes first.
  CQzGeoCurve e = Filled();
  dgn::GELA3 rec;
  e.GetDgnArcData(&rec);
  EXPECT_EQ(rec.startAngle, 0.25);
  EXPECT_EQ(rec.sweepAngle, 1.75);
  EXPECT_EQ(rec.primaryRadius, 2.5);
  EXPECT_EQ(rec.secondaryRadius, 1.5);
  EXPECT_EQ(rec.quat[0], 0.4);
  EXPECT_EQ(rec.quat[1], 0.1);
  EXPECT_EQ(rec.quat[3], 0.3);
  EXPECT_EQ(rec.origin[2], 9.0);

  struct Case {
    const char* what;
    CVector stt, end, cen;
    double start, sweep, tilt;  // tilt: the turn about y that lays the arc flat
  };
  const Case cases[] = {
      {"flat quarter", {3, 1, 0}, {1, 3, 0}, {1, 1, 0}, 0.0, M_PI / 2, 0.0},
      {"flat, clockwise from above", {1, 0, 0}, {0, -1, 0}, {0, 0, 0}, M_PI, M_PI / 2, M_PI},
      {"flat, past the x axis", {0, -1, 0}, {1, 0, 0}, {0, 0, 0}, 3 * M_PI / 2, M_PI / 2, 0.0},
      // In the plane whose normal is (sin 30°, 0, cos 30°).
      {"tilted", {std::cos(M_PI / 6), 0, -0.5}, {0, 1, 0}, {0, 0, 0}, 0.0, M_PI / 2, -M_PI / 6},
  };
  for (const Case& c : cases) {
    // Each arc with its own normal (that of its quarter turn), and with none,
    // when the radius directions give it.
    const CVector own = (c.stt - c.cen).Unit().Cross((c.end - c.cen).Unit()).Unit();
    for (const CVector& normal : {own, CVector()}) {
      SCOPED_TRACE(normal.IsZero() ? "no normal" : "own normal");
      CQzGeoCurve arc(c.stt, c.end, c.cen, CVector(0, 0, 1));
      arc.m_vNormal = normal;
      arc.GetDgnArcData(&rec);
      EXPECT_NEAR(rec.startAngle, c.start, 1e-12) << c.what;
      EXPECT_NEAR(rec.sweepAngle, c.sweep, 1e-12) << c.what;
      EXPECT_EQ(rec.primaryRadius, (c.stt - c.cen).GetLength()) << c.what;
      EXPECT_EQ(rec.secondaryRadius, rec.primaryRadius) << c.what;
      EXPECT_NEAR(rec.quat[0], std::cos(c.tilt / 2), 1e-12) << c.what;
      EXPECT_NEAR(rec.quat[2], std::sin(c.tilt / 2), 1e-12) << c.what;
      EXPECT_EQ(rec.quat[1], 0.0) << c.what;
      EXPECT_EQ(rec.quat[3], 0.0) << c.what;
      EXPECT_EQ(rec.origin[0], c.cen.x) << c.what;
    }
  }
}

}  // namespace
