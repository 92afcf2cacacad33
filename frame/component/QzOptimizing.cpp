// The optimiser object, its record and the orderings along a line.
#include "frame/component/QzOptimizing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "geometry/PlanLines.h"
#include "platform/afx/Archive.h"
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


// The 3D points in order, each dropped when it lies closer than 1e-10 to a
// point kept before it; kept points are filed in cells of that size.
std::vector<CVector> ReducePoints(const std::vector<CVector>& points) {
  std::vector<CVector> kept;
  std::vector<CVector> unfiled;
  std::unordered_map<uint64_t, std::vector<CVector>> cells;
  auto cellOf = [](const CVector& p, int64_t c[3]) {
    const double f[3] = {std::floor(p.x / kSamePoint), std::floor(p.y / kSamePoint), std::floor(p.z / kSamePoint)};
    for (int i = 0; i < 3; ++i) {
      if (!(std::fabs(f[i]) < 1e17)) return false;
      c[i] = static_cast<int64_t>(f[i]);
    }
    return true;
  };
  auto key = [](int64_t x, int64_t y, int64_t z) {
    return (static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull) ^ (static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full) ^
           static_cast<uint64_t>(z);
  };
  auto closeTo = [](const std::vector<CVector>& near, const CVector& p) {
    return std::any_of(near.begin(), near.end(), [&](const CVector& q) { return (q - p).GetLength() < kSamePoint; });
  };
  for (const CVector& p : points) {
    int64_t c[3] = {0, 0, 0};
    const bool filed = cellOf(p, c);
    bool repeated = closeTo(unfiled, p);
    if (filed) {
      for (int64_t a = c[0] - 1; a <= c[0] + 1 && !repeated; ++a)
        for (int64_t b = c[1] - 1; b <= c[1] + 1 && !repeated; ++b)
          for (int64_t d = c[2] - 1; d <= c[2] + 1 && !repeated; ++d) {
            auto found = cells.find(key(a, b, d));
            if (found != cells.end()) repeated = closeTo(found->second, p);
          }
    } else {
      repeated = repeated || closeTo(kept, p);
    }
    if (repeated) continue;
    kept.push_back(p);
    if (filed) {
      cells[key(c[0], c[1], c[2])].push_back(p);
    } else {
      unfiled.push_back(p);
    }
  }
  return kept;
}

// The members in the order of their midpoints' distances from the base
// point chosen by dir (see SortElementArrByDir).
std::vector<CQzEttElement*> OrderByDir(const std::vector<CQzEttElement*>& in, CVector dir) {
  if (in.empty()) return {};
  std::vector<CVector> ends;
  ends.reserve(in.size() * 2);
  for (CQzEttElement* m : in) {
    ends.push_back(m->GetPosStt(FALSE, FALSE));
    ends.push_back(m->GetPosEnd(FALSE, FALSE));
  }
  std::vector<CVector> points = ReducePoints(ends);
  // Three stable passes: ordered by z, ties by y, ties by x.
  std::stable_sort(points.begin(), points.end(), [](const CVector& a, const CVector& b) { return a.x < b.x; });
  std::stable_sort(points.begin(), points.end(), [](const CVector& a, const CVector& b) { return a.y < b.y; });
  std::stable_sort(points.begin(), points.end(), [](const CVector& a, const CVector& b) { return a.z < b.z; });
  const CVector a = points.front();
  const CVector b = points.back();
  CVector base;
  if (dir == (b - a).Unit()) {
    base = a;
  } else if (dir == (a - b).Unit()) {
    base = b;
  }
  CDPointArray keyed;
  for (size_t i = 0; i < in.size(); ++i) {
    const CVector mid = (in[i]->GetPosStt(FALSE, FALSE) + in[i]->GetPosEnd(FALSE, FALSE)) * 0.5;
    keyed.Add(CDPoint(static_cast<double>(i), (mid - base).GetLength()));
  }
  keyed.Sort(0, 1);
  std::vector<CQzEttElement*> out;
  out.reserve(in.size());
  for (INT_PTR i = 0; i < keyed.GetSize(); ++i) out.push_back(in[static_cast<size_t>(keyed.GetAt(i).x)]);
  return out;
}

std::vector<CQzEttElement*> ToVector(const CQzOptimizing::CElementArray& in) {
  std::vector<CQzEttElement*> out;
  out.reserve(static_cast<size_t>(in.GetSize()));
  for (int i = 0; i < in.GetSize(); ++i) out.push_back(in.GetAt(i));
  return out;
}

}  // namespace

CQzOptimizing::CQzOptimizing() : CQzOptimizing(nullptr) {}

CQzOptimizing::CQzOptimizing(CQzEttManage* pManage) : m_pManage(pManage) {
  for (CStringArray* names : {&m_arrMovedName, &m_arrAddedName, &m_arrDeletedName, &m_arrSectionName})
    names->SetSize(0, 16);
}

CQzOptimizing::~CQzOptimizing() {
  for (CLongArray* list : {&m_arrMovedIndex, &m_arrMovedValue, &m_arrAddedIndex, &m_arrAddedValue, &m_arrDeletedIndex,
                           &m_arrDeletedValue, &m_arrSectionIndex, &m_arrSectionValue})
    list->RemoveAll();
  for (CStringArray* names : {&m_arrMovedName, &m_arrAddedName, &m_arrDeletedName, &m_arrSectionName})
    names->RemoveAll();
}

void CQzOptimizing::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<int>(0) << m_dEndTabDistance;
  } else {
    int schema = 0;
    ar >> schema >> m_dEndTabDistance;
  }
  // The number and value lists resize themselves to the stored count, after
  // checking it against the bytes left.
  m_arrMovedIndex.Serialize(ar);
  m_arrMovedName.Serialize(ar);
  m_arrMovedValue.Serialize(ar);
  m_arrAddedIndex.Serialize(ar);
  m_arrAddedName.Serialize(ar);
  m_arrAddedValue.Serialize(ar);
  m_arrDeletedIndex.Serialize(ar);
  m_arrDeletedName.Serialize(ar);
  m_arrDeletedValue.Serialize(ar);
  m_arrSectionIndex.Serialize(ar);
  m_arrSectionName.Serialize(ar);
  m_arrSectionValue.Serialize(ar);
}

void CQzOptimizing::SortElementArrByDir(const CElementArray& in, CElementArray& out, CVector dir) {
  for (CQzEttElement* m : OrderByDir(ToVector(in), dir)) out.Add(m);
}

void CQzOptimizing::SortElementArrByDir(const std::vector<CQzEttElement*>& in, std::vector<CQzEttElement*>& out,
                                        CVector dir) {
  for (CQzEttElement* m : OrderByDir(in, dir)) out.push_back(m);
}

CVector CQzOptimizing::SortElementArrFromMinIndex(const CElementArray& in, CElementArray& out) {
  if (in.GetSize() == 0) return CVector();
  std::vector<CQzEttElement*> ordered;
  const CVector used = SortElementArrFromMinIndex(ToVector(in), ordered);
  for (CQzEttElement* m : ordered) out.Add(m);
  return used;
}

CVector CQzOptimizing::SortElementArrFromMinIndex(const std::vector<CQzEttElement*>& in,
                                                  std::vector<CQzEttElement*>& out) {
  if (in.empty()) throw std::out_of_range("invalid vector<T> subscript");
  CVector dir = in.at(0)->GetDirection(FALSE);
  std::vector<CQzEttElement*> ordered = OrderByDir(in, dir);
  if (ordered.front()->m_nIndex > ordered.back()->m_nIndex) {
    dir = dir * -1.0;
    ordered = OrderByDir(in, dir);
  }
  out.insert(out.end(), ordered.begin(), ordered.end());
  return dir;
}

void CQzOptimizing::SortPointArrByDir(CDPointArray& points, CVector dir) {
  if (points.GetSize() == 0) return;
  const std::vector<CDPoint> reduced = ReducePoints(points);
  CDPointArray sorted;
  for (const CDPoint& p : reduced) sorted.Add(p);
  sorted.Sort(0, 1);
  sorted.Sort(1, 1);
  const CDPoint a = sorted.GetAt(0);
  const CDPoint b = sorted.GetAt(sorted.GetSize() - 1);
  // A zero plan difference gives the zero vector, not a unit one.
  auto planUnit = [](CDPoint from, CDPoint to) {
    const CVector d(to.x - from.x, to.y - from.y, 0.0);
    return d.Unit();
  };
  CDPoint base(0.0, 0.0);
  if (dir == planUnit(a, b)) {
    base = a;
  } else if (dir == planUnit(b, a)) {
    base = b;
  }
  CDPointArray keyed;
  for (INT_PTR i = 0; i < sorted.GetSize(); ++i) keyed.Add(CDPoint(static_cast<double>(i), (sorted.GetAt(i) - base).GetLength()));
  keyed.Sort(0, 1);
  points.RemoveAll();
  for (INT_PTR i = 0; i < keyed.GetSize(); ++i) points.Add(sorted.GetAt(static_cast<INT_PTR>(keyed.GetAt(i).x)));
}

void CQzOptimizing::SortJointArrByDir(CJointArray& nodes, CQzEttJoint* base, CQzEttJoint*) {
  // Without a base node there is nothing to measure from: the list stays.
  if (nodes.GetSize() == 0 || base == nullptr) return;
  std::vector<std::pair<LONG, double>> entries;
  std::unordered_set<const CQzEttJoint*> seen;
  for (int i = 0; i < nodes.GetSize(); ++i) {
    CQzEttJoint* node = nodes.GetAt(i);
    if (node == nullptr || !seen.insert(node).second) continue;
    entries.emplace_back(node->m_nIndex, (node->GetPoint() - base->GetPoint()).GetLength());
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const std::pair<LONG, double>& a, const std::pair<LONG, double>& b) { return a.second < b.second; });
  nodes.RemoveAll();
  for (const auto& e : entries) {
    CQzEttJoint* byNumber = m_pManage != nullptr ? m_pManage->GetJoint(e.first) : nullptr;
    if (byNumber != nullptr) nodes.Add(byNumber);
  }
}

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
