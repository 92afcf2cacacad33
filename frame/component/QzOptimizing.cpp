#include "frame/component/QzOptimizing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "geometry/PlanLines.h"
#include "platform/afx/MapEntries.h"

namespace {

constexpr double kSamePoint = 1e-10;
constexpr double kRowGap = 0.01;

// The unsigned distance from origin to the foot of p on the line through
// origin along dir; 0 when there is no foot (a zero direction).
double PositionAlong(CDPoint p, CDPoint origin, CDPoint dir) {
  CDPoint foot = origin;
  GetCrossLineToLine(origin, dir, p, dir.Perpendicular(), &foot);
  return (foot - origin).GetLength();
}

// entries: (payload, position), sorted by position (stable) in place, then
// cut where the position grows by more than the gap. Fewer than two
// entries give no row.
template <class T, class MakeRow>
std::vector<CDPointArray> GroupRows(std::vector<std::pair<T, double>>& entries, MakeRow add) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const std::pair<T, double>& a, const std::pair<T, double>& b) { return a.second < b.second; });
  std::vector<CDPointArray> rows;
  if (entries.size() < 2) return rows;
  CDPointArray row;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0 && entries[i].second - entries[i - 1].second > kRowGap) {
      rows.push_back(row);
      row.RemoveAll();
    }
    add(row, entries[i]);
  }
  rows.push_back(row);
  return rows;
}

// The points in order, each dropped when it lies closer than 1e-10 to a
// point kept before it. Kept points are filed in cells of that size, so a
// point is compared with the few in the cells around it.
std::vector<CDPoint> ReducePoints(const CDPointArray& points) {
  std::vector<CDPoint> kept;
  std::vector<CDPoint> unfiled;  // too far out for a cell
  std::unordered_map<uint64_t, std::vector<CDPoint>> cells;
  auto cellOf = [](CDPoint p, int64_t& cx, int64_t& cy) {
    const double fx = std::floor(p.x / kSamePoint), fy = std::floor(p.y / kSamePoint);
    if (!(std::fabs(fx) < 1e17) || !(std::fabs(fy) < 1e17)) return false;
    cx = static_cast<int64_t>(fx);
    cy = static_cast<int64_t>(fy);
    return true;
  };
  auto key = [](int64_t cx, int64_t cy) {
    return static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(cy);
  };
  auto closeTo = [](const std::vector<CDPoint>& near, CDPoint p) {
    return std::any_of(near.begin(), near.end(), [&](const CDPoint& q) { return (q - p).GetLength() < kSamePoint; });
  };
  for (INT_PTR i = 0; i < points.GetSize(); ++i) {
    const CDPoint p = points.GetAt(i);
    int64_t cx = 0, cy = 0;
    const bool filed = cellOf(p, cx, cy);
    bool repeated = closeTo(unfiled, p);
    if (filed) {
      for (int64_t a = cx - 1; a <= cx + 1 && !repeated; ++a) {
        for (int64_t b = cy - 1; b <= cy + 1 && !repeated; ++b) {
          auto found = cells.find(key(a, b));
          // Keys may collide: the distance test decides.
          if (found != cells.end()) repeated = closeTo(found->second, p);
        }
      }
    } else {
      repeated = repeated || closeTo(kept, p);
    }
    if (repeated) continue;
    kept.push_back(p);
    if (filed) {
      cells[key(cx, cy)].push_back(p);
    } else {
      unfiled.push_back(p);
    }
  }
  return kept;
}

}  // namespace

std::vector<CDPointArray> CQzOptimizing::SortPointArrByDir(CDPointArray points, CDPoint origin, CDPoint dir) {
  std::vector<std::pair<CDPoint, double>> entries;
  for (const CDPoint& p : ReducePoints(points)) entries.emplace_back(p, PositionAlong(p, origin, dir));
  return GroupRows(entries, [](CDPointArray& row, const std::pair<CDPoint, double>& e) { row.Add(e.first); });
}

std::vector<CDPointArray> CQzOptimizing::SortJointArrByDir(std::vector<CQzEttJoint*>& nodes, CVector origin,
                                                           CVector dir) {
  std::vector<CQzEttJoint*> unique;
  std::unordered_set<const CQzEttJoint*> seen;
  for (CQzEttJoint* node : nodes) {
    if (node != nullptr && seen.insert(node).second) unique.push_back(node);
  }
  std::vector<std::pair<CQzEttJoint*, double>> entries;
  const CDPoint o(origin.x, origin.y);
  const CDPoint d(dir.x, dir.y);
  for (CQzEttJoint* node : unique) {
    const CVector p = node->GetPoint();
    entries.emplace_back(node, PositionAlong(CDPoint(p.x, p.y), o, d));
  }
  std::vector<CDPointArray> rows = GroupRows(entries, [](CDPointArray& row, const std::pair<CQzEttJoint*, double>& e) {
    row.Add(CDPoint(static_cast<double>(e.first->m_nIndex), e.second));
  });
  // Refilled by number from the model; a node the model does not know by
  // its number stays out, so the vector never holds a null.
  nodes.clear();
  for (const auto& e : entries) {
    CQzEttJoint* byNumber = m_pManage != nullptr ? m_pManage->GetJoint(e.first->m_nIndex) : e.first;
    if (byNumber != nullptr) nodes.push_back(byNumber);
  }
  return rows;
}

void CQzOptimizing::GetJointArrRestraint(CJointArray& nodes) {
  if (m_pManage == nullptr) return;
  for (auto [handle, value] : qz::Entries(m_pManage->m_mapEtt)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    if (!e->is(ENT_JOINT) || !e->IsKindOf(RUNTIME_CLASS(CQzEttJoint))) continue;
    auto* node = static_cast<CQzEttJoint*>(e);
    if (node->IsRestraintJoint()) nodes.Add(node);
  }
}

BOOL CQzOptimizing::IsEndReleaseHinge(const CQzEttElement* member, int start) const {
  if (member == nullptr) return FALSE;
  for (int i = 3; i < 6; ++i) {
    if (member->GetEndRelease(start != 0 ? TRUE : FALSE, i) == 1) return TRUE;
  }
  return FALSE;
}
