// The corner treatments: scallops, chamfers, fillets, breaks and set-backs
// expanded from their control vertices into outline points.
#include <cmath>
#include <vector>

#include "frame/plate/QzPieceObject.h"
#include "geometry/Angles.h"
#include "geometry/Arc.h"
#include "geometry/CircleCross.h"
#include "geometry/Fillet.h"
#include "geometry/PlanLines.h"
#include "geometry/PlanMath.h"
#include "geometry/Rotation.h"

namespace {

// The edge ending at this vertex is an arc with a centre (an arc of height
// 0 is its chord).
bool CarriesArc(const CQzPiecePoint& v) {
  return (v.GetType() & PT_LINE) == 0 && (v.GetType() & PT_ARC) != 0 && v.GetLength() != 0.0;
}

}  // namespace

void CQzPieceObject::RegenVertex() {
  m_arrPoint[1] = m_arrPoint[0];
  m_arrSttFace[1].Copy(m_arrSttFace[0]);
  m_arrEndFace[1].Copy(m_arrEndFace[0]);
  m_nFlag |= PIECE_CONV;

  for (LONG i = 0; i < GetObjSize(); ++i) {
    const __int64 t = GetPTType(i);
    if ((t & PT_SCALLOP) != 0) i = InsertScallop(i);
    if ((t & PT_CHAMFER) != 0) i = InsertChamfer(i);
    if ((t & PT_FILLET) != 0) i = InsertFillet(i, 0);
  }
  for (LONG i = 0; i < GetObjSize(); ++i) {
    if (IsPTType(i, PT_BREAK)) i = InsertBreak(i);
  }
  for (int c = 0; c < GetChildCount(); ++c) GetChild(c)->RegenVertex();
}

void CQzPieceObject::RegenVertexEx(double scallopRadius, double chamferLength, double setBack) {
  for (LONG i = 0; i < GetObjSize(); ++i) {
    const __int64 t = GetPTType(i);
    if ((t & (PT_SETBACK_NEXT | PT_SETBACK_PREV)) == 0) continue;
    const int bPrev = (t & PT_SETBACK_NEXT) != 0 ? 0 : 1;
    const LONG k = bPrev ? GetPrevIdx(i, qz::kPieceOutline, 1) : GetNextIdx(i, qz::kPieceOutline, 1);
    const CVector p = GetSetBackPoint(i, bPrev, setBack);
    const double ownLength = GetRadius(i);
    SetPTType(i, PT_DONE);
    // Toward the previous vertex the new vertex ends the shortened arc and
    // takes its height; toward the next one it keeps its own edge, and the
    // remaining height goes to the arc's end vertex, as SetBack does.
    AddElement(CDPoint(p.x, p.y), t & ~(PT_SETBACK_NEXT | PT_SETBACK_PREV), i + 1, bPrev ? p.z : ownLength);
    if (!bPrev) {
      CQzPiecePoint& end = Vertex(k > i ? k + 1 : k);
      if (CarriesArc(end)) end.SetLength(p.z);
    }
    SetFaceRange(i, i + 1);
    ++i;
  }
  for (LONG i = 0; i < GetObjSize(); ++i) {
    const __int64 t = GetPTType(i);
    if ((t & PT_SCALLOP) != 0) i = InsertScallopAtArc(i, scallopRadius);
    if ((t & PT_CHAMFER) != 0) i = InsertChamferAtArc(i, chamferLength);
    if ((t & PT_FILLET) != 0) i = InsertFillet(i, 0);
  }
}

LONG CQzPieceObject::InsertScallop(LONG i) { return CutCorner(i, GetRadius(i), true); }

LONG CQzPieceObject::InsertChamfer(LONG i) { return CutCorner(i, GetRadius(i), false); }

LONG CQzPieceObject::CutCorner(LONG i, double d, bool scallop) {
  const CDPoint cur = GetPoint(i);
  const CDPoint prev = GetPoint(GetPrevIdx(i, 0, 1));
  const CDPoint next = GetPoint(GetNextIdx(i, 0, 1));
  const CDPoint u1 = (cur - prev).Unit();
  const CDPoint u2 = (next - cur).Unit();
  AddElement(cur - u1 * d, PT_LINE, i + 1, 0.0);
  const CDPoint end = qz::Add(cur, u2 * d);
  if (scallop) {
    // The arc bulges into the plate: to the right of a clockwise outline.
    AddElement(end, IsClockWise() ? -d : d, i + 2, PT_ARC);
  } else {
    AddElement(end, PT_LINE, i + 2, 0.0);
  }
  return i + 2;
}

LONG CQzPieceObject::InsertFillet(LONG i, __int64 mask) {
  const CDPoint cur = GetPoint(i);
  const CDPoint prev = GetPoint(GetPrevIdx(i, mask, 1));
  const CDPoint next = GetPoint(GetNextIdx(i, mask, 1));
  // Coincident points have no fillet; the caller's pass ends.
  if (qz::Same(cur, prev) || qz::Same(prev, next) || qz::Same(cur, next)) return GetObjSize();
  return InsertFilletBetween(i, prev, next, mask);
}

LONG CQzPieceObject::InsertFilletAt(LONG prev, LONG i, LONG next, __int64 mask) {
  return InsertFilletBetween(i, GetPoint(prev), GetPoint(next), mask);
}

LONG CQzPieceObject::InsertFilletBetween(LONG i, const CDPoint& prev, const CDPoint& next, __int64 mask) {
  const CDPoint cur = GetPoint(i);
  const double r = GetRadius(i);
  const double t = GetFilletTangentLength(cur, prev, next, r);
  const CDPoint u1 = (cur - prev).Unit();
  const CDPoint u2 = (next - cur).Unit();
  const CDPoint p1 = cur - u1 * t;
  const CDPoint p2 = qz::Add(cur, u2 * t);
  SwallowNear(i, t, mask);
  AddElement(p1, PT_LINE, i + 1, 0.0);
  const int d = GetTurnDirection(p1, cur, p2);
  AddElement(p2, -d * r, i + 2, PT_ARC);
  return i + 2;
}

void CQzPieceObject::SwallowNear(LONG i, double t, __int64 mask) {
  const CDPoint cur = GetPoint(i);
  for (int backward = 1; backward >= 0; --backward) {
    std::vector<bool> seen(static_cast<size_t>(GetObjSize()), false);
    seen[static_cast<size_t>(i)] = true;  // the corner itself stays
    LONG k = backward ? GetPrevIdx(i, mask, 1) : GetNextIdx(i, mask, 1);
    while (!seen[static_cast<size_t>(k)]) {
      seen[static_cast<size_t>(k)] = true;
      if ((GetPoint(k) - cur).GetLength() >= t) break;
      SetPTType(k, PT_DONE);
      k = backward ? GetPrevIdx(k, mask, 1) : GetNextIdx(k, mask, 1);
    }
  }
}

LONG CQzPieceObject::InsertBreak(LONG i) {
  const LONG n = GetObjSize();
  const CDPoint b = GetPoint(i);
  const CDPoint p = GetPoint(GetPrevIdx(i, qz::kPieceOutline, 1));
  const CDPoint nx = GetPoint(GetNextIdx(i, qz::kPieceOutline, 1));
  const bool prevShorter = (nx - b).GetLength() >= (p - b).GetLength();
  // An obtuse corner, or one whose vertices near an end of the list are
  // missing, stays as an ordinary corner.
  const bool missing = prevShorter ? (i < 2 || i + 1 >= n) : (i < 1 || i + 2 >= n);
  if (qz::Dot(p - b, nx - b) < 0.0 || missing) {
    SetPTType(i, (GetPTType(i) & ~PT_BREAK) | PT_LINE);
    return i + 1;
  }

  // The leg on the shorter side goes: the edge beyond it is extended to the
  // line of the edge on the other side of the corner. The arc end vertex of
  // the extended edge carries its kind.
  const LONG s = prevShorter ? i + 1 : i - 1;
  const LONG q = prevShorter ? i - 2 : i + 1;
  const LONG r = prevShorter ? i - 1 : i + 2;
  const LONG moved = prevShorter ? i - 1 : i + 1;
  const LONG kind = r;
  const CDPoint S = GetPoint(s);
  const CDPoint Q = GetPoint(q);
  const CDPoint R = GetPoint(r);
  CDPoint x(0.0, 0.0);
  if (IsPTType(kind, PT_LINE)) {
    GetCrossSegToSeg(b, S, Q, R, &x);
  } else {
    const double h = GetRadius(kind);
    const CDPoint c = GetArcCenterByHeight(Q, R, h);
    const double rho = (Q - c).GetLength();
    CDPoint second;
    GetCrossSegToCircle(b, S, c, rho, &x, &second);
    // The height of the arc that now runs from Q to X (or from X to R).
    const double shortened = prevShorter ? GetArcHeight(x, Q, rho) : GetArcHeight(x, R, rho);
    Vertex(kind).SetLength(shortened * (h > 0.0 ? 1.0 : -1.0));
  }
  SetPoint(moved, x);
  Active().RemoveAt(i);
  return i;
}

LONG CQzPieceObject::InsertScallopAtArc(LONG i, double radius) { return CutCornerAtArc(i, radius, true); }

LONG CQzPieceObject::InsertChamferAtArc(LONG i, double length) { return CutCornerAtArc(i, length, false); }

LONG CQzPieceObject::CutCornerAtArc(LONG i, double d, bool scallop) {
  const CVector v1 = GetSetBackPoint(i, 1, d);
  const CVector v2 = GetSetBackPoint(i, 0, d);
  const __int64 old = GetPTType(i);
  SetPTType(i, (old & ~qz::kPieceOutline) | (scallop ? PT_SCALLOP : PT_CHAMFER));
  Vertex(i).SetLength(d);
  AddElement(CDPoint(v1.x, v1.y), old & qz::kPieceOutline, i + 1, v1.z);
  if (scallop) {
    AddElement(CDPoint(v2.x, v2.y), IsClockWise() ? -d : d, i + 2, PT_ARC);
  } else {
    AddElement(CDPoint(v2.x, v2.y), PT_LINE, i + 2, 0.0);
  }
  Vertex(GetNextIdx(i + 2, qz::kPieceOutline, 1)).SetLength(v2.z);
  return i + 2;
}

CVector CQzPieceObject::GetSetBackPoint(LONG i, int bPrev, double dist) const {
  const CDPoint a = GetPoint(i);
  const LONG k = bPrev ? GetPrevIdx(i, qz::kPieceOutline, 1) : GetNextIdx(i, qz::kPieceOutline, 1);
  const CDPoint b = GetPoint(k);
  const CQzPiecePoint& carrier = Vertex(bPrev ? i : k);
  if (!CarriesArc(carrier)) {
    CDPoint pt = qz::Add(a, (b - a).Unit() * dist);
    return CVector(pt.x, pt.y, 0.0);
  }
  const double h = carrier.GetLength();
  const double hs = bPrev ? -h : h;  // the arc seen from vertex i
  const CDPoint c = GetArcCenterByHeight(a, b, hs);
  const double rho = (a - c).GetLength();
  double angle = dist / rho;
  if (hs > 0.0) angle = -angle;
  const CDPoint pt = GetRotatePointByAngle(c, a, angle);
  double z = GetArcHeight(pt, b, rho);
  if (!(h > 0.0)) z = -z;
  return CVector(pt.x, pt.y, z);
}

void CQzPieceObject::SetBack(LONG i, int bPrev, double dist) {
  const LONG k = bPrev ? GetPrevIdx(i, qz::kPieceOutline, 1) : GetNextIdx(i, qz::kPieceOutline, 1);
  const CVector p = GetSetBackPoint(i, bPrev, dist);
  SetPoint(i, CDPoint(p.x, p.y));
  if (bPrev)
    Vertex(i).SetLength(p.z);
  else if (CarriesArc(Vertex(k)))
    Vertex(k).SetLength(p.z);
}
