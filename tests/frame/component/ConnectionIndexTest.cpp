// The model's index of connections answers what the walk over the handle
// map answers, through adds, deletions, copies, replacements, records read
// onto a filed connection and changes of the reference slots.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "frame/component/QzEttCompConnect.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/MapEntries.h"
#include "support/ArchiveBytes.h"
#include "support/TestConnection.h"

namespace {

using qztest::TestConnection;

class ConnectionIndexWalk : public ::testing::Test {
 protected:
  void ExpectIndexAgreesWithWalk(int step) {
    for (CQzEttElement* a : members) {
      for (CQzEttElement* b : members) {
        ASSERT_EQ(model.FindConnection(a, b), CQzEttCompConnect::FindConnectionByWalk(&model, a, b))
            << "step " << step;
      }
    }
  }
  // The test connections the model files, in its order.
  std::vector<TestConnection*> Filed() {
    std::vector<TestConnection*> out;
    for (auto [handle, value] : qz::Entries(model.m_mapEtt)) {
      if (auto* c = dynamic_cast<TestConnection*>(static_cast<CQzEntityObj*>(value))) out.push_back(c);
    }
    return out;
  }
  CQzEttElement* AnyMember() { return members[Pick(members.size())]; }
  size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); }

  CQzEttManage model{0, 0};
  std::vector<CQzEttElement*> members;
  std::mt19937 random{46};
};

TEST_F(ConnectionIndexWalk, AgreeThroughEveryKindOfChange) {
  for (int i = 0; i < 6; ++i) {
    auto* m = new CQzEttElement(&model);
    m->SetPosStt(CVector(i, 0, 0));
    m->SetPosEnd(CVector(i, 0, 3));
    model.AddEtt(m, 0, 0);
    members.push_back(m);
  }
  for (int step = 0; step < 600; ++step) {
    const std::vector<TestConnection*> filed = Filed();
    const int action = static_cast<int>(Pick(filed.empty() ? 1 : 7));
    switch (action) {
      case 0: {  // a new connection, its slots set once it is filed
        auto* c = new TestConnection(&model);
        model.AddEtt(c, 0, 0);
        c->SetEntityOfReference(AnyMember(), 0);
        c->SetEntityOfReference(AnyMember(), 1);
        break;
      }
      case 1: {  // a copy, its slots set before it is filed
        filed[Pick(filed.size())]->Copy(1);
        break;
      }
      case 2:  // deleted, into the history or freed
        model.DeleteEtt(filed[Pick(filed.size())], 0, static_cast<int>(Pick(2)), 1);
        break;
      case 3:  // a slot changes
        filed[Pick(filed.size())]->SetEntityOfReference(AnyMember(), static_cast<int>(Pick(3)));
        break;
      case 4: {  // assigned from another connection
        TestConnection* target = filed[Pick(filed.size())];
        *target = *filed[Pick(filed.size())];
        break;
      }
      case 5: {  // another connection takes a filed one's handle
        TestConnection* old = filed[Pick(filed.size())];
        auto* replacement = new TestConnection(&model);
        replacement->m_nHandle = old->m_nHandle;
        replacement->SetEntityOfReference(AnyMember(), 0);
        replacement->SetEntityOfReference(AnyMember(), 1);
        model.ReplaceEtt(replacement);
        break;
      }
      case 6: {  // a record read onto a filed connection
        TestConnection source;
        source.m_pManage = &model;
        source.SetEntityOfReference(AnyMember(), 0);
        source.SetEntityOfReference(AnyMember(), 1);
        const qztest::Bytes bytes = qztest::StoreBytes(source);
        TestConnection* target = filed[Pick(filed.size())];
        const DWORD handle = target->m_nHandle;
        qztest::LoadBytes(*target, bytes);
        target->m_nHandle = handle;
        break;
      }
    }
    ExpectIndexAgreesWithWalk(step);
  }
  EXPECT_GT(Filed().size(), 5u);
  model.RemoveAllData(0);
  members.clear();
  EXPECT_EQ(model.FindConnection(nullptr, nullptr), nullptr);
}

// Of several connections of one pair the walk's first answers, whichever
// order they were filed in.
TEST_F(ConnectionIndexWalk, SeveralOfOnePairAnswerTheWalksFirst) {
  auto* a = new CQzEttElement(&model);
  auto* b = new CQzEttElement(&model);
  model.AddEtt(a, 0, 0);
  model.AddEtt(b, 0, 0);
  members = {a, b};
  for (int i = 0; i < 40; ++i) {
    auto* c = new TestConnection(&model);
    model.AddEtt(c, 0, 0);
    c->SetEntityOfReference(a, 0);
    c->SetEntityOfReference(b, 1);
    ExpectIndexAgreesWithWalk(i);
  }
  for (int i = 0; i < 39; ++i) {
    model.DeleteEtt(CQzEttCompConnect::FindConnectionByWalk(&model, a, b), 0, 0, 1);
    ExpectIndexAgreesWithWalk(i);
  }
}

}  // namespace
