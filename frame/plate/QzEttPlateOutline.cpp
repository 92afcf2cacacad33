// The plate's outlines: the SetArray forms, the working outlines with the
// corner treatments, the edge loop of the solid, the corner points, the
// validity test and the pruning of holes that have left the plate.
#include <algorithm>
#include <cmath>

#include "frame/manager/QzEttManage.h"
#include "frame/member/QzGeoCurve.h"
#include "frame/entity/SnapPointsChange.h"
#include "frame/plate/QzEttEdgeArray.h"
#include "frame/plate/QzEttPlate.h"
#include "frame/plate/QzPieceObject.h"
#include "geometry/SpaceLines.h"
#include "platform/afx/PtrList.h"

namespace {

// Turns radians into degrees for the scallop's test against 180.
const double kDegreesPerRadian = 57.29577951308232;
// Arc points of a fillet or scallop: 4 levels of bisection, 16 segments.
const int kArcDepth = 4;
// Consecutive points closer than this are one point.
const double kSamePoint = 0.0001;
// A straight part of the edge loop shorter than this is left out.
const double kEdgeEqual = 0.0001;

// Copies src into dst unless they are the same array.
void CopyUnlessSame(CVectorArray& dst, const CVectorArray& src) {
  // The piece form of SetArray hands in m_arrBase itself, so source and target can be one array.
  if (&dst != &src) dst = src;
}

// T1, the arc points about the centre counter-clockwise about the normal, T2.
void AppendArc(const CVector& t1, const CVector& t2, const CVector& centre, const CVector& normal, CVectorArray& out) {
  // The list holds plain pointers to vectors on the heap. Both ends go in first, the recursion
  // fills in the points between them, and the loop below copies each vector out and frees it.
  // GetNext has already moved pos on when its vector is deleted.
  CPtrList list;
  POSITION head = list.AddTail(new CVector(t1));
  list.AddTail(new CVector(t2));
  CQzGeoCurve::LoopAddListVector(list, kArcDepth, 0, normal, t1, t2, centre, head);
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    CVector* p = static_cast<CVector*>(list.GetNext(pos));
    out.Add(*p);
    delete p;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Setting the outlines

void CQzEttPlate::SetArray(const CVectorArray& base, double thickness, LONG mode) {
  // Builds both faces from one base outline by shifting each point along the plate normal. The
  // faces are emptied first because the loop only appends. A mode other than 0, 1 or 2 leaves both
  // faces empty, although base, thickness and vertex count are still set.
  const qz::SnapPointsChange snapPointsChange(this);
  m_arrTop.RemoveAll();
  m_arrBottom.RemoveAll();
  m_dThickness = thickness;
  m_nOffsetMode = mode;
  CopyUnlessSame(m_arrBase, base);
  const CVector n = GetNormal();
  const double t = thickness;
  for (INT_PTR i = 0; i < m_arrBase.GetSize(); ++i) {
    const CVector p = m_arrBase.GetAt(i);
    switch (mode) {
      case 0:
        m_arrTop.Add(p);
        m_arrBottom.Add(p + n * t);
        break;
      // The base is the middle plane: with thickness 10 the top lies 5 along n and the bottom 5
      // against it.
      case 1:
        m_arrTop.Add(p + n * t / 2.0);
        m_arrBottom.Add(p - n * t / 2.0);
        break;
      case 2:
        m_arrTop.Add(p - n * t);
        m_arrBottom.Add(p);
        break;
      default:
        break;
    }
  }
  m_nVertexCount = static_cast<int>(m_arrBase.GetSize());
}

// An empty bottom leaves the plate as it was. Otherwise base, thickness, mode and vertex count are
// derived from the two faces by SetPlateInfo.
void CQzEttPlate::SetArray(const CVectorArray& top, const CVectorArray& bottom) {
  const qz::SnapPointsChange snapPointsChange(this);
  if (bottom.GetSize() == 0) return;
  // Through copies, so that the plate's own arrays may be passed either way round.
  const CVectorArray newTop(top), newBottom(bottom);
  m_arrTop = newTop;
  m_arrBottom = newBottom;
  SetPlateInfo();
}

void CQzEttPlate::SetArray(const CVectorArray& outline, double thickness, CVector direction) {
  const qz::SnapPointsChange snapPointsChange(this);
  // The copy keeps the source intact if the caller passes m_arrBottom, which is filled from it
  // below.
  const CVectorArray top(outline);
  m_arrTop = top;
  GetvArrPlateByDir(top, m_arrBottom, direction, thickness);
  SetPlateInfo();
}

void CQzEttPlate::SetArray(const CVectorArray& outline, CVector offset) {
  const qz::SnapPointsChange snapPointsChange(this);
  // Copied before m_arrBottom is emptied, so either of the plate's own faces can serve as the
  // outline.
  const CVectorArray top(outline);
  m_arrTop = top;
  m_arrBottom.RemoveAll();
  for (INT_PTR i = 0; i < top.GetSize(); ++i) m_arrBottom.Add(top.GetAt(i) + offset);
  SetPlateInfo();
}

// Gives both faces the same points, a plate without depth. SetPlateInfo is not called, so base,
// thickness, mode and vertex count keep their earlier values.
void CQzEttPlate::SetArray(const CVectorArray& outline) {
  const qz::SnapPointsChange snapPointsChange(this);
  const CVectorArray copy(outline);
  m_arrTop = copy;
  m_arrBottom = copy;
}

// Takes outline, corner treatments and, if the manager asks for them, bolt holes from a piece. Old
// holes and corner records go even when no new holes are made; a null piece changes nothing.
void CQzEttPlate::SetArray(CQzPieceObject* piece, double thickness) {
  const qz::SnapPointsChange snapPointsChange(this);
  if (piece == nullptr) return;
  m_arrPlateHole.RemoveAll();
  m_arrBase.RemoveAll();
  m_arrAttrib.RemoveAll();
  const CQzPiecePointArray& points = *piece->GetPiecePointArrayOrg();
  for (INT_PTR i = 0; i < points.GetSize(); ++i) {
    const CQzPiecePoint& p = points.ElementAt(i);
    m_arrBase.Add(CVector(p.x, p.y, p.z));
    // One record is added for every point, plain ones included, because corner records are matched
    // to outline points by index.
    qz::PlateCorner corner;
    if (p.Matches(PT_SCALLOP)) {
      corner.nType = qz::PlateCorner::SCALLOP;
    } else if (p.Matches(PT_CHAMFER)) {
      corner.nType = qz::PlateCorner::CHAMFER;
    }
    if (corner.nType != qz::PlateCorner::PLAIN) corner.dValue[0] = p.GetLength();
    m_arrAttrib.Add(corner);
  }
  // Mode 1 makes the piece's points the middle plane. This must come before the holes, which are
  // placed with the plate's normal.
  SetArray(m_arrBase, thickness, 1);

  if (m_pManage == nullptr || !m_pManage->IsMakeBoltHole() || piece->GetChildCount() == 0) return;
  CQzPieceObject* child = piece->GetChild(0);
  CVectorArray centres;
  child->GetPiecePointArrayOrg()->GetVectorArray(centres, qz::kPieceCircle);
  const CQzPiecePointArray& radiusList = *child->GetPiecePointArray();
  if (radiusList.GetSize() == 0) return;
  // The first point of the child's other point list supplies one radius for all the holes; the
  // centres come from the child's original points.
  const double radius = radiusList.ElementAt(0).GetLength();
  const CVector n = GetNormal();
  for (INT_PTR i = 0; i < centres.GetSize(); ++i) {
    CQzHole hole;
    if (m_bSlottedHole != 0) {
      hole.SetExpansionCircleHole(centres.GetAt(i), n, m_vSlotDirection, radius, m_dSlotLength);
    } else {
      hole.SetCircleHole(centres.GetAt(i), n, radius);
    }
    m_arrPlateHole.Add(hole);
  }
}

// Moves a single bottom point to its top partner minus offset, the opposite sign to
// SetArray(outline, offset). Base and thickness are not recomputed, and an index missing from
// either face is ignored.
void CQzEttPlate::SetArrayBottom(LONG i, CVector offset) {
  const qz::SnapPointsChange snapPointsChange(this);
  if (i < 0 || i >= m_arrTop.GetSize() || i >= m_arrBottom.GetSize()) return;
  m_arrBottom.SetAt(i, m_arrTop.GetAt(i) - offset);
}

// Derives the base data from two finished faces. Each base point is the midpoint of a pair, which
// is why the mode becomes 1. Thickness is measured on the first pair only: top z 10 and bottom z 0
// give base z 5 and thickness 10. An empty top changes nothing.
void CQzEttPlate::SetPlateInfo() {
  if (m_arrTop.GetSize() == 0) return;
  // A shorter bottom leaves the top's last points without a partner: they
  // get no base point rather than one made from past the bottom's end.
  const INT_PTR common = std::min(m_arrTop.GetSize(), m_arrBottom.GetSize());
  m_arrBase.RemoveAll();
  for (INT_PTR i = 0; i < common; ++i) m_arrBase.Add((m_arrTop.GetAt(i) + m_arrBottom.GetAt(i)) / 2.0);
  m_nOffsetMode = 1;
  m_nVertexCount = static_cast<int>(m_arrTop.GetSize());
  if (m_arrBottom.GetSize() > 0) m_dThickness = (m_arrTop.GetAt(0) - m_arrBottom.GetAt(0)).GetLength();
}

// ---------------------------------------------------------------------------
// Working outlines

CVector CQzEttPlate::WorkingNormal() const {
  const CVector n = GetNormal();
  return n.IsZero() ? m_arrTop.GetNormal(0) : n;
}

// Replaces one vertex by the points of its treatment, appended in outline order from the prev side
// to the next side. RegenVertex calls it with the same record and normal for top and bottom, so
// both faces gain the same number of points per corner.
void CQzEttPlate::TreatCorner(const qz::PlateCorner& corner, const CVector& prev, const CVector& cur,
                              const CVector& next, const CVector& n, CVectorArray& out) {
  const double v = corner.dValue[0];
  switch (corner.nType) {
    case qz::PlateCorner::PLAIN:
      out.Add(cur);
      break;
    // With v = 10 at (0,0,0) between (0,100,0) and (100,0,0), the vertex becomes (0,10,0) and
    // (10,0,0).
    case qz::PlateCorner::CHAMFER:
      out.Add(cur + (prev - cur).Unit() * v);
      out.Add(cur + (next - cur).Unit() * v);
      break;
    // The arc touches both sides at distance d from the vertex. For a right angle at (0,0,0)
    // between prev (0,100,0) and next (100,0,0), with n = +z and v = 10, the centre is (10,10,0)
    // and d is 10, so the arc runs from (0,10,0) to (10,0,0). Passing -n puts the centre on the
    // inner side of an outline that runs counter-clockwise about n.
    case qz::PlateCorner::FILLET: {
      const double d = GetDisFillet3D(cur, prev, next, v, -n);
      const CVector t1 = cur + (prev - cur).Unit() * d;
      const CVector t2 = cur + (next - cur).Unit() * d;
      AppendArc(t1, t2, GetOffsetPos3D(cur, prev, next, v, -n), n, out);
      break;
    }
    case qz::PlateCorner::SCALLOP: {
      const CVector t1 = cur + (prev - cur).Unit() * v;
      const CVector t2 = cur + (next - cur).Unit() * v;
      const double a = (t1 - cur).Unit().GetBetweenAngle((t2 - cur).Unit(), n).GetAngle() * kDegreesPerRadian;
      // From 180 degrees up the arc is centred on the vertex itself, from which t1 and t2 both lie
      // v away. Below that the centre is the offset point at distance v from both sides. The arc
      // turns about -n, the opposite way to a fillet.
      const CVector centre = a >= 180.0 ? cur : GetOffsetPos3D(cur, t1, t2, v, n);
      AppendArc(t1, t2, centre, -n, out);
      break;
    }
    default:
      break;  // the vertex is dropped
  }
}

// Rebuilds the working outlines from the faces and the corner records; without records they are
// plain copies. Four records with two plain corners, one chamfer and one fillet give 2 + 2 + 17 =
// 21 points per face, since an arc of 16 segments has 17 points.
void CQzEttPlate::RegenVertex() {
  m_arrVertexTop.RemoveAll();
  m_arrVertexBottom.RemoveAll();
  if (m_arrAttrib.GetSize() == 0) {
    m_arrVertexTop = m_arrTop;
    m_arrVertexBottom = m_arrBottom;
    return;
  }
  // Only the record indexes that both faces hold: a record list or a face
  // of another length (a loaded record, SetArray(outline)) is never read past.
  const INT_PTR count =
      std::min<INT_PTR>({m_arrAttrib.GetSize(), m_arrTop.GetSize(), m_arrBottom.GetSize()});
  const CVector n = WorkingNormal();
  for (INT_PTR i = 0; i < count; ++i) {
    // Neighbours wrap within count, not within the face's own size, so the first and last treated
    // vertices close the loop.
    const INT_PTR prev = (i + count - 1) % count;
    const INT_PTR next = (i + 1) % count;
    const qz::PlateCorner& corner = m_arrAttrib[static_cast<int>(i)];
    TreatCorner(corner, m_arrTop.GetAt(prev), m_arrTop.GetAt(i), m_arrTop.GetAt(next), n, m_arrVertexTop);
    TreatCorner(corner, m_arrBottom.GetAt(prev), m_arrBottom.GetAt(i), m_arrBottom.GetAt(next), n, m_arrVertexBottom);
  }
  m_nVertexCount = static_cast<int>(m_arrVertexTop.GetSize());
}

// ---------------------------------------------------------------------------
// Corner points and the edge loop

CVector CQzEttPlate::GetOffsetPos3D(CVector A, CVector B, CVector C, double r, CVector N) {
  const CVector u1 = (A - B).Unit();
  const CVector u2 = (C - A).Unit();
  const CVector m = (u1 + u2).Unit();
  CVector p1, p2;
  GetCrossLineToPlane(A, m, A + u1.Cross(N) * r, u1, &p1);
  GetCrossLineToPlane(A, m, A + u2.Cross(N) * r, u2, &p2);
  return (p1 + p2) / 2.0;
}

// Distance from the vertex to the tangent points, by Pythagoras from the centre's distance and the
// radius. On a straight corner the centre lies exactly r away and the result is 0; fabs keeps a
// rounding error there from reaching sqrt as a negative number.
double CQzEttPlate::GetDisFillet3D(CVector A, CVector B, CVector C, double r, CVector N) {
  const double d = (GetOffsetPos3D(A, B, C, r, N) - A).GetLength();
  return std::sqrt(std::fabs(d * d - r * r));
}

// Start of the straight part of side i on the top face, after the treatment of vertex i;
// GetNextPos gives its end. For a side from (0,0,0) to (100,0,0) with chamfers of 10 at both ends
// they return (10,0,0) and (90,0,0). A bad index or a dropped vertex gives a default vector.
CVector CQzEttPlate::GetCurPos(LONG i) {
  const LONG count = static_cast<LONG>(m_arrTop.GetSize());
  if (i < 0 || i >= count) return CVector();
  const LONG j = (i + 1) % count;
  const CVector ti = m_arrTop.GetAt(i), tj = m_arrTop.GetAt(j);
  const double v = CornerValue(i);
  switch (CornerType(i)) {
    case qz::PlateCorner::PLAIN:
      return ti;
    case qz::PlateCorner::CHAMFER:
    case qz::PlateCorner::SCALLOP:
      return ti + (tj - ti).Unit() * v;
    case qz::PlateCorner::FILLET: {
      const CVector n = m_arrTop.GetNormal(0);
      const double d = GetDisFillet3D(ti, m_arrTop.GetAt((i + count - 1) % count), tj, v, -n);
      return ti + (tj - ti).Unit() * d;
    }
    default:
      return CVector();
  }
}

CVector CQzEttPlate::GetNextPos(LONG i) {
  const LONG count = static_cast<LONG>(m_arrTop.GetSize());
  if (i < 0 || i >= count) return CVector();
  const LONG j = (i + 1) % count;
  const CVector ti = m_arrTop.GetAt(i), tj = m_arrTop.GetAt(j);
  const double v = CornerValue(j);
  switch (CornerType(j)) {
    case qz::PlateCorner::PLAIN:
      return tj;
    case qz::PlateCorner::CHAMFER:
    case qz::PlateCorner::SCALLOP:
      return tj - (tj - ti).Unit() * v;
    case qz::PlateCorner::FILLET: {
      const CVector n = m_arrTop.GetNormal(0);
      // The fillet sits at vertex j, so its neighbours are i and the vertex after j, which is i +
      // 2 wrapped round.
      const double d = GetDisFillet3D(tj, ti, m_arrTop.GetAt((i + 2) % count), v, -n);
      return tj - (tj - ti).Unit() * d;
    }
    default:
      return CVector();
  }
}

CVector CQzEttPlate::GetCenPos(LONG i) {
  const LONG count = static_cast<LONG>(m_arrTop.GetSize());
  if (i < 0 || i >= count) return CVector();
  switch (CornerType(i)) {
    case qz::PlateCorner::FILLET:
      return GetOffsetPos3D(m_arrTop.GetAt(i), m_arrTop.GetAt((i + count - 1) % count), m_arrTop.GetAt((i + 1) % count),
                            CornerValue(i), -m_arrTop.GetNormal(0));
    case qz::PlateCorner::SCALLOP:
      return m_arrTop.GetAt(i);
    default:
      return CVector();
  }
}

// Appends the top face's edges in outline order without clearing the array. A plain vertex adds
// its side; a treated one adds its corner edge and then the straight part, so a square with one
// chamfer yields five edges. Missing corner records are created first.
void CQzEttPlate::GetEdgeArray(CQzEttEdgeArray& edges) {
  if (m_arrAttrib.GetSize() == 0) InitAttrib();
  const LONG count = static_cast<LONG>(m_arrTop.GetSize());
  if (count == 0) return;
  const CVector n = m_arrTop.GetNormal(0);
  for (LONG i = 0; i < count; ++i) {
    const LONG p = (i + count - 1) % count;
    const LONG type = CornerType(i);
    switch (type) {
      case qz::PlateCorner::PLAIN:
        edges.Add(CQzEttEdge(GetCurPos(i), GetNextPos(i), 0));
        continue;
      case qz::PlateCorner::CHAMFER:
        // The corner edge starts where the previous side ended, hence index p, and ends where side
        // i begins.
        edges.Add(CQzEttEdge(GetNextPos(p), GetCurPos(i), 0));
        break;
      case qz::PlateCorner::FILLET:
      case qz::PlateCorner::SCALLOP:
        edges.Add(CQzEttEdge(GetNextPos(p), GetCurPos(i), GetCenPos(i), type == qz::PlateCorner::FILLET ? n : -n, 0));
        break;
      default:
        continue;  // no edge for that vertex
    }
    // When two treatments meet in the middle of a side, no straight part is left between them.
    const CVector from = GetCurPos(i), to = GetNextPos(i);
    if (!EQUAL_Vec(from, to, kEdgeEqual)) edges.Add(CQzEttEdge(from, to, 0));
  }
}

// ---------------------------------------------------------------------------
// Checks

BOOL CQzEttPlate::IsValidPlate() const {
  if (m_arrTop.GetSize() <= 2) return FALSE;
  CDPointArray plan;
  ConvertVectorArrToDPointArr(plan, m_arrTop);
  double twice = 0.0;
  for (INT_PTR i = 0; i < plan.GetSize(); ++i) {
    const CDPoint a = plan.GetAt(i), b = plan.GetAt((i + 1) % plan.GetSize());
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice / 2.0) != 0.0 ? TRUE : FALSE;
}

void CQzEttPlate::RemoveSameNextPoint(CVectorArray& points) {
  // A lone point has no neighbour to be the same as.
  for (INT_PTR i = 0; i < points.GetSize() && points.GetSize() >= 2;) {
    const INT_PTR next = (i + 1) % points.GetSize();
    if ((points.GetAt(i) - points.GetAt(next)).GetLength() < kSamePoint) {
      // The index stays put, so the next point that moves into this place is tested as well. The
      // last point is compared with the first, which removes a repeated closing point.
      points.RemoveAt(i);
    } else {
      ++i;
    }
  }
}

// Works on the top working outline, so RegenVertex has to run first. Only the centre is tested: a
// hole whose rim crosses the outline stays. Slotted holes carry the circle type too, while outline
// holes are kept.
void CQzEttPlate::ModifyHoleArr() {
  // Without a working outline every round hole would count as outside.
  if (m_arrVertexTop.GetSize() < 3) return;
  const CVector n = m_arrVertexTop.GetNormal(0);
  // Runs backwards so that a removal does not shift the holes still to be visited.
  for (INT_PTR h = m_arrPlateHole.GetSize() - 1; h >= 0; --h) {
    const CQzHole& hole = m_arrPlateHole.ElementAt(h);
    if (hole.m_nType != CQzHole::HOLE_CIRCLE) continue;
    if (!m_arrVertexTop.IsInnerPoint(hole.m_vCenter, nullptr, n, FALSE)) m_arrPlateHole.RemoveAt(h);
  }
}
