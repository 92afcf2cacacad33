// The end offset a composition sets: recorded (code 20) in the open group
// before it is set, so that one undo gives the old offset back and a redo
// sets the new one again; with recording off only set.
#include "components/base/BaseConnectionSteps.h"

#include <gtest/gtest.h>

#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"
#include "frame/member/QzEttElement.h"
#include "support/HistoryReplay.h"

namespace {

TEST(RecordAndSetOffset, RecordsTheOldOffsetInTheOpenGroup) {
  CQzEttManage model(0, 0);
  auto* member = new CQzEttElement(1, CVector(0, 0, 0), CVector(5, 0, 0));
  model.AddEtt(member, 0, 0);
  member->SetOffset(TRUE, CVector(0.1, 0, 0));
  model.ClearHistory();

  model.SetHistoryStart();
  qz::RecordAndSetOffset(&model, *member, TRUE, CVector(-0.03, 0, 0));
  qz::RecordAndSetOffset(&model, *member, FALSE, CVector(0, 0, 0.2));
  model.SetHistoryEnd();
  EXPECT_TRUE(member->GetOffset(TRUE) == CVector(-0.03, 0, 0));
  EXPECT_TRUE(member->GetOffset(FALSE) == CVector(0, 0, 0.2));
  ASSERT_EQ(qztest::HistoryFlags(model), "SE");
  const CQzHistory* start = qztest::HistoryAt(model, 0);
  EXPECT_EQ(start->m_nAction, CQzHistory::ACTION_CHANGEOFFSET);
  EXPECT_EQ(start->m_nHandle, member->m_nHandle);
  EXPECT_EQ(start->m_nValue, 1);
  EXPECT_TRUE(start->m_vValue1 == CVector(0.1, 0, 0));
  EXPECT_EQ(qztest::HistoryAt(model, 1)->m_nValue, 0);

  EXPECT_EQ(qztest::Undo(model), 2);
  EXPECT_TRUE(member->GetOffset(TRUE) == CVector(0.1, 0, 0));
  EXPECT_TRUE(member->GetOffset(FALSE) == CVector());
  EXPECT_EQ(qztest::Redo(model), 2);
  EXPECT_TRUE(member->GetOffset(TRUE) == CVector(-0.03, 0, 0));
  EXPECT_TRUE(member->GetOffset(FALSE) == CVector(0, 0, 0.2));

  // Recording off: only set.
  model.SetOption(1, qz::OPTION_NO_HISTORY);
  qz::RecordAndSetOffset(&model, *member, TRUE, CVector(0, 0.5, 0));
  EXPECT_TRUE(member->GetOffset(TRUE) == CVector(0, 0.5, 0));
  EXPECT_EQ(model.m_arrHistory.GetSize(), 2);
  // Without a model, too.
  qz::RecordAndSetOffset(nullptr, *member, FALSE, CVector());
  EXPECT_TRUE(member->GetOffset(FALSE) == CVector());
}

}  // namespace
