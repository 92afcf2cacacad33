// The plate towards material lists, the views and the editing actions:
// measures, range and iteration, outlines for clashes, picking, window and
// fence selection, the three snaps, moves, turns, scaling and grip edits.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "frame/entity/CubeRange.h"
#include "frame/manager/QzEttManage.h"
#include "frame/entity/SnapPointsChange.h"
#include "frame/manager/QzIterator.h"
#include "frame/plate/QzEttPlate.h"
#include "geometry/Outline.h"
#include "geometry/PlanLines.h"
#include "geometry/SpaceLines.h"

namespace {

// A candidate of the top-edge near snap lies this close to its edge.
const double kOnSegment = 0.00001;
// ... and is seen this close to the line of sight.
const double kNearPixels = 5.0;
// A bottom-edge near snap takes closest points this close to each other.
const double kNearBottom = 0.01;
// Grip points match within this.
const double kGripTolerance = 0.0001;

// The sum of cross products is twice the signed area, so 4 by 3 corners (0,0), (4,0), (4,3), (0,3)
// give 0 + 12 + 12 + 0 = 24 and the result 12. The modulo closes the outline, so the first point
// need not be repeated at the end. The absolute value makes the running direction irrelevant, and
// fewer than three points give 0.
double ShoelaceArea(const CDPointArray& points) {
  double twice = 0.0;
  const INT_PTR n = points.GetSize();
  for (INT_PTR i = 0; i < n; ++i) {
    const CDPoint a = points.GetAt(i), b = points.GetAt((i + 1) % n);
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice / 2.0);
}

// A point carried to its window pixel and back onto the near plane: the
// plane in which the snaps compare distances.
CVector InView(const CQzEttManage& manage, const CVector& p) {
  return manage.ClientToExt(manage.ExtToClient(p, -1), 0, -1);
}

// Widens integer pixels to doubles, the point type GetCrossSegToSeg works on in IsFence.
CDPoint Plan(const CPoint& p) { return CDPoint(p.x, p.y); }

// In doubles: a point far off screen projects to INT_MIN, and the int
// difference would overflow.
double PixelDistance(const CPoint& a, const CPoint& b) {
  return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

// The snap protocol with the caller: the first candidate is taken while
// first is set (which clears it, and only that makes the snap's answer
// TRUE); a later one only when strictly nearer pick in the window.
class SnapBest {
 public:
  // Both best and first are held by reference, so the caller's variables change as candidates are
  // offered. Handing the same pair to the next entity lets its points compete with the best found
  // so far.
  SnapBest(const CQzEttManage& manage, const CVector& pick, CVector& best, int& first)
      : m_manage(manage), m_pick(pick), m_best(best), m_first(first) {}

  // Candidates must already be less the view's centre, as the three snaps pass them, because they
  // are compared with pick and with the stored best in that frame.
  void Offer(const CVector& q) {
    const CVector qView = InView(m_manage, q);
    // While first is set, the stored best may hold anything: the candidate is taken below whatever
    // this distance turns out to be.
    const CVector bestView = InView(m_manage, m_best);
    if (m_first != 0) {
      m_best = q;
      m_first = 0;
      m_cleared = TRUE;
    }
    // After a first take this test still uses the distance of the old best, but it could only
    // assign the same point again.
    if ((bestView - m_pick).GetLength() > (qView - m_pick).GetLength()) m_best = q;
  }
  // FALSE does not mean that the best point is unchanged: with first already cleared by an earlier
  // entity, a nearer candidate still replaces it.
  BOOL Cleared() const { return m_cleared; }

 private:
  const CQzEttManage& m_manage;
  const CVector m_pick;
  CVector& m_best;
  int& m_first;
  BOOL m_cleared = FALSE;
};

// The qualified call reaches the base array's GetAt, which hands out the stored element pointer
// instead of the point's value. The pointer is good only as long as the array keeps that element.
CVector* StoredPoint(CVectorArray& points, INT_PTR i) { return static_cast<CVector*>(points.qz::PtrArray::GetAt(i)); }

}  // namespace

// ---------------------------------------------------------------------------
// Measures

double CQzEttPlate::GetArea(double& width, double& height) {
  // The result is the product of the two sizes from GetRectInfo, not the area inside the outline,
  // which GetNetArea measures. Both sizes also go back to the caller.
  CDPointArray plan;
  ConvertVectorArrToDPointArr(plan, m_arrBase);
  const CDPoint size = GetRectInfo(plan, TRUE, 4, TRUE, CDPoint(0.0, 0.0));
  width = size.x;
  height = size.y;
  return width * height;
}

// Works in plan: only x and y of the base outline and of the holes count. Outline holes alone are
// subtracted, each as a positive area, so it does not matter which way round a hole runs.
double CQzEttPlate::GetNetArea() {
  CDPointArray plan;
  ConvertVectorArrToDPointArr(plan, m_arrBase);
  double area = ShoelaceArea(plan);
  for (INT_PTR h = 0; h < m_arrPlateHole.GetSize(); ++h) {
    const CQzHole& hole = m_arrPlateHole.ElementAt(h);
    if (hole.m_nType != CQzHole::HOLE_OUTLINE) continue;
    CDPointArray holePlan;
    for (INT_PTR i = 0; i < hole.m_arrVertex.GetSize(); ++i) {
      const CVector p = hole.m_arrVertex.GetAt(i);
      holePlan.Add(CDPoint(p.x, p.y));
    }
    area -= ShoelaceArea(holePlan);
  }
  return area;
}

double CQzEttPlate::GetVolume(int) { return GetNetArea() * m_dThickness; }

// The density must be per cubic unit of the model's own length unit, since the volume is not
// converted.
double CQzEttPlate::GetWeight(int flag, double density) { return GetVolume(flag) * density; }

double CQzEttPlate::GetSurfaceArea(int) {
  double perimeter = 0.0;
  const INT_PTR n = m_arrTop.GetSize();
  for (INT_PTR i = 0; i < n; ++i) perimeter += (m_arrTop.GetAt((i + 1) % n) - m_arrTop.GetAt(i)).GetLength();
  return 2.0 * GetNetArea() + perimeter * m_dThickness;
}

// ---------------------------------------------------------------------------
// Views and lists

void CQzEttPlate::GetRange(CCubeRange& range) {
  for (INT_PTR i = 0; i < m_arrTop.GetSize(); ++i) range.Apply(m_arrTop.GetAt(i));
}

void CQzEttPlate::GetIterator(CQzIterator& iterator, int mode) {
  // Any other mode leaves the iterator's list as it was, without emptying it.
  if (mode != 0) return;
  iterator.m_list.RemoveAll();
  for (CVectorArray* outline : {&m_arrTop, &m_arrBottom}) {
    // The list gets pointers to the plate's own points, top outline first and then bottom, so
    // writing through the iterator edits the plate itself.
    for (INT_PTR i = 0; i < outline->GetSize(); ++i) iterator.m_list.AddTail(StoredPoint(*outline, i));
  }
}

BOOL CQzEttPlate::GetPolygonArray(QzPolygonArray& polygons, int) {
  polygons.push_back(m_arrTop);
  polygons.push_back(m_arrBottom);
  return TRUE;
}

void CQzEttPlate::GetBoundLineArray(QzLinePairArray& lines, int) {
  // Both outlines are cut to the shorter count, and the modulo closes each at that count. Two
  // outlines of four points append four top edges and then four bottom ones; if either is empty,
  // nothing is appended.
  const INT_PTR k = std::min(m_arrTop.GetSize(), m_arrBottom.GetSize());
  for (const CVectorArray* outline : {&m_arrTop, &m_arrBottom}) {
    for (INT_PTR i = 0; i < k; ++i) lines.emplace_back(outline->GetAt(i), outline->GetAt((i + 1) % k));
  }
}

// Offers the base outline's points, the same ones MoveOnePoint compares with its from point.
void CQzEttPlate::GetSnapMovePointArray(CVectorArray& points) {
  for (INT_PTR i = 0; i < m_arrBase.GetSize(); ++i) points.Add(m_arrBase.GetAt(i));
}

// ---------------------------------------------------------------------------
// Picking and selection

BOOL CQzEttPlate::GetPickPoint(CVector origin, CVector direction, CVector& pick) {
  // The faces are tried first and the sides last; pick is written only on a hit, so a miss leaves
  // the caller's value alone.
  if (m_arrTop.GetSize() == 0) return FALSE;
  BOOL hit = FALSE;
  CVector at;
  const CVector nTop = m_arrTop.GetNormal(0);
  if (GetCrossLineToPlane(m_arrTop.GetAt(0), nTop, origin, direction, &at) &&
      m_arrTop.IsInnerPoint(at, nullptr, nTop, FALSE)) {
    pick = at;
    hit = TRUE;
  }
  // The lower face wins only when nearer the origin: looking straight down from z = 10 at faces at
  // z = 1 and z = 0, the distances are 9 and 10, and the top hit stays.
  if (m_arrBottom.GetSize() > 0) {
    const CVector nBottom = m_arrBottom.GetNormal(0);
    if (GetCrossLineToPlane(m_arrBottom.GetAt(0), nBottom, origin, direction, &at) &&
        m_arrBottom.IsInnerPoint(at, nullptr, nBottom, FALSE) &&
        (!hit || (at - origin).GetLength() < (pick - origin).GetLength())) {
      pick = at;
      hit = TRUE;
    }
  }
  // The sides join equal indices of the two outlines, so they are tested only when the counts
  // agree.
  if (m_arrTop.GetSize() != m_arrBottom.GetSize()) return hit;
  const INT_PTR n = m_arrTop.GetSize();
  for (INT_PTR i = 0; i < n; ++i) {
    const INT_PTR j = (i + 1) % n;
    CVectorArray quad;
    // The corners go along the top edge and back along the bottom one. Any other order would make
    // the quad cross itself and upset both its normal and the inner test.
    for (const CVector& p : {m_arrTop.GetAt(i), m_arrTop.GetAt(j), m_arrBottom.GetAt(j), m_arrBottom.GetAt(i)})
      quad.Add(p);
    const CVector nQuad = quad.GetNormal(0);
    // A side hit replaces the hit, nearer or not.
    if (GetCrossLineToPlane(quad.GetAt(0), nQuad, origin, direction, &at) &&
        quad.IsInnerPoint(at, nullptr, nQuad, FALSE)) {
      pick = at;
      hit = TRUE;
    }
  }
  return hit;
}

// Window selection: a single vertex outside is enough to refuse the plate. PtInRect counts the
// right and bottom borders as outside and needs a normalised rectangle, so a window dragged
// leftwards or upwards must be normalised by the caller.
BOOL CQzEttPlate::IsInRect(CRect rect) {
  if (m_pManage == nullptr) return FALSE;
  const CVector c = DrawCentre();
  for (const CVectorArray* outline : {&m_arrTop, &m_arrBottom}) {
    for (INT_PTR i = 0; i < outline->GetSize(); ++i) {
      if (!rect.PtInRect(m_pManage->ExtToClient(outline->GetAt(i) - c, -1))) return FALSE;
    }
  }
  return TRUE;
}

// Tests the fence segment against the edges of the top outline in window pixels. A fence lying
// wholly inside the outline crosses no edge and does not select the plate.
BOOL CQzEttPlate::IsFence(CPoint p1, CPoint p2) {
  if (m_pManage == nullptr) return FALSE;
  const CVector c = DrawCentre();
  const INT_PTR n = m_arrTop.GetSize();
  for (INT_PTR i = 0; i < n; ++i) {
    const CPoint a = m_pManage->ExtToClient(m_arrTop.GetAt(i) - c, -1);
    const CPoint b = m_pManage->ExtToClient(m_arrTop.GetAt((i + 1) % n) - c, -1);
    CDPoint crossing;
    if (GetCrossSegToSeg(Plan(a), Plan(b), Plan(p1), Plan(p2), &crossing)) return TRUE;
  }
  return FALSE;
}

// ---------------------------------------------------------------------------
// Snaps

BOOL CQzEttPlate::GetOsnapEndPoint(CVector pick, CVector& out, int& first) {
  if (m_pManage == nullptr) return FALSE;
  const CVector c = DrawCentre();
  SnapBest best(*m_pManage, pick, out, first);
  for (const CVectorArray* outline : {&m_arrTop, &m_arrBottom}) {
    for (INT_PTR i = 0; i < outline->GetSize(); ++i) best.Offer(outline->GetAt(i) - c);
  }
  // Hole points on both faces: half the thickness either way along the
  // hole's own normal, as the outline drawing places the hole loops.
  for (INT_PTR h = 0; h < m_arrPlateHole.GetSize(); ++h) {
    const CVectorArray& outline = m_arrPlateHole.ElementAt(h).m_arrVertex;
    // Taken anew for each hole, since a hole may run the other way round from its neighbour;
    // offering both signs makes the direction of the normal irrelevant.
    const CVector half = outline.GetNormal(0) * (m_dThickness / 2.0);
    for (INT_PTR i = 0; i < outline.GetSize(); ++i) {
      best.Offer(outline.GetAt(i) + half - c);
      best.Offer(outline.GetAt(i) - half - c);
    }
  }
  return best.Cleared();
}

BOOL CQzEttPlate::GetOsnapMidPoint(CVector pick, CVector& out, int& first) {
  if (m_pManage == nullptr) return FALSE;
  const CVector c = DrawCentre();
  SnapBest best(*m_pManage, pick, out, first);
  const INT_PTR nTop = m_arrTop.GetSize(), nBottom = m_arrBottom.GetSize();
  for (INT_PTR i = 0; i < nTop; ++i) {
    best.Offer((m_arrTop.GetAt(i) + m_arrTop.GetAt((i + 1) % nTop)) / 2.0 - c);
    // Each outline wraps at its own count, so the closing edge is right for both even when they
    // differ in length.
    if (i < nBottom) best.Offer((m_arrBottom.GetAt(i) + m_arrBottom.GetAt((i + 1) % nBottom)) / 2.0 - c);
  }
  // Takes the bottom edges left over when the bottom outline is longer: with 4 top and 6 bottom
  // points, the loop above offers bottom edges 0 to 3 and this one 4 and 5.
  for (INT_PTR i = nTop; i < nBottom; ++i)
    best.Offer((m_arrBottom.GetAt(i) + m_arrBottom.GetAt((i + 1) % nBottom)) / 2.0 - c);
  return best.Cleared();
}

BOOL CQzEttPlate::GetOsnapNearPoint(CVector pick, CVector& out, int& first, HWND wnd) {
  if (m_pManage == nullptr) return FALSE;
  const CVector c = DrawCentre();
  // The line of sight runs through pick in this direction; each edge is compared with it in space,
  // not in the window.
  const CVector sight = m_pManage->GetNormalByDepth(wnd, 2, 0, -1);
  SnapBest best(*m_pManage, pick, out, first);
  for (const CVectorArray* outline : {&m_arrTop, &m_arrBottom}) {
    const bool top = outline == &m_arrTop;
    const INT_PTR n = outline->GetSize();
    for (INT_PTR i = 0; i < n; ++i) {
      const CVector s = outline->GetAt(i) - c;
      const CVector e = outline->GetAt((i + 1) % n) - c;
      CVector onEdge, onSight;
      // Gives the closest pair of points, one on the edge's endless line and one on the line of
      // sight; an edge without such a pair is passed over.
      if (!GetNearestLineToLine(s, (e - s).Unit(), pick, sight, &onEdge, &onSight)) continue;
      if (!top) {
        // The bottom edges take the point of the edge's line, without a
        // test against the segment.
        if (EQUAL_Vec(onEdge, onSight, kNearBottom)) best.Offer(onEdge);
        continue;
      }
      if (PixelDistance(m_pManage->ExtToClient(onEdge, -1), m_pManage->ExtToClient(onSight, -1)) >= kNearPixels)
        continue;
      // The pair was found on the edge's endless line, so it may lie beyond the corners. One of
      // the two points must fall on the segment itself, and the one closer to the segment is
      // offered.
      const double dEdge = GetDistPointToSeg(onEdge, s, e);
      const double dSight = GetDistPointToSeg(onSight, s, e);
      if (!(dEdge < kOnSegment || dSight < kOnSegment)) continue;
      best.Offer(dEdge < dSight ? onEdge : onSight);
    }
  }
  return best.Cleared();
}

// ---------------------------------------------------------------------------
// Editing

void CQzEttPlate::Move(const CVector& move) {
  // The object must have a name: an unnamed temporary would be destroyed at the end of this
  // statement, not after the edit. The other editing methods hold it the same way.
  const qz::SnapPointsChange snapPointsChange(this);
  m_arrBase.Move(move);
  m_arrTop.Move(move);
  m_arrBottom.Move(move);
  // Holes keep absolute coordinates of their own, so they have to be carried along or they would
  // stay behind when the plate moves.
  for (INT_PTR h = 0; h < m_arrPlateHole.GetSize(); ++h) {
    CQzHole& hole = m_arrPlateHole.ElementAt(h);
    hole.m_vCenter += move;
    hole.m_arrVertex.Move(move);
  }
}

void CQzEttPlate::Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) {
  const qz::SnapPointsChange snapPointsChange(this);
  m_arrBase.Rotate(centre, axis, cosSin);
  m_arrTop.Rotate(centre, axis, cosSin);
  m_arrBottom.Rotate(centre, axis, cosSin);
  // Directions turn about the zero point, not about centre, or they would pick up an offset. For a
  // quarter turn about z with centre (10,0,0), the normal (1,0,0) becomes (0,1,0); turned about
  // centre it would become (10,-9,0).
  const CVector origin;
  for (INT_PTR h = 0; h < m_arrPlateHole.GetSize(); ++h) {
    CQzHole& hole = m_arrPlateHole.ElementAt(h);
    hole.m_vCenter = hole.m_vCenter.Rotate(centre, axis, cosSin);
    hole.m_arrVertex.Rotate(centre, axis, cosSin);
    hole.m_vNormal = hole.m_vNormal.Rotate(origin, axis, cosSin);
  }
  m_vSlotDirection = m_vSlotDirection.Rotate(origin, axis, cosSin);
}

// Scales about the coordinate origin instead of shifting, so the plate's position changes along
// with its size. With factor 0.001, a corner at (1000,0,0) goes to (1,0,0) and a thickness of 20
// to 0.02. Every length member must take the same factor, while directions such as the hole
// normals are left alone.
void CQzEttPlate::Translate(double factor) {
  const qz::SnapPointsChange snapPointsChange(this);
  for (CVectorArray* outline : {&m_arrBase, &m_arrTop, &m_arrBottom, &m_arrVertexTop, &m_arrVertexBottom}) {
    for (INT_PTR i = 0; i < outline->GetSize(); ++i) outline->SetAt(i, outline->GetAt(i) * factor);
  }
  m_dThickness *= factor;
  m_dOffsetDistance *= factor;
  m_dSdnfPointValue1 *= factor;
  m_dSdnfPointValue2 *= factor;
  m_dSlotLength *= factor;
  for (int i = 0; i < m_arrAttrib.GetSize(); ++i) m_arrAttrib[i].dValue[0] *= factor;
  for (INT_PTR h = 0; h < m_arrPlateHole.GetSize(); ++h) {
    CQzHole& hole = m_arrPlateHole.ElementAt(h);
    hole.m_vCenter *= factor;
    for (CVectorArray* outline : {&hole.m_arrVertex, &hole.m_arrVertex2}) {
      for (INT_PTR i = 0; i < outline->GetSize(); ++i) outline->SetAt(i, outline->GetAt(i) * factor);
    }
    hole.m_dRadius *= factor;
    hole.m_dSlotLength *= factor;
  }
}

// The from point is a copy, so the matching below keeps using the old grip position while the
// stored points change.
void CQzEttPlate::MoveOnePoint(CVector from, CVector& to, int) {
  const qz::SnapPointsChange snapPointsChange(this);
  for (INT_PTR i = 0; i < m_arrBase.GetSize(); ++i) {
    const CVector base = m_arrBase.GetAt(i);
    if (!EQUAL_Vec(base, from, kGripTolerance)) continue;
    // Distance and unit direction together give the base point's shift, which the top and bottom
    // corners of the same index then take. Base (0,0,0) dragged to (3,4,0) gives 5 and
    // (0.6,0.8,0), so a top corner at (0,0,1) lands on (3,4,1).
    const double d = (base - to).GetLength();
    const CVector u = (to - base).Unit();
    m_arrBase.SetAt(i, to);
    if (i < m_arrTop.GetSize()) m_arrTop.SetAt(i, m_arrTop.GetAt(i) + u * d);
    if (i < m_arrBottom.GetSize()) m_arrBottom.SetAt(i, m_arrBottom.GetAt(i) + u * d);
    // Only the first matching corner moves; the holes are still searched afterwards.
    break;
  }
  for (INT_PTR h = 0; h < m_arrPlateHole.GetSize(); ++h) {
    CQzHole& hole = m_arrPlateHole.ElementAt(h);
    if (hole.m_nType == CQzHole::HOLE_CIRCLE) {
      if (!EQUAL_Vec(hole.m_vCenter, from, kGripTolerance)) continue;
      // A circle is grabbed by its centre and set up again there with its normal and radius kept.
      hole.SetCircleHole(to, hole.m_vNormal, hole.m_dRadius);
      break;
    }
    for (INT_PTR i = 0; i < hole.m_arrVertex.GetSize(); ++i) {
      if (!EQUAL_Vec(hole.m_arrVertex.GetAt(i), from, kGripTolerance)) continue;
      hole.m_arrVertex.SetAt(i, to);
      break;
    }
  }
  // Runs even when no point matched. ExcuteCallList does not build a list that already exists, so
  // without this call the old shape could stay on screen.
  RecreateCallList(-1);
}
