// The optimiser's member and node look-ups, its list utilities and the
// schedule existence test.
#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "database/QDB.h"
#include "database/QDBException.h"
#include "database/QDBRecordSet.h"
#include "database/QDBStatement.h"
#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/ConnectScheduleTable.h"
#include "frame/component/OptimizingQuery.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "geometry/SpaceLines.h"
#include "platform/afx/MapEntries.h"

using qz::AsJoint;
using qz::AsMember;

namespace {

// Serves both as a distance and as a limit on direction components.
constexpr double kTolerance = 0.01;
constexpr double kSameDirReach = 100000.0;

// Calls visit for every member of the map, in its order, until it answers false.
template <class Map, class Visit>
void ForEachMember(const Map& map, Visit visit) {
  for (auto [key, value] : qz::Entries(map)) {
    if (CQzEttElement* m = AsMember(value)) {
      if (!visit(m)) return;
    }
  }
}

// Visits the model's joints in map order, with the same contract as ForEachMember: a false answer
// from visit ends the walk. The look-ups below use that to stop at their first hit.
template <class Visit>
void ForEachJoint(const CQzEttManage& model, Visit visit) {
  for (auto [key, value] : qz::Entries(model.m_mapEttType[ENT_JOINT])) {
    if (CQzEttJoint* j = AsJoint(value)) {
      if (!visit(j)) return;
    }
  }
}

// Adds behind what out already holds, so the array overloads accumulate over several calls just as
// the vector ones do. A caller wanting a fresh list must empty it first.
void Append(CQzOptimizing::CElementArray& out, const std::vector<CQzEttElement*>& found) {
  for (CQzEttElement* m : found) out.Add(m);
}

std::vector<CQzEttElement*> ToVector(const CQzOptimizing::CElementArray& in) {
  std::vector<CQzEttElement*> out;
  for (int i = 0; i < in.GetSize(); ++i) out.push_back(in.GetAt(i));
  return out;
}

}  // namespace

// May be null, and each look-up that uses the index then walks the model's maps itself. Both
// routes answer the same question, so a changed matching rule has to be changed in the index as
// well.
qz::OptimizingQueryIndex* CQzOptimizing::Index() const {
  return m_pManage != nullptr ? qz::OptimizingQueryIndex::Of(*m_pManage) : nullptr;
}

// ---------------------------------------------------------------------------
// Members at nodes and points

void CQzOptimizing::GetElementArrIncludeJoint(CQzEttJoint* joint, std::vector<CQzEttElement*>& members,
                                              int includeBracing) {
  if (joint == nullptr || m_pManage == nullptr) return;
  if (qz::OptimizingQueryIndex* index = Index()) {
    index->ElementsIncludeJoint(*this, joint, includeBracing, members);
    return;
  }
  const CVector at = joint->GetPoint();
  ForEachMember(m_pManage->m_mapEtt, [&](CQzEttElement* m) {
    // Answering true here skips this member but continues the walk. Both flag values are asked, so
    // bracing of either kind is left out.
    if (includeBracing == 0 && (IsElementBracing(m, 1) || IsElementBracing(m, 0))) return true;
    const CQzEttJoint* s = m->GetJointStt();
    const CQzEttJoint* e = m->GetJointEnd();
    // A member belongs to the node if either end carries its number, or if the node's point lies
    // on the member's span. A beam running through without an end joint here is therefore
    // included.
    if ((s != nullptr && s->m_nIndex == joint->m_nIndex) || (e != nullptr && e->m_nIndex == joint->m_nIndex) ||
        IsPointInRange3D(at, m->GetPosStt(FALSE, FALSE), m->GetPosEnd(FALSE, FALSE), kTolerance)) {
      members.push_back(m);
    }
    return true;
  });
}

void CQzOptimizing::GetElementArrIncludeJoint(CQzEttJoint* joint, CElementArray& members, int includeBracing) {
  std::vector<CQzEttElement*> found;
  GetElementArrIncludeJoint(joint, found, includeBracing);
  Append(members, found);
}

// Counts by joint address at the ends only. Unlike GetElementArrIncludeJoint it ignores members
// that merely pass through the point, and a member is counted once at most.
int CQzOptimizing::GetElementSizeIncludeJoint(CQzEttJoint* joint) {
  if (joint == nullptr || m_pManage == nullptr) return 0;
  int count = 0;
  ForEachMember(m_pManage->m_mapEttType[ENT_ELEMENT], [&](CQzEttElement* m) {
    if (m->GetJointStt() == joint || m->GetJointEnd() == joint) ++count;
    return true;
  });
  return count;
}

int CQzOptimizing::GetElementSizeIncludeJointHorVer(CQzEttJoint* joint, int horizontal, int includeBracing) {
  if (joint == nullptr) return 0;
  std::vector<CQzEttElement*> members;
  // Collects bracing too, because the loop below drops only the kind that matches horizontal,
  // whereas passing 0 here would drop both kinds.
  GetElementArrIncludeJoint(joint, members, 1);
  int count = 0;
  for (CQzEttElement* m : members) {
    if (includeBracing == 0 && IsElementBracing(m, horizontal)) continue;
    const CQzEttJoint* s = m->GetJointStt();
    const CQzEttJoint* e = m->GetJointEnd();
    // The collected list also holds members passing through the node, and this keeps only those
    // that end at it.
    if (!((s != nullptr && s->m_nIndex == joint->m_nIndex) || (e != nullptr && e->m_nIndex == joint->m_nIndex)))
      continue;
    const double z = m->GetDirection(FALSE).z;
    // The direction's z decides: 0.005 counts as horizontal and 0.995 as vertical, while a member
    // sloping at 0.7 counts as neither.
    if (horizontal != 0 ? std::fabs(z) <= kTolerance : std::fabs(z - 1.0) <= kTolerance) ++count;
  }
  return count;
}

void CQzOptimizing::GetElementArrAtJointPos(CVector point, std::vector<CQzEttElement*>& members, int includeBracing,
                                            int selection) {
  if (m_pManage == nullptr) return;
  if (qz::OptimizingQueryIndex* index = Index()) {
    index->ElementsAtJointPos(*this, point, includeBracing, selection, members);
    return;
  }
  // One test shared by both maps below, so the selection and the whole model are judged by the
  // same rule: the point is at an end or anywhere along the span.
  auto test = [&](CQzEttElement* m) {
    if (includeBracing == 0 && (IsElementBracing(m, 1) || IsElementBracing(m, 0))) return true;
    const CVector s = m->GetPosStt(FALSE, FALSE);
    const CVector e = m->GetPosEnd(FALSE, FALSE);
    if (CQzEntityObj::EQUAL_Vec(point, s, kTolerance) || CQzEntityObj::EQUAL_Vec(point, e, kTolerance) ||
        IsPointInRange3D(point, s, e, kTolerance)) {
      members.push_back(m);
    }
    return true;
  };
  // A nonzero selection confines the search to the selected members, which is how a merge of the
  // selection avoids pulling in others.
  if (selection != 0) {
    ForEachMember(m_pManage->m_mapSelection, test);
  } else {
    ForEachMember(m_pManage->m_mapEttType[ENT_ELEMENT], test);
  }
}

void CQzOptimizing::GetElementArrAtJointPos(CVector point, CElementArray& members, int includeBracing, int selection) {
  std::vector<CQzEttElement*> found;
  GetElementArrAtJointPos(point, found, includeBracing, selection);
  Append(members, found);
}

// Finds the member that carries on from one end of this one. MergeSectionAuto steps along a run
// with it, and IsValidMergeArr uses it to see which ends are open.
CQzEttElement* CQzOptimizing::GetElementConnected(CQzEttElement* member, int atStart, int includeBracing,
                                                  int selection) {
  if (member == nullptr) return nullptr;
  const CVector at = atStart != 0 ? member->GetPosStt(FALSE, FALSE) : member->GetPosEnd(FALSE, FALSE);
  std::vector<CQzEttElement*> members;
  GetElementArrAtJointPos(at, members, includeBracing, selection);
  const CVector dir = member->GetDirection(FALSE);
  for (CQzEttElement* m : members) {
    // The member itself touches its own end and has its own direction, so without the first test
    // it could be returned as its own neighbour. Among several matches the first in list order
    // wins.
    if (m != member && CQzEntityObj::EQUAL_BothDirVec(m->GetDirection(FALSE), dir, kTolerance)) return m;
  }
  return nullptr;
}

CQzEttElement* CQzOptimizing::GetElementByJoint(CQzEttJoint* a, CQzEttJoint* b) {
  if (a == nullptr || b == nullptr || m_pManage == nullptr) return nullptr;
  CQzEttElement* found = nullptr;
  ForEachMember(m_pManage->m_mapEttType[ENT_ELEMENT], [&](CQzEttElement* m) {
    const CQzEttJoint* s = m->GetJointStt();
    const CQzEttJoint* e = m->GetJointEnd();
    // The two joints may be given in either order. Setting found makes the next line answer false,
    // so the first match in map order is the result.
    if ((s == a && e == b) || (s == b && e == a)) found = m;
    return found == nullptr;
  });
  return found;
}

CQzEttElement* CQzOptimizing::GetElementByJoint(CQzEttJoint* joint) {
  if (joint == nullptr || m_pManage == nullptr) return nullptr;
  // The index holds the answer by joint when one is open; otherwise the first member in map order
  // with this joint at either end is taken.
  if (qz::OptimizingQueryIndex* index = Index()) return index->ElementByJoint(joint);
  CQzEttElement* found = nullptr;
  ForEachMember(m_pManage->m_mapEttType[ENT_ELEMENT], [&](CQzEttElement* m) {
    if (m->GetJointStt() == joint || m->GetJointEnd() == joint) found = m;
    return found == nullptr;
  });
  return found;
}

// Returns the first joint in map order within the tolerance, not the nearest one, so a wide
// tolerance can pick a joint when a closer one exists.
CQzEttJoint* CQzOptimizing::GetJointByPoint(CVector point, double tolerance) {
  if (m_pManage == nullptr) return nullptr;
  CQzEttJoint* found = nullptr;
  ForEachJoint(*m_pManage, [&](CQzEttJoint* j) {
    if (CQzEntityObj::EQUAL_Vec(j->GetPoint(), point, tolerance)) found = j;
    return found == nullptr;
  });
  return found;
}

// Appends the joints at a level in input order, skipping null entries. Both limits are included:
// elevation 3000 with tolerance 10 takes z from 2990 to 3010.
void CQzOptimizing::GetJointArrAtEle(std::vector<CQzEttJoint*>& out, const std::vector<CQzEttJoint*>& in,
                                     double elevation, double tolerance) {
  for (CQzEttJoint* j : in) {
    if (j != nullptr && std::fabs(j->GetPointZ() - elevation) <= tolerance) out.push_back(j);
  }
}

void CQzOptimizing::GetJointArrAtEle(CJointArray& out, const CJointArray& in, double elevation, double tolerance) {
  for (int i = 0; i < in.GetSize(); ++i) {
    CQzEttJoint* j = in.GetAt(i);
    if (j != nullptr && std::fabs(j->GetPointZ() - elevation) <= tolerance) out.Add(j);
  }
}

// ---------------------------------------------------------------------------
// Members on segments and lines

BOOL CQzOptimizing::IsPointInRange3D(CVector point, CVector start, CVector end, double tolerance) {
  // The distance is to the segment and not to its endless line, so a point beyond an end counts
  // only while it is within the tolerance of that end.
  return GetDistPointToSeg(point, start, end) <= tolerance ? TRUE : FALSE;
}

BOOL CQzOptimizing::IsJointInRange(CQzEttJoint* joint, CVector start, CVector end) {
  return joint != nullptr ? IsPointInRange3D(joint->GetPoint(), start, end, kTolerance) : FALSE;
}

BOOL CQzOptimizing::IsPointInRange2D(CDPoint point, CDPoint start, CDPoint end) {
  // Heights are set to 0 on all three points, so only the plan positions are compared.
  return IsPointInRange3D(CVector(point.x, point.y, 0.0), CVector(start.x, start.y, 0.0), CVector(end.x, end.y, 0.0),
                          kTolerance);
}

BOOL CQzOptimizing::IsElementInRange(CQzEttElement* member, CVector start, CVector end) {
  if (member == nullptr) return FALSE;
  // Testing the two ends is enough: if both are within the tolerance of a straight segment, so is
  // everything between them. A member that overhangs the segment at one end fails.
  return IsPointInRange3D(member->GetPosStt(FALSE, FALSE), start, end, kTolerance) &&
                 IsPointInRange3D(member->GetPosEnd(FALSE, FALSE), start, end, kTolerance)
             ? TRUE
             : FALSE;
}

// Judges the plan projection only. A vertical member shrinks to a single point there and passes
// whenever that point lies on the segment, whatever its height.
BOOL CQzOptimizing::IsElementInRange2D(CQzEttElement* member, CDPoint start, CDPoint end) {
  if (member == nullptr) return FALSE;
  const CVector s = member->GetPosStt(FALSE, FALSE);
  const CVector e = member->GetPosEnd(FALSE, FALSE);
  return IsPointInRange2D(CDPoint(s.x, s.y), start, end) && IsPointInRange2D(CDPoint(e.x, e.y), start, end) ? TRUE
                                                                                                           : FALSE;
}

void CQzOptimizing::GetElementArrBetweenJoint(CQzEttJoint* a, CQzEttJoint* b, std::vector<CQzEttElement*>& members,
                                              int level) {
  if (a == nullptr || b == nullptr || m_pManage == nullptr) return;
  const CVector pa = a->GetPoint();
  const CVector pb = b->GetPoint();
  ForEachMember(m_pManage->m_mapEttType[ENT_ELEMENT], [&](CQzEttElement* m) {
    // With level set, z must be exactly 0.0, with no tolerance: a member whose direction has z =
    // 0.001 is skipped.
    if (level != 0 && m->GetDirection(FALSE).z != 0.0) return true;
    // The whole member has to lie on the segment between the two joints; one that only crosses it
    // or starts on it is not taken.
    if (IsElementInRange(m, pa, pb)) members.push_back(m);
    return true;
  });
}

void CQzOptimizing::GetElementArrBetweenJoint(CQzEttJoint* a, CQzEttJoint* b, CElementArray& members, int level) {
  std::vector<CQzEttElement*> found;
  GetElementArrBetweenJoint(a, b, found, level);
  Append(members, found);
}

void CQzOptimizing::GetElementArrAtSameDir(CQzEttElement* member, const std::vector<CQzEttElement*>& in,
                                           std::vector<CQzEttElement*>& out) {
  if (member == nullptr) return;
  const CVector d = member->GetDirection(FALSE);
  // Stretches the member far beyond both ends so that the segment test works as a test for lying
  // on the same line. A unit direction along x from 0 to 10 gives -100000 to 100010.
  const CVector s = member->GetPosStt(FALSE, FALSE) - d * kSameDirReach;
  const CVector e = member->GetPosEnd(FALSE, FALSE) + d * kSameDirReach;
  // The member itself is included if it is in the input. The two vectors must be different
  // objects, since growing out would invalidate a loop over the same vector.
  for (CQzEttElement* m : in) {
    if (IsElementInRange(m, s, e)) out.push_back(m);
  }
}

void CQzOptimizing::GetElementArrAtSameDir(CQzEttElement* member, const CElementArray& in, CElementArray& out) {
  std::vector<CQzEttElement*> found;
  GetElementArrAtSameDir(member, ToVector(in), found);
  Append(out, found);
}

CVector CQzOptimizing::GetDirectionByBaseJoint(CQzEttElement* member, CQzEttJoint* joint) {
  if (member == nullptr) return CVector();
  const CVector d = member->GetDirection(FALSE);
  // Gives the direction pointing away from the joint when it is one of the member's ends:
  // unchanged from the start, reversed from the end. A null joint, or one that is not the start,
  // also gives the reversed direction.
  return joint != nullptr && member->GetIndexJointStt() == joint->m_nIndex ? d : d * -1.0;
}

// ---------------------------------------------------------------------------
// Member ends and list utilities

BOOL CQzOptimizing::IsEndReleaseHinge(const CQzEttElement* member, int start) const {
  if (member == nullptr) return FALSE;
  // Only the last three of an end's six release flags count; a release among the first three does
  // not make a hinge. MergeSectionAuto ends a run at an end for which this answers TRUE.
  for (int i = 3; i < 6; ++i) {
    if (member->GetEndRelease(start != 0 ? TRUE : FALSE, i) == 1) return TRUE;
  }
  return FALSE;
}

// Compares addresses, so a different object with the same number is not found.
BOOL CQzOptimizing::IsElementInElementArr(CQzEttElement* member, const CElementArray& members) {
  for (int i = 0; i < members.GetSize(); ++i) {
    if (members.GetAt(i) == member) return TRUE;
  }
  return FALSE;
}

BOOL CQzOptimizing::IsElementInElementArr(CQzEttElement* member, const std::vector<CQzEttElement*>& members) {
  for (CQzEttElement* m : members) {
    if (m == member) return TRUE;
  }
  return FALSE;
}

void CQzOptimizing::RemoveJoint(CJointArray& nodes, CQzEttJoint* joint) {
  // Runs from the back because RemoveAt shifts later entries down. With two equal neighbours, a
  // forward loop would step over the second one.
  for (int i = nodes.GetSize() - 1; i >= 0; --i) {
    if (nodes.GetAt(i) == joint) nodes.RemoveAt(i);
  }
}

void CQzOptimizing::RemoveJoint(std::vector<CQzEttJoint*>& nodes, CQzEttJoint* joint) {
  // std::remove only moves the kept entries forward, and erase then cuts off the leftover tail.
  // Every occurrence goes, the order stays, and the joint objects themselves are not deleted.
  nodes.erase(std::remove(nodes.begin(), nodes.end(), joint), nodes.end());
}

void CQzOptimizing::RemoveSameJoint(std::vector<CQzEttJoint*>& nodes) {
  std::unordered_set<const CQzEttJoint*> seen;
  std::vector<CQzEttJoint*> kept;
  for (CQzEttJoint* j : nodes) {
    // The insert succeeds only the first time an address is seen, so the first occurrence stays in
    // its place. Separate joint objects at the same position are both kept.
    if (seen.insert(j).second) kept.push_back(j);
  }
  nodes.swap(kept);
}

void CQzOptimizing::RemoveSameSection(CObArray& sections) {
  std::unordered_set<const CObject*> seen;
  CObArray kept;
  for (int i = 0; i < sections.GetSize(); ++i) {
    if (seen.insert(sections.GetAt(i)).second) kept.Add(sections.GetAt(i));
  }
  // The array is emptied and refilled with the first occurrences in their old order. CObArray
  // holds plain pointers, so no section is destroyed by this.
  sections.RemoveAll();
  for (int i = 0; i < kept.GetSize(); ++i) sections.Add(kept.GetAt(i));
}

void CQzOptimizing::RemoveSameElement(std::vector<CQzEttElement*>& members) {
  // Members are compared by number, not by address as joints and sections are: numbers 7, 3, 7
  // become 7, 3 even if the two 7s are different objects.
  std::unordered_set<LONG> seen;
  std::vector<CQzEttElement*> kept;
  for (CQzEttElement* m : members) {
    // A null entry has no number to compare: it stays where it is.
    if (m == nullptr || seen.insert(m->m_nIndex).second) kept.push_back(m);
  }
  members.swap(kept);
}

void CQzOptimizing::RemoveSameElement(CElementArray& members) {
  std::vector<CQzEttElement*> kept = ToVector(members);
  RemoveSameElement(kept);
  // Needed because Append adds to what is there; without it the deduplicated list would follow the
  // old one.
  members.RemoveAll();
  Append(members, kept);
}

void CQzOptimizing::RemoveSameString(CStringArray& strings) { CQzEttManage::RemoveSameString(strings); }

// ---------------------------------------------------------------------------
// Other services

int CQzOptimizing::IsExistSchedule(LONG code, CQzEttElement* member) {
  if (member == nullptr || member->GetSection() == nullptr) return 0;
  const char* table = qz::ConnectScheduleTableName(static_cast<int>(code));
  CQDB db;
  if (!db.OpenDB(CQzEntityObj::MakeExeFullPath(qz::kScheduleDbFileName), false)) return 0;
  int found = 0;
  // A code without a table asks nothing; the table name comes only from the
  // fixed list and the section name is a bound value.
  if (table != nullptr) {
    try {
      CString sql;
      sql.Format(" SELECT COUNT(*) FROM [%s] WHERE NAME = ? ", table);
      CQDBStatement query = db.CompilePreparedQuery(sql);
      // Parameters are numbered from 1, while the result column read below is numbered from 0.
      query.Bind(1, CString(member->GetSection()->GetName(0)));
      CQDBRecordSet row = query.ExecQuery();
      // A COUNT query returns a row even when nothing matches, so the value has to be tested and
      // not just the presence of a row.
      if (!row.IsEOF() && row.GetValueInt64(0) >= 1) found = 1;
    } catch (CQDBException* e) {
      // A schedule file without that table has no row for the section.
      e->Delete();
    }
  }
  // The statement and its record set belong to the block above and are gone by now, so the
  // database is closed after them. A failure to close does not change the answer.
  try {
    db.CloseDB();
  } catch (CQDBException* e) {
    e->Delete();
  }
  return found;
}

int CQzOptimizing::IsSamePosWithManage(CVector position, LONG& number, double tolerance) {
  if (m_pManage == nullptr) return 0;
  CQzEttJoint* found = nullptr;
  ForEachJoint(*m_pManage, [&](CQzEttJoint* j) {
    if (CQzEntityObj::EQUAL_Vec(j->GetPoint(), position, tolerance)) found = j;
    return found == nullptr;
  });
  if (found == nullptr) return 0;
  // Written only on success; when the answer is 0 the caller's number keeps its old value.
  number = found->m_nIndex;
  return 1;
}

int CQzOptimizing::IsJointIndexInManage(LONG number) {
  return m_pManage != nullptr && m_pManage->GetJoint(number) != nullptr ? 1 : 0;
}

CQzEttElement* CQzOptimizing::GetElementVertAtPoint(CVector point) {
  std::vector<CQzEttElement*> vertical;
  // Narrows the search to vertical members at this plan position, which leaves only the height to
  // be checked below.
  GetElementArrVerticalAtSamePos(CDPoint(point.x, point.y), vertical);
  for (CQzEttElement* m : vertical) {
    const double s = m->GetPosStt(FALSE, FALSE).z;
    const double e = m->GetPosEnd(FALSE, FALSE).z;
    // Covers members drawn upwards or downwards: start 3000, end 0 and a point at 1200 pass the
    // second half. Both ends count, so where two stacked members meet, the first in the list is
    // returned.
    if ((s <= point.z && point.z <= e) || (e <= point.z && point.z <= s)) return m;
  }
  return nullptr;
}
