// The search cursor of CQzEttManage and the sorted index lists.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "geometry/LongArray.h"
#include "platform/afx/MapEntries.h"

// Walks the model's entity maps with one cursor and fills arrays with sorted entity indexes. A
// start call records a position and a domain, and each matching next call hands out one entity and
// moves the position on, until it returns null. All the walks share that cursor, so starting one
// abandons another that is still under way. The index getters do not touch the cursor: they go
// through the maps on their own, append heap-allocated int32_t values to the caller's array and
// then sort the whole array.
void CQzEttManage::StartSearch(const CMapPtrToPtr& map, SEARCH_DOMAIN domain) {
  m_posSearch = map.GetStartPosition();
  m_nSearchDomain = domain;
}

CQzEntityObj* CQzEttManage::NextSearch(const CMapPtrToPtr& map, SEARCH_DOMAIN domain) {
  // The domain test keeps a position taken in one map from being used in another. After
  // SearchAllDomain, a call of SearchSelectionNext returns null and leaves the position as it was.
  if (m_posSearch == nullptr || m_nSearchDomain != domain) return nullptr;
  void* key = nullptr;
  void* value = nullptr;
  // Moves m_posSearch past the entry it returns, and to null after the last one, which is how the
  // walk ends.
  map.GetNextAssoc(m_posSearch, key, value);
  return static_cast<CQzEntityObj*>(value);
}

void CQzEttManage::SearchAllDomain() { StartSearch(m_mapEtt, SEARCH_ALL); }

CQzEntityObj* CQzEttManage::SearchAllNext() { return NextSearch(m_mapEtt, SEARCH_ALL); }

void CQzEttManage::SearchSelectionDomain() { StartSearch(m_mapSelection, SEARCH_SELECTION); }

CQzEntityObj* CQzEttManage::SearchSelectionNext() { return NextSearch(m_mapSelection, SEARCH_SELECTION); }

void CQzEttManage::SearchDomain(TYPE_ENTITY_OBJ kind) {
  m_nSearchKind = kind;
  if (IsKind(kind)) {
    StartSearch(m_mapEttType[kind], SEARCH_KIND);
  } else {
    m_posSearch = nullptr;  // a kind without a map has nothing to walk
    m_nSearchDomain = SEARCH_KIND;
  }
}

CQzEntityObj* CQzEttManage::SearchNext() {
  // Tested before the array is indexed, because SearchDomain stores the kind even when IsKind
  // refuses it.
  if (!IsKind(m_nSearchKind)) return nullptr;
  return NextSearch(m_mapEttType[m_nSearchKind], SEARCH_KIND);
}

void CQzEttManage::SortIndexArray(CLongArray& indexes) {
  // The same order as repeated passes of adjacent exchanges, which never
  // move equal values past each other, in n log n for large models.
  std::vector<void*> slots(static_cast<size_t>(indexes.GetSize()));
  for (size_t i = 0; i < slots.size(); ++i) slots[i] = indexes.GetAt(static_cast<int>(i));
  // Only the pointers move, and the numbers are read through them, so no slot may be null. Slots
  // pointing to 7, 3, 3 end as 3, 3, 7, with the two 3s in their former order.
  std::stable_sort(slots.begin(), slots.end(),
                   [](void* a, void* b) { return *static_cast<int32_t*>(a) < *static_cast<int32_t*>(b); });
  for (size_t i = 0; i < slots.size(); ++i) indexes.SetAt(static_cast<int>(i), slots[i]);
}

namespace {

// Appends in one step: growing the array an element at a time copies it
// over and over once it is large.
void AppendIndexes(CLongArray& indexes, const std::vector<int32_t>& values) {
  const int start = indexes.GetSize();
  // With 2 entries present and 3 values, start is 2, the array grows to 5, and the loop fills
  // slots 2 to 4.
  indexes.CPtrArray::SetSize(start + static_cast<int>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) indexes.SetAt(start + static_cast<int>(i), new int32_t(values[i]));
}

}  // namespace

void CQzEttManage::GetJointIndexArray(CLongArray& indexes) const {
  std::vector<int32_t> values;
  for (auto [handle, value] : qz::Entries(m_mapEtt)) {
    const CQzEntityObj* e = static_cast<const CQzEntityObj*>(value);
    if (e->m_nEttType == ENT_JOINT) values.push_back(e->m_nIndex);
  }
  AppendIndexes(indexes, values);
  // Entries the caller already had in the array are sorted in with the new ones.
  SortIndexArray(indexes);
}

void CQzEttManage::GetElementIndexArray(CLongArray& indexes) const {
  const CMapPtrToPtr& members = m_mapEttType[ENT_ELEMENT];
  std::vector<int32_t> values;
  values.reserve(static_cast<size_t>(members.GetCount()));
  for (auto [index, value] : qz::Entries(members)) values.push_back(static_cast<const CQzEntityObj*>(value)->m_nIndex);
  AppendIndexes(indexes, values);
  SortIndexArray(indexes);
}

void CQzEttManage::GetSelectedElementIndexArray(CLongArray& indexes) const {
  const CMapPtrToPtr& members = m_mapEttType[ENT_ELEMENT];
  for (auto [index, value] : qz::Entries(members)) {
    const CQzEntityObj* e = static_cast<const CQzEntityObj*>(value);
    if (e->IsSelection()) indexes.Add(new int32_t(e->m_nIndex));
  }
  SortIndexArray(indexes);
}

void CQzEttManage::GetSelectedJointIndexArray(CLongArray& indexes) const {
  for (auto [index, value] : qz::Entries(m_mapEttType[ENT_ELEMENT])) {
    const CQzEntityObj* e = static_cast<const CQzEntityObj*>(value);
    if (!e->IsSelection() || !e->IsKindOf(RUNTIME_CLASS(CQzEttElement))) continue;
    const CQzEttElement* member = static_cast<const CQzEttElement*>(e);
    // A merged member is represented by the joints of its parts; its own two ends are not read
    // here.
    if (member->IsElementHasMergedElement()) {
      for (int i = 0; i < member->GetMergedElementSize(); ++i) {
        const CQzEttElement* sub = member->GetMergedElement(i);
        // Each end is tested by itself, so a part with a joint at one end only still gives that
        // index.
        if (sub->GetJointStt() != nullptr) indexes.Add(new int32_t(sub->GetIndexJointStt()));
        if (sub->GetJointEnd() != nullptr) indexes.Add(new int32_t(sub->GetIndexJointEnd()));
      }
    } else if (member->IsElementHasJoint()) {
      indexes.Add(new int32_t(member->GetIndexJointStt()));
      indexes.Add(new int32_t(member->GetIndexJointEnd()));
    }
  }
  SortIndexArray(indexes);
  // Every value once: a repeat follows its equal after sorting.
  int kept = 0;
  for (int i = 0; i < indexes.GetSize(); ++i) {
    int32_t* value = static_cast<int32_t*>(indexes.GetAt(i));
    // Compares with the last value kept, not with slot i - 1, whose number may already have been
    // deleted. Sorted values 2, 2, 5 keep the first 2, delete the second and move 5 to slot 1,
    // leaving kept at 2.
    if (kept > 0 && *static_cast<int32_t*>(indexes.GetAt(kept - 1)) == *value) {
      delete value;
      continue;
    }
    indexes.SetAt(kept++, value);
  }
  // The slots from kept on hold pointers that were deleted or moved down, so they are cut off
  // without freeing what they point to.
  indexes.CPtrArray::SetSize(kept);
}
