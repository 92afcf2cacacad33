// The static Open CASCADE shape builders of CQzEttSolid: prisms, cylinders,
// lofts, pipe sweeps and transforms of shapes. They keep no state and catch
// nothing.
#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepOffsetAPI_MakePipe.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <GC_MakeSegment.hxx>
#include <Geom_BezierCurve.hxx>
#include <StdFail_NotDone.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <gp_Ax1.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>
#include <gp_GTrsf.hxx>
#include <gp_Mat.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>
#include <gp_XYZ.hxx>

#include "frame/member/QzEttSolid.h"

namespace {

// Passed to BRepOffsetAPI_ThruSections as the 3D precision, in model units.
const double kLoftPrecision = 1e-6;

gp_Pnt Pnt(const CVector& v) { return gp_Pnt(v.x, v.y, v.z); }
gp_Dir Dir(const CVector& v) { return gp_Dir(v.x, v.y, v.z); }
gp_Vec Vec(const CVector& v) { return gp_Vec(v.x, v.y, v.z); }

// An exact test: a vector of 1e-12 counts as a direction here, so callers meant to get the zero
// case must pass true zeros.
bool IsZero(const CVector& v) { return v.x == 0.0 && v.y == 0.0 && v.z == 0.0; }

// Standard_False asks for no copy of the geometry, so after a move or turn the result can share
// its surfaces and curves with the input shape. Editing that geometry in place would change both.
TopoDS_Shape Transformed(const TopoDS_Shape& shape, const gp_Trsf& trsf) {
  return BRepBuilderAPI_Transform(shape, trsf, Standard_False).Shape();
}

// The second flag makes the loft ruled: neighbouring outlines are joined by straight-line
// surfaces, not by one smooth skin. A nonzero solid closes the ends. The outlines are read through
// pointers, which must stay valid until this returns.
TopoDS_Shape Loft(const std::vector<const CVectorArray*>& outlines, int solid) {
  BRepOffsetAPI_ThruSections loft(solid != 0 ? Standard_True : Standard_False, Standard_True, kLoftPrecision);
  for (const CVectorArray* outline : outlines) loft.AddWire(CQzEttFace::GetTopoDS_Wire(*outline));
  loft.Build();
  return loft.Shape();
}

}  // namespace

// Moves the outline; it builds no shape. The direction is made a unit vector, so distance alone
// sets the length: direction (0,0,2) with distance 5 lifts the points by 5, not 10. A zero
// direction means the outline's own normal. With fewer than three points, out is left as it was.
void CQzEttSolid::ExtrudePolygon(CVectorArray& out, CVectorArray& outline, double distance, CVector direction) {
  if (outline.GetSize() < 3) return;
  if (IsZero(direction)) direction = outline.GetNormal(0);
  direction = direction.Unit();
  // The copy gives out the size that SetAt needs. When both arguments are the same array there is
  // nothing to copy, and each point is read before it is overwritten.
  if (&out != &outline) out = outline;
  for (INT_PTR i = 0; i < outline.GetSize(); ++i) out.SetAt(i, outline.GetAt(i) + direction * distance);
}

// A negative side turns the extrusion against the outline's normal; 0 and positive values follow
// it. With normal (0,0,1), thickness 3 and side -1 the prism runs along (0,0,-3). Thickness 0
// yields the flat face, not a solid.
TopoDS_Shape CQzEttSolid::GetTopoDS_Shape(CVectorArray& outline, double thickness, int side) {
  const TopoDS_Face face = CQzEttFace::GetTopoDS_Face(outline);
  if (thickness == 0.0) return face;
  CVector direction = outline.GetNormal(0);
  if (side < 0) direction = -direction;
  CVector along = direction * thickness;
  return GetTopoDS_Shape_Extrude(face, along);
}

// Here the vector gives both direction and height. A zero vector has no direction to sweep along,
// so the bare face is returned.
TopoDS_Shape CQzEttSolid::GetTopoDS_Shape(CVectorArray& outline, CVector& vector) {
  const TopoDS_Face face = CQzEttFace::GetTopoDS_Face(outline);
  if (IsZero(vector)) return face;
  return GetTopoDS_Shape_Extrude(face, vector);
}

TopoDS_Shape CQzEttSolid::GetTopoDS_Shape_Extrude(TopoDS_Face face, CVector& vector) {
  return BRepPrimAPI_MakePrism(face, Vec(vector), Standard_False).Shape();
}

// The axis is scaled as given, so length is the true height only for a unit axis: (0,0,2) with
// length 5 makes a cylinder 10 high.
TopoDS_Shape CQzEttSolid::GetTopoDS_Shape_Cylinder(CVector centre, CVector axis, double radius, double length) {
  const TopoDS_Face disc = CQzEttFace::GetTopoDS_Face_Circle(centre, axis, radius);
  CVector along = axis * length;
  return GetTopoDS_Shape_Extrude(disc, along);
}

// The untyped entries are cast without a check, so each must point to a CVectorArray. They stay
// the caller's property.
TopoDS_Shape CQzEttSolid::GetTopoDS_Shape_ThruSection(CPtrArray& outlines, int solid) {
  std::vector<const CVectorArray*> list;
  for (int i = 0; i < outlines.GetSize(); ++i) list.push_back(static_cast<const CVectorArray*>(outlines.GetAt(i)));
  return Loft(list, solid);
}

TopoDS_Shape CQzEttSolid::GetTopoDS_Shape_ThruSection(std::vector<CVectorArray>* outlines, int solid) {
  std::vector<CVectorArray> copies;
  if (outlines != nullptr) {
    for (const CVectorArray& outline : *outlines) {
      copies.emplace_back();
      copies.back() = outline;
    }
  }
  std::vector<const CVectorArray*> list;
  // Pointers are taken only once copies is complete, because growing the vector could move its
  // elements and leave earlier pointers dangling.
  for (const CVectorArray& outline : copies) list.push_back(&outline);
  return Loft(list, solid);
}

TopoDS_Shape CQzEttSolid::GetTopoDS_Shape_Pipe(TopoDS_Face profile, TopoDS_Wire spine) {
  return BRepOffsetAPI_MakePipe(spine, profile).Shape();
}

// With smooth set, the points are the poles of one Bezier curve, which meets the first and last
// point but is merely pulled towards the others: (0,0), (1,2), (2,0) gives a curve through (1,1),
// not (1,2). Otherwise the spine is a chain of straight segments through the points.
TopoDS_Shape CQzEttSolid::GetTopoDS_Shape_Pipe(TopoDS_Face profile, CVectorArray& path, int smooth) {
  const int n = static_cast<int>(path.GetSize());
  if (smooth != 0) {
    TColgp_Array1OfPnt poles(1, n);
    for (int i = 0; i < n; ++i) poles(i + 1) = Pnt(path.GetAt(i));
    Handle(Geom_BezierCurve) curve = new Geom_BezierCurve(poles);
    const TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(curve).Edge();
    return GetTopoDS_Shape_Pipe(profile, BRepBuilderAPI_MakeWire(edge).Wire());
  }
  BRepBuilderAPI_MakeWire spine;
  for (int i = 0; i + 1 < n; ++i) {
    const CVector p = path.GetAt(i);
    const CVector q = path.GetAt(i + 1);
    // Repeated points would give a segment without length, which the builder refuses. The test is
    // exact, so points that differ by less than the builder's resolution get past it and end in
    // the throw below.
    if (p.x == q.x && p.y == q.y && p.z == q.z) continue;
    GC_MakeSegment segment(Pnt(p), Pnt(q));
    if (!segment.IsDone()) throw StdFail_NotDone("GC_MakeSegment");
    spine.Add(BRepBuilderAPI_MakeEdge(segment.Value()).Edge());
  }
  return GetTopoDS_Shape_Pipe(profile, spine.Wire());
}

// gp_Ax2 stands for a plane here: the shape is mirrored across the plane through point at right
// angles to normal, not about an axis.
TopoDS_Shape CQzEttSolid::GetTopoDS_Shape_Mirror(TopoDS_Shape shape, CVector point, CVector normal) {
  gp_Trsf trsf;
  trsf.SetMirror(gp_Ax2(Pnt(point), Dir(normal)));
  return Transformed(shape, trsf);
}

TopoDS_Shape CQzEttSolid::GetTopoDS_Shape_Translate(TopoDS_Shape shape, CVector& vector) {
  gp_Trsf trsf;
  trsf.SetTranslation(Vec(vector));
  return Transformed(shape, trsf);
}

TopoDS_Shape CQzEttSolid::GetTopoDS_Shape_Displacement(TopoDS_Shape shape, CVector& fromOrigin, CVector& fromAxis,
                                                       CVector& toOrigin, CVector& toAxis) {
  gp_Trsf trsf;
  // Each gp_Ax3 is given just its main direction and picks its own X direction, so the caller
  // controls where the axis goes but not the turn of the shape about it.
  trsf.SetDisplacement(gp_Ax3(Pnt(fromOrigin), Dir(fromAxis)), gp_Ax3(Pnt(toOrigin), Dir(toAxis)));
  return Transformed(shape, trsf);
}

TopoDS_Shape CQzEttSolid::GetTopoDS_Shape_Rotate(TopoDS_Shape shape, CVector& origin, CVector& axis, CDPoint& angle) {
  // (cos, sin) as an angle from 0 to 2π; (0, 0) is no turn.
  gp_Trsf trsf;
  trsf.SetRotation(gp_Ax1(Pnt(origin), Dir(axis)), angle.GetAngle());
  return Transformed(shape, trsf);
}

// Scales about the model origin, then translates: with scales (1,2,1) and translation (10,0,0),
// point (2,3,4) goes to (12,6,4). Unequal scales do not fit a gp_Trsf, hence the general
// transform.
TopoDS_Shape CQzEttSolid::GetTopoDS_Shape_Deform(TopoDS_Shape shape, double scaleX, double scaleY, double scaleZ,
                                                 CVector translation) {
  gp_GTrsf trsf;
  trsf.SetVectorialPart(gp_Mat(scaleX, 0.0, 0.0, 0.0, scaleY, 0.0, 0.0, 0.0, scaleZ));
  trsf.SetTranslationPart(gp_XYZ(translation.x, translation.y, translation.z));
  return BRepBuilderAPI_GTransform(shape, trsf, Standard_False).Shape();
}
