/*
 * Finds the winding, convex hull and smallest enclosing rectangle of 2D outlines, and aligns a 3D
 * direction to such a rectangle. AlignToRectDirection runs the whole chain: it turns the points
 * flat, wraps them in a hull and has GetRectInfo search the hull's edges. That search first strips
 * concave corners, which needs the winding, then calls GetRectInfo again without the search to
 * measure each candidate. The search edits the array passed in, so callers that need their points
 * afterwards must pass a copy.
 */
#include "geometry/Outline.h"

#include <cmath>

#include "geometry/PlanMath.h"
#include "geometry/Rounding.h"

using qz::Add;
using qz::Cross;
using qz::Dot;

namespace {

const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;

// The point object at i, owned by the array.
CDPoint& At(CDPointArray& a, INT_PTR i) { return *static_cast<CDPoint*>(a.ElementAt(static_cast<int>(i))); }

// i brought into 0 .. n-1, also for negative i.
INT_PTR Wrap(INT_PTR i, INT_PTR n) { return ((i % n) + n) % n; }

}  // namespace

int GetPolygonDirection(const CDPointArray& ring) {
  INT_PTR n = ring.GetSize();
  if (n == 0) return 0;
  CDPoint prev = (ring.GetAt(0) - ring.GetAt(n - 1)).Unit();
  double sum = 0.0;
  for (INT_PTR i = 0; i < n; ++i) {
    CDPoint e = (ring.GetAt((i + 1) % n) - ring.GetAt(i)).Unit();
    double turn = prev.MulConjugate(e.x, e.y).GetAngle();
    // Moves the angle from 0 .. 2π to at most π either way, so that right turns count as negative:
    // 270° becomes -90°, and a clockwise square sums to -360°, giving k = -1.
    if (turn > kPi) turn -= kTwoPi;
    sum += turn;
    prev = e;
  }
  int k = qz::TruncToInt32(Round(sum / kTwoPi, 0));
  // A figure of eight sums to 0, and a ring wound twice gives 2 or -2; neither has a usable
  // winding.
  return (k == 1 || k == -1) ? k : 0;
}

void RemoveConcavePoints(CDPointArray& ring) {
  int w = GetPolygonDirection(ring);
  if (w == 0) return;
  INT_PTR i = 0;
  INT_PTR b = ring.GetSize();
  // i may step back to -1: the last point, through the wrap.
  while (i < b && b > 0) {
    INT_PTR cur = Wrap(i, b);
    CDPoint u = (ring.GetAt(cur) - ring.GetAt(Wrap(i + b - 1, b))).Unit();
    CDPoint v = (ring.GetAt(Wrap(i + b + 1, b)) - ring.GetAt(cur)).Unit();
    // For unit edges the cross product is the sine of the turn, and w makes it positive at convex
    // corners of either winding. A repeated point yields a zero edge and is removed too.
    if (Cross(u, v) * w > 1e-10) {
      ++i;
      continue;
    }
    // The point is freed before its slot goes, because afterwards cur refers to a different point.
    delete &At(ring, cur);
    ring.RemoveAt(static_cast<int>(cur));
    --b;
    --i;  // the previous corner has a new neighbour
  }
}

CDPoint GetRectInfo(CDPointArray& pts, BOOL ring, int kind, BOOL find, CDPoint dir) {
  INT_PTR n = pts.GetSize();
  if (n < 1) return CDPoint(0.0, 0.0);
  CDPoint d = dir;
  if (find) {
    if (!ring) {
      // Six points 0 1 2 3 4 5 become 0 1 2 4 5 3, then 0 2 4 5 3 1. Going downwards leaves the
      // lower indices still to be visited unshifted.
      for (INT_PTR i = n - 3; i > 0; i -= 2) {
        void* p = pts.ElementAt(static_cast<int>(i));
        pts.RemoveAt(static_cast<int>(i));
        // The base class Add moves the same pointer to the end; CDPointArray::Add would allocate a
        // copy.
        pts.CPtrArray::Add(p);
      }
    }
    RemoveConcavePoints(pts);
    n = pts.GetSize();
    if (n < 1 || (qz::IsZero(dir) && n < 2)) return CDPoint(0.0, 0.0);
    CDPoint g = qz::IsZero(dir) ? (pts.GetAt(1) - pts.GetAt(0)).Unit() : dir;
    double best = 0.0;
    for (INT_PTR j = 0; j < n; ++j) {
      CDPoint e = (pts.GetAt((j + 1) % n) - pts.GetAt(j)).Unit();
      CDPoint left = e.Perpendicular();
      CDPoint c = std::fabs(Dot(left, g)) > std::fabs(Dot(e, g)) ? left : e;
      // With find off, this inner call neither searches nor changes pts.
      CDPoint size = GetRectInfo(pts, TRUE, 4, FALSE, c);
      double area = size.x * size.y;
      if (j == 0 || area < best) {
        d = c;
        best = area;
      } else if (area == best && std::fabs(Dot(c, g)) > std::fabs(Dot(d, g))) {
        d = c;
      }
    }
  } else if (qz::IsZero(dir)) {
    if (n < 2) return CDPoint(0.0, 0.0);
    d = ring ? (pts.GetAt(1) - pts.GetAt(0)).Unit() : (pts.GetAt(n - 2) - pts.GetAt(0)).Unit();
  }
  CDPoint normal = d.Perpendicular();
  double minD = Dot(pts.GetAt(0), d), maxD = minD;
  double minN = Dot(pts.GetAt(0), normal), maxN = minN;
  for (INT_PTR i = 1; i < n; ++i) {
    CDPoint p = pts.GetAt(i);
    double a = Dot(p, d), b = Dot(p, normal);
    if (a < minD) minD = a;
    if (a > maxD) maxD = a;
    if (b < minN) minN = b;
    if (b > maxN) maxN = b;
  }
  switch (kind) {
    case 0:
      // d and normal are unit and square to each other, so the two projections used as factors
      // rebuild the corner in plan coordinates.
      return Add(d * minD, normal * minN);
    case 1:
      return Add(d * minD, normal * maxN);
    case 2:
      return Add(d * maxD, normal * minN);
    case 3:
      return Add(d * maxD, normal * maxN);
    case 4:
      return CDPoint(maxD - minD, maxN - minN);
    case 5:
      return d;
    default:
      return CDPoint(0.0, 0.0);
  }
}

void GetConvexHull(const CDPointArray& pts, CDPointArray& hull) {
  INT_PTR n = pts.GetSize();
  if (n == 0) return;
  INT_PTR start = 0;
  for (INT_PTR i = 1; i < n; ++i)
    if (pts.GetAt(i).y < pts.GetAt(start).y) start = i;
  const CDPoint s = pts.GetAt(start);
  CDPoint cur = s;
  // No point lies below the start, so +x is a valid first heading; the largest cosine to the
  // heading then marks the smallest turn.
  CDPoint dir(1.0, 0.0);
  // In exact arithmetic the walk is back at the start within n steps; the
  // bound keeps rounding on nearly collinear points from circling for ever.
  for (INT_PTR step = 0; step < n; ++step) {
    double best = -1.0;
    CDPoint candidate = s;
    for (INT_PTR j = 0; j < n; ++j) {
      CDPoint p = pts.GetAt(j);
      CDPoint v = (p - cur).Unit();
      // Skips the current point and its duplicates, which give no direction.
      if (qz::IsZero(v)) continue;
      double value = Dot(dir, v);
      if (value >= best) {
        best = value;
        candidate = p;
      }
    }
    // The start wins a tie, so the walk closes instead of running past it.
    if (!qz::Same(s, cur) && Dot(dir, (s - cur).Unit()) >= best) candidate = s;
    dir = (candidate - cur).Unit();
    cur = candidate;
    hull.Add(cur);
    if (qz::Same(candidate, s)) return;
  }
}

CVector AlignToRectDirection(CVectorArray* pts, CVector normal, CVector dir) {
  const CVector origin(0.0, 0.0, 0.0);
  const CVector z(0.0, 0.0, 1.0);
  CVector axis = normal.Cross(z).Unit();
  CDPoint a = normal.GetBetweenAngle(z);
  if (qz::IsZero(a)) a = CDPoint(1.0, 0.0);
  CDPointArray flat;
  if (pts != nullptr) {
    for (INT_PTR i = 0; i < pts->GetSize(); ++i) {
      CVector p = pts->GetAt(i).Rotate(origin, axis, a);
      flat.Add(CDPoint(p.x, p.y));
    }
  }
  CVector turned = dir.Rotate(origin, axis, a);
  CDPoint s(turned.x, turned.y);
  CDPointArray hull;
  GetConvexHull(flat, hull);
  CDPoint d = GetRectInfo(hull, TRUE, 5, TRUE, s);
  // d and -d are the same axis; the one on the side of s gives the shorter turn.
  if (Dot(d, s) <= 0.0) d = -d;
  // The product is the cosine and sine of the angle from s to d. Flattening kept angles, so it
  // applies directly to the original dir about normal.
  return dir.Rotate(origin, normal, s.MulConjugate(d.x, d.y));
}
