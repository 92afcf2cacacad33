// The optimiser's automatic detailing passes: cutbacks at nodes and at
// braces, top of steel from the beta angle, end tabs on the supports, and
// the ordering of vertical members.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/OptimizingQuery.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzProgressBar.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "geometry/VectorArray.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/WaitCursor.h"

using qz::AsJoint;
using qz::AsMember;

namespace {

// Sets the length by which members stop short of, or run past, their joints, and picks the
// cardinal point of level members. SetCutbackAuto clears old cutbacks, then walks the joints and
// lastly the bracing groups; the cuts go through CutBack, which stores the length and then
// rebuilds the member's solid and call list. The end tab entry points reduce supports or selected
// vertical members to distinct plan points and hand these to SetEndTabDistAt, which lengthens the
// top member of each matching stack. PlanGrid keeps those point look-ups from comparing every
// pair.
constexpr double kTolerance = 0.01;
constexpr double kShrink = 0.1;
constexpr double kSamePlanPoint = 1e-10;

// Copies the pointers out first, so that callers walk a plain vector while they change the
// entities. Values that AsJoint turns down are skipped, which lets the map of all entities be
// passed as well as the joint map.
template <class Map>
std::vector<CQzEttJoint*> JointsOf(const Map& map) {
  std::vector<CQzEttJoint*> out;
  for (auto [key, value] : qz::Entries(map)) {
    if (CQzEttJoint* j = AsJoint(value)) out.push_back(j);
  }
  return out;
}

template <class Map>
std::vector<CQzEttElement*> MembersOf(const Map& map) {
  std::vector<CQzEttElement*> out;
  for (auto [key, value] : qz::Entries(map)) {
    if (CQzEttElement* m = AsMember(value)) out.push_back(m);
  }
  return out;
}

// Cuts member back at its end nearer other (a negative length lengthens it).
void CutBack(CQzEttElement* member, const CQzEttElement* other, double length) {
  member->SetLengthCutback(member->GetNearSttPoint(*other), length, 1);
  member->CreateSection3D();
  member->RecreateCallList(-1);
}

// The null test must come first, since the type is read through the section pointer; a member
// without a section is no flat bar.
bool IsFlatBar(const CQzEttElement* m) {
  return m->GetSection() != nullptr && m->GetSection()->GetSectionType() == SECTION_RT;
}

bool Along(const CVector& a, const CVector& b) { return CQzEntityObj::EQUAL_BothDirVec(a, b, kTolerance) != FALSE; }

// Plan points in cells of one size; a look-up searches the neighbouring
// cells and applies the exact test. Points a cell cannot hold are kept
// apart and always tested.
class PlanGrid {
 public:
  // The cell must be no smaller than the tolerance of the test used with it. Two points within one
  // cell size then differ by at most one cell on each axis: with cell 0.01, x = 0.019 falls in
  // cell 1 and x = 0.021 in cell 2, which the look-up still reaches.
  explicit PlanGrid(double cell) : m_cell(cell) {}
  void Add(const CDPoint& p) {
    Key k;
    if (KeyOf(p, k))
      m_cells[k].push_back(p);
    else
      m_far.push_back(p);
  }
  template <class Test>
  bool Any(const CDPoint& p, Test test) const {
    for (const CDPoint& q : m_far)
      if (test(q)) return true;
    Key k;
    if (!KeyOf(p, k)) {
      // The point itself has no cell, so there are no neighbours to choose and every stored point
      // is tested.
      for (const auto& [key, points] : m_cells)
        for (const CDPoint& q : points)
          if (test(q)) return true;
      return false;
    }
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        auto it = m_cells.find({k.x + dx, k.y + dy});
        if (it == m_cells.end()) continue;
        for (const CDPoint& q : it->second)
          if (test(q)) return true;
      }
    return false;
  }

 private:
  struct Key {
    std::int64_t x, y;
    bool operator==(const Key& o) const { return x == o.x && y == o.y; }
  };
  struct KeyHash {
    // The casts to unsigned let negative cells and large products wrap with a defined result.
    // Different cells may share a hash; operator== tells them apart.
    size_t operator()(const Key& k) const {
      return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(k.x) * 73856093u ^
                                        static_cast<std::uint64_t>(k.y) * 19349663u);
    }
  };
  bool KeyOf(const CDPoint& p, Key& k) const {
    const double x = p.x / m_cell, y = p.y / m_cell;
    constexpr double kReach = 4e18;
    // The limit stays below the largest 64-bit integer, about 9.2e18, so the casts below and the
    // later step to a neighbour cell cannot overflow. Written as a negated "less than", the test
    // also turns down NaN. With a cell of 1e-10, coordinates from 4e8 upwards are kept apart.
    if (!(std::fabs(x) < kReach && std::fabs(y) < kReach)) return false;
    k = {static_cast<std::int64_t>(std::floor(x)), static_cast<std::int64_t>(std::floor(y))};
    return true;
  }
  double m_cell;
  std::unordered_map<Key, std::vector<CDPoint>, KeyHash> m_cells;
  std::vector<CDPoint> m_far;
};

// Drops every point closer than 1e-10 to an earlier one.
std::vector<CDPoint> WithoutDuplicates(const std::vector<CDPoint>& points) {
  std::vector<CDPoint> kept;
  PlanGrid grid(kSamePlanPoint);
  for (const CDPoint& p : points) {
    // Compares with kept points only, as dropped ones never enter the grid. Of x = 0, 0.8e-10 and
    // 1.6e-10 the second is dropped, but the third stays, being 1.6e-10 from the first.
    if (grid.Any(p, [&](const CDPoint& q) { return (p - q).GetLength() < kSamePlanPoint; })) continue;
    grid.Add(p);
    kept.push_back(p);
  }
  return kept;
}

}  // namespace

// The reset has to come first: it zeroes both ends of every member, so that an end no pass touches
// does not keep the cutback of an earlier run.
void CQzOptimizing::SetCutbackAuto() {
  ResetCutback();
  SetCutbackGeneralAuto();
  SetCutbackBracingAuto();
}

// Each joint is settled by the first case that fits: a post on a beam's span, a vertical member at
// the node, or level and sloping members only. A case that applies ends the work on that joint,
// even if it cuts nothing.
void CQzOptimizing::SetCutbackGeneralAuto() {
  if (m_pManage == nullptr) return;
  qz::OptimizingQueryScope scope(*m_pManage);
  CQzProgressBar progress(m_pManage->m_hMessageWnd);
  progress.Start("Cutback Element...");
  const int total = static_cast<int>(m_pManage->GetCount(ENT_JOINT));
  int cuts = 0;
  auto cut = [&](CQzEttElement* member, const CQzEttElement* other, double length) {
    CutBack(member, other, length);
    CString text;
    text.Format("Cutback Element %d-%d", cuts + 1, total);
    progress.SetPos(static_cast<LONG>(100.0 / total * cuts), text);
    ++cuts;
  };

  for (CQzEttJoint* joint : JointsOf(m_pManage->m_mapEtt)) {
    std::vector<CQzEttElement*> members;
    GetElementArrIncludeJoint(joint, members, 0);
    LONG beamUp = -1, postUp = -1, beamLow = -1, postLow = -1;
    const int upper = IsPostVerticalToBeam(joint, 1, beamUp, postUp);
    const int lower = IsPostVerticalToBeam(joint, 0, beamLow, postLow);
    const BOOL restrained = joint->IsRestraintJoint();

    // A post hanging from a beam span is cut by the beam's depth; one
    // standing on a span is left as it is.
    if (!restrained && (upper != 0 || lower != 0)) {
      if (upper != 0) {
        CQzEttElement* post = m_pManage->GetElement(postUp);
        CQzEttElement* beam = m_pManage->GetElement(beamUp);
        if (post != nullptr && beam != nullptr) cut(post, beam, beam->GetHeightSection());
      }
      // Also reached when only lower is set, so that the rules below do not cut the members of
      // such a node.
      continue;
    }

    CQzEttElement* last = nullptr;  // the last vertical member
    for (CQzEttElement* m : members) {
      // With several vertical members, such as a column above and one below, the one latest in the
      // list gives the directions and sizes used below.
      if (m->IsVert()) last = m;
    }
    if (last != nullptr) {
      // At a support with a column the members keep their full length.
      if (restrained && last->GetShapeType() == SHAPE_COLUMN) continue;
      for (CQzEttElement* h : members) {
        if (last->GetSection() == nullptr || h->GetSection() == nullptr || h->IsVert()) continue;
        const CVector d = h->GetDirection(FALSE);
        double length;
        // Tested before the directions, so between two flat bars half the height is used whichever
        // way the member runs.
        if (IsFlatBar(last) && IsFlatBar(h))
          length = last->GetHeightSection() / 2.0;
        else if (Along(d, last->GetDirectionFlange()))
          length = last->GetWidthSection() / 2.0;
        else if (Along(d, last->GetDirectionWeb()))
          length = last->GetHeightSection() / 2.0;
        else
          continue;
        cut(h, last, length);
      }
      continue;
    }

    // No vertical member: the girder or cantilever, else the deepest member.
    CQzEttElement* main = nullptr;
    for (CQzEttElement* m : members) {
      if (m->GetShapeType() == SHAPE_GIRDER || m->GetShapeType() == SHAPE_CANTILEVER) {
        main = m;
        break;
      }
    }
    if (main == nullptr) {
      for (CQzEttElement* m : members) {
        const double depth = m->GetHeightSection();
        // Members of zero depth cannot become main, and the strict comparison keeps the earlier of
        // two equally deep ones.
        if (depth > 0.0 && (main == nullptr || depth > main->GetHeightSection())) main = m;
      }
    }
    if (main == nullptr) continue;
    for (CQzEttElement* e : members) {
      // A member in line with main carries on through the node, so neither is cut for the other.
      if (e == main || Along(e->GetDirection(FALSE), main->GetDirection(FALSE))) continue;
      const CVector d = e->GetDirection(FALSE);
      // Both ends are drawn in by 0.1 so that a meeting at e's own end does not count as lying in
      // its span. With e from x = 0 to 10 the range is 0.1 to 9.9: main ending at x = 5 is cut
      // itself, while main ending at x = 0 leaves e to be cut.
      const CVector s = e->GetPosStt(FALSE, FALSE) + d * kShrink;
      const CVector t = e->GetPosEnd(FALSE, FALSE) - d * kShrink;
      if (IsPointInRange3D(main->GetPosStt(FALSE, FALSE), s, t, kTolerance) ||
          IsPointInRange3D(main->GetPosEnd(FALSE, FALSE), s, t, kTolerance))
        cut(main, e, e->GetWidthSection() / 2.0);  // main frames into e's span
      else
        cut(e, main, main->GetWidthSection() / 2.0);
    }
  }
  progress.Stop();
}

// Runs twice, with the horizontal flag 0 and then 1. Each pass collects records of member pairs,
// groups them by main member and cuts the second member of each pair.
void CQzOptimizing::SetCutbackBracingAuto() {
  if (m_pManage == nullptr) return;
  qz::OptimizingQueryScope scope(*m_pManage);
  CQzProgressBar progress(m_pManage->m_hMessageWnd);
  for (int horizontal : {0, 1}) {
    progress.Start("Cutback HBracing...");
    CVectorArray records;
    SetBracingMainSubElm(records, horizontal, 0);
    if (records.GetSize() == 0) continue;
    progress.SetPos(30, "Cutback HBracing...");
    std::vector<CVectorArray> groups;
    MakeBracingData_TypeToBeam(records, groups, horizontal);
    progress.SetPos(60, "Cutback HBracing...");
    for (const CVectorArray& group : groups) {
      if (group.GetSize() == 0) continue;
      // The records carry member indexes as doubles: x is the main member, taken from the first
      // record for the whole group, and y the member to cut. The size test above guards this read.
      CQzEttElement* main = m_pManage->GetElement(static_cast<LONG>(group.GetAt(0).x));
      for (INT_PTR i = 0; i < group.GetSize(); ++i)
        SetCutbackBetElm(main, m_pManage->GetElement(static_cast<LONG>(group.GetAt(i).y)), 0);
    }
    progress.Stop();
  }
}

// Only other is changed. It is cut by the whole of main's larger dimension, not by half: a main
// member 300 high and 150 wide gives 300.
void CQzOptimizing::SetCutbackBetElm(CQzEttElement* main, CQzEttElement* other, int) {
  if (main == nullptr || other == nullptr) return;
  CutBack(other, main, std::max(main->GetHeightSection(), main->GetWidthSection()));
}

void CQzOptimizing::SetTOSAuto() {
  if (m_pManage == nullptr) return;
  CWaitCursor wait;
  CQzProgressBar progress(m_pManage->m_hMessageWnd);
  progress.Start("Start set element type..");
  auto levelRole = [](LONG role) {
    return role == SHAPE_GIRDER || role == SHAPE_CANTILEVER || role == SHAPE_BEAM || role == SHAPE_HBRACE;
  };
  const std::vector<CQzEttElement*> members = MembersOf(m_pManage->m_mapEttType[ENT_ELEMENT]);
  double total = 0.0;
  for (CQzEttElement* m : members) {
    if (levelRole(m->GetShapeType())) total += 1.0;
  }
  int n = 0;
  for (CQzEttElement* m : members) {
    if (m->m_sBlockName.Left(4) == "Comp" || !levelRole(m->GetShapeType())) continue;
    const double beta = m->GetBetaAngleDegree();
    // Stays -1 when beta is not exactly one of the four angles. A member at 89.99 degrees
    // therefore keeps its cardinal point, though its solid is still rebuilt.
    LONG code = -1;
    if (beta == 0.0)
      code = 8;
    else if (beta == 90.0)
      code = 4;
    else if (beta == 180.0)
      code = 2;
    else if (beta == 270.0)
      code = 6;
    if (code >= 0) m->SetCardinalPoint(code, 1);
    m->CreateSection3D();
    m->RecreateCallList(-1);
    ++n;
    // total cannot be zero here, because a member that gets this far has passed levelRole and was
    // counted in the first loop.
    progress.SetPos(static_cast<LONG>(100.0 / total * (n - 1)), "[%d/%.0lf] Set TOS %d ", n, total,
                    static_cast<int>(m->m_nIndex));
  }
  progress.Stop();
}

void CQzOptimizing::SetEndTabDist() {
  if (m_pManage == nullptr) return;
  std::vector<CDPoint> supports;
  for (CQzEttJoint* j : JointsOf(m_pManage->m_mapEttType[ENT_JOINT])) {
    if (j->IsRestraintJoint()) supports.emplace_back(j->GetPoint().x, j->GetPoint().y);
  }
  SetEndTabDistAt(WithoutDuplicates(supports));
}

// Takes its plan points from the starts of the selected vertical members, so only supports under
// those are handled. Members stacked on one another give the same point, which is then passed on
// once.
void CQzOptimizing::SetEndTabDistSelected() {
  if (m_pManage == nullptr) return;
  std::vector<CDPoint> starts;
  for (CQzEttElement* m : MembersOf(m_pManage->m_mapSelection)) {
    if (!m->IsVert()) continue;
    const CVector s = m->GetPosStt(FALSE, FALSE);
    starts.emplace_back(s.x, s.y);
  }
  SetEndTabDistAt(WithoutDuplicates(starts));
}

// Callers must have checked m_pManage, which is used here without a test. The points only select:
// the loop runs over the restrained joints and keeps those that match a point in plan.
void CQzOptimizing::SetEndTabDistAt(const std::vector<CDPoint>& points) {
  qz::OptimizingQueryScope scope(*m_pManage);
  PlanGrid list(kTolerance);
  for (const CDPoint& p : points) list.Add(p);
  for (CQzEttJoint* j : JointsOf(m_pManage->m_mapEttType[ENT_JOINT])) {
    if (!j->IsRestraintJoint()) continue;
    const CDPoint at(j->GetPoint().x, j->GetPoint().y);
    if (!list.Any(at, [&](const CDPoint& q) { return CQzEntityObj::EQUAL_CDPoint(at, q, kTolerance) != FALSE; }))
      continue;
    if (GetElementByJoint(j) == nullptr) continue;
    std::vector<CQzEttElement*> stack, ordered;
    GetElementArrVerticalAtSamePos(at, stack);
    // Guards the call to front() below, which needs at least one member.
    if (stack.empty()) continue;
    SortElementArrByDir(stack, ordered, CVector(0.0, 0.0, -1.0));
    CQzEttElement* top = ordered.front();
    // A member running straight up has its top at its end, so the start flag is FALSE; for other
    // directions the start is taken as the top.
    const BOOL atStart = CQzEntityObj::EQUAL_Vec(top->GetDirection(FALSE), CVector(0.0, 0.0, 1.0), kTolerance) ? FALSE
                                                                                                             : TRUE;
    // The minus sign turns the cutback into an extension: a distance of 30 is passed as -30.
    top->SetLengthCutback(atStart, -m_dEndTabDistance, 1);
    top->CreateSection3D();
    top->RecreateCallList(-1);
  }
}

int CQzOptimizing::IsJointInXyArr(CQzEttJoint* joint, CDPointArray& points) {
  if (joint == nullptr) return 0;
  const CDPoint at(joint->GetPoint().x, joint->GetPoint().y);
  for (INT_PTR i = 0; i < points.GetSize(); ++i) {
    if (CQzEntityObj::EQUAL_CDPoint(at, points.GetAt(i), kTolerance)) return 1;
  }
  return 0;
}

void CQzOptimizing::SortVerticalElement(int byX, int ascending, CElementArray& members) {
  std::vector<CQzEttElement*> list;
  for (INT_PTR i = 0; i < members.GetSize(); ++i) list.push_back(members.GetAt(i));
  auto key = [byX](const CQzEttElement* m) {
    const CVector s = m->GetPosStt(FALSE, FALSE);
    return byX != 0 ? s.x : s.y;
  };
  // Neighbour exchanges of out-of-order keys only: equal keys keep their order.
  std::stable_sort(list.begin(), list.end(), [&](const CQzEttElement* a, const CQzEttElement* b) {
    // Descending order swaps the comparison rather than negating it, because the sort needs equal
    // keys to compare false both ways. Descending keys 3, 1, 3 become 3, 3, 1 with the earlier 3
    // still in front.
    return ascending != 0 ? key(a) < key(b) : key(a) > key(b);
  });
  for (INT_PTR i = 0; i < members.GetSize(); ++i) members.SetAt(i, list[static_cast<size_t>(i)]);
}
