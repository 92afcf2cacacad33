// Point-array helpers: offset copies, filling from plain blocks, triangle
// normals, the quadrilateral test and the nearest polyline crossing.
#pragma once

#include "geometry/DPoint.h"
#include "geometry/Vector.h"
#include "geometry/VectorArray.h"
#include "platform/win/WinTypes.h"

// out's points are deleted, then source[i] + direction·distance is appended
// for every source point.
void GetOffsetVectorArray(const CVectorArray& source, CVectorArray& out, CVector direction, double distance);
// The array's points are deleted, then a copy of each of the count values.
void SetVectorArray(const CVector* values, int count, CVectorArray& points);
// CVectorArray::GetNormal(0) of the triangle, negated when the flag is FALSE.
CVector GetTriangleNormal(const CVector& p1, const CVector& p2, const CVector& p3, BOOL flag);
// The plan point lies inside the quadrilateral of the four corners (x and y
// only): a long ray towards +x crosses its edges an odd number of times; a
// point on an edge between its corners is inside at once.
BOOL IsInnerOfQuad(const CVector* corners, double x, double y);
// The crossing of p1-p2 with the polyline's segments nearest to p2 (the
// first found on a tie); out is untouched when there is none.
BOOL GetNearestCrossPolyline(CDPoint p1, CDPoint p2, const CDPoint* vertices, int count, CDPoint* out);
