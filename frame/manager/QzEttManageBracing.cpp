// The main member a brace ends on, and the beam or post standing between
// two braces at a node: the rules the bracing data, the cutback passes and
// the bracing connections share. The members at a node come from the
// optimiser, so that an open query scope answers them.
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "geometry/PlanLines.h"

namespace {

// Decides geometrically which member at a node receives a brace end, and whether a member
// separates two braces there. One entry point sends a brace to a plan test or to a test in its own
// vertical plane. Both run the brace's line against the other members' spans, lengthened or
// shortened by a small reach, and fall back on the node's beams or columns when nothing is
// crossed. The separation test joins the midpoints of two braces and looks for a member cutting
// that segment. Nothing is cached, so results follow the current member list and its order.
constexpr double kPullIn = 0.1;        // ends pulled in or pushed out by this
constexpr double kTrialLength = 10.0;  // a beam's trial segment from the node
constexpr double kTolerance = 0.01;
constexpr double kPlanDirTolerance = 0.05;

bool IsLevelRole(LONG role) {
  return role == CQzOptimizing::SHAPE_GIRDER || role == CQzOptimizing::SHAPE_CANTILEVER ||
         role == CQzOptimizing::SHAPE_BEAM;
}

CDPoint Plan(const CVector& v) { return CDPoint(v.x, v.y); }
CDPoint Mid(const CDPoint& a, const CDPoint& b) { return CDPoint((a.x + b.x) / 2.0, (a.y + b.y) / 2.0); }

CVector Start(const CQzEttElement* m) { return m->GetPosStt(FALSE, FALSE); }
CVector End(const CQzEttElement* m) { return m->GetPosEnd(FALSE, FALSE); }

// A member end in the plane whose normal is w, its horizontal axis (-w.y, w.x, 0).
CDPoint InPlane(const CQzEttElement* m, BOOL start, const CVector& w) {
  return m->GetPosSection2D(start, FALSE, FALSE, w, CVector(-w.y, w.x, 0.0), FALSE, FALSE);
}

bool IsParallel(const CQzEttElement* a, const CQzEttElement* b) {
  return CQzEntityObj::EQUAL_BothDirVec(a->GetDirection(FALSE), b->GetDirection(FALSE), kTolerance) != FALSE;
}

CQzEttJoint* NodeAt(const CQzEttElement* brace, BOOL atStart) {
  return atStart ? brace->GetJointStt() : brace->GetJointEnd();
}

}  // namespace

// The result and arrangement belong together: arrangement is left untouched on several null
// returns, so the caller must set it beforehand and test the pointer first. Every shape other than
// SHAPE_HBRACE takes the vertical-plane path.
CQzEttElement* CQzEttManage::GetElementMainAtBracing(CQzEttElement* brace, BOOL atStart, int /*unused*/,
                                                     LONG& arrangement) {
  if (brace == nullptr) return nullptr;
  if (brace->GetShapeType() == CQzOptimizing::SHAPE_HBRACE) return GetElementMainAtHBracing(brace, atStart, arrangement);
  return GetElementMainAtVBracing(brace, atStart, arrangement);
}

CQzEttElement* CQzEttManage::GetElementMainAtHBracing(CQzEttElement* brace, BOOL atStart, LONG& arrangement) {
  CQzEttJoint* node = brace != nullptr ? NodeAt(brace, atStart) : nullptr;
  if (node == nullptr || m_pOptimizing == nullptr) return nullptr;
  std::vector<CQzEttElement*> atNode;
  m_pOptimizing->GetElementArrIncludeJoint(node, atNode, 1);

  const CVector dir = brace->GetDirection(FALSE);
  // Members the brace's plan line crosses inside their span.
  bool crossed = false;
  CQzEttElement* result = nullptr;
  LONG found = 0;
  for (CQzEttElement* m : atNode) {
    const LONG role = m->GetShapeType();
    if (m == brace || role == CQzOptimizing::SHAPE_COLUMN || role == CQzOptimizing::SHAPE_POST ||
        role == CQzOptimizing::SHAPE_VBRACE)
      continue;
    if (IsParallel(m, brace)) continue;
    const CVector d = m->GetDirection(FALSE);
    CDPoint at;
    // The brace's line already passes through the node, so without the pull-in a member merely
    // ending there would count as crossed. With the node at (0,0), a beam from (-500,0) to (500,0)
    // is crossed inside its span, while one from (0,0) to (1000,0) is tested from 0.1 to 999.9 and
    // missed.
    if (!GetCrossSegToLine(Plan(Start(m) + d * kPullIn), Plan(End(m) - d * kPullIn), Plan(Start(brace)), Plan(dir),
                           &at))
      continue;
    // Set before the role is looked at: a crossed member of another role still blocks the beam-end
    // rules and can lead to a null result.
    crossed = true;
    if (role == CQzOptimizing::SHAPE_HBRACE) {
      // The last crossed member in list order wins, so result and found must change together.
      result = m;
      found = 0;
    } else if (IsLevelRole(role)) {
      result = m;
      found = 2;
    }
  }
  if (crossed) {
    if (result != nullptr) arrangement = found;
    return result;
  }

  // Beam-end rules: the level members leaving the node towards the brace's side.
  CQzEttElement* column = nullptr;
  for (CQzEttElement* m : atNode) {
    if (m->GetShapeType() == CQzOptimizing::SHAPE_COLUMN || m->GetShapeType() == CQzOptimizing::SHAPE_POST) {
      column = m;
      break;
    }
  }
  // p is the brace's end at the node and q lies 0.1 further along the brace, whichever end is
  // asked for.
  const CVector p = atStart ? Start(brace) : End(brace);
  const CVector q = atStart ? p + dir * kPullIn : p - dir * kPullIn;
  const CDPoint across = Plan(dir).Perpendicular();
  std::vector<CQzEttElement*> candidates;
  for (CQzEttElement* m : atNode) {
    if (!IsLevelRole(m->GetShapeType())) continue;
    // The direction is turned to lead away from the node. A member whose start is not within 0.01
    // of p is taken to end there.
    const CVector d = CQzEntityObj::EQUAL_Vec(Start(m), p, kTolerance) ? m->GetDirection(FALSE) : -m->GetDirection(FALSE);
    CDPoint at;
    // The trial segment must reach the line drawn across the brace at q. For a brace along (1,0),
    // a beam along (0.6,0.8) gets to x = 6 and passes 0.1, so it is kept; one along (0,1) stays at
    // x = 0 and is dropped, as is one pointing backwards.
    if (GetCrossSegToLine(Plan(p), Plan(p + d * kTrialLength), Plan(q), across, &at)) candidates.push_back(m);
  }
  if (candidates.empty()) return nullptr;
  if (column != nullptr) {
    const CVector web = column->GetDirectionWeb();
    // With a column or post at the node, section height plays no part: a candidate must run along
    // the web direction. If none does, the result is null although arrangement becomes 1.
    result = nullptr;
    for (CQzEttElement* m : candidates) {
      if (CQzEntityObj::EQUAL_BothDirVec(m->GetDirection(FALSE), web, kTolerance)) result = m;
    }
    arrangement = 1;
    return result;
  }
  result = candidates.front();
  for (CQzEttElement* m : candidates) {
    // The strict comparison keeps the earlier member on a tie: heights 400, 600, 600 give the
    // second.
    if (m->GetHeightSection() > result->GetHeightSection()) result = m;
  }
  arrangement = 1;
  return result;
}

CQzEttElement* CQzEttManage::GetElementMainAtVBracing(CQzEttElement* brace, BOOL atStart, LONG& arrangement) {
  CQzEttJoint* node = brace != nullptr ? NodeAt(brace, atStart) : nullptr;
  if (node == nullptr || m_pOptimizing == nullptr || brace->GetSection() == nullptr) return nullptr;
  std::vector<CQzEttElement*> atNode;
  m_pOptimizing->GetElementArrIncludeJoint(node, atNode, 1);

  const CVector w = brace->GetVectorFrWPtoOut(TRUE);
  const CDPoint s1 = InPlane(brace, TRUE, w);
  const CDPoint s0 = InPlane(brace, FALSE, w);
  const CVector braceDir = brace->GetDirection(FALSE);
  const CVector bracePlan = CVector(braceDir.x, braceDir.y, 0.0).Unit();
  bool crossed = false;
  for (CQzEttElement* m : atNode) {
    const LONG role = m->GetShapeType();
    if (m == brace || role == CQzOptimizing::SHAPE_HBRACE) continue;
    const CVector d = m->GetDirection(FALSE);
    // Only members in the brace's vertical plane take part.
    if (!m->IsVert() && !CQzEntityObj::EQUAL_BothDirVec(bracePlan, CVector(d.x, d.y, 0.0).Unit(), kPlanDirTolerance))
      continue;
    CDPoint y = InPlane(m, TRUE, w);
    CDPoint z = InPlane(m, FALSE, w);
    const CDPoint u = (z - y).Unit();
    // Level members and braces are pulled in, a cantilever keeps its ends,
    // columns and posts reach a little past theirs.
    double reach = 0.0;
    // The sign decides who wins at a corner. A column from 0 to 3000 is tested from -0.1 to
    // 3000.1, so a brace meeting its very end still crosses it, whereas a beam ending at the same
    // node is shortened and missed.
    if (m->IsHorz()) {
      if (role != CQzOptimizing::SHAPE_CANTILEVER) reach = -kPullIn;
    } else {
      reach = role == CQzOptimizing::SHAPE_VBRACE ? -kPullIn : kPullIn;
    }
    y = y - u * reach;
    z = z - u * -reach;
    if (CQzEntityObj::EQUAL_CDPoint(y, z, kTolerance) || IsParallel(m, brace)) continue;
    CDPoint at;
    if (!GetCrossSegToLine(y, z, s1, s0 - s1, &at)) continue;
    crossed = true;
    // This range test relies on the numeric order of the SHAPE_ constants. Unlike the plan rule,
    // the first match in list order is returned at once.
    if (role >= CQzOptimizing::SHAPE_COLUMN && role <= CQzOptimizing::SHAPE_BEAM) {
      arrangement = 2;
      return m;
    }
    if (role == CQzOptimizing::SHAPE_VBRACE) {
      arrangement = 0;
      return m;
    }
  }
  if (crossed) return nullptr;
  CQzEttElement* column = nullptr;
  // Reached only when nothing was crossed. The last column in the list is taken, and posts do not
  // count here.
  for (CQzEttElement* m : atNode) {
    if (m->GetShapeType() == CQzOptimizing::SHAPE_COLUMN) column = m;
  }
  if (column != nullptr) arrangement = 2;
  return column;
}

// number is written only when TRUE is returned. The node is taken from first alone; second is not
// checked for sharing it.
BOOL CQzEttManage::IsExistBeamBetweenBrace(CQzEttElement* reference, CQzEttElement* first, CQzEttElement* second,
                                           BOOL horizontal, LONG& number) {
  if (reference == nullptr || first == nullptr || second == nullptr || m_pOptimizing == nullptr) return FALSE;
  CQzEttJoint* node = first->GetNearSttPoint(*reference) ? first->GetJointStt() : first->GetJointEnd();
  if (node == nullptr) return FALSE;
  std::vector<CQzEttElement*> atNode;
  m_pOptimizing->GetElementArrIncludeJoint(node, atNode, 0);
  if (horizontal) {
    // Braces from (0,0) to (1000,1000) and to (1000,-1000) have midpoints (500,500) and
    // (500,-500). A beam from (0,0) to (2000,0) cuts the segment between them at (500,0); one
    // running to (-2000,0) does not.
    const CDPoint b = Plan((Start(first) + End(first)) / 2.0);
    const CDPoint f = Plan((Start(second) + End(second)) / 2.0);
    for (CQzEttElement* m : atNode) {
      CDPoint at;
      if (IsLevelRole(m->GetShapeType()) && GetCrossSegToSeg(Plan(Start(m)), Plan(End(m)), b, f, &at)) {
        number = m->m_nIndex;
        return TRUE;
      }
    }
    return FALSE;
  }
  // Both braces and the posts must be projected with this same normal, or their plane coordinates
  // could not be compared.
  const CVector w = m_pOptimizing->GetDirectionNormalConnectionPlate(reference, first);
  const CDPoint b = Mid(InPlane(first, TRUE, w), InPlane(first, FALSE, w));
  const CDPoint f = Mid(InPlane(second, TRUE, w), InPlane(second, FALSE, w));
  for (CQzEttElement* m : atNode) {
    CDPoint at;
    if (m->GetShapeType() == CQzOptimizing::SHAPE_POST &&
        GetCrossSegToSeg(InPlane(m, TRUE, w), InPlane(m, FALSE, w), b, f, &at)) {
      number = m->m_nIndex;
      return TRUE;
    }
  }
  return FALSE;
}

// Null entries are skipped, and an empty array gives FALSE.
BOOL CQzEttManage::IsExistVerticalElmAtElmArr(const CElementArray& members) {
  for (INT_PTR i = 0; i < members.GetSize(); ++i) {
    if (members.GetAt(i) != nullptr && members.GetAt(i)->IsVert()) return TRUE;
  }
  return FALSE;
}
