// Tangent points of circles and the fillets at polygon corners.
#pragma once

#include "geometry/DPoint.h"
#include "platform/win/WinTypes.h"

// Touching points of the tangents from p to the circle: out1 on the right of
// c → p, out2 on the left. p on the circle gives 1 with both outputs p (also
// a circle of radius 0 around p); p inside gives 0, outputs untouched.
int GetTangentPoints(CDPoint p, CDPoint c, double r, CDPoint* o1, CDPoint* o2);
// Touching points of the two inner (crossed) common tangents: o1 and o3 on
// one, o2 and o4 on the other. FALSE unless both circles have two; FALSE,
// outputs untouched, for r2 = 0.
BOOL GetInnerTangentPoints(CDPoint c1, double r1, CDPoint c2, double r2, CDPoint* o1, CDPoint* o2, CDPoint* o3,
                           CDPoint* o4);
// The point at distance r from both edge lines, on the left of corner → p2
// and the right of corner → p3: inside the corner for a positive r when p3
// lies counter-clockwise from p2 by less than a half turn. Two edges in the
// same direction have no such point; the offset of the first edge is given.
CDPoint GetFilletCenter(CDPoint corner, CDPoint p2, CDPoint p3, double r);
// The fillet's centre and its end points on the two edges (normally 2). r of
// 0 or two equal points: all three outputs the corner, and 0.
int GetFillet(CDPoint corner, CDPoint p2, CDPoint p3, double r, CDPoint* centre, CDPoint* t1, CDPoint* t2);
// Distance from the corner to each end point of the fillet.
double GetFilletTangentLength(CDPoint corner, CDPoint p2, CDPoint p3, double r);
