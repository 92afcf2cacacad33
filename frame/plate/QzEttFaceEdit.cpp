// The face towards the views and the editing actions: moves, single-point
// edits, picking, window and fence selection, object snaps and the clash
// polygons.
#include "frame/plate/QzEttFace.h"

#include <cmath>
#include <initializer_list>

#include "frame/entity/ViewSnap.h"
#include "frame/entity/SnapPointsChange.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzIterator.h"
#include "geometry/PlanLines.h"
#include "geometry/SpaceLines.h"

namespace {

// A candidate of the nearest-point snap lies this close to its segment.
const double kOnSegment = 0.00001;
// The nearest-point snap takes a segment seen this close to the line of sight.
const double kNearPixels = 5.0;

// Returns a writable curve even from a const array; the move methods use it to edit edges in
// place.
CQzGeoCurve& Curve(const CQzEttEdgeArray& edges, INT_PTR i) { return edges.ElementAt(i)->m_Curve; }

using qz::InView;

// In doubles: a point far off screen projects to INT_MIN, and the int
// difference would overflow.
double PixelDistance(const CPoint& a, const CPoint& b) {
  return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

CDPoint Plan(const CPoint& p) { return CDPoint(p.x, p.y); }

// Each coordinate of a lies within the plant tolerance of b's; z is left
// out for the plan test.
bool WithinPlant(const CVector& a, const CVector& b, bool withZ) {
  const double t = CQzEntityObj::m_dTolerancePlant;
  return std::fabs(a.x - b.x) <= t && std::fabs(a.y - b.y) <= t && (!withZ || std::fabs(a.z - b.z) <= t);
}

}  // namespace

// The normals stay as they are, since a translation does not change directions.
void CQzEttFace::Move(const CVector& move) {
  const qz::SnapPointsChange snapPointsChange(this);
  m_arrVector.Move(move);
  for (INT_PTR i = 0; i < m_arrBoundary.GetSize(); ++i) Curve(m_arrBoundary, i).Move(move);
}

void CQzEttFace::Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) {
  const qz::SnapPointsChange snapPointsChange(this);
  m_arrVector.Rotate(centre, axis, cosSin);
  for (INT_PTR i = 0; i < m_arrBoundary.GetSize(); ++i) Curve(m_arrBoundary, i).RotateAsAxis(centre, axis, cosSin);
  // Works from the mesh points, so they must be rotated first.
  CalcVectorNormal();
}

// from is taken by value: if it came from one of this face's own edge ends, the loop would
// otherwise overwrite the point it compares with.
void CQzEttFace::MoveOnePoint(CVector from, CVector& to, int) {
  const qz::SnapPointsChange snapPointsChange(this);
  for (INT_PTR i = 0; i < m_arrBoundary.GetSize(); ++i) {
    CQzGeoCurve& c = Curve(m_arrBoundary, i);
    // Start and end are tested separately. At a corner the end of one edge and the start of the
    // next both match, so both move and the boundary stays closed.
    if (EQUAL_Vec(from, c.m_vStt, m_dTolerancePlant)) c.m_vStt = to;
    if (EQUAL_Vec(from, c.m_vEnd, m_dTolerancePlant)) c.m_vEnd = to;
  }
  // Remeshing comes before the lists are rebuilt, because they are drawn from the mesh.
  ResetBoundaryArray();
  RecreateCallList(-1);
}

// The match is a box, not a sphere: with tolerance t, an end off by 0.9t in x, y and z matches
// although it is about 1.56t away. The mesh keeps its old points until ResetBoundaryArray is
// called.
void CQzEttFace::MoveEdgeNode(const CVector& from, const CVector& to) {
  const qz::SnapPointsChange snapPointsChange(this);
  for (INT_PTR i = 0; i < m_arrBoundary.GetSize(); ++i) {
    CQzGeoCurve& c = Curve(m_arrBoundary, i);
    if (WithinPlant(c.m_vStt, from, true)) c.m_vStt = to;
    if (WithinPlant(c.m_vEnd, from, true)) c.m_vEnd = to;
  }
}

// Height plays no part in the match, so ends lying above one another at p's plan position all go
// to p.z. The mesh is left as it was.
void CQzEttFace::MoveEdgeNodeOnZ(const CVector& p) {
  const qz::SnapPointsChange snapPointsChange(this);
  for (INT_PTR i = 0; i < m_arrBoundary.GetSize(); ++i) {
    CQzGeoCurve& c = Curve(m_arrBoundary, i);
    if (WithinPlant(c.m_vStt, p, false)) c.m_vStt.z = p.z;
    if (WithinPlant(c.m_vEnd, p, false)) c.m_vEnd.z = p.z;
  }
}

// In a closed chain the starts alone give each corner once; adding the ends would double them.
void CQzEttFace::GetSnapMovePointArray(CVectorArray& points) {
  for (INT_PTR i = 0; i < m_arrBoundary.GetSize(); ++i) points.Add(Curve(m_arrBoundary, i).m_vStt);
}

void CQzEttFace::GetIterator(CQzIterator& iterator, int mode) {
  if (mode != 0) return;
  iterator.m_list.RemoveAll();
  for (INT_PTR i = 0; i < m_arrBoundary.GetSize(); ++i) {
    CQzGeoCurve& c = Curve(m_arrBoundary, i);
    // These addresses point into the boundary's edges, so the list must not be used after the
    // boundary is replaced or emptied. Edits made through it bypass the setters, and the mesh
    // follows after ResetBoundaryArray.
    iterator.m_list.AddTail(&c.m_vStt);
    iterator.m_list.AddTail(&c.m_vEnd);
  }
}

// Triangles are tried in array order, so on a folded face the hit need not be the one nearest to
// origin.
BOOL CQzEttFace::GetPickPoint(CVector origin, CVector direction, CVector& pick) {
  for (INT_PTR i = 0; i < m_arrTriangle.GetSize(); ++i) {
    CVector p[3];
    GetTriangleVector(p, static_cast<LONG>(i));
    // Each triangle's own plane: a face that is not flat has no one normal.
    const CVector normal = (p[1] - p[0]).Cross(p[2] - p[0]).Unit();
    if (!GetCrossLineToPlane(p[0], normal, origin, direction, &pick)) continue;
    CVectorArray triangle;
    // The first point is repeated to close the polygon for the inside test.
    for (const CVector& q : {p[0], p[1], p[2], p[0]}) triangle.Add(q);
    if (IsInsidePointOnPolygon(triangle, pick)) return TRUE;
  }
  return FALSE;
}

BOOL CQzEttFace::IsInRect(CRect rect) {
  // Tested before the model, so a face without edges does not hinder a window selection even when
  // it belongs to no model.
  if (m_arrBoundary.GetSize() == 0) return TRUE;
  if (m_pManage == nullptr) return FALSE;
  const CVector centre = m_pManage->GetcbCenterVector(-1);
  for (INT_PTR i = 0; i < m_arrBoundary.GetSize(); ++i) {
    const CQzGeoCurve& c = Curve(m_arrBoundary, i);
    // Only the ends are tested; an arc may bulge out of the window and still count as inside.
    for (const CVector& p : {c.m_vStt, c.m_vEnd}) {
      if (!rect.PtInRect(m_pManage->ExtToClient(p - centre, -1))) return FALSE;
    }
  }
  return TRUE;
}

BOOL CQzEttFace::IsFence(CPoint p1, CPoint p2) {
  if (m_pManage == nullptr) return FALSE;
  const CVector centre = m_pManage->GetcbCenterVector(-1);
  for (INT_PTR i = 0; i < m_arrBoundary.GetSize(); ++i) {
    const CQzGeoCurve& c = Curve(m_arrBoundary, i);
    // Edges are tested as the straight line between their projected ends, arcs included.
    const CPoint end = m_pManage->ExtToClient(c.m_vEnd - centre, -1);
    const CPoint stt = m_pManage->ExtToClient(c.m_vStt - centre, -1);
    CDPoint crossing;
    if (GetCrossSegToSeg(Plan(end), Plan(stt), Plan(p1), Plan(p2), &crossing)) return TRUE;
  }
  return FALSE;
}

BOOL CQzEttFace::GetOsnapEndPoint(CVector pick, CVector& out, int& first) {
  if (m_pManage == nullptr) return FALSE;
  const CVector centre = m_pManage->GetcbCenterVector(-1);
  BOOL found = FALSE;
  for (INT_PTR i = 0; i < m_arrBoundary.GetSize(); ++i) {
    const CQzGeoCurve& c = Curve(m_arrBoundary, i);
    for (const CVector& p : {c.m_vStt, c.m_vEnd}) {
      const CVector candidate = p - centre;
      // out and first carry over from call to call, so a search over several faces keeps the best
      // candidate so far. On a tie the earlier one stays, so a corner shared by two edges is not
      // reported twice.
      if (first != 0) {
        out = candidate;
        first = 0;
        found = TRUE;
      } else if ((InView(*m_pManage, out) - pick).GetLength() > (InView(*m_pManage, candidate) - pick).GetLength()) {
        out = candidate;
        found = TRUE;
      }
    }
  }
  return found;
}

BOOL CQzEttFace::GetOsnapNearPoint(CVector pick, CVector& out, int& first, HWND wnd) {
  if (m_pManage == nullptr || m_arrBoundary.GetSize() == 0) return FALSE;
  const CVector centre = m_pManage->GetcbCenterVector(-1);
  const CVector sight = m_pManage->GetNormalByDepth(wnd, 2, 0, -1);
  const CVector cursor = InView(*m_pManage, pick);
  BOOL found = FALSE;
  for (INT_PTR i = 0; i < m_arrBoundary.GetSize(); ++i) {
    const CQzGeoCurve& c = Curve(m_arrBoundary, i);
    const CVector s = c.m_vStt - centre;
    const CVector e = c.m_vEnd - centre;
    CVector onEdge, onSight;
    // Treats the edge as an endless line, hence the segment test further down. onEdge and onSight
    // are the points where the two lines come closest.
    if (!GetNearestLineToLine(s, (e - s).Unit(), cursor, sight, &onEdge, &onSight)) continue;
    // A gap of exactly 5 pixels is rejected: offsets of 3 and 4 give 5 and fail, 3 and 3 give
    // about 4.24 and pass.
    if (PixelDistance(m_pManage->ExtToClient(onEdge, -1), m_pManage->ExtToClient(onSight, -1)) >= kNearPixels) continue;
    const double dEdge = GetDistPointToSeg(onEdge, s, e);
    const double dSight = GetDistPointToSeg(onSight, s, e);
    // Beyond the segment's ends neither point lies on it.
    if (!(dEdge < kOnSegment || dSight < kOnSegment)) continue;
    // Takes whichever point lies closer to the segment; with dEdge 0 and dSight 0.2 that is
    // onEdge. Equal distances give onSight.
    const CVector candidate = dEdge < dSight ? onEdge : onSight;
    if (first != 0) {
      out = candidate;
      first = 0;
      found = TRUE;
    } else if ((InView(*m_pManage, out) - cursor).GetLength() > (InView(*m_pManage, candidate) - cursor).GetLength()) {
      out = candidate;
      found = TRUE;
    }
  }
  return found;
}

// Appends to what polygons already holds. Unlike the polygon in GetPickPoint, these do not repeat
// their first point.
BOOL CQzEttFace::GetPolygonArray(QzPolygonArray& polygons, int) {
  for (INT_PTR i = 0; i < m_arrTriangle.GetSize(); ++i) {
    CVector p[3];
    GetTriangleVector(p, static_cast<LONG>(i));
    CVectorArray triangle;
    for (const CVector& q : p) triangle.Add(q);
    polygons.push_back(triangle);
  }
  return TRUE;
}
