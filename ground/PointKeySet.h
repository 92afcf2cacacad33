// PointKeySet: the plan positions of the held points, rounded up to five
// decimals, as a hash multiset, so that the duplicate test of an insertion
// does not scan every point. Two positions match when both rounded
// coordinates compare equal as doubles (so -0.0 matches +0.0, and a NaN
// matches nothing).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ground/HugePageAllocator.h"

namespace qz {

class PointKeySet {
 public:
  // A position rounded up to five decimals; one with a NaN matches nothing.
  struct Key {
    double x;
    double y;
    bool valid;
  };
  static Key KeyOf(double x, double y);

  bool Contains(const Key& key) const;
  bool Contains(double x, double y) const { return Contains(KeyOf(x, y)); }
  // Starts loading the slot where the key would be.
  void Prefetch(const Key& key) const;
  void Add(const Key& key);
  void Add(double x, double y) { Add(KeyOf(x, y)); }
  // Takes out one position added before (a no-op for one that was not).
  void Remove(double x, double y);
  void Clear();
  std::size_t size() const { return m_count; }

 private:
  struct Slot {
    double x;
    double y;
    uint32_t count;  // 0: empty or removed
    uint32_t used;   // ever filled: probing runs past it
  };
  static uint64_t Hash(double x, double y);
  std::size_t Probe(double x, double y) const;  // the slot holding the key, or npos
  void Grow();

  std::vector<Slot, HugePageAllocator<Slot>> m_slots;
  std::size_t m_count = 0;  // keys held, with multiplicity
  std::size_t m_keys = 0;   // distinct keys held
  std::size_t m_used = 0;   // slots ever filled since the last rehash
};

}  // namespace qz
