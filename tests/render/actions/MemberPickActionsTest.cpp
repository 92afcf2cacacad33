// The member picking actions for the host: the connection parts checked
// against the connection kind, the requested number of selected entities,
// and members with a typed distance each; with a recording notify window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/actions/QzActionPickConnectionParts.h"
#include "render/actions/QzActionPickMemberDistance.h"
#include "render/actions/QzActionSelectMembers.h"
#include "tests/support/ActionFixture.h"
#include "frame/auxiliary/QzEttJoint.h"
#include "tests/support/SpotEntity.h"

namespace {

constexpr UINT kPartsPicked = WM_USER + 102;
constexpr UINT kStatusText = WM_USER + 114;
constexpr UINT kMembersSelected = WM_USER + 201;
constexpr int kDistanceEdit = 3011;

// The values index parts, and the first four also index the shape types and the x positions in
// AddParts, so the order here and there must stay the same.
enum Part { kColumn, kPost, kBeam, kConcreteColumn, kNode, kPlate, kCount };

// Sets up six pickable entities and two recording windows: main receives prompts and status texts,
// notify the results meant for the host.
class MemberPickActions : public qztest::ActionFixture {
 protected:
  // One member of each classification, a node and a plate (not members),
  // apart in the window.
  void AddParts() {
    CQzSection* steel = model->AddSection("H-200x100", SECTION_HB, 0.2, 0.1, 0.008, 0.0055);
    CQzSection* concrete = model->AddSection("C-400x400", 8, 0.4, 0.4, 0.0, 0.0);
    // In the order of Part. The column and the concrete column share shape type 1 and differ in
    // their section only.
    const LONG shapes[] = {1, 2, 5, 1};
    for (int i = 0; i < 4; ++i) {
      const double x = -3.0 + 1.5 * i;
      parts[i] = AddMember(i == kConcreteColumn ? concrete : steel, Centre() + CVector(x, -2, 0),
                           Centre() + CVector(x, 2, 0));
      static_cast<CQzEttElement*>(parts[i])->m_nShapeType = shapes[i];
    }
    auto* node = new CQzEttJoint(1, Centre() + CVector(3, 0, 0));
    model->AddEtt(node, 0, 0);
    parts[kNode] = node;
    CVectorArray outline;
    for (const CVector& d : {CVector(2.5, 1, 0), CVector(4, 1, 0), CVector(4, 2.5, 0), CVector(2.5, 2.5, 0)}) {
      outline.Add(Centre() + d);
    }
    parts[kPlate] = model->AddPlate(-1, 0, outline, 0, 0.01, CVector(0.5, 0.5, 1.0), 0.0, "", 0, "", 0, 0);
    view->CreateAllDataCallList(0, -1, 0);
    SetCamera();
  }
  CPoint PixelOfPart(int i) {
    if (i == kNode) return PixelOf(Centre() + CVector(3, 0, 0));
    // The middle of the plate's outline: 3.25 lies between 2.5 and 4, 1.75 between 1 and 2.5.
    if (i == kPlate) return PixelOf(Centre() + CVector(3.25, 1.75, 0));
    return PixelOf(Centre() + CVector(-3.0 + 1.5 * i, 1, 0));
  }
  // Left of the first member at x -3 and above the members' ends at y 2, so a click here hits none
  // of the parts.
  CPoint Empty() { return PixelOf(Centre() + CVector(-4, 3.5, 0)); }
  std::vector<qztest::ActionMessage> Sent(UINT message) const {
    std::vector<qztest::ActionMessage> got;
    for (const qztest::ActionMessage& m : notify.messages) {
      if (m.message == message) got.push_back(m);
    }
    return got;
  }

  CQzEntityObj* parts[kCount] = {};
  qztest::ActionMainWnd notify;
};

// A refused part shows its message boxes and ends the action. An accepted one either completes the
// pick at once, for kind 23, or makes the action wait for a secondary part.
TEST_F(MemberPickActions, PrimaryPartCheckedAgainstTheConnectionKind) {
  AddParts();
  const char* column = "Select the column first. (Column->Beam)";
  const char* beam = "Select the beam first.";
  const char* concrete = "Select the concrete";
  struct Case {
    int kind;
    int part;
    std::vector<std::string> boxes;  // none: the check passes
  };
  // Kind 31 can show two boxes: a steel column gets the concrete text alone, while a node or a
  // plate gets the concrete text and then the column text. The order in the list is the order of
  // the boxes.
  const Case cases[] = {
      {23, kColumn, {}},          {23, kBeam, {column}},    {25, kPost, {}},
      {26, kNode, {column}},     {24, kBeam, {}},          {24, kColumn, {beam}},
      {28, kNode, {beam}},       {31, kConcreteColumn, {}}, {31, kColumn, {concrete}},
      {31, kNode, {concrete, column}}, {27, kNode, {}},   {29, kColumn, {}},
      {30, kNode, {}}, {30, kBeam, {}},
      {23, kPlate, {column}},    {24, kPlate, {beam}},     {31, kPlate, {concrete, column}},
      {27, kPlate, {}},
  };
  auto* pick = Action<CQzActionPickConnectionParts>(15);
  pick->m_pNotifyWnd = &notify;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " part " << c.part);
    // Made anew for each case, so that the texts compared are those of this case alone.
    qz::MessageBoxScript shown;
    notify.messages.clear();
    main.messages.clear();
    if (c.part == kNode) {  // not drawn for picking here: the check alone
      EXPECT_EQ(c.boxes.empty() ? 1 : 0, CQzActionPickConnectionParts::CheckPrimaryPart(parts[c.part], c.kind));
      EXPECT_EQ(c.boxes, shown.Texts());
      continue;
    }
    view->m_nConnectionKind = c.kind;
    ASSERT_TRUE(view->SetAction(15, -1, 1));
    Click(PixelOfPart(c.part));
    EXPECT_EQ(c.boxes, shown.Texts());
    const auto sent = Sent(kPartsPicked);
    if (!c.boxes.empty()) {
      EXPECT_TRUE(sent.empty());
      // After a refusal the view is back at action 0, which is why SetAction is called inside the
      // loop.
      EXPECT_EQ(0, view->GetActionTypeCur());
      EXPECT_FALSE(parts[c.part]->IsSelection());
    } else if (c.kind == 23) {
      ASSERT_EQ(1u, sent.size()) << "a base plate needs one part";
      // wParam carries the primary part; lParam is 0 because no secondary part was asked for.
      EXPECT_EQ(reinterpret_cast<WPARAM>(parts[c.part]), sent[0].wParam);
      EXPECT_EQ(0, sent[0].lParam);
      EXPECT_EQ(0, view->GetActionTypeCur());
    } else {
      EXPECT_TRUE(sent.empty());
      // Step 1 keeps the primary part and waits. Nothing goes to the notify window until the
      // second click.
      EXPECT_EQ(1, pick->m_nStep);
      EXPECT_EQ(parts[c.part], pick->m_pPrimary);
      EXPECT_EQ(1, main.Count(kStatusText));
      EXPECT_EQ(15, view->GetActionTypeCur());
    }
  }
}

// The second click completes the pick whether it hits something or not. A miss sends lParam 0 in
// place of the secondary part.
TEST_F(MemberPickActions, SecondaryPartOrNoneCompletes) {
  AddParts();
  auto* pick = Action<CQzActionPickConnectionParts>(15);
  pick->m_pNotifyWnd = &notify;
  view->m_nConnectionKind = 24;
  for (bool hit : {true, false}) {
    SCOPED_TRACE(hit);
    notify.messages.clear();
    main.messages.clear();
    ASSERT_TRUE(view->SetAction(15, -1, 1));
    Click(PixelOfPart(kBeam));
    Click(hit ? PixelOfPart(kColumn) : Empty());
    const auto sent = Sent(kPartsPicked);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(reinterpret_cast<WPARAM>(parts[kBeam]), sent[0].wParam);
    EXPECT_EQ(hit ? reinterpret_cast<LPARAM>(parts[kColumn]) : 0, sent[0].lParam);
    EXPECT_EQ(hit ? 2 : 1, main.Count(kStatusText)) << "\".\" only after a secondary part";
    EXPECT_EQ(0, view->GetActionTypeCur());
  }
}

// The action keeps a plain pointer to the primary part between two clicks, and here that entity is
// freed in between. The second click must find this out and start the pick again instead of
// sending the pointer.
TEST_F(MemberPickActions, APrimaryPartUndoneBeforeTheSecondClickStartsAgain) {
  AddParts();
  CQzEntityObj* primary = AddMember(static_cast<CQzEttElement*>(parts[kBeam])->GetSection(), Centre() + CVector(-4, 3, 0), Centre() + CVector(4, 3, 0));
  // The shape type of the beam, which kind 24 accepts as a primary part.
  static_cast<CQzEttElement*>(primary)->m_nShapeType = 5;
  view->CreateAllDataCallList(0, -1, 0);
  SetCamera();
  // With the history cleared and one create entry added, the undo below takes back exactly this
  // member.
  model->ClearHistory();
  model->AddHistory_ActionCreate(primary->m_nHandle);
  auto* pick = Action<CQzActionPickConnectionParts>(15);
  pick->m_pNotifyWnd = &notify;
  view->m_nConnectionKind = 24;
  ASSERT_TRUE(view->SetAction(15, -1, 1));
  Click(PixelOf(Centre() + CVector(0, 3, 0)));
  ASSERT_EQ(primary, pick->m_pPrimary);
  view->OnUnDo(0);
  model->AddHistory_ActionMove(parts[kBeam]->m_nHandle, CVector());  // drops the redo tail: the member is freed
  // This click is used up by the reset. Had it been checked as a new primary part, kind 24 would
  // have refused the column and ended the action, but action 15 is still current.
  Click(PixelOfPart(kColumn));
  EXPECT_TRUE(Sent(kPartsPicked).empty());
  EXPECT_EQ(15, view->GetActionTypeCur());
  EXPECT_EQ(0, pick->m_nStep);
  EXPECT_EQ(nullptr, pick->m_pPrimary);
  // A complete pick afterwards shows that nothing of the lost part is left in the action.
  Click(PixelOfPart(kBeam));
  Click(PixelOfPart(kColumn));
  ASSERT_EQ(1u, Sent(kPartsPicked).size());
  EXPECT_EQ(reinterpret_cast<WPARAM>(parts[kBeam]), Sent(kPartsPicked)[0].wParam);
}

// Five entities are selected, but the two parts under top count together with it as one. With the
// plate and the beam that makes three.
TEST_F(MemberPickActions, SelectMembersCountsTopLevelEntities) {
  AddParts();
  // A component of two parts and its top, a loose plate and a member: three.
  auto* top = new qztest::SpotEntity(model, Centre() + CVector(0, 3.5, 0));
  model->AddEtt(top, 0, 0);
  std::vector<CQzEntityObj*> selected = {top, parts[kColumn], parts[kPost], parts[kPlate], parts[kBeam]};
  // The parent is given by handle, so top must be in the model before its parts can name it.
  parts[kColumn]->m_nParent = top->m_nHandle;
  parts[kPost]->m_nParent = top->m_nHandle;
  auto* select = Action<CQzActionSelectMembers>(22);
  select->m_pNotifyWnd = &notify;
  model->SetOption(1, 32);
  // 2 does not match the three entities, so a box is shown and the action stays; 3 matches; -1
  // accepts the selection without a fixed number.
  for (int requested : {2, 3, -1}) {
    SCOPED_TRACE(requested);
    qz::MessageBoxScript shown;
    notify.messages.clear();
    select->m_nCount = requested;
    ASSERT_TRUE(view->SetAction(22, -1, 1));
    EXPECT_EQ("Select Entity", main.prompts.back());
    for (CQzEntityObj* e : selected) e->SetSelection(1);
    Click(Empty(), MK_CONTROL);  // adds nothing, keeps the selection
    EXPECT_EQ(5, model->m_mapSelection.GetCount());
    EXPECT_EQ(1, model->IsOption(32)) << "restored after the release";
    if (requested == 2) {
      EXPECT_EQ(std::vector<std::string>{"Select 2 Members !"}, shown.Texts());
      EXPECT_EQ(22, view->GetActionTypeCur());
      EXPECT_EQ(0u, Sent(kMembersSelected).size());
    } else {
      EXPECT_TRUE(shown.Texts().empty());
      EXPECT_EQ(0, view->GetActionTypeCur());
      EXPECT_EQ(1u, Sent(kMembersSelected).size());
    }
  }
}

// Goes through two picks that store nothing, one with a typed distance and one with a cancelled
// dialog. The second stored member completes the action.
TEST_F(MemberPickActions, MemberDistanceAfterEachPick) {
  AddParts();
  auto* pick = Action<CQzActionPickMemberDistance>(24);
  pick->m_pNotifyWnd = &notify;
  // A value other than the default, to show that starting the action overwrites it.
  pick->m_dDistance[3] = 7.0;
  ASSERT_TRUE(view->SetAction(24, -1, 1));
  EXPECT_EQ(10.0, pick->m_dDistance[3]) << "InitAction sets all ten";

  // Nothing hit, or a plate: the dialog opens, nothing is stored.
  for (const CPoint& p : {Empty(), PixelOfPart(kPlate)}) {
    // The answer is queued before the click because the dialog opens while the click is being
    // handled.
    dialogs.Then(qz::DialogScript::Type({{kDistanceEdit, "2500"}}, IDOK));
    Click(p);
    EXPECT_EQ(0, pick->m_arrMember.GetSize());
    EXPECT_EQ(10.0, pick->m_dDistance[0]);
  }
  dialogs.Then(qz::DialogScript::Type({{kDistanceEdit, "1500"}}, IDOK));
  Click(PixelOfPart(kBeam));
  ASSERT_EQ(1, pick->m_arrMember.GetSize());
  EXPECT_TRUE(parts[kBeam]->IsSelection());
  EXPECT_EQ(24, view->GetActionTypeCur());
  // The distance is typed in thousandths of the model unit: 1500 is stored as 1.5.
  EXPECT_DOUBLE_EQ(1.5, pick->m_dDistance[0]);
  dialogs.Then(qz::DialogScript::Press(IDCANCEL));
  Click(PixelOfPart(kColumn));
  // Two for the clicks that stored nothing, one for the beam and one for the cancelled column.
  EXPECT_EQ(4u, dialogs.ShownDialogs().size());
  ASSERT_EQ(2, pick->m_arrMember.GetSize());
  EXPECT_EQ(parts[kBeam], pick->m_arrMember[0]);
  EXPECT_EQ(parts[kColumn], pick->m_arrMember[1]);
  // Cancelling keeps the member and leaves its distance at the default 10.
  EXPECT_EQ(10.0, pick->m_dDistance[1]) << "cancelled";
  EXPECT_EQ(10.0, pick->m_dDistance[2]);
  EXPECT_EQ(0, view->GetActionTypeCur());
  EXPECT_EQ(1u, Sent(kPartsPicked).size());
  EXPECT_EQ(0, model->m_mapSelection.GetCount());
}

// Members and distances are parallel lists, so a member that is gone must take its distance with
// it. Otherwise the 1.5 typed for the lost member would end up with the column.
TEST_F(MemberPickActions, AMemberUndoneBetweenClicksIsDroppedWithItsDistance) {
  AddParts();
  CQzEntityObj* gone = AddMember(static_cast<CQzEttElement*>(parts[kBeam])->GetSection(), Centre() + CVector(-4, 3, 0),
                                 Centre() + CVector(4, 3, 0));
  view->CreateAllDataCallList(0, -1, 0);
  SetCamera();
  model->ClearHistory();
  model->AddHistory_ActionCreate(gone->m_nHandle);
  auto* pick = Action<CQzActionPickMemberDistance>(24);
  pick->m_pNotifyWnd = &notify;
  ASSERT_TRUE(view->SetAction(24, -1, 1));
  dialogs.Then(qz::DialogScript::Type({{kDistanceEdit, "1500"}}, IDOK));
  Click(PixelOf(Centre() + CVector(0, 3, 0)));
  ASSERT_EQ(1, pick->m_arrMember.GetSize());
  view->OnUnDo(0);
  model->AddHistory_ActionMove(parts[kBeam]->m_nHandle, CVector());  // drops the redo tail: the member is freed
  dialogs.Then(qz::DialogScript::Type({{kDistanceEdit, "2500"}}, IDOK));
  Click(PixelOfPart(kColumn));
  // The lost member was at index 0 with 1.5. The column now has index 0 with its own 2.5, and
  // index 1 is back at 10.
  ASSERT_EQ(1, pick->m_arrMember.GetSize());
  EXPECT_EQ(parts[kColumn], pick->m_arrMember[0]);
  EXPECT_DOUBLE_EQ(2.5, pick->m_dDistance[0]);
  EXPECT_EQ(10.0, pick->m_dDistance[1]);
  EXPECT_EQ(24, view->GetActionTypeCur()) << "one member of two";
  EXPECT_TRUE(Sent(kPartsPicked).empty());
}

// Picks the same beam eleven times; the member list takes it each time. With 12 members asked for,
// the action is still running after the eleventh, as the Escape part needs.
TEST_F(MemberPickActions, MemberDistanceKeepsItsTableBeyondTenPicks) {
  AddParts();
  auto* pick = Action<CQzActionPickMemberDistance>(24);
  pick->m_nCount = 12;  // outside what the host should ask
  ASSERT_TRUE(view->SetAction(24, -1, 1));
  for (int i = 0; i < 11; ++i) {
    dialogs.Then(qz::DialogScript::Type({{kDistanceEdit, "1000"}}, IDOK));
    Click(PixelOfPart(kBeam));
  }
  EXPECT_EQ(11, pick->m_arrMember.GetSize());
  // Index 9 is the last of the ten distances, while the member list has gone on to eleven.
  EXPECT_DOUBLE_EQ(1.0, pick->m_dDistance[9]);

  // Escape: the selection goes, action 0 and an empty prompt.
  view->m_nOsnapModeSaved = 0x1234;
  // Escape also puts the saved snap mode back, seen by the distinct value set just before.
  Key(VK_ESCAPE);
  EXPECT_EQ(0, view->GetActionTypeCur());
  EXPECT_EQ(0x1234, view->m_nOsnapMode);
  EXPECT_EQ(0, model->m_mapSelection.GetCount());
  EXPECT_EQ("", main.prompts.back());
}

}  // namespace
