// Whole 2D outlines: winding, concave corners, the smallest enclosing
// rectangle, the convex hull and the alignment of a 3D point set to its
// rectangle.
//
// A ring is a closed outline whose last point joins the first. A two-row
// strip lists a strip of triangles in zigzag order (0, 2, 4, .. on one side,
// 1, 3, 5, .. on the other); its ring is the even points followed by the odd
// ones backwards.
#pragma once

#include "geometry/DPoint.h"
#include "geometry/DPointArray.h"
#include "geometry/Vector.h"
#include "geometry/VectorArray.h"
#include "platform/win/WinTypes.h"

// +1 counter-clockwise, -1 clockwise, 0 neither (self-crossing, degenerate
// or empty), from the sum of the turning angles.
int GetPolygonDirection(const CDPointArray& ring);
// Deletes, in place, every corner that does not turn strictly with the
// ring's winding (straight and reflex corners, also those that become so).
// Nothing changes for a ring of winding 0.
void RemoveConcavePoints(CDPointArray& ring);
// The rectangle along the unit direction D and its left normal N around the
// points: kind 0 to 3 the corners (D·minD + N·minN, D·minD + N·maxN,
// D·maxD + N·minN, D·maxD + N·maxN), kind 4 (width along D, height along
// N), kind 5 D itself, other kinds (0, 0).
//
// With find set, D is searched, and pts is changed: a strip (ring FALSE) is
// reordered into its ring, concave corners are removed, and D becomes the
// side of least area along an edge of what is left, taken as the edge
// direction or its left normal, whichever is nearer to dir (the first edge's
// direction for a zero dir); of equal areas the D nearer to dir wins, then
// the earlier edge. Without find, D is dir; a zero dir takes the first edge
// (of a strip, its first row). (0, 0) when there are no points, or when a
// zero dir leaves fewer than two points to take a direction from.
CDPoint GetRectInfo(CDPointArray& pts, BOOL ring, int kind, BOOL find, CDPoint dir);
// Gift wrapping from the lowest point (the first of equal y), counter-
// clockwise: appends the corners from the one after the start round to the
// start itself. Collinear points on an edge are taken or passed over as
// their order in the array decides. hull is not emptied; an empty pts adds
// nothing.
void GetConvexHull(const CDPointArray& pts, CDPointArray& hull);
// dir (unit, square to the unit normal) turned about the normal onto the
// nearer axis of the smallest rectangle around the points seen along the
// normal.
CVector AlignToRectDirection(CVectorArray* pts, CVector normal, CVector dir);
