#include "frame/manager/QzEttManage.h"

#include <vector>

#include "frame/entity/QzEntityObj.h"

namespace {

void* HandleKey(DWORD handle) { return reinterpret_cast<void*>(static_cast<DWORD_PTR>(handle)); }

}  // namespace

CQzEttManage::CQzEttManage() : m_mapEtt(10) {}

CQzEttManage::~CQzEttManage() {
  // The maps are emptied first, so that no entity being freed finds another
  // that is already gone.
  std::vector<CQzEntityObj*> entities;
  entities.reserve(static_cast<size_t>(m_mapEtt.GetCount()));
  for (POSITION pos = m_mapEtt.GetStartPosition(); pos != nullptr;) {
    void* handle = nullptr;
    void* e = nullptr;
    m_mapEtt.GetNextAssoc(pos, handle, e);
    entities.push_back(static_cast<CQzEntityObj*>(e));
  }
  m_mapEtt.RemoveAll();
  m_mapSelection.CMapPtrToPtr::RemoveAll();
  for (CQzEntityObj* e : entities) delete e;
}

void CQzEttManage::AddEtt(CQzEntityObj* e, int, int) {
  if (e == nullptr) return;
  if (e->m_nHandle == 0) {
    do {
      ++m_nHandleCounter;
    } while (m_nHandleCounter == 0 || GetEtt(m_nHandleCounter) != nullptr);
    e->m_nHandle = m_nHandleCounter;
  }
  e->m_pManage = this;
  e->m_bNew = TRUE;
  m_mapEtt.SetAt(HandleKey(e->m_nHandle), e);
}

CQzEntityObj* CQzEttManage::GetEtt(DWORD handle) const {
  if (handle == 0) return nullptr;
  void* e = nullptr;
  return m_mapEtt.Lookup(HandleKey(handle), e) ? static_cast<CQzEntityObj*>(e) : nullptr;
}

void CQzEttManage::AddHistory_ChangShade(DWORD, int) {}

void CQzEttManage::AddHistory_ChangVisible(DWORD, int) {}

CVector CQzEttManage::ChangeUCSApplyPosition(CVector v, int, int, LONG) { return v; }
