/*
 * Owns the blocks and sorts the model's entities into them by block name. RefreshAll starts
 * afresh: it drops the blocks, collects the names, makes the blocks and then fills them in one
 * walk. AttachEtt and DetachEtt make single changes between rebuilds.
 */
#include "frame/entity/QzBlockManager.h"

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/MapStringToString.h"

CQzBlockManager::CQzBlockManager() : m_pManage(nullptr), m_mapBlock(10) {}

CQzBlockManager::CQzBlockManager(CQzEttManage* pManage) : m_pManage(pManage), m_mapBlock(10) {}

CQzBlockManager::~CQzBlockManager() { RemoveAllBlocks(); }

CQzBlock* CQzBlockManager::CreateBlock(const CString& name, BOOL addToNames) {
  if (FindABlock(name) != nullptr) return nullptr;
  CQzBlock* block = new CQzBlock(m_pManage);
  block->SetNameOfBlock(name);
  m_mapBlock.SetAt(name, block);
  if (addToNames) m_arrBlockName.Add(name);
  return block;
}

void CQzBlockManager::RemoveABlock(const CString& name) {
  CQzBlock* block = FindABlock(name);
  if (block == nullptr) return;
  delete block;
  m_mapBlock.RemoveKey(name);
  for (int i = 0; i < m_arrBlockName.GetSize(); ++i) {
    if (m_arrBlockName.GetAt(i) == name) {
      m_arrBlockName.RemoveAt(i);
      // The name passed in may refer to the element just removed, so it must not be read after
      // this.
      break;
    }
  }
}

void CQzBlockManager::RemoveAllBlocks() {
  // The map holds bare pointers, so the blocks must be deleted before it is emptied.
  for (auto [name, block] : qz::Entries(m_mapBlock)) delete block;
  m_mapBlock.RemoveAll();
  m_arrBlockName.RemoveAll();
}

CQzBlock* CQzBlockManager::FindABlock(const CString& name) const {
  CObject* block = nullptr;
  return m_mapBlock.Lookup(name, block) ? static_cast<CQzBlock*>(block) : nullptr;
}

int CQzBlockManager::SetBlockNameArray() {
  m_arrBlockName.RemoveAll();
  if (m_pManage == nullptr) return 0;
  // The map serves as a set: members in blocks A, A, B, A store three times but leave two names.
  // The list takes the map's order, not the members'.
  CMapStringToString names(10);
  const CMapPtrToPtr& members = m_pManage->m_mapEttType[ENT_ELEMENT];
  const CString* last = nullptr;  // members in a row mostly share their block
  for (auto [index, member] : qz::Entries(members)) {
    const CString& blockName = static_cast<CQzEntityObj*>(member)->m_sBlockName;
    if (last != nullptr && *last == blockName) continue;
    names.SetAt(blockName, blockName);
    last = &blockName;
  }
  for (auto [name, same] : qz::Entries(names)) m_arrBlockName.Add(name);
  return m_arrBlockName.GetSize();
}

void CQzBlockManager::RefreshAll() {
  RemoveAllBlocks();
  SetBlockNameArray();
  if (m_pManage == nullptr) return;
  // The names are already listed; passing TRUE would list each one twice.
  for (int i = 0; i < m_arrBlockName.GetSize(); ++i) CreateBlock(m_arrBlockName.GetAt(i), FALSE);
  // One walk of the model fills every block in the model's entity order,
  // as a walk per block name would.
  const CMapPtrToPtr& all = m_pManage->m_mapEtt;
  const CString* lastName = nullptr;
  CQzBlock* lastBlock = nullptr;
  for (auto [handle, value] : qz::Entries(all)) {
    CQzEntityObj* pEtt = static_cast<CQzEntityObj*>(value);
    // A null block is remembered too, so a run of entities whose name has no block costs one
    // lookup.
    if (lastName == nullptr || *lastName != pEtt->m_sBlockName) {
      lastName = &pEtt->m_sBlockName;
      lastBlock = FindABlock(*lastName);
    }
    if (lastBlock != nullptr) lastBlock->AddEntityObj(pEtt);
  }
}

void CQzBlockManager::AttachEtt(CQzEntityObj* pEtt, BOOL create) {
  if (pEtt == nullptr) return;
  CQzBlock* block = FindABlock(pEtt->m_sBlockName);
  if (block == nullptr) {
    if (!create) return;
    // Cannot return null here, since the lookup has just found no block of this name.
    block = CreateBlock(pEtt->m_sBlockName, TRUE);
  }
  block->AddEntityObj(pEtt);
}

void CQzBlockManager::DetachEtt(const CQzEntityObj* pEtt) {
  // Searches every block instead of looking up the entity's name, so an entity whose block name
  // changed after it was attached is still found.
  for (auto [name, block] : qz::Entries(m_mapBlock)) static_cast<CQzBlock*>(block)->RemoveEntityObj(pEtt);
}
