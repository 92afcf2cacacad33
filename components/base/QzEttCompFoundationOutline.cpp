// CQzEttCompFoundation: the footing's extent and outline, the real base
// point and the pedestals' outlines and grout directions. Offsets are plan
// offsets from a centre; nothing here changes the foundation.
#include <algorithm>
#include <cmath>

#include "components/base/QzEttCompFoundation.h"

namespace {

// The step between the 25 points of a circular pedestal, radians.
constexpr double kCircleStep = 0.25132741228718347;
// Count and step belong together: 25 steps of 14.4 degrees make one full turn, so changing either
// alone leaves the ring open or overlapping.
constexpr int kCirclePoints = 25;
// The corner cut of a regular octagon as a part of its width across flats.
constexpr double kOctagonCut = 0.2928932188134525;
// The free outline's extent starts its minimum here.
constexpr double kFreeMinimumStart = 999999999999.0;

const CVector kAxisZ(0, 0, 1);

// The regular octagon of that width across flats about centre,
// counter-clockwise from above.
void AppendOctagon(CVectorArray& points, const CVector& centre, double across) {
  // Worked for a width of 2: h = 1 and k = 1 - 0.586 = 0.414, so the flat edges measure 0.828, and
  // so do the cut corners (0.586 × √2).
  const double h = across / 2.0;
  const double k = h - across * kOctagonCut;
  for (const CVector& p : {CVector(-k, -h, 0), CVector(k, -h, 0), CVector(h, -k, 0), CVector(h, k, 0),
                           CVector(k, h, 0), CVector(-k, h, 0), CVector(-h, k, 0), CVector(-h, -k, 0)}) {
    points.Add(centre + p);
  }
}

// 25 points of the radius about centre at 180 degrees plus k steps, k = 1
// to 25: counter-clockwise, the last one at 180 degrees.
void AppendCircle(CVectorArray& points, const CVector& centre, double radius) {
  // Starting at k = 1 puts the first point at 194.4 degrees and the last at 180, so no point is
  // repeated to close the ring.
  for (int k = 1; k <= kCirclePoints; ++k) {
    const double a = M_PI + k * kCircleStep;
    points.Add(centre + CVector(radius * std::cos(a), radius * std::sin(a), 0));
  }
}

// Turns the points in place. An angle of exactly 0 is skipped, which leaves the coordinates as
// they were computed.
void TurnAbout(CVectorArray& points, const CVector& centre, double degrees) {
  if (degrees != 0.0) points.Rotate(centre, kAxisZ, CDPoint::FromDegree(degrees));
}

}  // namespace

// Gives the whole extent, which callers halve to get from the centre to an edge. An unknown shape
// has extent 0.
double CQzEttCompFoundation::GetDiaFooting(int alongX) const {
  const bool x = alongX != 0;
  switch (m_nTypeFooting) {
    case FOOTING_OCTAGON:
      return x ? m_dLenFootingX1 + m_dLenFootingX2 + m_dLenFootingX3
               : m_dLenFootingY1 + m_dLenFootingY2 + m_dLenFootingY3;
    case FOOTING_RECTANGLE:
      return x ? m_dLenFootingX1 : m_dLenFootingY1;
    case FOOTING_PILE_CAP:
      // The cap has cut corners on its +y side only, so its depth is D + E, without the third part
      // that the octagon adds.
      return x ? m_dLenFootingX1 + m_dLenFootingX2 + m_dLenFootingX3 : m_dLenFootingY1 + m_dLenFootingY2;
    case FOOTING_FREE: {
      // An empty outline has no extent (the sentinel minimum would be taken
      // for one).
      if (m_arrFreeFooting.GetSize() == 0) return 0.0;
      double lo = kFreeMinimumStart;
      double hi = 0.0;
      for (INT_PTR i = 0; i < m_arrFreeFooting.GetSize(); ++i) {
        const CDPoint p = m_arrFreeFooting.GetAt(i);
        const double v = x ? p.x : p.y;
        hi = std::max(hi, v);
        lo = std::min(lo, v);
      }
      return hi - lo;
    }
    default:
      return 0.0;
  }
}

// Half the extent less the edge distance leads from BP to the centre: a 3 m long rectangle with ex
// = 1 has R at 1.5 - 1 = 0.5 m in +x from BP. The points of a free outline are offsets from BP
// itself, so R then lies straight below BP and ex and ey are not read.
CVector CQzEttCompFoundation::GetBasePointReal() const {
  if (m_nTypeFooting == FOOTING_FREE) return m_vBasePoint + CVector(0, 0, -m_dDepthFooting);
  return m_vBasePoint +
         CVector(GetDiaFooting(1) / 2.0 - m_dDisBaseX, GetDiaFooting(0) / 2.0 - m_dDisBaseY, -m_dDepthFooting);
}

// The built-in shapes repeat their first point at the end. CreateFooting strips that repeat before
// it makes the plate, while CreateDGN passes the outline on closed. An unknown shape leaves the
// list empty.
void CQzEttCompFoundation::GetArrFooting(CVectorArray& outline) const {
  outline.RemoveAll();
  const CVector r = GetBasePointReal();
  const double x = GetDiaFooting(1) / 2.0;
  const double y = GetDiaFooting(0) / 2.0;
  const double b = m_dLenFootingX2 / 2.0;
  const double e = m_dLenFootingY2;
  auto add = [&](double dx, double dy) { outline.Add(r + CVector(dx, dy, 0)); };
  switch (m_nTypeFooting) {
    case FOOTING_RECTANGLE:
      for (const CDPoint& p : {CDPoint(-x, -y), CDPoint(-x, y), CDPoint(x, y), CDPoint(x, -y), CDPoint(-x, -y)}) {
        add(p.x, p.y);
      }
      break;
    case FOOTING_OCTAGON:
      // Only the totals and the middle parts B and E place the corners, so the outline is
      // symmetric about R even when A and C differ. With A = B = C = 1 the corners lie at x =
      // -1.5, -0.5, 0.5 and 1.5.
      for (const CDPoint& p : {CDPoint(-x, -e / 2), CDPoint(-x, e / 2), CDPoint(-b, y), CDPoint(b, y),
                               CDPoint(x, e / 2), CDPoint(x, -e / 2), CDPoint(b, -y), CDPoint(-b, -y),
                               CDPoint(-x, -e / 2)}) {
        add(p.x, p.y);
      }
      break;
    case FOOTING_PILE_CAP:
      // Here e is the height of the corner cut: with D = 2 and E = 1, y is 1.5 and the sides run
      // straight up to 0.5, then slope in to the top edge of length B.
      for (const CDPoint& p : {CDPoint(-x, -y), CDPoint(-x, y - e), CDPoint(-b, y), CDPoint(b, y), CDPoint(x, y - e),
                               CDPoint(x, -y), CDPoint(-x, -y)}) {
        add(p.x, p.y);
      }
      break;
    case FOOTING_FREE:
      for (INT_PTR i = 0; i < m_arrFreeFooting.GetSize(); ++i) {
        const CDPoint p = m_arrFreeFooting.GetAt(i);
        // Plan position comes from BP, but the level from R, so the outline lies at the footing's
        // top like the other shapes.
        outline.Add(CVector(m_vBasePoint.x + p.x, m_vBasePoint.y + p.y, r.z));
      }
      break;
    default:
      break;
  }
}

// The order of the outer points is a contract with GetArrDirGrout: CreatePedestal pairs point j
// with direction j. A missing entry or an unknown shape leaves both lists empty.
void CQzEttCompFoundation::GetArrPedestal(int i, CVectorArray& outer, CVectorArray& inner) const {
  outer.RemoveAll();
  inner.RemoveAll();
  if (!HasPedestal(i)) return;
  CVector m = PedestalCentre(i);
  // With H = 0.5 and g = 0.025 the outline lies 0.475 above Zt. CreatePedestal lifts a circle by
  // the remaining g, since it has no grout.
  m.z += PedestalHeight(i) - m_dThickGrout;
  const CDPoint size = PedestalSize(i);
  switch (PedestalShape(i)) {
    case PEDESTAL_CIRCLE:
      // For a circle size.x is the outer diameter and size.y the inner one. An inner diameter not
      // below the outer leaves the ring empty, and CreatePedestal then cuts no hole.
      AppendCircle(outer, m, size.x / 2.0);
      // A hollow pedestal: the ring stays concentric and is not turned.
      if (size.x / 2.0 > size.y / 2.0) AppendCircle(inner, m, size.y / 2.0);
      break;
    case PEDESTAL_RECTANGLE: {
      const double x = size.x / 2.0;
      const double y = size.y / 2.0;
      for (const CVector& p : {CVector(-x, -y, 0), CVector(-x, y, 0), CVector(x, y, 0), CVector(x, -y, 0)}) {
        outer.Add(m + p);
      }
      break;
    }
    case PEDESTAL_OCTAGON:
      AppendOctagon(outer, m, size.x);
      break;
    default:
      return;
  }
  TurnAbout(outer, m, PedestalAngle(i));
}

void CQzEttCompFoundation::GetArrDirGrout(int i, CVectorArray& directions) const {
  directions.RemoveAll();
  if (!HasPedestal(i)) return;
  switch (PedestalShape(i)) {
    case PEDESTAL_RECTANGLE:
      // Same corner order as the rectangle in GetArrPedestal: the first corner (-x, -y) moves
      // inward along (1, 1).
      for (const CVector& d : {CVector(1, 1, 0), CVector(1, -1, 0), CVector(-1, -1, 0), CVector(-1, 1, 0)}) {
        directions.Add(d);
      }
      break;
    case PEDESTAL_OCTAGON: {
      // From each corner of the octagon narrowed by the grout to the centre.
      CVectorArray narrowed;
      AppendOctagon(narrowed, CVector(), PedestalSize(i).x - m_dThickGrout);
      for (INT_PTR j = 0; j < narrowed.GetSize(); ++j) directions.Add(-narrowed.GetAt(j));
      break;
    }
    default:
      return;
  }
  // These are directions, not positions, so they turn about the origin, by the same angle as the
  // outline, to stay matched to its corners.
  TurnAbout(directions, CVector(), PedestalAngle(i));
}

// The outline is taken by value, so emptying top and bottom cannot empty the source when a caller
// passes the same list for both. Entry i of bottom lies straight below entry i of top.
void CQzEttCompFoundation::GetArrPlate(CVectorArray outline, CVectorArray& top, CVectorArray& bottom,
                                       double thickness) const {
  top.RemoveAll();
  bottom.RemoveAll();
  for (INT_PTR i = 0; i < outline.GetSize(); ++i) {
    top.Add(outline.GetAt(i));
    bottom.Add(outline.GetAt(i) - CVector(0, 0, thickness));
  }
}

// ---------------------------------------------------------------------------
// Pedestal entries

bool CQzEttCompFoundation::HasPedestal(int i) const {
  // The angle list is left out on purpose, because PedestalAngle supplies 0 for a missing entry.
  // The other accessors do not check the index, so this test has to come first.
  return i >= 0 && i < m_arrPosPedestal.GetSize() && i < m_arrSizePedestal.GetSize() &&
         i < m_arrTypePedestal.GetSize() && i < m_arrHeightPedestal.GetSize();
}

CDPoint CQzEttCompFoundation::PedestalSize(int i) const { return m_arrSizePedestal.GetAt(i); }

// The list hands out a pointer to its entry, and the cast must match the stored width of 32 bits.
int CQzEttCompFoundation::PedestalShape(int i) const { return *static_cast<int32_t*>(m_arrTypePedestal.GetAt(i)); }

double CQzEttCompFoundation::PedestalHeight(int i) const {
  return *static_cast<double*>(m_arrHeightPedestal.GetAt(i));
}

double CQzEttCompFoundation::PedestalAngle(int i) const {
  return i < m_arrAnglePedestal.GetSize() ? *static_cast<double*>(m_arrAnglePedestal.GetAt(i)) : 0.0;
}

// For the built-in shapes the extent and edge terms undo those in GetBasePointReal, so the centre
// is BP plus the stored offset. With a length of 3, ex = 1 and an offset of 0.2, x is 0.5 + 0.2 -
// 1.5 + 1 = 0.2 from BP. A change to one formula needs the same change in the other.
CVector CQzEttCompFoundation::PedestalCentre(int i) const {
  const CVector pos = m_arrPosPedestal.GetAt(i);
  return GetBasePointReal() +
         CVector(pos.x - GetDiaFooting(1) / 2.0 + m_dDisBaseX, pos.y - GetDiaFooting(0) / 2.0 + m_dDisBaseY, 0);
}
