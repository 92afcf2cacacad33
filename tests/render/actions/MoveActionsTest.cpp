// The move action's move, copy and snap-node modes with typed points (the
// command line's clicks): attached holes travel with their host, copies get
// copies of the holes, one undo per action.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttOsnapNode.h"
#include "render/actions/QzActionMoveMember.h"
#include "tests/support/ActionFixture.h"
#include "tests/support/ExpectVector.h"
#include "tests/support/ModelFingerprint.h"

namespace {

// Works on the small model with action 9. The second argument of SetAction picks the mode: 0
// moves, 2 copies, 4 makes a snap node and 6 copies at typed spacings.
class MoveActions : public qztest::ActionFixture {
 protected:
  // The small model with member 1 attached to the plate as its hole body.
  void SetUp() override {
    ActionFixture::SetUp();
    AddSmallModel();
    plate->AttachHole(members[1]);
  }
  void Select(CQzEntityObj* e) {
    // The selection is kept twice, in the model's map and as a flag on the entity, and both have
    // to agree.
    model->m_mapSelection.SetAt(e, e);
    e->SetSelection(TRUE);
  }
  void Pick(const CVector& offset) {
    CQzActionBase* action = view->GetAction(9);
    action->m_vLastPoint = Centre() + offset;
    view->OpenGLRenderStart();
    // Calls the handler directly, not through a window message. The pixel can be 0, 0 because with
    // 0xFFFF the point is taken from m_vLastPoint.
    action->OnLButtonUp(view.get(), 0xFFFF, 0, 0);
    view->OpenGLRenderEnd();
  }
  // Comparing this set before and after an action tells which entities are new.
  std::set<DWORD> Handles() const {
    std::set<DWORD> out;
    for (const qztest::EntityFingerprint& f : qztest::Fingerprint(*model)) out.insert(f.handle);
    return out;
  }
  CVector Stt(DWORD handle) const {
    // The cast is unchecked, so the handle must name an existing element.
    return static_cast<CQzEttElement*>(model->GetEtt(handle))->GetPosStt(FALSE, FALSE);
  }
};

// The hole body follows its plate, so when both are selected it could be moved twice. In both
// rounds it must end at its start plus (1,2,0), not plus (2,4,0).
TEST_F(MoveActions, AMoveTakesTheHoleBodyOnceSelectedOrNotAndUndoesAsOne) {
  // The plate's working outlines, which its first rebuild fills, filled before
  // the first fingerprint.
  plate->RecreateCallList(-1);
  for (bool holeSelected : {false, true}) {
    SCOPED_TRACE(holeSelected);
    const CVector plateStart = plate->m_arrBase.GetAt(0);
    const CVector holeStart = members[1]->GetPosStt(FALSE, FALSE);
    const qztest::ModelFingerprint before = qztest::Fingerprint(*model);
    Select(plate);
    if (holeSelected) Select(members[1]);
    ASSERT_TRUE(view->SetAction(9, 0, 1));
    Pick(CVector(0, 0, 0));
    Pick(CVector(1, 2, 0));
    EXPECT_EQ(0, view->GetActionTypeCur());
    qztest::ExpectNear(plateStart + CVector(1, 2, 0), plate->m_arrBase.GetAt(0), 1e-9);
    qztest::ExpectNear(holeStart + CVector(1, 2, 0), members[1]->GetPosStt(FALSE, FALSE), 1e-9);
    const qztest::ModelFingerprint after = qztest::Fingerprint(*model);
    view->OnUnDo(0);
    EXPECT_EQ(before, qztest::Fingerprint(*model));
    view->OnReDo(0);
    EXPECT_EQ(after, qztest::Fingerprint(*model));
    // Undoes the redo, so that the second round starts from the original position.
    view->OnUnDo(0);
  }
}

// Every next point is measured from the one base point and not from the copy before: the third
// copy lies at the start plus (-2,-2,0), whatever the first two were.
TEST_F(MoveActions, CopyModeMakesACopyPerNextPointAndTheCopiesOwnTheirHoles) {
  const std::set<DWORD> before = Handles();
  const DWORD plateHandle = plate->m_nHandle;
  const DWORD memberHandle = members[0]->m_nHandle;
  const CVector memberStart = members[0]->GetPosStt(FALSE, FALSE);
  const CVector holeStart = members[1]->GetPosStt(FALSE, FALSE);
  Select(plate);
  Select(members[0]);
  ASSERT_TRUE(view->SetAction(9, 2, 1));
  Pick(CVector(0, 0, 0));
  const std::vector<CVector> nexts{CVector(1, 0, 0), CVector(0, 3, 0), CVector(-2, -2, 0)};
  std::vector<CVector> memberCopies;
  for (const CVector& next : nexts) {
    const std::set<DWORD> was = Handles();
    Pick(next);
    EXPECT_EQ(3, view->GetAction(9)->m_nStep) << "stays for further next points";
    for (DWORD h : Handles()) {
      if (was.count(h) != 0) continue;
      CQzEntityObj* e = model->GetEtt(h);
      ASSERT_NE(nullptr, e);
      // Asked before the element check, because the hole body is itself a member and would
      // otherwise be counted among the member copies.
      if (e->m_nHostHandle != 0) {
        CQzEntityObj* host = model->GetEtt(e->m_nHostHandle);
        ASSERT_NE(nullptr, host);
        EXPECT_NE(plateHandle, host->m_nHandle) << "the copy's hole belongs to the copy";
        ASSERT_EQ(1, host->m_arrHole.GetSize());
        EXPECT_EQ(static_cast<int32_t>(h), *static_cast<const int32_t*>(host->m_arrHole.GetAt(0)));
        qztest::ExpectNear(holeStart + next, Stt(h), 1e-9);
      } else if (e->is(ENT_ELEMENT)) {
        memberCopies.push_back(Stt(h));
      }
    }
  }
  ASSERT_EQ(3u, memberCopies.size());
  for (size_t i = 0; i < nexts.size(); ++i) qztest::ExpectNear(memberStart + nexts[i], memberCopies[i], 1e-9);
  // Three entities for each of three points give 9. This total also covers the copied plates,
  // which neither branch above collects.
  EXPECT_EQ(before.size() + 9, Handles().size()) << "a member, a plate and its hole per next point";
  qztest::ExpectNear(memberStart, Stt(memberHandle), 1e-9);  // the source stays
}

// Here the hole body is selected without its plate, so its copies have no copied host and must
// join the original plate. The first dialog is cancelled to show that the action can go on from
// there without changing the model.
TEST_F(MoveActions, SpacingsCopyAlongThePickAndCopiedHoleBodiesJoinTheirHost) {
  plate->RecreateCallList(-1);  // the plate's working outlines, filled before the first fingerprint
  const CVector memberStart = members[0]->GetPosStt(FALSE, FALSE);
  const CVector holeStart = members[1]->GetPosStt(FALSE, FALSE);
  const std::set<DWORD> was = Handles();
  const qztest::ModelFingerprint before = qztest::Fingerprint(*model);
  // Must be the same after the cancelled and the completed run; otherwise a history group would
  // have been left open and later actions would join it.
  const LONG nest = model->m_nHistoryNest;
  Select(members[0]);
  Select(members[1]);  // the plate's hole body
  dialogs.Then(qz::DialogScript::Press(IDCANCEL));
  dialogs.Then(qz::DialogScript::Type({{3011, "2@500 1000"}}, IDOK));
  ASSERT_TRUE(view->SetAction(9, 6, 1));
  Pick(CVector(0, -2, 0));
  Pick(CVector(2, -2, 0));
  // The base point is kept, so just the next point is picked again.
  EXPECT_EQ(7, view->GetAction(9)->m_nStep) << "cancelled";
  EXPECT_EQ(nest, model->m_nHistoryNest);
  EXPECT_EQ(before, qztest::Fingerprint(*model));
  Pick(CVector(2, -2, 0));
  const auto shown = dialogs.ShownDialogs();
  ASSERT_EQ(2u, shown.size());
  // The dialog proposes the picked distance as a single spacing: from (0,-2,0) to (2,-2,0) is 2,
  // shown as 2000.
  EXPECT_EQ("1@2000.00000", shown[0].texts.at(3011));
  EXPECT_EQ(0, view->GetActionTypeCur());
  EXPECT_EQ(nest, model->m_nHistoryNest);
  std::vector<CVector> memberCopies, holeCopies;
  for (DWORD h : Handles()) {
    if (was.count(h) != 0) continue;
    CQzEntityObj* e = model->GetEtt(h);
    if (e->m_nHostHandle == 0) {
      memberCopies.push_back(Stt(h) - memberStart);
      continue;
    }
    EXPECT_EQ(plate->m_nHandle, e->m_nHostHandle);
    bool listed = false;
    // The whole list is searched because the plate still has its own hole body in it beside the
    // new ones.
    for (int i = 0; i < plate->m_arrHole.GetSize(); ++i) {
      listed = listed || *static_cast<const int32_t*>(plate->m_arrHole.GetAt(i)) == static_cast<int32_t>(h);
    }
    EXPECT_TRUE(listed) << "in the host's hole list";
    holeCopies.push_back(Stt(h) - holeStart);
  }
  // 2@500 gives copies at 0.5 and 1.0, and the entry 1000 gives one at 1.0, measured from the
  // source again and not from the copy before. The copies are collected in handle order, so this
  // order has to match it.
  const std::vector<double> along{0.5, 1.0, 1.0};
  ASSERT_EQ(3u, memberCopies.size());
  ASSERT_EQ(3u, holeCopies.size());
  for (size_t i = 0; i < along.size(); ++i) {
    qztest::ExpectNear(CVector(along[i], 0, 0), memberCopies[i], 1e-9);
    qztest::ExpectNear(CVector(along[i], 0, 0), holeCopies[i], 1e-9);
  }
  const qztest::ModelFingerprint after = qztest::Fingerprint(*model);
  view->OnUnDo(0);
  EXPECT_EQ(before, qztest::Fingerprint(*model));
  view->OnReDo(0);
  EXPECT_EQ(after, qztest::Fingerprint(*model));
}

// With just the plate selected, its hole body is copied along, and every plate copy must own
// exactly one hole that names it as host.
TEST_F(MoveActions, SpacingsCopyAPlateWithItsHoleBodyAndUndoAndRedoExactly) {
  plate->RecreateCallList(-1);  // the plate's working outlines, filled before the first fingerprint
  const CVector holeStart = members[1]->GetPosStt(FALSE, FALSE);
  const CVector plateStart = plate->m_arrBase.GetAt(0);
  const std::set<DWORD> was = Handles();
  const qztest::ModelFingerprint before = qztest::Fingerprint(*model);
  Select(plate);
  dialogs.Then(qz::DialogScript::Type({{3011, "500 1000"}}, IDOK));
  ASSERT_TRUE(view->SetAction(9, 6, 1));
  Pick(CVector(0, 0, 0));
  Pick(CVector(0, 2, 0));
  std::vector<CVector> plateCopies, holeCopies;
  for (DWORD h : Handles()) {
    if (was.count(h) != 0) continue;
    CQzEntityObj* e = model->GetEtt(h);
    // New hole bodies fail this cast and are passed over; they are reached through the list of
    // their plate instead.
    if (auto* copy = dynamic_cast<CQzEttPlate*>(e)) {
      plateCopies.push_back(copy->m_arrBase.GetAt(0) - plateStart);
      ASSERT_EQ(1, copy->m_arrHole.GetSize());
      CQzEntityObj* hole = model->GetEtt(static_cast<DWORD>(*static_cast<const int32_t*>(copy->m_arrHole.GetAt(0))));
      ASSERT_NE(nullptr, hole);
      EXPECT_EQ(copy->m_nHandle, hole->m_nHostHandle);
      holeCopies.push_back(Stt(hole->m_nHandle) - holeStart);
    }
  }
  // The entries 500 and 1000 both count from the source, giving 0.5 and 1.0 along the pick's +y
  // direction.
  const std::vector<double> along{0.5, 1.0};
  ASSERT_EQ(2u, plateCopies.size());
  ASSERT_EQ(2u, holeCopies.size());
  for (size_t i = 0; i < along.size(); ++i) {
    qztest::ExpectNear(CVector(0, along[i], 0), plateCopies[i], 1e-9);
    qztest::ExpectNear(CVector(0, along[i], 0), holeCopies[i], 1e-9);
  }
  EXPECT_EQ(1, plate->m_arrHole.GetSize()) << "the source keeps only its own hole";
  const qztest::ModelFingerprint after = qztest::Fingerprint(*model);
  view->OnUnDo(0);
  EXPECT_EQ(before, qztest::Fingerprint(*model));
  view->OnReDo(0);
  EXPECT_EQ(after, qztest::Fingerprint(*model));
}

// The selected plate is not copied in this mode: the one new handle belongs to the snap node.
TEST_F(MoveActions, SnapNodeModePutsOneNodeAtTheNextPointUndoneAtOnce) {
  Select(plate);
  const std::set<DWORD> before = Handles();
  ASSERT_TRUE(view->SetAction(9, 4, 1));
  Pick(CVector(0, 0, 0));
  Pick(CVector(1.5, -0.5, 0));
  EXPECT_EQ(0, view->GetActionTypeCur());
  std::vector<CQzEttOsnapNode*> nodes;
  for (DWORD h : Handles()) {
    // The cast gives null for another kind of entity, which the null check below turns into a
    // failure.
    if (before.count(h) == 0) nodes.push_back(dynamic_cast<CQzEttOsnapNode*>(model->GetEtt(h)));
  }
  ASSERT_EQ(1u, nodes.size());
  ASSERT_NE(nullptr, nodes[0]);
  qztest::ExpectNear(Centre() + CVector(1.5, -0.5, 0), nodes[0]->m_vecPoint, 1e-9);
  view->OnUnDo(0);
  EXPECT_EQ(before, Handles());
}

// The refusal shows in the current action, which is 0 afterwards; SetAction itself returns true in
// both cases.
TEST_F(MoveActions, AnEmptySelectionRefusesTheStartUnlessTheSkipCheckIsSet) {
  boxes.Answer(IDOK);
  ASSERT_TRUE(view->SetAction(9, 0, 1));
  EXPECT_EQ(std::vector<std::string>{"Select Beam First !"}, boxes.Texts());
  EXPECT_EQ(0, view->GetActionTypeCur());
  auto* action = dynamic_cast<CQzActionMoveMember*>(view->GetAction(9));
  ASSERT_NE(nullptr, action);
  action->m_bSkipCheck = 1;
  ASSERT_TRUE(view->SetAction(9, 0, 1));
  EXPECT_EQ(9, view->GetActionTypeCur());
  // The skip check holds for one start and is reset by it, so a later start with nothing selected
  // is refused again.
  EXPECT_EQ(0, action->m_bSkipCheck);
  EXPECT_NE(main.prompts.end(), std::find(main.prompts.begin(), main.prompts.end(), "Select Base Point"));
}

}  // namespace
