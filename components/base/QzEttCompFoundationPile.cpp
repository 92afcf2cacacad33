// CQzEttCompFoundation: the pile heads of each footing shape, at the
// footing's bottom face. R' is the footing centre at that level.
//
// Every layout is counted before a pile is appended: one of more than
// kMaxPiles piles (a tiny spacing, huge stored counts) gives none, and so
// does an octagonal spacing of 0 or less, with which the rings would never
// end. Coinciding piles are kept.
#include <algorithm>
#include <cmath>
#include <vector>

#include "components/base/QzEttCompFoundation.h"
#include "geometry/PlanLines.h"
#include "geometry/Rotation.h"

namespace {

const CVector kAxisZ(0, 0, 1);

CDPoint Plan(const CVector& v) { return CDPoint(v.x, v.y); }

// How many values k = 0, 1, 2, ... a grid row takes: 0 always, the others
// while k < count.
double GridCount(double count) { return count > 1.0 ? std::ceil(count) : 1.0; }

}  // namespace

void CQzEttCompFoundation::GetPosPile(CVectorArray& points) const {
  points.RemoveAll();
  const CVector r = GetBasePointReal();
  const CVector head = r - CVector(0, 0, m_dThickFooting);
  const double dx = GetDiaFooting(1);
  const double dy = GetDiaFooting(0);
  switch (m_nTypeFooting) {
    case FOOTING_RECTANGLE: {
      const double nx = GridCount(m_dCountPileX);
      const double ny = GridCount(m_dCountPileY);
      if (nx * ny > kMaxPiles) return;
      const double x0 = r.x - dx / 2.0 + (dx - (m_dCountPileX - 1.0) * m_dSpacePileX) / 2.0;
      const double y0 = r.y - dy / 2.0 + (dy - (m_dCountPileY - 1.0) * m_dSpacePileY) / 2.0;
      for (int j = 0; j < static_cast<int>(ny); ++j) {
        for (int k = 0; k < static_cast<int>(nx); ++k) {
          points.Add(CVector(x0 + k * m_dSpacePileX, y0 + j * m_dSpacePileY, head.z));
        }
      }
      break;
    }
    case FOOTING_PILE_CAP:
      if (m_nTypePileArrange == kPileArrangeUser) {
        AppendUserPiles(points, head, head.z);
        break;
      }
      points.Add(CVector(r.x - dx / 2.0 + m_dEdgePileLeft, r.y - dy / 2.0 + m_dEdgePileBottom, head.z));
      points.Add(CVector(r.x, r.y + dy / 2.0 - m_dEdgePileTop, head.z));
      points.Add(CVector(r.x + dx / 2.0 - m_dEdgePileRight, r.y - dy / 2.0 + m_dEdgePileBottom, head.z));
      break;
    case FOOTING_OCTAGON:
      // Octagonal layouts do not follow the plan angle.
      if (m_nTypePileArrange == kPileArrangeUser) {
        AppendUserPiles(points, m_vBasePoint, head.z);
      } else if (IsRectEdge()) {
        GetPosOctRectEdge(points);
      } else {
        GetPosOctCirEdge(points);
      }
      return;
    case FOOTING_FREE:
      AppendUserPiles(points, head, head.z);
      break;
    default:
      return;
  }
  const CDPoint turn = CDPoint::FromDegree(m_dAngle);
  for (INT_PTR i = 0; i < points.GetSize(); ++i) points.SetAt(i, GetRotatePoint3D(points.GetAt(i), head, kAxisZ, turn));
}

void CQzEttCompFoundation::AppendUserPiles(CVectorArray& points, const CVector& origin, double z) const {
  if (m_arrPosPileUser.GetSize() > kMaxPiles) return;
  for (INT_PTR i = 0; i < m_arrPosPileUser.GetSize(); ++i) {
    const CDPoint p = m_arrPosPileUser.GetAt(i);
    points.Add(CVector(origin.x + p.x, origin.y + p.y, z));
  }
}

void CQzEttCompFoundation::GetPosOctRectEdge(CVectorArray& points) const {
  const double s = m_dSpacePileOct;
  const double e = m_dEdgePileOct;
  if (!(s > 0.0)) return;
  const CVector head = GetBasePointReal() - CVector(0, 0, m_dThickFooting);
  const double dy = GetDiaFooting(0);
  const bool centred = IsFrCen() != FALSE;
  // The spine along y: the centre or the first pair at half a spacing, then
  // m pairs further out, + before -.
  const double first = centred ? 0.0 : s / 2.0;
  const double m = std::max(0.0, centred ? std::trunc((dy / 2.0 - e) / s) : std::trunc(((dy + s) / 2.0 - e) / s - 1.0));
  if (!((centred ? 1.0 : 2.0) + 2.0 * m <= kMaxPiles)) return;
  std::vector<CVector> spine;
  if (centred) {
    spine.push_back(head);
  } else {
    spine.push_back(head + CVector(0, first, 0));
    spine.push_back(head - CVector(0, first, 0));
  }
  for (int k = 1; k <= static_cast<int>(m); ++k) {
    spine.push_back(head + CVector(0, first + k * s, 0));
    spine.push_back(head - CVector(0, first + k * s, 0));
  }
  // Each row along x reaches as far as the octagon's edge towards +x, on
  // both sides; counted for every row before any pile is laid.
  std::vector<int> pairs;
  double total = 0.0;
  for (const CVector& row : spine) {
    const double c = GetDisFrCenToSeg(row, CVector(1, 0, 0));
    const double n = std::max(0.0, centred ? std::trunc((c - e) / s) : std::trunc((c - first - e) / s));
    total += (centred ? 1.0 : 2.0) + 2.0 * n;
    if (!(total <= kMaxPiles)) return;
    pairs.push_back(static_cast<int>(n));
  }
  for (size_t i = 0; i < spine.size(); ++i) {
    const CVector& row = spine[i];
    if (centred) {
      points.Add(row);
    } else {
      points.Add(row + CVector(first, 0, 0));
      points.Add(row - CVector(first, 0, 0));
    }
    for (int k = 1; k <= pairs[i]; ++k) {
      points.Add(row + CVector(first + k * s, 0, 0));
      points.Add(row - CVector(first + k * s, 0, 0));
    }
  }
}

void CQzEttCompFoundation::GetPosOctCirEdge(CVectorArray& points) const {
  const double s = m_dSpacePileOct;
  if (!(s > 0.0)) return;
  const CVector head = GetBasePointReal() - CVector(0, 0, m_dThickFooting);
  const double limit = GetDiaFooting(1) / 2.0 - m_dEdgePileOct;
  const bool centred = IsFrCen() != FALSE;
  const double start = centred ? s : s / 2.0;
  // The piles of a ring (6.28 and the added metre as the layout has them).
  auto ringCount = [s](double rho) { return std::trunc((rho + 1.0) * 6.28 / s); };
  double total = centred ? 1.0 : 0.0;
  for (double rho = start; rho < limit; rho += s) {
    total += ringCount(rho);
    if (!(total <= kMaxPiles)) return;
  }
  if (centred) points.Add(head);
  for (double rho = start; rho < limit; rho += s) {
    const int n = static_cast<int>(ringCount(rho));
    // Whole degrees: the ring does not close when 360 is no multiple of n.
    const CDPoint step = CDPoint::FromDegree(360 / n);
    CVector p = head + CVector(0, rho, 0);
    points.Add(p);
    for (int i = 1; i < n; ++i) {
      p = GetRotatePoint3D(p, head, kAxisZ, step);
      points.Add(p);
    }
  }
}

double CQzEttCompFoundation::GetDisFrCenToSeg(CVector p, CVector dir) const {
  CVectorArray outline;
  GetArrFooting(outline);
  const CVector end = p + dir * (GetDiaFooting(1) / 2.0);
  CDPoint cross;
  for (INT_PTR i = 0; i < 8 && i + 1 < outline.GetSize(); ++i) {
    const CVector a = outline.GetAt(i);
    const CVector b = outline.GetAt(i + 1);
    if (GetCrossSegToSeg(Plan(p), Plan(end), Plan(a), Plan(b), &cross)) return GetDistance(p, end, a, b);
  }
  return 0.0;
}

double CQzEttCompFoundation::GetDistance(CVector p1, CVector p2, CVector p3, CVector p4) const {
  CDPoint cross;
  if (!GetCrossSegToSeg(Plan(p1), Plan(p2), Plan(p3), Plan(p4), &cross)) return 0.0;
  return (cross - Plan(p1)).GetLength();
}

BOOL CQzEttCompFoundation::IsOverlap(CVectorArray& points, CVector p) const {
  for (INT_PTR i = 0; i < points.GetSize(); ++i) {
    if (points.GetAt(i) == p) return TRUE;
  }
  return FALSE;
}
