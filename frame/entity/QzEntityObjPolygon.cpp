// The planar Boolean operations on outlines of CQzEntityObj, made through
// Open CASCADE faces.
#include <BRepAlgoAPI_Cut.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include "frame/entity/QzEntityObj.h"
#include "frame/plate/QzEttFace.h"

BOOL CQzEntityObj::PolygonCut(CVectorArray a, CVectorArray b, CVectorArray& out) {
  TopoDS_Shape result;
  try {
    BRepAlgoAPI_Cut cut(CQzEttFace::GetTopoDS_Face(a), CQzEttFace::GetTopoDS_Face(b));
    if (cut.IsDone()) result = cut.Shape();
  } catch (const Standard_Failure&) {
    // A cut that cannot be made has no result.
  }
  if (result.IsNull()) return FALSE;
  CQzEttFace face(result, 0);
  out.RemoveAll();
  face.GetSortedNodePointArray(out);
  return TRUE;
}

BOOL CQzEntityObj::PolygonMerge(CVectorArray a, CVectorArray b, CVectorArray& out) {
  out = a;
  const INT_PTR n = a.GetSize();
  const INT_PTR m = b.GetSize();
  for (INT_PTR r = 0; r < n; ++r) {
    const CVector from = a.GetAt(r);
    const CVector to = a.GetAt(r + 1 < n ? r + 1 : 0);
    for (INT_PTR i = 0; i < m; ++i) {
      const CVector p = b.GetAt(i);
      // On the edge, or beside it: the two ends seen from p at a right angle or more.
      if ((p - to).Unit().Dot((p - from).Unit()) >= 0.00001) continue;
      // Each point goes in right after a(r), so b follows a(r) round the other way.
      for (INT_PTR k = 0; k < m; ++k) out.InsertAt(static_cast<int>(r + 1), new CVector(b.GetAt((i + k) % m)));
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CQzEntityObj::PolygonUnin(CVectorArray a, CVectorArray b, CVectorArray& out, int) {
  out.RemoveAll();
  if (a.GetSize() == 0 || b.GetSize() == 0) return FALSE;
  CVectorArray rest;
  PolygonCut(a, b, rest);
  return PolygonMerge(rest, b, out);
}
