// Member classification: the role code of one member, the bulk passes with
// their progress reports, and the column, post and node look-ups the rules
// rest on.
#include <cmath>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/OptimizingQuery.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzProgressBar.h"
#include "frame/member/QzEttElement.h"
#include "geometry/VectorArray.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/WaitCursor.h"

using qz::AsJoint;
using qz::AsMember;

namespace {

// Gives each member its role code, from its direction first and then from what stands at its ends.
// SetElementType does this for one member, and the bulk passes clear the old codes, call it and
// recolour. A level member's role is found through IsPosInColumn, which reads the codes of the
// vertical members, so these have to be classified before it. Several look-ups ask the query index
// while a scope is open and otherwise walk the manager's maps.
constexpr double kTolerance = 0.01;
constexpr double kBracingDegrees = 5.0;
// Starting value for the search for the lowest joint; a joint at or above this height is not
// found.
constexpr double kNoElevation = 1e9;
const double kPi = std::acos(-1.0);

// Copies the members of a map into a vector and leaves out other entities. The callers then loop
// over the copy and not over the map.
template <class Map>
std::vector<CQzEttElement*> MembersOf(const Map& map) {
  std::vector<CQzEttElement*> members;
  for (auto [key, value] : qz::Entries(map)) {
    if (CQzEttElement* m = AsMember(value)) members.push_back(m);
  }
  return members;
}

std::vector<CQzEttJoint*> JointsOf(const CQzEttManage& model) {
  std::vector<CQzEttJoint*> joints;
  for (auto [key, value] : qz::Entries(model.m_mapEttType[ENT_JOINT])) {
    if (CQzEttJoint* j = AsJoint(value)) joints.push_back(j);
  }
  return joints;
}

CDPoint Plan(const CVector& v) { return CDPoint(v.x, v.y); }

// Degrees from +X counter-clockwise in 0 to 360; 0 for a zero plan length.
double PlanDegrees(double x, double y) {
  // Example: (0, -1) has an arc cosine of 90 degrees and, y being negative, becomes 270. A
  // vertical direction may have no plan length, and the early return avoids dividing by it.
  const double length = std::sqrt(x * x + y * y);
  if (length == 0.0) return 0.0;
  // Rounding can push x / length just past 1, where acos would return NaN; the clamp prevents
  // that.
  double degrees = std::acos(std::fmax(-1.0, std::fmin(1.0, x / length))) * 180.0 / kPi;
  if (y < 0.0) degrees = 360.0 - degrees;
  return degrees;
}

}  // namespace

// Mode 0 asks for an inclined brace, any other mode for a level one. The two cannot both hold,
// since they split on |z| at kTolerance.
BOOL CQzOptimizing::IsElementBracing(const CQzEttElement* member, int mode) const {
  if (member == nullptr) return FALSE;
  const CVector d = member->GetDirection(FALSE);
  if (mode != 0) {
    if (std::fabs(d.z) > kTolerance) return FALSE;
    const double degrees = PlanDegrees(d.x, d.y);
    // A level member within 5 degrees of a plan axis is not a brace: 86 degrees is 4 from the Y
    // axis and fails, 80 passes. The 360 entry is needed for directions just below +X, such as
    // 357, which are far from 0 as numbers.
    for (double axis : {0.0, 90.0, 180.0, 270.0, 360.0}) {
      if (std::fabs(degrees - axis) <= kBracingDegrees) return FALSE;
    }
    return TRUE;
  }
  // What remains is neither level nor upright: a direction of (0.8, 0, 0.6) is a brace, (0, 0, -1)
  // is not.
  if (std::fabs(d.z) <= kTolerance) return FALSE;
  if (CQzEntityObj::EQUAL_Vec(d, CVector(0.0, 0.0, 1.0), kTolerance) ||
      CQzEntityObj::EQUAL_Vec(d, CVector(0.0, 0.0, -1.0), kTolerance))
    return FALSE;
  return TRUE;
}

// ---------------------------------------------------------------------------
// Classification

void CQzOptimizing::SetElementType(CQzEttElement* member) {
  // Composite members keep the code they have.
  if (member == nullptr || member->IsCompObj()) return;
  // Stays in place for a member that passes none of the tests below, such as one that is neither
  // vertical, a brace nor horizontal.
  member->m_nShapeType = SHAPE_UNKNOWN;
  if (member->IsVert()) {
    if (member->IsElementHasJoint()) {
      // The foot of the stack decides, not the member's own joints.
      CQzEttJoint* lowest = GetJointLowerEL(Plan(member->GetPosStt(FALSE, FALSE)));
      // A stack whose lowest joint is restrained is a column along its whole height, so an upper
      // piece counts as a column although its own joints are free. No joint at the plan position
      // gives a post.
      member->m_nShapeType = lowest != nullptr && lowest->IsRestraintJoint() ? SHAPE_COLUMN : SHAPE_POST;
    } else {
      member->m_nShapeType = SHAPE_COLUMN;
    }
    return;
  }
  // Both brace tests must precede the level test below, or a skew level member would be taken for
  // a girder or beam.
  if (IsElementBracing(member, 1)) {
    member->m_nShapeType = SHAPE_HBRACE;
    return;
  }
  if (IsElementBracing(member, 0)) {
    member->m_nShapeType = SHAPE_VBRACE;
    return;
  }
  if (!member->IsHorz()) return;
  const bool atStart = IsPosInColumn(member->GetPosStt(FALSE, FALSE)) != FALSE;
  const bool atEnd = IsPosInColumn(member->GetPosEnd(FALSE, FALSE)) != FALSE;
  // Columns at both ends make a girder, at neither end a beam, at one end a cantilever.
  if (atStart && atEnd) {
    member->m_nShapeType = SHAPE_GIRDER;
    return;
  }
  if (!atStart && !atEnd) {
    member->m_nShapeType = SHAPE_BEAM;
    return;
  }
  member->m_nShapeType = SHAPE_CANTILEVER;
  if (!member->IsElementHasJoint()) return;
  // A post standing on one of its joints makes it a beam.
  for (CQzEttJoint* joint : {member->GetJointStt(), member->GetJointEnd()}) {
    std::vector<CQzEttElement*> around;
    GetElementArrIncludeJoint(joint, around, 0);
    for (CQzEttElement* m : around) {
      if (m->GetShapeType() != SHAPE_POST) continue;
      // The post's middle tells whether it stands on the joint or hangs below it. At a joint at
      // height 3, a post from 3 to 6 has its middle at 4.5 and counts; one from 0 to 3 has it at
      // 1.5 and does not.
      const CVector mid = (m->GetPosStt(FALSE, FALSE) + m->GetPosEnd(FALSE, FALSE)) * 0.5;
      if (mid.z > joint->GetPointZ()) {
        member->m_nShapeType = SHAPE_BEAM;
        return;
      }
    }
  }
}

// Columns outside the selection keep their codes, so they still count when a selected level member
// is classified.
void CQzOptimizing::SetElementTypeSelected() {
  if (m_pManage == nullptr) return;
  CWaitCursor wait;
  qz::OptimizingQueryScope scope(*m_pManage);
  CQzProgressBar progress(m_pManage->m_hMessageWnd);
  progress.Start("Start set element type..");
  const std::vector<CQzEttElement*> selected = MembersOf(m_pManage->m_mapSelection);
  for (CQzEttElement* m : selected) m->m_nShapeType = SHAPE_UNKNOWN;
  // Every selected entity counts in the total, whatever its kind.
  const double total = static_cast<double>(m_pManage->m_mapSelection.GetCount());
  int done = 0;
  for (CQzEttElement* m : selected) {
    SetElementType(m);
    m->SetDrawColorByShapeType();
    // The percentage uses the count before this member, the text the count with it: the third of 8
    // shows 25 percent and "3/8". An empty selection never reaches the division.
    const LONG percent = static_cast<LONG>(100.0 / total * done);
    ++done;
    progress.SetPos(percent, "[%d/%.0lf] Set element %d ", done, total, static_cast<int>(m->m_nIndex));
  }
  progress.Stop();
}

void CQzOptimizing::SetElementTypeTotal() {
  if (m_pManage == nullptr) return;
  CWaitCursor wait;
  qz::OptimizingQueryScope scope(*m_pManage);
  CQzProgressBar progress(m_pManage->m_hMessageWnd);
  progress.Start("Start set element type..");
  const std::vector<CQzEttElement*> members = MembersOf(m_pManage->m_mapEttType[ENT_ELEMENT]);
  // Codes left from an earlier pass would be read by IsPosInColumn and the post test as if they
  // were current, so they are cleared before the first member is classified.
  for (CQzEttElement* m : members) m->m_nShapeType = SHAPE_UNKNOWN;
  const double total = static_cast<double>(m_pManage->GetCount(ENT_ELEMENT));
  int done = 0;
  // The columns first, so that the level members find them.
  for (int walk = 0; walk < 2; ++walk) {
    for (CQzEttElement* m : members) {
      // The first walk takes the vertical members, the second the rest, so each member is handled
      // once.
      if ((m->IsVert() != FALSE) != (walk == 0)) continue;
      SetElementType(m);
      m->SetDrawColorByShapeType();
      const LONG percent = static_cast<LONG>(100.0 / total * done);
      ++done;
      progress.SetPos(percent, walk == 0 ? "[%d/%.0lf] Set Element %d" : "[%d/%.0lf] Set element %d", done, total,
                      static_cast<int>(m->m_nIndex));
    }
  }
  progress.Stop();
}

void CQzOptimizing::ResetElementShapeType() {
  if (m_pManage == nullptr) return;
  for (CQzEttElement* m : MembersOf(m_pManage->m_mapEttType[ENT_ELEMENT])) m->m_nShapeType = SHAPE_UNKNOWN;
}

void CQzOptimizing::SetDrawColorSelectedByShapeType() {
  if (m_pManage == nullptr) return;
  for (CQzEttElement* m : MembersOf(m_pManage->m_mapSelection)) m->SetDrawColorByShapeType();
}

void CQzOptimizing::SetDrawColorAllByShapeType() {
  if (m_pManage == nullptr) return;
  for (CQzEttElement* m : MembersOf(m_pManage->m_mapEttType[ENT_ELEMENT])) m->SetDrawColorByShapeType();
}

void CQzOptimizing::SetOrientationVectorSelectedByBetaAngle(int mode) {
  if (m_pManage == nullptr) return;
  for (CQzEttElement* m : MembersOf(m_pManage->m_mapSelection)) m->SetOrientationVectorByBetaAngle(mode);
}

void CQzOptimizing::SetOrientationVectorAllByBetaAngle(int mode) {
  if (m_pManage == nullptr) return;
  for (CQzEttElement* m : MembersOf(m_pManage->m_mapEttType[ENT_ELEMENT])) m->SetOrientationVectorByBetaAngle(mode);
}

// ---------------------------------------------------------------------------
// Column, post and node look-ups

BOOL CQzOptimizing::IsExistRestraint() {
  if (m_pManage == nullptr) return FALSE;
  for (CQzEttJoint* j : JointsOf(*m_pManage)) {
    if (j->IsRestraintJoint()) return TRUE;
  }
  return FALSE;
}

// Finds the lowest joint at a plan position within the plan tolerance, or null. Of two joints at
// the same height the first one walked is kept.
CQzEttJoint* CQzOptimizing::GetJointLowerEL(CDPoint point) {
  if (m_pManage == nullptr) return nullptr;
  qz::OptimizingQueryIndex* index = Index();
  // The index is asked only while the tolerance does not exceed its inflation; with a wider one
  // the joints are walked even if a scope is open.
  if (index != nullptr && CQzEntityObj::m_dTolerancePlant <= qz::OptimizingQueryIndex::kInflation)
    return index->JointLowerEL(point);
  CQzEttJoint* lowest = nullptr;
  double elevation = kNoElevation;
  for (CQzEttJoint* j : JointsOf(*m_pManage)) {
    const CVector p = j->GetPoint();
    if (CQzEntityObj::EQUAL_CDPoint(Plan(p), point, CQzEntityObj::m_dTolerancePlant) && p.z < elevation) {
      lowest = j;
      elevation = p.z;
    }
  }
  return lowest;
}

// Here a column position means a restrained joint at that place in plan, whatever the member codes
// say. It can therefore be asked before classification, unlike IsPosInColumn.
BOOL CQzOptimizing::IsColumnPos(CDPoint point) {
  if (m_pManage == nullptr) return FALSE;
  if (qz::OptimizingQueryIndex* index = Index()) return index->IsColumnPos(point);
  for (CQzEttJoint* j : JointsOf(*m_pManage)) {
    if (j->IsRestraintJoint() && CQzEntityObj::EQUAL_CDPoint(Plan(j->GetPoint()), point, kTolerance)) return TRUE;
  }
  return FALSE;
}

BOOL CQzOptimizing::IsColumnPos(CQzEttJoint* joint) {
  return joint != nullptr ? IsColumnPos(Plan(joint->GetPoint())) : FALSE;
}

void CQzOptimizing::GetJointArrAtColumnPos(CJointArray& nodes) {
  if (m_pManage == nullptr) return;
  for (CQzEttJoint* j : JointsOf(*m_pManage)) {
    if (IsColumnPos(j)) nodes.Add(j);
  }
}

// The number is written only when a restrained joint lies inside the outline. With none the result
// is 0.0, which can also be a real elevation, so a caller that must tell them apart should preset
// the number.
double CQzOptimizing::GetLowerElevationInPolygon(CVectorArray& outline, LONG& number) {
  CJointArray restrained;
  GetJointArrRestraint(restrained);
  for (int i = 0; i < restrained.GetSize(); ++i) {
    CQzEttJoint* j = restrained.GetAt(i);
    if (CQzEntityObj::IsInnerOfPolygon2(outline, j->GetPoint())) {
      number = j->m_nIndex;
      return j->GetPointZ();
    }
  }
  return 0.0;
}

// Appends to the caller's list without emptying it. Without an index a member qualifies by having
// both ends over the point in plan, whatever its role code.
void CQzOptimizing::GetElementArrVerticalAtSamePos(CDPoint point, std::vector<CQzEttElement*>& members) {
  if (m_pManage == nullptr) return;
  if (qz::OptimizingQueryIndex* index = Index()) {
    index->ElementsVerticalAtSamePos(point, members);
    return;
  }
  for (CQzEttElement* m : MembersOf(m_pManage->m_mapEttType[ENT_ELEMENT])) {
    if (CQzEntityObj::EQUAL_CDPoint(Plan(m->GetPosStt(FALSE, FALSE)), point, kTolerance) &&
        CQzEntityObj::EQUAL_CDPoint(Plan(m->GetPosEnd(FALSE, FALSE)), point, kTolerance))
      members.push_back(m);
  }
}

void CQzOptimizing::GetElementArrVerticalAtSamePos(CDPoint point, CElementArray& members) {
  std::vector<CQzEttElement*> found;
  GetElementArrVerticalAtSamePos(point, found);
  for (CQzEttElement* m : found) members.Add(m);
}

// Compares directions in both senses, so a member drawn from top to bottom is found as well.
void CQzOptimizing::GetElementArrVerticalTot(CElementArray& members) {
  if (m_pManage == nullptr) return;
  for (CQzEttElement* m : MembersOf(m_pManage->m_mapEttType[ENT_ELEMENT])) {
    if (CQzEntityObj::EQUAL_BothDirVec(m->GetDirection(FALSE), CVector(0.0, 0.0, 1.0), kTolerance)) members.Add(m);
  }
}

// The point has to lie within the height of one column piece, not just over its plan position.
// Posts do not count, and before classification nothing is found.
BOOL CQzOptimizing::IsPosInColumn(CVector point) {
  std::vector<CQzEttElement*> vertical;
  GetElementArrVerticalAtSamePos(Plan(point), vertical);
  for (CQzEttElement* m : vertical) {
    if (m->GetShapeType() == SHAPE_COLUMN &&
        IsPointInRange3D(point, m->GetPosStt(FALSE, FALSE), m->GetPosEnd(FALSE, FALSE), kTolerance))
      return TRUE;
  }
  return FALSE;
}

BOOL CQzOptimizing::IsJointInColumn(CQzEttJoint* joint) {
  return joint != nullptr ? IsPosInColumn(joint->GetPoint()) : FALSE;
}

// With a query scope open only the members passing the point are looked
// at: a post with an end there passes it.
std::vector<CQzEttElement*> CQzOptimizing::PostCandidates(CVector point) {
  // Reads the manager's map directly, so callers must have checked m_pManage, as IsPostPosUpper
  // and IsPostPosLower do.
  if (Index() == nullptr) return MembersOf(m_pManage->m_mapEttType[ENT_ELEMENT]);
  std::vector<CQzEttElement*> near;
  GetElementArrAtJointPos(point, near, 1, 0);
  return near;
}

BOOL CQzOptimizing::IsPostPosUpper(CVector point) {
  if (m_pManage == nullptr) return FALSE;
  for (CQzEttElement* m : PostCandidates(point)) {
    if (m->GetShapeType() != SHAPE_POST) continue;
    const CVector s = m->GetPosStt(FALSE, FALSE);
    const CVector e = m->GetPosEnd(FALSE, FALSE);
    // Takes whichever end is higher, so the direction in which the post was drawn does not matter.
    if (CQzEntityObj::EQUAL_Vec(s.z > e.z ? s : e, point, kTolerance)) return TRUE;
  }
  return FALSE;
}

BOOL CQzOptimizing::IsPostPosLower(CVector point) {
  if (m_pManage == nullptr) return FALSE;
  for (CQzEttElement* m : PostCandidates(point)) {
    if (m->GetShapeType() != SHAPE_POST) continue;
    const CVector s = m->GetPosStt(FALSE, FALSE);
    const CVector e = m->GetPosEnd(FALSE, FALSE);
    if (CQzEntityObj::EQUAL_Vec(e.z < s.z ? e : s, point, kTolerance)) return TRUE;
  }
  return FALSE;
}

// Accepts any point along a post, not just its ends, and therefore walks the members instead of
// using PostCandidates.
BOOL CQzOptimizing::IsPostPos(CVector point) {
  if (m_pManage == nullptr) return FALSE;
  for (CQzEttElement* m : MembersOf(m_pManage->m_mapEttType[ENT_ELEMENT])) {
    if (m->GetShapeType() == SHAPE_POST &&
        IsPointInRange3D(point, m->GetPosStt(FALSE, FALSE), m->GetPosEnd(FALSE, FALSE), kTolerance))
      return TRUE;
  }
  return FALSE;
}

void CQzOptimizing::GetElementArrByShapeType(CElementArray& members, LONG code) {
  if (m_pManage == nullptr) return;
  for (CQzEttElement* m : MembersOf(m_pManage->m_mapEttType[ENT_ELEMENT])) {
    if (m->GetShapeType() == code) members.Add(m);
  }
}

// Same as the overload above, limited to members whose block name matches exactly.
void CQzOptimizing::GetElementArrByShapeType(const CString& block, CElementArray& members, LONG code) {
  if (m_pManage == nullptr) return;
  for (CQzEttElement* m : MembersOf(m_pManage->m_mapEttType[ENT_ELEMENT])) {
    if (m->GetShapeType() == code && m->m_sBlockName == block) members.Add(m);
  }
}
