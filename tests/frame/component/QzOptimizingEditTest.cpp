// The optimiser's record and its edits: merging a chain, splitting in two
// and in three, removing a node, clearing cutbacks, and the joint-change
// undo records that let those edits be taken back and done again.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/afx/ArchiveException.h"
#include "support/ArchiveBytes.h"
#include "support/CatchException.h"
#include "support/ExpectVector.h"
#include "support/HistoryReplay.h"

namespace {

using qztest::HistoryRecord;

// Indexes are given by the caller, not counted, because several tests depend on which numbers are
// already taken.
CQzEttJoint* Node(CQzEttManage& m, LONG index, const CVector& at) {
  auto* j = new CQzEttJoint(index, at);
  m.AddEtt(j, 1, 1);
  return j;
}

// a becomes the start and b the end. The order matters, since the tests check which end an edit
// moves.
CQzEttElement* Member(CQzEttManage& m, LONG index, CQzEttJoint* a, CQzEttJoint* b) {
  auto* e = new CQzEttElement(index, a, b);
  m.AddEtt(e, 1, 1);
  return e;
}

// (action, handle) of every record from first on.
std::vector<std::pair<LONG, DWORD>> Records(const CQzEttManage& m, LONG first) {
  std::vector<std::pair<LONG, DWORD>> got;
  for (LONG i = first; i < m.m_arrHistory.GetSize(); ++i)
    got.emplace_back(HistoryRecord(m, i)->m_nAction, HistoryRecord(m, i)->m_nHandle);
  return got;
}

// Fills the twelve lists with values that name their place: seed 1, list 3, entry 1 gives 1031.
// The lengths differ from list to list, for n = 2 they run 2, 3, 4, 2, 3, 4, 2, 3, so a list read
// with another one's count or in the wrong order shows up.
void FillLists(CQzOptimizing& o, int n, int seed) {
  CLongArray* numbers[] = {&o.m_arrMovedIndex, &o.m_arrMovedValue, &o.m_arrAddedIndex, &o.m_arrAddedValue,
                           &o.m_arrDeletedIndex, &o.m_arrDeletedValue, &o.m_arrSectionIndex, &o.m_arrSectionValue};
  CStringArray* names[] = {&o.m_arrMovedName, &o.m_arrAddedName, &o.m_arrDeletedName, &o.m_arrSectionName};
  for (int k = 0; k < 8; ++k) {
    numbers[k]->RemoveAll();
    // The lists hold pointers, so every number is allocated on its own and handed over to the
    // list.
    for (int i = 0; i < n + k % 3; ++i) numbers[k]->Add(new int32_t(seed * 1000 + k * 10 + i));
  }
  for (int k = 0; k < 4; ++k) {
    names[k]->RemoveAll();
    for (int i = 0; i < n + k; ++i) {
      CString text;
      text.Format("M%d-%d-%d", seed, k, i);
      names[k]->Add(text);
    }
  }
}

TEST(OptimizingRecord, RoundTripSchemaAndDamagedCounts) {
  CQzOptimizing stored;
  EXPECT_EQ(stored.m_dEndTabDistance, 0.15);
  stored.m_dEndTabDistance = 0.25;
  FillLists(stored, 2, 1);
  const qztest::Bytes bytes = qztest::StoreBytes(stored);

  // Filled lists, longer and shorter than the stored ones, come out alike.
  CQzOptimizing loaded;
  // Starts with five or more entries in every list and then empties one, so loading has to shrink
  // most lists and grow another.
  FillLists(loaded, 5, 2);
  loaded.m_arrAddedIndex.RemoveAll();
  EXPECT_EQ(qztest::LoadBytes(loaded, bytes), 0u);
  // Storing the loaded object again and comparing the bytes covers everything that is written,
  // without naming the lists one by one.
  EXPECT_EQ(qztest::StoreBytes(loaded), bytes) << "all twelve lists and the distance";
  EXPECT_EQ(loaded.m_dEndTabDistance, 0.25);
  EXPECT_EQ(loaded.m_arrSectionName.GetAt(1), CString("M1-3-1"));

  // A stored schema of 3 reads the same.
  qztest::Bytes schema3 = bytes;
  // The low byte of the schema comes first in the stream. Storing afterwards gives the original
  // bytes again, so the schema that was read is not carried over into the next save.
  schema3[0] = 3;
  CQzOptimizing other;
  EXPECT_EQ(qztest::LoadBytes(other, schema3), 0u);
  EXPECT_EQ(qztest::StoreBytes(other), bytes);

  // A count beyond the data throws before the list is resized.
  const qztest::Bytes damaged = qztest::StoreWith([](CArchive& ar) { ar << 0 << 0.15 << 100000 << 1 << 2; });
  CQzOptimizing target;
  FillLists(target, 2, 3);
  const INT_PTR before = target.m_arrMovedIndex.GetSize();
  auto e = qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(target, damaged); });
  ASSERT_NE(e, nullptr);
  // The list still has its old size, so a failed load has not made room for entries that never
  // came.
  EXPECT_EQ(target.m_arrMovedIndex.GetSize(), before);
}

// Three members along +X from x = 0 to 3; the first drawn backwards.
struct Chain {
  CQzEttManage m{0, 0};
  CQzEttJoint* n[4];
  CQzEttElement* e[3];
  Chain() {
    for (int i = 0; i < 4; ++i) n[i] = Node(m, i + 1, CVector(i, 0, 0));
    e[0] = Member(m, 1, n[1], n[0]);
    e[1] = Member(m, 2, n[1], n[2]);
    e[2] = Member(m, 3, n[2], n[3]);
    // With the setup records gone, record 0 is the first one that the edit under test writes.
    m.ClearHistory();
  }
};

TEST(OptimizingMerge, ThreeMembersAndTheirUndo) {
  Chain c;
  CQzEttManage& m = c.m;
  // Handles are saved up front because the merge takes these nodes and members out of the model,
  // and undo is later checked by looking the same handles up.
  const DWORD n2 = c.n[1]->m_nHandle, n3 = c.n[2]->m_nHandle, e2 = c.e[1]->m_nHandle, e3 = c.e[2]->m_nHandle;
  const DWORD first = c.e[0]->m_nHandle;
  CQzOptimizing::CElementArray list;
  // Handed over as 2, 1, 3 while the report reads 1, 2, 3 and member 1 survives, so the merge
  // sorts the list itself and does not depend on the caller's order.
  list.Add(c.e[1]);
  list.Add(c.e[0]);
  list.Add(c.e[2]);
  EXPECT_EQ(m.m_pOptimizing->MergeElement(list), CString("Element 1, Element 2, Element 3 Merged\r\n"));

  CQzEttElement* merged = m.GetElement(1);
  ASSERT_EQ(merged, c.e[0]);
  EXPECT_EQ(merged->GetJointStt(), c.n[0]) << "from the outer node";
  EXPECT_EQ(merged->GetJointEnd(), c.n[3]) << "to the last's outer node";
  qztest::ExpectNear(merged->GetPosStt(FALSE, FALSE), CVector(0, 0, 0));
  qztest::ExpectNear(merged->GetPosEnd(FALSE, FALSE), CVector(3, 0, 0));
  EXPECT_EQ(m.GetCount(ENT_ELEMENT), 1);
  EXPECT_EQ(m.GetCount(ENT_JOINT), 2);
  // Members first, then the joint changes of the first member (both ends
  // changed), then each inner node once.
  const std::vector<std::pair<LONG, DWORD>> expected = {
      {CQzHistory::ACTION_DELETE, e2},      {CQzHistory::ACTION_DELETE, e3},
      {CQzHistory::ACTION_CHANGEJOINT, first}, {CQzHistory::ACTION_CHANGEJOINT, first},
      {CQzHistory::ACTION_DELETE, n2},      {CQzHistory::ACTION_DELETE, n3}};
  EXPECT_EQ(Records(m, 0), expected);
  // m_nEnd 1 is the start and 0 the end. Each record holds the joint that the end had before: node
  // 2 for the start, which now stands on node 1, and node 1 for the end, which now stands on node
  // 4. Undo puts these back.
  EXPECT_EQ(HistoryRecord(m, 2)->m_nEnd, 1);
  EXPECT_EQ(static_cast<DWORD>(HistoryRecord(m, 2)->m_nValue), n2);
  EXPECT_EQ(HistoryRecord(m, 3)->m_nEnd, 0);
  EXPECT_EQ(static_cast<DWORD>(HistoryRecord(m, 3)->m_nValue), c.n[0]->m_nHandle);

  qztest::UndoAll(m);
  // Undo must return the same objects, not copies, since pointers held from before the merge are
  // compared.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m.GetElement(i + 1), c.e[i]) << "member " << i + 1 << " is back";
  EXPECT_EQ(c.e[0]->GetJointStt(), c.n[1]);
  EXPECT_EQ(c.e[0]->GetJointEnd(), c.n[0]);
  // The first member is again drawn from x = 1 to x = 0, so its backward direction is restored
  // along with its joints.
  qztest::ExpectNear(c.e[0]->GetPosEle(TRUE), CVector(1, 0, 0));
  qztest::ExpectNear(c.e[0]->GetPosEle(FALSE), CVector(0, 0, 0));
  EXPECT_EQ(m.GetEtt(n2), c.n[1]);
  EXPECT_EQ(m.GetEtt(n3), c.n[2]);
  // A new change drops the redo tail; every member still stands on nodes of
  // the model (AddressSanitizer catches a read of a freed node).
  m.AddJoint(-1, CVector(9, 9, 9), "J", 0);
  for (int i = 0; i < 3; ++i) {
    // Looking the node up by handle and comparing pointers shows that the member stands on the
    // node the model knows, not on one that has left it.
    EXPECT_EQ(m.GetEtt(c.e[i]->GetJointStt()->m_nHandle), c.e[i]->GetJointStt());
    EXPECT_EQ(m.GetEtt(c.e[i]->GetJointEnd()->m_nHandle), c.e[i]->GetJointEnd());
  }
  qztest::ExpectNear(c.e[1]->GetPosEnd(FALSE, FALSE), CVector(2, 0, 0));
}

TEST(OptimizingMerge, OneMemberAndASharedInnerNode) {
  Chain c;
  CQzEttManage& m = c.m;
  CQzOptimizing::CElementArray one;
  one.Add(c.e[1]);
  const LONG entities = m.GetCountAllEtt();
  // There is nothing to join with a single member: the report is empty, and neither the model nor
  // the history may change.
  EXPECT_EQ(m.m_pOptimizing->MergeElement(one), CString());
  EXPECT_EQ(m.GetCountAllEtt(), entities);
  EXPECT_EQ(m.m_arrHistory.GetSize(), 0);
  EXPECT_EQ(c.e[1]->GetJointEnd(), c.n[2]);

  // A column stands on the node between members 2 and 3: the node stays.
  CQzEttJoint* top = Node(m, 9, CVector(2, 0, 3));
  CQzEttElement* column = Member(m, 9, c.n[2], top);
  CQzOptimizing::CElementArray two;
  two.Add(c.e[1]);
  two.Add(c.e[2]);
  EXPECT_EQ(m.m_pOptimizing->MergeElement(two), CString("Element 2, Element 3 Merged\r\n"));
  // An inner node goes away only if no other member uses it. Here the merged member passes over
  // node 3, which stays for the column.
  EXPECT_EQ(m.GetJoint(3), c.n[2]) << "the column's node is kept";
  EXPECT_EQ(column->GetJointStt(), c.n[2]);
  EXPECT_EQ(c.e[1]->GetJointEnd(), c.n[3]);
  EXPECT_EQ(m.GetElement(3), nullptr);
}

// Member 4 from node 1 to node 2; the highest node is 10, the highest member 20.
struct WorkedCase {
  CQzEttManage m{0, 0};
  CQzEttJoint* n1;
  CQzEttJoint* n2;
  CQzEttElement* member;
  // New numbers follow the highest one in use, not the count or the first gap: the next node is 11
  // and the next member 21, although 4 is free among the nodes.
  WorkedCase() {
    Node(m, 10, CVector(50, 50, 0));
    Member(m, 20, Node(m, 3, CVector(0, 5, 0)), Node(m, 5, CVector(1, 5, 0)));
    n1 = Node(m, 1, CVector(0, 0, 0));
    n2 = Node(m, 2, CVector(4, 0, 0));
    member = Member(m, 4, n1, n2);
    // This cutback is at the end that a split moves to the new node, so undo has to bring it back
    // together with the joint.
    member->SetLengthCutback(FALSE, 0.3, 0);
    m.ClearHistory();
  }
};

TEST(OptimizingSplit, UndoneRedoneAndANewChange) {
  WorkedCase w;
  CQzEttManage& m = w.m;
  EXPECT_EQ(m.m_pOptimizing->SplitElement(w.member, 0.5, -1), CString("Element 4 Splited\r\n"));
  CQzEttJoint* n11 = m.GetJoint(11);
  ASSERT_NE(n11, nullptr);
  // Member 4 keeps its start and now ends at the new node; the rest of its length becomes member
  // 21, which takes over node 2.
  ASSERT_EQ(w.member->GetJointEnd(), n11);

  qztest::UndoAll(m);
  EXPECT_EQ(w.member->GetJointEnd(), w.n2) << "back on node 2";
  EXPECT_EQ(w.member->GetLengthCutback(FALSE), 0.3);
  EXPECT_EQ(m.GetJoint(11), nullptr);
  qztest::RedoAll(m);
  // Redo brings back the very node that the split made. Creating a new node 11 would leave the
  // later records pointing at a different object.
  EXPECT_EQ(w.member->GetJointEnd(), n11) << "on node 11 again";
  EXPECT_EQ(m.GetJoint(11), n11);
  EXPECT_EQ(m.GetElement(21)->GetJointEnd(), w.n2);

  qztest::UndoAll(m);
  // Once undone, the split's node is held only by the redo records. The new change discards those,
  // so a member still pointing at that node would be left with a dangling joint.
  m.AddJoint(-1, CVector(9, 9, 9), "J", 0);  // frees the node the split made
  EXPECT_EQ(w.member->GetJointEnd(), w.n2);
  qztest::ExpectNear(w.member->GetPosEnd(FALSE, FALSE), CVector(4, 0, 0));
}

TEST(OptimizingSplit, ReplayOfAJointChange) {
  WorkedCase w;
  CQzEttManage& m = w.m;
  CQzHistory none;
  // Asks for the start to have no joint and to lie at (-1, 0, 0).
  none.ActionChangeJoint(w.member->m_nHandle, 1, 0, CVector(-1, 0, 0));
  m.ExecuteChangeJoint(none);
  EXPECT_EQ(w.member->GetJointStt(), nullptr) << "handle 0: no joint";
  qztest::ExpectNear(w.member->GetPosStt(FALSE, FALSE), CVector(-1, 0, 0));
  // Running the record swaps its contents with the member's: the member takes handle 0 and the new
  // point, and the record takes node 1 and (0, 0, 0). One record can thus serve undo and redo in
  // turn.
  EXPECT_EQ(static_cast<DWORD>(none.m_nValue), w.n1->m_nHandle) << "the record keeps what the end had";
  qztest::ExpectNear(none.m_vPoint1, CVector(0, 0, 0));
  m.ExecuteChangeJoint(none);
  EXPECT_EQ(w.member->GetJointStt(), w.n1) << "run again it reverses";
  EXPECT_EQ(none.m_nValue, 0);

  CQzHistory gone;
  CQzEttJoint* spare = Node(m, 30, CVector(7, 7, 7));
  gone.ActionChangeJoint(w.member->m_nHandle, 0, spare->m_nHandle, spare->GetPoint());
  // The joint is removed after its handle has been recorded, so the lookup during the replay finds
  // nothing.
  m.DeleteEtt(spare, 1, 0, 1);
  m.ExecuteChangeJoint(gone);
  EXPECT_EQ(w.member->GetJointEnd(), w.n2) << "a joint that is gone changes nothing";
  // The position must not move either; taking (7, 7, 7) without the joint would leave the member's
  // end away from node 2.
  qztest::ExpectNear(w.member->GetPosEnd(FALSE, FALSE), CVector(4, 0, 0));
  CQzHistory noMember;
  noMember.ActionChangeJoint(0x7777, 0, 0, CVector());
  // No member has this handle. The replay must return without touching anything, and the record
  // keeps its handle.
  m.ExecuteChangeJoint(noMember);
  EXPECT_EQ(noMember.m_nHandle, 0x7777u);
}

TEST(OptimizingSplit, InThree) {
  WorkedCase w;
  CQzEttManage& m = w.m;
  CQzSection* section = m.AddSection("H-400");
  section->SetSectionType(SECTION_HB);
  // Has the same name as the model's section but another type, and is never added to the model, so
  // the test frees it at the end.
  auto* own = new CQzSection();
  own->SetName(0, "H-400");
  own->SetSectionType(SECTION_CT);
  w.member->SetSection(own, 0);
  w.member->m_nShapeType = CQzOptimizing::SHAPE_BEAM;
  w.member->SetDrawColor(CVector(0.1, 0.2, 0.3));

  // The two lengths are measured from the start of the member, which runs from x = 0 to 4, so the
  // cuts fall at x = 1 and x = 3 and leave pieces of 1, 2 and 1.
  EXPECT_EQ(m.m_pOptimizing->SplitElementTo3EA(w.member, 1.0, 3.0), CString("Element 4 Splited\r\n"));
  CQzEttJoint* n11 = m.GetJoint(11);
  CQzEttJoint* n12 = m.GetJoint(12);
  ASSERT_TRUE(n11 != nullptr && n12 != nullptr);
  qztest::ExpectNear(n11->GetPoint(), CVector(1, 0, 0));
  qztest::ExpectNear(n12->GetPoint(), CVector(3, 0, 0));
  CQzEttElement* m2 = m.GetElement(21);
  CQzEttElement* m3 = m.GetElement(22);
  ASSERT_TRUE(m2 != nullptr && m3 != nullptr);
  EXPECT_EQ(m2->GetJointStt(), n11);
  EXPECT_EQ(m2->GetJointEnd(), n12);
  EXPECT_EQ(m3->GetJointStt(), n12);
  EXPECT_EQ(m3->GetJointEnd(), w.n2);
  EXPECT_EQ(w.member->GetJointEnd(), n11);
  for (CQzEttElement* piece : {m2, m3}) {
    EXPECT_EQ(piece->GetShapeType(), CQzOptimizing::SHAPE_BEAM);
    qztest::ExpectNear(piece->m_vDrawColor, CVector(0.1, 0.2, 0.3));
    // The pieces find their section in the model by name and do not take the member's own object,
    // which the model does not hold.
    EXPECT_EQ(piece->GetSection(), section) << "the model's section of that name";
  }
  // The type is written into the model's section itself, so it changes from HB to CT for whatever
  // else uses that section.
  EXPECT_EQ(section->GetSectionType(), SECTION_CT) << "with the member's section type";
  delete own;
}

TEST(OptimizingRemoveJoint, ByTheMembersAtTheNode) {
  struct Case {
    const char* what;
    std::vector<CVector> others;  // far ends of the members at the node (1, 0, 0)
    const char* report;
    LONG membersAfter;
  } cases[] = {
      {"a beam and a column", {{0, 0, 0}, {1, 0, 3}}, "", 2},
      {"three members", {{0, 0, 0}, {2, 0, 0}, {1, 0, 3}}, "can not delete joint\r\n", 3},
      {"two collinear members", {{0, 0, 0}, {2, 0, 0}}, "Element 1, Element 2 Merged\r\n", 1},
  };
  // Two members are merged only if they are in line; a beam and a column at a corner are left
  // alone with an empty report. With three members the node is needed and the report says so.
  for (const Case& c : cases) {
    CQzEttManage m(0, 0);
    CQzEttJoint* at = Node(m, 1, CVector(1, 0, 0));
    LONG index = 1;
    for (const CVector& far : c.others) {
      // Far nodes are numbered from 11, clear of node 1, and every member ends at the node under
      // test.
      CQzEttJoint* end = Node(m, 10 + index, far);
      Member(m, index++, end, at);
    }
    // The history is not cleared here, so the count after the setup serves as the base for
    // "nothing changed".
    const LONG records = m.m_arrHistory.GetSize();
    EXPECT_EQ(m.m_pOptimizing->RemoveJoint(at), CString(c.report)) << c.what;
    EXPECT_EQ(m.GetCount(ENT_ELEMENT), c.membersAfter) << c.what;
    if (c.membersAfter != 1) {
      EXPECT_EQ(m.m_arrHistory.GetSize(), records) << c.what << ": nothing changed";
    }
  }
}

TEST(OptimizingResetCutback, RecordsEveryEnd) {
  WorkedCase w;
  CQzEttManage& m = w.m;
  CQzEttElement* other = m.GetElement(20);
  other->SetLengthCutback(TRUE, 0.2, 0);
  // Runs against member 4 between the same two nodes and has a negative cutback, so the reset has
  // to clear values below zero as well.
  Member(m, 7, w.n2, w.n1)->SetLengthCutback(TRUE, -0.1, 0);
  m.ClearHistory();
  m.m_pOptimizing->ResetCutback();
  int lengths = 0;
  for (LONG i = 0; i < m.m_arrHistory.GetSize(); ++i) {
    if (HistoryRecord(m, i)->m_nAction == CQzHistory::ACTION_CHANGECUTBACKLENGTH) ++lengths;
  }
  // Just three of the six ends had a cutback. The others were 0 already and are recorded all the
  // same.
  EXPECT_EQ(lengths, 6) << "both ends of three members";
  for (LONG index : {4, 7, 20}) {
    EXPECT_EQ(m.GetElement(index)->GetLengthCutback(TRUE), 0.0);
    EXPECT_EQ(m.GetElement(index)->GetLengthCutback(FALSE), 0.0);
  }
  // Undo replays the recorded lengths, so the 0.3 set by the setup has to come back even though
  // its own record was cleared.
  qztest::UndoAll(m);
  EXPECT_EQ(w.member->GetLengthCutback(FALSE), 0.3) << "undone";
}

}  // namespace
