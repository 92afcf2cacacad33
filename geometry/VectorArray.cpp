/*
 * Works on one list of points read as a closed polygon or as a triangle strip. The polygon queries
 * rest on a plane normal, which GetNormal orients and callers may pass in to save that work, and
 * on IsInnerPoint, which projects a point and sums angles. Distances build up from a point or
 * segment against one face and its edges to whole shapes in GetDistance.
 */
#include "geometry/VectorArray.h"

#include <cmath>

#include "geometry/SpaceLines.h"

namespace {
const double kPi = 3.141592653589793;
}

// Adds or subtracts n once, so i must lie between -n and 2n - 1; with 5 points, -1 gives 4 and 5
// gives 0.
const CVector& CVectorArray::Cyc(INT_PTR i) const {
  const INT_PTR n = GetSize();
  if (i < 0) i += n;
  if (i >= n) i -= n;
  return P(i);
}

CVector CVectorArray::CornerNormal(INT_PTR k) const {
  return (P(k) - Cyc(k - 1)).Cross(Cyc(k + 1) - P(k)).Unit();
}

CVector CVectorArray::GetNormal(int i) const {
  const INT_PTR n = GetSize();
  if (n < 3) return CVector(0.0, 0.0, 0.0);
  CVector normal = CornerNormal(i);
  for (INT_PTR k = 1; normal.IsZero() && k < n; ++k) normal = CornerNormal(k);

  // The corner used may be a reflex one, whose cross product points to the opposite side. In an L
  // shape started at its inner corner, that corner turns +π/2 and the other five -π/2; the sum is
  // -2π, so the normal is negated.
  double turning = 0.0;
  for (INT_PTR k = 0; k < n; ++k) {
    CVector e1 = P(k) - Cyc(k - 1);
    CVector e2 = Cyc(k + 1) - P(k);
    double a = e1.GetBetweenAngle(e2).GetAngle();
    if (e1.Cross(e2).Dot(normal) < 0.0) a = -a;
    turning += a;
  }
  if (turning < 0.0) normal = normal * -1.0;
  return normal;
}

void CVectorArray::Reverse() {
  const INT_PTR n = GetSize();
  for (INT_PTR i = 0; i < n / 2; ++i) {
    void* front = qz::PtrArray::GetAt(i);
    qz::PtrArray::SetAt(i, qz::PtrArray::GetAt(n - 1 - i));
    qz::PtrArray::SetAt(n - 1 - i, front);
  }
}

void CVectorArray::StripToPolygon() {
  // Going down from the top keeps the lower indexes valid. For 6 points, k = 3 gives 0, 1, 2, 4,
  // 5, 3 and k = 1 gives 0, 2, 4, 5, 3, 1. The copy is needed because RemoveAt deletes the point.
  for (INT_PTR k = GetSize() - 3; k > 0; k -= 2) {
    CVector moved = P(k);
    RemoveAt(k);
    Add(moved);
  }
}

void CVectorArray::RemoveCollinearPoint() {
  INT_PTR r = 0;
  while (r < GetSize() && GetSize() >= 3) {
    CVector e1 = P(r) - Cyc(r - 1);
    CVector e2 = Cyc(r + 1) - P(r);
    if (e1.Cross(e2).IsZero())
      RemoveAt(r);  // the next point takes index r and is tested against its new neighbours
    else
      ++r;
  }
}

CVectorArray& CVectorArray::Rotate(const CVector& centre, const CVector& axis, const CDPoint& angle) {
  for (INT_PTR i = 0; i < GetSize(); ++i) *Element(i) = P(i).Rotate(centre, axis, angle);
  return *this;
}

CVectorArray& CVectorArray::Move(const CVector& offset) {
  for (INT_PTR i = 0; i < GetSize(); ++i) {
    CVector* p = Element(i);
    p->x += offset.x;
    p->y += offset.y;
    p->z += offset.z;
  }
  return *this;
}

CVectorArray& CVectorArray::Append(const CVectorArray& other) {
  // Read once: when other is this array, its size grows with each Add and the loop would not end.
  const INT_PTR count = other.GetSize();
  for (INT_PTR i = 0; i < count; ++i) Add(other.P(i));
  return *this;
}

double CVectorArray::GetArea(CVector* centroid, BOOL bSigned) const {
  const INT_PTR n = GetSize();
  if (n < 3) return 0.0;
  double area = 0.0;
  CVector moment;
  if (bSigned) {
    CVector normal = GetNormal(0);
    for (INT_PTR i = 0; i + 2 < n; ++i) {
      CVector cross = (P(i + 1) - P(0)).Cross(P(i + 2) - P(0));
      double t = cross.GetLength() / 2.0;
      // A triangle on the far side of the normal counts negative. For (4, 0), (1, 1), (0, 4), (0,
      // 0) the fan gives -4 and 8, so the area is 4; the moment uses the same weights.
      double weight = cross.Dot(normal) > 0.0 ? 1.0 : -1.0;
      area += weight * t;
      moment += (P(0) + P(i + 1) + P(i + 2)) / 3.0 * weight * t;
    }
  } else {
    for (INT_PTR i = 0; i + 2 < n; ++i) {
      double t = (P(i + 1) - P(i)).Cross(P(i + 2) - P(i)).GetLength() / 2.0;
      area += t;
      moment += (P(i) + P(i + 1) + P(i + 2)) / 3.0 * t;
    }
  }
  if (area != 0.0 && centroid != nullptr) *centroid = moment / area;
  return area;
}

BOOL CVectorArray::IsInnerPoint(const CVector& pt, CVector* projected, CVector normal, BOOL boundary) const {
  const INT_PTR n = GetSize();
  if (n < 3) return FALSE;
  if (normal.IsZero()) normal = GetNormal(0);
  CVector foot = pt + normal * (P(0) - pt).Dot(normal);
  if (projected != nullptr) *projected = foot;

  // For a polygon turning counter-clockwise about normal, the edges' angles add up to 2π seen from
  // inside and to 0 from outside, so π separates the two. The centre of a square sums four times
  // π/2.
  double sum = 0.0;
  CVector prev = P(n - 1) - foot;
  for (INT_PTR k = 0; k < n; ++k) {
    CVector cur = P(k) - foot;
    CDPoint cs = prev.GetBetweenAngle(cur);
    double length = cs.GetLength();
    double a = (cs.x == 0.0 && cs.y == 0.0) || length == 0.0 ? 0.0 : std::acos(cs.x / length);
    if (boundary && (std::fabs(a) <= 0.0001 || std::fabs(a - kPi) <= 0.0001)) return FALSE;
    if (prev.Cross(cur).Dot(normal) < 0.0) a = -a;
    sum += a;
    prev = cur;
  }
  return sum > kPi ? TRUE : FALSE;
}

BOOL CVectorArray::IsCrossSeg(const CVector& p1, const CVector& p2, CVector normal, BOOL boundary) const {
  if (GetSize() < 3) return FALSE;
  if (normal.IsZero()) normal = GetNormal(0);
  double d1 = (p1 - P(0)).Dot(normal);
  double d2 = (p2 - P(0)).Dot(normal);
  // An end lying in the plane does not count as crossing. Past this test the ends differ in
  // height, so the direction is not zero and the line meets the plane.
  if (d1 * d2 >= 0.0) return FALSE;
  CVector crossing;
  GetCrossLineToPlane(P(0), normal, p1, (p2 - p1).Unit(), &crossing);
  return IsInnerPoint(crossing, nullptr, normal, boundary);
}

double CVectorArray::GetDistSeg(const CVector& p1, const CVector& p2, CVector normal) const {
  const INT_PTR n = GetSize();
  if (n < 3) return 0.0;
  if (normal.IsZero()) normal = GetNormal(0);
  if (IsCrossSeg(p1, p2, normal, FALSE)) return 0.0;
  double d1 = (p1 - P(0)).Dot(normal);
  double d2 = (p2 - P(0)).Dot(normal);
  if (d1 * d2 >= 0.0) {
    // With both ends on one side of the plane, the end with the smaller height is the closest
    // point if its foot is inside. Otherwise the closest place is at an edge, which the loop below
    // covers.
    const CVector& nearer = std::fabs(d2) > std::fabs(d1) ? p1 : p2;
    CVector foot;
    if (IsInnerPoint(nearer, &foot, normal, FALSE)) return (nearer - foot).GetLength();
  }
  double best = GetDistSegToSeg(p1, p2, P(n - 1), P(0));
  for (INT_PTR i = 0; i + 1 < n; ++i) {
    double d = GetDistSegToSeg(p1, p2, P(i), P(i + 1));
    if (d < best) best = d;
  }
  return best;
}

double CVectorArray::GetDistPoint(const CVector& pt, CVector normal) const {
  const INT_PTR n = GetSize();
  if (n < 3) return 0.0;
  if (normal.IsZero()) normal = GetNormal(0);
  CVector foot;
  if (IsInnerPoint(pt, &foot, normal, FALSE)) return (pt - foot).GetLength();
  double best = GetDistPointToSeg(pt, P(n - 1), P(0));
  for (INT_PTR i = 0; i + 1 < n; ++i) {
    double d = GetDistPointToSeg(pt, P(i), P(i + 1));
    if (d < best) best = d;
  }
  return best;
}

double CVectorArray::GetDistPointStrip(const CVector& pt) const {
  const INT_PTR n = GetSize();
  if (n < 3) return 0.0;
  // The loop tests the edges i to i+1 and i to i+2 of each triangle; the third side is the next
  // triangle's first edge, and for the last triangle it is this one.
  double best = GetDistPointToSeg(pt, P(n - 2), P(n - 1));
  for (INT_PTR i = 0; i + 2 < n; ++i) {
    CVector foot;
    if (GetPointOnTriangle(pt, P(i), P(i + 1), P(i + 2), &foot)) {
      double d = (pt - foot).GetLength();
      if (d < best) best = d;
    }
    double d = GetDistPointToSeg(pt, P(i), P(i + 1));
    if (d < best) best = d;
    d = GetDistPointToSeg(pt, P(i), P(i + 2));
    if (d < best) best = d;
  }
  return best;
}

int CVectorArray::GetNextStripIndex(int i, BOOL forward) const {
  const int m = static_cast<int>(GetSize());
  if (m < 2) return 0;
  // The tops of the two rails: the odd one and the even one.
  const int oddTop = (m - 1) % 2 == 1 ? m - 1 : m - 2;
  const int evenTop = (m - 1) % 2 == 0 ? m - 1 : m - 2;
  if (forward) {
    if (i == 0) return 1;
    if (i % 2 == 1) return i == oddTop ? evenTop : i + 2;
    return i - 2;
  }
  if (i == 1) return 0;
  if (i % 2 == 0) return i == evenTop ? oddTop : i + 2;
  return i - 2;
}

namespace {

// The next index of the other array's edge from j: the ring's or the strip outline's.
int NextEdgeIndex(const CVectorArray& other, int j, BOOL otherClosed) {
  const int m = static_cast<int>(other.GetSize());
  return otherClosed ? (j + 1) % m : other.GetNextStripIndex(j, TRUE);
}

}  // namespace

double CVectorArray::GetDistPolygon(const CVectorArray& other, BOOL otherClosed) const {
  CVector normal = GetNormal(0);
  double best = -1.0;
  const int m = static_cast<int>(other.GetSize());
  for (int j = 0; j < m; ++j) {
    double d = GetDistSeg(other.P(j), other.P(NextEdgeIndex(other, j, otherClosed)), normal);
    // Zero cannot be bettered, so the search ends; the negated test also stops on a NaN.
    if (!(d > 0.0)) return d;
    if (best < 0.0 || d < best) best = d;
  }
  return best;
}

double CVectorArray::GetDistStrip(const CVectorArray& other, BOOL otherClosed) const {
  double best = -1.0;
  const int m = static_cast<int>(other.GetSize());
  for (INT_PTR i = 0; i + 2 < GetSize(); ++i) {
    CVectorArray triangle;
    triangle.Add(P(i));
    triangle.Add(P(i + 1));
    triangle.Add(P(i + 2));
    for (int j = 0; j < m; ++j) {
      // The zero normal makes each triangle use its own plane, as a strip need not be flat.
      double d = triangle.GetDistSeg(other.P(j), other.P(NextEdgeIndex(other, j, otherClosed)), CVector());
      if (!(d > 0.0)) return d;
      if (best < 0.0 || d < best) best = d;
    }
  }
  return best;
}

double CVectorArray::GetDistance(const CVectorArray& other, BOOL thisClosed, BOOL otherClosed) const {
  if (GetSize() < 3 || other.GetSize() < 3) return 0.0;
  // Both directions are needed: for a small shape above the middle of a large one, only the small
  // one's edges against the large face give the height.
  double c = thisClosed ? GetDistPolygon(other, otherClosed) : GetDistStrip(other, otherClosed);
  double e = otherClosed ? other.GetDistPolygon(*this, thisClosed) : other.GetDistStrip(*this, thisClosed);
  return c < e ? c : e;
}

BOOL CVectorArray::IsConvex() const {
  const INT_PTR n = GetSize();
  if (n < 3) return FALSE;
  CVector previous;
  for (INT_PTR i = 0; i < n; ++i) {
    CVector here = P(i);
    CVector c = (Cyc(i + 1) - here).Unit().Cross((Cyc(i - 1) - here).Unit());
    // Corners turning the same way have cross products on the same side; a negative dot product
    // marks a change of turn.
    if (i >= 1 && c.Dot(previous) < 0.0) return FALSE;
    previous = c;
  }
  return TRUE;
}
