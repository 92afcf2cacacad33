/*
 * Files both ends of every piece in a grid of tolerance-sized cells, then counts the meetings of
 * each piece. Removal leaves the grid as built and only clears the piece's flag, lowers its
 * neighbours' counts and updates the ordered set of chain ends, whose first element is the lowest
 * rank.
 */
#include "frame/manager/ChainEndIndex.h"

#include <cmath>

#include "frame/entity/QzEntityObj.h"

namespace qz {

size_t ChainEndIndex::CellHash::operator()(const Cell& c) const {
  uint64_t h = static_cast<uint64_t>(c.x) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<uint64_t>(c.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
  h ^= static_cast<uint64_t>(c.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
  return static_cast<size_t>(h);
}

// Rounding down keeps cells equally wide across zero: x = -0.0005 falls in cell -1 and 0.0005 in
// cell 0.
ChainEndIndex::Cell ChainEndIndex::CellOf(const CVector& p) {
  return Cell{static_cast<int64_t>(std::floor(p.x / kTolerance)), static_cast<int64_t>(std::floor(p.y / kTolerance)),
              static_cast<int64_t>(std::floor(p.z / kTolerance))};
}

ChainEndIndex::ChainEndIndex(const std::vector<std::pair<CVector, CVector>>& ends)
    : m_arrEnds(ends), m_bIn(ends.size(), true), m_nCount(ends.size(), 0) {
  for (size_t i = 0; i < ends.size(); ++i) {
    // Piece 3 files its start as 6 and its end as 7; halving gives the piece back and the
    // remainder tells the end.
    m_mapCell[CellOf(ends[i].first)].push_back(static_cast<int>(2 * i));
    m_mapCell[CellOf(ends[i].second)].push_back(static_cast<int>(2 * i + 1));
  }
  // Counting waits until every end is filed, otherwise meetings with later pieces would be missed.
  for (size_t i = 0; i < ends.size(); ++i) Recount(static_cast<int>(i));
}

template <class F>
void ChainEndIndex::ForEachMeeting(const CVector& point, int self, F&& f) const {
  // Points closer than the cell size lie in the same or a neighbouring cell.
  const Cell c = CellOf(point);
  for (int64_t dx = -1; dx <= 1; ++dx)
    for (int64_t dy = -1; dy <= 1; ++dy)
      for (int64_t dz = -1; dz <= 1; ++dz) {
        auto it = m_mapCell.find(Cell{c.x + dx, c.y + dy, c.z + dz});
        if (it == m_mapCell.end()) continue;
        for (int code : it->second) {
          const int other = code / 2;
          // Removed pieces are still listed in the cells, so the flag has to filter them out.
          if (other == self || !m_bIn[static_cast<size_t>(other)]) continue;
          const auto& e = m_arrEnds[static_cast<size_t>(other)];
          if (CQzEntityObj::EQUAL_Vec(point, code % 2 == 0 ? e.first : e.second, kTolerance)) f(other);
        }
      }
}

void ChainEndIndex::Recount(int piece) {
  long n = 0;
  const auto& e = m_arrEnds[static_cast<size_t>(piece)];
  ForEachMeeting(e.first, piece, [&n](int) { ++n; });
  ForEachMeeting(e.second, piece, [&n](int) { ++n; });
  m_nCount[static_cast<size_t>(piece)] = n;
  if (n == 1)
    m_setChainEnd.insert(piece);
  else
    m_setChainEnd.erase(piece);
}

void ChainEndIndex::Remove(int piece) {
  if (!IsIn(piece)) return;
  m_bIn[static_cast<size_t>(piece)] = false;
  m_setChainEnd.erase(piece);
  const auto& e = m_arrEnds[static_cast<size_t>(piece)];
  // Runs once per meeting, mirroring Recount: a neighbour with count 2 that met the piece twice
  // enters the chain ends at 1 and leaves them again at 0.
  auto lose = [this](int other) {
    long& n = m_nCount[static_cast<size_t>(other)];
    --n;
    if (n == 1)
      m_setChainEnd.insert(other);
    else
      m_setChainEnd.erase(other);
  };
  ForEachMeeting(e.first, piece, lose);
  ForEachMeeting(e.second, piece, lose);
}

// Cells are visited in no rank order, so every meeting is compared to find the lowest. The piece
// itself may already have been removed.
int ChainEndIndex::FirstMeeting(int piece) const {
  int best = -1;
  auto keep = [&best](int other) {
    if (best < 0 || other < best) best = other;
  };
  const auto& e = m_arrEnds[static_cast<size_t>(piece)];
  ForEachMeeting(e.first, piece, keep);
  ForEachMeeting(e.second, piece, keep);
  return best;
}

}  // namespace qz
