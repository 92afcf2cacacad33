// qz::JointIndex: the positions of the analysis nodes that a model's kind
// map 1 holds, in a hash grid, so that finding the nodes near a point costs
// the same at any model size. Each node is held with its position and the
// key it is filed under in the kind map, which orders the candidates.
//
// The grid's cells are kCellSize wide, four times the reach of the model's
// look-up, so that a query looks at one or two cells along each axis (the
// cells that the box of its reach about the point touches). The cells are an
// open-addressing table with linear probing, the nodes of a cell a list
// through one array holding their positions, so that a query touches little
// memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/Vector.h"
#include "platform/afx/OpenTable.h"
#include "platform/win/WinTypes.h"

class CQzEttJoint;

namespace qz {

class JointIndex {
 public:
  static constexpr double kCellSize = 0.04;

  // Files the node at its present position; a node held already stays as it is.
  void Add(CQzEttJoint* joint, LONG key);
  // Nothing for a node that is not held.
  void Remove(const CQzEttJoint* joint);
  // The node now lies at to (nothing for a node that is not held).
  void Move(const CQzEttJoint* joint, const CVector& to);
  void Clear();
  bool Contains(const CQzEttJoint* joint) const { return m_where.Contains(joint); }
  size_t GetCount() const { return m_where.GetCount(); }

  // Calls visit(joint, position, key) for every node held in the cells that
  // a point less than reach from p in every coordinate can lie in: a
  // superset of the nodes within reach, in no particular order.
  template <class F>
  void VisitNear(const CVector& p, double reach, F&& visit) const {
    if (m_where.IsEmpty()) return;
    const Cell lo = CellOf(CVector(p.x - reach, p.y - reach, p.z - reach));
    const Cell hi = CellOf(CVector(p.x + reach, p.y + reach, p.z + reach));
    for (std::int32_t x = lo.x; x <= hi.x; ++x) {
      for (std::int32_t y = lo.y; y <= hi.y; ++y) {
        for (std::int32_t z = lo.z; z <= hi.z; ++z) {
          const std::int32_t bucket = FindBucket(Cell{x, y, z});
          if (bucket < 0) continue;
          for (std::int32_t e = m_buckets[static_cast<size_t>(bucket)].head; e >= 0;
               e = m_entries[static_cast<size_t>(e)].next) {
            const Entry& entry = m_entries[static_cast<size_t>(e)];
            visit(entry.joint, entry.point, entry.key);
          }
        }
      }
    }
  }

 private:
  struct Cell {
    std::int32_t x, y, z;
    bool operator==(const Cell& o) const { return x == o.x && y == o.y && z == o.z; }
  };
  struct Bucket {
    Cell cell;
    std::int32_t head = -1;  // first entry of the cell; -1: the bucket is free
  };
  struct Entry {
    CQzEttJoint* joint = nullptr;
    CVector point;
    LONG key = 0;
    std::int32_t bucket = -1;
    std::int32_t next = -1;  // the cell's list, or the free list
    std::int32_t prev = -1;
  };

  // floor(v / kCellSize) per coordinate, clamped to a range that fits (far
  // beyond any model, where the outermost cells hold everything further
  // out); the mapping never decreases, so a range of coordinates maps onto
  // a range of cells.
  static Cell CellOf(const CVector& p);
  static size_t Hash(const Cell& c);
  // The bucket holding the cell, or -1.
  std::int32_t FindBucket(const Cell& cell) const;
  // The bucket holding the cell, made when there is none.
  std::int32_t TakeBucket(const Cell& cell);
  // Frees a bucket whose cell has no entry left, moving later buckets of
  // its probe run back so that no search stops short.
  void FreeBucket(std::int32_t bucket);
  void Grow();
  void Link(std::int32_t entry, const Cell& cell);
  void Unlink(std::int32_t entry);

  std::vector<Bucket> m_buckets;  // a power of two in size, at most half used
  size_t m_nUsedBuckets = 0;
  std::vector<Entry> m_entries;
  std::int32_t m_nFreeEntry = -1;
  OpenMap<const CQzEttJoint*, std::int32_t> m_where;  // node -> entry
};

}  // namespace qz
