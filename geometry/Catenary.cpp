/*
 * Evaluates one depth formula and samples it for everything else. Points add an origin to the
 * depth; tangents, lengths and crossings work on chords between such points, so their results are
 * approximations. Finding an x for a length walks the curve in fixed steps and then corrects the
 * overshoot. No state is kept between calls.
 */
#include "geometry/Catenary.h"

#include <cmath>

#include "geometry/PlanLines.h"

double GetCatenaryDepth(double span, double sag, double c, double x) {
  // c - 1 is a divisor below.
  if (c == 1.0) return 0.0;
  // In metres; acosh(c) with the logarithm taken against the rounded e.
  double l = span / 1000.0;
  double s = sag / 1000.0;
  double xm = x / 1000.0;
  // k is acosh(c), so at half the span cosh gives back c and the depth is -sag. With c = 2 and sag
  // 400, a quarter of the span gives about -89.9.
  double k = std::log(c + std::sqrt(c * c - 1.0)) / std::log(2.7182818284);
  return -(std::cosh(k * xm / (l / 2.0)) - 1.0) * s / (c - 1.0) * 1000.0;
}

CDPoint GetCatenaryPoint(double span, double sag, double c, double x0, double y0, double x) {
  return CDPoint(x0 + x, y0 + GetCatenaryDepth(span, sag, c, x));
}

CDPoint GetCatenaryTangent(double span, double sag, double c, CDPoint origin, double x) {
  CDPoint a = GetCatenaryPoint(span, sag, c, origin.x, origin.y, x - 1.0);
  CDPoint b = GetCatenaryPoint(span, sag, c, origin.x, origin.y, x + 1.0);
  return (b - a).Unit();
}

double GetCatenaryLength(double span, double sag, double c, CDPoint origin, double x1, double x2) {
  double length = 0.0;
  double x = x1;
  CDPoint p = GetCatenaryPoint(span, sag, c, origin.x, origin.y, x);
  while (x < x2) {
    double next = x + 10.0;
    // Shortens the last chord to end at x2: a stretch of 25 is measured as 10, 10 and 5.
    if (next > x2) next = x2;
    CDPoint q = GetCatenaryPoint(span, sag, c, origin.x, origin.y, next);
    length += (q - p).GetLength();
    p = q;
    x = next;
  }
  return length;
}

double GetCatenaryXAtLength(double span, double sag, double c, CDPoint origin, double x, double length) {
  double target = std::fabs(length);
  // An infinite target would never be reached and the walk would not end.
  if (!std::isfinite(target)) return x;
  double step = length < 0.0 ? -10.0 : 10.0;
  double sum = 0.0, last = 0.0;
  double end = x;
  CDPoint p = GetCatenaryPoint(span, sag, c, origin.x, origin.y, end);
  while (sum < target) {
    double next = end + step;
    CDPoint q = GetCatenaryPoint(span, sag, c, origin.x, origin.y, next);
    last = (q - p).GetLength();
    sum += last;
    p = q;
    end = next;
  }
  // A target of 0 takes no step, so there is no last chord to correct.
  if (end == x) return x;
  // Take back the overshoot along the tangent, twice, measuring the last
  // chord again in between. The tangent points towards larger x, so a walk
  // towards smaller x takes it back the other way.
  double start = end - step;
  double back = step > 0.0 ? 1.0 : -1.0;
  CDPoint s = GetCatenaryPoint(span, sag, c, origin.x, origin.y, start);
  // The overshoot is a length along the curve; the tangent's x component turns it into a change of
  // x. On a level stretch a target of 25 stops at 30 and goes back 5.
  end -= (sum - target) * GetCatenaryTangent(span, sag, c, origin, end).x * back;
  // Replaces the full last chord by the one from its start to the corrected end, so the second
  // correction works on the remaining error.
  sum = sum - last + (GetCatenaryPoint(span, sag, c, origin.x, origin.y, end) - s).GetLength();
  end -= (sum - target) * GetCatenaryTangent(span, sag, c, origin, end).x * back;
  return end;
}

BOOL GetCatenaryCrossLine(double span, double sag, double c, CDPoint origin, double scale, CDPoint linePt,
                          CDPoint lineDir, CDPoint* out) {
  double half = std::fabs(scale) * span / 2.0;
  CDPoint first, last;
  int found = 0;
  double x = -half;
  CDPoint p = GetCatenaryPoint(span, sag, c, 0.0, origin.y, x);
  while (x < half) {
    double next = x + 500.0;
    // Makes the walk end exactly at half, however the range divides by 500.
    if (next > half) next = half;
    CDPoint q = GetCatenaryPoint(span, sag, c, 0.0, origin.y, next);
    CDPoint cross;
    if (GetCrossSegToLine(p, q, linePt, lineDir, &cross)) {
      // Each crossing after the first overwrites last, so those in between are dropped.
      if (found == 0)
        first = cross;
      else
        last = cross;
      ++found;
    }
    p = q;
    x = next;
  }
  if (found == 0) return FALSE;
  if (found == 1)
    *out = first;
  else
    *out = (first - linePt).GetLength() < (last - linePt).GetLength() ? first : last;
  return TRUE;
}
