// The flat development of a strip of 3D triangles (points in zigzag order:
// every three consecutive points form a triangle).
#pragma once

#include "geometry/DPoint.h"
#include "geometry/DPointArray.h"
#include "geometry/Vector.h"
#include "geometry/VectorArray.h"

// flat's points are deleted; then flat gets one plan point per strip point,
// every triangle keeping its three edge lengths and the triangles alternating
// sides as the strip does. The first point keeps its plan position, the
// second follows the plan direction of the first edge ((0, -1) for a
// vertical one). A strip of fewer than three points leaves flat empty.
void UnfoldVectorArray(const CVectorArray& strip, CDPointArray& flat);
// The position in the development of a point on the strip (projected onto
// the first triangle that holds it); (0, 0) when no triangle does.
CDPoint GetUnfoldedPoint(CVector q, CVectorArray* strip, CDPointArray* flat);
