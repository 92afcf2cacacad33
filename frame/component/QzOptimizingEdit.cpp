// Merging members, removing a node between two members, splitting a member
// in three, and the small editing services of the optimiser.
#include <unordered_set>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/afx/MapEntries.h"

namespace {

// Changes how members and joints are connected and keeps the model's undo history in step.
// MergeElement stretches the first member of a run over its whole length and deletes the rest;
// RemoveJoint reaches the same result from the node between two members in line. SplitElementTo3EA
// goes the other way, shortening the member and adding two new ones behind it. Both move existing
// members between joints through ChangeJoint, which records the old state before changing it, so
// the order of deletions, joint changes and position changes matters.
constexpr double kTolerance = 0.01;

// The members of kind map 2, in its order.
std::vector<CQzEttElement*> Members(const CQzEttManage& model) {
  std::vector<CQzEttElement*> members;
  for (auto [key, value] : qz::Entries(model.m_mapEttType[ENT_ELEMENT])) {
    auto* e = static_cast<CQzEntityObj*>(value);
    // The cast is valid only after the IsKindOf test, since the map hands out untyped pointers.
    if (e->IsKindOf(RUNTIME_CLASS(CQzEttElement))) members.push_back(static_cast<CQzEttElement*>(e));
  }
  return members;
}

}  // namespace

void CQzOptimizing::ChangeJoint(CQzEttElement* member, BOOL start, CQzEttJoint* joint) {
  CQzEttJoint* had = start ? member->GetJointStt() : member->GetJointEnd();
  if (had == joint) return;
  // Only a member of the model has an undo history to go back to.
  if (m_pManage != nullptr && m_pManage->GetEtt(member->m_nHandle) == member) {
    // Has to run before the setters below, while the member still has its old joint and position
    // to record. Handle 0 stands for an end that had no joint.
    m_pManage->AddHistory_ChangeJoint(member->m_nHandle, start ? 1 : 0, had != nullptr ? had->m_nHandle : 0,
                                      member->GetPosEle(start));
  }
  if (start) {
    member->SetJointStt(joint);
  } else {
    member->SetJointEnd(joint);
  }
}

bool CQzOptimizing::IsJointUsed(CQzEttJoint* joint) { return GetElementByJoint(joint) != nullptr; }

// Returns the report text, or an empty string when there are fewer than two members or one is null
// or not in this model. All members are checked before anything is changed.
CString CQzOptimizing::MergeElement(CElementArray& members) {
  CQzEttManage* model = m_pManage;
  if (model == nullptr || members.GetSize() < 2) return CString();
  // A member outside this model cannot be merged in it: nothing changes.
  for (int i = 0; i < members.GetSize(); ++i) {
    CQzEttElement* m = members.GetAt(i);
    if (m == nullptr || model->GetEtt(m->m_nHandle) != m) return CString();
  }
  CElementArray ordered;
  const CVector dir = SortElementArrFromMinIndex(members, ordered);
  const int n = ordered.GetSize();

  CString report;
  for (int i = 0; i < n; ++i) {
    CString one;
    // Indexes 3, 7 and 9 give "Element 3, Element 7, Element 9 Merged". The text is built now
    // because the members it names are deleted further down.
    one.Format(i + 1 < n ? "Element %d, " : "Element %d Merged\r\n", static_cast<int>(ordered.GetAt(i)->m_nIndex));
    report += one;
  }

  CQzEttElement* first = model->GetElement(ordered.GetAt(0)->m_nIndex);
  CQzEttElement* last = model->GetElement(ordered.GetAt(n - 1)->m_nIndex);
  if (first == nullptr || last == nullptr) return report;
  // A member may run against the common direction, which swaps its outer and inner ends. If dir is
  // +x and first runs from x = 5 to x = 0, its end joint is the outer one and its start joint the
  // inner one.
  const bool firstAlong = CQzEntityObj::EQUAL_Vec(first->GetDirection(FALSE), dir, kTolerance) != FALSE;
  const bool lastAlong = CQzEntityObj::EQUAL_Vec(last->GetDirection(FALSE), dir, kTolerance) != FALSE;
  CQzEttJoint* firstOuter = firstAlong ? first->GetJointStt() : first->GetJointEnd();
  CQzEttJoint* firstInner = firstAlong ? first->GetJointEnd() : first->GetJointStt();
  CQzEttJoint* lastOuter = lastAlong ? last->GetJointEnd() : last->GetJointStt();
  CQzEttJoint* lastInner = lastAlong ? last->GetJointStt() : last->GetJointEnd();
  // Saved before the deletions, as last is gone by the time its point is needed; used where an
  // outer end has no joint.
  const CVector firstOuterPoint = firstAlong ? first->GetPosStt(FALSE, FALSE) : first->GetPosEnd(FALSE, FALSE);
  const CVector lastOuterPoint = lastAlong ? last->GetPosEnd(FALSE, FALSE) : last->GetPosStt(FALSE, FALSE);

  // Each node and each member once; First and its outer ends stay.
  std::vector<CQzEttJoint*> nodes;
  // Seeding the set with null and the two outer joints keeps them off the list of nodes to delete.
  std::unordered_set<const CQzEttJoint*> seenNodes = {nullptr, firstOuter, lastOuter};
  auto addNode = [&](CQzEttJoint* node) {
    if (seenNodes.insert(node).second) nodes.push_back(node);
  };
  addNode(firstInner);
  for (int i = 1; i + 1 < n; ++i) {
    addNode(ordered.GetAt(i)->GetJointStt());
    addNode(ordered.GetAt(i)->GetJointEnd());
  }
  if (n > 2) addNode(lastInner);
  std::vector<CQzEttElement*> doomed;
  // With first already in the set it is never deleted, even if the caller listed it twice.
  std::unordered_set<const CQzEttElement*> seenMembers = {first};
  for (int i = 1; i < n; ++i) {
    if (seenMembers.insert(ordered.GetAt(i)).second) doomed.push_back(ordered.GetAt(i));
  }

  for (CQzEttElement* m : doomed) model->DeleteEtt(m, 0, 1, 1);
  // First leaves the inner nodes before any of them is deleted, so that its
  // joint-change records come before their delete records.
  ChangeJoint(first, TRUE, firstOuter);
  // The merged member runs from firstOuter to lastOuter, thus along dir, even if first ran the
  // other way before.
  ChangeJoint(first, FALSE, lastOuter);
  // The positions follow the joint changes, so that the history records above still pick up the
  // old ones.
  first->SetPosStt(firstOuter != nullptr ? firstOuter->GetPoint() : firstOuterPoint);
  first->SetPosEnd(lastOuter != nullptr ? lastOuter->GetPoint() : lastOuterPoint);
  // A node that another member still stands on stays in the model.
  for (CQzEttJoint* node : nodes) {
    // This test works only because first has left the inner nodes by now; otherwise it would still
    // count as a user of them.
    if (!IsJointUsed(node)) model->DeleteEtt(node, 0, 1, 1);
  }
  first->CreateSection3D();
  first->RecreateCallList(-1);
  return report;
}

// Needs exactly two members at the joint, and in line with each other. Another count gives the
// refusal message, while two members at an angle give an empty string; neither changes the model.
CString CQzOptimizing::RemoveJoint(CQzEttJoint* joint) {
  CElementArray members;
  GetElementArrIncludeJoint(joint, members, 1);
  if (members.GetSize() != 2) return CString("can not delete joint\r\n");
  if (!CQzEntityObj::EQUAL_BothDirVec(members.GetAt(0)->GetDirection(FALSE), members.GetAt(1)->GetDirection(FALSE),
                                      kTolerance))
    return CString();
  return MergeElement(members);
}

// a and b are measured from the member's start along its direction. On a member 8 long, a = 2 and
// b = 5 give pieces of 2, 3 and 3. The pieces follow one another only if 0 < a < b < length.
CString CQzOptimizing::SplitElementTo3EA(CQzEttElement* member, double a, double b) {
  CQzEttManage* model = m_pManage;
  if (model == nullptr || member == nullptr) return CString();
  const CVector start = member->GetPosStt(FALSE, FALSE);
  const CVector dir = member->GetDirection(FALSE);
  auto* n1 = new CQzEttJoint(model->GetMaxIndex(ENT_JOINT) + 1, start + dir * a);
  // Each new entity is added before the next index is asked for, as the largest index plus one
  // would otherwise be handed out twice.
  model->AddEtt(n1, 1, 1);
  auto* n2 = new CQzEttJoint(model->GetMaxIndex(ENT_JOINT) + 1, start + dir * b);
  model->AddEtt(n2, 1, 1);
  auto* m2 = new CQzEttElement(model->GetMaxIndex(ENT_ELEMENT) + 1, n1, n2);
  model->AddEtt(m2, 1, 1);
  // Must be created before ChangeJoint below replaces the member's end joint with n1, because the
  // last piece takes over the old one.
  auto* m3 = new CQzEttElement(model->GetMaxIndex(ENT_ELEMENT) + 1, n2, member->GetJointEnd());
  if (member->GetJointEnd() == nullptr) m3->SetPosEnd(member->GetPosEnd(FALSE, FALSE));
  model->AddEtt(m3, 1, 1);

  ChangeJoint(member, FALSE, n1);
  member->CreateSection3D();
  CQzSection* section = model->GetSectionBySectionName(member->GetSectionName(0));
  for (CQzEttElement* piece : {m2, m3}) {
    piece->m_nShapeType = member->m_nShapeType;
    piece->SetDrawColor(member->m_vDrawColor);
    // When the model has no section of that name, the pieces still get the type and colour but are
    // given no section.
    if (section != nullptr) {
      if (member->GetSection() != nullptr) section->SetSectionType(member->GetSection()->GetSectionType());
      piece->SetSection(section, 0);
    }
    piece->CreateSection3D();
  }

  CString report;
  report.Format("Element %d Splited\r\n", static_cast<int>(member->m_nIndex));
  member->RecreateCallList(-1);
  m2->RecreateCallList(-1);
  m3->RecreateCallList(-1);
  n1->RecreateCallList(-1);
  n2->RecreateCallList(-1);
  return report;
}

// Uses the line between the two midpoints, so the way each member was drawn does not matter.
// Members from x = 0 to 4 and from x = 10 to 4 have midpoints 2 and 7, which gives +x.
CVector CQzOptimizing::GetDirectionOfTwinElm(CQzEttElement* first, CQzEttElement* second) {
  if (first == nullptr || second == nullptr) return CVector();
  const CVector a = (first->GetPosStt(FALSE, FALSE) + first->GetPosEnd(FALSE, FALSE)) * 0.5;
  const CVector b = (second->GetPosStt(FALSE, FALSE) + second->GetPosEnd(FALSE, FALSE)) * 0.5;
  return (b - a).Unit();
}

BOOL CQzOptimizing::IsSameElementWithImport(CQzEttElement*, CQzEttManage*) { return FALSE; }

void CQzOptimizing::ResetCutback() {
  if (m_pManage == nullptr) return;
  for (CQzEttElement* member : Members(*m_pManage)) {
    // Start and end hold separate lengths, so both are cleared before the solid is rebuilt once.
    member->SetLengthCutback(TRUE, 0.0, 1);
    member->SetLengthCutback(FALSE, 0.0, 1);
    member->CreateSection3D();
    member->RecreateCallList(-1);
  }
}
