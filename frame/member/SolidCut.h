// Cutting hole and cut bodies from a member's or plate's solid.
#pragma once

#include <vector>

#include "frame/entity/QzEntityObj.h"

class TopoDS_Shape;

class CQzEttSolid;

namespace qz {

// Open CASCADE's one Boolean cut of the shape by all the tools at once, as
// it comes (its exceptions reach the caller); a null shape when the cut
// reports an error.
TopoDS_Shape CutByAllTools(const TopoDS_Shape& shape, const std::vector<TopoDS_Shape>& tools);

// The shape less every tool, in list order. Two or more tools go into one
// Boolean cut with all of them; when that cut fails (an error, an
// Open CASCADE exception, or a result that BRepCheck_Analyzer rejects) or
// oneByOne is set, the tools are cut one after another, and a cut that fails
// is skipped. Null tools are skipped; no tool gives the shape itself.
TopoDS_Shape CutSolid(const TopoDS_Shape& shape, const std::vector<TopoDS_Shape>& tools, bool oneByOne = false);

// The DrawSolid of members and plates: once built (built set) the stored
// faces are drawn again. Otherwise, when holes are attached, the solid's own
// GetSolidSection less every attached hole's (a hole whose solid throws is
// left out) becomes its faces, built is set and they are drawn. FALSE, with
// nothing drawn, without holes or when the solid cannot be made: the caller
// draws the body from its outlines.
BOOL DrawHoleCutSolid(CQzEttSolid& solid, int& built, CALL_LIST_TYPE type, UINT mode, LONG view);

}  // namespace qz
