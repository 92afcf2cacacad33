/*
 * Subtracts hole bodies from a solid and draws the result. DrawHoleCutSolid collects the holes'
 * solids, CutSolid removes them, and the faces are kept in the entity so that later draws skip the
 * Boolean work while built is set. CutSolid tries one joint cut first and falls back to single
 * cuts.
 */
#include "frame/member/SolidCut.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <Standard_Failure.hxx>
#include <TopTools_ListOfShape.hxx>

#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttSolid.h"

namespace qz {

TopoDS_Shape CutByAllTools(const TopoDS_Shape& shape, const std::vector<TopoDS_Shape>& tools) {
  TopTools_ListOfShape arguments, toolList;
  arguments.Append(shape);
  for (const TopoDS_Shape& t : tools) toolList.Append(t);
  BRepAlgoAPI_Cut cut;
  cut.SetArguments(arguments);
  cut.SetTools(toolList);
  cut.Build();
  if (!cut.IsDone() || cut.HasErrors()) return TopoDS_Shape();
  return cut.Shape();
}

namespace {

// All tools in one cut; a null shape when it does not give a valid solid.
TopoDS_Shape CutAll(const TopoDS_Shape& shape, const std::vector<TopoDS_Shape>& tools) {
  // Errors, invalid results and exceptions all become a null shape, the one sign CutSolid tests
  // before falling back.
  try {
    const TopoDS_Shape result = CutByAllTools(shape, tools);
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
      // Result advances only on success, so the next tool cuts the last good body. If the second
      // of three tools fails, the first and third are still removed.
      if (cut.IsDone() && !cut.HasErrors()) result = cut.Shape();
    } catch (const Standard_Failure&) {
      // the body is drawn without this cut
    }
  }
  return result;
}

BOOL DrawHoleCutSolid(CQzEttSolid& solid, int& built, CALL_LIST_TYPE type, UINT mode, LONG view) {
  if (built != 0) {
    solid.ExcuteMain(type, mode, view);
    return TRUE;
  }
  solid.RemoveAll();
  if (solid.m_arrHole.GetSize() == 0) return FALSE;
  TopoDS_Shape shape;
  try {
    shape = solid.GetSolidSection();
  } catch (const Standard_Failure&) {
    shape.Nullify();
  }
  if (shape.IsNull()) return FALSE;
  std::vector<TopoDS_Shape> tools;
  for (INT_PTR i = 0; i < solid.m_arrHole.GetSize(); ++i) {
    // The hole list stores pointers to 32-bit handles, which the manager resolves to entities; a
    // handle that finds none is passed over.
    const DWORD handle = static_cast<DWORD>(*static_cast<const int32_t*>(solid.m_arrHole.GetAt(i)));
    CQzEntityObj* hole = solid.m_pManage != nullptr ? solid.m_pManage->GetEtt(handle) : nullptr;
    if (hole == nullptr) continue;
    try {
      tools.push_back(hole->GetSolidSection());
    } catch (const Standard_Failure&) {
      // this hole is left out of the cut
    }
  }
  solid.SetTopoDS_Shape(CutSolid(shape, tools));
  // Set even when no hole gave a tool; CutSolid then returned the uncut shape, and that is what
  // later draws show.
  built = 1;
  solid.ExcuteMain(type, mode, view);
  return TRUE;
}

}  // namespace qz
