#include "ground/TriangleFace.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <GC_MakeSegment.hxx>
#include <Standard_Failure.hxx>

namespace qz {

namespace {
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
  try {
    TopoDS_Edge e1, e2, e3;
    if (!MakeSegmentEdge(a, b, e1) || !MakeSegmentEdge(b, c, e2) || !MakeSegmentEdge(c, a, e3)) return FALSE;
    BRepBuilderAPI_MakeWire wire(e1, e2, e3);
    if (!wire.IsDone()) return FALSE;
    BRepBuilderAPI_MakeFace make(wire.Wire(), Standard_False);
    if (!make.IsDone()) return FALSE;
    face = make.Face();
    return TRUE;
  } catch (const Standard_Failure&) {
    return FALSE;
  }
}

}  // namespace qz
