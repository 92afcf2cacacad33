// The shapes of the document's round bars: a cylinder from start to end,
// optionally clipped to a prism. Null where Open CASCADE would throw or
// gives no body: equal ends, a diameter of 0 or less, a failed or empty
// common part.
#pragma once

#include <TopoDS_Shape.hxx>

#include "geometry/Vector.h"

class CVectorArray;

namespace qz {

TopoDS_Shape RoundBarShape(const CVector& start, const CVector& end, double diameter);
// The bar's common part with the outline extruded by the vector.
TopoDS_Shape RoundBarShapeInPrism(const CVector& start, const CVector& end, double diameter, CVectorArray& outline,
                                  CVector extrusion);

}  // namespace qz
