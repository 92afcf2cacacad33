// A model's fingerprint for the undo and redo tests of the actions: every
// entity in handle order with its class name, its archive record and its
// links (parent, hole host, hole list, a component's children), taken with
// selection and highlight cleared, so a state after undo compares equal to
// the state before the action and one after redo to the state after it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "frame/component/QzEttComponent.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "support/ArchiveBytes.h"

namespace qztest {

struct EntityFingerprint {
  DWORD handle = 0;
  std::string className;
  Bytes record;
  DWORD parent = 0;
  DWORD host = 0;
  std::vector<int32_t> holes;  // the hole list, in its order
  std::vector<DWORD> children;  // a component's entities, in list order

  bool operator==(const EntityFingerprint& o) const {
    return handle == o.handle && className == o.className && record == o.record && parent == o.parent &&
           host == o.host && holes == o.holes && children == o.children;
  }
};

using ModelFingerprint = std::vector<EntityFingerprint>;

// Every entity's print, in handle order. The selection and highlight states
// are cleared while the record is written and put back afterwards.
inline ModelFingerprint Fingerprint(const CQzEttManage& model) {
  std::vector<CQzEntityObj*> all;
  for (POSITION pos = model.m_mapEtt.GetStartPosition(); pos != nullptr;) {
    void* key = nullptr;
    void* value = nullptr;
    model.m_mapEtt.GetNextAssoc(pos, key, value);
    all.push_back(static_cast<CQzEntityObj*>(value));
  }
  std::sort(all.begin(), all.end(),
            [](const CQzEntityObj* a, const CQzEntityObj* b) { return a->m_nHandle < b->m_nHandle; });
  ModelFingerprint out;
  for (CQzEntityObj* e : all) {
    EntityFingerprint f;
    f.handle = e->m_nHandle;
    f.className = e->GetRuntimeClass()->m_lpszClassName;
    const DWORD status = e->m_nStatus;
    const BOOL highlight = e->m_bHighlight;
    e->m_nStatus &= ~DWORD{1};
    e->m_bHighlight = FALSE;
    f.record = StoreWith([&](CArchive& ar) { e->Serialize(ar); });
    e->m_nStatus = status;
    e->m_bHighlight = highlight;
    f.parent = e->m_nParent;
    f.host = e->m_nHostHandle;
    for (int i = 0; i < e->m_arrHole.GetSize(); ++i) 
      f.holes.push_back(*static_cast<const int32_t*>(e->m_arrHole.GetAt(i)));
    if (e->IsKindOf(RUNTIME_CLASS(CQzEttComponent))) {
      const CPtrList& list = static_cast<CQzEttComponent*>(e)->GetEntityList();
      for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        f.children.push_back(static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(list.GetNext(pos))));
    }
    out.push_back(std::move(f));
  }
  return out;
}

// Readable failure output: one line per entity, the record by size only.
inline void PrintTo(const EntityFingerprint& f, std::ostream* os) {
  *os << "#" << f.handle << " " << f.className << " (" << f.record.size() << " bytes) parent " << f.parent
      << " host " << f.host << " holes " << f.holes.size() << " children " << f.children.size();
}

}  // namespace qztest
