// One beam cut back at another's flange, members re-linked to the nodes at
// their ends, and the nearest member point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzEttElementArc.h"
#include "frame/member/QzSection.h"
#include "platform/afx/MapEntries.h"
#include "platform/win/MessageBox.h"
#include "support/HistoryReplay.h"

namespace {

// Members made here have two points and no nodes, so their joints are null until a test links
// them. The message box script lives as long as the fixture and collects the boxes that the
// optimiser shows, for the tests to read.
struct EditFrame : ::testing::Test {
  CQzEttElement* Free(const CVector& a, const CVector& b, CQzSection* section) {
    auto* e = new CQzEttElement(++members, a, b);
    model.AddEtt(e, 0, 0);
    e->SetSection(section, 0);
    e->CreateSection3D();
    return e;
  }
  // Take the history size before a call and pass it here to get just the actions which that call
  // recorded, oldest first.
  std::vector<LONG> ActionsSince(INT_PTR from) const {
    std::vector<LONG> out;
    for (INT_PTR i = from; i < model.m_arrHistory.GetSize(); ++i)
      out.push_back(qztest::HistoryRecord(model, static_cast<LONG>(i))->m_nAction);
    return out;
  }
  CQzEttManage model{0, 0};
  CQzOptimizing& opt = *model.m_pOptimizing;
  CQzSection* h400 = model.AddSection("H-400", SECTION_HB, 0.2, 0.4, 0.02, 0.01);
  CQzSection* angle = model.AddSection("L-100", SECTION_L1, 0.1, 0.1, 0.01, 0.01);
  qz::MessageBoxScript boxes;
  LONG members = 0;
};

// ---------------------------------------------------------------------------
// Beam to beam

TEST_F(EditFrame, CutBackAtTheNearerFlangeFace) {
  // The column's flange faces are the planes y = -0.2 and y = 0.2.
  CQzEttElement* column = Free(CVector(0, 0, -5), CVector(0, 0, 5), h400);
  // It passes right through the column and meets both faces. The pick at y = -3 is nearer to y =
  // -0.2, so that face is the one to cut at.
  CQzEttElement* through = Free(CVector(0, -5, 0), CVector(0, 5, 0), h400);
  // It ends at y = 0.1, between the two faces, and so meets only the one at y = -0.2.
  CQzEttElement* into = Free(CVector(3, -5, 0), CVector(3, 0.1, 0), h400);
  CQzEttElement* intoAgainst = Free(CVector(3, 0, -5), CVector(3, 0, 5), h400);
  (void)column;

  INT_PTR before = model.m_arrHistory.GetSize();
  opt.DoCutbackByBeamToBeam(CVector(0, -3, 0), through, column);
  EXPECT_DOUBLE_EQ(through->GetLengthCutback(TRUE), 0.0);
  // The part with the pick, from y = -5 to -0.2, is kept. The end at y = 5 is cut back by 5 -
  // (-0.2) = 5.2.
  EXPECT_NEAR(through->GetLengthCutback(FALSE), 5.2, 1e-9) << "the pick's side stays";
  std::vector<LONG> actions = ActionsSince(before);
  // One cut makes one record for the length and one for the plane, so undo can restore both.
  EXPECT_EQ(std::count(actions.begin(), actions.end(), CQzHistory::ACTION_CHANGECUTBACKLENGTH), 1);
  EXPECT_EQ(std::count(actions.begin(), actions.end(), CQzHistory::ACTION_CHANGECUTBACK), 1);
  const CVector plane = through->GetOvCutback(FALSE);
  // The plane has to face along y, like the flange. Its sign is left open, hence the absolute
  // value.
  EXPECT_NEAR(std::fabs(plane.y), 1.0, 1e-9);

  // Only one face meets the member: cut there, whichever face is nearer the pick.
  opt.DoCutbackByBeamToBeam(CVector(3, -3, 0), into, intoAgainst);
  // From the end at y = 0.1 back to the face at y = -0.2 is 0.3.
  EXPECT_NEAR(into->GetLengthCutback(FALSE), 0.3, 1e-9);
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(EditFrame, CutBackRefusals) {
  CQzEttElement* column = Free(CVector(0, 0, -5), CVector(0, 0, 5), h400);
  CQzEttElement* through = Free(CVector(0, -5, 0), CVector(0, 5, 0), h400);
  CQzEttElement* brace = Free(CVector(5, 0, -5), CVector(5, 0, 5), angle);
  CQzEttElement* parallel = Free(CVector(1, 0, -5), CVector(1, 0, 5), h400);
  auto* node = new CQzEttJoint(1, CVector(0, 0, 0));
  model.AddEtt(node, 0, 0);
  const INT_PTR before = model.m_arrHistory.GetSize();
  // The member to be cut comes first and the one to cut against second, both as entity pointers so
  // that a node can be passed too. A null second member gets the same text as one with an angle
  // section. The parallel member never meets the flange planes, and the last pick, at the column's
  // centre, is 0.2 from each face and is refused as well.
  struct Case {
    CVector pick;
    CQzEntityObj* member;
    CQzEntityObj* other;
    std::string text;
  } cases[] = {
      {CVector(0, -3, 0), node, column, "Cutback can't be done due to the different element type!"},
      {CVector(0, -3, 0), through, brace, "Cutback can't be done. \r\nAn element to be cut back shall be HB section."},
      {CVector(0, -3, 0), through, nullptr, "Cutback can't be done. \r\nAn element to be cut back shall be HB section."},
      {CVector(1, 0, 0), parallel, column,
       "Cutback can't be done due to no intersection point! \r\nCutback plane may be beam's web."},
      {CVector(0, 0, 0), through, column,
       "Cutback can't be done due to no intersection point! \r\nCutback plane may be beam's web."},
  };
  for (const Case& k : cases) {
    // The count is taken before each call so that exactly one new box is expected for each
    // refusal.
    const size_t shown = boxes.Texts().size();
    opt.DoCutbackByBeamToBeam(k.pick, k.member, k.other);
    ASSERT_EQ(boxes.Texts().size(), shown + 1) << k.text;
    EXPECT_EQ(boxes.Texts().back(), k.text);
    EXPECT_EQ(boxes.Shown().back().type, static_cast<UINT>(MB_OK));
  }
  // A refusal must not leave a trace: no history record and no cutback on the member.
  EXPECT_EQ(model.m_arrHistory.GetSize(), before);
  EXPECT_EQ(through->GetLengthCutback(TRUE), 0.0);
  EXPECT_EQ(through->GetLengthCutback(FALSE), 0.0);
}

// ---------------------------------------------------------------------------
// Re-linking the selection to nodes

TEST_F(EditFrame, ResetJointsOfTheSelection) {
  // The three members form a chain (0, 0), (4, 0), (4, 4), (0, 8). Six ends fall on four distinct
  // points, so four nodes are made and six ends linked.
  CQzEttElement* a = Free(CVector(0, 0, 0), CVector(4, 0, 0), h400);
  CQzEttElement* b = Free(CVector(4, 0, 0), CVector(4, 4, 0), h400);
  auto* arc = new CQzEttElementArc(&model);
  arc->SetSection(h400, 0);
  arc->SetPosStt(CVector(4, 4, 0));
  arc->SetPosEnd(CVector(0, 8, 0));
  // Both ends lie 4 from this centre, so the arc is a quarter circle that starts where b ends.
  arc->SetCenter(CVector(0, 4, 0), CVector(0, 0, 1));
  model.AddEtt(arc, 0, 0);
  for (CQzEntityObj* e : std::vector<CQzEntityObj*>{a, b, arc}) e->SetSelection(1);

  INT_PTR before = model.m_arrHistory.GetSize();
  opt.ResetElementofLinkedJointOnSelections();
  EXPECT_EQ(model.GetCount(ENT_JOINT), 4) << "one node per distinct end point";
  for (CQzEttElement* m : std::vector<CQzEttElement*>{a, b, arc}) {
    ASSERT_NE(m->GetJointStt(), nullptr);
    ASSERT_NE(m->GetJointEnd(), nullptr);
    EXPECT_EQ(m->GetJointStt()->GetPoint(), m->GetPosStt(FALSE, FALSE));
    EXPECT_EQ(m->GetJointEnd()->GetPoint(), m->GetPosEnd(FALSE, FALSE));
  }
  // Ends at the same point must share one node and not get two at the same place.
  EXPECT_EQ(a->GetJointEnd(), b->GetJointStt());
  EXPECT_EQ(b->GetJointEnd(), arc->GetJointStt());
  // Each new node's creation comes before the ends that take it.
  const std::vector<LONG> actions = ActionsSince(before);
  EXPECT_EQ(std::count(actions.begin(), actions.end(), CQzHistory::ACTION_CREATE), 4);
  EXPECT_EQ(std::count(actions.begin(), actions.end(), CQzHistory::ACTION_CHANGEJOINT), 6);
  // Undo goes backwards through the records, so the ends let go of a node before its creation is
  // undone.
  EXPECT_EQ(actions.front(), CQzHistory::ACTION_CREATE);

  before = model.m_arrHistory.GetSize();
  opt.ResetElementofLinkedJointOnSelections();
  EXPECT_EQ(model.GetCount(ENT_JOINT), 4) << "a second run finds the nodes";
  EXPECT_EQ(model.m_arrHistory.GetSize(), before) << "and records nothing";
}

TEST_F(EditFrame, UndoingAResetLeavesNoMemberOnAFreedNode) {
  CQzEttElement* a = Free(CVector(0, 0, 0), CVector(4, 0, 0), h400);
  a->SetSelection(1);
  opt.ResetElementofLinkedJointOnSelections();
  ASSERT_NE(a->GetJointStt(), nullptr);
  // After this the nodes exist only in the undone part of the history; a link left on the member
  // would dangle once the next change drops them.
  qztest::UndoAll(model);
  model.AddJoint(-1, CVector(9, 9, 9), "Joint", 0);  // the undone nodes go for good
  EXPECT_EQ(a->GetJointStt(), nullptr);
  EXPECT_EQ(a->GetJointEnd(), nullptr);
  // With no node to ask, the position comes from the member itself and has to be the one it had
  // before.
  EXPECT_EQ(a->GetPosEnd(FALSE, FALSE), CVector(4, 0, 0));
}

// ---------------------------------------------------------------------------
// Nearest member point

TEST_F(EditFrame, NearestMemberPoint) {
  // Without members the result is the origin, so a caller can't tell an empty model from a point
  // found at (0, 0).
  EXPECT_EQ(opt.FindNearestPos(3, 4).x, 0.0);
  EXPECT_EQ(opt.FindNearestPos(3, 4).y, 0.0);
  // Its height of 5 must not count: the search runs in plan, on x and y alone.
  Free(CVector(0, 0, 5), CVector(10, 0, 5), h400);  // midpoint (5, 0)
  Free(CVector(10, 0, 0), CVector(10, 8, 0), h400);
  // The nearest spots on the members' lines would be (9, 0) and (10, 1), each 1 away. The answer
  // is (10, 0), about 1.41 away, because only ends and midpoints are candidates.
  const CDPoint got = opt.FindNearestPos(9, 1);
  EXPECT_EQ(got.x, 10.0);
  EXPECT_EQ(got.y, 0.0);
  const CDPoint mid = opt.FindNearestPos(5, 1);
  EXPECT_EQ(mid.x, 5.0);
  EXPECT_EQ(mid.y, 0.0);

  // Two points equally near: the one of the member visited first.
  CQzEttManage m(0, 0);
  auto* left = new CQzEttElement(1, CVector(-1, 0, 0), CVector(-1, -9, 0));
  auto* right = new CQzEttElement(2, CVector(1, 0, 0), CVector(1, -9, 0));
  m.AddEtt(left, 0, 0);
  m.AddEtt(right, 0, 0);
  double firstX = 0.0;
  // The map's order is not assumed: the test walks the same map and takes the x of the first
  // member's start, be it -1 or 1.
  for (auto [key, value] : qz::Entries(m.m_mapEtt)) {
    firstX = static_cast<CQzEttElement*>(value)->GetPosStt(FALSE, FALSE).x;
    break;
  }
  EXPECT_EQ(m.m_pOptimizing->FindNearestPos(0, 0).x, firstX);
}

}  // namespace
