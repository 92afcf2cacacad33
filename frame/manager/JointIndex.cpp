/*
 * Keeps nodes in a spatial hash grid: a cell that holds nodes owns one bucket of a linear-probing
 * table, and the bucket heads a doubly linked list threaded by index through one entry array. Add,
 * Remove and Move reach a node's entry through m_where, while Link and Unlink take a bucket with a
 * cell's first node and free it with the last. Entries name their bucket by index, so code that
 * shifts buckets must rewrite those back references.
 */
#include "frame/manager/JointIndex.h"

#include <cmath>

#include "frame/auxiliary/QzEttJoint.h"
#include "platform/afx/OpenTable.h"

namespace qz {

namespace {

// 4 * 10^7 m at 0.04 a cell: far beyond any model, and small enough that a
// cell and its neighbours fit.
constexpr double kCellLimit = 1.0e9;
constexpr size_t kFirstBuckets = 64;

std::int32_t CellCoordinate(double v) {
  // Rounding down keeps the mapping even across zero: -0.01 falls in cell -1 and 0.01 in cell 0,
  // where a plain cast would put both in cell 0.
  const double c = std::floor(v / JointIndex::kCellSize);
  // NaN lands in the lowest cell: it is near nothing.
  if (!(c > -kCellLimit)) return static_cast<std::int32_t>(-kCellLimit);
  if (c > kCellLimit) return static_cast<std::int32_t>(kCellLimit);
  return static_cast<std::int32_t>(c);
}

}  // namespace

JointIndex::Cell JointIndex::CellOf(const CVector& p) {
  return Cell{CellCoordinate(p.x), CellCoordinate(p.y), CellCoordinate(p.z)};
}

size_t JointIndex::Hash(const Cell& c) {
  // Going through 32-bit unsigned first stops a negative y from spreading its sign bits over x.
  const std::uint64_t xy =
      static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.x)) << 32 | static_cast<std::uint32_t>(c.y);
  return static_cast<size_t>(MixBits(MixBits(xy) ^ static_cast<std::uint32_t>(c.z)));
}

std::int32_t JointIndex::FindBucket(const Cell& cell) const {
  if (m_buckets.empty()) return -1;
  const size_t mask = m_buckets.size() - 1;
  // The probe ends because TakeBucket keeps at least half the buckets free.
  for (size_t i = Hash(cell) & mask;; i = (i + 1) & mask) {
    const Bucket& b = m_buckets[i];
    if (b.head < 0) return -1;
    if (b.cell == cell) return static_cast<std::int32_t>(i);
  }
}

std::int32_t JointIndex::TakeBucket(const Cell& cell) {
  // Growing comes before the probe, since it would make a found position stale. With 64 buckets,
  // the 32nd cell still fits (64 > 64 fails) and the next call doubles the table; an empty table
  // gets its first buckets here too.
  if (2 * (m_nUsedBuckets + 1) > m_buckets.size()) Grow();
  const size_t mask = m_buckets.size() - 1;
  size_t i = Hash(cell) & mask;
  for (; m_buckets[i].head >= 0; i = (i + 1) & mask) {
    if (m_buckets[i].cell == cell) return static_cast<std::int32_t>(i);
  }
  m_buckets[i].cell = cell;
  ++m_nUsedBuckets;
  return static_cast<std::int32_t>(i);  // the caller links an entry into it
}

void JointIndex::FreeBucket(std::int32_t bucket) {
  const size_t mask = m_buckets.size() - 1;
  size_t hole = static_cast<size_t>(bucket);
  m_buckets[hole].head = -1;
  --m_nUsedBuckets;
  for (size_t i = (hole + 1) & mask; m_buckets[i].head >= 0; i = (i + 1) & mask) {
    const size_t home = Hash(m_buckets[i].cell) & mask;
    // A bucket whose home lies cyclically in (hole, i] is found without
    // passing the hole; any other moves into it.
    const bool reachable = hole < i ? (home > hole && home <= i) : (home > hole || home <= i);
    // With the hole at 10, a bucket at 11 whose home is 10 must move, or a search from 10 would
    // stop at the hole; one whose home is 11 stays.
    if (reachable) continue;
    m_buckets[hole] = m_buckets[i];
    for (std::int32_t e = m_buckets[hole].head; e >= 0; e = m_entries[static_cast<size_t>(e)].next) {
      m_entries[static_cast<size_t>(e)].bucket = static_cast<std::int32_t>(hole);
    }
    m_buckets[i].head = -1;
    hole = i;
  }
}

void JointIndex::Grow() {
  std::vector<Bucket> old;
  old.swap(m_buckets);
  // Doubling keeps the size a power of two, which the masks rely on.
  m_buckets.assign(old.empty() ? kFirstBuckets : 2 * old.size(), Bucket());
  m_nUsedBuckets = 0;
  const size_t mask = m_buckets.size() - 1;
  for (const Bucket& b : old) {
    if (b.head < 0) continue;
    size_t i = Hash(b.cell) & mask;
    while (m_buckets[i].head >= 0) i = (i + 1) & mask;
    // No comparison of cells is needed, as the old table held each cell once.
    m_buckets[i] = b;
    ++m_nUsedBuckets;
    for (std::int32_t e = b.head; e >= 0; e = m_entries[static_cast<size_t>(e)].next) {
      m_entries[static_cast<size_t>(e)].bucket = static_cast<std::int32_t>(i);
    }
  }
}

void JointIndex::Link(std::int32_t entry, const Cell& cell) {
  const std::int32_t bucket = TakeBucket(cell);
  // Both references are taken after TakeBucket, which may replace the whole bucket array.
  Bucket& b = m_buckets[static_cast<size_t>(bucket)];
  Entry& e = m_entries[static_cast<size_t>(entry)];
  e.bucket = bucket;
  e.prev = -1;
  e.next = b.head;
  if (b.head >= 0) m_entries[static_cast<size_t>(b.head)].prev = entry;
  b.head = entry;
}

void JointIndex::Unlink(std::int32_t entry) {
  Entry& e = m_entries[static_cast<size_t>(entry)];
  if (e.next >= 0) m_entries[static_cast<size_t>(e.next)].prev = e.prev;
  if (e.prev >= 0) {
    m_entries[static_cast<size_t>(e.prev)].next = e.next;
  } else {
    m_buckets[static_cast<size_t>(e.bucket)].head = e.next;
    // The head is already -1 here, so FreeBucket renumbers only the entries of other cells.
    if (e.next < 0) FreeBucket(e.bucket);
  }
  e.bucket = -1;
  e.next = -1;
  e.prev = -1;
}

void JointIndex::Add(CQzEttJoint* joint, LONG key) {
  if (joint == nullptr || Contains(joint)) return;
  std::int32_t entry = m_nFreeEntry;
  if (entry >= 0) {
    // Freed entries are chained through next and reused before the array grows.
    m_nFreeEntry = m_entries[static_cast<size_t>(entry)].next;
  } else {
    entry = static_cast<std::int32_t>(m_entries.size());
    m_entries.emplace_back();
  }
  Entry& e = m_entries[static_cast<size_t>(entry)];
  e.joint = joint;
  e.point = joint->GetPoint();
  e.key = key;
  Link(entry, CellOf(e.point));
  m_where.Set(joint, entry);
}

void JointIndex::Remove(const CQzEttJoint* joint) {
  const std::int32_t* found = m_where.Find(joint);
  if (found == nullptr) return;
  // Copied out because found points into the map that the next line changes.
  const std::int32_t entry = *found;
  m_where.Remove(joint);
  Unlink(entry);
  Entry& e = m_entries[static_cast<size_t>(entry)];
  e.joint = nullptr;
  // Set after Unlink, which needs the old links and then resets them.
  e.next = m_nFreeEntry;
  m_nFreeEntry = entry;
}

void JointIndex::Move(const CQzEttJoint* joint, const CVector& to) {
  const std::int32_t* found = m_where.Find(joint);
  if (found == nullptr) return;
  const std::int32_t entry = *found;
  Entry& e = m_entries[static_cast<size_t>(entry)];
  const Cell cell = CellOf(to);
  // Stored even when the cell stays the same, since VisitNear hands out this copy: x going from
  // 0.01 to 0.03 stays in cell 0, while 0.05 relinks the node into cell 1.
  e.point = to;
  if (m_buckets[static_cast<size_t>(e.bucket)].cell == cell) return;
  Unlink(entry);
  Link(entry, cell);
}

void JointIndex::Clear() {
  m_buckets.clear();
  m_nUsedBuckets = 0;
  m_entries.clear();
  m_nFreeEntry = -1;
  m_where.Clear();
}

}  // namespace qz
