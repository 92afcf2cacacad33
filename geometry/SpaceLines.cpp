/*
 * Computes crossings, nearest points and distances for lines, planes, triangles and segments in
 * space. The segment functions first solve for the unbounded line, then use the sign of a dot
 * product to see whether the point found lies between the ends. GetCrossPlanes is two calls of
 * GetCrossLineToPlane, and GetDistSegToSeg falls back from the line solution to point distances.
 */
#include "geometry/SpaceLines.h"

BOOL GetCrossLineToPlane(CVector planePt, CVector planeNormal, CVector linePt, CVector lineDir, CVector* out) {
  CVector n = planeNormal.Unit();
  if (n.IsZero()) return FALSE;
  double t = n.Dot(planePt - linePt);
  CVector w = n * t;  // the perpendicular step from the line point to the plane
  if (w.IsZero()) {
    *out = linePt;
    return TRUE;
  }
  // The crossing is where the travel along lineDir has w as its part along the normal, hence the
  // factor w·w / w·lineDir. From the origin along (1, 0, 1) to the plane z = 2: w = (0, 0, 2), 4 /
  // 2 = 2, crossing (2, 0, 2).
  double e = w.Dot(lineDir);
  if (e == 0.0) return FALSE;
  *out = linePt + lineDir * (w.Dot(w) / e);
  return TRUE;
}

BOOL IsCrossSegToPlane(CVector planePt, CVector planeNormal, CVector s1, CVector s2, CVector* out) {
  if (!GetCrossLineToPlane(planePt, planeNormal, s1, (s2 - s1).Unit(), out)) return FALSE;
  const CVector x = *out;
  return (s1 - x).Dot(s2 - x) <= 0.0 ? TRUE : FALSE;
}

BOOL GetNearestLineToLine(CVector p1, CVector d1, CVector p2, CVector d2, CVector* out1, CVector* out2) {
  if (d1.IsZero() || d2.IsZero()) return FALSE;
  CVector n = d1.Cross(d2).Unit();
  if (n.IsZero()) return FALSE;
  // Line 2 moved along n into the plane through p1 spanned by d1 and d2.
  double e = (p1 - p2).Dot(n);
  CVector q2 = p2 + n * e;
  CVector w = q2 - p1;
  CVector on1 = p1;
  if (!w.IsZero()) {
    // d1, d2 and w share a plane, so both cross products lie along n, and m1 is signed relative to
    // m2. That makes m2·d1 - m1·d2 parallel to w, which gives s. With d1 = (1, 0, 0), d2 = (0, 1,
    // 0), w = (2, -3, 0): m2 = 2, m1 = 3, s = 13·2 / 13 = 2.
    CVector c1 = d1.Cross(w);
    CVector c2 = d2.Cross(w);
    double m2 = c2.GetLength();
    double m1 = c1.GetLength();
    if (c1.Dot(c2) < 0.0) m1 = -m1;
    double denom = m2 * d1.Dot(w) - m1 * d2.Dot(w);
    double s = denom == 0.0 ? 0.0 : w.Dot(w) * m2 / denom;
    on1 = p1 + d1 * s;
  }
  *out1 = on1;
  *out2 = on1 - n * e;
  return TRUE;
}

BOOL GetCrossPlanes(const CVector& ptA, const CVector& nA, const CVector& ptB, const CVector& nB, const CVector& ptC,
                    const CVector& nC, CVector* out) {
  CVector u = nA.Cross(nB).Unit();
  if (u.IsZero()) return FALSE;
  // The line in plane A through ptA across u meets plane B on the common line.
  CVector onCommon;
  if (!GetCrossLineToPlane(ptB, nB, ptA, nA.Cross(u), &onCommon)) return FALSE;
  return GetCrossLineToPlane(ptC, nC, onCommon, u, out);
}

CVector GetPerpendicularFoot(CVector p, CVector q, CVector d) { return q + d * (p - q).Dot(d); }

BOOL GetPointOnTriangle(CVector q, CVector p0, CVector p1, CVector p2, CVector* out) {
  CVector n = (p1 - p0).Cross(p2 - p0).Unit();
  if (n.IsZero()) return FALSE;
  double c = (p0 - q).Dot(n);
  CVector x;
  if (q.z != 0.0) {
    x = q + n * c;
  } else {
    // A plan point: moved vertically onto the plane.
    double d = n.z;
    if (d == 0.0) return FALSE;
    // A vertical step h moves the point by h·n.z along n, so c / n.z reaches the plane.
    x = q + CVector(0.0, 0.0, c / d);
  }
  *out = x;
  if ((p0 - x).Cross(p1 - x).Dot(n) >= 0.0 && (p1 - x).Cross(p2 - x).Dot(n) >= 0.0 &&
      (p2 - x).Cross(p0 - x).Dot(n) >= 0.0)
    return TRUE;
  return FALSE;
}

double GetDistPointToSeg(CVector p, CVector s1, CVector s2) {
  CVector f = GetPerpendicularFoot(p, s1, (s2 - s1).Unit());
  // A non-negative product puts the foot at or beyond an end, so the nearer end decides.
  if ((s1 - f).Dot(s2 - f) >= 0.0) {
    double d1 = (s1 - p).GetLength();
    double d2 = (s2 - p).GetLength();
    return d2 < d1 ? d2 : d1;
  }
  return (f - p).GetLength();
}

double GetDistSegToSeg(CVector a1, CVector a2, CVector b1, CVector b2) {
  CVector x, y;
  if (GetNearestLineToLine(a1, (a2 - a1).Unit(), b1, (b2 - b1).Unit(), &x, &y) && (a1 - x).Dot(a2 - x) <= 0.0 &&
      (b1 - y).Dot(b2 - y) <= 0.0)
    return (x - y).GetLength();
  // For parallel segments, or nearest points outside a segment, the minimum is reached at one of
  // the four ends.
  double best = GetDistPointToSeg(a1, b1, b2);
  double d = GetDistPointToSeg(a2, b1, b2);
  if (d < best) best = d;
  d = GetDistPointToSeg(b1, a1, a2);
  if (d < best) best = d;
  d = GetDistPointToSeg(b2, a1, a2);
  if (d < best) best = d;
  return best;
}
