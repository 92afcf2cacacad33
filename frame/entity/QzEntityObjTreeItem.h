// CQzEntityObjTreeItem: a node of the model tree. An item has a name, holds
// entities and tree-information objects in the order they were placed, and
// owns its child items by exact name. Paths are names joined by "/"; empty
// components are kept (the empty path is one empty component) and names are
// compared byte for byte.
//
// The tree is not stored: the model rebuilds it from the entities' paths. It
// never frees an entity; it frees its child items and the tree-information
// objects placed in it.
#pragma once

#include <atomic>
#include <vector>

#include "frame/entity/QzEntityItem.h"
#include "platform/afx/MapPtrToPtr.h"
#include "platform/afx/MapStringToPtr.h"
#include "platform/afx/OpenTable.h"
#include "platform/afx/PtrArray.h"
#include "platform/afx/PtrList.h"
#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

class CQzEntityObj;
class CQzTreeInfoObj;

class CQzEntityObjTreeItem : public CQzEntityItem {
  DECLARE_DYNAMIC(CQzEntityObjTreeItem)
 public:
  // Callbacks of the walks over the entities: a context value (a pointer
  // travels in it) and the entity.
  typedef void (*LOOPPROC2)(DWORD_PTR context, CQzEntityObj* entity);
  typedef BOOL (*LOOPPROC)(DWORD_PTR context, CQzEntityObj* entity);
  typedef int (CQzEntityObjTreeItem::*COMPAREPROC)(const CQzEntityObjTreeItem* other) const;

  CQzEntityObjTreeItem();
  // Clear, then ClearTreeInfo.
  ~CQzEntityObjTreeItem() override;

  void Serialize(CArchive& ar) override;
  void AssertValid() const override;
  void Dump(CDumpContext& dc) const override;
  UINT GetItemType() const override { return 2; }
  void GetRange(CCubeRange&) override {}

  CString GetName() const { return m_sName; }
  void SetName(const CString& name) { m_sName = name; }
  CQzEntityObjTreeItem* GetParentItem() const { return m_pParentItem; }
  void SetParentItem(CQzEntityObjTreeItem* parent) { m_pParentItem = parent; }
  DWORD GetFlag() const { return m_nFlag; }
  void SetFlag(DWORD flag) { m_nFlag = flag; }

  // The child of that name, made when there is none.
  CQzEntityObjTreeItem* CreateChildItem(const CString& name);
  CQzEntityObjTreeItem* GetChildItem(const CString& name) const;
  // The item at the path below the root (whatever item it is called on),
  // made as needed. The path does not hold the root's name.
  CQzEntityObjTreeItem* GetMakeItem(const CString& path);
  // The first item of this subtree whose GetPathName is the text.
  CQzEntityObjTreeItem* GetItem(const CString& fullPath);
  // The names from the root down to this item joined by "/", the root's included.
  CString GetPathName() const;

  // Places the entity in the item of its path; an entity without a path
  // takes defaultPath as its own first. The entity is also filed in this
  // item's objects-by-path map, where a later object of the same path
  // replaces an earlier one.
  void AddEntityObj(CQzEntityObj* entity, const CString& defaultPath);
  // The same for each entity in turn; a run of entities of one path finds
  // its item once (a whole model placed at once).
  void AddEntityObjs(const std::vector<CQzEntityObj*>& entities, const CString& defaultPath);
  // The same for a tree-information object, which the tree owns from then on.
  void AddTreeInfoObj(CQzTreeInfoObj* info, const CString& defaultPath);
  // Takes an entity placed through this item out of the tree: out of the
  // objects list of the item that holds it and out of this item's
  // objects-by-path map (an entry of its path then names the latest object
  // still held at that path, if any). FALSE when the tree did not hold it.
  BOOL RemoveEntityObj(CQzEntityObj* entity);

  // Deletes the child items and empties the children and objects-by-path
  // maps; this item's own lists stay.
  void Clear();
  // Deletes this item's tree-information objects and takes them out of its
  // objects list and out of the objects-by-path maps of it and its ancestors.
  void ClearTreeInfo();
  // Empties the children map without deleting the children.
  void ClearMapOnlyPointer();
  // Takes the item out of its parent's children map somewhere in this
  // subtree, without deleting it.
  BOOL RemoveMapOnlyPointer(CQzEntityObjTreeItem* item);

  // Prunes the subtree to the listed items (each with its subtree) and the
  // paths leading to them. 2: this item is listed; 1: a descendant is (the
  // other children were deleted); 0: neither (the caller deletes this item).
  int DeleteWithSelect(CPtrArray* items);

  // Adds every object of the subtree to the map as a value.
  void GetEntityObjAll(CMapPtrToPtr* objects);
  // Every entity of the subtree, this item's first, then each child's
  // subtree in the children map's order.
  void LoopDrawObject2(DWORD_PTR context, LOOPPROC2 proc);
  // Every entity of the subtree level by level; FALSE as soon as a callback
  // answers FALSE, else TRUE.
  BOOL LoopDrawObject(DWORD_PTR context, LOOPPROC proc);

  // -1, 0 or 1: this item's name against the other's, byte by byte.
  int CompareShellSortName(const CQzEntityObjTreeItem* other) const;
  // Shell sort (gaps 1, 4, 13, 40, ...) of items, ascending by compare.
  static void ShellSortRebarList(CPtrArray& items, COMPAREPROC compare);

  // Counts, on the root, every change of what the walks visit or of their
  // order (objects placed or taken out, items made or dropped), so that a
  // copy of the walk's result can tell that it is out of date.
  // Any thread may read it; only the model's thread changes the tree.
  unsigned long long GetChangeCount() const { return m_nChanges.load(); }

  // The objects placed in this item, in order.
  const CPtrList& GetObjectList() const { return m_listObj; }
  // The object filed under the path in this item's objects-by-path map, or null.
  CQzEntityItem* GetObjectByPath(const CString& path) const;

 protected:
  // 2 when this item is in the array, 1 when a descendant is, else 0.
  int FindPointer(CPtrArray* items) const;

 private:
  // The entities (not the tree-information objects) of this item, in order.
  template <class F>
  BOOL ForEachEntity(F&& call) const;
  // Appends to the objects list and indexes the entry.
  void AppendObject(CQzEntityItem* object);
  // Removes every entry of the object from the objects list; FALSE when there was none.
  BOOL RemoveObject(const void* object);
  BOOL HoldsObject(const void* object) const { return m_indexObj.Contains(object) ? TRUE : FALSE; }
  // Removes from this item's objects-by-path map every entry naming the object.
  void ForgetPathEntries(const void* object);
  // One more change counted on the root of this item's tree.
  void NoteChange();

  CString m_sName;
  CQzEntityObjTreeItem* m_pParentItem = nullptr;
  DWORD m_nFlag = 0;
  std::atomic<unsigned long long> m_nChanges{0};  // kept on the root only
  CPtrList m_listObj;          // CQzEntityItem*: entities and tree-information objects, not owned
  CPtrList m_listTreeInfo;     // CQzTreeInfoObj*, owned
  CMapStringToPtr m_mapChild;  // name -> CQzEntityObjTreeItem*, owned
  CMapStringToPtr m_mapPath;   // path -> CQzEntityItem*, not owned
  // Where each object sits in m_listObj, so that taking one out of an item
  // of many entities needs no search; an object placed more than once is
  // searched for in the list.
  struct Placed {
    POSITION pos;  // the first entry
    int count;
  };
  qz::OpenMap<const void*, Placed> m_indexObj;
};
