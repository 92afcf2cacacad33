// Circles and arcs from points, arc lengths, segment areas and the extent of
// an arc.
#pragma once

#include "geometry/DPoint.h"
#include "geometry/Vector.h"

// Centre of the circle through the three points; p1 for collinear points.
CDPoint GetCenterOf3Points(CDPoint p1, CDPoint p2, CDPoint p3);
// Height (sagitta) of the arc of radius r over the chord; r when half the
// chord is longer than r.
double GetArcHeight(CDPoint p1, CDPoint p2, double r);
// Centre of the arc through p1 and p2 whose apex lies at height h on the
// left of p1 → p2 (on the right for a negative h). h = 0 has no centre: the
// result is not finite.
CDPoint GetArcCenterByHeight(CDPoint p1, CDPoint p2, double h);
// The same in the plane with the given normal; the left is normal × (p2 - p1).
CVector GetArcCenterByHeight3D(CVector p1, CVector p2, CVector normal, double h);
// Length of the shorter arc from a to b about c, radius |a - c|.
double GetArcLength(CDPoint a, CDPoint c, CDPoint b);
// The shorter arc between p1 and p3 on the circle through the three points,
// whichever side p2 lies on.
double GetArcLength3P(CDPoint p1, CDPoint p2, CDPoint p3);
// r times the signed angle from p1 to p2 about c, in (-π, π].
double GetArcLengthSigned(CDPoint p1, CDPoint c, CDPoint p2, double r);
// Length of the upper arc of the circle of radius r about the origin between
// the abscissas x1 and x2; 0 when either lies beyond r or they are equal.
double GetArcLengthByX(double x1, double x2, double r);
// Area between the chord p1-p2 and the arc of radius r (the argument, not
// |p1 - c|) about c, for an arc of at most a half turn.
double GetArcSegmentArea(CDPoint p1, CDPoint c, CDPoint p2, double r);
// Extent of the arc from start through sweep (clockwise for a negative
// sweep), radians: left, top, right and bottom with y upwards.
void GetArcRange(double cx, double cy, double r, double start, double sweep, double* minX, double* maxY,
                 double* maxX, double* minY);
// Degrees: for dir ≥ 0 (a - 90, sweep from a to b counter-clockwise), for
// dir < 0 (b + 90, sweep from a to b clockwise), each brought into one turn.
CDPoint ConvertArcAngles(double a, double b, int dir);
