// The member's object snaps. Candidates are display points (model less the
// current view's centre); each is taken by the one rule of
// qz::TakeNearerInView: the first while first is set, later ones only when
// strictly nearer to the pick point on the view plane. The view's context
// must be current.
#include "frame/entity/ViewSnap.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "geometry/SpaceLines.h"

namespace {

// Two points this close in the window are one.
const double kSegmentTolerance = 0.00001;
// Axes that pass this close meet.
const double kCrossTolerance = 0.0001;

// The near-point candidate on segment a-b for the line of sight through
// sight (on the view plane) along dir: false when the segment is seen
// end-on or has no length, when the nearest points lie 5 pixels or more
// apart on screen, or when neither lies on the segment.
bool NearOnSegment(const CQzEttManage& manage, const CVector& a, const CVector& b, const CVector& sight,
                   const CVector& dir, CVector& candidate) {
  // q is the nearest point on the segment's line, r the one on the line of sight.
  CVector q;
  CVector r;
  if (!GetNearestLineToLine(a, (b - a).Unit(), sight, dir, &q, &r)) return false;
  if (!qz::MeetInView(manage, q, r)) return false;
  // The nearest points come from lines given by point and direction, so their distance to the
  // segment itself shows whether they fall between a and b. One of the two within the tolerance is
  // enough.
  const double du = GetDistPointToSeg(q, a, b);
  const double dr = GetDistPointToSeg(r, a, b);
  if (du >= kSegmentTolerance && dr >= kSegmentTolerance) return false;
  // The point closer to the segment wins, and a tie goes to r: with du 0 and dr 0.4 the candidate
  // is q, with both 0 it is r.
  candidate = dr <= du ? r : q;
  return true;
}

}  // namespace

BOOL CQzEttElement::GetOsnapEndPoint(CVector pick, CVector& out, int& first) {
  if (m_pManage == nullptr) return FALSE;
  const CVector centre = m_pManage->GetcbCenterVector(-1);
  BOOL taken = FALSE;
  // Both ends go through the same out and first, so the second call competes with whatever the
  // first one left there, including a candidate from an earlier entity.
  if (qz::TakeNearerInView(*m_pManage, pick, GetPosStt(0, 0) - centre, out, first)) taken = TRUE;
  if (qz::TakeNearerInView(*m_pManage, pick, GetPosEnd(0, 0) - centre, out, first)) taken = TRUE;
  return taken;
}

BOOL CQzEttElement::GetOsnapEndPointBound(CVector pick, CVector& out, int& first) {
  if (m_pManage == nullptr) return FALSE;
  const CVector centre = m_pManage->GetcbCenterVector(-1);
  const CVectorArray s = GetSectionVertexArr(TRUE);
  const CVectorArray e = GetSectionVertexArr(FALSE);
  BOOL taken = FALSE;
  // The start outline drives the loop. The bound check on e allows for a shorter end outline;
  // vertices it has beyond the start outline's count are not offered.
  for (INT_PTR i = 0; i < s.GetSize(); ++i) {
    if (qz::TakeNearerInView(*m_pManage, pick, s.GetAt(i) - centre, out, first)) taken = TRUE;
    if (i < e.GetSize() && qz::TakeNearerInView(*m_pManage, pick, e.GetAt(i) - centre, out, first)) taken = TRUE;
  }
  return taken;
}

BOOL CQzEttElement::GetOsnapMidPoint(CVector pick, CVector& out, int& first) {
  if (m_pManage == nullptr) return FALSE;
  // The centre is taken off once, after averaging: ends at 2 and 6 with centre 1 give 4 - 1 = 3.
  const CVector mid = (GetPosStt(0, 0) + GetPosEnd(0, 0)) / 2.0 - m_pManage->GetcbCenterVector(-1);
  return qz::TakeNearerInView(*m_pManage, pick, mid, out, first) ? TRUE : FALSE;
}

BOOL CQzEttElement::GetOsnapNearPoint(CVector pick, CVector& out, int& first, HWND wnd) {
  if (m_pManage == nullptr) return FALSE;
  const CVector centre = m_pManage->GetcbCenterVector(-1);
  // The pick point is put on the view plane first, and the same point then serves as the start of
  // the line of sight and as the point that distances are compared with.
  const CVector sight = qz::InView(*m_pManage, pick);
  const CVector dir = m_pManage->GetNormalByDepth(wnd, 2, 0, -1);
  CVector candidate;
  if (!NearOnSegment(*m_pManage, GetPosStt(0, 0) - centre, GetPosEnd(0, 0) - centre, sight, dir, candidate))
    return FALSE;
  return qz::TakeNearerInView(*m_pManage, sight, candidate, out, first) ? TRUE : FALSE;
}

BOOL CQzEttElement::GetOsnapNearPointBound(CVector pick, CVector& out, int& first, HWND wnd) {
  if (m_pManage == nullptr) return FALSE;
  const CVectorArray s = GetSectionVertexArr(TRUE);
  const CVectorArray e = GetSectionVertexArr(FALSE);
  const INT_PTR n = s.GetSize();
  // The lengthwise edges pair vertex i of one outline with vertex i of the other, so outlines with
  // different counts give no snap at all.
  if (n != e.GetSize()) return FALSE;
  const CVector centre = m_pManage->GetcbCenterVector(-1);
  const CVector sight = qz::InView(*m_pManage, pick);
  const CVector dir = m_pManage->GetNormalByDepth(wnd, 2, 0, -1);
  BOOL taken = FALSE;
  // The edges share out, first and taken through the reference capture, so each one competes with
  // the best found so far. An edge that is rejected leaves all three as they were.
  auto edge = [&](const CVector& a, const CVector& b) {
    CVector candidate;
    if (!NearOnSegment(*m_pManage, a - centre, b - centre, sight, dir, candidate)) return;
    if (qz::TakeNearerInView(*m_pManage, sight, candidate, out, first)) taken = TRUE;
  };
  // The remainder closes the outline: with n = 4, i = 3 joins vertex 3 to vertex 0. The start
  // outline, the end outline and the lengthwise edges follow in turn; with n = 0 none of the loops
  // runs and the result is FALSE.
  for (INT_PTR i = 0; i < n; ++i) edge(s.GetAt(i), s.GetAt((i + 1) % n));
  for (INT_PTR i = 0; i < n; ++i) edge(e.GetAt(i), e.GetAt((i + 1) % n));
  for (INT_PTR i = 0; i < n; ++i) edge(s.GetAt(i), e.GetAt(i));
  return taken;
}

BOOL CQzEttElement::GetOsnapPerPoint(CVector pick, CVector& out, int& first, CVector base, HWND wnd, LONG viewKind,
                                     LONG viewType) {
  if (m_pManage == nullptr) return FALSE;
  const CVector centre = m_pManage->GetcbCenterVector(-1);
  const CVector a = GetPosStt(0, 0) - centre;
  const CVector u = (GetPosEnd(0, 0) - centre - a).Unit();
  const CVector n = m_pManage->GetNormalByDepth(wnd, viewKind, viewType, -1);
  // A cosine of 0 and a sine of 1 turn the axis direction a quarter about the view normal, which
  // gives the direction that looks perpendicular to the member in this view.
  const CVector w = u.Rotate(CVector(), n, CDPoint(0.0, 1.0));
  CVector onAxis;
  CVector foot;
  // base is used as it comes, so it must be a display point like a. The foot lies on the line
  // through base: for an axis along x through the origin, seen along z, base (3, 4, 0) gives the
  // foot (3, 0, 0).
  if (!GetNearestLineToLine(a, u, base, w, &onAxis, &foot)) return FALSE;
  return qz::TakeNearerInView(*m_pManage, pick, foot, out, first) ? TRUE : FALSE;
}

BOOL CQzEttElement::GetOsnapCrossPoint(CQzEntityObj* other, CVector pick, CVector& out, int& first) {
  // The member itself is refused, since its axis cannot cross itself. The kind test is followed by
  // a dynamic_cast, so a kind value alone does not let an object through.
  if (m_pManage == nullptr || other == nullptr || other == this || !other->is(ENT_ELEMENT)) return FALSE;
  const CQzEttElement* member = dynamic_cast<const CQzEttElement*>(other);
  if (member == nullptr) return FALSE;
  const CVector otherStart = member->GetPosStt(0, 0);
  CVector onThis;
  CVector onOther;
  // Works in model coordinates and takes the centre off only for the candidate. The ends are not
  // tested, so axes that meet beyond a member's end also give a snap.
  if (!GetNearestLineToLine(GetPosStt(0, 0), GetDirection(0), otherStart, (member->GetPosEnd(0, 0) - otherStart).Unit(),
                            &onThis, &onOther))
    return FALSE;
  // Written as a negated comparison so that a distance that is not a number is refused too.
  if (!((onThis - onOther).GetLength() < kCrossTolerance)) return FALSE;
  const CVector candidate = onOther - m_pManage->GetcbCenterVector(-1);
  return qz::TakeNearerInView(*m_pManage, pick, candidate, out, first) ? TRUE : FALSE;
}

BOOL CQzEttElement::GetOsnapHVCrossPoint(CVector linePoint, CVector lineDir, CVector pick, CVector& out, int& first,
                                         LONG flags) {
  // Bit 0x100 hands the whole request to the solid's version, before the member's own model check.
  if ((flags & 0x100) != 0) return CQzEttSolid::GetOsnapHVCrossPoint(linePoint, lineDir, pick, out, first, flags);
  if (m_pManage == nullptr) return FALSE;
  const CVector centre = m_pManage->GetcbCenterVector(-1);
  const CVector a = GetPosStt(0, 0);
  CVector onLine;
  CVector onGiven;
  if (!GetNearestLineToLine(a, (GetPosEnd(0, 0) - a).Unit(), linePoint, lineDir, &onLine, &onGiven)) return FALSE;
  // The meeting is judged on screen and not in space, unlike the member crossing above, so two
  // lines at different depths can still give a snap. The point taken is the one on the member's
  // axis.
  if (!qz::MeetInView(*m_pManage, onLine - centre, onGiven - centre)) return FALSE;
  return qz::TakeNearerInView(*m_pManage, pick, onLine - centre, out, first) ? TRUE : FALSE;
}
