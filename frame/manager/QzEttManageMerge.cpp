// Merging a temporary model into this one, and moving or re-blocking every
// entity at once.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "database/QDB.h"
#include "frame/component/QzEttComponent.h"
#include "frame/entity/QzBlockManager.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/exchange/analysis/StaddData.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzProgressBar.h"
#include "frame/manager/SectionNameScope.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/afx/MapEntries.h"

namespace {

CQzSection* SectionAt(const CObArray& list, LONG i) {
  return i >= 0 && i < list.GetSize() ? static_cast<CQzSection*>(list.GetAt(i)) : nullptr;
}

std::string NameKey(LPCTSTR name) { return name != nullptr ? std::string(name) : std::string(); }

template <class Map>
void CopyEntries(Map& to, const Map& from) {
  for (auto [key, value] : qz::Entries(from)) to.SetAt(key, value);
}

}  // namespace

namespace qz {

// One merge of other into model. Construct, then Run with the carrying over
// of one entity; it returns whether the entity was added to model (else it
// updated an existing one and was freed).
class MergeRun {
 public:
  MergeRun(CQzEttManage& model, CQzEttManage& other) : m_model(model), m_other(other) {}

  template <class Carry>
  void Run(Carry&& carry) {
    LinkParents();
    CopySections();
    // Both section lists answer name look-ups from a table made once.
    SectionNameScope ownNames(m_model);
    SectionNameScope otherNames(m_other);
    const std::vector<CQzEntityObj*> incoming = Entities(m_other);
    const LONG n = static_cast<LONG>(incoming.size());
    CQzProgressBar progress(m_model.m_hMessageWnd);
    progress.Start(CString());
    std::vector<CQzEntityObj*> added;
    added.reserve(incoming.size());
    LONG i = 0;
    for (CQzEntityObj* e : incoming) {
      ++i;
      if (CQzEntityObj* updated = carry(e)) {
        Free(e, updated);
      } else {
        added.push_back(e);
      }
      progress.SetPos(i, n, "%d/%d Reading...", static_cast<int>(i), static_cast<int>(n));
    }
    for (CQzEntityObj* e : added) MapSections(e);
    progress.Stop();
    m_other.m_mapEtt.RemoveAll();
    RebuildParents();
  }

 private:
  static std::vector<CQzEntityObj*> Entities(const CQzEttManage& model) {
    std::vector<CQzEntityObj*> all;
    all.reserve(static_cast<size_t>(model.m_mapEtt.GetCount()));
    for (auto [handle, value] : qz::Entries(model.m_mapEtt)) all.push_back(static_cast<CQzEntityObj*>(value));
    return all;
  }

  // Step 1: parents by pointer, since handles change; components start
  // their child lists anew.
  void LinkParents() {
    for (auto [handle, value] : qz::Entries(m_other.m_mapEtt)) {
      auto* e = static_cast<CQzEntityObj*>(value);
      if (e->m_nParent != 0) e->m_pParentEtt = m_other.GetEtt(e->m_nParent);
      if (CQzEttComponent* c = qz::AsComponent(e)) c->GetEntityList().RemoveAll();
    }
  }

  // Step 2: a copy of each section whose first name this model lacks.
  void CopySections() {
    std::unordered_set<std::string> names;
    for (int i = 0; i < m_model.m_arrSection.GetSize(); ++i) names.insert(NameKey(SectionAt(m_model.m_arrSection, i)->GetName(0)));
    for (int i = 0; i < m_other.m_arrSection.GetSize(); ++i) {
      const CQzSection* source = SectionAt(m_other.m_arrSection, i);
      if (!names.insert(NameKey(source->GetName(0))).second) continue;
      auto* copy = new CQzSection();
      *copy = *source;
      m_model.AddSection(copy);
    }
  }

  // An incoming entity that only updated existing: it leaves every list
  // that may still name it, its children are bound to existing, and it is
  // freed.
  void Free(CQzEntityObj* e, CQzEntityObj* existing) {
    // Loaded while borrowing, it was attached to this model's blocks too.
    if (m_model.m_pBlockManager != nullptr) m_model.m_pBlockManager->DetachEtt(e);
    if (m_other.m_pBlockManager != nullptr && m_other.m_pBlockManager != m_model.m_pBlockManager)
      m_other.m_pBlockManager->DetachEtt(e);
    m_other.m_TreeRoot.RemoveEntityObj(e);
    m_replaced[e] = existing;
    // Its owner in the source may be gone already; the child lists are rebuilt anyway.
    e->m_nParent = 0;
    e->m_pParentEtt = nullptr;
    delete e;
  }

  // Step 5: the member's sections become this model's of the same names.
  void MapSections(CQzEntityObj* e) {
    if (!e->is(ENT_ELEMENT) && !e->is(ENT_ELEMENTARC)) return;
    if (!e->IsKindOf(RUNTIME_CLASS(CQzEttElement))) return;
    auto* member = static_cast<CQzEttElement*>(e);
    member->m_nIndexSection = MapEnd(member->m_pSection, member->m_nIndexSection);
    if (CQzSection* own = SectionAt(m_model.m_arrSection, member->m_nIndexSection)) member->SetSection(own, 0);
    member->m_nIndexSectionEnd = MapEnd(member->m_pSectionEnd, member->m_nIndexSectionEnd);
    if (CQzSection* own = SectionAt(m_model.m_arrSection, member->m_nIndexSectionEnd)) member->m_pSectionEnd = own;
  }

  // This model's index for one end of a member: the section's name looked
  // up in the source list, else the stored index; either then mapped by the
  // source section's name. A negative stored index without a section stays.
  LONG MapEnd(CQzSection* section, LONG stored) {
    if (section != nullptr) {
      stored = m_other.GetIndexSection(section);
      if (stored < 0) return OwnUnlisted(section);
    }
    if (stored < 0) return stored;
    // An index that names no source section (a damaged file) names none here.
    const CQzSection* source = SectionAt(m_other.m_arrSection, stored);
    return source != nullptr ? m_model.GetIndexBySectionName(source->GetName(0)) : -1;
  }

  // A section the source does not list by name (no name, or not in its
  // list): this model's section of its name, else a copy appended to this
  // model's list, so that no member keeps a pointer into the source.
  LONG OwnUnlisted(CQzSection* section) {
    const auto found = m_unlisted.find(section);
    if (found != m_unlisted.end()) return found->second;
    LONG own = m_model.GetIndexSection(section);
    if (own < 0) {
      auto* copy = new CQzSection();
      *copy = *section;
      m_model.AddSection(copy);
      own = m_model.m_arrSection.GetSize() - 1;
    }
    m_unlisted.emplace(section, own);
    return own;
  }

  // Step 7: parent handles and child lists from the pointers of step 1.
  void RebuildParents() {
    for (auto [handle, value] : qz::Entries(m_model.m_mapEtt)) {
      auto* e = static_cast<CQzEntityObj*>(value);
      CQzEntityObj* parent = e->m_pParentEtt;
      if (parent == nullptr) continue;
      e->m_pParentEtt = nullptr;
      const auto replaced = m_replaced.find(parent);
      if (replaced != m_replaced.end()) parent = replaced->second;
      e->m_nParent = parent->m_nHandle;
      CQzEttComponent* component = qz::AsComponent(parent);
      if (component == nullptr) continue;
      CPtrList& children = component->GetEntityList();
      void* item = qz::HandleKey(e->m_nHandle);
      if (children.Find(item) == nullptr) children.AddTail(item);
    }
  }

  CQzEttManage& m_model;
  CQzEttManage& m_other;
  // Freed incoming entities and the existing ones they updated.
  std::unordered_map<const CQzEntityObj*, CQzEntityObj*> m_replaced;
  // Sections the source does not list, and this model's index for each.
  std::unordered_map<const CQzSection*, LONG> m_unlisted;
};

}  // namespace qz

void CQzEttManage::InitStartForNewOtherQzManage(CQzEttManage* other) {
  if (other == nullptr || other == this) return;
  if (m_pSectionDB != nullptr) {
    if (m_pSectionDB->IsOpen()) m_pSectionDB->CloseDB();
    delete m_pSectionDB;
  }
  m_pSectionDB = other->m_pSectionDB;
  m_sSectionDBPath = other->m_sSectionDBPath;
  delete m_pStaddData;
  m_pStaddData = other->m_pStaddData;
  delete m_pBlockManager;
  m_pBlockManager = other->m_pBlockManager;
}

void CQzEttManage::InitEndForNewOtherQzManage() {
  m_pSectionDB = nullptr;
  m_pStaddData = nullptr;
  m_pBlockManager = nullptr;
}

CQzEttManage& CQzEttManage::operator+=(CQzEttManage& other) {
  if (&other == this) return *this;
  qz::MergeRun(*this, other).Run([this](CQzEntityObj* e) -> CQzEntityObj* {
    if (!e->m_bNew && e->m_bModify) {
      // A modified entity whose handle names none of its kind here is added
      // as new, so that it is neither lost nor leaked.
      CQzEntityObj* existing = GetEtt(e->m_nHandle);
      if (existing != nullptr && existing->m_nEttType == e->m_nEttType) {
        existing->CQzEntityObj::operator=(*e);
        return existing;
      }
    }
    e->m_nHandle = 0;
    e->m_nIndex = -1;
    AddEtt(e, 0, 1);
    return nullptr;
  });
  return *this;
}

CQzEttManage& CQzEttManage::operator<<(CQzEttManage& other) {
  if (&other == this) return *this;
  for (int i = 0; i < other.m_MeshScene.GetObjectCount(); ++i) m_MeshScene.AddObject(other.m_MeshScene.GetObjectAt(i));
  other.m_MeshScene.GetObjectArray().SetSize(0, -1);
  const bool wasEmpty = m_mapEtt.GetCount() == 0;
  qz::MergeRun(*this, other).Run([this, wasEmpty](CQzEntityObj* e) -> CQzEntityObj* {
    e->m_nHandle = 0;
    if (!wasEmpty) {
      e->m_bModify = TRUE;
      e->m_nOriginIndex = e->m_nIndex;
      e->m_nIndex = -1;
    }
    // Into an empty model the flag stays as read, also for an entity that
    // AddEtt gives a tree path.
    const BOOL modified = e->m_bModify;
    AddEtt(e, 0, 1);
    e->m_bModify = modified;
    return nullptr;
  });
  InitAllSACSData();
  CopyEntries(m_mapSACS.m_mapJointLabelToIndex, other.m_mapSACS.m_mapJointLabelToIndex);
  CopyEntries(m_mapSACS.m_mapJointIndexToLabel, other.m_mapSACS.m_mapJointIndexToLabel);
  CopyEntries(m_mapSACS.m_mapMemberIndexToGroup, other.m_mapSACS.m_mapMemberIndexToGroup);
  CopyEntries(m_mapSACS.m_mapGroupToSectionNo, other.m_mapSACS.m_mapGroupToSectionNo);
  CopyEntries(m_mapSACS.m_mapGroupToSectionName, other.m_mapSACS.m_mapGroupToSectionName);
  CopyEntries(m_mapSACS.m_mapSectionNameToNo, other.m_mapSACS.m_mapSectionNameToNo);
  return *this;
}

void CQzEttManage::InitAllSACSData() {
  m_mapSACS.m_mapJointLabelToIndex.RemoveAll();
  m_mapSACS.m_mapJointIndexToLabel.RemoveAll();
  m_mapSACS.m_mapMemberIndexToGroup.RemoveAll();
  m_mapSACS.m_mapGroupToSectionNo.RemoveAll();
  m_mapSACS.m_mapGroupToSectionName.RemoveAll();
  m_mapSACS.m_mapSectionNameToNo.RemoveAll();
}

void CQzEttManage::Translate(double factor) {
  for (CQzEntityObj* e : GetAllEtt()) e->Translate(factor);
}

void CQzEttManage::MoveBlock(CString blockName, double dx, double dy, double dz) {
  if (dx == 0.0 && dy == 0.0 && dz == 0.0) return;
  if (m_pBlockManager == nullptr) return;
  CQzBlock* block = m_pBlockManager->FindABlock(blockName);
  if (block == nullptr) return;
  const CVector v(dx, dy, dz);
  // The count is read again after each move, as a move may change the block.
  for (UINT i = 0; i < block->GetSizeOfEntity(); ++i) {
    if (CQzEntityObj* e = block->GetEntityObj(i)) e->Move(v);
  }
}

void CQzEttManage::SetImportID(CString id) {
  if (m_pBlockManager == nullptr) return;
  // An id that names a block already takes that block.
  CQzBlock* block = m_pBlockManager->CreateBlock(id, TRUE);
  if (block == nullptr) block = m_pBlockManager->FindABlock(id);
  if (block == nullptr) return;
  for (CQzEntityObj* e : GetAllEtt()) {
    e->m_sBlockName = id;
    block->AddEntityObj(e);
  }
}
