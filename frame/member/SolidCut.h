// Cutting hole and cut bodies from a member's or plate's solid.
#pragma once

#include <TopoDS_Shape.hxx>

#include <vector>

namespace qz {

// The shape less every tool, in list order. Two or more tools go into one
// Boolean cut with all of them; when that cut fails (an error, an
// Open CASCADE exception, or a result that BRepCheck_Analyzer rejects) or
// oneByOne is set, the tools are cut one after another, and a cut that fails
// is skipped. Null tools are skipped; no tool gives the shape itself.
TopoDS_Shape CutSolid(const TopoDS_Shape& shape, const std::vector<TopoDS_Shape>& tools, bool oneByOne = false);

}  // namespace qz
