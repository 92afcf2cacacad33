// qz::OpenTable: a hash table of plain slots with open addressing and linear
// probing, a power of two in size and at most half full, so that a look-up
// usually reads one cache line. Removal moves the later slots of a probe run
// back into the gap (no tombstones), so slots move: nothing may keep a
// slot's address or number across a change.
//
// Slot: trivially copyable; a value-initialised slot is empty and Empty()
// tells. HashOf(slot) gives the hash a slot was placed with. The users of
// the table decide what a slot holds and how keys compare.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace qz {

// Spreads bits for the look-up index (the finaliser of SplitMix64).
inline std::uint64_t MixBits(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  x ^= x >> 31;
  return x;
}

template <class Slot, class HashOf>
class OpenTable {
  static_assert(std::is_trivially_copyable_v<Slot>, "slots are moved as plain bytes");

 public:
  static constexpr std::size_t kNone = ~std::size_t{0};

  std::size_t GetCount() const { return m_nCount; }
  std::size_t GetSlotCount() const { return m_slots.size(); }

  Slot& operator[](std::size_t at) { return m_slots[at]; }
  const Slot& operator[](std::size_t at) const { return m_slots[at]; }

  // The first slot of hash's probe run for which match holds, or kNone.
  template <class Match>
  std::size_t Find(std::size_t hash, Match&& match) const {
    if (m_slots.empty()) return kNone;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      const Slot& slot = m_slots[at];
      if (slot.Empty()) return kNone;
      if (match(slot)) return at;
    }
  }

  // Fills a free slot of hash's probe run with the slot given (growing the
  // table first when it would be more than half full) and returns it.
  std::size_t Add(std::size_t hash, const Slot& slot) {
    if (2 * (m_nCount + 1) > m_slots.size()) Resize(m_slots.empty() ? kFirstSize : 2 * m_slots.size());
    const std::size_t at = FreeSlot(hash);
    m_slots[at] = slot;
    ++m_nCount;
    return at;
  }

  // Room for count entries without growing.
  void Reserve(std::size_t count) {
    std::size_t size = m_slots.empty() ? kFirstSize : m_slots.size();
    while (2 * count > size) size *= 2;
    if (size > m_slots.size()) Resize(size);
  }

  // Empties the slot and moves later slots of its probe run back into the
  // gap, so that no run is broken.
  void Remove(std::size_t gap) {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = (gap + 1) & mask; !m_slots[at].Empty(); at = (at + 1) & mask) {
      const std::size_t home = HashOf()(m_slots[at]) & mask;
      // The slot may move back when its home does not lie in (gap, at].
      if (((at - home) & mask) >= ((at - gap) & mask)) {
        m_slots[gap] = m_slots[at];
        gap = at;
      }
    }
    m_slots[gap] = Slot();
    --m_nCount;
  }

  // Empties the table and frees its storage.
  void Clear() {
    std::vector<Slot>().swap(m_slots);
    m_nCount = 0;
  }

  template <class F>
  void ForEach(F&& visit) const {
    for (const Slot& slot : m_slots) {
      if (!slot.Empty()) visit(slot);
    }
  }

 private:
  static constexpr std::size_t kFirstSize = 8;

  std::size_t FreeSlot(std::size_t hash) const {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = hash & mask;
    while (!m_slots[at].Empty()) at = (at + 1) & mask;
    return at;
  }

  void Resize(std::size_t size) {
    std::vector<Slot> old(size, Slot());
    old.swap(m_slots);
    for (const Slot& slot : old) {
      if (!slot.Empty()) m_slots[FreeSlot(HashOf()(slot))] = slot;
    }
  }

  std::vector<Slot> m_slots;
  std::size_t m_nCount = 0;
};

// The hash of a number or pointer key.
template <class K>
std::size_t HashNumber(K key) {
  if constexpr (std::is_pointer_v<K>) {
    return static_cast<std::size_t>(MixBits(reinterpret_cast<std::uintptr_t>(key)));
  } else {
    return static_cast<std::size_t>(MixBits(static_cast<std::uint64_t>(key)));
  }
}

// qz::OpenMap: a map of number or pointer keys to plain values on one
// OpenTable, for indexes that need no order. Values move when the table
// changes: a pointer from Find is good until the next Add or Remove.
template <class K, class V>
class OpenMap {
  static_assert(std::is_trivially_copyable_v<K> && std::is_trivially_copyable_v<V>, "keys and values are plain");

 public:
  std::size_t GetCount() const { return m_table.GetCount(); }
  bool IsEmpty() const { return m_table.GetCount() == 0; }

  V* Find(K key) {
    const std::size_t at = Where(key);
    return at == Table::kNone ? nullptr : &m_table[at].value;
  }
  const V* Find(K key) const {
    const std::size_t at = Where(key);
    return at == Table::kNone ? nullptr : &m_table[at].value;
  }
  bool Contains(K key) const { return Where(key) != Table::kNone; }

  // Adds the key with the value, or gives an existing key the value.
  void Set(K key, V value) {
    const std::size_t at = Where(key);
    if (at != Table::kNone) {
      m_table[at].value = value;
    } else {
      m_table.Add(HashNumber(key), Slot{key, value, true});
    }
  }

  // Adds the key with the value unless it is there; the key's value, and
  // whether it was added.
  std::pair<V*, bool> Insert(K key, V value) {
    const std::size_t hash = HashNumber(key);
    std::size_t at = m_table.Find(hash, [key](const Slot& slot) { return slot.key == key; });
    if (at != Table::kNone) return {&m_table[at].value, false};
    at = m_table.Add(hash, Slot{key, value, true});
    return {&m_table[at].value, true};
  }

  // false when the key was not there.
  bool Remove(K key) {
    const std::size_t at = Where(key);
    if (at == Table::kNone) return false;
    m_table.Remove(at);
    return true;
  }

  void Reserve(std::size_t count) { m_table.Reserve(count); }
  void Clear() { m_table.Clear(); }

 private:
  struct Slot {
    K key;
    V value;
    bool used;
    bool Empty() const { return !used; }
  };
  struct HashOf {
    std::size_t operator()(const Slot& slot) const { return HashNumber(slot.key); }
  };
  typedef OpenTable<Slot, HashOf> Table;

  std::size_t Where(K key) const {
    return m_table.Find(HashNumber(key), [key](const Slot& slot) { return slot.key == key; });
  }

  Table m_table;
};

}  // namespace qz
