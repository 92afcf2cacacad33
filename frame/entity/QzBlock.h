// CQzBlock: a named group of entities (all entities of a model with the same
// block name), in the order they were attached, each at most once. The
// block lists the entities; the model owns them.
//
// Beside the list the block keeps an index from entity to slot, so that
// IsExist, adding and taking one entity out cost the same however large the
// block is. An entity taken out leaves an empty slot that is squeezed out
// before the list is next read by position.
#pragma once

#include "platform/afx/Object.h"
#include "platform/afx/OpenTable.h"
#include "platform/afx/PtrArray.h"
#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

class CQzEntityObj;
class CQzEttManage;

class CQzBlock : public CObject {
 public:
  CQzBlock();
  explicit CQzBlock(CQzEttManage* pManage);
  // The entities are not deleted.
  ~CQzBlock() override;

  // No model, no name, no entities.
  void Init();

  // Appends the entity unless the block lists it already.
  void AddEntityObj(CQzEntityObj* pEtt);
  BOOL IsExist(const CQzEntityObj* pEtt) const;
  // Null when the index is not below the count.
  CQzEntityObj* GetEntityObj(UINT index);
  // Removes that slot; nothing when the index is not below the count.
  void RemoveAt(UINT index);
  // Takes the entity out; FALSE when the block did not list it.
  BOOL RemoveEntityObj(const CQzEntityObj* pEtt);
  UINT GetSizeOfEntity() const { return static_cast<UINT>(m_mapSlot.GetCount()); }
  // The entities in order. Read-only: the block's index must stay in step
  // with the list.
  const CPtrArray* GetEttArrray();

  void SetNameOfBlock(const CString& name) { m_sName = name; }
  CString GetNameOfBlock() const { return m_sName; }

  CQzEttManage* m_pManage;  // not owned

 private:
  // Squeezes out the empty slots and renumbers the index.
  void Compact();

  CString m_sName;
  CPtrArray m_arrEntity;                             // CQzEntityObj*, null for a slot taken out
  qz::OpenMap<const void*, int> m_mapSlot;  // entity -> slot in m_arrEntity
  int m_nEmptySlots = 0;
};
