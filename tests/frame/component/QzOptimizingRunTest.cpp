// Runs of members merged into one member that holds them, the run test,
// the take-over of imported members, and who frees the merged sub-members
// through undo, new changes and the emptying of the model (the sanitizer
// build reports any member freed twice or never).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/QzOptimizing.h"
#include "frame/entity/FireProofing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/afx/MapEntries.h"
#include "support/HistoryReplay.h"

namespace {

// Each test gets a fresh model, with nodes and members numbered from 1 in the order they are made,
// so a test can name members by number. Initialisers run in declaration order: model has to stay
// ahead of opt, h300 and h400, which are set from it.
struct RunFrame : ::testing::Test {
  CQzEttJoint* Node(const CVector& at) {
    auto* j = new CQzEttJoint(++nodes, at);
    model.AddEtt(j, 0, 0);
    return j;
  }
  // Members made here share one shape type, so within a test they differ only in geometry,
  // section, releases and fire-proofing. The new member is handed to the model and no test deletes
  // it.
  CQzEttElement* Member(CQzEttJoint* a, CQzEttJoint* b, CQzSection* section) {
    auto* e = new CQzEttElement(++members, a, b);
    model.AddEtt(e, 0, 0);
    e->m_nShapeType = 5;
    e->SetSection(section, 0);
    return e;
  }
  // The members of the model holding sub-members, each with its sub-members' numbers.
  std::vector<std::vector<LONG>> Merged() const {
    // Runs come out in the order of the model's map and sub-members in the order the merged member
    // stores them, so a caller comparing whole lists has to sort first.
    std::vector<std::vector<LONG>> out;
    for (auto [key, value] : qz::Entries(model.m_mapEttType[ENT_ELEMENT])) {
      auto* m = static_cast<CQzEttElement*>(value);
      if (!m->IsElementHasMergedElement()) continue;
      out.emplace_back();
      for (int i = 0; i < m->GetMergedElementSize(); ++i) out.back().push_back(m->GetMergedElement(i)->m_nIndex);
    }
    return out;
  }
  // Null when the model holds no member of that number, which is how the tests see that a merge
  // took a member out or that an undo put it back.
  CQzEttElement* Plain(LONG number) const { return model.GetElement(number); }
  CQzEttManage model{0, 0};
  CQzOptimizing& opt = *model.m_pOptimizing;
  CQzSection* h300 = model.AddSection("H-300", SECTION_HB, 0.3, 0.3, 0.02, 0.01);
  CQzSection* h400 = model.AddSection("H-400", SECTION_HB, 0.2, 0.4, 0.02, 0.01);
  LONG nodes = 0;
  LONG members = 0;
};

// ---------------------------------------------------------------------------
// Merging

TEST_F(RunFrame, AutomaticRunsCutAtReleasesAndSectionChanges) {
  CQzEttJoint* n[6];
  for (int i = 0; i < 6; ++i) n[i] = Node(CVector(5.0 * i, 0, 0));
  Member(n[0], n[1], h300);                       // 1
  // Its start is at x = 10, the node member 3 starts from, so the start release set below lies
  // between 2 and 3 and not between 1 and 2.
  CQzEttElement* b = Member(n[2], n[1], h300);    // 2, runs backwards
  Member(n[2], n[3], h300);                       // 3
  Member(n[3], n[4], h400);                       // 4: another section
  Member(Node(CVector(0, 9, 0)), Node(CVector(3, 9, 0)), h300);  // 5: alone
  // Made after member 5, so the run of 4 and 6 can't be found by following the numbers; what ties
  // them is the node at x = 20.
  Member(n[4], n[5], h400);                       // 6
  b->m_nReleaseStt[4] = 1;                        // a moment release where 2 meets 3
  opt.MergeSectionAuto(0);

  std::set<std::vector<LONG>> runs;
  // Sorting each run and collecting the runs in a set keeps the comparison free of map order and
  // of the direction in which a run was gathered.
  for (std::vector<LONG> run : Merged()) {
    std::sort(run.begin(), run.end());
    runs.insert(run);
  }
  // Members 1 and 2 join at x = 5, the release cuts at x = 10, the change to H-400 cuts at x = 15,
  // and 4 and 6 join at x = 20. Members 3 and 5 are left alone and still get a merged member each.
  EXPECT_EQ(runs, (std::set<std::vector<LONG>>{{1, 2}, {3}, {4, 6}, {5}}));
  // A run of one keeps its member's direction.
  for (auto [key, value] : qz::Entries(model.m_mapEttType[ENT_ELEMENT])) {
    auto* merged = static_cast<CQzEttElement*>(value);
    if (merged->GetMergedElementSize() != 1) continue;
    const CQzEttElement* only = merged->GetMergedElement(0);
    EXPECT_EQ(merged->GetJointStt(), only->GetJointStt()) << only->m_nIndex;
    EXPECT_EQ(merged->GetJointEnd(), only->GetJointEnd()) << only->m_nIndex;
  }
  for (LONG k = 1; k <= 6; ++k) EXPECT_EQ(Plain(k), nullptr) << k << " is out of the model";
}

TEST_F(RunFrame, TwoCollinearMembersTheirJointsAndReleases) {
  CQzEttJoint* a = Node(CVector(0, 0, 0));
  CQzEttJoint* m = Node(CVector(5, 0, 0));
  CQzEttJoint* z = Node(CVector(10, 0, 0));
  CQzEttElement* first = Member(a, m, h300);
  CQzEttElement* second = Member(m, z, h300);
  first->m_nReleaseStt[0] = 1;
  first->m_nReleaseEnd[1] = 1;
  second->m_nReleaseEnd[5] = 1;
  second->m_nReleaseStt[3] = 1;  // at the inner junction: not carried over
  first->m_pFireProofing = new CFireProofing;
  first->m_pFireProofing->m_nType = 3;
  first->m_pFireProofing->m_nCodeA = 1;
  first->m_pFireProofing->m_nSetbackMode = 2;
  first->m_pFireProofing->m_dSetbackLength1 = 1.0;
  first->m_pFireProofing->m_dSetbackLength2 = 0.5;

  CQzOptimizing::CElementArray run;
  // The farther member goes in first on purpose: the merge has to order the run along the line
  // itself, and the checks below expect first ahead of second.
  run.Add(second);
  run.Add(first);
  // The history length is noted here so that only the records added by the merge are compared
  // further down.
  const INT_PTR before = model.m_arrHistory.GetSize();
  opt.MergeSectionArr(run, 7);
  ASSERT_EQ(Merged().size(), 1u);
  CQzEttElement* merged = nullptr;
  // With both plain members out of the model the merged one is the single entry of the map, so the
  // loop takes whatever it finds.
  for (auto [key, value] : qz::Entries(model.m_mapEttType[ENT_ELEMENT])) merged = static_cast<CQzEttElement*>(value);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->GetJointStt(), a);
  EXPECT_EQ(merged->GetJointEnd(), z);
  EXPECT_EQ(merged->GetMergedElement(0), first);
  EXPECT_EQ(merged->GetMergedElement(1), second);
  EXPECT_EQ((std::vector<LONG>(merged->m_nReleaseStt, merged->m_nReleaseStt + 6)),
            (std::vector<LONG>{1, 0, 0, 0, 0, 0}));
  // The end flags expected are index 1 from the first member and index 5 from the second, while
  // the start holds only index 0 from the first.
  EXPECT_EQ((std::vector<LONG>(merged->m_nReleaseEnd, merged->m_nReleaseEnd + 6)),
            (std::vector<LONG>{0, 1, 0, 0, 0, 1}));
  // Start sum 1.0; end sum 5 - 0.5 (the record met stands for the rest); total 10.
  ASSERT_NE(merged->m_pFireProofing, nullptr);
  // The merged member needs a record of its own, since the sub-member lives on with its record and
  // comes back with it on undo.
  EXPECT_NE(merged->m_pFireProofing, first->m_pFireProofing);
  EXPECT_EQ(merged->m_pFireProofing->m_nType, 3);
  EXPECT_EQ(merged->m_pFireProofing->m_nCodeA, 1);
  EXPECT_EQ(merged->m_pFireProofing->m_nSetbackMode, 2);
  EXPECT_DOUBLE_EQ(merged->m_pFireProofing->m_dSetbackLength1, 1.0);
  // The end set-back is measured back from the far end of the merged member: 10 - 4.5 = 5.5.
  EXPECT_DOUBLE_EQ(merged->m_pFireProofing->m_dSetbackLength2, 5.5);

  // One undo group: create, then a disconnect for each member.
  std::vector<LONG> actions;
  for (INT_PTR i = before; i < model.m_arrHistory.GetSize(); ++i)
    actions.push_back(qztest::HistoryRecord(model, static_cast<LONG>(i))->m_nAction);
  EXPECT_EQ(actions, (std::vector<LONG>{CQzHistory::ACTION_CREATE, CQzHistory::ACTION_DISCONNECT,
                                        CQzHistory::ACTION_DISCONNECT}));
  // A single undo has to take back all three records; otherwise the merged member and its
  // sub-members would be in the model together.
  qztest::Undo(model);
  // Pointers are compared, not numbers: undo returns the same objects and not copies of them.
  EXPECT_EQ(Plain(first->m_nIndex), first);
  EXPECT_EQ(Plain(second->m_nIndex), second);
  EXPECT_TRUE(Merged().empty());
}

TEST_F(RunFrame, FlagWordOfTheSummedRecord) {
  // One 4 m member. Its record's set-backs summed: start sum = start
  // set-back, end sum = 4 - end set-back. Where the sums differ the merged
  // member gets a copy in mode 2 with the start set-back and 4 - end sum;
  // where they meet it keeps the copied record as it was.
  struct Case {
    // The mode and ratio go into the member's record, the other three values are expected in the
    // merged member's. The ratio is set in each case but shows in the result only for mode 3.
    WORD mode;
    double ratio;
    WORD mergedMode;
    double length1, length2;
  };
  // Mode 3 with ratio 10 as an example: the start sum is 0.4 and the end sum 4 - 0.4 = 3.6, they
  // differ, and the copy gets 0.4 and 4 - 3.6 = 0.4. With ratio 50 mode 3 stays, and the lengths
  // are still zero because nothing set them.
  const Case cases[] = {
      {0, 10.0, 2, 4.0, 4.0},  // the whole length at each end: sums 4 and 0
      {1, 10.0, 2, 0.0, 0.0},  // the cutbacks, none here: sums 0 and 4
      {3, 10.0, 2, 0.4, 0.4},  // 10 % of 4 m at each end: sums 0.4 and 3.6
      {6, 10.0, 2, 0.0, 0.0},  // no set-back in modes past 3
      {15, 10.0, 2, 0.0, 0.0},
      {3, 50.0, 3, 0.0, 0.0},  // 2 m at each end: both sums 2, the record stays
  };
  for (const Case& c : cases) {
    // A model for each case lets the numbers start at 1 again and leaves the merged member as the
    // only one to be found.
    CQzEttManage m(0, 0);
    CQzSection* s = m.AddSection("H-300", SECTION_HB, 0.3, 0.3, 0.02, 0.01);
    auto* a = new CQzEttJoint(1, CVector(0, 0, 0));
    auto* z = new CQzEttJoint(2, CVector(4, 0, 0));
    m.AddEtt(a, 0, 0);
    m.AddEtt(z, 0, 0);
    auto* e = new CQzEttElement(1, a, z);
    m.AddEtt(e, 0, 0);
    e->SetSection(s, 0);
    e->m_pFireProofing = new CFireProofing;
    // Values other than zero here show that the fields outside the set-back are copied too.
    e->m_pFireProofing->m_nType = 2;
    e->m_pFireProofing->m_nCodeC = 9;
    e->m_pFireProofing->m_nSetbackMode = c.mode;
    e->m_pFireProofing->m_dSetbackRatio = c.ratio;
    CQzOptimizing::CElementArray run;
    run.Add(e);
    m.m_pOptimizing->MergeSectionArr(run, 0);
    CQzEttElement* merged = nullptr;
    for (auto [key, value] : qz::Entries(m.m_mapEttType[ENT_ELEMENT])) merged = static_cast<CQzEttElement*>(value);
    ASSERT_NE(merged, nullptr);
    ASSERT_NE(merged->m_pFireProofing, nullptr);
    EXPECT_EQ(merged->m_pFireProofing->m_nSetbackMode, c.mergedMode) << c.mode << ", ratio " << c.ratio;
    EXPECT_EQ(merged->m_pFireProofing->m_nType, 2);
    EXPECT_EQ(merged->m_pFireProofing->m_nCodeC, 9);
    // The lengths come from sums such as 4 - 3.6, which are not exact in binary, hence the
    // tolerance.
    EXPECT_NEAR(merged->m_pFireProofing->m_dSetbackLength1, c.length1, 1e-12) << c.mode << ", ratio " << c.ratio;
    EXPECT_NEAR(merged->m_pFireProofing->m_dSetbackLength2, c.length2, 1e-12) << c.mode << ", ratio " << c.ratio;
  }
}

TEST_F(RunFrame, ValidRuns) {
  CQzEttJoint* n[4];
  for (int i = 0; i < 4; ++i) n[i] = Node(CVector(4.0 * i, 0, 0));
  CQzEttElement* a = Member(n[0], n[1], h300);
  CQzEttElement* b = Member(n[2], n[1], h300);  // reversed
  CQzEttElement* c = Member(n[2], n[3], h300);
  // Parallel to the first member and 1 to the side, with the same section: only its place rules it
  // out.
  CQzEttElement* side = Member(Node(CVector(0, 1, 0)), Node(CVector(4, 1, 0)), h300);
  auto check = [&](std::vector<CQzEttElement*> list) {
    CQzOptimizing::CElementArray arr;
    for (CQzEttElement* e : list) {
      arr.Add(e);
      // The members are selected just for the check and cleared after it, so no selection is
      // carried into the next list.
      e->SetSelection(1);
    }
    const BOOL valid = opt.IsValidMergeArr(arr);
    for (CQzEttElement* e : list) e->SetSelection(0);
    return valid;
  };
  // A valid list needs at least two members, although MergeSectionArr itself also takes a run of
  // one.
  EXPECT_FALSE(check({a}));
  EXPECT_TRUE(check({a, b, c}));
  // Neighbours in the list need not touch: c and a are 4 apart, and b, given last, closes the gap.
  EXPECT_TRUE(check({c, a, b}));
  EXPECT_FALSE(check({a, side}));
  EXPECT_FALSE(check({a, c})) << "not joined to each other";
}

// ---------------------------------------------------------------------------
// Imported members

struct Imported {
  // A second model with one member stands for the import. Its section is a separate object with
  // the name and sizes of h300, so a match can't rest on the section pointer. The default node
  // numbers 101 and 102 are far above those RunFrame gives out, so no node is found by number
  // unless a test asks for it.
  explicit Imported(const CVector& s, const CVector& e, LONG ns = 101, LONG ne = 102) {
    section = model.AddSection("H-300", SECTION_HB, 0.3, 0.3, 0.02, 0.01);
    auto* a = new CQzEttJoint(ns, s);
    auto* b = new CQzEttJoint(ne, e);
    model.AddEtt(a, 0, 0);
    model.AddEtt(b, 0, 0);
    member = new CQzEttElement(1, a, b);
    model.AddEtt(member, 0, 0);
    member->SetSection(section, 0);
  }
  CQzEttManage model{0, 0};
  CQzSection* section;
  CQzEttElement* member;
};

TEST_F(RunFrame, ImportedMemberMovesTheOtherEndsNode) {
  CQzEttJoint* s = Node(CVector(0, 0, 0));
  CQzEttJoint* e = Node(CVector(5, 0, 0));
  CQzEttElement* m = Member(s, e, h300);
  CQzEttElement* other = Member(e, Node(CVector(5, 5, 0)), h300);
  // This member lies exactly where the imported one does, and still m is expected: the section
  // counts before the fit of the ends.
  Member(Node(CVector(0, 0, 0)), Node(CVector(6, 0, 0)), h400);  // another section
  Imported imp(CVector(0, 0, 0), CVector(6, 0, 0));

  // The Get form only names the member that would be taken over; the Set form below finds it and
  // also changes it.
  EXPECT_EQ(opt.GetWillBeMoveElementAtManage(imp.member), m);
  EXPECT_EQ(e->GetPoint(), CVector(5, 0, 0)) << "the first form changes nothing";
  EXPECT_EQ(m->m_bOptimizerMoved, 0);
  EXPECT_EQ(opt.SetMoveDataToElementAtManage(imp.member), m);
  // The starts agree, so the far end is the one that moves, and as it has a node, the node itself
  // goes from x = 5 to x = 6.
  EXPECT_EQ(e->GetPoint(), CVector(6, 0, 0));
  EXPECT_EQ(other->GetPosStt(FALSE, FALSE), CVector(6, 0, 0)) << "the node carries its members along";
  EXPECT_EQ(m->m_bOptimizerMoved, 1);

  // A member end without a node takes the imported position itself.
  CQzEttElement* free = new CQzEttElement(++members, CVector(0, 20, 0), CVector(5, 20, 0));
  model.AddEtt(free, 0, 0);
  free->SetSection(h300, 0);
  // The imported start meets this member's end at (5, 20, 0), so the opposite end, its start, goes
  // from (0, 20, 0) to (5, 27, 0).
  Imported far(CVector(5, 20, 0), CVector(5, 27, 0));
  EXPECT_EQ(opt.SetMoveDataToElementAtManage(far.member), free);
  EXPECT_EQ(free->GetPosStt(FALSE, FALSE), CVector(5, 27, 0)) << "case (b): the start moves to the imported end";

  Imported none(CVector(50, 50, 0), CVector(50, 51, 0));
  EXPECT_EQ(opt.SetMoveDataToElementAtManage(none.member), nullptr);
}

TEST_F(RunFrame, ImportedMemberAlongTakesThisModelsNodesByNumber) {
  CQzEttElement* m = Member(Node(CVector(0, 0, 0)), Node(CVector(5, 0, 0)), h300);
  CQzEttJoint* own = m->GetJointEnd();
  // The two nodes made inside the call above take numbers 1 and 2, in whichever order the
  // arguments are evaluated, so this one is 3 either way.
  CQzEttJoint* target = Node(CVector(0.3, 0, 0));  // number 3
  // Along the member, midpoints 0.25 apart; its end joint's number has no node here.
  Imported imp(CVector(0.3, 0, 0), CVector(5.2, 0, 0), target->m_nIndex, 999);
  const INT_PTR before = model.m_arrHistory.GetSize();
  EXPECT_EQ(opt.SetMoveDataToElementAtManage(imp.member), m);
  EXPECT_EQ(m->GetJointStt(), target);
  // Number 999 finds no node in this model, so the end keeps the node it had, although the
  // imported end lies at 5.2.
  EXPECT_EQ(m->GetJointEnd(), own);
  EXPECT_EQ(m->GetPosStt(FALSE, FALSE), CVector(0.3, 0, 0));
  // One record only: the start changed its node and the end, left alone, adds nothing to the
  // history.
  ASSERT_EQ(model.m_arrHistory.GetSize(), before + 1);
  EXPECT_EQ(qztest::HistoryRecord(model, static_cast<LONG>(before))->m_nAction, CQzHistory::ACTION_CHANGEJOINT);

  // Its midpoint is at x = 22.5, nearly 20 from the member's. The Get form doesn't apply the
  // distance limit and still names m, while the Set form refuses.
  Imported farAway(CVector(20, 0, 0), CVector(25, 0, 0), target->m_nIndex, 999);
  EXPECT_EQ(opt.GetWillBeMoveElementAtManage(farAway.member), m) << "the direction alone";
  EXPECT_EQ(opt.SetMoveDataToElementAtManage(farAway.member), nullptr) << "midpoints more than 1.0 apart";
}

TEST_F(RunFrame, UndoingATakeOverOntoANewNodeLeavesNoMemberOnAFreedNode) {
  CQzEttJoint* start = Node(CVector(0, 0, 0));
  CQzEttElement* m = Member(start, Node(CVector(5, 0, 0)), h300);
  // This node's creation is in the history, unlike a node that was there from the start, so undo
  // can take it out of the model again.
  CQzEttJoint* fresh = model.AddJoint(-1, CVector(0.2, 0, 0), "Joint", 0);
  ASSERT_NE(fresh, nullptr);
  Imported imp(CVector(0.2, 0, 0), CVector(5.1, 0, 0), fresh->m_nIndex, 999);
  ASSERT_EQ(opt.SetMoveDataToElementAtManage(imp.member), m);
  ASSERT_EQ(m->GetJointStt(), fresh);
  // The order matters: the member has to leave the node before the node's creation is undone.
  qztest::Undo(model);  // the joint change
  qztest::Undo(model);  // the node's creation
  model.AddJoint(-1, CVector(9, 9, 9), "Joint", 0);  // a new change drops the node for good
  // Were the member still linked to the dropped node, the checks below would read freed memory,
  // which the sanitizer build reports.
  EXPECT_EQ(m->GetJointStt(), start);
  EXPECT_EQ(m->GetJointStt()->GetPoint(), CVector(0, 0, 0));
}

// ---------------------------------------------------------------------------
// Ownership of merged sub-members

struct Ownership : RunFrame {
  // Merges members 1 and 2, which meet at x = 4, into one from 0 to 8. The tests below differ only
  // in what happens afterwards, and so in whether the model, the merged member or the history
  // holds the two when they are freed.
  void Merge() {
    CQzEttJoint* a = Node(CVector(0, 0, 0));
    CQzEttJoint* b = Node(CVector(4, 0, 0));
    CQzEttJoint* c = Node(CVector(8, 0, 0));
    CQzOptimizing::CElementArray run;
    run.Add(Member(a, b, h300));
    run.Add(Member(b, c, h300));
    opt.MergeSectionArr(run, 0);
  }
};

// After the undo the two members belong to the model again, while the undone merged member still
// refers to them. Dropping it must leave them alone, so their positions are read afterwards.
TEST_F(Ownership, UndoneThenANewChange) {
  Merge();
  qztest::Undo(model);
  ASSERT_NE(Plain(1), nullptr);
  Node(CVector(1, 1, 1));
  model.AddEtt(new CQzEttJoint(77, CVector(2, 2, 2)), 1, 1);  // drops the undone merge
  EXPECT_EQ(Plain(1)->GetPosStt(FALSE, FALSE), CVector(0, 0, 0));
  EXPECT_EQ(Plain(2)->GetPosEnd(FALSE, FALSE), CVector(8, 0, 0));
}

// Here the undone merge is still in the history when the model is emptied, so the two members can
// be reached from both sides and must be freed once.
TEST_F(Ownership, UndoneThenTheModelEmptied) {
  Merge();
  qztest::Undo(model);
  model.RemoveAllData(1);
  EXPECT_EQ(model.GetCount(ENT_ELEMENT), 0);
}

// The members are out of the model's maps here and are held through the merged member, so emptying
// the model has to reach them that way.
TEST_F(Ownership, MergedThenTheModelEmptied) {
  Merge();
  ASSERT_EQ(Merged().size(), 1u);
  model.RemoveAllData(1);
  EXPECT_EQ(model.GetCount(ENT_ELEMENT), 0);
}

// Nothing is emptied by hand: the fixture's model is destroyed at the end of the test, after the
// members have changed hands three times.
TEST_F(Ownership, UndoneRedoneThenDestroyed) {
  Merge();
  qztest::Undo(model);
  qztest::Redo(model);
  ASSERT_EQ(Merged().size(), 1u);
}

}  // namespace
