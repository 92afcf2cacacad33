/*
 * Both SetAt and RemoveKey change bit 0 of m_nStatus before the base map and ignore null keys,
 * while RemoveAll goes through each entity's SetSelection.
 */
#include "frame/entity/SelectMapPtrToPtr.h"

#include "frame/entity/QzEntityObj.h"
#include "platform/afx/MapEntries.h"

void CSelectMapPtrToPtr::SetAt(void* key, void* newValue) {
  if (key == nullptr) return;
  static_cast<CQzEntityObj*>(key)->m_nStatus |= 1u;
  CMapPtrToPtr::SetAt(key, newValue);
}

BOOL CSelectMapPtrToPtr::RemoveKey(void* key) {
  if (key == nullptr) return FALSE;
  // Only bit 0 is cleared: a status of 7 becomes 6.
  static_cast<CQzEntityObj*>(key)->m_nStatus &= ~1u;
  return CMapPtrToPtr::RemoveKey(key);
}

void CSelectMapPtrToPtr::RemoveAll() {
  // The walk moves on before the entry may go.
  for (auto [key, value] : qz::Entries(*this)) static_cast<CQzEntityObj*>(key)->SetSelection(0);
}
