#include "frame/member/SolidCut.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <Standard_Failure.hxx>
#include <TopTools_ListOfShape.hxx>

namespace qz {

namespace {

// All tools in one cut; a null shape when it does not give a valid solid.
TopoDS_Shape CutAll(const TopoDS_Shape& shape, const std::vector<TopoDS_Shape>& tools) {
  try {
    TopTools_ListOfShape arguments, toolList;
    arguments.Append(shape);
    for (const TopoDS_Shape& t : tools) toolList.Append(t);
    BRepAlgoAPI_Cut cut;
    cut.SetArguments(arguments);
    cut.SetTools(toolList);
    cut.Build();
    if (!cut.IsDone() || cut.HasErrors()) return TopoDS_Shape();
    const TopoDS_Shape result = cut.Shape();
    if (result.IsNull() || !BRepCheck_Analyzer(result).IsValid()) return TopoDS_Shape();
    return result;
  } catch (const Standard_Failure&) {
    return TopoDS_Shape();
  }
}

}  // namespace

TopoDS_Shape CutSolid(const TopoDS_Shape& shape, const std::vector<TopoDS_Shape>& tools, bool oneByOne) {
  std::vector<TopoDS_Shape> used;
  for (const TopoDS_Shape& t : tools) {
    if (!t.IsNull()) used.push_back(t);
  }
  if (shape.IsNull() || used.empty()) return shape;
  if (used.size() >= 2 && !oneByOne) {
    const TopoDS_Shape all = CutAll(shape, used);
    if (!all.IsNull()) return all;
  }
  TopoDS_Shape result = shape;
  for (const TopoDS_Shape& t : used) {
    try {
      BRepAlgoAPI_Cut cut(result, t);
      if (cut.IsDone() && !cut.HasErrors()) result = cut.Shape();
    } catch (const Standard_Failure&) {
      // the body is drawn without this cut
    }
  }
  return result;
}

}  // namespace qz
