// qz::MemberEndIndex: the plan positions of the members' start and end
// points in cells of 0.01, so that finding the members with an end near a
// plan point looks at a few cells instead of every member. Built once for a
// marking pass; the members must not move while it is used.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "geometry/DPoint.h"

class CQzEttElement;
class CQzEttManage;

namespace qz {

class MemberEndIndex {
 public:
  // The members of the model's member map (kind map 2), in its order.
  explicit MemberEndIndex(const CQzEttManage& model);

  // Every member whose start or end lies in plan strictly less than
  // tolerance (at most the cell size) from point, each once, in the member
  // map's order.
  std::vector<CQzEttElement*> Near(CDPoint point, double tolerance) const;

  static constexpr double kCell = 0.01;

 private:
  struct Entry {
    CQzEttElement* member;
    size_t order;  // place in the member map's walk
  };
  static bool CellOf(CDPoint p, int64_t& cx, int64_t& cy);
  static uint64_t Key(int64_t cx, int64_t cy);

  std::unordered_map<uint64_t, std::vector<Entry>> m_cells;
  // Ends too far out (or not finite) for a cell: always checked.
  std::vector<Entry> m_outside;
};

}  // namespace qz
