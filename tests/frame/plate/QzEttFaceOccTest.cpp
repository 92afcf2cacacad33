// Faces to and from Open CASCADE, and face meshing. Open CASCADE results are
// checked by their properties (validity, areas), not as literal shapes.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Poly_Triangulation.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax1.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/plate/QzEttFace.h"
#include "support/ExpectVector.h"
#include "support/PointList.h"

namespace {

using qztest::ExpectNear;
using qztest::Outline;

// Takes shapes from Open CASCADE into CQzEttFace and sends outlines, edges and meshes the other
// way. The constructor meshes a face and gathers its boundary edges, points, normals and
// triangles, so those cases compare the arrays with known coordinates. The static GetTopoDS
// functions build wires and faces, whose areas are measured through Area and which come back null
// for input that makes no face. The last two cases call transferToArray directly to see what it
// does without a triangulation and without a surface.
double Area(const TopoDS_Shape& s) {
  GProp_GProps props;
  BRepGProp::SurfaceProperties(s, props);
  return props.Mass();
}

const CQzThreeNode& Node(const CQzEttFace& f, INT_PTR i) {
  // The array hands out its elements by a more general pointer and the cast is not checked, so
  // this works only for triangles stored as CQzThreeNode.
  return *static_cast<const CQzThreeNode*>(f.m_arrTriangle.GetAt(i));
}

// A rectangle of 2000 x 1000 millimetres in the plane z = 500.
TopoDS_Face MillimetreRectangle() {
  return BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, 500), gp_Dir(0, 0, 1)), 0, 2000, 0, 1000).Face();
}

TEST(QzEttFaceOcc, MillimetreRectangleComesBackInMetres) {
  // The second argument marks the shape as drawn in millimetres, so z = 500 has to arrive as 0.5
  // and the side of 2000 as 2.
  const CQzEttFace f(MillimetreRectangle(), 1);
  EXPECT_EQ(f.m_bUnitMillimetre, 1);
  // Only a lower bound is set, because the number of triangles is up to the mesher. Each point
  // must have its own normal, though.
  ASSERT_GE(f.m_arrTriangle.GetSize(), 2);
  ASSERT_EQ(f.m_arrVectorNormal.GetSize(), f.m_arrVector.GetSize());
  for (INT_PTR i = 0; i < f.m_arrVector.GetSize(); ++i) {
    const CVector p = f.m_arrVector.GetAt(i);
    EXPECT_NEAR(p.z, 0.5, 1e-12);
    EXPECT_LE(p.x, 2.0 + 1e-12);
    EXPECT_LE(p.y, 1.0 + 1e-12);
    ExpectNear(f.m_arrVectorNormal.GetAt(i), CVector(0, 0, 1), 1e-12);
  }
  ASSERT_EQ(f.GetBoundaryArray().GetSize(), 4);
  double length = 0;
  for (INT_PTR i = 0; i < 4; ++i) {
    const CQzGeoCurve c = f.GetBoundaryArray().GetAt(i).m_Curve;
    EXPECT_EQ(c.m_nType, CQzGeoCurve::LINE);
    length += c.GetLength();
  }
  // The perimeter is 2 × (2 + 1) metres; edges left in millimetres would add up to 6000.
  EXPECT_NEAR(length, 6.0, 1e-12);
  CVectorArray outline;
  // The sorting runs on a temporary copy, so f keeps its edges in the order they were read.
  CQzEttFace(f).GetSortedNodePointArray(outline);
  EXPECT_EQ(outline.GetSize(), 4) << "the edges chain";
}

TEST(QzEttFaceOcc, ReversedFaceSwapsTheFirstTwoIndexes) {
  const TopoDS_Face forward = MillimetreRectangle();
  // Reversing changes only the orientation and shares the underlying face. The triangles can
  // therefore be compared index by index, which two separate meshes would not guarantee.
  const TopoDS_Face reversed = TopoDS::Face(forward.Reversed());
  const CQzEttFace f(forward, 1);
  const CQzEttFace r(reversed, 1);  // the same triangulation, shared by both
  ASSERT_EQ(f.m_arrTriangle.GetSize(), r.m_arrTriangle.GetSize());
  ASSERT_GT(f.m_arrTriangle.GetSize(), 0);
  for (INT_PTR i = 0; i < f.m_arrTriangle.GetSize(); ++i) {
    // Swapping two of the three indexes turns the winding over, so the triangles face the same way
    // as the negated normals checked below.
    EXPECT_EQ(Node(r, i).m_nNode1, Node(f, i).m_nNode2);
    EXPECT_EQ(Node(r, i).m_nNode2, Node(f, i).m_nNode1);
    EXPECT_EQ(Node(r, i).m_nNode3, Node(f, i).m_nNode3);
  }
  for (INT_PTR i = 0; i < f.m_arrVectorNormal.GetSize(); ++i) {
    ExpectNear(r.m_arrVectorNormal.GetAt(i), -f.m_arrVectorNormal.GetAt(i), 1e-12);
  }
}

TEST(QzEttFaceOcc, CircleBoundaryAfterTheFaceLocation) {
  TopoDS_Face disc = CQzEttFace::GetTopoDS_Face_Circle(CVector(1, 2, 0), CVector(0, 0, 1), 3.0);
  ASSERT_FALSE(disc.IsNull());
  gp_Trsf turn;
  turn.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0)), M_PI / 2);
  gp_Trsf shift;
  // The product applies the turn first: (1, 2, 0) goes to (1, 0, 2) and then to (11, 0, 2), which
  // leaves the whole disc in the plane y = 0.
  shift.SetTranslation(gp_Vec(10, 0, 0));
  disc.Move(TopLoc_Location(shift * turn));
  const CQzEttFace f(disc, 0);
  // A full circle is a single edge, so its start and end coincide and the radius is checked from
  // the start point alone.
  ASSERT_EQ(f.GetBoundaryArray().GetSize(), 1);
  const CQzGeoCurve arc = f.GetBoundaryArray().GetAt(0).m_Curve;
  EXPECT_EQ(arc.m_nType, CQzGeoCurve::ARC);
  ExpectNear(arc.m_vCen, CVector(11, 0, 2), 1e-9);     // (1, 2, 0) turned about x, then shifted
  ExpectNear(arc.m_vNormal, CVector(0, -1, 0), 1e-9);  // (0, 0, 1) turned about x
  EXPECT_NEAR((arc.m_vStt - arc.m_vCen).GetLength(), 3.0, 1e-9);
  double sum = 0;
  for (INT_PTR i = 0; i < f.m_arrTriangle.GetSize(); ++i) {
    CVector p[3];
    f.GetTriangleVector(p, static_cast<LONG>(i));
    // Half the length of the cross product is the triangle's area.
    sum += (p[1] - p[0]).Cross(p[2] - p[0]).GetLength() / 2;
    EXPECT_NEAR(p[0].y, 0.0, 1e-9) << "the mesh is placed too";
  }
  EXPECT_NEAR(sum, M_PI * 9, 0.5);  // a polygon inscribed in the circle
}

TEST(QzEttFaceOcc, BSplineBoundaryBecomesItsControlPolygon) {
  const int n = 5;
  TColgp_Array1OfPnt poles(1, n);
  const double ys[n] = {0, 1, 1.5, 1, 0};
  for (int i = 1; i <= n; ++i) poles(i) = gp_Pnt(i - 1, ys[i - 1], 0);
  TColStd_Array1OfReal knots(1, 2);
  knots(1) = 0;
  knots(2) = 1;
  TColStd_Array1OfInteger mults(1, 2);
  // Two knots with multiplicity 5 at degree 4 make one span that passes through the first and last
  // pole, so the straight edge from (4, 0, 0) to (0, 0, 0) closes the wire exactly.
  mults(1) = n;
  mults(2) = n;
  const TopoDS_Edge spline = BRepBuilderAPI_MakeEdge(new Geom_BSplineCurve(poles, knots, mults, n - 1)).Edge();
  const TopoDS_Edge back = BRepBuilderAPI_MakeEdge(gp_Pnt(4, 0, 0), gp_Pnt(0, 0, 0)).Edge();
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakeWire(spline, back).Wire(), Standard_True).Face();
  const CQzEttFace f(face, 0);
  // Five poles give four sides and the straight edge adds one. Side 1, for example, runs from (1,
  // 1) to (2, 1.5), points which the curve itself need not touch.
  ASSERT_EQ(f.GetBoundaryArray().GetSize(), n - 1 + 1);
  for (int i = 0; i < n - 1; ++i) {
    SCOPED_TRACE(i);
    const CQzGeoCurve c = f.GetBoundaryArray().GetAt(i).m_Curve;
    ExpectNear(c.m_vStt, CVector(i, ys[i], 0), 1e-12);
    ExpectNear(c.m_vEnd, CVector(i + 1, ys[i + 1], 0), 1e-12);
  }
  EXPECT_GT(f.m_arrTriangle.GetSize(), 0);
}

TEST(QzEttFaceOcc, OutlinesAndEdgesToFaces) {
  // Three collinear points: no wire, no face.
  const CVectorArray line = Outline({CVector(0, 0, 0), CVector(1, 1, 1), CVector(2, 2, 2)});
  EXPECT_TRUE(CQzEttFace::GetTopoDS_Wire(line).IsNull());
  EXPECT_TRUE(CQzEttFace::GetTopoDS_Face(line).IsNull());

  // Collinear and repeated points leave the wire.
  const CVectorArray square =
      Outline({CVector(0, 0, 0), CVector(1, 0, 0), CVector(2, 0, 0), CVector(2, 2, 0), CVector(0, 2, 0)});
  const TopoDS_Face sq = CQzEttFace::GetTopoDS_Face(square);
  ASSERT_FALSE(sq.IsNull());
  EXPECT_TRUE(BRepCheck_Analyzer(sq).IsValid());
  EXPECT_NEAR(Area(sq), 4.0, 1e-9);
  int edges = 0;
  for (TopExp_Explorer e(CQzEttFace::GetTopoDS_Wire(square), TopAbs_EDGE); e.More(); e.Next()) ++edges;
  EXPECT_EQ(edges, 4);

  // An edge array whose first two edges are in line: Open CASCADE finds the plane.
  CQzEttEdgeArray inLine;
  // The first two edges are parallel, so their cross product is zero and cannot supply a normal.
  // The outline is a triangle with base 2 and height 1, hence the area of 1.
  inLine.Add(CQzEttEdge(CVector(0, 0, 1), CVector(1, 0, 1), 0));
  inLine.Add(CQzEttEdge(CVector(1, 0, 1), CVector(2, 0, 1), 0));
  inLine.Add(CQzEttEdge(CVector(2, 0, 1), CVector(2, 1, 1), 0));
  inLine.Add(CQzEttEdge(CVector(2, 1, 1), CVector(0, 0, 1), 0));
  const TopoDS_Face found = CQzEttFace::GetTopoDS_Face(inLine);
  ASSERT_FALSE(found.IsNull());
  EXPECT_TRUE(BRepCheck_Analyzer(found).IsValid());
  EXPECT_NEAR(Area(found), 1.0, 1e-9);

  // With an arc: the plane of the first two edges.
  CQzEttEdgeArray half;
  half.Add(CQzEttEdge(CVector(-1, 0, 0), CVector(1, 0, 0), 0));
  // The arc runs counter-clockwise about z from (1, 0, 0) back to (-1, 0, 0), closing half a disc
  // of radius 1.
  half.Add(CQzEttEdge(CVector(1, 0, 0), CVector(-1, 0, 0), CVector(), CVector(0, 0, 1), 0));
  const TopoDS_Face halfDisc = CQzEttFace::GetTopoDS_Face(half);
  ASSERT_FALSE(halfDisc.IsNull());
  EXPECT_NEAR(Area(halfDisc), M_PI / 2, 1e-9);

  // A line of no length (a repeated outline point) is left out of the loop.
  CQzEttEdgeArray repeated;
  // Empty lines stand both at the start and in the middle, so leaving them out must work in either
  // place. The remaining triangle has the same area of 1 as the one above.
  repeated.Add(CQzEttEdge(CVector(0, 0, 0), CVector(0, 0, 0), 0));
  repeated.Add(CQzEttEdge(CVector(0, 0, 0), CVector(2, 0, 0), 0));
  repeated.Add(CQzEttEdge(CVector(2, 0, 0), CVector(2, 1, 0), 0));
  repeated.Add(CQzEttEdge(CVector(2, 1, 0), CVector(2, 1, 0), 0));
  repeated.Add(CQzEttEdge(CVector(2, 1, 0), CVector(0, 0, 0), 0));
  const TopoDS_Face closed = CQzEttFace::GetTopoDS_Face(repeated);
  ASSERT_FALSE(closed.IsNull());
  EXPECT_TRUE(BRepCheck_Analyzer(closed).IsValid());
  EXPECT_NEAR(Area(closed), 1.0, 1e-9);

  // Edges that make no wire give a null face, not an exception.
  EXPECT_TRUE(CQzEttFace::GetTopoDS_Face(CQzEttEdgeArray()).IsNull());
  CQzEttEdgeArray broken;
  // One open edge from (1, 0, 0) to (0, 2, 0) does not return to its start.
  broken.Add(CQzEttEdge(CVector(1, 0, 0), CVector(0, 2, 0), CVector(), 1.0, 2.0, 0));
  EXPECT_TRUE(CQzEttFace::GetTopoDS_Face(broken).IsNull());
}

TEST(QzEttFaceOcc, CircleFaces) {
  // A normal without length has no direction to build a plane from. It and the negative radius are
  // answered with a null face, so callers must test the result before using it.
  EXPECT_TRUE(CQzEttFace::GetTopoDS_Face_Circle(CVector(), CVector(), 1.0).IsNull());
  EXPECT_TRUE(CQzEttFace::GetTopoDS_Face_Circle(CVector(), CVector(0, 0, 1), -1.0).IsNull());
  const TopoDS_Face disc = CQzEttFace::GetTopoDS_Face_Circle(CVector(1, 2, 3), CVector(1, 1, 0), 0.75);
  ASSERT_FALSE(disc.IsNull());
  EXPECT_TRUE(BRepCheck_Analyzer(disc).IsValid());
  EXPECT_NEAR(Area(disc), M_PI * 0.75 * 0.75, 1e-9);
}

TEST(QzEttFaceOcc, NoTriangulationLeavesTheArraysAlone) {
  CVectorArray points = Outline({CVector(1, 2, 3)});
  CVectorArray normals = Outline({CVector(0, 0, 1), CVector(0, 1, 0)});
  CQzEttFace::TriangleArray triangles;
  triangles.Add(new CQzThreeNode());
  // The 9s are values no result here would give, so the 0 read afterwards must have been written
  // by the call. The count is set to 9 again before the second call for the same reason.
  int nPoints = 9, nTriangles = 9;
  CQzEttFace::transferToArray(points, normals, triangles, TopoDS_Face(), nPoints, nTriangles, 0);
  EXPECT_EQ(nTriangles, 0);
  // An unbounded plane cannot be meshed.
  const TopoDS_Face infinite = BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1))).Face();
  nTriangles = 9;
  CQzEttFace::transferToArray(points, normals, triangles, infinite, nPoints, nTriangles, 0);
  EXPECT_EQ(nTriangles, 0);
  // The arrays went in with one point, two normals and one triangle. Sizes that do not match each
  // other make it visible if any of them is cleared or refilled.
  EXPECT_EQ(points.GetSize(), 1);
  EXPECT_TRUE(points.GetAt(0) == CVector(1, 2, 3));
  EXPECT_EQ(normals.GetSize(), 2);
  EXPECT_EQ(triangles.GetSize(), 1);

  // A face of the shape's first face; a shape without faces changes nothing.
  CQzEttFace f;
  f.SetRectangle(CVector(), CVector(1, 0, 0), CVector(1, 1, 0), CVector(0, 1, 0));
  TopoDS_Compound empty;
  BRep_Builder().MakeCompound(empty);
  f.SetTopoDS_Face(empty);
  // The four edges and two triangles of the rectangle set before must survive the empty compound.
  EXPECT_EQ(f.GetBoundaryArray().GetSize(), 4);
  EXPECT_EQ(f.m_arrTriangle.GetSize(), 2);
  const CQzEttFace boxFace(BRepPrimAPI_MakeBox(2, 3, 4).Shape(), 0);
  // A box has six faces with four edges each, so a count of 4 shows that a single face was taken.
  EXPECT_EQ(boxFace.GetBoundaryArray().GetSize(), 4);
  EXPECT_GT(boxFace.m_arrTriangle.GetSize(), 0);
}

TEST(QzEttFaceOcc, MeshAsATriangulationFace) {
  CQzEttFace f;
  f.SetRectangle(CVector(0, 0, 1), CVector(2, 0, 1), CVector(2, 1, 1), CVector(0, 1, 1));
  const TopoDS_Face face = f.GetTopoDS_Face();
  ASSERT_FALSE(face.IsNull());
  EXPECT_TRUE(BRep_Tool::Surface(face).IsNull()) << "a triangulation and no surface";
  TopLoc_Location location;
  const Handle(Poly_Triangulation) tri = BRep_Tool::Triangulation(face, location);
  ASSERT_FALSE(tri.IsNull());
  EXPECT_EQ(tri->NbNodes(), 4);
  ASSERT_EQ(tri->NbTriangles(), 2);
  Standard_Integer a = 0, b = 0, c = 0;
  tri->Triangle(2).Get(a, b, c);
  // The mesh holds this triangle as 2, 3, 0, while Open CASCADE counts nodes from 1.
  EXPECT_TRUE(a == 3 && b == 4 && c == 1) << "1-based";
  // The tolerance of 0 requires the corner to be carried over without any rounding.
  EXPECT_TRUE(tri->Node(2).IsEqual(gp_Pnt(2, 0, 1), 0.0));

  // Meshed back, the triangulation gives the same triangles; the summed
  // normals stand where there is no surface to project on.
  CVectorArray points, normals;
  CQzEttFace::TriangleArray triangles;
  int nPoints = 0, nTriangles = 0;
  CQzEttFace::transferToArray(points, normals, triangles, face, nPoints, nTriangles, 0);
  EXPECT_EQ(nPoints, 4);
  EXPECT_EQ(nTriangles, 2);
  ASSERT_EQ(normals.GetSize(), 4);
  // Both triangles lie flat and wind the same way, so the normals summed at each node must point
  // along z.
  for (INT_PTR i = 0; i < 4; ++i) ExpectNear(normals.GetAt(i), CVector(0, 0, 1), 1e-12);
}

}  // namespace
