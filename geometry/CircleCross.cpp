/*
 * Finds crossings in two stages: first with the full line and full circles, then by filtering the
 * points through segment and arc tests. The circle functions write straight into the caller's
 * outputs, and the filters rearrange those in place. A single surviving crossing is moved to the
 * first output, so callers must go by the returned count. Angles are passed on in radians and only
 * their directions matter.
 */
#include "geometry/CircleCross.h"

#include <cmath>

#include "geometry/Angles.h"
#include "geometry/Arc.h"
#include "geometry/PlanMath.h"

using qz::Add;
using qz::Dot;

namespace {

bool OnArc(CDPoint p, CDPoint c, double start, double end) {
  return IsAngleBetween((p - c).GetAngle(), start, end) != FALSE;
}

// Ends included.
bool OnSegment(CDPoint p, CDPoint s1, CDPoint s2) { return Dot(s1 - p, s2 - p) <= 0.0; }

}  // namespace

int GetCrossLineToCircle(CDPoint p, CDPoint d, CDPoint c, double r, CDPoint* out1, CDPoint* out2) {
  if (qz::IsZero(d)) return 0;
  CDPoint u = d.Unit();
  // Foot of the perpendicular from the centre. For the line y = 3 along +x and a circle of radius
  // 5 about the origin it is (0, 3), with o = 4 and crossings (4, 3) and (-4, 3).
  CDPoint f = Add(p, u * Dot(u, c - p));
  double l = (f - c).GetLength();
  // Must precede the root and the writes: a miss leaves the outputs alone.
  if (l > r) return 0;
  double o = std::sqrt(r * r - l * l);
  *out1 = Add(f, u * o);
  *out2 = f - u * o;
  if (o != 0.0) return 2;
  *out2 = CDPoint(0.0, 0.0);
  return 1;
}

int GetCrossLineToArc(CDPoint p, CDPoint d, CDPoint c, double r, double start, double end, CDPoint* out1,
                      CDPoint* out2) {
  if (qz::IsZero(d)) return 0;
  int k = GetCrossLineToCircle(p, d.Unit(), c, r, out1, out2);
  if (k == 0) return 0;
  int n = OnArc(*out1, c, start, end) ? 1 : 0;
  // The test on k keeps the (0, 0) filler of a touching line from being taken for a crossing.
  if (k == 2 && OnArc(*out2, c, start, end)) {
    ++n;
    // n is 1 here only when the first crossing failed, so out1 is free to take the second.
    if (n == 1) *out1 = *out2;
  }
  if (n == 1) *out2 = CDPoint(0.0, 0.0);
  return n;
}

int GetCrossLineToArc3P(CDPoint p, CDPoint d, CDPoint q1, CDPoint q2, CDPoint q3, CDPoint* out1, CDPoint* out2) {
  if (qz::IsZero(d)) return 0;
  CDPoint c = GetCenterOf3Points(q1, q2, q3);
  double r = (q1 - c).GetLength();
  return GetCrossLineToArc(p, d.Unit(), c, r, (q1 - c).GetAngle(), (q3 - c).GetAngle(), out1, out2);
}

int GetCrossSegToCircle(CDPoint s1, CDPoint s2, CDPoint c, double r, CDPoint* out1, CDPoint* out2) {
  // Equal ends give a zero direction, which Unit returns unchanged and the line test answers with
  // 0.
  int k = GetCrossLineToCircle(s1, (s2 - s1).Unit(), c, r, out1, out2);
  if (k == 0) return 0;
  int n = OnSegment(*out1, s1, s2) ? 1 : 0;
  if (k == 2 && OnSegment(*out2, s1, s2)) {
    ++n;
    if (n == 1) *out1 = *out2;
  }
  return n;
}

int GetCrossSegToArc(CDPoint s1, CDPoint s2, CDPoint c, double r, double start, double end, CDPoint* out1,
                     CDPoint* out2) {
  if (qz::Same(s1, s2)) return 0;
  int k = GetCrossLineToCircle(s1, (s2 - s1).Unit(), c, r, out1, out2);
  if (k == 0) return 0;
  int n = 0;
  if (!OnSegment(*out1, s1, s2))
    *out1 = CDPoint(0.0, 0.0);
  else if (OnArc(*out1, c, start, end))
    n = 1;
  if (k == 2) {
    if (!OnSegment(*out2, s1, s2)) {
      *out2 = CDPoint(0.0, 0.0);
      // out1 has already been judged, so n is final.
      return n;
    }
    if (OnArc(*out2, c, start, end)) {
      ++n;
      if (n == 1) *out1 = *out2;
    }
  }
  return n;
}

int GetCrossCircleToCircle(CDPoint c1, double r1, CDPoint c2, double r2, CDPoint* out1, CDPoint* out2) {
  CDPoint v = c2 - c1;
  double h = v.GetLength();
  if (h == 0.0) return 0;  // concentric: apart, nested or the same circle
  // Signed distance from c1 to the common chord, measured towards c2. Two circles of radius 5 with
  // centres 6 apart give f = 3 and w = 4.
  double f = (r1 * r1 - r2 * r2 + h * h) / (2.0 * h);
  // Catches circles apart (radii 1 and 1, distance 3: f = 1.5) as well as nested ones (radii 1 and
  // 5, distance 2: f = -5).
  if (r1 < std::fabs(f)) return 0;
  double w = std::sqrt(r1 * r1 - f * f);
  CDPoint u = v.Unit();
  CDPoint m = Add(c1, u * f);
  CDPoint side = u.Perpendicular() * w;
  *out1 = Add(m, side);
  *out2 = m - side;
  if (w != 0.0) return 2;
  *out1 = m;
  *out2 = m;
  return 1;
}

int GetCrossArcToArc(CDPoint c1, double r1, double start1, double end1, CDPoint c2, double r2, double start2,
                     double end2, CDPoint* out1, CDPoint* out2) {
  int k = GetCrossCircleToCircle(c1, r1, c2, r2, out1, out2);
  if (k == 0) return 0;
  // A crossing counts only if both arcs hold it, each tested about its own centre.
  int n = (OnArc(*out1, c1, start1, end1) && OnArc(*out1, c2, start2, end2)) ? 1 : 0;
  if (k == 2 && OnArc(*out2, c1, start1, end1) && OnArc(*out2, c2, start2, end2)) {
    ++n;
    if (n == 1) *out1 = *out2;
  }
  if (n == 1) *out2 = CDPoint(0.0, 0.0);
  return n;
}
