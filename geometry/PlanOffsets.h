// Extension and side-offset points of a 2D segment A → B, and sloped points.
// u is unit(B - A); left is (-u.y, u.x), right (u.y, -u.x).
#pragma once

#include "geometry/DPoint.h"
#include "geometry/Vector.h"
#include "platform/win/WinTypes.h"

// A - u·length at the start, else B + u·length.
CDPoint GetExtendPoint(CDPoint a, CDPoint b, BOOL atStart, double length);
// GetExtendPoint, then moved by offset to the left or the right.
CDPoint GetSideOffsetPoint(CDPoint a, CDPoint b, BOOL atStart, double length, BOOL left, double offset);
// A - u·startLength at the start, else B + u·endLength, then moved by
// offset to the left or the right.
CDPoint GetExtendOffsetPoint(CDPoint a, CDPoint b, double startLength, double endLength, double offset, BOOL atStart,
                             BOOL left);
// unit(x, y, x·slopeA + x·slopeB) for the plan direction (x, y): each slope s
// adds x / u.x · u.y with u = unit(1, s). The plan y does not enter z.
CVector GetSlopeDirection(CDPoint planDir, double slopeA, double slopeB);
// The base moved by L along the plan direction q (scaled by 1 / |dir.y|)
// and raised by L / a · b, then by L / dir.y · dir.x / c · d, down in the
// first and third quadrant of dir and up in the second and fourth (whole
// degrees; nothing on an axis). The divisions are not guarded. L = 0 gives
// the base.
CVector GetSlopePoint(CVector base, double a, double b, double c, double d, CDPoint dir, CDPoint q, double length);
