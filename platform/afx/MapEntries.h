// qz::Entries(map): the entries of one of the platform maps (CMap, the
// CMap... classes, CTypedPtrMap) as a range, in the map's own walk order:
//
//   for (auto [key, value] : qz::Entries(m_mapEtt)) ...
//
// Each entry is a copy of key and value, read with GetNextAssoc, and the
// walk moves on to the next entry before the loop body runs: the body may
// remove the entry it is given (and only that one), as the hand-written
// GetStartPosition / GetNextAssoc loop allows.
#pragma once

#include <cstddef>
#include <iterator>
#include <utility>

#include "platform/afx/Position.h"

namespace qz {

namespace detail {

// The key and value types of a map, from its GetNextAssoc.
template <class M>
struct MapEntryTypes;
template <class M, class K, class V>
struct MapEntryTypes<void (M::*)(POSITION&, K&, V&) const> {
  typedef K Key;
  typedef V Value;
};

}  // namespace detail

template <class Map>
class MapEntries {
  typedef detail::MapEntryTypes<decltype(&Map::GetNextAssoc)> Types;

 public:
  typedef typename Types::Key Key;
  typedef typename Types::Value Value;
  typedef std::pair<Key, Value> Entry;

  class iterator {
   public:
    typedef std::input_iterator_tag iterator_category;
    typedef Entry value_type;
    typedef std::ptrdiff_t difference_type;
    typedef const Entry* pointer;
    typedef const Entry& reference;

    iterator() = default;
    iterator(const Map* map, POSITION next) : m_map(map), m_next(next) { Read(); }

    const Entry& operator*() const { return m_entry; }
    const Entry* operator->() const { return &m_entry; }
    iterator& operator++() {
      Read();
      return *this;
    }
    // Every finished walk equals end().
    bool operator==(const iterator& o) const { return m_map == o.m_map; }
    bool operator!=(const iterator& o) const { return !(*this == o); }

   private:
    void Read() {
      if (m_map == nullptr || m_next == nullptr) {
        m_map = nullptr;
        return;
      }
      m_map->GetNextAssoc(m_next, m_entry.first, m_entry.second);
    }

    const Map* m_map = nullptr;
    POSITION m_next = nullptr;  // the entry after m_entry
    Entry m_entry{};
  };

  explicit MapEntries(const Map& map) : m_map(map) {}
  iterator begin() const { return iterator(&m_map, m_map.GetStartPosition()); }
  iterator end() const { return iterator(); }

 private:
  const Map& m_map;
};

template <class Map>
MapEntries<Map> Entries(const Map& map) {
  return MapEntries<Map>(map);
}

}  // namespace qz
