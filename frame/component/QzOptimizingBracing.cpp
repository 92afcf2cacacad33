// The optimiser's bracing services: the (main member, brace) records and
// their groups by meeting point, the arrangement code of a brace, the
// gusset plane's normal and angle, the one-brace-per-side test and the
// removal of selected bracing connections.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/ConnectScheduleTable.h"
#include "frame/component/OptimizingQuery.h"
#include "frame/component/QzEttCompConnect.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzSupportDelEtt.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "geometry/VectorArray.h"
#include "platform/afx/MapEntries.h"

using qz::AsMember;

namespace {

// Turns the braces of a model into connection data and answers the questions that decide a
// connection's layout. SetBracingMainSubElm writes a record for a brace end that has a main
// member, and MakeBracingData_TypeToBeam gathers records whose ends coincide.
// IsConnectionHasOneSubBracing picks its rule by the code from GetBracingType; its Check helper
// then compares sides by GetDegreeBetMainAndSubOut, which for a brace that is not flat works in
// the plane of GetDirectionNormalConnectionPlate. These steps share one convention: the brace
// meets the main member at its nearer end. Removal stands apart and runs inside a history span.
constexpr double kTolerance = 0.01;
constexpr double kInclined = 0.01;    // |z| of an inclined brace's direction exceeds this
constexpr double kFlatAngle = 0.1;    // |z| of a flat brace for the gusset angle
constexpr double kLegTolerance = 0.1;  // a section leg along the normal
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr int kAngleLegCorner = 4;

// The brace's node at its end nearer main.
CQzEttJoint* NearJoint(const CQzEttElement* main, const CQzEttElement* brace) {
  return brace->GetNearSttPoint(*main) ? brace->GetJointStt() : brace->GetJointEnd();
}

CVector NearPoint(const CQzEttElement* main, const CQzEttElement* brace) {
  return brace->GetNearSttPoint(*main) ? brace->GetPosStt(FALSE, FALSE) : brace->GetPosEnd(FALSE, FALSE);
}

// The two axes passed are n and a level axis square to it: n = (0.6, 0.8, 0) gives (-0.8, 0.6, 0).
// A vertical n would make the second axis vanish, but this is used for braces steeper than
// kFlatAngle, and n, being square to the brace, cannot be vertical there.
CDPoint InPlane(const CQzEttElement* m, BOOL start, const CVector& n) {
  return m->GetPosSection2D(start, FALSE, FALSE, n, CVector(-n.y, n.x, 0.0), FALSE, FALSE);
}

// Records carry member indices as doubles inside a CVector; this brings them back to integers by
// dropping the fraction.
LONG Whole(double v) { return static_cast<LONG>(v); }

// Grid cells of 0.01 over the meeting points; coordinates a cell cannot
// hold (not finite, or too large) make a point a candidate everywhere.
struct Cell {
  std::int64_t x, y, z;
  bool operator==(const Cell& o) const { return x == o.x && y == o.y && z == o.z; }
};
struct CellHash {
  size_t operator()(const Cell& c) const {
    // The products are taken unsigned, so that negative or large cells wrap instead of overflowing
    // a signed type. Two cells with the same hash are still told apart by operator==.
    return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(c.x) * 73856093u ^
                                      static_cast<std::uint64_t>(c.y) * 19349663u ^
                                      static_cast<std::uint64_t>(c.z) * 83492791u);
  }
};
bool ToCell(const CVector& p, Cell& c) {
  constexpr double kReach = 1e15;
  // The test is written as a negated "less than" because NaN fails every comparison and so lands
  // here too. Below 1e15 the quotient by 0.01 stays under about 1e17, which fits 64 bits with room
  // for the neighbour steps of one.
  if (!(std::fabs(p.x) < kReach && std::fabs(p.y) < kReach && std::fabs(p.z) < kReach)) return false;
  // Floor, not truncation: -0.005 must go to cell -1. Truncating would put it in cell 0 together
  // with 0.005 and make that cell twice as wide as the others.
  c = {static_cast<std::int64_t>(std::floor(p.x / kTolerance)), static_cast<std::int64_t>(std::floor(p.y / kTolerance)),
       static_cast<std::int64_t>(std::floor(p.z / kTolerance))};
  return true;
}

}  // namespace

// Each record is (main index, brace index, value), the value being what GetElementMainAtBracing
// reports for that end. A brace with a main member at both ends gives two records, the one for its
// end before the one for its start. The records are emptied even when there is no manager.
void CQzOptimizing::SetBracingMainSubElm(CVectorArray& records, int horizontal, int selectedOnly) {
  records.RemoveAll();
  if (m_pManage == nullptr) return;
  qz::OptimizingQueryScope scope(*m_pManage);
  const LONG role = horizontal != 0 ? SHAPE_HBRACE : SHAPE_VBRACE;
  std::vector<CQzEttElement*> braces;
  for (auto [key, value] : qz::Entries(m_pManage->m_mapEtt)) {
    CQzEttElement* m = AsMember(value);
    if (m == nullptr || m->GetShapeType() != role) continue;
    if (selectedOnly != 0 && !m->IsSelection()) continue;
    braces.push_back(m);
  }
  for (CQzEttElement* brace : braces) {
    for (BOOL atStart : {FALSE, TRUE}) {
      LONG value = 0;
      if (CQzEttElement* main = m_pManage->GetElementMainAtBracing(brace, atStart, horizontal, value))
        records.Add(CVector(main->m_nIndex, brace->m_nIndex, value));
    }
  }
}

// Builds one group per record, holding the records that meet at its point, and drops a group
// already built in this call. With records 0 and 2 at one point and 1 elsewhere, the groups are
// {0, 2} and {1}; the second {0, 2}, reached from record 2, is dropped. Closeness does not chain:
// points at x = 0, 0.008 and 0.016 give {0, 1}, {0, 1, 2} and {1, 2}. New groups are appended to
// what the caller passed.
void CQzOptimizing::MakeBracingData_TypeToBeam(CVectorArray& records, std::vector<CVectorArray>& groups, int) {
  const INT_PTR count = records.GetSize();
  // The meeting point of each record; a record naming no member meets nothing.
  std::vector<CVector> points(count);
  std::vector<bool> known(count, false);
  std::unordered_map<Cell, std::vector<INT_PTR>, CellHash> cells;
  std::vector<INT_PTR> everywhere;
  for (INT_PTR i = 0; i < count; ++i) {
    const CVector r = records.GetAt(i);
    CQzEttElement* main = m_pManage != nullptr ? m_pManage->GetElement(Whole(r.x)) : nullptr;
    CQzEttElement* brace = m_pManage != nullptr ? m_pManage->GetElement(Whole(r.y)) : nullptr;
    if (main == nullptr || brace == nullptr) continue;
    points[i] = NearPoint(main, brace);
    known[i] = true;
    Cell c;
    if (ToCell(points[i], c))
      cells[c].push_back(i);
    else
      everywhere.push_back(i);
  }

  // Repeated groups are dropped through a hash of their whole values.
  std::unordered_multimap<size_t, size_t> kept;
  // Equal groups must hash alike, so the hash runs over the record values in member order; a match
  // is still confirmed by IsSameVectorArray.
  auto hashOf = [](const std::vector<INT_PTR>& members, const CVectorArray& rs) {
    size_t h = members.size();
    for (INT_PTR i : members) {
      const CVector r = rs.GetAt(i);
      for (double v : {r.x, r.y, r.z}) h = h * 1000003u ^ std::hash<LONG>()(Whole(v));
    }
    return h;
  };
  for (INT_PTR i = 0; i < count; ++i) {
    std::vector<INT_PTR> members;
    if (!known[i]) {
      // Such a record still gets a group of its own, so it is not lost from the result.
      members.push_back(i);
    } else {
      std::vector<INT_PTR> near = everywhere;
      Cell c;
      if (ToCell(points[i], c)) {
        // A point within 0.01 of this one can lie across a cell border, at most one cell away on
        // each axis, so the 27 cells around it are searched.
        for (std::int64_t dx = -1; dx <= 1; ++dx)
          for (std::int64_t dy = -1; dy <= 1; ++dy)
            for (std::int64_t dz = -1; dz <= 1; ++dz) {
              auto it = cells.find({c.x + dx, c.y + dy, c.z + dz});
              if (it != cells.end()) near.insert(near.end(), it->second.begin(), it->second.end());
            }
      } else {
        for (INT_PTR k = 0; k < count; ++k)
          if (known[k]) near.push_back(k);
      }
      // Ascending record order makes the member list independent of which cell was visited first.
      // Without it the same group reached from two records could differ in order and be kept
      // twice.
      std::sort(near.begin(), near.end());
      near.erase(std::unique(near.begin(), near.end()), near.end());
      for (INT_PTR k : near) {
        if (CQzEntityObj::EQUAL_Vec(points[k], points[i], kTolerance)) members.push_back(k);
      }
    }
    CVectorArray group;
    for (INT_PTR k : members) group.Add(records.GetAt(k));
    const size_t h = hashOf(members, records);
    bool repeated = false;
    auto range = kept.equal_range(h);
    for (auto it = range.first; it != range.second && !repeated; ++it) repeated = IsSameVectorArray(groups[it->second], group) != 0;
    if (repeated) continue;
    // Stores the index the group is about to take in groups, so this has to come before the
    // push_back.
    kept.emplace(h, groups.size());
    groups.push_back(group);
  }
}

// Compares position by position, so the same records in another order count as different. Member
// indices are whole numbers and differ by at least 1, far above the tolerance.
int CQzOptimizing::IsSameVectorArray(CVectorArray& a, CVectorArray& b) {
  if (a.GetSize() != b.GetSize()) return 0;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) {
    if (!CQzEntityObj::EQUAL_Vec(a.GetAt(i), b.GetAt(i), kTolerance)) return 0;
  }
  return 1;
}

// Returns 0 for a single brace on a main member of its own bracing kind, 1 for a flat brace whose
// near node carries a column, and 2 otherwise, also for null members. For a flat brace the column
// test comes first and wins over code 0. The second brace matters only by being present: it rules
// out code 0.
LONG CQzOptimizing::GetBracingType(CQzEttElement* main, CQzEttElement* brace, CQzEttElement* second) {
  if (main == nullptr || brace == nullptr) return 2;
  if (std::fabs(brace->GetDirection(FALSE).z) > kInclined)
    return second == nullptr && main->GetShapeType() == SHAPE_VBRACE ? 0 : 2;
  std::vector<CQzEttElement*> atNode;
  GetElementArrIncludeJoint(NearJoint(main, brace), atNode, 0);
  for (CQzEttElement* m : atNode) {
    if (m->GetShapeType() == SHAPE_COLUMN) return 1;
  }
  return second == nullptr && main->GetShapeType() == SHAPE_HBRACE ? 0 : 2;
}

// The normal is the cross product of the two directions, turned where needed so that it points
// against the leg or stem lying along it. With n = (0, 0, 1), a leg along (0, 0, 1) gives (0, 0,
// -1), while a leg along (0, 0, -1) leaves n as it is. Swapping main and brace would reverse the
// cross product.
CVector CQzOptimizing::GetDirectionNormalConnectionPlate(CQzEttElement* main, CQzEttElement* brace) {
  if (main == nullptr || brace == nullptr) return CVector();
  const CVector n = main->GetDirection(FALSE).Cross(brace->GetDirection(FALSE)).Unit();
  if (brace->GetSection() == nullptr) return n;
  const CVectorArray outline = brace->GetSectionVertexArr(TRUE);
  const int type = brace->GetSection()->GetSectionType();
  // A leg (or the stem) along n turns the plate to the other side.
  auto byLeg = [&](const CVector& leg) {
    return CQzEntityObj::EQUAL_Vec(leg, n, kLegTolerance) ? CVector() - n : n;
  };
  // The corner's two neighbours in the outline, points 3 and 5, give the leg directions, so the
  // outline needs at least six points; a shorter one keeps the plain normal.
  if (type == SECTION_L1 && outline.GetSize() > kAngleLegCorner + 1) {
    const CVector corner = outline.GetAt(kAngleLegCorner);
    const CVector a = (outline.GetAt(kAngleLegCorner + 1) - corner).Unit();
    const CVector b = (outline.GetAt(kAngleLegCorner - 1) - corner).Unit();
    if (CQzEntityObj::EQUAL_BothDirVec(a, n, kLegTolerance)) return byLeg(a);
    if (CQzEntityObj::EQUAL_BothDirVec(b, n, kLegTolerance)) return byLeg(b);
    return n;
  }
  if (type == SECTION_CT && outline.GetSize() > 1) return byLeg((outline.GetAt(0) - outline.GetAt(1)).Unit());
  return n;
}

double CQzOptimizing::GetDegreeBetMainAndSubOut(CQzEttElement* main, CQzEttElement* brace) {
  if (main == nullptr || brace == nullptr) return 0.0;
  const BOOL nearStart = brace->GetNearSttPoint(*main);
  const CVector md = main->GetDirection(FALSE);
  const CVector bd = brace->GetDirection(FALSE);
  CDPoint d1, d2;
  if (std::fabs(bd.z) <= kFlatAngle) {
    // d2 points from the brace's far end towards the main member.
    d1 = CDPoint(md.x, md.y);
    d2 = nearStart ? CDPoint(-bd.x, -bd.y) : CDPoint(bd.x, bd.y);
  } else {
    // In the gusset plane d2 points away from the main member.
    const CVector n = GetDirectionNormalConnectionPlate(main, brace);
    d1 = InPlane(main, FALSE, n) - InPlane(main, TRUE, n);
    d2 = nearStart ? InPlane(brace, FALSE, n) - InPlane(brace, TRUE, n) : InPlane(brace, TRUE, n) - InPlane(brace, FALSE, n);
    d1 = d1.Unit();
    d2 = d2.Unit();
  }
  return d1.MulConjugate(d2.x, d2.y).GetAngle() * kDegreesPerRadian;
}

int CQzOptimizing::IsConnectionHasOneSubBracing(CQzEttElement* main, CQzEttElement* brace, LONG& beam) {
  beam = -1;
  if (main == nullptr || brace == nullptr) return 0;
  // The manager's own optimiser answers when there is one; otherwise this object does.
  CQzOptimizing* model = m_pManage != nullptr && m_pManage->m_pOptimizing != nullptr ? m_pManage->m_pOptimizing : this;
  const LONG code = model->GetBracingType(main, brace, nullptr);
  if (brace->GetSection() != nullptr && brace->GetSection()->GetSectionType() == SECTION_HB) return 1;
  if (brace->GetDirection(FALSE).z == 0.0) {
    if (code == 0 || code == 1) return 1;
    return code == 2 ? IsConnectionHasOneSubBracingCheck(main, brace, beam) : 0;
  }
  if (code == 0) return 1;
  // Only a level main member needs the search for a second brace; on any other the connection
  // counts as having one brace.
  if (code == 2) return main->IsHorz() ? IsConnectionHasOneSubBracingCheck(main, brace, beam) : 1;
  return 0;
}

// Looks for another brace of the same kind at the node, on the same side of the main member. The
// first one found decides through IsExistBeamBetweenBrace; with none the answer is 1.
int CQzOptimizing::IsConnectionHasOneSubBracingCheck(CQzEttElement* main, CQzEttElement* brace, LONG& beam) {
  if (main == nullptr || brace == nullptr || m_pManage == nullptr) return 1;
  const bool flat = brace->GetDirection(FALSE).z == 0.0;
  const LONG role = flat ? SHAPE_HBRACE : SHAPE_VBRACE;
  std::vector<CQzEttElement*> atNode;
  GetElementArrIncludeJoint(NearJoint(main, brace), atNode, 1);
  const double a = GetDegreeBetMainAndSubOut(main, brace);
  // The main member's line splits the angles into two halves: braces at 30 and 150 degrees share a
  // side, 30 and 210 do not.
  const bool upper = 0.0 < a && a < 180.0;
  for (CQzEttElement* m : atNode) {
    if (m == main || m == brace || m->GetShapeType() != role) continue;
    const double c = GetDegreeBetMainAndSubOut(main, m);
    const bool sameSide = upper ? (0.0 < c && c < 180.0) : (180.0 < c && c < 360.0);
    if (!sameSide) continue;
    return m_pManage->IsExistBeamBetweenBrace(main, brace, m, flat ? TRUE : FALSE, beam) ? 1 : 0;
  }
  return 1;
}

// Zeroes the offset of each connected brace at its end nearer the main member before handing the
// connection to the collector.
void CQzOptimizing::RemoveSelectedConnectionBracing(int horizontal) {
  if (m_pManage == nullptr) return;
  const LONG code = horizontal != 0 ? DB_HBRACING : DB_VBRACING;
  std::vector<CQzEttCompConnect*> found;
  // The connections are gathered first, so that the walk over the selection map is over before any
  // of them is deleted or deselected.
  for (auto [key, value] : qz::Entries(m_pManage->m_mapSelection)) {
    auto* e = static_cast<CQzEntityObj*>(key);
    if (e == nullptr || !e->IsConnection() || !e->IsKindOf(RUNTIME_CLASS(CQzEttCompConnect))) continue;
    auto* c = static_cast<CQzEttCompConnect*>(e);
    if (c->GetEntityOfReference(0) != nullptr && c->IsTypeConnectDB(code) && c->GetEntityOfReference(1) != nullptr)
      found.push_back(c);
  }
  if (found.empty()) return;
  m_pManage->SetHistoryStart();
  {
    // The inner block ends the collector's life before SetHistoryEnd, which keeps its destructor
    // within the history span.
    CQzSupportDelEtt collector(m_pManage);
    for (CQzEttCompConnect* c : found) {
      auto* main = dynamic_cast<CQzEttElement*>(c->GetEntityOfReference(0));
      // Slot 0 holds the main member and slots 1 and 2 the braces. A connection with one brace has
      // nothing in slot 2, and that turn is skipped.
      for (int slot : {1, 2}) {
        auto* brace = dynamic_cast<CQzEttElement*>(c->GetEntityOfReference(slot));
        if (main == nullptr || brace == nullptr) continue;
        if (brace->GetNearSttPoint(*main))
          brace->m_vOffsetStt = CVector(0.0, 0.0, 0.0);
        else
          brace->m_vOffsetEnd = CVector(0.0, 0.0, 0.0);
      }
      collector.DeleteAll(c);
      c->SetSelection(0);
    }
  }
  m_pManage->SetHistoryEnd();
}
