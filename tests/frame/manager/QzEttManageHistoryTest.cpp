/*
 * Checks the model's undo history: how records are grouped, what each recorder stores and who owns
 * an entity at any moment. An entity belongs to the model, to a create record once its creation is
 * undone, or to a delete record once it is deleted with history. Cutting off the redo tail or
 * clearing the history frees what those records hold. The fixture builds a new model for each test
 * and compares the count of live test entities before and after, so each test also checks for
 * leaks. The last test mixes all the operations at random and checks ownership after every step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"
#include "platform/afx/MapEntries.h"
#include "support/CountedEntity.h"
#include "support/HistoryReplay.h"

namespace {

using qztest::CountedEntity;
using Replay = qztest::UndoReplay;

using qztest::HistoryAt;

// A model without catalogue and fonts; when it goes, every test entity must
// have been freed exactly once.
class HistoryTest : public testing::Test {
 protected:
  // The count of live entities is shared by all tests, so each test measures against the value it
  // starts with.
  void SetUp() override { m_nLiveBefore = CountedEntity::Live(); }
  void TearDown() override {
    // The model must go first, since it frees both its entities and those its records hold; only
    // then can the count be back at its start.
    model.reset();
    EXPECT_EQ(CountedEntity::Live(), m_nLiveBefore);
  }

  // The model takes ownership, so the pointer returned is only for looking and for handing back to
  // the model. Passing 0 adds the entity without a create record.
  CountedEntity* Add(int recordHistory = 1) {
    CountedEntity* e = new CountedEntity;
    model->AddEtt(e, recordHistory, 0);
    return e;
  }
  int Live() const { return CountedEntity::Live() - m_nLiveBefore; }

  std::unique_ptr<CQzEttManage> model = std::make_unique<CQzEttManage>(0, 0);
  // Bound to *model when the fixture is built, so model has to be declared before it.
  Replay replay{*model};
  int m_nLiveBefore = 0;
};

TEST_F(HistoryTest, GroupFlagsOfFlatNestedAndEmptyGroups) {
  struct Case {
    const char* commands;  // S start, E end, r one record
    // One character per record: S opens a group, E closes it, B does both for a group of one
    // record, and a dot marks neither.
    const char* flags;
    int firstUndo;  // records the first undo takes back
  };
  // Nested groups merge into the outermost one: "S S r E r E" gives the flags "SE", and a single
  // undo takes back both records.
  const Case cases[] = {
      {"r", ".", 1},
      {"S r r r E", "S.E", 3},
      {"S r E", "B", 1},
      {"S S r E r E", "SE", 2},
      {"S r S r E r E", "S.E", 3},
      {"S r E r", "B.", 1},
      {"r E", "E", 1},  // an end without a start marks the last record
      {"E S r E", "B", 1},
      {"S S E E", "", 0},
      // A group that received no record leaves the earlier records alone.
      {"r r S E", "..", 1},
      {"S r r E S E", "SE", 2},
      {"S r r E S S E E r", "SE.", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commands);
    CQzEttManage m(0, 0);
    // No entity in this empty model has these handles; the moves serve only as records to group.
    DWORD handle = 1;
    for (const char* p = c.commands; *p != '\0'; ++p) {
      if (*p == 'S') m.SetHistoryStart();
      if (*p == 'E') m.SetHistoryEnd();
      if (*p == 'r') m.AddHistory_ActionMove(handle++, CVector(1, 0, 0));
    }
    // An end without a start must not push the depth below zero, or a later start would not open a
    // group.
    EXPECT_EQ(m.m_nHistoryNest, 0);
    EXPECT_FALSE(m.m_bHistoryGroupOpen);
    EXPECT_EQ(qztest::HistoryFlags(m), c.flags);
    EXPECT_EQ(Replay(m).Undo(), c.firstUndo);
  }
}

TEST_F(HistoryTest, EveryRecorderMakesItsCode) {
  // Added without a record, so the history is still empty and the delete below becomes record 0.
  CountedEntity* member = Add(0);
  CountedEntity* gone = new CountedEntity;  // handed to the delete record, which frees it
  gone->m_nHandle = 0x22220000u;
  const DWORD h = member->m_nHandle;
  // A made-up address that the test only compares and never follows.
  CQzSection* section = reinterpret_cast<CQzSection*>(0x1000);
  model->AddHistory_ActionDelete(gone);
  model->AddHistory_ActionCreate(h);
  model->AddHistory_ActionMove(h, CVector(1, 0, 0));
  model->AddHistory_ActionRotate(h, CVector(), CVector(0, 0, 1), CDPoint(0, 1));
  model->AddHistory_ActionOneNode(h, CVector(), CVector(1, 1, 1), 1);
  model->AddHistory_ActionCutback(h, CVector(), CVector(2, 2, 2), 0);
  model->AddHistory_ActionDisconnect(member);
  model->AddHistory_ChangeCadinalPoint(h, 5);
  model->AddHistory_ChangShade(h, 0);
  model->AddHistory_ChangVisible(h, 1);
  model->AddHistory_ReCompose(h);
  model->AddHistory_ConnectCompChild(h, 7);
  model->AddHistory_DisconnectCompChild(h, 8);
  model->AddHistory_ChangeCutback(h, 1, CVector(0, 3, 0));
  model->AddHistory_ChangeCutbackLength(h, 0, 25.0);
  model->AddHistory_MoveOrgin(h, CVector(1, 2, 3), CVector(), 2, CDPoint(1, 0));
  model->AddHistory_BetaAngle(h, 45.0);
  model->AddHistory_ChangeSection(h, section);
  ASSERT_EQ(model->m_arrHistory.GetSize(), 18);
  EXPECT_EQ(model->m_nHistoryIndex, 17);
  // The recorders were called in the order of their action codes, so record i carries code i + 1.
  // A new call in the middle would shift all the later expectations.
  for (int i = 0; i < 18; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(HistoryAt(*model, i)->m_nAction, i + 1);
    EXPECT_EQ(HistoryAt(*model, i)->m_nHandle, i == 0 ? 0x22220000u : h);
    // Only the delete record owns its entity. The disconnect record, number 6, also points at one,
    // but that entity still belongs to the model.
    EXPECT_EQ(HistoryAt(*model, i)->m_bOwnEtt, i == 0 ? TRUE : FALSE);
  }
  EXPECT_EQ(HistoryAt(*model, 0)->m_pEtt, gone);
  EXPECT_EQ(HistoryAt(*model, 6)->m_pEtt, member);
  EXPECT_EQ(HistoryAt(*model, 11)->m_nValue, 7);
  EXPECT_EQ(HistoryAt(*model, 14)->m_dValue, 25.0);
  EXPECT_EQ(HistoryAt(*model, 15)->m_vValue1, CVector(1, 2, 3));
  EXPECT_EQ(HistoryAt(*model, 16)->m_dValue, 45.0);
  EXPECT_EQ(HistoryAt(*model, 17)->m_pSection, section);

  // The entity base records through the same recorders.
  member->SetShade(0, 1);
  EXPECT_EQ(HistoryAt(*model, 18)->m_nAction, CQzHistory::ACTION_CHANGESHADE);
  EXPECT_EQ(HistoryAt(*model, 18)->m_nValue, 1);  // the value before the change
}

TEST_F(HistoryTest, UndoAndRedoAvailability) {
  EXPECT_TRUE(model->IsEmptyUndo() && model->IsEmptyRedo());
  Add();
  EXPECT_TRUE(!model->IsEmptyUndo() && model->IsEmptyRedo());
  EXPECT_EQ(replay.Undo(), 1);
  EXPECT_TRUE(model->IsEmptyUndo() && !model->IsEmptyRedo());
  // Undoing the creation takes the entity out of the model without freeing it, so that redo can
  // put the same object back.
  EXPECT_EQ(model->GetCountAllEtt(), 0);  // held by its create record
  EXPECT_EQ(replay.Redo(), 1);
  EXPECT_EQ(model->GetCountAllEtt(), 1);
  EXPECT_TRUE(!model->IsEmptyUndo() && model->IsEmptyRedo());
}

TEST_F(HistoryTest, DeleteWithHistoryHandsTheEntityToANewRecord) {
  CountedEntity* keep = Add();
  CountedEntity* e = Add();
  e->SetSelection(1);
  ASSERT_TRUE(e->IsSelection());
  const DWORD handle = e->m_nHandle;
  // Read before the deletion, because the look-ups by handle and by kind and index must both fail
  // afterwards.
  const LONG kind = e->m_nEttType, index = e->m_nIndex;
  ASSERT_EQ(model->m_arrHistory.GetSize(), 2);
  EXPECT_EQ(HistoryAt(*model, 1)->m_nAction, CQzHistory::ACTION_CREATE);
  EXPECT_EQ(HistoryAt(*model, 1)->m_nHandle, handle);
  EXPECT_EQ(HistoryAt(*model, 1)->m_pEtt, nullptr);  // the model owns it

  ASSERT_EQ(model->DeleteEtt(e, 0, 1, 1), 1);  // free is ignored: the record owns it
  ASSERT_EQ(model->m_arrHistory.GetSize(), 3);
  const CQzHistory* r = HistoryAt(*model, 2);
  EXPECT_EQ(r->m_nAction, CQzHistory::ACTION_DELETE);
  EXPECT_EQ(r->m_nHandle, handle);
  EXPECT_EQ(r->m_pEtt, e);
  EXPECT_TRUE(r->m_bOwnEtt);
  EXPECT_EQ(model->m_nHistoryIndex, 2);
  EXPECT_EQ(model->GetEtt(handle), nullptr);
  EXPECT_EQ(model->GetObjectByIndex(kind, index), nullptr);
  void* value = nullptr;
  // Both sides of the selection are checked: the model's map no longer lists the entity, and the
  // entity's own flag is cleared.
  EXPECT_FALSE(model->m_mapSelection.Lookup(e, value));
  EXPECT_FALSE(e->IsSelection());
  EXPECT_EQ(Live(), 2);  // alive, in its record
  EXPECT_EQ(model->GetEtt(keep->m_nHandle), keep);
}

TEST_F(HistoryTest, NewRecordFreesTheRedoTailWithTheEntitiesItHolds) {
  CountedEntity* a = Add();
  Add();
  CountedEntity* c = Add();
  model->DeleteEtt(c, 0, 1, 0);  // create a, create b, create c, delete c
  EXPECT_EQ(replay.Undo(), 1);   // c back in the model; its delete record lets go
  EXPECT_EQ(replay.Undo(), 1);   // c held by its create record
  EXPECT_EQ(replay.Undo(), 1);   // b held by its create record
  EXPECT_EQ(model->m_nHistoryIndex, 0);
  EXPECT_EQ(model->GetCountAllEtt(), 1);
  EXPECT_EQ(Live(), 3);

  // The current position is record 0, so the three records after it are dropped before the move is
  // added, which leaves two.
  model->AddHistory_ActionMove(a->m_nHandle, CVector(0, 1, 0));
  EXPECT_EQ(Live(), 1);  // b and c went with their records, each once
  ASSERT_EQ(model->m_arrHistory.GetSize(), 2);
  EXPECT_EQ(model->m_nHistoryIndex, 1);
  EXPECT_EQ(HistoryAt(*model, 1)->m_nAction, CQzHistory::ACTION_MOVE);
  EXPECT_TRUE(model->IsEmptyRedo());
}

TEST_F(HistoryTest, ClearingFreesHeldEntitiesAndKeepsTheGrouping) {
  Add();
  model->SetHistoryStart();
  // The deleted entity is now held by its delete record, while the first one is still in the
  // model; clearing may free only the former.
  model->DeleteEtt(Add(), 0, 1, 0);
  EXPECT_EQ(Live(), 2);
  model->ClearHistory();
  EXPECT_EQ(Live(), 1);
  EXPECT_EQ(model->m_arrHistory.GetSize(), 0);
  EXPECT_EQ(model->m_nHistoryIndex, -1);
  // The depth survives the clearing, so the end below still matches the start made before it.
  EXPECT_EQ(model->m_nHistoryNest, 1);
  EXPECT_TRUE(model->m_bHistoryGroupOpen);
  model->SetHistoryEnd();
  EXPECT_FALSE(model->m_bHistoryGroupOpen);
  Add();
  // The group closed without any record after the clearing, so the next record stands alone.
  EXPECT_EQ(qztest::HistoryFlags(*model), ".");
}

TEST_F(HistoryTest, OptionThirtyOneStopsRecording) {
  CountedEntity* a = Add();
  model->SetOption(1, qz::OPTION_NO_HISTORY);
  const DWORD h = a->m_nHandle;
  // With recording off, this start and its end must not mark the one record already there, which
  // the flags check below confirms.
  model->SetHistoryStart();
  model->AddHistory_ActionCreate(h);
  model->AddHistory_ActionMove(h, CVector(1, 0, 0));
  model->AddHistory_ActionRotate(h, CVector(), CVector(0, 0, 1), CDPoint(0, 1));
  model->AddHistory_ActionOneNode(h, CVector(), CVector(), 0);
  model->AddHistory_ActionCutback(h, CVector(), CVector(), 0);
  model->AddHistory_ActionDisconnect(a);
  model->AddHistory_ChangeCadinalPoint(h, 1);
  model->AddHistory_ChangShade(h, 1);
  model->AddHistory_ChangVisible(h, 1);
  model->AddHistory_ReCompose(h);
  model->AddHistory_ConnectCompChild(h, 1);
  model->AddHistory_DisconnectCompChild(h, 1);
  model->AddHistory_ChangeCutback(h, 0, CVector());
  model->AddHistory_ChangeCutbackLength(h, 0, 1.0);
  model->AddHistory_MoveOrgin(h, CVector(), CVector(), 0, CDPoint(1, 0));
  model->AddHistory_BetaAngle(h, 1.0);
  model->AddHistory_ChangeSection(h, nullptr);
  CountedEntity* b = Add();  // added without a record
  // A record that is refused is freed by this pointer. If the model took it as well, it would be
  // freed twice.
  auto own = std::make_unique<CQzHistory>();
  own->ActionCreate(h);
  model->AddHistory(own.get());  // not taken: it stays ours
  model->SetHistoryEnd();
  EXPECT_EQ(qztest::HistoryFlags(*model), ".");

  // With recording off, deleting with history falls back to free.
  CountedEntity* freed = Add();
  EXPECT_EQ(model->DeleteEtt(freed, 0, 1, 1), 1);
  EXPECT_EQ(Live(), 2);
  // With no record to hold the entity and free given as 0, the model only lets go of it, so the
  // test deletes it at the end.
  EXPECT_EQ(model->DeleteEtt(b, 0, 1, 0), 1);
  EXPECT_EQ(Live(), 2);  // left to us
  EXPECT_TRUE(b->m_bDisconnected);
  EXPECT_EQ(model->m_arrHistory.GetSize(), 1);
  delete b;

  model->SetOption(0, qz::OPTION_NO_HISTORY);
  model->AddHistory_ActionMove(h, CVector(1, 0, 0));
  EXPECT_EQ(model->m_arrHistory.GetSize(), 2);
}

// Random editing with undo, redo and truncation: every live entity is either
// in the model or held by exactly one record, never both; the sanitiser
// build also sees that nothing is freed twice.
TEST_F(HistoryTest, OwnershipStaysSingleThroughRandomEditing) {
  // A fixed seed makes every run repeat the same sequence, so a failing step number can be
  // reproduced.
  std::mt19937 rng(14);
  // Needs n above zero, which is why the cases that choose an entity check for an empty model
  // first.
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::vector<CountedEntity*> inModel;
  // Rebuilt after every step, because undo, redo, deletion and clearing can leave earlier pointers
  // stale.
  auto refresh = [&] {
    inModel.clear();
    for (auto [handle, value] : qz::Entries(model->m_mapEtt)) inModel.push_back(static_cast<CountedEntity*>(value));
  };
  for (int step = 0; step < 3000; ++step) {
    SCOPED_TRACE(step);
    switch (pick(20)) {
      case 0:
      case 1:
      case 2:
      case 3:
        // About one addition in four goes unrecorded, so the model also holds entities that no
        // create record knows.
        Add(pick(4) != 0);
        break;
      case 4:
      case 5:
      case 6:
        if (!inModel.empty()) {
          CountedEntity* e = inModel[pick(static_cast<int>(inModel.size()))];
          const int free = pick(2);
          // Ownership after the deletion depends on this option: with recording on, a record takes
          // the entity whatever free says.
          const bool recorded = model->IsOption(qz::OPTION_NO_HISTORY) == 0;
          ASSERT_EQ(model->DeleteEtt(e, 0, 1, free), 1);
          if (!recorded && free == 0) delete e;  // left to the caller
        }
        break;
      case 7:
        if (!inModel.empty()) model->DeleteEtt(inModel[pick(static_cast<int>(inModel.size()))], 0, 0, 1);
        break;
      case 8:
      case 9:
        // Starts and ends are drawn independently, so deep nesting, ends without a start and
        // groups left open all occur.
        model->SetHistoryStart();
        break;
      case 10:
      case 11:
        model->SetHistoryEnd();
        break;
      case 12:
      case 13:
      case 14:
        replay.Undo();
        break;
      case 15:
      case 16:
        replay.Redo();
        break;
      case 17:
        if (!inModel.empty()) model->AddHistory_ActionMove(inModel[0]->m_nHandle, CVector(1, 0, 0));
        break;
      case 18:
        model->SetOption(model->IsOption(qz::OPTION_NO_HISTORY) != 0 ? 0 : 1, qz::OPTION_NO_HISTORY);
        break;
      case 19:
        // Emptying the model comes up in about one step of 200, which leaves time for a long
        // history to build up in between.
        if (pick(10) == 0) model->RemoveAllData(0);
        break;
    }
    refresh();
    const std::set<CQzEntityObj*> modelSet(inModel.begin(), inModel.end());
    std::set<CQzEntityObj*> held;
    for (int i = 0; i < model->m_arrHistory.GetSize(); ++i) {
      const CQzHistory* r = HistoryAt(*model, i);
      if (r->m_nAction == CQzHistory::ACTION_DELETE || r->m_nAction == CQzHistory::ACTION_CREATE) {
        // In create and delete records the pointer is set exactly while the record owns the
        // entity. Other kinds are left out because a disconnect record points at an entity it does
        // not own.
        ASSERT_EQ(r->m_pEtt != nullptr, r->m_bOwnEtt != FALSE);
      }
      if (!r->m_bOwnEtt) continue;
      ASSERT_EQ(modelSet.count(r->m_pEtt), 0u) << "record " << i << " owns an entity of the model";
      ASSERT_TRUE(held.insert(r->m_pEtt).second) << "two records own one entity";
      ASSERT_TRUE(r->m_pEtt->m_bDisconnected);
    }
    // The two sets do not overlap, so their sizes must add up to the live count. A leaked entity
    // would make the count larger, and one freed too early would make it smaller.
    ASSERT_EQ(Live(), static_cast<int>(modelSet.size() + held.size()));
    // The index is -1 when there is nothing to undo, and otherwise it names the last record in
    // effect.
    ASSERT_GE(model->m_nHistoryIndex, -1);
    ASSERT_LT(model->m_nHistoryIndex, model->m_arrHistory.GetSize());
  }
  // A few groups, undone and redone, have run.
  EXPECT_GT(model->m_arrHistory.GetSize(), 0);
}

}  // namespace
