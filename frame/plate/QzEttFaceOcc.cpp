// The face entity and Open CASCADE: faces from outlines, edges and circles,
// meshing into the face's arrays, the mesh as a triangulation face, and the
// boundary read back from an Open CASCADE face.
#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GC_MakeSegment.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Poly_Array1OfTriangle.hxx>
#include <Precision.hxx>
#include <Poly_Triangulation.hxx>
#include <Standard_Failure.hxx>
#include <Standard_OutOfRange.hxx>
#include <StdFail_NotDone.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include <gp_Dir.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>

#include <utility>
#include <vector>

#include "frame/plate/QzEttFace.h"
#include "frame/entity/SnapPointsChange.h"

namespace {

// Converts between the entity's arrays and Open CASCADE shapes in both directions. One way,
// outlines, edge loops and circles become surface faces, and the stored mesh becomes a face that
// holds only a triangulation; these builders catch exceptions and answer a null face. The other
// way, SetTopoDS_Face has transferToArray mesh the face and copy the buffers that
// transferToArrayOrgin fills, then reads the boundary edge by edge according to curve kind. Mesh
// and boundary are divided by the same millimetre factor, so they must be read with the same flag
// to stay aligned.
const double kMeshDeflection = 1.0;
// In radians, about 28.6 degrees between neighbouring segments of a meshed curve.
const double kMeshAngle = 0.5;
const double kMillimetresPerMetre = 1000.0;
const double kNormalResolution = 2.2250738585072014e-308;  // the smallest normalised double

gp_Pnt Pnt(const CVector& v) { return gp_Pnt(v.x, v.y, v.z); }
CVector Vec(const gp_Pnt& p) { return CVector(p.X(), p.Y(), p.Z()); }
CVector Vec(const gp_Dir& d) { return CVector(d.X(), d.Y(), d.Z()); }

// Coordinates are packed x, y, z with i counted from 0, so point 2 is read from elements 6, 7 and
// 8.
CVector BufferAt(const double* buffer, int i) { return CVector(buffer[3 * i], buffer[3 * i + 1], buffer[3 * i + 2]); }

void SetBufferAt(double* buffer, int i, const CVector& v) {
  buffer[3 * i] = v.x;
  buffer[3 * i + 1] = v.y;
  buffer[3 * i + 2] = v.z;
}

// The edge's 3D curve without the trimming wrappers around it.
Handle(Geom_Curve) BasisCurve(Handle(Geom_Curve) c) {
  // A null curve casts to null, so the loop ends at once and null is returned; callers test for
  // it.
  for (Handle(Geom_TrimmedCurve) t = Handle(Geom_TrimmedCurve)::DownCast(c); !t.IsNull();
       t = Handle(Geom_TrimmedCurve)::DownCast(c))
    c = t->BasisCurve();
  return c;
}

// A line edge, or one of a kind not read otherwise: a straight edge at every
// second vertex, from the vertex before it.
void AddVertexEdges(const TopoDS_Edge& edge, double scale, CQzEttEdgeArray& out) {
  // Vertices are taken in pairs: A, B gives one edge A-B, and a lone vertex gives none.
  // BRep_Tool::Pnt already applies the vertex's location, so no transform is needed here.
  int count = 0;
  CVector previous;
  for (TopExp_Explorer v(edge, TopAbs_VERTEX); v.More(); v.Next()) {
    const CVector p = Vec(BRep_Tool::Pnt(TopoDS::Vertex(v.Current()))) / scale;
    if (++count % 2 == 0) out.Add(CQzEttEdge(previous, p, 0));
    previous = p;
  }
}

// A conic edge: an arc about the circle's centre and axis, or the straight
// edge between its ends for the other conics.
void AddConicEdge(const TopoDS_Edge& edge, double scale, CQzEttEdgeArray& out) {
  TopLoc_Location location;
  Standard_Real first = 0.0, last = 0.0;
  // This overload hands back the curve in its own frame with the location apart, so the ends,
  // centre and axis must each be transformed below before they are stored.
  Handle(Geom_Curve) c = BRep_Tool::Curve(edge, location, first, last);
  if (c.IsNull()) return;
  const bool moved = !location.IsIdentity();
  const gp_Trsf trsf = location.Transformation();
  gp_Pnt p1 = c->Value(first), p2 = c->Value(last);
  if (moved) {
    p1.Transform(trsf);
    p2.Transform(trsf);
  }
  Handle(Geom_Circle) circle = Handle(Geom_Circle)::DownCast(BasisCurve(c));
  if (!circle.IsNull()) {
    // The test is on the parameters, not the points: a full circle also has equal end points, but
    // its parameters differ by a whole turn and it must be kept.
    if (first == last) return;
    gp_Pnt centre = circle->Location();
    gp_Dir axis = circle->Axis().Direction();
    if (moved) {
      centre.Transform(trsf);
      // A direction takes the rotation but not the shift, and it is not divided by the scale
      // below, unlike the centre and the ends.
      axis.Transform(trsf);
    }
    out.Add(CQzEttEdge(Vec(p1) / scale, Vec(p2) / scale, Vec(centre) / scale, Vec(axis), 0));
    return;
  }
  out.Add(CQzEttEdge(Vec(p1) / scale, Vec(p2) / scale, 0));
}

// A Bezier or B-spline edge as its control polygon between the parameters.
void AddPoleEdges(const TopoDS_Edge& edge, double scale, CQzEttEdgeArray& out) {
  Standard_Real first = 0.0, last = 0.0;
  // Without a location argument the curve comes back already placed, so the poles need no
  // transform. An edge without a 3D curve leaves the pole list empty and adds nothing.
  Handle(Geom_Curve) c = BasisCurve(BRep_Tool::Curve(edge, first, last));
  std::vector<CVector> poles;
  if (Handle(Geom_BezierCurve) bezier = Handle(Geom_BezierCurve)::DownCast(c); !bezier.IsNull()) {
    for (int i = 1; i <= bezier->NbPoles(); ++i) poles.push_back(Vec(bezier->Pole(i)) / scale);
  } else if (Handle(Geom_BSplineCurve) spline = Handle(Geom_BSplineCurve)::DownCast(c); !spline.IsNull()) {
    for (int i = 1; i <= spline->NbPoles(); ++i) poles.push_back(Vec(spline->Pole(i)) / scale);
  }
  // Written as i + 1 < size because size() - 1 would wrap round for an empty list. Four poles give
  // three edges.
  for (size_t i = 0; i + 1 < poles.size(); ++i) {
    const CVector& p = poles[i];
    const CVector& q = poles[i + 1];
    out.Add(CQzEttEdge(p + (q - p) * first, p + (q - p) * last, 0));
  }
}

}  // namespace

// Flattens the triangulation the face already carries; it does not mesh. Without one the counts
// become 0 and the buffers are left alone, which is how transferToArray recognises the case.
// Coordinates stay in the face's units, and triangle nodes are renumbered from 0.
void CQzEttFace::transferToArrayOrgin(const TopoDS_Face& face, std::unique_ptr<double[]>& points,
                                      std::unique_ptr<double[]>& normals, std::unique_ptr<LONG[]>& triangles,
                                      int& nPoints, int& nTriangles) {
  TopLoc_Location location;
  const Handle(Poly_Triangulation) tri = BRep_Tool::Triangulation(face, location);
  if (tri.IsNull()) {
    nPoints = 0;
    nTriangles = 0;
    return;
  }
  const bool moved = !location.IsIdentity();
  const gp_Trsf trsf = location.Transformation();
  auto node = [&](int i) {
    gp_Pnt p = tri->Node(i);
    if (moved) p.Transform(trsf);
    return Vec(p);
  };
  nPoints = tri->NbNodes();
  nTriangles = tri->NbTriangles();
  points.reset(new double[3 * static_cast<size_t>(nPoints)]());
  // The trailing () zeroes the buffer, which the summing below relies on.
  normals.reset(new double[3 * static_cast<size_t>(nPoints)]());
  triangles.reset(new LONG[3 * static_cast<size_t>(nTriangles)]());

  // The triangulation is wound for the surface, not the face. On a face that isn't forward,
  // swapping two corners turns (1, 2, 3) into (2, 1, 3) and so reverses the triangle's normal.
  const bool forward = face.Orientation() == TopAbs_FORWARD;
  for (int t = 1; t <= nTriangles; ++t) {
    Standard_Integer a = 0, b = 0, c = 0;
    tri->Triangle(t).Get(a, b, c);
    // Nodes are numbered from 1; a number outside would write past the buffers.
    for (Standard_Integer k : {a, b, c}) {
      if (k < 1 || k > nPoints) throw Standard_OutOfRange("Poly_Triangle node");
    }
    if (!forward) std::swap(a, b);
    const CVector p = node(a), q = node(b), r = node(c);
    // Left at its full length, twice the triangle's area, so larger triangles weigh more in a
    // node's sum. Corners (0,0,0), (2,0,0), (0,2,0) give (0,0,4) for an area of 2.
    const CVector n = (q - p).Cross(r - p);
    const int ends[3] = {a - 1, b - 1, c - 1};
    const CVector at[3] = {p, q, r};
    for (int k = 0; k < 3; ++k) {
      SetBufferAt(points.get(), ends[k], at[k]);
      SetBufferAt(normals.get(), ends[k], BufferAt(normals.get(), ends[k]) + n);
      triangles[3 * (t - 1) + k] = ends[k];
    }
  }

  // Surface normals, turned to the side of the triangles' winding, so that
  // curved faces shade smoothly. A node that cannot be projected keeps its
  // summed normal; a zero normal ends the pass.
  const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
  for (int i = 0; i < nPoints; ++i) {
    CVector n = BufferAt(normals.get(), i);
    if (!surface.IsNull()) {
      try {
        // BRep_Tool::Surface(face) returns the surface with the face's location applied, so it
        // matches the transformed nodes.
        GeomAPI_ProjectPointOnSurf projection(Pnt(BufferAt(points.get(), i)), surface);
        Standard_Real u = 0.0, v = 0.0;
        projection.Parameters(1, u, v);
        GeomLProp_SLProps props(surface, u, v, 2, kNormalResolution);
        CVector s = Vec(props.Normal());
        // The surface normal follows the parametrisation and knows nothing of the face's
        // orientation. With a sum of (0,0,4) and a surface normal of (0,0,-1) the dot product is
        // -4, so (0,0,1) is stored.
        if (n.Dot(s) < 0.0) s = -s;
        n = s;
      } catch (const Standard_Failure&) {
        // the summed normal stays
      }
    }
    if (n.IsZero()) {
      SetBufferAt(normals.get(), i, n);
      // The nodes after this one keep their summed normals at full length; transferToArray makes
      // every normal a unit vector again.
      break;
    }
    SetBufferAt(normals.get(), i, n.Unit());
  }
}

// Meshes the face and replaces the three arrays with the result. A null face or one without a
// triangulation gives counts of 0 and leaves the arrays as they were, so a caller must not take
// old contents for a new mesh.
void CQzEttFace::transferToArray(CVectorArray& points, CVectorArray& normals, TriangleArray& triangles,
                                 const TopoDS_Face& face, int& nPoints, int& nTriangles, LONG millimetre) {
  const double scale = millimetre != 0 ? kMillimetresPerMetre : 1.0;
  nPoints = 0;
  nTriangles = 0;
  if (face.IsNull()) return;
  std::unique_ptr<double[]> pointBuffer, normalBuffer;
  std::unique_ptr<LONG[]> triangleBuffer;
  try {
    // Constructing the mesher does the work and stores the triangulation in the face. The
    // deflection is absolute (the False argument) and in the face's own units, before the division
    // by scale.
    BRepMesh_IncrementalMesh mesher(face, kMeshDeflection, Standard_False, kMeshAngle);
    transferToArrayOrgin(face, pointBuffer, normalBuffer, triangleBuffer, nPoints, nTriangles);
  } catch (...) {
    // What the buffers hold so far is used below.
  }
  if (!pointBuffer || !normalBuffer || !triangleBuffer) {
    // No triangulation: the arrays keep their contents.
    nPoints = 0;
    nTriangles = 0;
    return;
  }
  points.RemoveAll();
  normals.RemoveAll();
  triangles.RemoveAll();
  for (int i = 0; i < nPoints; ++i) {
    // With the millimetre flag set, 2500 becomes 2.5. Normals have no length to convert and are
    // not scaled.
    points.Add(BufferAt(pointBuffer.get(), i) / scale);
    normals.Add(BufferAt(normalBuffer.get(), i).Unit());
  }
  for (int t = 0; t < nTriangles; ++t) {
    CQzThreeNode* record = new CQzThreeNode();
    record->m_nNode1 = triangleBuffer[3 * t];
    record->m_nNode2 = triangleBuffer[3 * t + 1];
    record->m_nNode3 = triangleBuffer[3 * t + 2];
    triangles.Add(record);
  }
}

// Builds a closed wire of straight edges from a copy, so the caller's outline keeps its collinear
// points. Fewer than three remaining points give a null wire, but a failed segment or wire throws,
// so callers need a handler.
TopoDS_Wire CQzEttFace::GetTopoDS_Wire(const CVectorArray& outline) {
  CVectorArray pts(outline);
  pts.RemoveCollinearPoint();
  const INT_PTR n = pts.GetSize();
  if (n <= 2) return TopoDS_Wire();
  BRepBuilderAPI_MakeWire wire;
  for (INT_PTR i = 0; i < n; ++i) {
    const CVector p = pts.GetAt(i);
    // The last point joins back to the first: with four points, i = 3 pairs point 3 with point 0.
    const CVector q = pts.GetAt(i + 1 < n ? i + 1 : 0);
    // Coincident points cannot make a segment, and GC_MakeSegment would report failure and end in
    // the throw below.
    if (p == q) continue;
    GC_MakeSegment segment(Pnt(p), Pnt(q));
    if (!segment.IsDone()) throw StdFail_NotDone("GC_MakeSegment");
    wire.Add(BRepBuilderAPI_MakeEdge(segment.Value()).Edge());
  }
  return wire.Wire();
}

TopoDS_Face CQzEttFace::GetTopoDS_Face(const CVectorArray& outline) {
  try {
    const TopoDS_Wire wire = GetTopoDS_Wire(outline);
    if (wire.IsNull()) return TopoDS_Face();
    // True accepts only a planar wire, so an outline that is not flat yields a null face.
    BRepBuilderAPI_MakeFace face(wire, Standard_True);
    return face.IsDone() ? face.Face() : TopoDS_Face();
  } catch (...) {
    return TopoDS_Face();
  }
}

TopoDS_Face CQzEttFace::GetTopoDS_Face(const CQzEttEdgeArray& edges) {
  try {
    // A line of no length (a repeated outline point) makes no edge: the
    // loop is closed without it, as the outline form drops such points.
    std::vector<const CQzGeoCurve*> kept;
    for (INT_PTR i = 0; i < edges.GetSize(); ++i) {
      const CQzGeoCurve& c = edges.ElementAt(i)->m_Curve;
      // Only lines are tested, because an arc whose ends coincide can be a full circle.
      if (c.m_nType == CQzGeoCurve::LINE && (c.m_vEnd - c.m_vStt).GetLength() < Precision::Confusion()) continue;
      kept.push_back(&c);
    }
    BRepBuilderAPI_MakeWire makeWire;
    for (const CQzGeoCurve* c : kept) makeWire.Add(c->GetTopoDS_Edge());
    const TopoDS_Wire wire = makeWire.Wire();
    CVector origin, normal;
    if (kept.size() >= 2) {
      origin = kept[0]->m_vStt;
      const CVector a = kept[0]->m_vEnd;
      const CVector b = kept[1]->m_vEnd;
      // The plane's normal follows the direction of the loop: origin (0,0,0), a (1,0,0) and b
      // (1,1,0) give (0,0,1), so a counter-clockwise start faces the viewer. It is zero when the
      // three points are in line or the first edge ends where it starts.
      normal = (origin - a).Cross(origin - b).Unit();
    }
    if (!normal.IsZero()) {
      BRepBuilderAPI_MakeFace face(gp_Pln(Pnt(origin), gp_Dir(normal.x, normal.y, normal.z)), wire, Standard_True);
      return face.IsDone() ? face.Face() : TopoDS_Face();
    }
    // One edge, or the first two in line: Open CASCADE finds the surface.
    BRepBuilderAPI_MakeFace face(wire, Standard_False);
    return face.IsDone() ? face.Face() : TopoDS_Face();
  } catch (...) {
    return TopoDS_Face();
  }
}

TopoDS_Face CQzEttFace::GetTopoDS_Face_ByEdge() const { return GetTopoDS_Face(m_arrBoundary); }

// The normal sets the circle's axis and thereby its sense of rotation. The single closed edge
// forms the whole wire.
TopoDS_Face CQzEttFace::GetTopoDS_Face_Circle(CVector centre, CVector normal, double radius) {
  try {
    const gp_Ax2 axes(Pnt(centre), gp_Dir(normal.x, normal.y, normal.z));
    const gp_Circ circle(axes, radius);
    const TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(circle).Edge();
    const TopoDS_Wire wire = BRepBuilderAPI_MakeWire(edge).Wire();
    BRepBuilderAPI_MakeFace face(wire, Standard_False);
    return face.IsDone() ? face.Face() : TopoDS_Face();
  } catch (...) {
    return TopoDS_Face();
  }
}

// The face has no surface and no edges, only the mesh, so it suits uses that read triangles.
// Points go in as the arrays hold them, with no millimetre factor applied, and the stored normals
// are not passed on.
TopoDS_Face CQzEttFace::GetTopoDS_Face() const {
  try {
    const int nPoints = static_cast<int>(m_arrVector.GetSize());
    const int nTriangles = static_cast<int>(m_arrTriangle.GetSize());
    TColgp_Array1OfPnt nodes(1, nPoints);
    for (int i = 0; i < nPoints; ++i) nodes(i + 1) = Pnt(m_arrVector.GetAt(i));
    Poly_Array1OfTriangle tris(1, nTriangles);
    for (int t = 0; t < nTriangles; ++t) {
      const CQzThreeNode& r = *static_cast<const CQzThreeNode*>(m_arrTriangle.GetAt(t));
      // Poly_Triangulation numbers nodes from 1 and the records from 0, so (0, 1, 2) is stored as
      // (1, 2, 3).
      tris(t + 1) = Poly_Triangle(r.m_nNode1 + 1, r.m_nNode2 + 1, r.m_nNode3 + 1);
    }
    Handle(Poly_Triangulation) triangulation = new Poly_Triangulation(nodes, tris);
    TopoDS_Face face;
    BRep_Builder().MakeFace(face, triangulation);
    return face;
  } catch (...) {
    return TopoDS_Face();
  }
}

// Takes only the first face found; a shape without faces leaves mesh and boundary unchanged.
void CQzEttFace::SetTopoDS_Face(const TopoDS_Shape& shape) {
  const qz::SnapPointsChange snapPointsChange(this);
  TopExp_Explorer faces(shape, TopAbs_FACE);
  if (faces.More()) SetTopoDS_Face(TopoDS::Face(faces.Current()));
}

void CQzEttFace::SetTopoDS_Face(const TopoDS_Face& face) {
  const qz::SnapPointsChange snapPointsChange(this);
  const double scale = m_bUnitMillimetre != 0 ? kMillimetresPerMetre : 1.0;
  int nPoints = 0;
  int nTriangles = 0;
  transferToArray(m_arrVector, m_arrVectorNormal, m_arrTriangle, face, nPoints, nTriangles, m_bUnitMillimetre);
  // The boundary is emptied even when no mesh was made, while the point, normal and triangle
  // arrays then keep their contents.
  m_arrBoundary.RemoveAll();
  // The explorer walks the edges of every wire, so outer boundary and holes end up in one flat
  // list with no mark between them.
  for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
    switch (BRepAdaptor_Curve(edge).GetType()) {
      case GeomAbs_Circle:
      case GeomAbs_Ellipse:
      case GeomAbs_Hyperbola:
      case GeomAbs_Parabola:
        AddConicEdge(edge, scale, m_arrBoundary);
        break;
      case GeomAbs_BezierCurve:
      case GeomAbs_BSplineCurve:
        AddPoleEdges(edge, scale, m_arrBoundary);
        break;
      default:
        AddVertexEdges(edge, scale, m_arrBoundary);
        break;
    }
  }
}
