// Selection, referenced files and model-wide entity settings.
#include <unordered_set>

#include "frame/component/QzEttComponent.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/MapEntries.h"

using qz::AsMember;

namespace {

// The component of the model that a tree-walk callback is given, or null.
CQzEttComponent* ModelComponent(DWORD_PTR manager, CQzEntityObj* e) {
  const auto* model = reinterpret_cast<const CQzEttManage*>(manager);
  // The item type is tested before the handle is used; GetSelectedTopEtt likewise follows handles
  // only for items of type 0.
  if (model == nullptr || e == nullptr || e->GetItemType() != 0) return nullptr;
  // The entity itself, not only its handle: another model's entities may
  // carry the same handles.
  return model->GetEtt(e->m_nHandle) == e ? qz::AsComponent(e) : nullptr;
}

}  // namespace

CQzEntityObj* CQzEttManage::GetSelectedTopEtt() const {
  if (m_mapSelection.IsEmpty()) return nullptr;
  void* value = nullptr;
  for (auto entry : qz::Entries(m_mapSelection)) {
    value = entry.second;
    break;  // the first entry only
  }
  auto* first = static_cast<CQzEntityItem*>(value);
  // An item of another type is handed back as it is, without a walk up its parents.
  if (first->GetItemType() != 0) return static_cast<CQzEntityObj*>(value);
  auto* top = static_cast<CQzEntityObj*>(first);
  // Up the chain of selected parents; a chain that loops ends where it
  // comes back.
  std::unordered_set<const CQzEntityObj*> seen{top};
  // m_nParent is a handle that GetEtt turns into an entity, and the climb ends when it finds none.
  // If A and its parent B are selected but B's parent C is not, the result is B.
  for (CQzEntityObj* parent = GetEtt(top->m_nParent); parent != nullptr; parent = GetEtt(parent->m_nParent)) {
    void* found = nullptr;
    // The selection is keyed by entity pointer, so the lookup itself is the answer and the value
    // found is not used.
    if (!m_mapSelection.Lookup(parent, found) || !seen.insert(parent).second) break;
    top = parent;
  }
  return top;
}

LONG CQzEttManage::GetCountSelectedTopEtt() const {
  std::unordered_set<const CQzEntityObj*> tops;
  // Counts distinct top parents, whether or not these are selected themselves. Three selected
  // entities under one top parent count as 1, even where GetSelectedTopEtt would stop lower down
  // at an unselected parent.
  for (auto [key, value] : qz::Entries(m_mapSelection)) tops.insert(static_cast<CQzEntityObj*>(value)->GetTopParent());
  return static_cast<LONG>(tops.size());
}

void CQzEttManage::SelectRemoveAll() {
  // SetSelection can take the entity out of the map being walked; as in RemoveRefMember, the walk
  // has already moved on to the next entry.
  for (auto [key, value] : qz::Entries(m_mapSelection)) static_cast<CQzEntityObj*>(value)->SetSelection(0);
  // An entity whose selection is not enabled refuses to leave through
  // SetSelection, and the highlight flags go with the set that lists them.
  EmptySelectionAndHighlight();
}

void CQzEttManage::FindEttType(CMapPtrToPtr& out, LONG kind) const {
  out.RemoveAll();
  for (auto [handle, value] : qz::Entries(m_mapEtt)) {
    // The key is the entity pointer, as in m_mapSelection, and not the handle that m_mapEtt uses.
    if (static_cast<CQzEntityObj*>(value)->m_nEttType == kind) out.SetAt(value, value);
  }
}

void CQzEttManage::FindEttType(CPtrArray& out, LONG kind) const {
  out.RemoveAll();
  for (auto [handle, value] : qz::Entries(m_mapEtt)) {
    if (static_cast<CQzEntityObj*>(value)->m_nEttType == kind) out.Add(value);
  }
}

void CQzEttManage::ClearObjectModifyInfo() {
  for (CQzEntityObj* e : GetAllEtt()) {
    // Both flags are written directly, and no history is opened around the loop.
    e->m_bModify = FALSE;
    e->m_bNew = FALSE;
  }
}

void CQzEttManage::SetFileIndexValueOnAllObject(LONG fileIndex) {
  for (CQzEntityObj* e : GetAllEtt()) e->m_nFileIndex = fileIndex;
}

void CQzEttManage::SetVisibleOnFileIndex(LONG fileIndex, int visible) {
  // The start and end calls put all the visibility changes into one history group, so they are
  // taken back together.
  SetHistoryStart();
  for (CQzEntityObj* e : GetAllEtt()) {
    if (e->m_nFileIndex == fileIndex) e->SetVisible(visible, 1);
  }
  SetHistoryEnd();
}

void CQzEttManage::SetSlectionEnableOnFileIndex(LONG fileIndex, int enable) {
  for (CQzEntityObj* e : GetAllEtt()) {
    // Only the flag changes: an entity that is already selected stays in m_mapSelection. Once
    // disabled, it no longer leaves through SetSelection, which is why SelectRemoveAll empties the
    // set afterwards.
    if (e->m_nFileIndex == fileIndex) e->m_bSelectEnable = enable;
  }
}

void CQzEttManage::RemoveRefMember(LONG fileIndex) {
  // The walk is on to the next entry before the entity leaves the map.
  for (auto [handle, value] : qz::Entries(m_mapEtt)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    if (e->m_nFileIndex == fileIndex) DeleteEtt(e, 1, 1, 1);
  }
}

void CQzEttManage::RemoveRefMemberAll() {
  for (auto [handle, value] : qz::Entries(m_mapEtt)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    // Index 0 marks entities that belong to no referenced file, so those stay and the entities of
    // every referenced file go.
    if (e->m_nFileIndex != 0) DeleteEtt(e, 1, 1, 1);
  }
}

void CQzEttManage::SetColorAllElement(LONG classification, CVector color) {
  for (auto [handle, value] : qz::Entries(m_mapEtt)) {
    CQzEttElement* member = AsMember(static_cast<CQzEntityObj*>(value));
    // Components are left out even when AsMember accepts them and their shape type matches.
    if (member == nullptr || member->m_nShapeType != classification || member->IsComponent()) continue;
    member->m_vDrawColor = color;
    // The colour is stored straight into the field here, so the change has to be flagged by hand.
    member->m_bModify = TRUE;
  }
}

void CQzEttManage::SetColorAllElementBySimpleType() {
  for (auto [handle, value] : qz::Entries(m_mapEtt)) {
    CQzEttElement* member = AsMember(static_cast<CQzEntityObj*>(value));
    // There is no IsComponent test as in SetColorAllElement, so a component that AsMember accepts
    // is coloured as well.
    if (member == nullptr) continue;
    switch (member->GetShapeTypeSimple()) {
      case 0:
        member->SetDrawColor(CVector(1.0, 0.0, 0.0));
        break;
      case 1:
        // Simple type 1 is the one that splits further: members that IsElementBracing(1) accepts
        // get a colour of their own.
        member->SetDrawColor(member->IsElementBracing(1) ? CVector(0.79, 0.46, 1.0) : CVector(0.9, 0.9, 0.25));
        break;
      case 2:
        member->SetDrawColor(CVector(1.0, 0.5, 0.0));
        break;
      default:
        // Members of any other simple type keep the colour they have.
        break;
    }
  }
}

void CQzEttManage::SetOsnapNodeVisible(int visible) {
  SetHistoryStart();
  for (CQzEntityObj* e : GetAllEtt()) {
    // Nodes are picked by entity type alone, so those of referenced files are switched too.
    if (e->m_nEttType == ENT_OSNAPNODE) e->SetVisible(visible, 1);
  }
  SetHistoryEnd();
}

int CQzEttManage::SetSelectComponentProc(DWORD_PTR manager, CQzEntityObj* e) {
  if (CQzEttComponent* component = ModelComponent(manager, e)) {
    component->SetSelection(1);
    // The component and its children are selected by separate calls, and both are needed to mark
    // the whole component.
    component->MakeChildSelected(1);
  }
  // The result is 1 whether or not the entity was a component of this model, so it does not tell a
  // caller that something was selected.
  return 1;
}

int CQzEttManage::SetVisibleComponentProc(DWORD_PTR manager, CQzEntityObj* e) {
  if (CQzEttComponent* component = ModelComponent(manager, e)) {
    // The visibility is fixed at 1, so this callback can show components but not hide them.
    component->SetVisible(1, 0);
    component->MakeChildVisible(1);
  }
  return 1;
}
