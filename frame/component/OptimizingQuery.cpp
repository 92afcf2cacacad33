/*
 * Answers the optimiser's position, joint and direction look-ups from hash maps of cells, filled
 * by one pass over the model's entities. A look-up gathers candidates from the cells around its
 * point and from the lists of unfiled items, drops those the model's own maps do not hold, and
 * gives its result in the walk order of those maps. Added, Removed and Changed keep the cells in
 * step by taking an entity out under the keys stored when it was filed. A scope object builds the
 * index, hangs it on the model where Of finds it, and takes it down again.
 */
#include "frame/component/OptimizingQuery.h"

#include <algorithm>
#include <cmath>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/QzEttCompConnect.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/MapEntries.h"

namespace qz {

namespace {

// Every look-up of the optimiser tests within 0.01; the cells are widened
// by that much, so that one cell holds every member near a point in it.
constexpr double kInflation = OptimizingQueryIndex::kInflation;
// Also the side of a direction cell, so directions that differ by no more than this in each
// component lie in the same or in neighbouring cells.
constexpr double kTolerance = 0.01;
// Start value of the lowest-node search; a node at this height or above is not chosen.
constexpr double kNoElevation = 1e9;
// Cells are counted in 64-bit integers; coordinates beyond this (or not
// finite) are not filed in cells, and such members are always candidates.
constexpr double kFarthest = 1e15;
// The cells of the connections' points: their tolerance, so that every
// point within it of a point lies in the 27 cells around that point's.
constexpr double kFineCell = 0.001;

// Gives null for null, and also when the flags say connection but the object's type is another.
CQzEttCompConnect* AsConnection(CQzEntityObj* e) {
  return e != nullptr && e->IsComponent() && e->IsConnection() ? dynamic_cast<CQzEttCompConnect*>(e) : nullptr;
}

// False for NaN too, as its comparisons fail. The bound keeps cell numbers inside int64_t: 1e15 /
// 0.001 is 1e18, below the limit of about 9.2e18.
bool Finite(const CVector& v) {
  return std::fabs(v.x) < kFarthest && std::fabs(v.y) < kFarthest && std::fabs(v.z) < kFarthest;
}

// Removes every occurrence, so a member entered twice in one list, with both ends on the same
// joint, goes in one call.
template <class T>
void Erase(std::vector<T*>& list, const T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

// Each coordinate has its own multiplier and is mixed with the hash so far, so that cells with
// swapped coordinates, such as (1, 2, 0) and (2, 1, 0), tend to hash apart. Negative coordinates
// wrap to unsigned, which is well defined.
size_t OptimizingQueryIndex::CellHash::operator()(const Cell& c) const {
  uint64_t h = static_cast<uint64_t>(c.x) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<uint64_t>(c.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
  h ^= static_cast<uint64_t>(c.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
  return static_cast<size_t>(h);
}

// Connections are filed during the pass because their cells have a fixed size. Joints and members
// are only collected, since their cells need m_dCell, which is known once all the lengths are
// summed.
OptimizingQueryIndex::OptimizingQueryIndex(CQzEttManage& model) : m_model(model) {
  std::vector<CQzEttElement*> members;
  std::vector<CQzEttJoint*> joints;
  // Summed for the mean that becomes the cell side: lengths of 4, 6 and 8 give cells of 6. The
  // mean is held between 0.5 and 50.
  double total = 0.0;
  for (auto [handle, value] : qz::Entries(model.m_mapEtt)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    if (CQzEttElement* m = AsMember(e)) {
      members.push_back(m);
      const double length = (m->GetPosEnd(FALSE, FALSE) - m->GetPosStt(FALSE, FALSE)).GetLength();
      // One unusable length would spoil the mean for all; such a member adds nothing here but
      // still counts in the divisor.
      if (std::isfinite(length) && length < kFarthest) total += length;
    } else if (CQzEttJoint* j = AsJoint(e)) {
      joints.push_back(j);
    } else if (CQzEttCompConnect* c = AsConnection(e)) {
      AddConnection(c);
    }
  }
  // Cells about as long as a member: a member lies in a few cells, a cell
  // holds a few members.
  if (!members.empty()) m_dCell = std::clamp(total / static_cast<double>(members.size()), 0.5, 50.0);
  // From here on m_dCell must stay as it is: the stored cells were computed with it, and a look-up
  // with another size would miss them.
  for (CQzEttJoint* j : joints) AddJoint(j);
  for (CQzEttElement* m : members) AddMember(m);
}

// Null when no scope has hung an index on the model.
OptimizingQueryIndex* OptimizingQueryIndex::Of(const CQzEttManage& model) { return model.m_pOptimizingQuery; }

// The point must have passed Finite, as casting an out-of-range double to int64_t is undefined.
// floor, unlike truncation, keeps cells below zero the same size: -0.0005 goes to cell -1, not 0.
OptimizingQueryIndex::Cell OptimizingQueryIndex::FineCellOf(const CVector& p) {
  return Cell{static_cast<int64_t>(std::floor(p.x / kFineCell)), static_cast<int64_t>(std::floor(p.y / kFineCell)),
              static_cast<int64_t>(std::floor(p.z / kFineCell))};
}

// Files a connection by its frame vertex and remembers the cell, because RemoveConnection must
// find it there after the vertex has moved. The connection must not be filed already, or it would
// be listed twice.
void OptimizingQueryIndex::AddConnection(CQzEttCompConnect* c) {
  const CVector v = c->GetVertexAtFrame();
  if (!Finite(v)) {
    m_connectionsUnfiled.push_back(c);
    // No finite point reaches this cell; the entry only records that the connection is known.
    m_connectionCells[c] = Cell{INT64_MIN, 0, 0};
    return;
  }
  const Cell cell = FineCellOf(v);
  m_connections[cell].push_back(c);
  m_connectionCells[c] = cell;
}

// Does nothing for an unknown connection, so Added can call it without a test.
void OptimizingQueryIndex::RemoveConnection(CQzEttCompConnect* c) {
  auto found = m_connectionCells.find(c);
  if (found == m_connectionCells.end()) return;
  Erase(m_connectionsUnfiled, c);
  auto cell = m_connections.find(found->second);
  if (cell != m_connections.end()) {
    Erase(cell->second, c);
    if (cell->second.empty()) m_connections.erase(cell);
  }
  m_connectionCells.erase(found);
}

// Needs coordinates within the Finite bound. Plan look-ups pass z = 0, so that height plays no
// part in their cells.
OptimizingQueryIndex::Cell OptimizingQueryIndex::CellOf(double x, double y, double z) const {
  return Cell{static_cast<int64_t>(std::floor(x / m_dCell)), static_cast<int64_t>(std::floor(y / m_dCell)),
              static_cast<int64_t>(std::floor(z / m_dCell))};
}

// Returns false and leaves c untouched when the direction has no usable cell.
bool OptimizingQueryIndex::DirectionCell(const CVector& d, Cell& c) {
  if (!Finite(d)) return false;
  c = Cell{static_cast<int64_t>(std::floor(d.x / kTolerance)), static_cast<int64_t>(std::floor(d.y / kTolerance)),
           static_cast<int64_t>(std::floor(d.z / kTolerance))};
  return true;
}

// Files a member under its direction, its joints, its two ends and the grid cells along its axis.
// Each key goes into the entry, so that RemoveMember can undo the filing after the member has
// changed. The member must not be filed already.
void OptimizingQueryIndex::AddMember(CQzEttElement* m) {
  MemberEntry entry;
  entry.dirFiled = DirectionCell(m->GetDirection(FALSE), entry.dir);
  if (entry.dirFiled)
    m_byDirection[entry.dir].push_back(m);
  else
    m_dirUnfiled.push_back(m);
  // The grid and plan cells use the positions read with FALSE as first argument, as the exact
  // tests of the look-ups do; the fine end cells further down use those read with TRUE.
  const CVector s = m->GetPosStt(FALSE, FALSE);
  const CVector e = m->GetPosEnd(FALSE, FALSE);
  entry.joints[0] = m->GetJointStt();
  entry.joints[1] = m->GetJointEnd();
  for (int i = 0; i < 2; ++i) {
    if (entry.joints[i] == nullptr) continue;
    // Kept beside the pointer because a joint can be renumbered later, and removal must then look
    // under the old number.
    entry.numbers[i] = entry.joints[i]->m_nIndex;
    m_byJoint[entry.joints[i]].push_back(m);
    // One joint at both ends is entered once. Two different joints with the same number give two
    // entries, which ElementsIncludeJoint reduces to one.
    if (i == 0 || entry.joints[1] != entry.joints[0]) m_byNumber[entry.numbers[i]].push_back(m);
  }
  const CVector ends[2] = {m->GetPosStt(TRUE, FALSE), m->GetPosEnd(TRUE, FALSE)};
  if (Finite(ends[0]) && Finite(ends[1])) {
    entry.endsFiled = true;
    for (int i = 0; i < 2; ++i) {
      entry.ends[i] = FineCellOf(ends[i]);
      // Ends that share a fine cell are entered once; RemoveMember makes the same test.
      if (i == 1 && entry.ends[1] == entry.ends[0]) break;
      m_endCells[entry.ends[i]].push_back(m);
    }
  } else {
    m_endsUnfiled.push_back(m);
  }
  const double length = (e - s).GetLength();
  // Written as a negated comparison so that a NaN length is caught as well. The limit also bounds
  // the number of pieces below: with cells of 0.5, a member of length 500000 or more stays out of
  // the grid. Unfiled members are candidates in each look-up that reads the grid or the plan
  // cells.
  if (!Finite(s) || !Finite(e) || !(length / m_dCell < 1e6)) {
    m_unfiled.push_back(m);
    m_members[m] = entry;
    return;
  }
  // Pieces no longer than a cell, each entered in the cells its widened box
  // touches: every point within 0.01 of the segment lies in one of them.
  std::unordered_set<Cell, CellHash> cells;
  // At least one piece, so that a member of zero length is filed too. A length of 14 in cells of 6
  // gives ceil(2.33) = 3 pieces of about 4.67. Boxing short pieces keeps a diagonal member out of
  // the many cells that one box around its whole length would cover.
  const int pieces = std::max(1, static_cast<int>(std::ceil(length / m_dCell)));
  for (int k = 0; k < pieces; ++k) {
    const CVector a = s + (e - s) * (static_cast<double>(k) / pieces);
    // The last piece ends at e itself rather than at a rounded value of it.
    const CVector b = k + 1 == pieces ? e : s + (e - s) * (static_cast<double>(k + 1) / pieces);
    // With cells of 6, a piece from x = 6.005 to 8 is widened to 5.995 and so enters cell 0 as
    // well as cell 1; a point at x = 5.998, only 0.007 away, then finds it in cell 0.
    const Cell lo = CellOf(std::min(a.x, b.x) - kInflation, std::min(a.y, b.y) - kInflation,
                           std::min(a.z, b.z) - kInflation);
    const Cell hi = CellOf(std::max(a.x, b.x) + kInflation, std::max(a.y, b.y) + kInflation,
                           std::max(a.z, b.z) + kInflation);
    for (int64_t x = lo.x; x <= hi.x; ++x)
      for (int64_t y = lo.y; y <= hi.y; ++y)
        for (int64_t z = lo.z; z <= hi.z; ++z) cells.insert(Cell{x, y, z});
  }
  // The set has merged the cells shared by neighbouring pieces, so a cell lists the member once.
  // ElementsAtJointPos relies on this, as it removes no duplicates.
  for (const Cell& c : cells) {
    m_grid[c].push_back(m);
    entry.cells.push_back(c);
  }
  // Only a member whose ends are less than 0.02 apart in plan can have both
  // ends within 0.01 of one plan point.
  if (std::hypot(e.x - s.x, e.y - s.y) <= 2.0 * kInflation) {
    entry.planCell = true;
    // The start's cell is enough, because ElementsVerticalAtSamePos widens its own range by the
    // tolerance.
    entry.plan = CellOf(s.x, s.y, 0.0);
    m_vertical[entry.plan].push_back(m);
  }
  m_members[m] = entry;
}

// Works from the keys stored in the entry and not from the member's present position, which may
// have changed since. Lists that become empty are erased, so that the maps do not fill with dead
// cells as members move. An unknown member is ignored.
void OptimizingQueryIndex::RemoveMember(CQzEttElement* m) {
  auto found = m_members.find(m);
  if (found == m_members.end()) return;
  const MemberEntry& entry = found->second;
  if (entry.endsFiled) {
    for (int i = 0; i < 2; ++i) {
      if (i == 1 && entry.ends[1] == entry.ends[0]) break;
      auto cell = m_endCells.find(entry.ends[i]);
      if (cell == m_endCells.end()) continue;
      Erase(cell->second, m);
      if (cell->second.empty()) m_endCells.erase(cell);
    }
  } else {
    Erase(m_endsUnfiled, m);
  }
  if (entry.dirFiled) {
    auto cell = m_byDirection.find(entry.dir);
    if (cell != m_byDirection.end()) {
      Erase(cell->second, m);
      if (cell->second.empty()) m_byDirection.erase(cell);
    }
  } else {
    Erase(m_dirUnfiled, m);
  }
  for (const Cell& c : entry.cells) {
    auto cell = m_grid.find(c);
    if (cell == m_grid.end()) continue;
    Erase(cell->second, m);
    if (cell->second.empty()) m_grid.erase(cell);
  }
  if (entry.planCell) {
    auto cell = m_vertical.find(entry.plan);
    if (cell != m_vertical.end()) {
      Erase(cell->second, m);
      if (cell->second.empty()) m_vertical.erase(cell);
    }
  }
  // A gridded member has at least one cell, so none means that AddMember put it on the unfiled
  // list.
  if (entry.cells.empty()) Erase(m_unfiled, m);
  // With one joint at both ends, the first turn erases both entries and the second finds nothing
  // left to do.
  for (int i = 0; i < 2; ++i) {
    if (entry.joints[i] == nullptr) continue;
    auto byJoint = m_byJoint.find(entry.joints[i]);
    if (byJoint != m_byJoint.end()) {
      Erase(byJoint->second, m);
      if (byJoint->second.empty()) m_byJoint.erase(byJoint);
    }
    auto byNumber = m_byNumber.find(entry.numbers[i]);
    if (byNumber != m_byNumber.end()) {
      Erase(byNumber->second, m);
      if (byNumber->second.empty()) m_byNumber.erase(byNumber);
    }
  }
  // Must come last, as entry refers into this map element.
  m_members.erase(found);
}

// Nodes are filed by plan position alone, so those above one another share a cell: with cells of
// 6, the plan point (13, -2) gives cell (2, -1, 0).
void OptimizingQueryIndex::AddJoint(CQzEttJoint* j) {
  const CVector p = j->GetPoint();
  // A node without a usable position goes to a cell that only the walk over every node in
  // VisitJointsNear reaches.
  const Cell c = Finite(p) ? CellOf(p.x, p.y, 0.0) : Cell{INT64_MIN, 0, 0};
  m_joints[c].push_back(j);
  m_jointCells[j] = c;
}

void OptimizingQueryIndex::RemoveJoint(CQzEttJoint* j) {
  auto found = m_jointCells.find(j);
  if (found == m_jointCells.end()) return;
  auto cell = m_joints.find(found->second);
  if (cell != m_joints.end()) {
    Erase(cell->second, j);
    if (cell->second.empty()) m_joints.erase(cell);
  }
  m_jointCells.erase(found);
}

void OptimizingQueryIndex::RefileMembersOf(const CQzEttJoint* j) {
  auto found = m_byJoint.find(j);
  if (found == m_byJoint.end()) return;
  // A copy, because RemoveMember edits this very list and may erase it while the loop runs.
  const std::vector<CQzEttElement*> members = found->second;
  for (CQzEttElement* m : members) {
    RemoveMember(m);
    AddMember(m);
  }
}

// Each branch removes before it adds, so a second call for the same entity refiles it instead of
// listing it twice.
void OptimizingQueryIndex::Added(CQzEntityObj* e) {
  if (CQzEttElement* m = AsMember(e)) {
    RemoveMember(m);
    AddMember(m);
  } else if (CQzEttJoint* j = AsJoint(e)) {
    RemoveJoint(j);
    AddJoint(j);
    // Filing may have given the node another number.
    RefileMembersOf(j);
  } else if (CQzEttCompConnect* c = AsConnection(e)) {
    RemoveConnection(c);
    AddConnection(c);
  }
}

void OptimizingQueryIndex::Removed(CQzEntityObj* e) {
  if (CQzEttElement* m = AsMember(e)) {
    RemoveMember(m);
  } else if (CQzEttJoint* j = AsJoint(e)) {
    RemoveJoint(j);
  } else if (CQzEttCompConnect* c = AsConnection(e)) {
    RemoveConnection(c);
  }
}

// Unlike Added, this does not take in a member, node or connection that was not filed before: a
// change to an entity outside the model must not bring it into the index.
void OptimizingQueryIndex::Changed(const CQzEntityObj* e) {
  auto* entity = const_cast<CQzEntityObj*>(e);
  if (CQzEttElement* m = AsMember(entity)) {
    if (m_members.count(m) == 0) return;
    RemoveMember(m);
    AddMember(m);
  } else if (CQzEttJoint* j = AsJoint(entity)) {
    if (m_jointCells.count(j) != 0) {
      RemoveJoint(j);
      AddJoint(j);
    }
    // Members on a node outside the model move with it too.
    RefileMembersOf(j);
  } else if (CQzEttCompConnect* c = AsConnection(entity)) {
    if (m_connectionCells.count(c) == 0) return;
    RemoveConnection(c);
    AddConnection(c);
  }
}

// Leaves m_dCell as it is, so anything filed afterwards would still use the old cell size.
void OptimizingQueryIndex::Clear() {
  m_grid.clear();
  m_vertical.clear();
  m_joints.clear();
  m_members.clear();
  m_jointCells.clear();
  m_byJoint.clear();
  m_byNumber.clear();
  m_unfiled.clear();
  m_endCells.clear();
  m_endsUnfiled.clear();
  m_connections.clear();
  m_connectionCells.clear();
  m_connectionsUnfiled.clear();
  m_byDirection.clear();
  m_dirUnfiled.clear();
}

// Appends the members that may have an end at point. No distance is tested: an end in a
// neighbouring cell can be almost 0.002 away along an axis, so the result holds every member
// ending within 0.001 and possibly some others.
void OptimizingQueryIndex::MemberEndsNear(CVector point, std::vector<CQzEttElement*>& out) const {
  std::vector<CQzEttElement*> found = m_endsUnfiled;
  if (Finite(point)) {
    const Cell c = FineCellOf(point);
    for (int64_t x = c.x - 1; x <= c.x + 1; ++x)
      for (int64_t y = c.y - 1; y <= c.y + 1; ++y)
        for (int64_t z = c.z - 1; z <= c.z + 1; ++z) {
          auto cell = m_endCells.find(Cell{x, y, z});
          if (cell != m_endCells.end()) found.insert(found.end(), cell->second.begin(), cell->second.end());
        }
  } else {
    // A point without a cell cannot narrow the search, so all filed members are offered. Those
    // already taken from the unfiled list then occur twice, until unique below.
    for (const auto& entry : m_members) found.push_back(const_cast<CQzEttElement*>(entry.first));
  }
  const CMapPtrToPtr& members = m_model.m_mapEttType[ENT_ELEMENT];
  found.erase(std::remove_if(found.begin(), found.end(),
                             [&](CQzEttElement* m) {
                               void* value = nullptr;
                               // The map must hold this very object under its number; another
                               // object there means that this one is not the model's member.
                               return !members.Lookup(IndexKey(m->m_nIndex), value) || value != m;
                             }),
              found.end());
  // After the filter a number stands for one object, so duplicates compare equal and end up side
  // by side for unique.
  std::sort(found.begin(), found.end(), [&](const CQzEttElement* a, const CQzEttElement* b) {
    return members.CompareWalkOrder(IndexKey(a->m_nIndex), IndexKey(b->m_nIndex)) < 0;
  });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  out.insert(out.end(), found.begin(), found.end());
}

// Works like MemberEndsNear and also tests no distance, but checks and orders by handle in the map
// of all entities.
void OptimizingQueryIndex::ConnectionsNear(CVector point, std::vector<CQzEttCompConnect*>& out) const {
  std::vector<CQzEttCompConnect*> found = m_connectionsUnfiled;
  if (Finite(point)) {
    const Cell c = FineCellOf(point);
    for (int64_t x = c.x - 1; x <= c.x + 1; ++x)
      for (int64_t y = c.y - 1; y <= c.y + 1; ++y)
        for (int64_t z = c.z - 1; z <= c.z + 1; ++z) {
          auto cell = m_connections.find(Cell{x, y, z});
          if (cell != m_connections.end()) found.insert(found.end(), cell->second.begin(), cell->second.end());
        }
  } else {
    for (const auto& entry : m_connectionCells) found.push_back(const_cast<CQzEttCompConnect*>(entry.first));
  }
  const CMapPtrToPtr& map = m_model.m_mapEtt;
  found.erase(std::remove_if(found.begin(), found.end(),
                             [&](CQzEttCompConnect* c) { return m_model.GetEtt(c->m_nHandle) != c; }),
              found.end());
  std::sort(found.begin(), found.end(), [&](const CQzEttCompConnect* a, const CQzEttCompConnect* b) {
    return map.CompareWalkOrder(HandleKey(a->m_nHandle), HandleKey(b->m_nHandle)) < 0;
  });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  out.insert(out.end(), found.begin(), found.end());
}

// ---------------------------------------------------------------------------
// Look-ups

void OptimizingQueryIndex::ElementsIncludeJoint(const CQzOptimizing& optimizing, CQzEttJoint* joint,
                                                int includeBracing, std::vector<CQzEttElement*>& out) const {
  // Finds the members that have a joint of this number at an end, or whose axis passes the range
  // test at the joint's position. Reading one grid cell is enough, because AddMember entered each
  // gridded member in all the cells its widened boxes touch. The joint must not be null.
  const CVector at = joint->GetPoint();
  // A member may come both by its cell and by a joint's number: the
  // duplicates end up side by side once sorted, and go then.
  std::vector<CQzEttElement*> candidates;
  if (Finite(at)) {
    auto cell = m_grid.find(CellOf(at.x, at.y, at.z));
    if (cell != m_grid.end()) candidates = cell->second;
  }
  candidates.insert(candidates.end(), m_unfiled.begin(), m_unfiled.end());
  // A member tied to the joint by number may lie away from the joint's position, where the grid
  // cell would miss it.
  auto byNumber = m_byNumber.find(joint->m_nIndex);
  if (byNumber != m_byNumber.end()) candidates.insert(candidates.end(), byNumber->second.begin(), byNumber->second.end());

  std::vector<CQzEttElement*> found;
  for (CQzEttElement* m : candidates) {
    if (m_model.GetEtt(m->m_nHandle) != m) continue;
    // Bracing is asked for with both values of the second argument; a hit for either one leaves
    // the member out.
    if (includeBracing == 0 && (optimizing.IsElementBracing(m, 1) || optimizing.IsElementBracing(m, 0))) continue;
    const CQzEttJoint* s = m->GetJointStt();
    const CQzEttJoint* e = m->GetJointEnd();
    // Numbers are compared, not pointers, so another joint object with the same number matches
    // too.
    if ((s != nullptr && s->m_nIndex == joint->m_nIndex) || (e != nullptr && e->m_nIndex == joint->m_nIndex) ||
        CQzOptimizing::IsPointInRange3D(at, m->GetPosStt(FALSE, FALSE), m->GetPosEnd(FALSE, FALSE), kTolerance))
      found.push_back(m);
  }
  const CMapPtrToPtr& map = m_model.m_mapEtt;
  std::sort(found.begin(), found.end(), [&](const CQzEttElement* a, const CQzEttElement* b) {
    return map.CompareWalkOrder(HandleKey(a->m_nHandle), HandleKey(b->m_nHandle)) < 0;
  });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  out.insert(out.end(), found.begin(), found.end());
}

void OptimizingQueryIndex::ElementsAtJointPos(const CQzOptimizing& optimizing, CVector point, int includeBracing,
                                              int selection, std::vector<CQzEttElement*>& out) const {
  std::vector<CQzEttElement*> candidates;
  if (Finite(point)) {
    auto cell = m_grid.find(CellOf(point.x, point.y, point.z));
    if (cell != m_grid.end()) candidates = cell->second;
  }
  candidates.insert(candidates.end(), m_unfiled.begin(), m_unfiled.end());

  const CMapPtrToPtr& members = m_model.m_mapEttType[ENT_ELEMENT];
  std::vector<CQzEttElement*> found;
  for (CQzEttElement* m : candidates) {
    void* value = nullptr;
    if (selection != 0) {
      // The selection map is keyed by the object's pointer, while the member map is keyed by
      // number.
      if (!m_model.m_mapSelection.Lookup(m, value) || value != m) continue;
    } else if (!members.Lookup(IndexKey(m->m_nIndex), value) || value != m) {
      continue;
    }
    if (includeBracing == 0 && (optimizing.IsElementBracing(m, 1) || optimizing.IsElementBracing(m, 0))) continue;
    const CVector s = m->GetPosStt(FALSE, FALSE);
    const CVector e = m->GetPosEnd(FALSE, FALSE);
    if (CQzEntityObj::EQUAL_Vec(point, s, kTolerance) || CQzEntityObj::EQUAL_Vec(point, e, kTolerance) ||
        CQzOptimizing::IsPointInRange3D(point, s, e, kTolerance))
      found.push_back(m);
  }
  // The result follows the walk order of the map that was asked, selection or members. It needs no
  // unique: a member is either in the grid, once per cell, or on the unfiled list.
  if (selection != 0) {
    const CMapPtrToPtr& map = m_model.m_mapSelection;
    std::sort(found.begin(), found.end(), [&](CQzEttElement* a, CQzEttElement* b) {
      return map.CompareWalkOrder(a, b) < 0;
    });
  } else {
    std::sort(found.begin(), found.end(), [&](const CQzEttElement* a, const CQzEttElement* b) {
      return members.CompareWalkOrder(IndexKey(a->m_nIndex), IndexKey(b->m_nIndex)) < 0;
    });
  }
  out.insert(out.end(), found.begin(), found.end());
}

// Gathers the members at either end point, bracing included, and those whose direction is near
// dir. Nearness of direction is judged by cells alone, so the result can hold members a little
// beyond the tolerance.
void OptimizingQueryIndex::ImportCandidates(const CQzOptimizing& optimizing, CVector start, CVector end, CVector dir,
                                            std::vector<CQzEttElement*>& out) const {
  std::vector<CQzEttElement*> found;
  ElementsAtJointPos(optimizing, start, 1, 0, found);
  ElementsAtJointPos(optimizing, end, 1, 0, found);
  const CMapPtrToPtr& members = m_model.m_mapEttType[ENT_ELEMENT];
  auto inModel = [&](CQzEttElement* m) {
    void* value = nullptr;
    return members.Lookup(IndexKey(m->m_nIndex), value) && value == m;
  };
  Cell c;
  if (DirectionCell(dir, c)) {
    // Neighbouring cells are read because close values can fall on both sides of a border: 0.009
    // lies in cell 0 and 0.011 in cell 1, though only 0.002 apart.
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy)
        for (int64_t dz = -1; dz <= 1; ++dz) {
          auto cell = m_byDirection.find(Cell{c.x + dx, c.y + dy, c.z + dz});
          if (cell == m_byDirection.end()) continue;
          for (CQzEttElement* m : cell->second)
            if (inModel(m)) found.push_back(m);
        }
  } else {
    // Without a cell for dir, the members of every direction are taken.
    for (auto& [key, list] : m_byDirection)
      for (CQzEttElement* m : list)
        if (inModel(m)) found.push_back(m);
  }
  // Members whose own direction has no cell are candidates for any dir.
  for (CQzEttElement* m : m_dirUnfiled)
    if (inModel(m)) found.push_back(m);
  // The sources overlap, as a member at an end point often has a near direction too, so duplicates
  // must go here.
  std::sort(found.begin(), found.end(), [&](const CQzEttElement* a, const CQzEttElement* b) {
    return members.CompareWalkOrder(IndexKey(a->m_nIndex), IndexKey(b->m_nIndex)) < 0;
  });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  out.insert(out.end(), found.begin(), found.end());
}

// Returns the first member, in walk order, that has this very joint object at an end, or null. The
// joint is matched by pointer, not by number.
CQzEttElement* OptimizingQueryIndex::ElementByJoint(const CQzEttJoint* joint) const {
  auto byJoint = m_byJoint.find(joint);
  if (byJoint == m_byJoint.end()) return nullptr;
  const CMapPtrToPtr& members = m_model.m_mapEttType[ENT_ELEMENT];
  CQzEttElement* first = nullptr;
  for (CQzEttElement* m : byJoint->second) {
    void* value = nullptr;
    if (!members.Lookup(IndexKey(m->m_nIndex), value) || value != m) continue;
    // The ends are read afresh, since the member may have been given other joints after it was
    // filed.
    if (m->GetJointStt() != joint && m->GetJointEnd() != joint) continue;
    if (first == nullptr || members.CompareWalkOrder(IndexKey(m->m_nIndex), IndexKey(first->m_nIndex)) < 0) first = m;
  }
  return first;
}

// Calls visit for the nodes in all plan cells that the square of half side tolerance around point
// touches. That is more than the nodes within tolerance, so visit must make the exact test itself.
// The range of cells grows with tolerance, which may exceed a cell.
template <class Visit>
void OptimizingQueryIndex::VisitJointsNear(CDPoint point, double tolerance, Visit visit) const {
  // The negated form sends NaN this way as well, before it could reach the cast in CellOf.
  if (!(std::fabs(point.x) < kFarthest && std::fabs(point.y) < kFarthest)) {
    // Such a point is looked for among every node.
    for (const auto& cell : m_joints)
      for (CQzEttJoint* j : cell.second) visit(j);
    return;
  }
  const Cell lo = CellOf(point.x - tolerance, point.y - tolerance, 0.0);
  const Cell hi = CellOf(point.x + tolerance, point.y + tolerance, 0.0);
  for (int64_t x = lo.x; x <= hi.x; ++x) {
    for (int64_t y = lo.y; y <= hi.y; ++y) {
      auto cell = m_joints.find(Cell{x, y, 0});
      if (cell == m_joints.end()) continue;
      for (CQzEttJoint* j : cell->second) visit(j);
    }
  }
}

// Returns the lowest node at a plan position, or null. For nodes at heights 3, 0 and 0 it is the
// one at 0 that comes first in walk order, whatever order the cells give them in.
CQzEttJoint* OptimizingQueryIndex::JointLowerEL(CDPoint point) const {
  // Read at each call; a changed tolerance needs no refiling, because the range of cells is
  // widened by it only during the look-up.
  const double tolerance = CQzEntityObj::m_dTolerancePlant;
  const CMapPtrToPtr& joints = m_model.m_mapEttType[ENT_JOINT];
  CQzEttJoint* lowest = nullptr;
  double elevation = kNoElevation;
  VisitJointsNear(point, tolerance, [&](CQzEttJoint* j) {
    void* value = nullptr;
    if (!joints.Lookup(IndexKey(j->m_nIndex), value) || value != j) return;
    const CVector p = j->GetPoint();
    if (!CQzEntityObj::EQUAL_CDPoint(CDPoint(p.x, p.y), point, tolerance)) return;
    // The walk keeps the first node of the lowest elevation.
    if (p.z < elevation ||
        (lowest != nullptr && p.z == elevation &&
         joints.CompareWalkOrder(IndexKey(j->m_nIndex), IndexKey(lowest->m_nIndex)) < 0)) {
      lowest = j;
      elevation = p.z;
    }
  });
  return lowest;
}

// Tells whether a restrained node stands at the plan position, at any height.
BOOL OptimizingQueryIndex::IsColumnPos(CDPoint point) const {
  const CMapPtrToPtr& joints = m_model.m_mapEttType[ENT_JOINT];
  BOOL found = FALSE;
  VisitJointsNear(point, kTolerance, [&](CQzEttJoint* j) {
    // The visit cannot be broken off, so the remaining nodes are passed over.
    if (found) return;
    void* value = nullptr;
    if (!joints.Lookup(IndexKey(j->m_nIndex), value) || value != j) return;
    const CVector p = j->GetPoint();
    if (j->IsRestraintJoint() && CQzEntityObj::EQUAL_CDPoint(CDPoint(p.x, p.y), point, kTolerance)) found = TRUE;
  });
  return found;
}

// Finds the members with both ends at one plan point. A slanting member that merely passes through
// the point is not among them.
void OptimizingQueryIndex::ElementsVerticalAtSamePos(CDPoint point, std::vector<CQzEttElement*>& out) const {
  std::vector<CQzEttElement*> candidates;
  // Beyond the bound only unfiled members can match: the ends of gridded ones lie below 1e15,
  // where neighbouring doubles are already 0.125 apart, more than the tolerance.
  if (std::fabs(point.x) < kFarthest && std::fabs(point.y) < kFarthest) {
    const Cell lo = CellOf(point.x - kInflation, point.y - kInflation, 0.0);
    const Cell hi = CellOf(point.x + kInflation, point.y + kInflation, 0.0);
    for (int64_t x = lo.x; x <= hi.x; ++x) {
      for (int64_t y = lo.y; y <= hi.y; ++y) {
        auto cell = m_vertical.find(Cell{x, y, 0});
        if (cell != m_vertical.end()) candidates.insert(candidates.end(), cell->second.begin(), cell->second.end());
      }
    }
  }
  candidates.insert(candidates.end(), m_unfiled.begin(), m_unfiled.end());
  const CMapPtrToPtr& members = m_model.m_mapEttType[ENT_ELEMENT];
  std::vector<CQzEttElement*> found;
  for (CQzEttElement* m : candidates) {
    void* value = nullptr;
    if (!members.Lookup(IndexKey(m->m_nIndex), value) || value != m) continue;
    const CVector s = m->GetPosStt(FALSE, FALSE);
    const CVector e = m->GetPosEnd(FALSE, FALSE);
    if (CQzEntityObj::EQUAL_CDPoint(CDPoint(s.x, s.y), point, kTolerance) &&
        CQzEntityObj::EQUAL_CDPoint(CDPoint(e.x, e.y), point, kTolerance))
      found.push_back(m);
  }
  // No unique is needed, as a member is in one plan cell or on the unfiled list, not in both.
  std::sort(found.begin(), found.end(), [&](const CQzEttElement* a, const CQzEttElement* b) {
    return members.CompareWalkOrder(IndexKey(a->m_nIndex), IndexKey(b->m_nIndex)) < 0;
  });
  out.insert(out.end(), found.begin(), found.end());
}

// ---------------------------------------------------------------------------
// Scope

namespace {
// A counter rather than a flag, so that guards can nest; being per thread, it must be lowered on
// the thread that raised it.
thread_local int g_walksOnly = 0;
}

OptimizingQueryWalksOnly::OptimizingQueryWalksOnly() { ++g_walksOnly; }
OptimizingQueryWalksOnly::~OptimizingQueryWalksOnly() { --g_walksOnly; }
// Only new scopes ask this; an index that already hangs on the model is still returned by Of.
bool OptimizingQueryWalksOnly::Active() { return g_walksOnly > 0; }

// An inner scope finds the pointer set and owns nothing, so its end leaves the outer scope's index
// in place.
OptimizingQueryScope::OptimizingQueryScope(CQzEttManage& model) : m_model(model) {
  if (model.m_pOptimizingQuery != nullptr || OptimizingQueryWalksOnly::Active()) return;
  m_pOwned = new OptimizingQueryIndex(model);
  // Set only after the constructor has finished, so nothing called during the build can find a
  // half-filled index.
  model.m_pOptimizingQuery = m_pOwned;
}

OptimizingQueryScope::~OptimizingQueryScope() {
  if (m_pOwned == nullptr) return;
  // Taken off the model first, so that Of cannot hand out an index that is being emptied and
  // freed.
  m_model.m_pOptimizingQuery = nullptr;
  m_pOwned->Clear();
  delete m_pOwned;
}

}  // namespace qz
