// Deleting a node that members stand on: every member end lets the node go
// before it leaves the model, keeping its place; with history the undo
// gives the ends their node back, and a node freed later (the redo tail,
// ClearHistory) is reached by no member.
#include <gtest/gtest.h>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"
#include "frame/member/QzEttElement.h"
#include "support/HistoryReplay.h"

namespace {

class DeleteNodeTest : public testing::Test {
 protected:
  void SetUp() override {
    a = Node(1, CVector(0, 0, 0));
    b = Node(2, CVector(4, 0, 0));
    c = Node(3, CVector(4, 3, 0));
    first = Member(1, a, b);
    second = Member(2, b, c);
    model.ClearHistory();
  }

  CQzEttJoint* Node(LONG index, const CVector& p) {
    auto* node = new CQzEttJoint(index, p);
    model.AddEtt(node, 0, 0);
    return node;
  }
  CQzEttElement* Member(LONG index, CQzEttJoint* from, CQzEttJoint* to) {
    auto* m = new CQzEttElement(index, from, to);
    model.AddEtt(m, 0, 0);
    return m;
  }
  // Both members where they were: first from a to b, second from b to c.
  void ExpectInPlace() const {
    EXPECT_TRUE(first->GetPosStt(FALSE, FALSE) == CVector(0, 0, 0));
    EXPECT_TRUE(first->GetPosEnd(FALSE, FALSE) == CVector(4, 0, 0));
    EXPECT_TRUE(second->GetPosStt(FALSE, FALSE) == CVector(4, 0, 0));
    EXPECT_TRUE(second->GetPosEnd(FALSE, FALSE) == CVector(4, 3, 0));
  }

  CQzEttManage model{0, 0};
  CQzEttJoint* a = nullptr;
  CQzEttJoint* b = nullptr;
  CQzEttJoint* c = nullptr;
  CQzEttElement* first = nullptr;
  CQzEttElement* second = nullptr;
};

TEST_F(DeleteNodeTest, FreedAtOnceNoMemberKeepsIt) {
  // The node moved after the members took it: its own position counts.
  b->SetPoint(CVector(4, 0, 1));
  ASSERT_EQ(model.DeleteEtt(b, 0, 0, 1), 1);
  EXPECT_EQ(first->GetJointEnd(), nullptr);
  EXPECT_EQ(second->GetJointStt(), nullptr);
  EXPECT_EQ(first->GetJointStt(), a) << "the other ends keep theirs";
  EXPECT_EQ(second->GetJointEnd(), c);
  EXPECT_TRUE(first->GetPosEnd(FALSE, FALSE) == CVector(4, 0, 1));
  EXPECT_TRUE(second->GetPosStt(FALSE, FALSE) == CVector(4, 0, 1));
  EXPECT_EQ(first->GetIndexJointEnd(), -1);
  EXPECT_EQ(model.m_arrHistory.GetSize(), 0) << "nothing recorded without history";
}

TEST_F(DeleteNodeTest, ThroughHistoryUndoGivesTheNodeBack) {
  ASSERT_EQ(model.DeleteEtt(b, 0, 1, 1), 1);
  EXPECT_EQ(first->GetJointEnd(), nullptr);
  EXPECT_EQ(second->GetJointStt(), nullptr);
  ExpectInPlace();
  // A joint record per member end, then the delete record, in one group.
  ASSERT_EQ(qztest::HistoryFlags(model), "S.E");
  EXPECT_EQ(qztest::HistoryAt(model, 0)->m_nAction, CQzHistory::ACTION_CHANGEJOINT);
  EXPECT_EQ(qztest::HistoryAt(model, 1)->m_nAction, CQzHistory::ACTION_CHANGEJOINT);
  EXPECT_EQ(qztest::HistoryAt(model, 2)->m_nAction, CQzHistory::ACTION_DELETE);

  EXPECT_EQ(qztest::Undo(model), 3);
  EXPECT_EQ(model.GetEtt(b->m_nHandle), b);
  EXPECT_EQ(first->GetJointEnd(), b);
  EXPECT_EQ(second->GetJointStt(), b);
  EXPECT_EQ(first->GetIndexJointEnd(), 2);
  ExpectInPlace();

  EXPECT_EQ(qztest::Redo(model), 3);
  EXPECT_EQ(model.GetEtt(b->m_nHandle), nullptr);
  EXPECT_EQ(first->GetJointEnd(), nullptr);
  EXPECT_EQ(second->GetJointStt(), nullptr);
  // The record frees the node: the members read only their own points.
  model.ClearHistory();
  ExpectInPlace();
  EXPECT_EQ(first->GetIndexJointEnd(), -1);
}

TEST_F(DeleteNodeTest, TheRedoTailFreesANodeNoMemberReaches) {
  // Undo of the node's creation holds it in the record; a new record frees it.
  model.AddHistory_ActionCreate(b->m_nHandle);
  EXPECT_EQ(qztest::Undo(model), 1);
  EXPECT_EQ(first->GetJointEnd(), nullptr);
  EXPECT_EQ(second->GetJointStt(), nullptr);
  model.AddHistory_ActionMove(a->m_nHandle, CVector(1, 0, 0));
  ExpectInPlace();
}

TEST_F(DeleteNodeTest, MembersOutOfTheModelLetGoOfANodeFreedAtOnce) {
  // The first member waits in a delete record while its node is freed.
  ASSERT_EQ(model.DeleteEtt(first, 0, 1, 1), 1);
  ASSERT_EQ(model.DeleteEtt(b, 0, 0, 1), 1);
  EXPECT_EQ(first->GetJointEnd(), nullptr);
  EXPECT_EQ(qztest::Undo(model), 1);
  EXPECT_EQ(model.GetEtt(first->m_nHandle), first);
  ExpectInPlace();
  // A merged sub-member, out of the model, lets go too.
  auto* sub = new CQzEttElement(7, c, a);
  second->AddMergedElement(sub, TRUE);
  ASSERT_EQ(model.DeleteEtt(c, 0, 1, 1), 1);
  EXPECT_EQ(sub->GetJointStt(), nullptr);
  EXPECT_TRUE(sub->GetPosStt(FALSE, FALSE) == CVector(4, 3, 0));
  EXPECT_EQ(sub->GetJointEnd(), a);
  model.ClearHistory();
}

}  // namespace
