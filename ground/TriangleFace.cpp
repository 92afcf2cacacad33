/*
 * Builds a face from three corners by way of edges and a wire, giving up at the first step that is
 * not done. Thin triangles are sorted out beforehand, and a library exception becomes FALSE, so a
 * caller can skip the triangle and go on. The face is assigned only on success.
 */
#include "ground/TriangleFace.h"

#include <algorithm>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <GC_MakeSegment.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <gp_Vec.hxx>

namespace qz {

namespace {
// Open CASCADE makes a plane even for collinear corners; a triangle thinner
// than its length tolerance (height over the longest side) has no face.
bool Degenerate(const gp_Pnt& a, const gp_Pnt& b, const gp_Pnt& c) {
  gp_Vec ab(a, b), bc(b, c), ca(c, a);
  double longest = std::max(ab.Magnitude(), std::max(bc.Magnitude(), ca.Magnitude()));
  // Corners that coincide leave here, which also keeps the division below from meeting zero.
  if (longest <= Precision::Confusion()) return true;
  // The cross product's length is twice the area; divided by the longest side it is the height
  // over that side.
  return ab.Crossed(gp_Vec(a, c)).Magnitude() / longest <= Precision::Confusion();
}

bool MakeSegmentEdge(const gp_Pnt& p, const gp_Pnt& q, TopoDS_Edge& edge) {
  GC_MakeSegment segment(p, q);
  if (!segment.IsDone()) return false;
  BRepBuilderAPI_MakeEdge make(segment.Value());
  if (!make.IsDone()) return false;
  edge = make.Edge();
  return true;
}
}  // namespace

BOOL MakeTriangleFace(const gp_Pnt& a, const gp_Pnt& b, const gp_Pnt& c, TopoDS_Face& face) {
  if (Degenerate(a, b, c)) return FALSE;
  try {
    TopoDS_Edge e1, e2, e3;
    if (!MakeSegmentEdge(a, b, e1) || !MakeSegmentEdge(b, c, e2) || !MakeSegmentEdge(c, a, e3)) return FALSE;
    BRepBuilderAPI_MakeWire wire(e1, e2, e3);
    if (!wire.IsDone()) return FALSE;
    // Standard_False lifts the restriction to planar surfaces.
    BRepBuilderAPI_MakeFace make(wire.Wire(), Standard_False);
    if (!make.IsDone()) return FALSE;
    face = make.Face();
    return TRUE;
  } catch (const Standard_Failure&) {
    return FALSE;
  }
}

}  // namespace qz
