// Crossings and sides of 2D lines, rays and segments. A line is a point and
// a direction (not necessarily unit), a segment its two end points. Tests
// are exact except the 0.0001 on a dot product in GetCrossSegToSeg and the
// end distances taken at four decimals in GetCrossSegToLine.
#pragma once

#include "geometry/DPoint.h"
#include "platform/win/WinTypes.h"

// Crossing of line (p1, d1) with line (p2, d2). Equal start points cross
// there (also parallel lines); a zero direction stands for its point alone.
// out is written only on TRUE.
BOOL GetCrossLineToLine(CDPoint p1, CDPoint d1, CDPoint p2, CDPoint d2, CDPoint* out);
// TRUE when the crossing X of the carrying lines has (a1 - X)·(a2 - X) and
// (b1 - X)·(b2 - X) both at most 0.0001. out holds X whenever the lines cross.
BOOL GetCrossSegToSeg(CDPoint a1, CDPoint a2, CDPoint b1, CDPoint b2, CDPoint* out);
// TRUE when the crossing X of the segment's line with line (p, d) lies
// between the ends, or within 0.00005 of one (its distance rounds to 0 at
// four decimals). out holds X whenever the lines cross.
BOOL GetCrossSegToLine(CDPoint s1, CDPoint s2, CDPoint p, CDPoint d, CDPoint* out);
// As GetCrossSegToLine, and the crossing lies at p or on the side of p
// opposite to d.
BOOL GetCrossSegToRay(CDPoint s1, CDPoint s2, CDPoint p, CDPoint d, CDPoint* out);
// The crossing of segment p1-p2 with the open polyline pts[0] .. pts[n-1]
// nearest to p2 (the earlier one on a tie). FALSE when p1 equals p2.
BOOL GetCrossSegToPolyline(CDPoint p1, CDPoint p2, const CDPoint* pts, int n, CDPoint* out);
// Points set back from the crossing of lines a1-a2 and b1-b2: d1 towards a1,
// d2 towards b1. FALSE, outputs untouched, when the lines do not cross.
BOOL GetSetBackPoints(CDPoint a1, CDPoint a2, CDPoint b1, CDPoint b2, CDPoint* out1, CDPoint* out2, double d1,
                      double d2);
// Moves both points by d to the right of p1 → p2.
void OffsetLine(CDPoint* p1, CDPoint* p2, double d);
// q on the right of (or on) the line through p along dir.
BOOL IsRightOfLine(CDPoint p, CDPoint dir, CDPoint q);
// q at or ahead of p along dir.
BOOL IsAheadOfPoint(CDPoint p, CDPoint dir, CDPoint q);
// p on the left of (or on) the line from c towards q.
BOOL IsLeftOfLine(CDPoint p, CDPoint c, CDPoint q);
