// The member's clash test, face polygons and bound lines.
//
// Against another member the axes are tried first, which is cheaper than
// the faces and catches members that meet end to end. Parallel members
// (directions equal within 0.001; opposite ones are not parallel) clash on
// the axis test only when they are collinear: the other's axis must pass
// within max(tolerance, plant tolerance) of this member's start, and that
// start must lie inside the other's span (f - L < 0, f the distance to the
// other's farther end, L its length). Members side by side are left to the
// face test like every other case.
#include <algorithm>

#include "frame/member/MemberOutlines.h"
#include "frame/member/QzEttElement.h"
#include "geometry/SpaceLines.h"

namespace {

const double kParallel = 0.001;

// The distance from p to the line through a and b (to a when they coincide).
double DistanceToLine(const CVector& p, const CVector& a, const CVector& b) {
  const CVector d = (b - a).Unit();
  if (d.IsZero()) return (p - a).GetLength();
  return (p - GetPerpendicularFoot(p, a, d)).GetLength();
}

}  // namespace

BOOL CQzEttElement::CrashCheck(CQzEntityObj* other, double tolerance, double* depth) {
  if (other == nullptr || other == this || m_bCrash) return FALSE;
  CQzEttElement* member = other->m_nEttType == ENT_ELEMENT ? dynamic_cast<CQzEttElement*>(other) : nullptr;
  if (member != nullptr) {
    const CVector s1 = GetPosStt(TRUE, TRUE);
    const CVector e1 = GetPosEnd(TRUE, TRUE);
    const CVector s2 = member->GetPosStt(TRUE, TRUE);
    const CVector e2 = member->GetPosEnd(TRUE, TRUE);
    double measure = 0.0;
    bool clash = false;
    if (!EQUAL_Vec(GetDirection(TRUE), member->GetDirection(TRUE), kParallel)) {
      measure = GetDistSegToSeg(s1, e1, s2, e2);
      clash = measure <= tolerance;
    } else {
      const double toStt = (s1 - s2).GetLength();
      const double toEnd = (s1 - e2).GetLength();
      const double farther = toEnd > toStt ? toEnd : toStt;
      measure = farther - (e2 - s2).GetLength();
      clash = measure < 0.0 && DistanceToLine(s1, s2, e2) <= std::max(tolerance, m_dTolerancePlant);
    }
    if (clash) {
      if (depth != nullptr) *depth = measure;
      m_bCrash = TRUE;
      member->m_bCrash = TRUE;
      return TRUE;
    }
  }
  return CQzEntityObj::CrashCheck(other, tolerance, depth);
}

namespace {

// The member's two end outlines, or the two placed bounding rectangles.
void EndOutlines(CQzEttElement& member, int flag, CVectorArray& stt, CVectorArray& end) {
  if (flag == 0) {
    stt = member.m_vArrSectionStt;
    end = member.m_vArrSectionEnd;
  } else {
    member.GetVertexRectangleSection(stt, end);
  }
}

}  // namespace

BOOL CQzEttElement::GetPolygonArray(QzPolygonArray& polygons, int flag) {
  CVectorArray stt;
  CVectorArray end;
  EndOutlines(*this, flag, stt, end);
  polygons.push_back(stt);
  polygons.push_back(end);
  qz::AppendSideQuads(stt, end, polygons);
  return TRUE;
}

void CQzEttElement::GetBoundLineArray(QzLinePairArray& lines, int flag) {
  CVectorArray stt;
  CVectorArray end;
  EndOutlines(*this, flag, stt, end);
  for (const CVectorArray* outline : {&stt, &end}) {
    for (INT_PTR i = 0; i + 1 < outline->GetSize(); ++i) lines.emplace_back(outline->GetAt(i), outline->GetAt(i + 1));
  }
  // Both outlines are closed, so with flag 0 the last longitudinal edge
  // repeats the first; the rectangles leave it out.
  INT_PTR n = std::min(stt.GetSize(), end.GetSize());
  if (flag != 0) --n;
  for (INT_PTR i = 0; i < n; ++i) lines.emplace_back(stt.GetAt(i), end.GetAt(i));
}
