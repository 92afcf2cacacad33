// CQzBlockManager: the blocks of a model by exact name, and a list of block
// names for the host. The model attaches every entity it adds to the block
// of the entity's block name and detaches every entity it takes out; after a
// model is read the blocks are rebuilt from the entities' block names.
//
// The name list is not kept equal to the blocks: CreateBlock appends to it
// only when asked, RemoveABlock takes the first equal name out, and
// SetBlockNameArray rebuilds it from the members' block names.
#pragma once

#include "frame/entity/QzBlock.h"
#include "platform/afx/MapStringToOb.h"
#include "platform/afx/Object.h"
#include "platform/afx/StringArray.h"

class CQzBlockManager : public CObject {
 public:
  // Without a model the manager only holds blocks and cannot rebuild them.
  CQzBlockManager();
  explicit CQzBlockManager(CQzEttManage* pManage);
  ~CQzBlockManager() override;

  void Init() { RemoveAllBlocks(); }

  // Null when a block of that name exists; otherwise a new block of the
  // model, with the name appended to the name list when addToNames is set.
  CQzBlock* CreateBlock(const CString& name, BOOL addToNames);
  // Deletes the block of that name and takes the first equal name out of
  // the name list; nothing when there is no such block.
  void RemoveABlock(const CString& name);
  // Deletes every block and empties the name list.
  void RemoveAllBlocks();
  CQzBlock* FindABlock(const CString& name) const;
  int GetCountOfBlocks() const { return m_mapBlock.GetCount(); }

  // The name list becomes the distinct block names of the model's members
  // (kind 2); returns its size.
  int SetBlockNameArray();
  // Rebuilds every block from the entities: one block per name of
  // SetBlockNameArray, holding the entities of that block name in the
  // model's entity order. Entities of other block names are in no block.
  void RefreshAll();
  // Adds the entity to the block of its block name; when there is none, a
  // block is made (its name listed) only when create is set.
  void AttachEtt(CQzEntityObj* pEtt, BOOL create);
  // Takes the entity out of every block; emptied blocks stay.
  void DetachEtt(const CQzEntityObj* pEtt);

  CQzEttManage* m_pManage;  // not owned
  CStringArray m_arrBlockName;
  CMapStringToOb m_mapBlock;  // name -> CQzBlock*, owned
};
