/*
 * Implements a component that acts on a group of model entities as if they were one entity. The
 * list holds handles, not pointers, so each operation resolves them through m_pManage when it
 * runs; most go through ForEachChild, which skips handles that no longer resolve. Membership is
 * recorded twice, in m_listEntity and in the child's m_nParent, and Implode is the common step
 * that writes both. Code that deletes or copies children first collects them in a local vector,
 * because those calls can change the list being walked. A child may itself be a component, so
 * forwarded virtual calls can descend through several levels.
 */
#include "frame/component/QzEttComponent.h"

#include <utility>
#include <vector>

#include "frame/auxiliary/QzEttOsnapNode.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/Archive.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/MapPtrToPtr.h"

IMPLEMENT_DYNAMIC(CQzEttComponent, CQzEntityObj)

namespace {

// Stored as the first value after the entity part. Loading branches on it, so a change to the
// record layout needs a higher number and a matching test in Serialize.
constexpr int kComponentSchema = 1;

}  // namespace

// The static_cast is unchecked and relies on IsComponent() being true only for classes derived
// from CQzEttComponent.
CQzEttComponent* qz::AsComponent(CQzEntityObj* e) {
  return e != nullptr && e->IsComponent() ? static_cast<CQzEttComponent*>(e) : nullptr;
}

CQzEttComponent* qz::OwnerComponent(const CQzEttManage* model, const CQzEntityObj& e) {
  if (model == nullptr || e.m_nParent == 0) return nullptr;
  CQzEntityObj* parent = model->GetEtt(e.m_nParent);
  return parent != &e ? AsComponent(parent) : nullptr;
}

// The qualified call states what happens in a constructor anyway: a derived class's Init override
// is not reached from here, so such a class must run its own.
CQzEttComponent::CQzEttComponent() : m_listEntity(10) { CQzEttComponent::Init(); }

CQzEttComponent::CQzEttComponent(CQzEttManage* pManage) : CQzEntityObj(pManage), m_listEntity(10) {
  CQzEttComponent::Init();
}

CQzEttComponent::~CQzEttComponent() = default;

// Self-assignment has to return early, since the code below would otherwise append a second copy
// of each child. m_nIndex and m_bReady are not assigned in this body.
CQzEttComponent& CQzEttComponent::operator=(const CQzEttComponent& src) {
  if (this == &src) return *this;
  CQzEntityObj::operator=(src);
  m_nVrkType = src.m_nVrkType;
  m_vLocalOrigin = src.m_vLocalOrigin;
  m_vDirection = src.m_vDirection;
  m_vLocalX = src.m_vLocalX;
  m_vLocalY = src.m_vLocalY;
  m_vLocalZ = src.m_vLocalZ;
  m_vSttPoint = src.m_vSttPoint;
  m_vEndPoint = src.m_vEndPoint;
  m_sName = src.m_sName;
  m_bSelectCompose = src.m_bSelectCompose;
  // The children to copy are taken first: a copy added to the model must
  // not be met by the walk over the source's list.
  std::vector<CQzEntityObj*> children;
  src.ForEachChild([&children](CQzEntityObj* child) { children.push_back(child); });
  for (CQzEntityObj* child : children) {
    CQzEntityObj* copy = child->Copy(1);
    if (copy == nullptr) continue;
    // Both handles are read at this point, so this component must already have its final
    // m_nHandle; a later change would leave the copies naming the wrong parent.
    copy->m_nParent = m_nHandle;
    m_listEntity.AddTail(qz::HandleKey(copy->m_nHandle));
  }
  return *this;
}

// The child list and the name are not touched, so running Init again on a filled component keeps
// its children.
void CQzEttComponent::Init() {
  m_nEttType = ENT_COMPONENT;
  m_nIndex = -1;
  m_vLocalOrigin = CVector();
  m_vDirection = CVector();
  m_vLocalX = CVector();
  m_vLocalY = CVector();
  m_vLocalZ = CVector();
  m_vSttPoint = CVector();
  m_vEndPoint = CVector();
  m_bSelectCompose = FALSE;
  m_bReady = TRUE;
}

// Filtering out the component itself keeps forwarded calls finite: if the list held its own
// handle, GetRange or Move would call itself without end.
CQzEntityObj* CQzEttComponent::ResolveChild(const void* item) const {
  if (m_pManage == nullptr) return nullptr;
  CQzEntityObj* child = m_pManage->GetEtt(qz::KeyHandle(item));
  return child != this ? child : nullptr;
}

// The two branches must keep the same field order. Loading appends to m_listEntity without
// clearing it, so it expects a freshly constructed component.
void CQzEttComponent::Serialize(CArchive& ar) {
  CQzEntityObj::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kComponentSchema << static_cast<int>(m_nVrkType) << m_vSttPoint << m_vEndPoint << m_vLocalOrigin
       << m_vDirection << m_sName;
    ar << static_cast<int>(m_listEntity.GetCount());
    for (POSITION pos = m_listEntity.GetHeadPosition(); pos != nullptr;) {
      ar << qz::KeyHandle(m_listEntity.GetNext(pos));
    }
    ar << m_vLocalX << m_vLocalY << m_vLocalZ;
    return;
  }
  int schema = 0;
  int vrkType = 0;
  ar >> schema >> vrkType >> m_vSttPoint >> m_vEndPoint >> m_vLocalOrigin >> m_vDirection >> m_sName;
  m_nVrkType = vrkType;
  int count = 0;
  ar >> count;
  // Runs before the loop so that a damaged count is tested before any handle is read; a count of
  // 3, for example, stands for 12 bytes of handles.
  ar.CheckCount(count, sizeof(DWORD));
  for (int i = 0; i < count; ++i) {
    DWORD handle = 0;
    ar >> handle;
    // The handle is stored unresolved and without the duplicate check Implode makes, so a loaded
    // list may contain repeated or stale handles.
    m_listEntity.AddTail(qz::HandleKey(handle));
  }
  // A schema 0 record ends after the handles; the axes then keep the values they had before
  // loading, zero after Init.
  if (schema > 0) ar >> m_vLocalX >> m_vLocalY >> m_vLocalZ;
}

void CQzEttComponent::GetRange(CCubeRange& range) {
  ForEachChild([&range](CQzEntityObj* child) { child->GetRange(range); });
}

void CQzEttComponent::SetTrans(double trans) {
  CQzEntityObj::SetTrans(trans);
  ForEachChild([trans](CQzEntityObj* child) { child->SetTrans(trans); });
}

// GetGlobalCoord keeps using the unchanged origin, so a caller that wants local points to follow
// the children must shift it too, for example with SetMoveLocalOriginInGlobalCoord.
void CQzEttComponent::Move(const CVector& move) {
  ForEachChild([&move](CQzEntityObj* child) { child->Move(move); });
}

void CQzEttComponent::Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) {
  ForEachChild([&centre, &axis, cosSin](CQzEntityObj* child) { child->Rotate(centre, axis, cosSin); });
}

void CQzEttComponent::RecreateCallList(LONG view) {
  CQzEntityObj::RecreateCallList(view);
  RecreateCallListChilds(view);
}

void CQzEttComponent::GetIterator(CQzIterator& iterator, int mode) {
  ForEachChild([&iterator, mode](CQzEntityObj* child) { child->GetIterator(iterator, mode); });
}

void CQzEttComponent::Translate(double value) {
  ForEachChild([value](CQzEntityObj* child) { child->Translate(value); });
}

void CQzEttComponent::InitAfterSerialize() {
  CQzEntityObj::InitAfterSerialize();
  ForEachChild([](CQzEntityObj* child) { child->InitAfterSerialize(); });
}

// Walks the list directly because ForEachChild would silently skip a missing child, which here
// must make the answer FALSE, and could not stop early.
BOOL CQzEttComponent::IsInRect(CRect rect) {
  if (m_pManage == nullptr) return FALSE;
  for (POSITION pos = m_listEntity.GetHeadPosition(); pos != nullptr;) {
    CQzEntityObj* child = m_pManage->GetEtt(qz::KeyHandle(m_listEntity.GetNext(pos)));
    if (child == nullptr || child == this || !child->IsInRect(rect)) return FALSE;
  }
  return TRUE;
}

// List order matters: a hit followed by a missing child gives TRUE, while the missing child listed
// first gives FALSE.
BOOL CQzEttComponent::IsFence(CPoint p1, CPoint p2) {
  if (m_pManage == nullptr) return FALSE;
  for (POSITION pos = m_listEntity.GetHeadPosition(); pos != nullptr;) {
    CQzEntityObj* child = m_pManage->GetEtt(qz::KeyHandle(m_listEntity.GetNext(pos)));
    if (child == nullptr || child == this) return FALSE;
    if (child->IsFence(p1, p2)) return TRUE;
  }
  return FALSE;
}

// The same `to` is passed to each child in turn, so a change made by one is seen by the next.
void CQzEttComponent::MoveOnePoint(CVector from, CVector& to, int start) {
  ForEachChild([&from, &to, start](CQzEntityObj* child) { child->MoveOnePoint(from, to, start); });
}

// Empty bodies rather than pure virtuals let a plain CQzEttComponent be created; derived classes
// override the ones they need.
void CQzEttComponent::ComposeComponent(int) {}
void CQzEttComponent::Serialize_VrkData(CArchive&) {}
int CQzEttComponent::GetXmlData(CString&) { return 0; }
void CQzEttComponent::SetXmlData(const CString&) {}
void CQzEttComponent::GetPMLPlate(CQzEttPlate&) {}

void CQzEttComponent::RecreateCallListChilds(LONG view) {
  ForEachChild([view](CQzEntityObj* child) { child->RecreateCallList(view); });
}

void CQzEttComponent::CreateDGN(dgn::IDgnFile*, UINT, UINT) {}
void CQzEttComponent::MoveLinkNode(CQzEttLinkNode*, const CVector&) {}

void CQzEttComponent::SetPropChild() {
  const double trans = m_dTrans;
  ForEachChild([trans](CQzEntityObj* child) { child->SetTrans(trans); });
}

void CQzEttComponent::CopySectionArray(CStringArray&) {}
void CQzEttComponent::CopyVrkVars(const CQzEttComponent*) {}

void CQzEttComponent::AttachEtt(CQzEntityObj* child, int history, int addToManager) {
  if (child == nullptr) return;
  // Adding comes before Implode because Implode lists the handle the child has at that moment.
  if (addToManager != 0 && m_pManage != nullptr) m_pManage->AddEtt(child, history, 1);
  Implode(child);
}

void CQzEttComponent::DetachEtt(CQzEntityObj* child, int clearParent) {
  if (child == nullptr) return;
  void* item = qz::HandleKey(child->m_nHandle);
  for (POSITION pos = m_listEntity.GetHeadPosition(); pos != nullptr;) {
    // GetNext advances pos before the entry is removed, so the walk never continues from a freed
    // node. Detaching handle 5 from 5, 7, 5 leaves 7.
    POSITION at = pos;
    if (m_listEntity.GetNext(pos) == item) m_listEntity.RemoveAt(at);
  }
  if (clearParent != 0) child->m_nParent = 0;
}

void CQzEttComponent::DeleteChildEtts(int history) {
  if (m_pManage != nullptr) {
    // All handles are resolved before the first deletion: DeleteEtt takes
    // each child off this list as it goes.
    std::vector<std::pair<DWORD, CQzEntityObj*>> children;
    for (POSITION pos = m_listEntity.GetHeadPosition(); pos != nullptr;) {
      const DWORD handle = qz::KeyHandle(m_listEntity.GetNext(pos));
      CQzEntityObj* child = m_pManage->GetEtt(handle);
      children.emplace_back(handle, child != this ? child : nullptr);
    }
    // The collected pointer may refer to an entity already deleted, so it is only compared with a
    // fresh lookup before being passed on.
    for (const auto& [handle, child] : children) {
      // A handle listed twice (a loaded record) or a child that an earlier
      // deletion took along no longer resolves to the entity collected:
      // it reaches DeleteEtt as null, which refuses it.
      CQzEntityObj* current = child != nullptr && m_pManage->GetEtt(handle) == child ? child : nullptr;
      m_pManage->DeleteEtt(current, 0, history, 1);
    }
  }
  // Also drops handles that resolved to nothing, and empties the list when there is no model.
  m_listEntity.RemoveAll();
}

void CQzEttComponent::DeleteAllOsnapNode() {
  std::vector<CQzEntityObj*> nodes;
  ForEachChild([&nodes](CQzEntityObj* child) {
    if (child->m_nEttType == ENT_OSNAPNODE) nodes.push_back(child);
  });
  // m_pManage needs no null test here: without a model ForEachChild visits nothing and nodes stays
  // empty.
  for (CQzEntityObj* node : nodes) m_pManage->DeleteEtt(node, 0, 1, 1);
}

// A previous owner's list is not updated, so an entity moving between components must first be
// detached there, as BelongSelectedObjects does.
void CQzEttComponent::Implode(CQzEntityObj* e) {
  if (e == nullptr) return;
  e->m_nParent = m_nHandle;
  // A handle listed twice would have every walk over the children visit
  // that child twice.
  void* item = qz::HandleKey(e->m_nHandle);
  if (m_listEntity.Find(item) == nullptr) m_listEntity.AddTail(item);
}

void CQzEttComponent::Implode(CPtrList* entities) {
  if (entities == nullptr) return;
  for (POSITION pos = entities->GetHeadPosition(); pos != nullptr;) {
    Implode(static_cast<CQzEntityObj*>(entities->GetNext(pos)));
  }
}

void CQzEttComponent::Implode(CMapPtrToPtr* entities) {
  if (entities == nullptr) return;
  CPtrList list;
  // The entities are taken from the map's values, whereas BelongSelectedObjects takes them from
  // the keys of the selection map.
  for (auto [key, value] : qz::Entries(*entities)) list.AddTail(value);
  Implode(&list);
}

void CQzEttComponent::Explode() {
  // Parent handles are cleared while the list can still be walked; emptying it first would leave
  // the children pointing at this component.
  ForEachChild([](CQzEntityObj* child) { child->m_nParent = 0; });
  m_listEntity.RemoveAll();
}

void CQzEttComponent::BelongSelectedObjects() {
  if (m_pManage == nullptr) return;
  const CMapPtrToPtr& selection = m_pManage->m_mapSelection;
  if (selection.GetCount() == 0) return;
  std::vector<CQzEntityObj*> adopted;
  for (auto [key, value] : qz::Entries(selection)) adopted.push_back(static_cast<CQzEntityObj*>(key));
  for (CQzEntityObj* e : adopted) {
    // If component A owns this one and is selected too, adopting A would make each the other's
    // child, and forwarded calls would recurse without end.
    if (e == nullptr || IsOnParentChain(e)) continue;
    CQzEttComponent* owner = qz::OwnerComponent(m_pManage, *e);
    // Passing 0 leaves the parent handle alone, since Implode overwrites it next.
    if (owner != nullptr && owner != this) owner->DetachEtt(e, 0);
    Implode(e);
  }
  // Set even when each selected entity was skipped above.
  m_bSelectCompose = TRUE;
}

BOOL CQzEttComponent::IsOnParentChain(const CQzEntityObj* e) const {
  // This component and every entity above it; a chain that comes back on
  // itself (a damaged file) ends at the first entity met twice.
  std::vector<const CQzEntityObj*> seen;
  // With parent handles 5, 8, 5 the third step meets the first entity again and ends the walk.
  // Without a model only this component itself is compared.
  for (const CQzEntityObj* at = this; at != nullptr;) {
    if (at == e) return TRUE;
    for (const CQzEntityObj* s : seen) {
      if (s == at) return FALSE;
    }
    seen.push_back(at);
    at = at->m_nParent != 0 && m_pManage != nullptr ? m_pManage->GetEtt(at->m_nParent) : nullptr;
  }
  return FALSE;
}

CQzEntityObj* CQzEttComponent::GetEntityObj(CString mark) const {
  CQzEntityObj* found = nullptr;
  ForEachChild([&found, &mark](CQzEntityObj* child) {
    // ForEachChild cannot be stopped, so the null test on found keeps a later match from replacing
    // the first.
    if (found == nullptr && child->m_sEntityMark.Compare(mark) == 0) found = child;
  });
  return found;
}

CQzEttOsnapNode* CQzEttComponent::CreateOsnapNode(CVector localPoint) {
  if (m_pManage == nullptr) return nullptr;
  CQzEttOsnapNode* node = m_pManage->AddOsnapNode(-1, GetGlobalCoord(localPoint));
  // AddOsnapNode has already put the node in the model, so Implode suffices. With local origin
  // (100,0,0), local point (5,0,0) gives a node at (105,0,0).
  Implode(node);
  return node;
}

void CQzEttComponent::GetGlobalSttNEndVectors(CVector& start, CVector& end) const {
  // No origin is added, because both points are already held in model coordinates.
  start = m_vSttPoint;
  end = m_vEndPoint;
}

BOOL CQzEttComponent::SetSelection(int select) {
  MakeChildSelected(select);
  // The result comes from the component's own selection; what the children return is ignored.
  return CQzEntityObj::SetSelection(select);
}

void CQzEttComponent::MakeChildSelected(int select) {
  ForEachChild([select](CQzEntityObj* child) { child->SetSelection(select); });
}

void CQzEttComponent::MakeChildVisible(int visible) {
  ForEachChild([visible](CQzEntityObj* child) { child->SetVisible(visible, 0); });
}

void CQzEttComponent::SetColor(double r, double g, double b) {
  SetDrawColor(r, g, b);
  m_bModify = TRUE;
  ForEachChild([r, g, b](CQzEntityObj* child) {
    child->SetDrawColor(r, g, b);
    child->m_bModify = TRUE;
  });
}

void CQzEttComponent::DeleteCallListChildEtts() {
  CQzEntityObj::DeleteCallList(-1);
  ForEachChild([](CQzEntityObj* child) { child->DeleteCallList(-1); });
}
