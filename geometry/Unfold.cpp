#include "geometry/Unfold.h"

#include "geometry/CircleCross.h"
#include "geometry/PlanMath.h"
#include "geometry/SpaceLines.h"

using qz::Add;
using qz::Cross;

namespace {

// The crossings of the circles about c1 and c2: p1 on the left of c1 → c2,
// p2 on the right. A flat triangle can make the circles miss by rounding;
// its point lies on the line of the centres, at the foot of the would-be
// crossing, and both outputs are that point.
void CircleCrossings(CDPoint c1, double r1, CDPoint c2, double r2, CDPoint* p1, CDPoint* p2) {
  if (GetCrossCircleToCircle(c1, r1, c2, r2, p1, p2) > 0) return;
  double h = (c2 - c1).GetLength();
  if (h == 0.0) {
    *p1 = *p2 = c2;
    return;
  }
  double f = (r1 * r1 - r2 * r2 + h * h) / (2.0 * h);
  *p1 = *p2 = Add(c1, (c2 - c1).Unit() * f);
}

}  // namespace

void UnfoldVectorArray(const CVectorArray& strip, CDPointArray& flat) {
  flat.RemoveAll();
  INT_PTR n = strip.GetSize();
  if (n < 3) return;
  CVector s0 = strip.GetAt(0), s1 = strip.GetAt(1), s2 = strip.GetAt(2);
  CDPoint f0(s0.x, s0.y);
  CDPoint plan(s1.x - s0.x, s1.y - s0.y);
  CDPoint r = qz::IsZero(plan) ? CDPoint(0.0, -1.0) : plan.Unit();
  flat.Add(f0);
  flat.Add(Add(f0, r * (s1 - s0).GetLength()));
  int side = (s1 - s0).Cross(s2 - s0).z >= 0.0 ? 1 : 0;
  for (INT_PTR l = 2; l < n; ++l) {
    CVector s = strip.GetAt(l);
    double a = (s - strip.GetAt(l - 2)).GetLength();
    double b = (s - strip.GetAt(l - 1)).GetLength();
    CDPoint f2 = flat.GetAt(l - 2), f1 = flat.GetAt(l - 1);
    CDPoint point;
    if (a == 0.0) {
      point = f2;
    } else if (b == 0.0) {
      point = f1;
    } else {
      CDPoint left, right;
      CircleCrossings(f2, a, f1, b, &left, &right);
      point = (l % 2 == side) ? right : left;
    }
    flat.Add(point);
  }
}

CDPoint GetUnfoldedPoint(CVector q, CVectorArray* strip, CDPointArray* flat) {
  if (strip == nullptr || flat == nullptr) return CDPoint(0.0, 0.0);
  INT_PTR n = strip->GetSize();
  if (flat->GetSize() < n) n = flat->GetSize();  // only triangles with flat points
  for (INT_PTR r = 0; r + 2 < n; ++r) {
    CVector x;
    if (!GetPointOnTriangle(q, strip->GetAt(r), strip->GetAt(r + 1), strip->GetAt(r + 2), &x)) continue;
    double a = (strip->GetAt(r) - x).GetLength();
    double b = (strip->GetAt(r + 1) - x).GetLength();
    CDPoint f0 = flat->GetAt(r), f1 = flat->GetAt(r + 1), f2 = flat->GetAt(r + 2);
    CDPoint p1, p2;
    CircleCrossings(f0, a, f1, b, &p1, &p2);
    return Cross(f1 - f0, f2 - f0) > 0.0 ? p1 : p2;
  }
  return CDPoint(0.0, 0.0);
}
