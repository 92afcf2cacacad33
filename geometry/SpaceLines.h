// 3D lines, planes, triangles and distances. A line is a point and a
// direction (not necessarily unit), a plane a point and a normal. Tests are
// exact; outputs are written only where each function says.
#pragma once

#include "geometry/Vector.h"
#include "platform/win/WinTypes.h"

// Crossing of the line with the plane; a line point on the plane is the
// crossing whatever the direction. FALSE, out untouched, for a zero normal
// or a line parallel to the plane.
BOOL GetCrossLineToPlane(CVector planePt, CVector planeNormal, CVector linePt, CVector lineDir, CVector* out);
// TRUE when segment s1-s2 meets the plane, ends included. out holds the
// crossing of the carrying line whenever there is one.
BOOL IsCrossSegToPlane(CVector planePt, CVector planeNormal, CVector s1, CVector s2, CVector* out);
// Closest points of two lines (out1 on line 1, out2 on line 2, joined along
// the common normal; out2 is written last). FALSE, outputs untouched, for a
// zero direction or parallel lines.
BOOL GetNearestLineToLine(CVector p1, CVector d1, CVector p2, CVector d2, CVector* out1, CVector* out2);
// The common point of three planes; FALSE when two of them leave no line or
// the line does not meet the third.
BOOL GetCrossPlanes(const CVector& ptA, const CVector& nA, const CVector& ptB, const CVector& nB, const CVector& ptC,
                    const CVector& nC, CVector* out);
// q + d·((p - q)·d): the foot of p on the line through q along the unit d.
CVector GetPerpendicularFoot(CVector p, CVector q, CVector d);
// q projected onto the triangle's plane (perpendicularly, or vertically when
// q.z is exactly 0) into out; TRUE when it lies inside, edges included.
// FALSE without writing for a degenerate triangle or, for a plan point, a
// vertical one.
BOOL GetPointOnTriangle(CVector q, CVector p0, CVector p1, CVector p2, CVector* out);
double GetDistPointToSeg(CVector p, CVector s1, CVector s2);
double GetDistSegToSeg(CVector a1, CVector a2, CVector b1, CVector b2);
