// The hole and component-membership actions through the action fixture:
// holes made from copies of picked members in one undo group, members
// without copies, the main member leaving the model between clicks, and a
// component adopting the selection.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "frame/component/QzEttComponent.h"
#include "frame/manager/QzHistory.h"
#include "render/actions/QzActionAttachHole.h"
#include "render/actions/QzActionBelongToComp.h"
#include "tests/support/ActionFixture.h"

namespace {

// A member of a kind that has no copies (as a grid).
class UncopiedMember : public CQzEttElement {
 public:
  using CQzEttElement::CQzEttElement;
  CQzEntityObj* Copy(int) override { return nullptr; }
};

class HoleComponentActions : public qztest::ActionFixture {
 protected:
  // Two members (no plate): a main member along x and a hole member along y.
  void AddMembers(bool uncopied = false) {
    section = model->AddSection("H-200x100", SECTION_HB, 0.2, 0.1, 0.008, 0.0055);
    members[0] = AddMember(section, Centre() + CVector(-3, -2, 0), Centre() + CVector(3, -2, 0));
    if (uncopied) {
      auto* e = new UncopiedMember(model);
      e->SetPosStt(Centre() + CVector(2, -1, 0));
      e->SetPosEnd(Centre() + CVector(2, 3, 0));
      e->SetSection(section, 0);
      model->AddEtt(e, 0, 0);
      e->CreateSection3D();
      members[1] = e;
    } else {
      members[1] = AddMember(section, Centre() + CVector(2, -1, 0), Centre() + CVector(2, 3, 0));
    }
    view->CreateAllDataCallList(0, -1, 0);
    SetCamera();
  }
  CVector OnMain() const { return Centre() + CVector(-1, -2, 0); }
  CVector OnHole() const { return Centre() + CVector(2, 1, 0); }
  void RightClick(const CVector& at) {
    const CPoint p = PixelOf(at);
    MoveTo(p);
    host.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, At(p));
    host.SendMessage(WM_RBUTTONUP, 0, At(p));
  }
  std::vector<CQzHistory*> History() const {
    std::vector<CQzHistory*> records;
    for (INT_PTR i = 0; i < model->m_arrHistory.GetSize(); ++i) {
      records.push_back(static_cast<CQzHistory*>(model->m_arrHistory.GetAt(i)));
    }
    return records;
  }
  std::vector<DWORD> Holes(CQzEntityObj* e) const {
    std::vector<DWORD> handles;
    for (INT_PTR i = 0; i < e->m_arrHole.GetSize(); ++i) handles.push_back(static_cast<DWORD>(*static_cast<const int32_t*>(e->m_arrHole.GetAt(i))));
    return handles;
  }

  CQzSection* section = nullptr;
};

TEST_F(HoleComponentActions, PickedHoleMembersBecomeCopiedHolesInOneGroup) {
  AddMembers();
  ASSERT_TRUE(view->SetAction(34, -1, 1));
  EXPECT_EQ("Pick Main Member", main.prompts.back());
  Click(OnMain());
  EXPECT_EQ(1, Action<CQzActionAttachHole>(34)->m_nStep);
  EXPECT_EQ("Pick Hole Members", main.prompts.back());
  Click(OnHole());
  Click(OnHole());  // the same member twice makes one hole
  EXPECT_EQ("Pick Mouse Right Click !", main.prompts.back());
  EXPECT_EQ(1, Action<CQzActionAttachHole>(34)->m_mapHoleMembers.GetCount());
  const CVector stt = members[1]->GetPosStt(0, 0), end = members[1]->GetPosEnd(0, 0);
  const INT_PTR before = model->m_arrHistory.GetSize();
  RightClick(OnHole());

  EXPECT_EQ(0, view->GetActionTypeCur());
  const std::vector<DWORD> holes = Holes(members[0]);
  ASSERT_EQ(1u, holes.size());
  CQzEntityObj* copy = model->GetEtt(holes[0]);
  ASSERT_NE(nullptr, copy);
  EXPECT_NE(copy, members[1]);
  EXPECT_EQ(members[0]->m_nHandle, copy->m_nHostHandle);
  EXPECT_TRUE(copy->IsCreateCallList(view->m_nViewIndex));
  // The picked member itself is left as it was.
  EXPECT_EQ(0u, members[1]->m_nHostHandle);
  EXPECT_TRUE(Holes(members[1]).empty());
  EXPECT_EQ(stt, members[1]->GetPosStt(0, 0));
  EXPECT_EQ(end, members[1]->GetPosEnd(0, 0));
  // One group holding the copy's creation.
  const std::vector<CQzHistory*> records = History();
  ASSERT_EQ(before + 1, static_cast<INT_PTR>(records.size()));
  EXPECT_EQ(CQzHistory::ACTION_CREATE, records.back()->m_nAction);
  EXPECT_EQ(copy->m_nHandle, records.back()->m_nHandle);
  EXPECT_TRUE(records.back()->m_bStart);
  EXPECT_TRUE(records.back()->m_bEnd);
}

TEST_F(HoleComponentActions, RightClicksThatMakeNoHole) {
  struct Case {
    const char* name;
    bool uncopied;   // the hole member is of a kind without copies
    bool pickMain;   // a main member is picked first
    bool pickHole;   // and then the hole member
    bool undoMain;   // the main member leaves the model before the right click
  };
  for (const Case& c : {Case{"at step 0", false, false, false, false},
                        Case{"with no hole members", false, true, false, false},
                        Case{"with an uncopied hole member", true, true, true, false},
                        Case{"after the main member left", false, true, true, true}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    AddMembers(c.uncopied);
    ASSERT_TRUE(view->SetAction(34, -1, 1));
    if (c.pickMain) Click(OnMain());
    if (c.pickHole) Click(OnHole());
    const INT_PTR entities = model->m_mapEtt.GetCount();
    if (c.undoMain) {
      model->ResetSelection(1, 1);
      model->DeleteEtt(members[0], 1, 0, 1);  // freed: the action must not read it
    }
    const INT_PTR before = model->m_arrHistory.GetSize();
    RightClick(Centre() + CVector(0, 3, 0));
    EXPECT_EQ(0, view->GetActionTypeCur());
    EXPECT_EQ(before, model->m_arrHistory.GetSize());
    EXPECT_EQ(entities - (c.undoMain ? 1 : 0), model->m_mapEtt.GetCount());
    if (!c.undoMain) {
      EXPECT_TRUE(Holes(members[0]).empty());
    }
  }
}

TEST_F(HoleComponentActions, AClickOnEmptySpaceKeepsStepZero) {
  AddMembers();
  ASSERT_TRUE(view->SetAction(34, -1, 1));
  Click(Centre() + CVector(-4, 3, 0));
  EXPECT_EQ(0, Action<CQzActionAttachHole>(34)->m_nStep);
  EXPECT_EQ(0u, Action<CQzActionAttachHole>(34)->m_nMainMember);
}

TEST_F(HoleComponentActions, AnUnselectedPartOfAComponentAdoptsTheSelection) {
  AddMembers();
  CQzEntityObj* loose = AddMember(section, Centre() + CVector(-3, 2, 0), Centre() + CVector(-1, 2, 0));
  auto* component = new CQzEttComponent(model);
  model->AddEtt(component, 0, 0);
  component->Implode(members[0]);
  component->Implode(members[1]);
  view->CreateAllDataCallList(0, -1, 0);
  SetCamera();
  model->m_nSelectMode = 0;  // parts are picked, not their components
  loose->SetSelection(1);
  members[1]->SetSelection(1);
  ASSERT_TRUE(view->SetAction(27, -1, 1));
  EXPECT_EQ(27, Action<CQzActionBelongToComp>(27)->m_nStep);
  Click(OnHole());  // a selected part: ignored
  EXPECT_EQ(27, view->GetActionTypeCur());
  EXPECT_EQ(0u, loose->m_nParent);
  Click(Centre() + CVector(0, 3.5, 0));  // nothing there: ignored
  EXPECT_EQ(27, view->GetActionTypeCur());

  Click(OnMain());  // an unselected part
  EXPECT_EQ(component->m_nHandle, loose->m_nParent);
  EXPECT_EQ(component->m_nHandle, members[1]->m_nParent);
  EXPECT_EQ(0, view->GetActionTypeCur());
  ASSERT_EQ(1, main.Count(WM_USER + 114));
  for (const qztest::ActionMessage& m : main.messages) {
    if (m.message == WM_USER + 114) {
      EXPECT_EQ(0, m.lParam);
    }
  }
}

TEST_F(HoleComponentActions, BelongToCompSetsItsCursorOnlyAtItsOwnStep) {
  auto* action = Action<CQzActionBelongToComp>(27);
  ASSERT_NE(nullptr, action);
  EXPECT_NE(nullptr, action->m_hCursor);
  action->m_nStep = 27;
  EXPECT_EQ(1, action->OnSetCursor(view.get()));
  action->m_nStep = 0;
  EXPECT_EQ(0, action->OnSetCursor(view.get()));
  EXPECT_NE(nullptr, Action<CQzActionAttachHole>(34)->m_hCursor);
  EXPECT_EQ(0, Action<CQzActionAttachHole>(34)->TestAndSetFlag());
}

}  // namespace
