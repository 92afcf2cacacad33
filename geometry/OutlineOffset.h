// Offsets of outlines, polylines and single corners.
#pragma once

#include "geometry/DPoint.h"
#include "geometry/DPointArray.h"
#include "geometry/Vector.h"
#include "platform/win/WinTypes.h"

// Moves every corner of the ring, in place, to the point at |d| from both of
// its edge lines: outwards for a positive d, inwards for a negative one,
// whichever the winding. TRUE when some edge came out pointing against the
// edge it was made from (the offset is larger than the outline allows).
// FALSE, ring unchanged, for d = 0 or a ring of winding 0.
BOOL OffsetPolygon(CDPointArray& ring, double d);
// The polyline offset by d to the right of its direction of travel; points
// on a straight run are dropped first. The first point moves along startDir
// (normally the right normal of the first segment). Where two offset edges
// do not cross (a full U-turn), the end of the first of them is taken.
CDPointArray OffsetPolyline(const CDPointArray& line, double d, CDPoint startDir);
// The corner of the edges prev → corner → next, both offset towards the
// inside of the turn by |d1| and |d2|; corner when the offset lines do not
// cross.
CDPoint GetOffsetCorner(CDPoint corner, CDPoint prev, CDPoint next, double d1, double d2);
// The mitred corner of the 3D edges prev → corner → next offset upwards by
// r, each in its vertical plane: the mean of the two offset edges' crossings
// with the mitre plane. An offset edge that does not meet the plane (a full
// U-turn) gives its own point at the corner.
CVector GetOffsetCorner3D(CVector corner, CVector prev, CVector next, double r);
