// IdMap: ordered map from an integer id to a record, iterated by ascending
// id like std::map, with constant-time look-up for the ids the triangulation
// hands out (1, 2, 3, ...).
//
// Ids from 0 up to a bound that grows with the number of entries live in a
// table indexed by id; any other id (a negative one, or a far-off one read
// from a file) lives in a std::map beside it. Iteration walks the negative
// ids of the std::map, then the table, then the rest of the std::map, which
// together is ascending id order.
//
// The table holds the records themselves (kPooled false: for points, whose
// ids stay dense), or slots of a record pool whose freed slots are reused
// (kPooled true: for triangles, of whose ids most are removed again).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "ground/HugePageAllocator.h"

namespace qz {

template <class T, bool kPooled>
class IdMap {
 public:
  using value_type = std::pair<int, T>;

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = IdMap::value_type;
    using difference_type = std::ptrdiff_t;
    using pointer = const value_type*;
    using reference = const value_type&;

    const_iterator() = default;
    reference operator*() const { return m_phase == kTable ? m_map->TableEntry(m_index) : m_far->second; }
    pointer operator->() const { return &**this; }
    const_iterator& operator++() {
      if (m_phase == kTable) {
        ++m_index;
      } else {
        ++m_far;
      }
      Settle();
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const const_iterator& o) const {
      if (m_phase != o.m_phase) return false;
      if (m_phase == kTable) return m_index == o.m_index;
      if (m_phase == kEnd) return true;
      return m_far == o.m_far;
    }
    bool operator!=(const const_iterator& o) const { return !(*this == o); }

   private:
    friend class IdMap;
    enum Phase { kBelow, kTable, kAbove, kEnd };
    using FarIt = typename std::map<int, value_type>::const_iterator;

    // Moves forward to the next held entry, across the phases.
    void Settle() {
      if (m_phase == kBelow) {
        if (m_far != m_map->m_far.end() && m_far->first < 0) return;
        m_phase = kTable;
        m_index = 0;
      }
      if (m_phase == kTable) {
        std::size_t n = m_map->TableSize();
        while (m_index < n && !m_map->TableHeld(m_index)) ++m_index;
        if (m_index < n) return;
        m_phase = kAbove;
        m_far = m_map->m_far.lower_bound(0);
      }
      if (m_phase == kAbove && m_far == m_map->m_far.end()) m_phase = kEnd;
    }

    const IdMap* m_map = nullptr;
    Phase m_phase = kEnd;
    std::size_t m_index = 0;
    FarIt m_far{};
  };
  using iterator = const_iterator;

  const_iterator begin() const {
    const_iterator it;
    it.m_map = this;
    it.m_phase = const_iterator::kBelow;
    it.m_far = m_far.begin();
    it.Settle();
    return it;
  }
  const_iterator end() const {
    const_iterator it;
    it.m_map = this;
    return it;
  }
  const_iterator find(int id) const {
    const_iterator it;
    it.m_map = this;
    if (IsTableId(id)) {
      if (!TableHeld(id)) return end();
      it.m_phase = const_iterator::kTable;
      it.m_index = static_cast<std::size_t>(id);
      return it;
    }
    auto far = m_far.find(id);
    if (far == m_far.end()) return end();
    it.m_phase = id < 0 ? const_iterator::kBelow : const_iterator::kAbove;
    it.m_far = far;
    return it;
  }

  std::size_t size() const { return m_count; }
  bool empty() const { return m_count == 0; }
  std::size_t count(int id) const { return Find(id) != nullptr ? 1 : 0; }

  const T* Find(int id) const {
    if (IsTableId(id)) return TableHeld(id) ? &TableEntry(id).second : nullptr;
    auto far = m_far.find(id);
    return far == m_far.end() ? nullptr : &far->second.second;
  }
  T* Find(int id) { return const_cast<T*>(static_cast<const IdMap*>(this)->Find(id)); }

  // Starts loading the table entry of an id (for the pooled table, the slot);
  // PrefetchRecord then starts loading the pooled record itself.
  void Prefetch(int id) const {
    if (!IsTableId(id)) return;
    if constexpr (kPooled) {
      __builtin_prefetch(&m_slotOf[id]);
    } else {
      PrefetchEntry(&m_direct[id]);
    }
  }
  void PrefetchRecord(int id) const {
    if constexpr (kPooled) {
      if (IsTableId(id) && m_slotOf[id] >= 0) PrefetchEntry(&m_pool[m_slotOf[id]]);
    }
  }

  // Adds the entry unless the id is held; false (and the held record kept) when it is.
  bool Insert(int id, const T& value) {
    if (!IsTableId(id) && id >= 0 && id < TableBound()) GrowTable(id);
    if (IsTableId(id)) {
      if (TableHeld(id)) return false;
      TablePut(id, value_type(id, value));
    } else if (!m_far.emplace(id, value_type(id, value)).second) {
      return false;
    }
    ++m_count;
    return true;
  }

  bool Erase(int id) {
    if (IsTableId(id)) {
      if (!TableHeld(id)) return false;
      TableDrop(id);
    } else if (m_far.erase(id) == 0) {
      return false;
    }
    --m_count;
    return true;
  }

  void clear() {
    m_direct.clear();
    m_slotOf.clear();
    m_pool.clear();
    m_freeSlots.clear();
    m_far.clear();
    m_count = 0;
  }

 private:
  std::size_t TableSize() const { return kPooled ? m_slotOf.size() : m_direct.size(); }
  bool TableHeld(std::size_t i) const {
    if constexpr (kPooled) {
      return m_slotOf[i] >= 0;
    } else {
      return m_direct[i].first == static_cast<int>(i);
    }
  }
  const value_type& TableEntry(std::size_t i) const {
    if constexpr (kPooled) {
      return m_pool[m_slotOf[i]];
    } else {
      return m_direct[i];
    }
  }
  value_type& TableEntry(std::size_t i) { return const_cast<value_type&>(static_cast<const IdMap*>(this)->TableEntry(i)); }
  void TablePut(std::size_t i, value_type&& entry) {
    if constexpr (kPooled) {
      int32_t slot;
      if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
        m_pool[slot] = std::move(entry);
      } else {
        slot = static_cast<int32_t>(m_pool.size());
        m_pool.push_back(std::move(entry));
      }
      m_slotOf[i] = slot;
    } else {
      m_direct[i] = std::move(entry);
    }
  }
  void TableDrop(std::size_t i) {
    if constexpr (kPooled) {
      m_freeSlots.push_back(m_slotOf[i]);
      m_slotOf[i] = -1;
    } else {
      m_direct[i].first = -1;
    }
  }

  // Both ends: an entry may straddle two cache lines.
  static void PrefetchEntry(const value_type* e) {
    __builtin_prefetch(e);
    __builtin_prefetch(reinterpret_cast<const char*>(e + 1) - 1);
  }
  bool IsTableId(int id) const { return id >= 0 && static_cast<std::size_t>(id) < TableSize(); }
  // Ids below this bound join the table; it keeps the table within a few
  // times the number of entries.
  int TableBound() const {
    std::size_t bound = 2 * TableSize() + 4 * m_count + 1024;
    return bound > 0x7fffffff ? 0x7fffffff : static_cast<int>(bound);
  }
  void GrowTable(int id) {
    std::size_t oldSize = TableSize();
    std::size_t newSize = std::max<std::size_t>(static_cast<std::size_t>(id) + 1, 2 * oldSize);
    newSize = std::min<std::size_t>(newSize, std::size_t{1} << 31);
    if constexpr (kPooled) {
      m_slotOf.resize(newSize, -1);
    } else {
      value_type empty;
      empty.first = -1;
      m_direct.resize(newSize, empty);
    }
    // Far entries whose ids the table now covers move into it.
    auto first = m_far.lower_bound(static_cast<int>(oldSize));
    auto last = newSize > 0x7fffffff ? m_far.end() : m_far.lower_bound(static_cast<int>(newSize));
    for (auto it = first; it != last; ++it) TablePut(static_cast<std::size_t>(it->first), std::move(it->second));
    m_far.erase(first, last);
  }

  template <class U>
  using Table = std::vector<U, HugePageAllocator<U>>;
  Table<value_type> m_direct;  // kPooled false: the records, first = -1 when not held
  Table<int32_t> m_slotOf;     // kPooled true: id -> slot of m_pool, -1 when not held
  Table<value_type> m_pool;    // kPooled true: records, with holes on m_freeSlots
  std::vector<int32_t> m_freeSlots;
  std::map<int, value_type> m_far;  // ids outside the table
  std::size_t m_count = 0;
};

}  // namespace qz
