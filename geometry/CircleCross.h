// Crossings of lines, segments, circles and arcs in the plane. An arc runs
// counter-clockwise from start to end (radians, not normalised); a point is
// on it when IsAngleBetween puts its direction from the centre in the sweep.
//
// Each function returns the count n (0, 1 or 2): with 2 both outputs hold
// crossings, with 1 the crossing is in out1. What a count of 0 leaves in the
// outputs is said for each.
#pragma once

#include "geometry/DPoint.h"

// Line (p, d) with the circle: out1 the crossing ahead along d, out2 the one
// behind; a touching line gives 1 with out2 = (0, 0). 0 leaves the outputs
// untouched (also for d = (0, 0)).
int GetCrossLineToCircle(CDPoint p, CDPoint d, CDPoint c, double r, CDPoint* out1, CDPoint* out2);
// The line's crossings that lie on the arc; with 1, out2 = (0, 0). With 0
// the outputs keep the circle crossings.
int GetCrossLineToArc(CDPoint p, CDPoint d, CDPoint c, double r, double start, double end, CDPoint* out1,
                      CDPoint* out2);
// The arc through q1, q2, q3 runs counter-clockwise from q1 to q3; q2 only
// fixes the circle.
int GetCrossLineToArc3P(CDPoint p, CDPoint d, CDPoint q1, CDPoint q2, CDPoint q3, CDPoint* out1, CDPoint* out2);
// The circle crossings on the segment, ends included; out2 keeps the second
// circle crossing (or (0, 0) for a touching line) whatever the count.
int GetCrossSegToCircle(CDPoint s1, CDPoint s2, CDPoint c, double r, CDPoint* out1, CDPoint* out2);
// Crossings on both the segment and the arc. A circle crossing off the
// segment is cleared to (0, 0); one on the segment but off the arc keeps its
// value.
int GetCrossSegToArc(CDPoint s1, CDPoint s2, CDPoint c, double r, double start, double end, CDPoint* out1,
                     CDPoint* out2);
// Two circles: out1 on the left of c1 → c2, out2 on the right; touching
// circles give 1 with both outputs the touching point. 0, outputs untouched,
// for circles apart, one inside the other, and concentric or coincident
// circles (no single crossing to report).
int GetCrossCircleToCircle(CDPoint c1, double r1, CDPoint c2, double r2, CDPoint* out1, CDPoint* out2);
// The circle crossings on both arcs; with 1, out2 = (0, 0).
int GetCrossArcToArc(CDPoint c1, double r1, double start1, double end1, CDPoint c2, double r2, double start2,
                     double end2, CDPoint* out1, CDPoint* out2);
