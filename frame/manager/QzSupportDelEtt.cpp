/*
 * Collects entities first and deletes them together through the manager, at the latest in the
 * destructor. Delete queues one entity once; DeleteAll queues a component's descendants ahead of
 * it, so a component A with children B and C goes as B, C, A.
 */
#include "frame/manager/QzSupportDelEtt.h"

#include <cstdint>
#include <vector>

#include "frame/component/QzEttComponent.h"
#include "frame/manager/QzEttManage.h"

CQzSupportDelEtt::CQzSupportDelEtt(CQzEttManage* pManage) : m_pManage(pManage), m_listEtt(10) {}

CQzSupportDelEtt::~CQzSupportDelEtt() { ExcuteDeleteEtts(); }

void CQzSupportDelEtt::Delete(CQzEntityObj* e) {
  if (e == nullptr || !m_setEtt.insert(e).second) return;
  m_listEtt.AddTail(e);
}

void CQzSupportDelEtt::DeleteChildObjs(CQzEntityObj* e) {
  CQzEttComponent* component = qz::AsComponent(e);
  if (component == nullptr || m_pManage == nullptr) return;
  // A damaged file may make a component its own descendant.
  if (!m_setExpanding.insert(e).second) return;
  const CPtrList& children = component->GetEntityList();
  for (POSITION pos = children.GetHeadPosition(); pos != nullptr;) {
    // Children are held as handles, and one the manager no longer finds is skipped.
    if (CQzEntityObj* child = m_pManage->GetEtt(qz::KeyHandle(children.GetNext(pos)))) DeleteAll(child);
  }
  // Only components being expanded right now are barred; m_setEtt keeps one reached by two paths
  // from being queued twice.
  m_setExpanding.erase(e);
}

void CQzSupportDelEtt::DeleteAll(CQzEntityObj* e) {
  DeleteChildObjs(e);
  Delete(e);
}

void CQzSupportDelEtt::ExcuteDeleteEtts() {
  // Emptied first, so that the collection is never walked while entities
  // are being deleted.
  std::vector<CQzEntityObj*> entities;
  entities.reserve(static_cast<size_t>(m_listEtt.GetCount()));
  for (POSITION pos = m_listEtt.GetHeadPosition(); pos != nullptr;) {
    entities.push_back(static_cast<CQzEntityObj*>(m_listEtt.GetNext(pos)));
  }
  m_listEtt.RemoveAll();
  m_setEtt.clear();
  // Without a manager the collection is dropped and nothing is deleted.
  if (m_pManage == nullptr) return;
  for (CQzEntityObj* e : entities) m_pManage->DeleteEtt(e, 0, 1, 1);
}
