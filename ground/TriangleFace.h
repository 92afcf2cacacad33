// The Open CASCADE face of a ground triangle: three straight edges a-b,
// b-c, c-a, a wire of them in that order and a face on the wire (any
// surface, not only planes). Degenerate triangles (corners coincident or
// collinear within the modelling tolerance, Precision::Confusion) have no
// face: FALSE, and nothing is thrown.
#pragma once

#include <TopoDS_Face.hxx>
#include <gp_Pnt.hxx>

#include "platform/win/WinTypes.h"

namespace qz {

BOOL MakeTriangleFace(const gp_Pnt& a, const gp_Pnt& b, const gp_Pnt& c, TopoDS_Face& face);

}  // namespace qz
