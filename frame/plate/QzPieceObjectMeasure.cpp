// The piece's lengths, areas, faces, offsets, turns and scaling, in its own
// plane (z is not read).
#include <cmath>

#include "frame/plate/QzPieceObject.h"
#include "geometry/Angles.h"
#include "geometry/Arc.h"
#include "geometry/Outline.h"
#include "geometry/OutlineOffset.h"
#include "geometry/PlanLines.h"
#include "geometry/PlanMath.h"
#include "geometry/Rotation.h"
#include "platform/afx/Exception.h"

namespace {

// The straight length of the polyline list[k] -> list[k + 1] for k from i
// while k < end - 1, stopping before a vertex that does not continue.
double PolylineLength(const CQzPiecePointArray& list, LONG i, LONG end) {
  // Only positions are read, so an arc edge counts as its chord. With i 0 and end 3 the edges 0-1
  // and 1-2 are added.
  double total = 0.0;
  for (LONG k = i; k < end - 1; ++k) {
    const CQzPiecePoint& next = list.ElementAt(k + 1);
    if (!next.IsContinue()) break;
    total += (next.GetPoint() - list.ElementAt(k).GetPoint()).GetLength();
  }
  return total;
}

// The edges from vertex lo on to vertex hi, the last vertex joining vertex 0.
template <class Measure>
double EdgeSum(const CQzPiecePointArray& list, LONG i, LONG j, Measure measure) {
  // Ordering the pair makes (i, j) and (j, i) give the same sum. On a list of 4, (1, 4) adds 1-2,
  // 2-3 and 3-0, so the list size may be passed as an index to close the loop.
  const LONG lo = i < j ? i : j;
  const LONG hi = i < j ? j : i;
  double total = 0.0;
  for (LONG k = lo; k < hi; ++k) {
    const LONG n = k + 1 < list.GetSize() ? k + 1 : 0;
    total += measure(list.ElementAt(n).GetPoint() - list.ElementAt(k).GetPoint());
  }
  return total;
}

// The direction angle of v in [0, 2π); 0 for the zero vector.
double DirectionAngle(const CDPoint& v) {
  const CDPoint u = v.Unit();
  if (u.x == 0.0 && u.y == 0.0) return 0.0;
  // The clamp keeps acos defined when rounding puts the component just outside -1 .. 1. acos
  // covers only the upper half turn, so a negative y is mirrored: (0, -1) gives 2π - π/2 = 3π/2.
  double a = std::acos(std::fmax(-1.0, std::fmin(1.0, u.x)));
  return u.y < 0.0 ? 2.0 * 3.141592653589793 - a : a;
}

// |dist / cross(u, w)| along w from a; a itself when w runs along u.
CDPoint OffsetAlong(const CDPoint& a, const CDPoint& u, const CDPoint& w, double dist) {
  // u and w are unit vectors, so the cross product is the sine between them, and dividing by it
  // turns a perpendicular distance into a length along w. At 30 degrees a dist of 10 moves the
  // point by 20.
  const double cross = qz::Cross(u, w);
  if (cross == 0.0) return a;
  return qz::Add(a, w * std::fabs(dist / cross));
}

}  // namespace

double CQzPieceObject::GetLength(LONG i) const {
  return PolylineLength(Active(), i, GetObjSize());
}

// j is exclusive, unlike in GetDistance: (0, 3) adds two edges here and three there.
double CQzPieceObject::GetLength(LONG i, LONG j) const {
  return PolylineLength(Active(), i, j);
}

// With bBase the indices refer to m_arrPoint[0], the list RegenVertex copies before inserting
// treatment points, so they can name other vertices than in the active list.
double CQzPieceObject::GetDistance(LONG i, LONG j, int bBase) const {
  return EdgeSum(bBase ? m_arrPoint[0] : Active(), i, j, [](const CDPoint& d) { return d.GetLength(); });
}

double CQzPieceObject::GetDistanceHor(LONG i, LONG j, int bBase) const {
  return EdgeSum(bBase ? m_arrPoint[0] : Active(), i, j, [](const CDPoint& d) { return std::fabs(d.x); });
}

double CQzPieceObject::GetLengthOutline() const {
  if (GetObjSize() == 0) return 0.0;
  const LONG a0 = GetNextIdx(0, qz::kPieceOutline, 1);
  CDPoint last = GetPoint(a0);
  double total = 0.0;
  LONG a = a0;
  do {
    a = GetNextIdx(a, qz::kPieceOutline, 1);
    const CQzPiecePoint& v = Vertex(a);
    // Vertex 0 is reached on the way round whether it is on the outline or not.
    if (!v.Matches(qz::kPieceOutline)) continue;
    const CDPoint cur = v.GetPoint();
    const bool joined = Vertex(GetPrevIdx(a, qz::kPieceOutline, 1)).IsContinue() != 0;
    const double h = v.GetLength();
    if ((v.GetType() & PT_LINE) != 0 || h == 0.0) {
      if (joined) total += (cur - last).GetLength();
    } else if ((v.GetType() & PT_ARC) != 0) {
      if (joined) {
        const CDPoint c = GetArcCenterByHeight(last, cur, h);
        const double a0Angle = DirectionAngle(last - c);
        const double a1Angle = (cur - c).Unit().GetAngle();
        const double s = h > 0.0 ? -1.0 : 1.0;  // a positive height turns clockwise
        // The sign s measures the sweep in the arc's own turning direction. From angle 0 to π/2
        // with a negative height the sweep is π/2, and a radius of 10 adds 15.71.
        total += NormalizeAngle((a1Angle - a0Angle) * s, 1) * (cur - c).GetLength();
      }
    }
    last = cur;
  } while (a != a0);
  return total;
}

double CQzPieceObject::GetAreaInfo(CVector& centroid, int bExact, int) const {
  CVector c;
  const double a = Active().GetAreaInfo(c, bExact);
  double total = a;
  // A contour that is not solid returns a negative area, so a hole subtracts from the total and
  // the moment alike: 100 with a child of -20 leaves 80.
  CVector moment = c * a;
  for (int i = 0; i < GetChildCount(); ++i) {
    CVector cc;
    const double ac = GetChild(i)->GetAreaInfo(cc, bExact, 0);
    total += ac;
    moment += cc * ac;
  }
  centroid = total != 0.0 ? moment / total : CVector();
  return total;
}

CDPoint CQzPieceObject::GetRectSize(CDPoint dir, int flag) const {
  if (GetObjSize() == 0) return CDPoint(0.0, 0.0);
  CDPointArray pts;
  for (LONG i = 0; i < GetObjSize(); ++i) {
    if (Vertex(i).Matches(qz::kPieceOutlineCircle)) pts.Add(GetPoint(i));
  }
  return GetRectInfo(pts, TRUE, 4, flag, dir);
}

LONG CQzPieceObject::GetFace(LONG v, int bInclusive) const {
  // The lowest matching face wins, so with bInclusive a vertex shared by two faces belongs to the
  // earlier one. A range with s >= e is passed over.
  for (LONG f = 0; f < m_nFaceNum; ++f) {
    const LONG s = GetSttFace(f);
    const LONG e = GetEndFace(f);
    if (s >= e) continue;
    if (s <= v && (bInclusive ? v <= e : v < e)) return f;
  }
  return -1;
}

LONG CQzPieceObject::GetMatchIndex(LONG face, LONG v, int bInclusive) const {
  // The result lies as many steps before the end of face as v lies after the start of its own
  // face. With an end of 8 and v 2 on a face starting at 1, r = 8 + (1 - 2) = 7. An end of 0 means
  // the face closes on vertex 0, so the count starts from the list size.
  LONG e = GetEndFace(face);
  if (e == 0) e = GetObjSize();
  const LONG r = e + (GetSttFace(GetFace(v, bInclusive)) - v);
  return r == GetObjSize() ? 0 : r;
}

void CQzPieceObject::GetOffset(LONG a, LONG b, CDPoint& outA, CDPoint& outB, double dist) const {
  const CDPoint pa = GetPoint(a);
  const CDPoint pb = GetPoint(b);
  const CDPoint u = (pb - pa).Unit();
  // Winding and the sign of dist together choose the neighbours: a clockwise piece with a positive
  // dist slides along the edges before a and after b.
  const bool flip = (IsClockWise() != 0) != (dist > 0.0);
  const CDPoint l = GetPoint(flip ? GetNextIdx(a, qz::kPieceOutline, 1) : GetPrevIdx(a, qz::kPieceOutline, 1));
  const CDPoint m = GetPoint(flip ? GetPrevIdx(b, qz::kPieceOutline, 1) : GetNextIdx(b, qz::kPieceOutline, 1));
  outA = OffsetAlong(pa, u, (l - pa).Unit(), dist);
  outB = OffsetAlong(pb, u, (m - pb).Unit(), dist);
}

CDPoint CQzPieceObject::GetP1P2(LONG faceA, LONG faceB, double d1, double d2) const {
  const LONG iA = GetEndFace(faceA);
  const LONG iB = GetSttFace(faceB);
  const CDPoint p0 = GetPoint(GetPrevIdx(iA, qz::kPieceOutline, 1));
  const CDPoint p1 = GetPoint(iA);
  const CDPoint q1 = GetPoint(iB);
  const CDPoint q0 = GetPoint(GetNextIdx(iB, qz::kPieceOutline, 1));
  // If the faces already share a point, that is the corner; otherwise the last edge of faceA is
  // crossed with the first edge of faceB.
  CDPoint x = p1;
  if (!qz::Same(p1, q1)) GetCrossSegToSeg(p0, p1, q1, q0, &x);
  return GetOffsetCorner(x, p0, q0, d1, d2);
}

void CQzPieceObject::RotateByPoint(CDPoint p1, CDPoint p2) {
  // u holds the cosine and sine of the line p1 -> p2, and negating y turns it back onto +x: with u
  // (0, 1) a point 5 above p1 lands 5 to its right. The points must differ, since a zero u would
  // collapse the vertices onto p1. Children take the same two points and so keep their place in
  // the piece.
  const CDPoint u = (p2 - p1).Unit();
  for (LONG i = 0; i < GetObjSize(); ++i) SetPoint(i, GetRotatePoint(p1, GetPoint(i), u.x, -u.y));
  for (int c = 0; c < GetChildCount(); ++c) GetChild(c)->RotateByPoint(p1, p2);
}

void CQzPieceObject::RotateByFace(LONG face) {
  RotateByPoint(GetSttFacePoint(face), GetEndFacePoint(face));
}

void CQzPieceObject::RotateByRectSize() {
  CDPointArray pts;
  GetPointArray(pts);
  CDPoint d = GetRectInfo(pts, TRUE, 5, 1, CDPoint(0.0, 0.0));
  // A direction and its opposite describe the same rectangle; taking the one with x not negative
  // limits the turn to a quarter.
  if (d.x < 0.0) d = -d;
  // No direction (fewer than two distinct points) leaves the piece as it is:
  // a turn by (0, 0) would pull every vertex onto the first.
  if (GetObjSize() > 0 && !qz::IsZero(d)) {
    const CDPoint org = GetPoint(0);
    for (LONG i = 0; i < GetObjSize(); ++i) SetPoint(i, GetRotatePoint(org, GetPoint(i), d.x, -d.y));
  }
  for (int c = 0; c < GetChildCount(); ++c) GetChild(c)->RotateByRectSize();
}

// Scaling is about the plane's origin, so children scaled by the same factor stay in place
// relative to the piece. The stored scales multiply up: 2 and then 1.5 turn 1 into 3.
void CQzPieceObject::ResizeByHVScale(int bHor, double s) {
  for (LONG i = 0; i < GetObjSize(); ++i) {
    CQzPiecePoint& v = Vertex(i);
    if (bHor)
      v.x *= s;
    else
      v.y *= s;
  }
  if (bHor)
    m_dScaleHor *= s;
  else
    m_dScaleVer *= s;
  for (int c = 0; c < GetChildCount(); ++c) GetChild(c)->ResizeByHVScale(bHor, s);
}

void CQzPieceObject::SetVerifyFlange() {
  // Faces 0 and 2 are read: without them nothing is changed.
  if (m_nFaceNum < 3) AfxThrowInvalidArgException();
  for (LONG f = 0; f <= 2; f += 2) {
    const LONG s = GetSttFace(f);
    const LONG e = GetEndFace(f);
    if (f == 2 && !(s < e)) continue;
    const CDPoint d = (GetPoint(e) - GetPoint(s)).Unit();
    for (LONG i = s; i < e; ++i) {
      const CDPoint step = (GetPoint(i + 1) - GetPoint(i)).Unit();
      // A step against the face's overall direction is undone by exchanging its two vertices
      // whole. Positions 0, 10, 6, 20 become 0, 6, 10, 20. There is one pass, so a vertex moves
      // back by at most one place.
      if (qz::Dot(step, d) < 0.0) {
        CQzPiecePoint held = Vertex(i);
        Vertex(i) = Vertex(i + 1);
        Vertex(i + 1) = held;
      }
    }
  }
}
