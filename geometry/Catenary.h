// A catenary (cable or arch) of a given span and sag in mm. The shape number
// c > 1 is cosh of the curve's parameter at the ends; x is measured from the
// lowest point along the span, which lies at depth 0 (the ends at -sag).
#pragma once

#include "geometry/DPoint.h"
#include "platform/win/WinTypes.h"

double GetCatenaryDepth(double span, double sag, double c, double x);
// (x0 + x, y0 + depth at x).
CDPoint GetCatenaryPoint(double span, double sag, double c, double x0, double y0, double x);
// Unit direction of the chord between the curve points at x - 1 and x + 1.
CDPoint GetCatenaryTangent(double span, double sag, double c, CDPoint origin, double x);
// Length along the curve from x1 to x2 (x1 < x2; else 0), summed over chords
// of 10 mm.
double GetCatenaryLength(double span, double sag, double c, CDPoint origin, double x1, double x2);
// The x at which the length along the curve from x reaches length (towards
// smaller x for a negative length).
double GetCatenaryXAtLength(double span, double sag, double c, CDPoint origin, double x, double length);
// Crossing of the line (linePt, lineDir) with the curve walked over |scale|
// spans in chords of 500 mm, raised by origin.y (origin.x is not used). With
// several crossings the first or the last, whichever lies nearer to linePt
// (the last on a tie). FALSE, out untouched, when there is none.
BOOL GetCatenaryCrossLine(double span, double sag, double c, CDPoint origin, double scale, CDPoint linePt,
                          CDPoint lineDir, CDPoint* out);
