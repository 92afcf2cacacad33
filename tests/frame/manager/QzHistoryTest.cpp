#include "frame/manager/QzHistory.h"

#include <gtest/gtest.h>

#include "support/CountedEntity.h"

namespace {

using qztest::CountedEntity;

CountedEntity* NewEntity(DWORD handle) {
  CountedEntity* e = new CountedEntity;
  e->m_nHandle = handle;
  return e;
}

// The replay reads each code's values from fixed fields; a value in the
// wrong field would be applied to the wrong property.
TEST(QzHistory, EachSetterFillsItsCodeAndFields) {
  CQzSection* section = reinterpret_cast<CQzSection*>(0x1000);
  const CVector a(1, 2, 3), b(4, 5, 6);
  const CDPoint angle(0.6, 0.8);
  CQzHistory r[19];  // indexed by code
  r[2].ActionCreate(2);
  r[3].ActionMove(3, a);
  r[4].ActionRotate(4, a, b, angle);
  r[5].ActionOneNode(5, a, b, 1);
  r[6].ActionCutback(6, b, a, 2);
  r[8].ActionChangeCardinal(8, 7);
  r[9].ActionChangeShade(9, 0);
  r[10].ActionChangeVisible(10, 1);
  r[11].ActionReCompose(11);
  r[12].ActionConnectComponenetChild(12, 0x8000000Cu);
  r[13].ActionDisconnectComponenetChild(13, 0x1111000Du);
  r[14].ActionChangeCutback(14, 1, a);
  r[15].ActionChangeCutbackLength(15, 0, 12.5);
  r[16].AddHistory_MoveOrgin(16, a, b, 2, angle);
  r[17].ActionChangeBetaAngle(17, 30.0);
  r[18].AddHistory_ChangeSection(18, section);
  for (int code = 2; code <= 18; ++code) {
    if (code == 7) continue;
    SCOPED_TRACE(code);
    EXPECT_EQ(r[code].m_nAction, code);
    EXPECT_EQ(r[code].m_nHandle, static_cast<DWORD>(code));
    EXPECT_FALSE(r[code].m_bStart || r[code].m_bEnd || r[code].m_bOwnEtt);
    EXPECT_EQ(r[code].m_pEtt, nullptr);
  }
  EXPECT_EQ(r[3].m_vMove, a);
  EXPECT_TRUE(r[4].m_vValue1 == a && r[4].m_vValue2 == b && r[4].m_vAngle.x == 0.6 && r[4].m_vAngle.y == 0.8);
  EXPECT_TRUE(r[5].m_vPoint1 == a && r[5].m_vPoint2 == b && r[5].m_nEnd == 1);
  EXPECT_TRUE(r[6].m_vPoint1 == b && r[6].m_vPoint2 == a && r[6].m_nEnd == 2);
  EXPECT_EQ(r[8].m_nValue, 7);
  EXPECT_EQ(r[9].m_nValue, 0);
  EXPECT_EQ(r[10].m_nValue, 1);
  EXPECT_EQ(static_cast<DWORD>(r[12].m_nValue), 0x8000000Cu);
  EXPECT_EQ(static_cast<DWORD>(r[13].m_nValue), 0x1111000Du);
  EXPECT_TRUE(r[14].m_nValue == 1 && r[14].m_vValue1 == a);
  EXPECT_TRUE(r[15].m_nValue == 0 && r[15].m_dValue == 12.5);
  EXPECT_TRUE(r[16].m_vValue1 == a && r[16].m_vValue2 == b && r[16].m_nValue == 2 && r[16].m_vAngle.y == 0.8);
  EXPECT_EQ(r[17].m_dValue, 30.0);
  EXPECT_EQ(r[18].m_pSection, section);
}

TEST(QzHistory, DeleteRecordOwnsItsEntityAndDisconnectRecordDoesNot) {
  const int live = CountedEntity::Live();
  CountedEntity* deleted = NewEntity(0x11110005u);
  CountedEntity disconnected;
  disconnected.m_nHandle = 0x11110007u;
  {
    CQzHistory del;
    del.ActionDelete(deleted);
    EXPECT_EQ(del.m_nAction, CQzHistory::ACTION_DELETE);
    EXPECT_EQ(del.m_nHandle, 0x11110005u);
    EXPECT_EQ(del.m_pEtt, deleted);
    EXPECT_TRUE(del.m_bOwnEtt);
    CQzHistory dis;
    dis.ActionDisconnect(&disconnected);
    EXPECT_EQ(dis.m_nAction, CQzHistory::ACTION_DISCONNECT);
    EXPECT_EQ(dis.m_nHandle, 0x11110007u);
    EXPECT_EQ(dis.m_pEtt, &disconnected);
    EXPECT_FALSE(dis.m_bOwnEtt);
  }
  EXPECT_EQ(CountedEntity::Live(), live + 1);  // only the deleted entity went, with its record
}

TEST(QzHistory, StartEndAndReset) {
  CQzHistory r;
  r.SetStart();
  EXPECT_TRUE(r.m_bStart && !r.m_bEnd);
  r.SetEnd();
  EXPECT_TRUE(r.m_bStart && r.m_bEnd);
  r.Reset();
  EXPECT_FALSE(r.m_bStart || r.m_bEnd);
}

// The replay moves entities between the model and their records; a record
// owns an entity exactly while it holds it, whatever its code.
TEST(QzHistory, HoldingAndLettingGoMoveOwnership) {
  const int live = CountedEntity::Live();
  CountedEntity* e = NewEntity(0x11110001u);
  {
    CQzHistory create;
    create.ActionCreate(e->m_nHandle);
    create.HoldEtt(e);  // undo of the create took it out of the model
    EXPECT_TRUE(create.m_pEtt == e && create.m_bOwnEtt);
    EXPECT_EQ(create.LetGoEtt(), e);  // redo put it back
    EXPECT_TRUE(create.m_pEtt == nullptr && !create.m_bOwnEtt);
  }
  EXPECT_EQ(CountedEntity::Live(), live + 1);
  {
    CQzHistory del;
    del.ActionDelete(e);
    EXPECT_EQ(del.LetGoEtt(), e);  // undo of the delete
    del.HoldEtt(e);                // redo
    del.HoldEtt(e);                // the same entity again is not freed
    EXPECT_EQ(CountedEntity::Live(), live + 1);
  }
  EXPECT_EQ(CountedEntity::Live(), live);

  // Given another entity, a record frees the one it owned rather than lose it.
  {
    CQzHistory r;
    r.ActionCreate(1);
    r.HoldEtt(NewEntity(1));
    r.HoldEtt(NewEntity(2));
    EXPECT_EQ(CountedEntity::Live(), live + 1);
    r.HoldEtt(nullptr);
    EXPECT_EQ(CountedEntity::Live(), live);
    EXPECT_FALSE(r.m_bOwnEtt);
  }
}

}  // namespace
