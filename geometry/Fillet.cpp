#include "geometry/Fillet.h"

#include <algorithm>
#include <cmath>

#include "geometry/PlanMath.h"

using qz::Add;
using qz::Dot;

int GetTangentPoints(CDPoint p, CDPoint c, double r, CDPoint* o1, CDPoint* o2) {
  CDPoint v = p - c;
  double g = v.GetLength();
  if (g < r) return 0;
  if (g == 0.0) {
    // p at the centre: only a circle of radius 0 passes through it.
    if (r != 0.0) return 0;
    *o1 = p;
    *o2 = p;
    return 1;
  }
  double chord = r * r / g;
  // On the circle r * r / g can round to just above r; the root is then 0, not NaN.
  double l = std::sqrt(std::max(0.0, r * r - chord * chord));
  CDPoint u = v.Unit();
  CDPoint m = Add(c, u * chord);
  *o1 = Add(m, qz::Right(u) * l);
  *o2 = Add(m, u.Perpendicular() * l);
  return l != 0.0 ? 2 : 1;
}

BOOL GetInnerTangentPoints(CDPoint c1, double r1, CDPoint c2, double r2, CDPoint* o1, CDPoint* o2, CDPoint* o3,
                           CDPoint* o4) {
  if (r2 == 0.0) return FALSE;
  double d = (c2 - c1).GetLength();
  // Where the two inner tangents cross: d·r1 / (r1 + r2) from c1.
  double t = (d * r1 / r2) / (r1 / r2 + 1.0);
  CDPoint h = Add(c1, (c2 - c1).Unit() * t);
  int k1 = GetTangentPoints(h, c1, r1, o1, o2);
  int k2 = GetTangentPoints(h, c2, r2, o3, o4);
  return (k1 == 2 && k2 == 2) ? TRUE : FALSE;
}

CDPoint GetFilletCenter(CDPoint corner, CDPoint p2, CDPoint p3, double r) {
  CDPoint nA = (p2 - corner).Unit().Perpendicular();
  CDPoint nB = qz::Right((p3 - corner).Unit());
  if (qz::Same(corner, p2)) return Add(corner, nB * r);
  if (qz::Same(corner, p3)) return Add(corner, nA * r);
  double cs = Dot(nA, nB);
  if (cs + 1.0 == 0.0) return Add(corner, nA * r);  // 2 / 0 below
  double k = std::sqrt(2.0 / (cs + 1.0));
  return Add(corner, Add(nA, nB).Unit() * (k * r));
}

int GetFillet(CDPoint corner, CDPoint p2, CDPoint p3, double r, CDPoint* centre, CDPoint* t1, CDPoint* t2) {
  if (r == 0.0 || qz::Same(corner, p2) || qz::Same(corner, p3) || qz::Same(p2, p3)) {
    *centre = corner;
    *t1 = corner;
    *t2 = corner;
    return 0;
  }
  *centre = GetFilletCenter(corner, p2, p3, r);
  // The tangents from the corner run along the edges.
  return GetTangentPoints(corner, *centre, r, t1, t2);
}

double GetFilletTangentLength(CDPoint corner, CDPoint p2, CDPoint p3, double r) {
  double g = (GetFilletCenter(corner, p2, p3, r) - corner).GetLength();
  // On a straight run g is r up to rounding, which may fall just below it.
  return std::sqrt(std::max(0.0, g * g - r * r));
}
