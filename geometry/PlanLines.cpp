/*
 * Finds crossings of 2D lines and tells which side of a line a point is on. The segment, ray and
 * polyline tests rest on GetCrossLineToLine: they cross the carrying lines first, then check where
 * the crossing lies. Because of that order, an output point may be written even when the segment
 * test fails.
 */
#include "geometry/PlanLines.h"

#include "geometry/Angles.h"
#include "geometry/PlanMath.h"
#include "geometry/Rounding.h"

using qz::Add;
using qz::Cross;
using qz::Dot;

BOOL GetCrossLineToLine(CDPoint p1, CDPoint d1, CDPoint p2, CDPoint d2, CDPoint* out) {
  const bool zero1 = qz::IsZero(d1);
  const bool zero2 = qz::IsZero(d2);
  if (zero1 && zero2) {
    if (!qz::Same(p1, p2)) return FALSE;
    *out = p1;
    return TRUE;
  }
  if (zero1) {
    if (Cross(d2, p1 - p2) != 0.0) return FALSE;
    *out = p1;
    return TRUE;
  }
  if (zero2) {
    if (Cross(d1, p2 - p1) != 0.0) return FALSE;
    *out = p2;
    return TRUE;
  }
  // Without this exit v would be zero, t would be zero too, and lines that do meet would be
  // reported as not crossing.
  if (qz::Same(p1, p2)) {
    *out = p1;
    return TRUE;
  }
  if (Cross(d1, d2) == 0.0) return FALSE;
  CDPoint v = p2 - p1;
  double i = Cross(d2, v);
  double f = Cross(d1, v);
  // t equals |v|² times Cross(d2, d1). From (0,0) along (1,0) and (3,-2) along (0,1), i = -3, f =
  // -2 and t = -13, so the factor is 13 · -3 / -13 = 3 and the crossing is (3,0).
  double t = i * Dot(d1, v) - f * Dot(d2, v);
  if (t == 0.0) return FALSE;
  *out = Add(p1, d1 * (Dot(v, v) * i / t));
  return TRUE;
}

BOOL GetCrossSegToSeg(CDPoint a1, CDPoint a2, CDPoint b1, CDPoint b2, CDPoint* out) {
  if (!GetCrossLineToLine(a1, (a2 - a1).Unit(), b1, (b2 - b1).Unit(), out)) return FALSE;
  const CDPoint x = *out;
  // The product is negative between the ends and positive beyond them. The tolerance is on the
  // product, so the overshoot it allows shrinks with length: about 0.0001 for a segment of length
  // 1, 0.00001 for length 10.
  if (Dot(a1 - x, a2 - x) > 0.0001) return FALSE;
  if (Dot(b1 - x, b2 - x) > 0.0001) return FALSE;
  return TRUE;
}

BOOL GetCrossSegToLine(CDPoint s1, CDPoint s2, CDPoint p, CDPoint d, CDPoint* out) {
  if (!GetCrossLineToLine(s1, (s2 - s1).Unit(), p, d, out)) return FALSE;
  const CDPoint x = *out;
  if (Round((x - s1).GetLength(), 4) == 0.0 || Round((x - s2).GetLength(), 4) == 0.0) return TRUE;
  return Dot(s1 - x, s2 - x) <= 0.0 ? TRUE : FALSE;
}

BOOL GetCrossSegToRay(CDPoint s1, CDPoint s2, CDPoint p, CDPoint d, CDPoint* out) {
  if (!GetCrossSegToLine(s1, s2, p, d, out)) return FALSE;
  return Dot(d, *out - p) <= 0.0 ? TRUE : FALSE;
}

BOOL GetCrossSegToPolyline(CDPoint p1, CDPoint p2, const CDPoint* pts, int n, CDPoint* out) {
  if (qz::Same(p1, p2)) return FALSE;
  BOOL found = FALSE;
  double best = 0.0;
  for (int i = 0; i + 1 < n; ++i) {
    // A local point is needed because GetCrossSegToSeg also writes its output on a miss, which
    // would overwrite the best crossing.
    CDPoint x;
    if (!GetCrossSegToSeg(p1, p2, pts[i], pts[i + 1], &x)) continue;
    double dist = (p2 - x).GetLength();
    if (!found || dist < best) {
      *out = x;
      best = dist;
      found = TRUE;
    }
  }
  return found;
}

BOOL GetSetBackPoints(CDPoint a1, CDPoint a2, CDPoint b1, CDPoint b2, CDPoint* out1, CDPoint* out2, double d1,
                      double d2) {
  CDPoint x;
  if (!GetCrossLineToLine(a1, (a2 - a1).Unit(), b1, (b2 - b1).Unit(), &x)) return FALSE;
  *out1 = Add(x, (a1 - a2).Unit() * d1);
  *out2 = Add(x, (b1 - b2).Unit() * d2);
  return TRUE;
}

void OffsetLine(CDPoint* p1, CDPoint* p2, double d) {
  CDPoint u = (*p2 - *p1).Unit();
  CDPoint step = CDPoint(u.y, -u.x) * d;
  *p1 = Add(*p1, step);
  *p2 = Add(*p2, step);
}

BOOL IsRightOfLine(CDPoint p, CDPoint dir, CDPoint q) {
  return GetTurnDirection(p, Add(p, dir * 100.0), q) == -1 ? TRUE : FALSE;
}

BOOL IsAheadOfPoint(CDPoint p, CDPoint dir, CDPoint q) {
  CDPoint right(dir.y, -dir.x);
  // The line through p runs from its right side to p, so its own right-hand side is the side ahead
  // of p.
  return GetTurnDirection(Add(p, right * 100.0), p, q) == -1 ? TRUE : FALSE;
}

BOOL IsLeftOfLine(CDPoint p, CDPoint c, CDPoint q) {
  CDPoint u = (q - c).Unit();
  // Adding c.y to both sides is not neutral: a tiny negative cross product is lost in rounding
  // when c.y is large, and p then counts as on the line.
  return c.y <= c.y + Cross(u, p - c) ? TRUE : FALSE;
}
