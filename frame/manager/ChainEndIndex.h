// qz::ChainEndIndex: the end points of a set of pieces (straight and arc
// members) in a fixed rank order, for finding chains of pieces that meet end
// to end. Two ends meet when they lie closer than kTolerance. Pieces leave
// the set one by one; the index keeps, for each piece still in it, how many
// end meetings it has with the others, so that the chain ends (exactly one
// meeting) and the first meeting piece by rank come at the cost of the
// pieces near one point instead of a walk of all of them.
#pragma once

#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "geometry/Vector.h"

namespace qz {

class ChainEndIndex {
 public:
  static constexpr double kTolerance = 0.001;

  // ends[i] = (start, end) of the piece of rank i; all start in the set.
  explicit ChainEndIndex(const std::vector<std::pair<CVector, CVector>>& ends);

  // Takes the piece out of the set; the others' meeting counts follow.
  void Remove(int piece);
  bool IsIn(int piece) const { return m_bIn[static_cast<size_t>(piece)]; }
  // End meetings of a piece with the pieces in the set (other than itself).
  long GetCount(int piece) const { return m_nCount[static_cast<size_t>(piece)]; }
  // The lowest-ranked piece in the set with exactly one meeting; -1 if none.
  int FirstChainEnd() const { return m_setChainEnd.empty() ? -1 : *m_setChainEnd.begin(); }
  // The lowest-ranked piece in the set other than piece that meets one of
  // its ends; -1 if none.
  int FirstMeeting(int piece) const;

 private:
  struct Cell {
    int64_t x, y, z;
    bool operator==(const Cell& o) const { return x == o.x && y == o.y && z == o.z; }
  };
  struct CellHash {
    size_t operator()(const Cell& c) const;
  };
  static Cell CellOf(const CVector& p);
  // Calls f(other piece) once for every end of another piece in the set that
  // meets point (a piece meeting it with both ends comes twice).
  template <class F>
  void ForEachMeeting(const CVector& point, int self, F&& f) const;
  void Recount(int piece);

  std::vector<std::pair<CVector, CVector>> m_arrEnds;
  std::vector<bool> m_bIn;
  std::vector<long> m_nCount;
  std::set<int> m_setChainEnd;
  std::unordered_map<Cell, std::vector<int>, CellHash> m_mapCell;  // cell -> piece * 2 + end
};

}  // namespace qz
