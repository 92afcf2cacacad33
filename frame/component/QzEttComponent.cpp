#include "frame/component/QzEttComponent.h"

#include "frame/manager/QzEttManage.h"

IMPLEMENT_DYNAMIC(CQzEttComponent, CQzEntityObj)

CQzEttComponent* qz::AsComponent(CQzEntityObj* e) {
  return e != nullptr && e->IsComponent() ? static_cast<CQzEttComponent*>(e) : nullptr;
}

CQzEttComponent* qz::OwnerComponent(const CQzEttManage* model, const CQzEntityObj& e) {
  if (model == nullptr || e.m_nParent == 0) return nullptr;
  CQzEntityObj* parent = model->GetEtt(e.m_nParent);
  return parent != &e ? AsComponent(parent) : nullptr;
}

CQzEttComponent::CQzEttComponent() : m_listEntity(10) { CQzEttComponent::Init(); }

CQzEttComponent::CQzEttComponent(CQzEttManage* pManage) : CQzEntityObj(pManage), m_listEntity(10) {
  CQzEttComponent::Init();
}

CQzEttComponent::~CQzEttComponent() = default;

void CQzEttComponent::Init() {
  m_nEttType = ENT_COMPONENT;
  m_nIndex = -1;
}

void CQzEttComponent::GetRange(CCubeRange& range) {
  if (m_pManage == nullptr) return;
  for (POSITION pos = m_listEntity.GetHeadPosition(); pos != nullptr;) {
    CQzEntityObj* child = m_pManage->GetEtt(qz::KeyHandle(m_listEntity.GetNext(pos)));
    if (child != nullptr && child != this) child->GetRange(range);
  }
}

void CQzEttComponent::AttachEtt(CQzEntityObj* child, int history, int addToManager) {
  if (child == nullptr) return;
  if (addToManager != 0 && m_pManage != nullptr) m_pManage->AddEtt(child, history, 1);
  child->m_nParent = m_nHandle;
  // A handle listed twice would have every walk over the children visit
  // that child twice.
  void* item = qz::HandleKey(child->m_nHandle);
  if (m_listEntity.Find(item) == nullptr) m_listEntity.AddTail(item);
}

void CQzEttComponent::DetachEtt(CQzEntityObj* child, int clearParent) {
  if (child == nullptr) return;
  void* item = qz::HandleKey(child->m_nHandle);
  for (POSITION pos = m_listEntity.GetHeadPosition(); pos != nullptr;) {
    POSITION at = pos;
    if (m_listEntity.GetNext(pos) == item) m_listEntity.RemoveAt(at);
  }
  if (clearParent != 0) child->m_nParent = 0;
}

template <class F>
void CQzEttComponent::ForEachChild(F&& f) const {
  if (m_pManage == nullptr) return;
  for (POSITION pos = m_listEntity.GetHeadPosition(); pos != nullptr;) {
    CQzEntityObj* child = m_pManage->GetEtt(qz::KeyHandle(m_listEntity.GetNext(pos)));
    if (child != nullptr && child != this) f(child);
  }
}

void CQzEttComponent::Explode() {
  ForEachChild([](CQzEntityObj* child) { child->m_nParent = 0; });
  m_listEntity.RemoveAll();
}

BOOL CQzEttComponent::SetSelection(int select) {
  MakeChildSelected(select);
  return CQzEntityObj::SetSelection(select);
}

void CQzEttComponent::MakeChildSelected(int select) {
  ForEachChild([select](CQzEntityObj* child) { child->SetSelection(select); });
}

void CQzEttComponent::MakeChildVisible(int visible) {
  ForEachChild([visible](CQzEntityObj* child) { child->SetVisible(visible, 0); });
}
