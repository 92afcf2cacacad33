/*
 * Keeps counted positions in an open-addressing table with linear probing. Add and Remove change a
 * slot's count, and a slot whose count falls to 0 stays marked used until Add refills it or Grow
 * rebuilds the table. The table size is a power of two, so a mask picks the slot.
 */
#include "ground/PointKeySet.h"

#include <cmath>
#include <cstring>

#include "geometry/Rounding.h"

namespace qz {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

uint64_t Bits(double v) {
  // Probe compares with ==, so equal zeros must also hash alike.
  if (v == 0) v = 0.0;  // -0.0 and +0.0 are one key
  uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

uint64_t Mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

}  // namespace

PointKeySet::Key PointKeySet::KeyOf(double x, double y) {
  Key k{RoundUp(x, 5), RoundUp(y, 5), true};
  k.valid = !std::isnan(k.x) && !std::isnan(k.y);
  return k;
}

uint64_t PointKeySet::Hash(double x, double y) { return Mix(Bits(x) * 0x9e3779b97f4a7c15ULL ^ Bits(y)); }

std::size_t PointKeySet::Probe(double x, double y) const {
  if (m_slots.empty()) return kNone;
  std::size_t mask = m_slots.size() - 1;
  // Ends because Add keeps at least half the slots unused. Removed slots are passed over, since a
  // key may lie beyond them.
  for (std::size_t i = Hash(x, y) & mask;; i = (i + 1) & mask) {
    const Slot& s = m_slots[i];
    if (!s.used) return kNone;
    if (s.count > 0 && s.x == x && s.y == y) return i;
  }
}

bool PointKeySet::Contains(const Key& key) const { return key.valid && Probe(key.x, key.y) != kNone; }

void PointKeySet::Prefetch(const Key& key) const {
  if (m_slots.empty() || !key.valid) return;
  __builtin_prefetch(&m_slots[Hash(key.x, key.y) & (m_slots.size() - 1)]);
}

void PointKeySet::Add(const Key& key) {
  if (!key.valid) return;  // can never match
  ++m_count;
  std::size_t at = Probe(key.x, key.y);
  if (at != kNone) {
    ++m_slots[at].count;
    return;
  }
  // Removed slots count as used here. With 16 slots, 8 of them used, the next new key rebuilds: 2
  // held keys keep size 16, while 8 give 64.
  if (2 * (m_used + 1) > m_slots.size()) Grow();
  std::size_t mask = m_slots.size() - 1;
  std::size_t i = Hash(key.x, key.y) & mask;
  // The first removed slot on the way is taken again; otherwise the empty one ending the run.
  while (m_slots[i].used && m_slots[i].count > 0) i = (i + 1) & mask;
  if (!m_slots[i].used) ++m_used;
  m_slots[i] = Slot{key.x, key.y, 1, 1};
  ++m_keys;
}

void PointKeySet::Remove(double x, double y) {
  Key key = KeyOf(x, y);
  if (!key.valid) return;
  std::size_t at = Probe(key.x, key.y);
  if (at == kNone) return;
  --m_count;
  // The slot stays used, or keys placed after it would be lost to Probe.
  if (--m_slots[at].count == 0) --m_keys;
}

void PointKeySet::Clear() {
  m_slots.clear();
  m_count = 0;
  m_keys = 0;
  m_used = 0;
}

void PointKeySet::Grow() {
  std::vector<Slot, HugePageAllocator<Slot>> old;
  old.swap(m_slots);
  std::size_t size = 16;
  while (size < 4 * (m_keys + 1)) size *= 2;
  m_slots.assign(size, Slot{0.0, 0.0, 0, 0});
  m_used = 0;
  std::size_t mask = size - 1;
  for (const Slot& s : old) {
    if (s.count == 0) continue;
    // The held keys are distinct, so a free slot is enough and no comparison is needed.
    std::size_t i = Hash(s.x, s.y) & mask;
    while (m_slots[i].used) i = (i + 1) & mask;
    m_slots[i] = s;
    ++m_used;
  }
}

}  // namespace qz
