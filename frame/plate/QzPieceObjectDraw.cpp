// Shop sketches of the piece in the 2D drawing layer: its outline with arcs
// and holes, one face, the centre lines of scallops and chamfers, and the
// 45° marks of a bevelled edge with their "VS45" label.
#include <cmath>
#include <memory>

#include "frame/plate/QzPieceObject.h"
#include "geometry/PlanMath.h"
#include "geometry/Rotation.h"
#include "platform/afx/Exception.h"
#include "platform/karto/Karto.h"
#include "platform/karto/QuarvOptionStd.h"

namespace {

constexpr double kEighthTurn = 0.7853981633974483;  // 45° in radians

void MoveTo(CKarto* k, const CDPoint& p) { k->MoveTo(p.x, p.y); }
void LineTo(CKarto* k, const CDPoint& p, int color) { k->LineTo(p.x, p.y, color); }
void LineTo(CKarto* k, const CDPoint& a, const CDPoint& b, int color) { k->LineTo(a.x, a.y, b.x, b.y, color); }

}  // namespace

void CQzPieceObject::DrawPieceOutline(CKarto* pKarto, CQuarvOptionStd* pOption, int circleKind, int bMillimetre) {
  if (pKarto == nullptr) AfxThrowInvalidArgException();
  if (GetObjSize() == 0 || GetVertexSu(qz::kPieceOutlineCircle) == 0) return;
  if (m_nLayer != -1) {
    if (pOption == nullptr) AfxThrowInvalidArgException();
    pOption->SetEnvType(pKarto, m_nLayer, 0, -1);
  }
  const double f = bMillimetre ? 1000.0 : 1.0;

  const LONG c = GetNextIdx(0, qz::kPieceOutlineCircle, 1);
  CDPoint cur = GetPoint(c) * f;
  LONG d = c;
  for (;;) {
    d = GetNextIdx(d, qz::kPieceOutlineCircle, 1);
    if (d > 1000) break;
    const CQzPiecePoint& v = Vertex(d);
    const CDPoint p = v.GetPoint() * f;
    const bool joined = IsContinue(GetPrevIdx(d, qz::kPieceOutline, 1)) != 0;
    if ((v.GetType() & PT_LINE) != 0) {
      if (joined) {
        MoveTo(pKarto, cur);
        LineTo(pKarto, p, m_nLineColor);
      }
      cur = p;
    } else if ((v.GetType() & PT_ARC) != 0) {
      if (joined) {
        const double h = v.GetLength() * f;
        const CDPoint u = (p - cur).Unit();
        const CDPoint m = qz::Add(cur, p) / 2.0;
        const CDPoint top = qz::Add(m, CDPoint(-u.y, u.x) * h);  // the apex, on the left for h > 0
        pKarto->Arc(cur.x, cur.y, top.x, top.y, p.x, p.y);
      }
      cur = p;
    } else if ((v.GetType() & PT_CIRCLE) != 0) {
      pKarto->Circle(p.x, p.y, v.GetLength() * f, circleKind, 0);
    }
    if (d == c) break;
  }
  for (int i = 0; i < GetChildCount(); ++i) GetChild(i)->DrawPieceOutline(pKarto, pOption, circleKind, bMillimetre);
}

void CQzPieceObject::DrawPieceFace(CKarto* pKarto, LONG face, CQuarvOptionStd* pOption) {
  if (pKarto == nullptr) AfxThrowInvalidArgException();
  if (GetObjSize() == 0) return;
  // A piece without that face (a hole child, say) has nothing to draw.
  if (face < 0 || face >= m_nFaceNum || face >= SttFaces().GetSize() || face >= EndFaces().GetSize()) return;
  const LONG s = GetSttFace(face);
  const LONG e = GetEndFace(face);
  if (s < 0 || e < 0) return;
  if (m_nLayer != -1) {
    if (pOption == nullptr) AfxThrowInvalidArgException();
    pOption->SetEnvType(pKarto, m_nLayer, 0, -1);
  }
  MoveTo(pKarto, GetPoint(s));
  const LONG last = e == 0 ? GetUpperBound() : e;
  for (LONG i = s + 1; i <= last; ++i) {
    if (IsContinue(i))
      LineTo(pKarto, GetPoint(i), m_nLineColor);
    else
      MoveTo(pKarto, GetPoint(i));
  }
  if (e == 0) LineTo(pKarto, GetPoint(0), m_nLineColor);
  for (int i = 0; i < GetChildCount(); ++i) GetChild(i)->DrawPieceFace(pKarto, face, pOption);
}

void CQzPieceObject::DrawChamferCenterLine(CKarto* pKarto, LONG index, double ratio) {
  if (pKarto == nullptr) AfxThrowInvalidArgException();
  for (LONG i = 0; i < GetObjSize(); ++i) {
    if (index != -1 && i != index) continue;
    if (!IsPTType(i, PT_SCALLOP | PT_CHAMFER)) continue;
    // The two points the treatment inserted after the corner; a corner
    // without them (not regenerated) has no centre lines.
    if (i + 2 >= GetObjSize()) continue;
    const CDPoint a = GetPoint(i);
    const CDPoint b = GetPoint(i + 1);
    const CDPoint c = GetPoint(i + 2);
    LineTo(pKarto, a, qz::Add(a, (b - a) * ratio), -1);
    LineTo(pKarto, a, qz::Add(a, (c - a) * ratio), -1);
  }
}

void CQzPieceObject::DrawObliqueLine(CKarto* pKarto, LONG face, int bLabel, LONG from, LONG to) {
  if (pKarto == nullptr) AfxThrowInvalidArgException();
  auto marks = std::make_unique<CKarto>(pKarto);
  if (from == 0) from = GetSttFace(face);
  if (to == 0) to = GetEndFace(face);
  const double k = marks->m_dScale;
  const double step = 1.5 * k;
  const double len = 1.6 * step;
  const bool clockwise = IsClockWise() != 0;

  // With from equal to to there is no edge: the label stands at the vertex.
  CDPoint S = GetPoint(from);
  CDPoint E = S;
  GetPoint(to);  // both ends must be vertices of the list
  CDPoint u(0.0, 0.0);
  LONG b = from;
  while (from != to) {
    // The segment runs to the next treatment control vertex, or to the end.
    LONG e = GetNextIdx(b, 0, 1);
    while (e != to && !IsPTType(e, qz::kPieceTreatment)) e = GetNextIdx(e, 0, 1);
    // Along the straight part between the treatments.
    S = IsPTType(b, qz::kPieceTreatment) ? GetPoint(GetPrevIdx(e, 0, 1)) : GetPoint(b);
    E = IsPTType(e, qz::kPieceTreatment) ? GetPoint(GetNextIdx(e, 0, 1)) : GetPoint(e);
    u = (E - S).Unit();
    const CDPoint h = GetRotatePointByAngle(CDPoint(0.0, 0.0), u * len, clockwise ? -kEighthTurn : kEighthTurn);
    // A scale of 0 or below gives no step to take.
    for (int j = 0; step > 0.0; ++j) {
      const CDPoint p = qz::Add(S, u * (step * j));
      if (!(qz::Dot(p - E, u) < 0.0)) break;
      const CDPoint tip = qz::Add(p, h);
      if (qz::Dot(tip - E, u) > 0.0)
        LineTo(marks.get(), p, qz::Add(p, h.Unit() * (std::sqrt(2.0) * (E - p).GetLength())), -1);  // cut at E's perpendicular
      else
        LineTo(marks.get(), p, tip, -1);
    }
    if (e == to) break;
    b = e;
  }

  if (bLabel) {
    const CDPoint n = clockwise ? CDPoint(u.y, -u.x) : CDPoint(-u.y, u.x);  // the side of the marks
    const CDPoint m = qz::Add(S, E) / 2.0;
    const double o = 0.7072135785007072 * len + 0.5 * k;
    CDPoint position;
    CDPoint t;
    if (n.y <= 0.0 && n.x != -1.0) {
      position = qz::Add(m, n * (marks->GetTextHeight(1) + o));
      t = CDPoint(-n.y, n.x);
    } else {
      position = qz::Add(m, n * o);
      t = CDPoint(n.y, -n.x);
    }
    marks->SetTextAlignHorz(6);
    marks->SetTextAngle(t.GetAngle() * 57.29577951308232);
    marks->TextOut(position, "VS45");
  }
  *pKarto << *marks;
}
