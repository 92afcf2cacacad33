// Entity-making operations and look-ups of the model.
#include "frame/auxiliary/QzEttJoint.h"
#include "frame/auxiliary/QzEttLinkNode.h"
#include "frame/auxiliary/QzEttOsnapNode.h"
#include "frame/auxiliary/QzEttText.h"
#include "frame/auxiliary/QzEttTin.h"
#include "frame/component/QzOptimizing.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/SettledIndex.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzEttSolid.h"
#include "frame/plate/QzEttPlate.h"
#include "platform/afx/MapEntries.h"

namespace {

// A node's span test: the member's axis shortened by this at each end, and
// the node within this of it.
constexpr double kSplitMargin = 0.1;
constexpr double kLinkNodeTolerance = 0.01;

const CVector kJointColour(0.5, 0.5, 0.0);
const CVector kTinColour(0.5, 0.0, 0.0);

// Where AddText puts its two codes and its colour: the text has no fields of
// those names, so code1 is its bound type and code2 its linked member index
// (the two 32-bit fields after the group key), and the colour its spare
// vector, which is copied but neither stored nor drawn. The drawn colour
// stays the entity's own: setting it would draw such texts in another
// colour until the model is read again (the text record has no base part).
void SetTextCodes(CQzEttText* text, LONG code1, LONG code2) {
  text->SetBoundType(code1);
  text->SetLinkElement(code2);
  text->m_vSpare = CVector(1.0, 0.5, 0.5);
}

CQzEttElement* AsMember(void* value) {
  auto* e = static_cast<CQzEntityObj*>(value);
  return e != nullptr && e->IsKindOf(RUNTIME_CLASS(CQzEttElement)) ? static_cast<CQzEttElement*>(e) : nullptr;
}

// The first member in kind-map order whose shortened span passes within the
// margin of the point; null for none.
CQzEttElement* MemberToSplitAt(const CQzEttManage& model, const CVector& point) {
  for (auto [key, value] : qz::Entries(model.m_mapEttType[ENT_ELEMENT])) {
    CQzEttElement* member = AsMember(value);
    if (member == nullptr) continue;
    const CVector d = member->GetDirection(FALSE);
    const CVector start = member->GetPosStt(FALSE, FALSE) + d * kSplitMargin;
    const CVector end = member->GetPosEnd(FALSE, FALSE) - d * kSplitMargin;
    if (CQzOptimizing::IsPointInRange3D(point, start, end, kSplitMargin)) return member;
  }
  return nullptr;
}

}  // namespace

CQzEttOsnapNode* CQzEttManage::AddOsnapNode(LONG index, const CVector& position) {
  auto* node = new CQzEttOsnapNode(qz::SettledIndex(*this, index, ENT_OSNAPNODE), position);
  AddEtt(node, 1, 1);
  node->RecreateCallList(-1);
  return node;
}

CQzEttJoint* CQzEttManage::AddJoint(LONG index, const CVector& position, CString name, int split) {
  auto* joint = new CQzEttJoint(qz::SettledIndex(*this, index, ENT_JOINT), position.x, position.y, position.z);
  AddEtt(joint, 1, 1);
  if (split == 0) {
    joint->m_vDrawColor = kJointColour;
    joint->m_bModify = TRUE;
    joint->SetItemPathName(name);
    joint->m_pManage = this;
    joint->CreateCallList(-1);
    return joint;
  }
  // The node keeps the tree place AddEtt gave it.
  joint->CreateCallList(-1);
  CQzEttElement* member = MemberToSplitAt(*this, joint->GetPoint());
  if (member == nullptr) return nullptr;
  // The node itself becomes the split point, so that both members meet at it.
  m_pOptimizing->SplitElementAtJoint(member, joint);
  return joint;
}

void CQzEttManage::AddJoint(LONG index, CQzEttJoint* joint, int split) {
  if (joint == nullptr) return;
  joint->m_vDrawColor = kJointColour;
  joint->m_bModify = TRUE;
  joint->m_pManage = this;
  joint->m_nIndex = qz::SettledIndex(*this, index, ENT_JOINT);
  AddEtt(joint, 1, 1);
  if (split == 0) return;
  if (CQzEttElement* member = MemberToSplitAt(*this, joint->GetPoint())) m_pOptimizing->SplitElementAtJoint(member, joint);
}

CQzEttTin* CQzEttManage::AddTin(LONG index, const CVector& position, CString) {
  auto* point = new CQzEttTin(qz::SettledIndex(*this, index, ENT_TIN), position.x, position.y, position.z);
  AddEtt(point, 1, 1);
  return point;
}

void CQzEttManage::AddTin(LONG index, CQzEttTin* point) {
  if (point == nullptr) return;
  point->m_vDrawColor = kTinColour;
  point->m_bModify = TRUE;
  point->m_pManage = this;
  point->m_nIndex = qz::SettledIndex(*this, index, ENT_TIN);
  AddEtt(point, 1, 1);
}

CQzEttText* CQzEttManage::AddText(CVector position, double lineHeight, CVector direction, CString groupKey,
                                  CString text, LONG code1, LONG code2, CString treePath) {
  auto* entity = new CQzEttText();
  AddEtt(entity, 1, 1);
  entity->SetGroupKey(groupKey);
  entity->SetText(text);
  entity->SetPos(position);
  entity->SetLineHeight(lineHeight);
  entity->SetDir(direction);
  SetTextCodes(entity, code1, code2);
  entity->m_pManage = this;
  entity->SetItemPathName(treePath);
  entity->CreateCallList(-1);
  return entity;
}

void CQzEttManage::AddElement(LONG index, CQzEttElement* member) {
  if (member == nullptr) return;
  member->m_nIndex = qz::SettledIndex(*this, index, ENT_ELEMENT);
  AddEtt(member, 1, 1);
}

void CQzEttManage::AddSolid(LONG index, CQzEttSolid* solid) {
  if (solid == nullptr) return;
  solid->m_nIndex = qz::SettledIndex(*this, index, ENT_SOLID);
  AddEtt(solid, 1, 1);
}

void CQzEttManage::AddPlate(LONG index, CQzEttPlate* plate, int recordHistory) {
  if (plate == nullptr) return;
  plate->m_nIndex = qz::SettledIndex(*this, index, ENT_PLATE);
  AddEtt(plate, recordHistory, 1);
}

CQzEttPlate* CQzEttManage::AddPlateImport(LONG index, CQzEttPlate* plate, int recordHistory) {
  AddPlate(index, plate, recordHistory);
  return plate;
}

void CQzEttManage::InsertJointOnElement(LONG memberIndex, double ratio) {
  // An index that names no member has nothing to split.
  if (CQzEttElement* member = GetElement(memberIndex)) m_pOptimizing->SplitElement(member, ratio, -1);
}

CQzEttLinkNode* CQzEttManage::GetLinkNode(CVector position) const {
  const CVector plan(position.x, position.y, 0.0);
  for (auto [key, value] : qz::Entries(m_mapEttType[ENT_LINKNODE])) {
    auto* e = static_cast<CQzEntityObj*>(value);
    if (!e->IsKindOf(RUNTIME_CLASS(CQzEttLinkNode))) continue;
    auto* node = static_cast<CQzEttLinkNode*>(e);
    const CVector at(node->m_vecPoint.x, node->m_vecPoint.y, 0.0);
    if (CQzEntityObj::EQUAL_Vec(at, plan, kLinkNodeTolerance)) return node;
  }
  return nullptr;
}

CQzEttElement* CQzEttManage::GetElementAtIncludeMergedElm(LONG index) const {
  for (auto [handle, value] : qz::Entries(m_mapEtt)) {
    if (!static_cast<CQzEntityObj*>(value)->is(ENT_ELEMENT)) continue;
    CQzEttElement* member = AsMember(value);
    if (member == nullptr) continue;
    if (member->IsElementHasMergedElement()) {
      for (int i = 0; i < member->GetMergedElementSize(); ++i) {
        CQzEttElement* sub = member->GetMergedElement(i);
        if (sub != nullptr && sub->m_nIndex == index) return sub;
      }
    } else if (member->m_nIndex == index) {
      return member;
    }
  }
  return nullptr;
}
