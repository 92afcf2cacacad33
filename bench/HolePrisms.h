// The hole boxes of the cut benchmarks made directly as Open CASCADE prisms
// of their outlines, for the multi-tool cut the cut of our hole bodies is
// compared with.
#pragma once

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <TopoDS_Shape.hxx>

#include <vector>

#include "geometry/VectorArray.h"

namespace qzbench {

inline std::vector<TopoDS_Shape> Prisms(const std::vector<CVectorArray>& outlines, const CVector& along) {
  std::vector<TopoDS_Shape> prisms;
  for (const CVectorArray& outline : outlines) {
    BRepBuilderAPI_MakePolygon polygon;
    for (INT_PTR i = 0; i < outline.GetSize(); ++i) {
      const CVector& p = outline.GetAt(i);
      polygon.Add(gp_Pnt(p.x, p.y, p.z));
    }
    polygon.Close();
    prisms.push_back(
        BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(polygon.Wire()), gp_Vec(along.x, along.y, along.z)).Shape());
  }
  return prisms;
}

}  // namespace qzbench
