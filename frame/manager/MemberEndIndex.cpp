/*
 * Files each member under the plan cells of its two ends, then answers a query by gathering
 * candidates from the cells around the point and testing their ends exactly. The walk number
 * stored with each entry both restores the map's order and exposes members gathered twice. Ends
 * that no cell can take go to a separate list that joins every query.
 */
#include "frame/manager/MemberEndIndex.h"

#include <algorithm>
#include <cmath>

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/MapEntries.h"

namespace qz {

namespace {

// Cells stay well inside 32 bits each way (coordinates up to 10^7 m).
constexpr double kMaxCell = 1.0e9;

CDPoint Plan(const CVector& v) { return CDPoint(v.x, v.y); }

}  // namespace

bool MemberEndIndex::CellOf(CDPoint p, int64_t& cx, int64_t& cy) {
  const double fx = std::floor(p.x / kCell);
  const double fy = std::floor(p.y / kCell);
  // Written as negated comparisons so that NaN fails them as well.
  if (!(std::fabs(fx) < kMaxCell) || !(std::fabs(fy) < kMaxCell)) return false;
  cx = static_cast<int64_t>(fx);
  cy = static_cast<int64_t>(fy);
  return true;
}

uint64_t MemberEndIndex::Key(int64_t cx, int64_t cy) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy);
}

MemberEndIndex::MemberEndIndex(const CQzEttManage& model) {
  size_t order = 0;
  for (auto [index, value] : Entries(model.m_mapEttType[ENT_ELEMENT])) {
    auto* e = static_cast<CQzEntityObj*>(value);
    if (!e->IsKindOf(RUNTIME_CLASS(CQzEttElement))) continue;
    auto* member = static_cast<CQzEttElement*>(e);
    const Entry entry{member, order++};
    uint64_t filed = 0;
    bool hasFiled = false;
    for (const CVector& end : {member->GetPosStt(0, 0), member->GetPosEnd(0, 0)}) {
      int64_t cx = 0, cy = 0;
      if (!CellOf(Plan(end), cx, cy)) {
        // A member's ends are handled one after the other, so looking at the last entry is enough
        // to list it once.
        if (m_outside.empty() || m_outside.back().member != member) m_outside.push_back(entry);
        continue;
      }
      const uint64_t key = Key(cx, cy);
      // A short member with both ends in one cell is filed there once.
      if (hasFiled && key == filed) continue;
      m_cells[key].push_back(entry);
      filed = key;
      hasFiled = true;
    }
  }
}

std::vector<CQzEttElement*> MemberEndIndex::Near(CDPoint point, double tolerance) const {
  std::vector<Entry> candidates(m_outside);
  int64_t cx = 0, cy = 0;
  if (CellOf(point, cx, cy)) {
    // One cell each way suffices while the tolerance is at most the cell size: a point at 0.0199
    // is in cell 1, and an end at 0.0201 in cell 2 is still found.
    for (int64_t i = cx - 1; i <= cx + 1; ++i) {
      for (int64_t j = cy - 1; j <= cy + 1; ++j) {
        auto found = m_cells.find(Key(i, j));
        if (found != m_cells.end()) candidates.insert(candidates.end(), found->second.begin(), found->second.end());
      }
    }
  } else {
    // A point without a cell has no neighbours to look up, so every filed member becomes a
    // candidate.
    for (const auto& cell : m_cells) candidates.insert(candidates.end(), cell.second.begin(), cell.second.end());
  }
  std::sort(candidates.begin(), candidates.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
  std::vector<CQzEttElement*> near;
  for (size_t i = 0; i < candidates.size(); ++i) {
    // A member whose ends lie in different cells can appear twice; sorting has put the copies side
    // by side.
    if (i > 0 && candidates[i].order == candidates[i - 1].order) continue;
    CQzEttElement* m = candidates[i].member;
    if (CQzEntityObj::EQUAL_CDPoint(Plan(m->GetPosStt(0, 0)), point, tolerance) ||
        CQzEntityObj::EQUAL_CDPoint(Plan(m->GetPosEnd(0, 0)), point, tolerance)) {
      near.push_back(m);
    }
  }
  return near;
}

}  // namespace qz
