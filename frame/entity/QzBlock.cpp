/*
 * Keeps an ordered pointer list and its index in step. Removal by pointer may leave a gap, and
 * calls that work by position close the gaps first. Only the addresses of the entities are used,
 * never their contents.
 */
#include "frame/entity/QzBlock.h"

#include "frame/entity/QzEntityObj.h"

CQzBlock::CQzBlock() : m_pManage(nullptr) { Init(); }

CQzBlock::CQzBlock(CQzEttManage* pManage) : m_pManage(nullptr) {
  Init();
  // Set after Init, which clears it.
  m_pManage = pManage;
}

CQzBlock::~CQzBlock() { Init(); }

void CQzBlock::Init() {
  m_pManage = nullptr;
  m_sName.Empty();
  m_arrEntity.RemoveAll();
  m_mapSlot.Clear();
  m_nEmptySlots = 0;
}

void CQzBlock::AddEntityObj(CQzEntityObj* pEtt) {
  // The slot is the list's full size, empty slots included, because that is where the append
  // lands.
  if (pEtt == nullptr || !m_mapSlot.Insert(pEtt, m_arrEntity.GetSize()).second) return;
  // A block may hold most of a model: its list doubles as it grows.
  qz::AddDoubling(m_arrEntity, pEtt);
}

BOOL CQzBlock::IsExist(const CQzEntityObj* pEtt) const { return m_mapSlot.Contains(pEtt) ? TRUE : FALSE; }

CQzEntityObj* CQzBlock::GetEntityObj(UINT index) {
  if (index >= GetSizeOfEntity()) return nullptr;
  Compact();
  return static_cast<CQzEntityObj*>(m_arrEntity.GetAt(static_cast<int>(index)));
}

void CQzBlock::RemoveAt(UINT index) {
  if (index >= GetSizeOfEntity()) return;
  Compact();
  const int slot = static_cast<int>(index);
  m_mapSlot.Remove(m_arrEntity.GetAt(slot));
  m_arrEntity.RemoveAt(slot);
  // Every later entity has moved down by one, so its slot is rewritten.
  for (int i = slot; i < m_arrEntity.GetSize(); ++i) m_mapSlot.Set(m_arrEntity.GetAt(i), i);
}

BOOL CQzBlock::RemoveEntityObj(const CQzEntityObj* pEtt) {
  const int* found = m_mapSlot.Find(pEtt);
  if (found == nullptr) return FALSE;
  const int slot = *found;
  m_mapSlot.Remove(pEtt);
  // Only the last slot can go without shifting others. Taking B out of A, B, C leaves A, null, C,
  // with C still at slot 2 until Compact moves it to 1.
  if (slot == m_arrEntity.GetSize() - 1) {
    m_arrEntity.RemoveAt(slot);
  } else {
    m_arrEntity.SetAt(slot, nullptr);
    ++m_nEmptySlots;
  }
  if (m_mapSlot.IsEmpty()) {
    m_arrEntity.RemoveAll();
    m_nEmptySlots = 0;
  }
  return TRUE;
}

const CPtrArray* CQzBlock::GetEttArrray() {
  Compact();
  // A later RemoveEntityObj can put nulls into this same list, so ask for it again after a
  // removal.
  return &m_arrEntity;
}

void CQzBlock::Compact() {
  if (m_nEmptySlots == 0) return;
  int to = 0;
  for (int from = 0; from < m_arrEntity.GetSize(); ++from) {
    void* pEtt = m_arrEntity.GetAt(from);
    if (pEtt == nullptr) continue;
    m_arrEntity.SetAt(to, pEtt);
    m_mapSlot.Set(pEtt, to++);
  }
  m_arrEntity.SetSize(to);
  m_nEmptySlots = 0;
}
