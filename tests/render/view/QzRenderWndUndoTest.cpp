// The view's undo and redo replay on real entities of a model with history
// on: steps and groups, entities taken out and added back with the records
// that hold them, component children, every value record in both
// directions, disconnections taken back, the optimiser's splits and merges,
// the notice to the host, and the stores that follow the model.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/QzEttComponent.h"
#include "frame/component/QzOptimizing.h"
#include "frame/entity/QzBlock.h"
#include "frame/entity/QzBlockManager.h"
#include "frame/entity/QzDrawingOption.h"
#include "frame/manager/QzHistory.h"
#include "frame/manager/SnapPointStore.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/afx/MapEntries.h"
#include "platform/win/Message.h"
#include "tests/render/support/ViewHost.h"
#include "tests/support/ExpectVector.h"
#include "tests/support/TestConnection.h"

namespace {

using qztest::HostWindow;

// Sent to the host window after a replay that changed something; its wParam carries the number of
// selected entities, which is what the notice test reads.
const UINT kSelectionNotice = WM_USER + 110;

// The cast is unchecked and i must lie inside the array. Undone records stay in the array, so
// Record(m, 0) is still valid when the history index is -1.
CQzHistory* Record(const CQzEttManage& m, int i) { return static_cast<CQzHistory*>(m.m_arrHistory.GetAt(i)); }

// An entity whose moves are logged by name, for the order of a group.
class LoggedEntity : public CQzEntityObj {
 public:
  // The log is borrowed, so it has to be alive whenever the entity is moved; several entities
  // share one log, which is what makes their relative order visible.
  LoggedEntity(CQzEttManage* model, std::string name, std::vector<std::string>* log)
      : CQzEntityObj(model), m_sName(std::move(name)), m_pLog(log) {}
  void GetRange(CCubeRange& range) override { range.Apply(m_vAt); }
  // Undo and redo of a move record both arrive here, so the log gains one name per replayed
  // record. Recording a move with AddHistory_ActionMove does not call it, so the log stays empty
  // until the first replay.
  void Move(const CVector& v) override {
    m_vAt += v;
    m_pLog->push_back(m_sName);
  }
  CVector m_vAt;
  std::string m_sName;
  std::vector<std::string>* m_pLog;
};

// A component with no composition of its own.
class PlainComponent : public CQzEttComponent {
 public:
  explicit PlainComponent(CQzEttManage* model) : CQzEttComponent(model) {}
  // Counts the call instead of building anything, so a test can tell how often the replay composed
  // the component, and its children stay exactly as the test attached them.
  void ComposeComponent(int) override { ++m_nComposed; }
  int m_nComposed = 0;
};

// A view of a model in a host window; the view deletes the model.
struct Replay {
  Replay() {
    model = new qztest::CountedModel;
    view = qztest::OpenView(model, window);
    // The two sections differ in their first two dimensions (0.3, 0.3 against 0.2, 0.4). The
    // section case of the value records tells them apart by JW2 and would stop at its ASSERT_NE if
    // that were equal.
    section = model->AddSection("H-300", SECTION_HB, 0.3, 0.3, 0.02, 0.01);
    other = model->AddSection("H-400", SECTION_HB, 0.2, 0.4, 0.02, 0.01);
  }
  CQzEttJoint* Node(const CVector& at) {
    auto* j = new CQzEttJoint(++nodes, at);
    // The first flag of 1 writes a create record, while entities filed with 0 leave the history
    // alone. A test that wants its own change at record 0 therefore calls ClearHistory after
    // building its members.
    model->AddEtt(j, 1, 1);
    return j;
  }
  CQzEttElement* Member(CQzEttJoint* a, CQzEttJoint* b) {
    auto* e = new CQzEttElement(++members, a, b);
    model->AddEtt(e, 1, 1);
    // The 0 keeps the section out of the history, so a member built from two existing joints adds
    // just its create record.
    e->SetSection(section, 0);
    e->CreateSection3D();
    return e;
  }
  // Writes three create records: two joints and the member. C++ leaves open which argument is
  // evaluated first, so no test may rely on which end has the lower joint number.
  CQzEttElement* Member(const CVector& a, const CVector& b) { return Member(Node(a), Node(b)); }
  // Index of the newest record in force, -1 when none is. Records from Index() + 1 to Size() - 1
  // are the redo tail: with four records and the last three undone, the index is 0 and the tail is
  // 1 to 3.
  LONG Index() const { return model->m_nHistoryIndex; }
  LONG Size() const { return static_cast<LONG>(model->m_arrHistory.GetSize()); }
  // Compares the pointer found under the handle, not just its presence, because another entity may
  // have taken the same handle meanwhile. It reads e, so e must not have been freed; where that
  // can happen the tests look up a saved handle instead.
  bool InModel(const CQzEntityObj* e) const { return e->m_nHandle != 0 && model->GetEtt(e->m_nHandle) == e; }
  // Walks the whole tree rather than asking a map, so it catches an entity that was filed again
  // under its handle but not put back into the tree.
  bool InTree(const CQzEntityObj* e) const {
    CMapPtrToPtr all;
    model->m_TreeRoot.GetEntityObjAll(&all);
    for (auto [key, value] : qz::Entries(all)) {
      if (value == e) return true;
    }
    return false;
  }
  // The index must lead back to this very entity; a different entity of the same kind filed under
  // that index counts as absent.
  bool InKindMap(const CQzEntityObj* e) const {
    return model->GetObjectByIndex(e->m_nEttType, e->m_nIndex) == e;
  }
  // A block name that finds no block gives false rather than a null access.
  bool InBlock(const CQzEntityObj* e) const {
    CQzBlock* block = model->m_pBlockManager->FindABlock(e->m_sBlockName);
    return block != nullptr && block->IsExist(e);
  }
  // Returns the wParam of each notice received since the last call, oldest first. The list is
  // emptied on the way out, so calling it and ignoring the result discards whatever earlier steps
  // sent.
  std::vector<WPARAM> Notices() {
    // Repeated until a round handles nothing, since handling one message can post another and a
    // notice still in the queue would be missed.
    while (qz::PumpMessages() > 0) {
    }
    std::vector<WPARAM> got;
    for (const qztest::WindowMessage& m : window.messages) {
      if (m.message == kSelectionNotice) got.push_back(m.wParam);
    }
    window.messages.clear();
    return got;
  }

  // Declared before the view on purpose: members are destroyed in reverse order, so the view, and
  // the model it deletes, go while the window still exists.
  HostWindow window;
  CQzEttManage* model;
  std::unique_ptr<CQzRenderWnd> view;
  CQzSection* section;
  CQzSection* other;
  LONG nodes = 0;
  LONG members = 0;
};

TEST(Undo, AMoveUndoneRedoneAndUndoneAgain) {
  Replay r;
  CQzEttJoint* j = r.Node(CVector(1, 2, 3));
  r.model->ClearHistory();
  // The test makes the move and the history call merely notes it. From here x runs 5, 1, 5, 1; the
  // last undo would go wrong if a replay left the recorded vector reversed.
  j->Move(CVector(4, 0, 0));
  r.model->AddHistory_ActionMove(j->m_nHandle, CVector(4, 0, 0));
  r.view->OnUnDo(0);
  qztest::ExpectNear(j->GetPoint(), CVector(1, 2, 3));
  EXPECT_EQ(-1, r.Index());
  r.view->OnReDo(0);
  qztest::ExpectNear(j->GetPoint(), CVector(5, 2, 3));
  qztest::ExpectNear(Record(*r.model, 0)->m_vMove, CVector(4, 0, 0));  // as recorded
  EXPECT_EQ(0, r.Index());
  r.view->OnUnDo(0);
  qztest::ExpectNear(j->GetPoint(), CVector(1, 2, 3));
}

TEST(Undo, AGroupGoesBackNewestFirstAndForwardOldestFirst) {
  Replay r;
  std::vector<std::string> log;
  LoggedEntity* e[3];
  const char* names[3] = {"a", "b", "c"};
  for (int i = 0; i < 3; ++i) {
    e[i] = new LoggedEntity(r.model, names[i], &log);
    r.model->AddEtt(e[i], 0, 0);
  }
  // Record 0 lies outside the group, which takes 1 to 3. An undo that ran past the group's start
  // would log "a" a second time and leave the index at -1 instead of 3 - 3 = 0.
  r.model->AddHistory_ActionMove(e[0]->m_nHandle, CVector(9, 0, 0));  // a single step before the group
  r.model->SetHistoryStart();
  for (LoggedEntity* x : e) r.model->AddHistory_ActionMove(x->m_nHandle, CVector(1, 0, 0));
  r.model->SetHistoryEnd();
  ASSERT_EQ(3, r.Index());

  r.view->OnUnDo(0);
  EXPECT_EQ((std::vector<std::string>{"c", "b", "a"}), log);
  EXPECT_EQ(0, r.Index()) << "lowered by 3";
  log.clear();
  r.view->OnReDo(0);
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), log);
  EXPECT_EQ(3, r.Index());
  log.clear();
  r.view->OnReDo(0);
  EXPECT_TRUE(log.empty()) << "nothing to redo";
  EXPECT_EQ(3, r.Index());
}

TEST(Undo, ARedoGroupWithoutItsEndStopsAtTheLastRecord) {
  Replay r;
  std::vector<std::string> log;
  auto* e = new LoggedEntity(r.model, "e", &log);
  r.model->AddEtt(e, 0, 0);
  for (int i = 0; i < 3; ++i) r.model->AddHistory_ActionMove(e->m_nHandle, CVector(1, 0, 0));
  Record(*r.model, 1)->m_bStart = TRUE;  // a group that never ends
  // Set by hand so that only record 0 counts as done. The redo then starts at record 1, finds the
  // start flag, meets no end and has to stop at record 2, the last: two moves, index 2.
  r.model->m_nHistoryIndex = 0;
  r.view->OnReDo(0);
  EXPECT_EQ(2, r.Index());
  EXPECT_EQ(2u, log.size());
  r.model->m_nHistoryIndex = -7;  // a damaged index moves nothing
  r.view->OnReDo(0);
  r.view->OnUnDo(0);
  EXPECT_EQ(-7, r.Index());
  // A valid index again, that of the last of the three records, before the model and its history
  // are torn down.
  r.model->m_nHistoryIndex = 2;
}

TEST(Undo, ARecordWithBothFlagsIsOneStep) {
  Replay r;
  std::vector<std::string> log;
  auto* e = new LoggedEntity(r.model, "e", &log);
  r.model->AddEtt(e, 0, 0);
  r.model->AddHistory_ActionMove(e->m_nHandle, CVector(1, 0, 0));
  // Start and end around a single record put both flags on record 1. A replay that looked for the
  // other flag only in neighbouring records would run on: the second undo into record 0, giving
  // -1, or the redo into record 2.
  r.model->SetHistoryStart();
  r.model->AddHistory_ActionMove(e->m_nHandle, CVector(2, 0, 0));
  r.model->SetHistoryEnd();
  r.model->AddHistory_ActionMove(e->m_nHandle, CVector(3, 0, 0));
  ASSERT_TRUE(Record(*r.model, 1)->m_bStart && Record(*r.model, 1)->m_bEnd);
  r.view->OnUnDo(0);
  r.view->OnUnDo(0);
  EXPECT_EQ(0, r.Index());
  EXPECT_EQ(2u, log.size());
  r.view->OnReDo(0);
  EXPECT_EQ(1, r.Index()) << "redone alone";
}

TEST(Undo, ADeleteAndItsCreateLeaveTheEntityHeldByTheCreateRecord) {
  Replay r;
  CQzEttJoint* j = r.Node(CVector(1, 1, 1));
  const DWORD handle = j->m_nHandle;
  // Selected before the delete, so that the undo can be seen to bring the entity back unselected.
  j->SetSelection(1);
  ASSERT_EQ(1, r.model->DeleteEtt(j, 0, 1, 0));
  ASSERT_EQ(2, r.Size());
  // While the joint is out of the model exactly one record holds it, and a record lets go as soon
  // as the joint is back. The pointer thus passes from the delete record to the model, then to the
  // create record, and the same way back on redo.
  r.view->OnUnDo(0);
  EXPECT_EQ(j, r.model->GetEtt(handle)) << "the delete taken back";
  EXPECT_EQ(nullptr, Record(*r.model, 1)->m_pEtt);
  EXPECT_FALSE(j->IsSelection());
  r.view->OnUnDo(0);
  EXPECT_EQ(nullptr, r.model->GetEtt(handle));
  EXPECT_EQ(j, Record(*r.model, 0)->m_pEtt) << "held by the create record";
  EXPECT_TRUE(Record(*r.model, 0)->m_bOwnEtt);
  EXPECT_EQ(-1, r.Index());
  r.view->OnReDo(0);
  r.view->OnReDo(0);
  EXPECT_EQ(nullptr, r.model->GetEtt(handle));
  EXPECT_EQ(j, Record(*r.model, 1)->m_pEtt) << "deleted again, held by the delete record";
  EXPECT_EQ(nullptr, Record(*r.model, 0)->m_pEtt);
}

TEST(Undo, AReferencedFileEntityIsNeverHeldWhileInTheModel) {
  Replay r;
  auto* j = new CQzEttJoint(7, CVector());
  // The file index makes the model refuse the deletion that undoing the create asks for. The
  // record must then not keep the pointer, or the joint would be held by the model and by the
  // history at once.
  j->m_nFileIndex = 1;
  r.model->AddEtt(j, 1, 1);
  r.view->OnUnDo(0);
  EXPECT_TRUE(r.InModel(j)) << "the deletion is refused";
  EXPECT_EQ(nullptr, Record(*r.model, 0)->m_pEtt);
  EXPECT_EQ(-1, r.Index()) << "the record still counts";
  r.view->OnReDo(0);
  EXPECT_TRUE(r.InModel(j)) << "a record without its entity is skipped";
  EXPECT_EQ(0, r.Index());
}

TEST(Undo, AMissingEntityIsSkippedAndStillMovesTheIndex) {
  Replay r;
  // Neither handle belongs to an entity. Both records are stepped over, the index going 1, 0, -1,
  // since an index that stood still would block every older step behind them; the skipped move
  // also keeps its vector as recorded.
  r.model->AddHistory_ActionMove(0x7777, CVector(1, 0, 0));
  r.model->AddHistory_BetaAngle(0x7778, 10.0);
  r.view->OnUnDo(0);
  r.view->OnUnDo(0);
  EXPECT_EQ(-1, r.Index());
  qztest::ExpectNear(Record(*r.model, 0)->m_vMove, CVector(1, 0, 0));
  r.view->OnReDo(0);
  EXPECT_EQ(0, r.Index());
}

TEST(Undo, ConnectChildRecordsDetachAndAttachAgain) {
  Replay r;
  CQzEttJoint* child = r.Node(CVector());
  auto* component = new PlainComponent(r.model);
  r.model->SetHistoryStart();
  r.model->AddEtt(component, 1, 0);
  component->AttachEtt(child, 0, 0);
  r.model->AddHistory_ConnectCompChild(child->m_nHandle, component->m_nHandle);
  r.model->SetHistoryEnd();
  // Record 0 created the child, record 1 the component, and this one, 2, connects them. Undo runs
  // backwards, so the child is detached before its component leaves; redo runs forwards, so the
  // component is back before the child is attached.
  const LONG connect = r.Index();

  r.view->OnUnDo(0);
  EXPECT_EQ(CQzHistory::ACTION_DISCONNECTCOMPCHILD, Record(*r.model, connect)->m_nAction);
  EXPECT_EQ(0u, child->m_nParent);
  EXPECT_EQ(component, Record(*r.model, connect - 1)->m_pEtt) << "the component taken out";
  EXPECT_EQ(0, component->GetEntityCount());

  r.view->OnReDo(0);
  EXPECT_TRUE(r.InModel(component));
  EXPECT_EQ(CQzHistory::ACTION_CONNECTCOMPCHILD, Record(*r.model, connect)->m_nAction);
  EXPECT_EQ(component->m_nHandle, child->m_nParent) << "attached to the component the group brought back";
  EXPECT_EQ(1, component->GetEntityCount());
}

TEST(Undo, ARecomposeRecordComposesInBothDirections) {
  Replay r;
  auto* component = new PlainComponent(r.model);
  r.model->AddEtt(component, 0, 0);
  // A recompose has no inverse, so undo and redo each compose once and the count goes 1, 2.
  r.model->AddHistory_ReCompose(component->m_nHandle);
  r.view->OnUnDo(0);
  EXPECT_EQ(1, component->m_nComposed);
  r.view->OnReDo(0);
  EXPECT_EQ(2, component->m_nComposed);
}

TEST(Undo, DisconnectChildWithoutAComponentToAttachTo) {
  struct Case {
    const char* name;
    bool secondNamesComponent;
    bool attached;
  };
  for (const Case& c : {Case{"second handle names nothing", false, false}, Case{"second handle", true, true}}) {
    SCOPED_TRACE(c.name);
    Replay r;
    CQzEttJoint* child = r.Node(CVector());
    auto* component = new PlainComponent(r.model);
    r.model->AddEtt(component, 0, 0);
    r.model->ClearHistory();
    // The child was never attached; the record alone claims it was. Undoing it attaches the child
    // if the second handle finds the component, and the action turns into a connect. With 0x9999
    // nothing is attached and the action stays, though the index still drops to -1.
    r.model->AddHistory_DisconnectCompChild(child->m_nHandle, c.secondNamesComponent ? component->m_nHandle : 0x9999);
    r.view->OnUnDo(0);
    EXPECT_EQ(-1, r.Index());
    EXPECT_EQ(c.attached ? component->m_nHandle : 0u, child->m_nParent);
    EXPECT_EQ(c.attached ? CQzHistory::ACTION_CONNECTCOMPCHILD : CQzHistory::ACTION_DISCONNECTCOMPCHILD,
              Record(*r.model, 0)->m_nAction);
  }
}

TEST(Undo, ValueRecordsSwapBothWays) {
  struct Case {
    const char* name;
    std::function<double(CQzEttElement&)> read;
    std::function<void(Replay&, CQzEttElement&)> change;  // records the change and makes it
  };
  const Case cases[] = {
      {"beta angle", [](CQzEttElement& e) { return e.GetBetaAngleDegree(); },
       [](Replay& r, CQzEttElement& e) {
         // The record takes the earlier value, so it has to be written before the setter runs. The
         // cases whose setter is given a final 1 need no such call, as the setter writes the
         // record itself.
         r.model->AddHistory_BetaAngle(e.m_nHandle, e.GetBetaAngleDegree());
         e.SetBetaAngle(30.0);
       }},
      {"cardinal point", [](CQzEttElement& e) { return static_cast<double>(e.GetCardinalPoint()); },
       [](Replay&, CQzEttElement& e) { e.SetCardinalPoint(e.GetCardinalPoint() == 2 ? 8 : 2, 1); }},
      {"shade", [](CQzEttElement& e) { return static_cast<double>(e.IsShade()); },
       [](Replay&, CQzEttElement& e) { e.SetShade(e.IsShade() ? 0 : 1, 1); }},
      {"visibility", [](CQzEttElement& e) { return static_cast<double>(e.IsVisible()); },
       [](Replay&, CQzEttElement& e) { e.SetVisible(0, 1); }},
      {"cut vector", [](CQzEttElement& e) { return e.GetOvCutback(TRUE).x * 10 + e.GetOvCutback(TRUE).z; },
       [](Replay&, CQzEttElement& e) { e.SetOvCutback(TRUE, CVector(0.6, 0, 0.8), 1); }},
      // The setter writes a length record and a cutback record in one group:
      // redo must not add the cutback's distance to the length set again.
      {"cutback length", [](CQzEttElement& e) { return e.GetLengthCutback(FALSE); },
       [](Replay&, CQzEttElement& e) { e.SetLengthCutback(FALSE, 0.25, 1); }},
      {"cutback length at the start", [](CQzEttElement& e) { return e.GetLengthCutback(TRUE); },
       [](Replay&, CQzEttElement& e) { e.SetLengthCutback(TRUE, 0.4, 1); }},
      {"section", [](CQzEttElement& e) { return e.GetSection() == nullptr ? 0.0 : e.GetSection()->JW2; },
       [](Replay& r, CQzEttElement& e) { e.SetSection(r.other, 1); }},
      {"origin move", [](CQzEttElement& e) { return e.GetPosEnd(FALSE, FALSE).y * 100 + e.GetPosEnd(FALSE, FALSE).x; },
       [](Replay& r, CQzEttElement& e) {
         // A quarter turn about z through the start, then a move.
         r.model->AddHistory_MoveOrgin(e.m_nHandle, CVector(0, 0, 1), CVector(), 2, CDPoint(0.0, 1.0));
         e.MoveOrigin(CVector(0, 0, 1), CVector(), 2, CDPoint(0.0, 1.0));
       }},
      {"rotation", [](CQzEttElement& e) { return e.GetPosEnd(FALSE, FALSE).y * 100 + e.GetPosEnd(FALSE, FALSE).x; },
       [](Replay& r, CQzEttElement& e) {
         // Cosine and sine of the angle, here 90 degrees. The reading weighs y by 100 because the
         // turn takes the end from the x axis to the y axis: with a plain sum (4, 0) and (0, 4)
         // would both read 4 and the change would go unseen.
         const CDPoint quarter(0.0, 1.0);
         r.model->AddHistory_ActionRotate(e.m_nHandle, CVector(), CVector(0, 0, 1), quarter);
         e.Rotate(CVector(), CVector(0, 0, 1), quarter);
       }},
      {"one end moved", [](CQzEttElement& e) { return e.GetPosEnd(FALSE, FALSE).x; },
       [](Replay& r, CQzEttElement& e) {
         CVector to(6, 0, 0);
         // The end's old position is read for the record first; after MoveOnePoint it would
         // already be 6 and the undo would have nothing to go back to.
         r.model->AddHistory_ActionOneNode(e.m_nHandle, e.GetPosEnd(FALSE, FALSE), to, 0);
         e.MoveOnePoint(e.GetPosEnd(FALSE, FALSE), to, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Replay r;
    CQzEttElement* e = r.Member(CVector(0, 0, 0), CVector(4, 0, 0));
    // Drops the three create records of the member and its joints, so that one undo must bring the
    // index to -1, also where the change wrote several records in one group.
    r.model->ClearHistory();
    const double before = c.read(*e);
    c.change(r, *e);
    const double after = c.read(*e);
    // Without a visible change the checks below would pass even if the replay did nothing.
    ASSERT_NE(before, after);
    const LONG size = r.Size();
    ASSERT_GT(size, 0);
    r.view->OnUnDo(0);
    EXPECT_NEAR(before, c.read(*e), 1e-9) << "undone";
    EXPECT_EQ(-1, r.Index());
    r.view->OnReDo(0);
    EXPECT_NEAR(after, c.read(*e), 1e-9) << "redone";
    r.view->OnUnDo(0);
    EXPECT_NEAR(before, c.read(*e), 1e-9) << "undone again";
    r.view->OnReDo(0);
    EXPECT_NEAR(after, c.read(*e), 1e-9) << "redone again";
    EXPECT_EQ(size, r.Size()) << "the replay records nothing";
  }
}

TEST(Undo, ARecordHoldsTheEarlierValueAgainAfterRedo) {
  Replay r;
  CQzEttElement* e = r.Member(CVector(0, 0, 0), CVector(4, 0, 0));
  r.model->ClearHistory();
  // The record and the member exchange values at each replay: the record holds 0, then 45 after
  // the undo, then 0 after the redo. It has whichever value the member does not, which is what
  // lets the same record serve both directions.
  r.model->AddHistory_BetaAngle(e->m_nHandle, 0.0);
  e->SetBetaAngle(45.0);
  r.view->OnUnDo(0);
  EXPECT_DOUBLE_EQ(45.0, Record(*r.model, 0)->m_dValue) << "the undone value";
  r.view->OnReDo(0);
  EXPECT_DOUBLE_EQ(45.0, e->GetBetaAngleDegree());
  EXPECT_DOUBLE_EQ(0.0, Record(*r.model, 0)->m_dValue) << "the earlier value again";
}

TEST(Undo, ASectionMergeTakenBackRestoresTheSubMembersEverywhere) {
  Replay r;
  // A braced list is evaluated left to right, so the joints are numbered along the line at x = 0,
  // 4 and 8, and the two members meet at the middle one.
  CQzEttJoint* n[3] = {r.Node(CVector(0, 0, 0)), r.Node(CVector(4, 0, 0)), r.Node(CVector(8, 0, 0))};
  CQzEttElement* a = r.Member(n[0], n[1]);
  CQzEttElement* b = r.Member(n[1], n[2]);
  const LONG ia = a->m_nIndex;
  r.model->ClearHistory();
  CQzOptimizing::CElementArray run;
  run.Add(a);
  run.Add(b);
  r.model->m_pOptimizing->MergeSectionArr(run, 0);
  ASSERT_FALSE(r.InModel(a));
  ASSERT_FALSE(r.InTree(a));

  r.view->OnUnDo(0);
  // The replay has to file a member again in four places: under its handle, under its kind and
  // index, in its block and in the tree. Each is checked by itself, as one can be missed while the
  // others are right.
  for (CQzEttElement* e : {a, b}) {
    EXPECT_TRUE(r.InModel(e));
    EXPECT_TRUE(r.InKindMap(e));
    EXPECT_TRUE(r.InBlock(e));
    EXPECT_TRUE(r.InTree(e)) << "tree walks and the snapping see it again";
    EXPECT_FALSE(e->m_bDisconnected);
  }
  EXPECT_EQ(ia, a->m_nIndex);
  EXPECT_EQ(2, r.model->GetCount(ENT_ELEMENT));
  r.view->OnReDo(0);
  EXPECT_FALSE(r.InModel(a));
  EXPECT_EQ(1, r.model->GetCount(ENT_ELEMENT));
}

TEST(Undo, ADisconnectionTakenBackIntoATakenIndexGetsTheNextFreeOne) {
  Replay r;
  CQzEttElement* a = r.Member(CVector(0, 0, 0), CVector(4, 0, 0));
  const LONG index = a->m_nIndex;
  r.model->AddHistory_ActionDisconnect(a);
  r.model->DisconnectEtt(a);
  // Another member takes its index meanwhile (filed without a record).
  auto* b = new CQzEttElement(index, CVector(0, 1, 0), CVector(4, 1, 0));
  r.model->AddEtt(b, 0, 0);
  ASSERT_EQ(index, b->m_nIndex);
  // And a joint takes its handle.
  const DWORD handle = a->m_nHandle;
  auto* j = new CQzEttJoint(99, CVector(9, 9, 9));
  j->m_nHandle = handle;
  r.model->AddEtt(j, 0, 0);
  ASSERT_EQ(handle, j->m_nHandle);
  r.view->OnUnDo(0);
  EXPECT_TRUE(r.InModel(a));
  EXPECT_EQ(j, r.model->GetEtt(handle)) << "the holder of the handle keeps it";
  EXPECT_NE(handle, a->m_nHandle);
  EXPECT_EQ(b, r.model->GetElement(index)) << "the holder of the index stays filed";
  EXPECT_NE(index, a->m_nIndex);
  EXPECT_EQ(a, r.model->GetElement(a->m_nIndex));
  // Done again: out of the model (the member owns itself through nobody, the test frees it).
  r.view->OnReDo(0);
  EXPECT_FALSE(r.InModel(a));
  EXPECT_EQ(b, r.model->GetElement(index));
  // The history goes first, so that no record still points to the member when it is freed.
  // Clearing does not free it, since a disconnect record does not own its entity.
  r.model->ClearHistory();
  delete a;
}

TEST(Undo, ASplitAndAMergeWithTheirJointChanges) {
  Replay r;
  CQzEttJoint* n1 = r.Node(CVector(0, 0, 0));
  CQzEttJoint* n2 = r.Node(CVector(4, 0, 0));
  CQzEttElement* member = r.Member(n1, n2);
  r.model->ClearHistory();
  // One step, as the selection's commands group it.
  r.model->SetHistoryStart();
  // Split at half its length: the member keeps its start and now ends at a new joint at (2, 0, 0),
  // and a second member covers the rest up to n2.
  r.model->m_pOptimizing->SplitElement(member, 0.5, -1);
  r.model->SetHistoryEnd();
  CQzEttJoint* middle = member->GetJointEnd();
  ASSERT_NE(middle, n2);
  r.view->OnUnDo(0);
  EXPECT_EQ(n2, member->GetJointEnd()) << "back on its old joint";
  qztest::ExpectNear(member->GetPosEnd(FALSE, FALSE), CVector(4, 0, 0));
  EXPECT_EQ(1, r.model->GetCount(ENT_ELEMENT));
  r.view->OnReDo(0);
  EXPECT_EQ(middle, member->GetJointEnd()) << "on the new joint again";
  qztest::ExpectNear(member->GetPosEnd(FALSE, FALSE), CVector(2, 0, 0));
  EXPECT_EQ(2, r.model->GetCount(ENT_ELEMENT));

  // The two halves merged again and the merge replayed.
  r.model->ClearHistory();
  CQzEttElement* half = nullptr;
  // The model has exactly two members here, so whichever is not the original is the other half.
  for (auto [key, value] : qz::Entries(r.model->m_mapEttType[ENT_ELEMENT])) {
    if (value != member) half = static_cast<CQzEttElement*>(value);
  }
  ASSERT_NE(half, nullptr);
  CQzOptimizing::CElementArray both;
  both.Add(member);
  both.Add(half);
  r.model->SetHistoryStart();
  r.model->m_pOptimizing->MergeElement(both);
  r.model->SetHistoryEnd();
  ASSERT_EQ(n2, member->GetJointEnd());
  r.view->OnUnDo(0);
  EXPECT_EQ(middle, member->GetJointEnd());
  EXPECT_TRUE(r.InModel(half));
  EXPECT_TRUE(r.InModel(middle));
  r.view->OnReDo(0);
  EXPECT_EQ(n2, member->GetJointEnd());
  qztest::ExpectNear(member->GetPosEnd(FALSE, FALSE), CVector(4, 0, 0));
  EXPECT_FALSE(r.InModel(half));
}

// Taking a connection out during the replay resets none of its members:
// the records of its placement give them what they had, and nothing new
// is recorded (a record would drop the redo tail being replayed).
TEST(Undo, AConnectionTakenOutByTheReplayLeavesItsMembersToTheRecords) {
  Replay r;
  CQzEttElement* main = r.Member(CVector(0, 0, 0), CVector(0, 0, 4));
  CQzEttElement* beam = r.Member(CVector(0, 0, 4), CVector(4, 0, 4));
  // Set without a record before the connection is placed. A reset on taking the connection out
  // would lose this 0.05, and no record could bring it back.
  beam->SetLengthCutback(TRUE, 0.05, 0);  // its own
  auto* connection = new qztest::TestConnection(r.model);
  r.model->SetHistoryStart();
  ASSERT_TRUE(qztest::PlaceConnection(*r.model, connection, main, beam, 1));
  // What the connection cut, recorded as the compositions record it.
  r.model->AddHistory_ChangeCutbackLength(beam->m_nHandle, 1, beam->GetLengthCutback(TRUE));
  beam->SetLengthCutback(TRUE, 0.15, 0);
  r.model->SetHistoryEnd();
  const LONG size = r.Size();
  const DWORD handle = connection->m_nHandle;

  r.view->OnUnDo(0);
  EXPECT_EQ(nullptr, r.model->GetEtt(handle));
  EXPECT_EQ(0.05, beam->GetLengthCutback(TRUE)) << "its own cutback, not a reset";
  EXPECT_EQ(size, r.Size()) << "without a record: the redo tail stays";
  r.view->OnReDo(0);
  EXPECT_EQ(connection, r.model->GetEtt(handle));
  EXPECT_EQ(0.15, beam->GetLengthCutback(TRUE));
  r.view->OnUnDo(0);
  EXPECT_EQ(nullptr, r.model->GetEtt(handle));
  EXPECT_EQ(0.05, beam->GetLengthCutback(TRUE));
  EXPECT_EQ(size, r.Size());
  // Recording is held off during a replay. Were either flag left set, later edits would not be
  // treated as ordinary, recorded ones.
  EXPECT_EQ(0, r.model->IsOption(qz::OPTION_NO_HISTORY)) << "recording on again";
  EXPECT_FALSE(r.model->m_bHistoryReplaying);
}

TEST(Undo, OnAllUndoAndTheNotice) {
  Replay r;
  r.model->ClearHistory();
  r.view->OnAllUndo(1);
  EXPECT_EQ(-1, r.Index());
  EXPECT_TRUE(r.Notices().empty()) << "nothing undone, nothing told";

  CQzEttJoint* a = r.Node(CVector());
  CQzEttJoint* b = r.Node(CVector(1, 0, 0));
  CQzEttJoint* c = r.Node(CVector(2, 0, 0));
  a->SetSelection(1);
  b->SetSelection(1);
  c->Move(CVector(0, 1, 0));
  r.model->AddHistory_ActionMove(c->m_nHandle, CVector(0, 1, 0));
  // Discards what the edits above may have sent, so that the next call shows the notice of the
  // undo alone.
  r.Notices();
  r.view->OnUnDo(0);
  EXPECT_EQ(std::vector<WPARAM>{2}, r.Notices()) << "the selection count";
  r.view->OnReDo(0);
  EXPECT_EQ(std::vector<WPARAM>{2}, r.Notices());
  // Four records are in force, three creates and a move, and one call takes them all back.
  r.view->OnAllUndo(0);
  EXPECT_EQ(-1, r.Index());
  EXPECT_EQ(0, r.model->GetCount(ENT_JOINT)) << "every create taken back";
}

// After every step of random edits, undos and redos, the snap-point store
// equals the tree walk, and the fast pick the selection-buffer pick.
TEST(Undo, TheStoresFollowEveryStep) {
  Replay r;
  // A fixed seed gives the same sequence of numbers in every run, so a failing step, named by the
  // trace, can be reached again.
  std::mt19937 random(54);
  std::vector<DWORD> handles;  // entities may be freed with records: found by handle only
  for (int i = 0; i < 4; ++i) handles.push_back(r.Member(CVector(i, 0, 0), CVector(i, 3, 0))->m_nHandle);
  r.view->OpenGLRenderStart();
  // Building the display lists needs the view's context current, hence the start and end around
  // it; the picks below are bracketed in the same way.
  r.view->CreateAllDataCallList(0, -1, 0);
  r.view->OpenGLRenderEnd();
  for (int step = 0; step < 60; ++step) {
    SCOPED_TRACE(step);
    const int what = static_cast<int>(random() % 7);
    // Null when the entity is out of the model at this step. Actions 0 to 2 then fail their
    // conditions and fall through to the last branch, so they become a redo.
    CQzEntityObj* e = r.model->GetEtt(handles[random() % handles.size()]);
    if (what == 0 && e != nullptr) {
      e->Move(CVector(0.5, 0, 0));
      r.model->AddHistory_ActionMove(e->m_nHandle, CVector(0.5, 0, 0));
    } else if (what == 1 && e != nullptr) {
      r.model->AddHistory_ActionDisconnect(e);
      r.model->DisconnectEtt(e);
    } else if (what == 2 && e != nullptr) {
      r.model->DeleteEtt(e, 0, 1, 0);
    } else if (what == 3) {
      // The start of x repeats every five steps: step 7 gives a member from (2, 1, 0) to (2, 2,
      // 1). Recording it after an undo also drops the redo tail.
      handles.push_back(r.Member(CVector(step % 5, 1, 0), CVector(step % 5, 2, 1))->m_nHandle);
    } else if (what == 4 || what == 5) {
      r.view->OnUnDo(0);
    } else {
      r.view->OnReDo(0);
    }
    ASSERT_TRUE(qz::SnapPointStore::MatchesWalk(*r.model->GetSnapPoints(), r.model->m_TreeRoot));
    r.view->OpenGLRenderStart();
    for (int k = 0; k < 3; ++k) {
      const CPoint at(static_cast<int>(random() % 64), static_cast<int>(random() % 48));
      CMapPtrToPtr fast;
      CMapPtrToPtr full;
      r.view->SelectionPoint(at, CSize(10, 10), -1, 0, &fast, 1, 0, 0, 0);
      // With this option on, the same pick goes through the selection buffer. It has to be off
      // again before the next round, or both picks would take the slow way and the comparison
      // would prove nothing.
      r.model->SetOption(1, qz::OPTION_IMMEDIATE_DRAWING);
      r.view->SelectionPoint(at, CSize(10, 10), -1, 0, &full, 1, 0, 0, 0);
      r.model->SetOption(0, qz::OPTION_IMMEDIATE_DRAWING);
      // Sets, because the two picks may return the same entities in a different order.
      std::set<void*> a, b;
      for (auto [key, value] : qz::Entries(fast)) a.insert(key);
      for (auto [key, value] : qz::Entries(full)) b.insert(key);
      EXPECT_EQ(b, a);
    }
    r.view->OpenGLRenderEnd();
  }
  // A disconnection in force leaves its entity to nobody.
  std::set<CQzEntityObj*> loose;
  // Stops at the index because a disconnect in the redo tail is not in force. The entities are
  // gathered before ClearHistory drops the records that lead to them, and in a set, so that one
  // named by two records is deleted once.
  for (LONG i = 0; i <= r.Index(); ++i) {
    CQzHistory* h = Record(*r.model, static_cast<int>(i));
    if (h->m_nAction == CQzHistory::ACTION_DISCONNECT && h->m_pEtt != nullptr && !r.InModel(h->m_pEtt))
      loose.insert(h->m_pEtt);
  }
  r.model->ClearHistory();
  for (CQzEntityObj* e : loose) delete e;
}

}  // namespace
