// Operations on the selection (reset, delete as one undo step, explode,
// splitting crossing members) and the corners of the outline that members
// bound in plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "frame/auxiliary/QzEttGridInfo.h"
#include "frame/component/QzEttComponent.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "geometry/VectorArray.h"
#include "platform/afx/MapEntries.h"
#include "support/ExpectVector.h"
#include "support/MemberSections.h"
#include "support/HistoryReplay.h"

namespace {

using qztest::ExpectNear;

CQzEttElement* AddMember(CQzEttManage& m, const CVector& a, const CVector& b) {
  auto* member = new CQzEttElement(-1, a, b);
  m.AddElement(-1, member);
  return member;
}

// Collects the addresses of the model's entities. A set drops the map's order, so two snapshots
// are equal only when they list the same objects, which is how the undo check below knows that the
// deleted objects themselves came back.
std::set<CQzEntityObj*> Entities(const CQzEttManage& m) {
  std::set<CQzEntityObj*> out;
  for (auto [h, v] : qz::Entries(m.m_mapEtt)) out.insert(static_cast<CQzEntityObj*>(v));
  return out;
}

// The members of the model as (start, end) pairs, sorted.
std::vector<std::pair<std::vector<double>, std::vector<double>>> Members(const CQzEttManage& m) {
  std::vector<std::pair<std::vector<double>, std::vector<double>>> out;
  for (auto [h, v] : qz::Entries(m.m_mapEtt)) {
    auto* e = static_cast<CQzEntityObj*>(v);
    if (e->m_nEttType != ENT_ELEMENT) continue;
    auto* member = static_cast<CQzEttElement*>(e);
    const CVector s = member->GetPosStt(0, 0), t = member->GetPosEnd(0, 0);
    // Coordinates are rounded to six decimals so that the tests can compare them with plain
    // numbers by ==: a split point computed as 0.9999999999 reads as 1.
    auto r = [](double x) { return std::round(x * 1e6) / 1e6; };
    out.push_back({{r(s.x), r(s.y), r(s.z)}, {r(t.x), r(t.y), r(t.z)}});
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The two arguments are opposite in each round: the first calls ResetSelection(0, 1), which must
// empty only the highlight, the second ResetSelection(1, 0), which must empty only the selection.
TEST(SelectionOps, ResetTouchesOnlyTheSetsAsked) {
  for (int selection = 0; selection < 2; ++selection) {
    CQzEttManage m(0, 0);
    CQzEttElement* a = AddMember(m, CVector(0, 0, 0), CVector(1, 0, 0));
    a->SetSelection(1);
    // Highlighting is stored twice, in the model's map and as a flag on the entity; both are set
    // by hand here, and both are checked after the reset.
    m.m_mapHighlight.SetAt(a, a);
    a->m_bHighlight = TRUE;
    m.ResetSelection(selection, 1 - selection);
    EXPECT_EQ(m.m_mapSelection.GetCount(), selection != 0 ? 0 : 1);
    EXPECT_EQ((a->m_nStatus & 1u) != 0, selection == 0);
    EXPECT_EQ(m.m_mapHighlight.GetCount(), selection != 0 ? 1 : 0);
    EXPECT_EQ(a->m_bHighlight != FALSE, selection != 0);
  }
}

TEST(SelectionOps, RemoveSparesGridsAmongOthersAndIsOneUndoStep) {
  {
    CQzEttManage m(0, 0);
    auto* grid = new CQzEttGridInfo(&m);
    m.AddEtt(grid, 0, 0);
    grid->SetSelection(1);
    m.RemoveObjectOnSelection();
    EXPECT_EQ(m.IsValid(grid), 0) << "a grid selected alone is deleted";
  }
  CQzEttManage m(0, 0);
  auto* grid = new CQzEttGridInfo(&m);
  m.AddEtt(grid, 0, 0);
  CQzEttElement* a = AddMember(m, CVector(0, 0, 0), CVector(1, 0, 0));
  CQzEttElement* b = AddMember(m, CVector(0, 0, 0), CVector(0, 1, 0));
  const std::set<CQzEntityObj*> before = Entities(m);
  // The records of the three additions are dropped so that the flags read below belong to the
  // removal alone.
  m.ClearHistory();
  for (CQzEntityObj* e : {static_cast<CQzEntityObj*>(grid), static_cast<CQzEntityObj*>(a),
                          static_cast<CQzEntityObj*>(b)})
    e->SetSelection(1);
  m.m_mapHighlight.SetAt(a, a);
  a->m_bHighlight = TRUE;
  m.RemoveObjectOnSelection();
  EXPECT_EQ(Entities(m), (std::set<CQzEntityObj*>{grid}));
  EXPECT_EQ(m.m_mapSelection.GetCount(), 0);
  EXPECT_EQ(m.m_mapHighlight.GetCount(), 0);
  // The first record opens the undo group and the second closes it; the grid that was spared
  // leaves no record.
  EXPECT_EQ(qztest::HistoryFlags(m), "SE") << "one group of two delete records";
  qztest::UndoReplay replay(m);
  EXPECT_EQ(replay.Undo(), 2);
  EXPECT_EQ(Entities(m), before);
  EXPECT_EQ(m.m_mapSelection.GetCount(), 0);
}

TEST(SelectionOps, ExplodeFreesTheChildrenAndDeletesTheComponent) {
  CQzEttManage m(0, 0);
  auto* component = new CQzEttComponent(&m);
  m.AddEtt(component, 0, 0);
  CQzEttElement* children[2];
  for (CQzEttElement*& child : children) {
    child = new CQzEttElement(-1, CVector(0, 0, 0), CVector(1, 0, 0));
    component->AttachEtt(child, 0, 1);
  }
  m.ExplodeObjectOnSelection();
  EXPECT_EQ(m.IsValid(component), 1) << "nothing selected";
  CQzEttElement* loose = AddMember(m, CVector(0, 0, 0), CVector(0, 0, 1));
  loose->SetSelection(1);
  m.ExplodeObjectOnSelection();
  EXPECT_EQ(m.IsValid(loose), 1) << "not a component";
  m.ResetSelection(1, 1);
  // The qualified call skips the component's own SetSelection, which also reaches the children.
  // Only the component is selected, so the explosion cannot owe anything to selected children.
  component->CQzEntityObj::SetSelection(1);
  const DWORD handle = component->m_nHandle;
  m.ExplodeObjectOnSelection();
  EXPECT_EQ(m.GetEtt(handle), nullptr);
  for (CQzEttElement* child : children) {
    EXPECT_EQ(m.IsValid(child), 1);
    EXPECT_EQ(child->m_nParent, 0u);
  }
  const CQzHistory* last = qztest::HistoryAt(m, m.m_arrHistory.GetSize() - 1);
  EXPECT_EQ(last->m_nAction, CQzHistory::ACTION_DELETE);
  EXPECT_EQ(last->m_pEtt, component) << "the record owns the component";
}

TEST(SelectionOps, SplitsOnePairOfCrossingMembersPerCall) {
  CQzEttManage m(0, 0);
  // Two pairs crossing at their midpoints, far apart.
  CQzEttElement* members[] = {AddMember(m, CVector(0, 0, 0), CVector(2, 0, 0)),
                              AddMember(m, CVector(1, -1, 0), CVector(1, 1, 0)),
                              AddMember(m, CVector(10, 0, 0), CVector(14, 0, 0)),
                              AddMember(m, CVector(12, -2, 0), CVector(12, 2, 0))};
  for (CQzEttElement* e : members) e->SetSelection(1);
  ASSERT_TRUE(m.SplitCrossedElementIntoEach());
  auto got = Members(m);
  // A split replaces two members by four halves: 4 - 2 + 4 = 6 after this call and 6 - 2 + 4 = 8
  // after the next. Counting the members that start or end at a crossing gives 4 for the pair that
  // was split and 0 for the other.
  EXPECT_EQ(got.size(), 6u);
  // Whichever pair came first, both of its members are halved at the crossing.
  const bool firstPair = std::count_if(got.begin(), got.end(), [](const auto& p) {
                           return p.first == std::vector<double>{1, 0, 0} || p.second == std::vector<double>{1, 0, 0};
                         }) == 4;
  const bool secondPair = std::count_if(got.begin(), got.end(), [](const auto& p) {
                            return p.first == std::vector<double>{12, 0, 0} ||
                                   p.second == std::vector<double>{12, 0, 0};
                          }) == 4;
  EXPECT_NE(firstPair, secondPair) << "exactly one pair per call";
  // The halves of the first pair meet only at their ends, so they offer no new crossing and the
  // call moves on to the pair that is left.
  ASSERT_TRUE(m.SplitCrossedElementIntoEach()) << "the other pair, still selected";
  EXPECT_EQ(Members(m).size(), 8u);
}

TEST(SelectionOps, SplitNeedsACrossingInsideBothMembers) {
  struct Case {
    const char* name;
    CVector a0, a1, b0, b1;
  };
  // Each pair fails for a reason of its own. The second touches only at its shared end (2, 0, 0);
  // the third meets the line of the first member at x = -1, before its start at 0; the fourth
  // crosses in plan at (1, 0), but at z = 1 over z = 0.
  const Case cases[] = {
      {"parallel", {0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}},
      {"end to end at a corner", {0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 3, 0}},
      {"crossing behind a start", {0, 0, 0}, {2, 0, 0}, {-1, -1, 0}, {-1, 1, 0}},
      {"lines passing above each other", {0, 0, 0}, {2, 0, 0}, {1, -1, 1}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    CQzEttManage m(0, 0);
    AddMember(m, c.a0, c.a1)->SetSelection(1);
    AddMember(m, c.b0, c.b1)->SetSelection(1);
    EXPECT_FALSE(m.SplitCrossedElementIntoEach()) << c.name;
    EXPECT_EQ(Members(m).size(), 2u) << c.name;
  }
  // A corner pair first in the selection does not stop a crossing pair after it.
  CQzEttManage m(0, 0);
  std::vector<CQzEttElement*> all = {AddMember(m, CVector(0, 0, 0), CVector(2, 0, 0)),
                                     AddMember(m, CVector(2, 0, 0), CVector(2, 3, 0))};
  for (CQzEttElement* e : all) e->SetSelection(1);
  // This member cuts the first one at (1, 0, 0) and does not reach the corner member, so 3 - 2 + 4
  // = 5 members are left.
  AddMember(m, CVector(1, -1, 0), CVector(1, 1, 0))->SetSelection(1);
  ASSERT_TRUE(m.SplitCrossedElementIntoEach());
  const auto got = Members(m);
  EXPECT_EQ(got.size(), 5u);
  EXPECT_EQ(std::count(got.begin(), got.end(),
                       std::pair<std::vector<double>, std::vector<double>>{{2, 0, 0}, {2, 3, 0}}),
            1)
      << "the corner member stays whole";
}

// Four beams in a closed rectangle of 10 by 6 at z = 3. The list holds the addresses of the beams
// inside the same object, so a copy of a Frame would still point to the beams of the original.
struct Frame {
  Frame() {
    qztest::SetSection(section, SECTION_RT, 0.2, 0.4);
    const CVector p[4] = {{0, 0, 3}, {10, 0, 3}, {10, 6, 3}, {0, 6, 3}};
    for (int i = 0; i < 4; ++i) {
      // The index wraps round, so the last beam runs from (0, 6, 3) back to (0, 0, 3) and closes
      // the outline.
      qztest::Place(beams[i], p[i], p[(i + 1) % 4], &section);
      list.Add(&beams[i]);
    }
  }
  CQzSection section;
  CQzEttElement beams[4];
  CQzEttManage::CElementArray list;
};

TEST(MemberOutline, ARectangleGivesFourCornersOffsetByHalfTheWidths) {
  for (int side = 0; side < 2; ++side) {
    CQzEttManage m(0, 0);
    Frame f;
    const double w = f.beams[0].GetWidthSection();
    ASSERT_GT(w, 0.0);
    const double top = f.beams[0].GetElevationTop();
    ASSERT_NE(top, 3.0) << "the top of the section, not the axis";
    CVectorArray corners;
    ASSERT_TRUE(m.GetOutBoundRectOnSelection(f.list, corners, side));
    ASSERT_EQ(corners.GetSize(), 4);
    // side 1 keeps to the inside of the frame, side 0 to the outside.
    const double d = (side != 0 ? 0.5 : -0.5) * w;
    // Corner k is where beam k meets beam k + 1, so the list starts near (10, 0) and ends near the
    // origin. With a width of 0.2, side 1 puts the first corner at (9.9, 0.1) and side 0 at (10.1,
    // -0.1).
    const CVector expected[4] = {{10 - d, d, top}, {10 - d, 6 - d, top}, {d, 6 - d, top}, {d, d, top}};
    for (int k = 0; k < 4; ++k) ExpectNear(corners.GetAt(k), expected[k], 1e-9);
  }
}

TEST(MemberOutline, TooFewOrParallelMembersGiveNoCorners) {
  CQzEttManage m(0, 0);
  Frame f;
  CQzEttManage::CElementArray one;
  one.Add(&f.beams[0]);
  CVectorArray corners;
  EXPECT_FALSE(m.GetOutBoundRectOnSelection(one, corners, 0));
  // All parallel: every member is removed and there is no polygon to read.
  CQzSection s;
  qztest::SetSection(s, SECTION_RT, 0.2, 0.4);
  CQzEttElement rails[3];
  CQzEttManage::CElementArray list;
  for (int i = 0; i < 3; ++i) {
    qztest::Place(rails[i], CVector(0, i, 0), CVector(5, i, 0), &s);
    list.Add(&rails[i]);
  }
  // The call returns TRUE here although it finds no corner, so a caller has to look at the number
  // of corners too. The list passed in is changed: all three rails are taken out of it.
  EXPECT_TRUE(m.GetOutBoundRectOnSelection(list, corners, 1));
  EXPECT_EQ(list.GetSize(), 0);
  EXPECT_EQ(corners.GetSize(), 0);
  // A member parallel to its next is taken out; the others keep their edges.
  CQzEttElement extra;
  qztest::Place(extra, CVector(10, 0, 3), CVector(20, 0, 3), &f.section);
  // The extra member continues beam 0 in the same direction, giving five entries of which the
  // first two are parallel.
  f.list.InsertAt(1, &extra);
  CVectorArray edges;
  m.GetVectorOnPolygon(f.list, edges);
  EXPECT_EQ(f.list.GetSize(), 4);
  ASSERT_EQ(edges.GetSize(), 4);
  // The edges are unit directions: a member 10 long gives (1, 0, 0).
  ExpectNear(edges.GetAt(0), CVector(1, 0, 0), 1e-12);
  ExpectNear(edges.GetAt(1), CVector(0, 1, 0), 1e-12);
}

}  // namespace
