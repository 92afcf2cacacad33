/*
 * Keeps a tree of named items reached by slash-separated paths, each with a list of the objects
 * placed on it. Adding an object walks down from the root, makes the items its path lacks, appends
 * the object there and files it under its path in the map of the item that was called, so lookups
 * by path must go through that same item. Items own their child items and the tree-information
 * objects placed on them, but not the entities. Changes to children and object lists are counted
 * at the root.
 */
#include "frame/entity/QzEntityObjTreeItem.h"

#include <cstring>
#include <vector>

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzTreeInfoObj.h"
#include "platform/afx/MapEntries.h"

IMPLEMENT_DYNAMIC(CQzEntityObjTreeItem, CQzEntityItem)

namespace {

// The components of a path, left to right; empty ones are kept.
std::vector<CString> SplitPath(const CString& path) {
  std::vector<CString> parts;
  int start = 0;
  for (;;) {
    const int slash = path.Find('/', start);
    if (slash < 0) {
      parts.push_back(path.Mid(start));
      return parts;
    }
    parts.push_back(path.Mid(start, slash - start));
    start = slash + 1;
  }
}

// The children of an item in the children map's order.
std::vector<CQzEntityObjTreeItem*> Children(const CMapStringToPtr& map) {
  // A copy, so callers may empty or change the map while they walk the result.
  std::vector<CQzEntityObjTreeItem*> children;
  children.reserve(static_cast<size_t>(map.GetCount()));
  for (auto [name, child] : qz::Entries(map)) children.push_back(static_cast<CQzEntityObjTreeItem*>(child));
  return children;
}

BOOL IsEntity(const CQzEntityItem* object) { return object != nullptr && object->GetItemType() == 0; }

}  // namespace

CQzEntityObjTreeItem::CQzEntityObjTreeItem() : m_listObj(10), m_listTreeInfo(10), m_mapChild(10), m_mapPath(10) {}

CQzEntityObjTreeItem::~CQzEntityObjTreeItem() {
  // The children go first, while this item is whole: their own destructors climb m_pParentItem to
  // the root.
  Clear();
  ClearTreeInfo();
}

void CQzEntityObjTreeItem::Serialize(CArchive&) {}

void CQzEntityObjTreeItem::AssertValid() const {}

void CQzEntityObjTreeItem::Dump(CDumpContext&) const {}

CQzEntityObjTreeItem* CQzEntityObjTreeItem::CreateChildItem(const CString& name) {
  if (CQzEntityObjTreeItem* child = GetChildItem(name)) return child;
  auto* child = new CQzEntityObjTreeItem;
  child->SetName(name);
  child->SetParentItem(this);
  m_mapChild.SetAt(name, child);
  NoteChange();
  return child;
}

CQzEntityObjTreeItem* CQzEntityObjTreeItem::GetChildItem(const CString& name) const {
  void* child = nullptr;
  return m_mapChild.Lookup(name, child) ? static_cast<CQzEntityObjTreeItem*>(child) : nullptr;
}

// Starts at the root whichever item is asked, and path leaves out the root's own name. Under a
// root named R, A/B leads to the item that GetPathName calls R/A/B, the form GetItem expects.
CQzEntityObjTreeItem* CQzEntityObjTreeItem::GetMakeItem(const CString& path) {
  CQzEntityObjTreeItem* item = this;
  while (item->m_pParentItem != nullptr) item = item->m_pParentItem;
  for (const CString& name : SplitPath(path)) item = item->CreateChildItem(name);
  return item;
}

CQzEntityObjTreeItem* CQzEntityObjTreeItem::GetItem(const CString& fullPath) {
  if (GetPathName() == fullPath) return this;
  for (CQzEntityObjTreeItem* child : Children(m_mapChild)) {
    if (CQzEntityObjTreeItem* found = child->GetItem(fullPath)) return found;
  }
  return nullptr;
}

CString CQzEntityObjTreeItem::GetPathName() const {
  CString path = m_sName;
  for (const CQzEntityObjTreeItem* up = m_pParentItem; up != nullptr; up = up->m_pParentItem) {
    path = up->m_sName + "/" + path;
  }
  return path;
}

// The default path is written into the entity and stays with it. The map keeps one object per
// path, the latest added; earlier ones remain in the item's list.
void CQzEntityObjTreeItem::AddEntityObj(CQzEntityObj* entity, const CString& defaultPath) {
  if (entity == nullptr) return;
  if (entity->GetItemPathName().IsEmpty()) entity->SetItemPathName(defaultPath);
  const CString path = entity->GetItemPathName();
  GetMakeItem(path)->AppendObject(entity);
  // Filed as the CQzEntityItem base, since a pointer to the base can differ from one to the
  // entity, and later comparisons are by address.
  m_mapPath.SetAt(path, static_cast<CQzEntityItem*>(entity));
}

// Same outcome as AddEntityObj called for each entity in turn, but the item is looked up only when
// the path changes: paths A, A, B need two lookups, and A's map entry is its second entity.
void CQzEntityObjTreeItem::AddEntityObjs(const std::vector<CQzEntityObj*>& entities, const CString& defaultPath) {
  CQzEntityObjTreeItem* item = nullptr;
  CString path;
  CQzEntityObj* last = nullptr;  // the run's last entity: its path's entry at the end
  for (CQzEntityObj* entity : entities) {
    if (entity == nullptr) continue;
    if (entity->m_sItemPathName.IsEmpty()) entity->SetItemPathName(defaultPath);
    if (item == nullptr || entity->m_sItemPathName != path) {
      if (last != nullptr) m_mapPath.SetAt(path, static_cast<CQzEntityItem*>(last));
      path = entity->m_sItemPathName;
      item = GetMakeItem(path);
    }
    item->AppendObject(entity);
    last = entity;
  }
  if (last != nullptr) m_mapPath.SetAt(path, static_cast<CQzEntityItem*>(last));
}

void CQzEntityObjTreeItem::AddTreeInfoObj(CQzTreeInfoObj* info, const CString& defaultPath) {
  if (info == nullptr) return;
  if (info->GetItemPathName().IsEmpty()) info->SetItemPathName(defaultPath);
  const CString path = info->GetItemPathName();
  CQzEntityObjTreeItem* item = GetMakeItem(path);
  item->AppendObject(info);
  // This list makes the item the owner: ClearTreeInfo deletes what is in it, while entities stand
  // in m_listObj alone.
  item->m_listTreeInfo.AddTail(info);
  m_mapPath.SetAt(path, static_cast<CQzEntityItem*>(info));
}

// Takes the entity out of the item that holds it and out of this item's path map; TRUE if either
// had it. The entity itself is not deleted.
BOOL CQzEntityObjTreeItem::RemoveEntityObj(CQzEntityObj* entity) {
  if (entity == nullptr) return FALSE;
  const void* object = static_cast<CQzEntityItem*>(entity);
  const CString path = entity->GetItemPathName();

  // The item of the entity's path holds it, unless its path changed since
  // it was placed; then the whole subtree and map are searched.
  CQzEntityObjTreeItem* item = this;
  while (item->m_pParentItem != nullptr) item = item->m_pParentItem;
  for (const CString& name : SplitPath(path)) {
    item = item->GetChildItem(name);
    if (item == nullptr) break;
  }
  const bool atItsPath = item != nullptr && item->HoldsObject(object);
  CQzEntityObjTreeItem* holder = atItsPath ? item : nullptr;
  if (holder == nullptr) {
    std::vector<CQzEntityObjTreeItem*> pending{this};
    while (holder == nullptr && !pending.empty()) {
      CQzEntityObjTreeItem* at = pending.back();
      pending.pop_back();
      if (at->HoldsObject(object)) {
        holder = at;
      } else {
        for (CQzEntityObjTreeItem* child : Children(at->m_mapChild)) pending.push_back(child);
      }
    }
  }
  BOOL removed = holder != nullptr ? holder->RemoveObject(object) : FALSE;

  void* filed = nullptr;
  if (m_mapPath.Lookup(path, filed) && filed == object) {
    m_mapPath.RemoveKey(path);
    removed = TRUE;
    // The path's entry goes back to the latest object still held there.
    if (holder != nullptr) {
      // Walked from the tail because the latest object wins, as in adding. An object whose path
      // has changed since is passed over by the path test.
      for (POSITION pos = holder->m_listObj.GetTailPosition(); pos != nullptr;) {
        auto* other = static_cast<CQzEntityItem*>(holder->m_listObj.GetPrev(pos));
        CString otherPath;
        if (IsEntity(other)) {
          otherPath = static_cast<CQzEntityObj*>(other)->GetItemPathName();
        } else if (other != nullptr && other->GetItemType() == 1) {
          otherPath = static_cast<CQzTreeInfoObj*>(other)->GetItemPathName();
        } else {
          continue;
        }
        if (otherPath == path) {
          m_mapPath.SetAt(path, other);
          break;
        }
      }
    }
  } else if (!atItsPath) {
    const int before = m_mapPath.GetCount();
    // The path under which the entity was filed is not known here, so its entries are found by
    // address.
    ForgetPathEntries(object);
    if (m_mapPath.GetCount() != before) removed = TRUE;
  }
  return removed;
}

// Deletes the child items with all items below them; the objects listed on this item stay. The
// child map is emptied before the deletion, so it holds no pointer to a deleted child.
void CQzEntityObjTreeItem::Clear() {
  NoteChange();
  m_mapPath.RemoveAll();
  std::vector<CQzEntityObjTreeItem*> children = Children(m_mapChild);
  m_mapChild.RemoveAll();
  for (CQzEntityObjTreeItem* child : children) delete child;
}

void CQzEntityObjTreeItem::ClearTreeInfo() {
  if (m_listTreeInfo.IsEmpty()) return;
  std::vector<CQzTreeInfoObj*> infos;
  for (POSITION pos = m_listTreeInfo.GetHeadPosition(); pos != nullptr;) {
    infos.push_back(static_cast<CQzTreeInfoObj*>(m_listTreeInfo.GetNext(pos)));
  }
  m_listTreeInfo.RemoveAll();
  for (CQzTreeInfoObj* info : infos) {
    const void* object = static_cast<CQzEntityItem*>(info);
    RemoveObject(object);
    // Adding may have been called on an ancestor, whose map then holds the entry; it has to go
    // before the object is deleted.
    for (CQzEntityObjTreeItem* up = this; up != nullptr; up = up->m_pParentItem) up->ForgetPathEntries(object);
    delete info;
  }
}

// The children are let go without being deleted, so whoever calls this must still hold and own
// them.
void CQzEntityObjTreeItem::ClearMapOnlyPointer() {
  NoteChange();
  m_mapChild.RemoveAll();
}

BOOL CQzEntityObjTreeItem::RemoveMapOnlyPointer(CQzEntityObjTreeItem* item) {
  for (auto [name, child] : qz::Entries(m_mapChild)) {
    if (child == item) {
      m_mapChild.RemoveKey(name);
      NoteChange();
      return TRUE;
    }
    if (static_cast<CQzEntityObjTreeItem*>(child)->RemoveMapOnlyPointer(item)) return TRUE;
  }
  return FALSE;
}

// Gives 2 when this item is in the list, 1 when only something below it is, and 0 when neither.
int CQzEntityObjTreeItem::FindPointer(CPtrArray* items) const {
  if (items == nullptr) return 0;
  for (int i = 0; i < items->GetSize(); ++i) {
    if (items->GetAt(i) == this) return 2;
  }
  for (CQzEntityObjTreeItem* child : Children(m_mapChild)) {
    if (child->FindPointer(items) != 0) return 1;
  }
  return 0;
}

// The listed items are the ones kept. A child with result 0 is deleted with all below it, one with
// 2 stays whole, and one with 1 is thinned out in turn. If B has the children B1 and B2 and only
// B1 is listed, B and B1 stay and B2 goes.
int CQzEntityObjTreeItem::DeleteWithSelect(CPtrArray* items) {
  const int found = FindPointer(items);
  if (found == 1) {
    // The walk moves on before the entry may go.
    for (auto [name, child] : qz::Entries(m_mapChild)) {
      auto* item = static_cast<CQzEntityObjTreeItem*>(child);
      if (item->DeleteWithSelect(items) == 0) {
        m_mapChild.RemoveKey(name);
        NoteChange();
        delete item;
      }
    }
  }
  return found;
}

void CQzEntityObjTreeItem::GetEntityObjAll(CMapPtrToPtr* objects) {
  if (objects == nullptr) return;
  // Each entry of a list is its own node, so its position is a key of its own.
  for (POSITION pos = m_listObj.GetHeadPosition(); pos != nullptr;) {
    void* key = pos;
    objects->SetAt(key, m_listObj.GetNext(pos));
  }
  for (CQzEntityObjTreeItem* child : Children(m_mapChild)) child->GetEntityObjAll(objects);
}

// Tree-information objects share the objects list; the callbacks take
// entities, so those are passed over.
template <class F>
BOOL CQzEntityObjTreeItem::ForEachEntity(F&& call) const {
  for (POSITION pos = m_listObj.GetHeadPosition(); pos != nullptr;) {
    auto* object = static_cast<CQzEntityItem*>(m_listObj.GetNext(pos));
    if (IsEntity(object) && !call(static_cast<CQzEntityObj*>(object))) return FALSE;
  }
  return TRUE;
}

void CQzEntityObjTreeItem::LoopDrawObject2(DWORD_PTR context, LOOPPROC2 proc) {
  if (proc == nullptr) return;
  ForEachEntity([&](CQzEntityObj* entity) {
    proc(context, entity);
    return true;
  });
  for (CQzEntityObjTreeItem* child : Children(m_mapChild)) child->LoopDrawObject2(context, proc);
}

// Goes level by level and ends the whole walk on the first FALSE from proc; LoopDrawObject2 goes
// branch by branch and cannot be stopped.
BOOL CQzEntityObjTreeItem::LoopDrawObject(DWORD_PTR context, LOOPPROC proc) {
  if (proc == nullptr) return TRUE;
  std::vector<CQzEntityObjTreeItem*> level{this};
  while (!level.empty()) {
    std::vector<CQzEntityObjTreeItem*> next;
    for (CQzEntityObjTreeItem* item : level) {
      // Children are gathered before proc runs on their parents, so ones that proc adds to this
      // level are not visited.
      for (CQzEntityObjTreeItem* child : Children(item->m_mapChild)) next.push_back(child);
    }
    for (CQzEntityObjTreeItem* item : level) {
      if (!item->ForEachEntity([&](CQzEntityObj* entity) { return proc(context, entity) != FALSE; })) return FALSE;
    }
    level.swap(next);
  }
  return TRUE;
}

int CQzEntityObjTreeItem::CompareShellSortName(const CQzEntityObjTreeItem* other) const {
  const int c = std::strcmp(m_sName.GetString(), other->m_sName.GetString());
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void CQzEntityObjTreeItem::ShellSortRebarList(CPtrArray& items, COMPAREPROC compare) {
  const int n = items.GetSize();
  // Gaps follow 1, 4, 13, 40: for 20 items h runs up to 40, and dividing gives 13, 4 and 1. With
  // one item or none h becomes 0 and nothing is moved.
  int h = 1;
  while (h < n) h = 3 * h + 1;
  h /= 3;
  for (; h > 0; h /= 3) {
    for (int start = 0; start < h; ++start) {
      for (int i = start + h; i < n; i += h) {
        void* v = items[i];
        int j = i;
        while (j >= h && (static_cast<CQzEntityObjTreeItem*>(items[j - h])->*compare)(
                             static_cast<CQzEntityObjTreeItem*>(v)) > 0) {
          items[j] = items[j - h];
          j -= h;
        }
        items[j] = v;
      }
    }
  }
}

CQzEntityItem* CQzEntityObjTreeItem::GetObjectByPath(const CString& path) const {
  void* object = nullptr;
  return m_mapPath.Lookup(path, object) ? static_cast<CQzEntityItem*>(object) : nullptr;
}

void CQzEntityObjTreeItem::AppendObject(CQzEntityItem* object) {
  const POSITION pos = m_listObj.AddTail(object);
  // The index has one record per object, with its first position and a count. A repeated append
  // leaves the record in place and raises the count, which tells RemoveObject whether pos is
  // enough.
  const auto placed = m_indexObj.Insert(object, Placed{pos, 1});
  if (!placed.second) ++placed.first->count;
  NoteChange();
}

BOOL CQzEntityObjTreeItem::RemoveObject(const void* object) {
  const Placed* placed = m_indexObj.Find(object);
  if (placed == nullptr) return FALSE;
  if (placed->count == 1) {
    m_listObj.RemoveAt(placed->pos);
  } else {
    for (POSITION pos = m_listObj.GetHeadPosition(); pos != nullptr;) {
      // GetNext moves pos on before the node goes, so the walk survives the removal.
      const POSITION at = pos;
      if (m_listObj.GetNext(pos) == object) m_listObj.RemoveAt(at);
    }
  }
  m_indexObj.Remove(object);
  NoteChange();
  return TRUE;
}

void CQzEntityObjTreeItem::NoteChange() {
  CQzEntityObjTreeItem* root = this;
  while (root->m_pParentItem != nullptr) root = root->m_pParentItem;
  // Counting only at the root lets one number tell of a change anywhere in the tree.
  ++root->m_nChanges;
}

void CQzEntityObjTreeItem::ForgetPathEntries(const void* object) {
  if (m_mapPath.IsEmpty()) return;
  std::vector<CString> keys;
  for (auto [path, value] : qz::Entries(m_mapPath)) {
    if (value == object) keys.push_back(path);
  }
  for (const CString& path : keys) m_mapPath.RemoveKey(path);
}
