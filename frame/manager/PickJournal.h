// qz::PickJournal: what the pick index of each view record must look at
// again. The model writes an entity's handle here whenever what the pick
// pass draws of it may have changed (filed, unfiled, lists built or
// deleted) and the view of the record reads and clears its own list before
// its next pick. A record whose list grows too long, or a change of the
// whole model, asks for a rebuild instead.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/win/WinTypes.h"

namespace qz {

class PickJournal {
 public:
  static constexpr int RECORD_COUNT = 4;
  static constexpr std::size_t MAX_PENDING = 1u << 16;

  void Mark(DWORD handle) {
    if (handle == 0) return;
    for (Record& r : m_records) {
      if (r.all) continue;
      if (r.handles.size() >= MAX_PENDING) {
        r.all = true;
        r.handles.clear();
        continue;
      }
      r.handles.push_back(handle);
    }
  }
  void MarkAll() {
    for (Record& r : m_records) {
      r.all = true;
      r.handles.clear();
    }
  }
  // Moves the record's pending handles into out (emptied first); true when
  // the whole model must be taken again.
  bool Take(int record, std::vector<DWORD>& out) {
    out.clear();
    if (record < 0 || record >= RECORD_COUNT) return true;
    Record& r = m_records[static_cast<std::size_t>(record)];
    const bool all = r.all;
    r.all = false;
    out.swap(r.handles);
    r.handles.clear();
    return all;
  }

 private:
  struct Record {
    bool all = true;  // nothing taken yet
    std::vector<DWORD> handles;
  };
  std::array<Record, RECORD_COUNT> m_records;
};

}  // namespace qz
