// The model's selection questions, its settings of every entity of a
// referenced file or of a kind, the member colours, and the component
// callbacks of the model tree with the component's own child state.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/auxiliary/QzEttOsnapNode.h"
#include "frame/component/QzEttComponent.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"
#include "frame/member/QzEttElement.h"
#include "support/ExpectVector.h"

namespace {

CQzEttElement* AddMember(CQzEttManage& m, const CVector& a, const CVector& b) {
  auto* member = new CQzEttElement(-1, a, b);
  m.AddElement(-1, member);
  return member;
}

// A component of the model with two member children.
struct Assembly {
  // The component goes into the model first and the children reach it through AttachEtt, without
  // an AddElement of their own; the tests rely on the model knowing them afterwards.
  explicit Assembly(CQzEttManage& m) {
    component = new CQzEttComponent(&m);
    m.AddEtt(component, 0, 0);
    for (CQzEttElement*& child : children) {
      child = new CQzEttElement(-1, CVector(0, 0, 0), CVector(1, 0, 0));
      component->AttachEtt(child, 0, 1);
    }
  }
  CQzEttComponent* component;
  CQzEttElement* children[2];
};

// Bit 0 of m_nStatus is the selected flag; the other bits are masked off.
bool Selected(const CQzEntityObj* e) { return (e->m_nStatus & 1u) != 0; }

TEST(ModelSelection, TopOfTheSelectedChain) {
  for (int childFirst = 0; childFirst < 2; ++childFirst) {
    CQzEttManage m(0, 0);
    EXPECT_EQ(m.GetSelectedTopEtt(), nullptr);
    EXPECT_EQ(m.GetCountSelectedTopEtt(), 0);
    Assembly a(m);
    if (childFirst != 0) a.children[0]->SetSelection(1);
    // The call is qualified so that it selects the component alone; the child is selected by its
    // own call, before this one or after it, which gives both orders of entry into the selection.
    a.component->CQzEntityObj::SetSelection(1);
    if (childFirst == 0) a.children[0]->SetSelection(1);
    EXPECT_EQ(m.GetSelectedTopEtt(), a.component) << "whichever comes first in the map";
    EXPECT_EQ(m.GetCountSelectedTopEtt(), 1);
  }
  CQzEttManage m(0, 0);
  Assembly a(m);
  a.children[1]->SetSelection(1);
  EXPECT_EQ(m.GetSelectedTopEtt(), a.children[1]) << "a child selected without its parent";
  CQzEttElement* loose = AddMember(m, CVector(0, 0, 0), CVector(0, 0, 1));
  loose->SetSelection(1);
  // The two questions climb differently. GetSelectedTopEtt stops at the highest entity that is
  // itself selected, here the child, while the count goes by the top of the chain whether that is
  // selected or not: the unselected component and the loose member make 2.
  EXPECT_EQ(m.GetCountSelectedTopEtt(), 2) << "the component (the child's top) and the free member";
}

TEST(ModelSelection, RemoveAllClearsSelectionAndHighlight) {
  CQzEttManage m(0, 0);
  CQzEttElement* a = AddMember(m, CVector(0, 0, 0), CVector(1, 0, 0));
  CQzEttElement* b = AddMember(m, CVector(0, 0, 0), CVector(0, 1, 0));
  a->SetSelection(1);
  // Both members are highlighted but only a is selected, so b shows that the highlight is cleared
  // on its own account and not by way of the selection.
  for (CQzEntityObj* e : {static_cast<CQzEntityObj*>(a), static_cast<CQzEntityObj*>(b)}) {
    m.m_mapHighlight.SetAt(e, e);
    e->m_bHighlight = TRUE;
  }
  m.SelectRemoveAll();
  EXPECT_EQ(m.m_mapSelection.GetCount(), 0);
  EXPECT_EQ(m.m_mapHighlight.GetCount(), 0);
  EXPECT_FALSE(Selected(a));
  EXPECT_FALSE(a->m_bHighlight);
  EXPECT_FALSE(b->m_bHighlight) << "no entity keeps a flag it is no longer listed for";
}

TEST(ModelSelection, FindKindAndFlagsOfEveryEntity) {
  CQzEttManage m(0, 0);
  CQzEttElement* member = AddMember(m, CVector(0, 0, 0), CVector(1, 0, 0));
  CQzEttJoint* joint = m.AddJoint(-1, CVector(5, 5, 5), "J", 0);
  CMapPtrToPtr map;
  // The joint is put in as a leftover of another kind; a search that merely added to the map would
  // end with 2 entries.
  map.SetAt(joint, joint);
  m.FindEttType(map, ENT_ELEMENT);
  void* value = nullptr;
  EXPECT_EQ(map.GetCount(), 1) << "emptied first";
  EXPECT_TRUE(map.Lookup(member, value) && value == member);
  CPtrArray array;
  // The array form is held to the same rule: the null entry must be gone before the joint is
  // stored at index 0.
  array.Add(nullptr);
  m.FindEttType(array, ENT_JOINT);
  ASSERT_EQ(array.GetSize(), 1);
  EXPECT_EQ(array.GetAt(0), joint);

  m.ClearObjectModifyInfo();
  EXPECT_FALSE(member->m_bModify || member->m_bNew || joint->m_bModify || joint->m_bNew);
  m.SetFileIndexValueOnAllObject(3);
  EXPECT_EQ(member->m_nFileIndex, 3);
  EXPECT_EQ(joint->m_nFileIndex, 3);
  // Moving the joint back to file 0 leaves the member as the only entity of file 3, so the switch
  // has something to hit and something to spare.
  joint->m_nFileIndex = 0;
  const LONG records = m.m_arrHistory.GetSize();
  m.SetSlectionEnableOnFileIndex(3, 0);
  EXPECT_FALSE(member->m_bSelectEnable);
  EXPECT_TRUE(joint->m_bSelectEnable);
  EXPECT_EQ(m.m_arrHistory.GetSize(), records) << "no undo record for the selection switch";
}

// The records after first: (action, handle, start flag, end flag).
std::vector<std::vector<LONG>> RecordsSince(const CQzEttManage& m, LONG first) {
  // The record at index first is included, so a caller passes the record count taken before the
  // operation. Each row has a fifth entry, m_nValue, which a visibility change uses for the state
  // before it.
  std::vector<std::vector<LONG>> out;
  for (LONG i = first; i < m.m_arrHistory.GetSize(); ++i) {
    const auto* r = static_cast<const CQzHistory*>(m.m_arrHistory.GetAt(i));
    out.push_back({r->m_nAction, static_cast<LONG>(r->m_nHandle), r->m_bStart, r->m_bEnd, r->m_nValue});
  }
  return out;
}

TEST(ModelSelection, VisibilityOfAFileAndOfSnapNodesIsOneUndoGroup) {
  CQzEttManage m(0, 0);
  CQzEttElement* a = AddMember(m, CVector(0, 0, 0), CVector(1, 0, 0));
  CQzEttElement* b = AddMember(m, CVector(0, 0, 0), CVector(0, 1, 0));
  CQzEttElement* own = AddMember(m, CVector(0, 0, 0), CVector(0, 0, 1));
  a->m_nFileIndex = b->m_nFileIndex = 2;
  LONG first = m.m_arrHistory.GetSize();
  m.SetVisibleOnFileIndex(2, 0);
  EXPECT_FALSE(a->m_bVisible || b->m_bVisible);
  EXPECT_TRUE(own->m_bVisible);
  std::vector<std::vector<LONG>> records = RecordsSince(m, first);
  ASSERT_EQ(records.size(), 2u);
  std::set<LONG> handles;
  for (const auto& r : records) {
    EXPECT_EQ(r[0], CQzHistory::ACTION_CHANGEVISIBLE);
    EXPECT_EQ(r[4], 1) << "the visibility before";
    handles.insert(r[1]);
  }
  EXPECT_EQ(handles, (std::set<LONG>{static_cast<LONG>(a->m_nHandle), static_cast<LONG>(b->m_nHandle)}));
  EXPECT_EQ(records[0][2], TRUE) << "the group starts";
  EXPECT_EQ(records[0][3], FALSE);
  EXPECT_EQ(records[1][2], FALSE);
  EXPECT_EQ(records[1][3], TRUE) << "and ends";

  CQzEttOsnapNode* s1 = m.AddOsnapNode(-1, CVector(1, 1, 1));
  CQzEttOsnapNode* s2 = m.AddOsnapNode(-1, CVector(2, 2, 2));
  first = m.m_arrHistory.GetSize();
  m.SetOsnapNodeVisible(0);
  EXPECT_FALSE(s1->m_bVisible || s2->m_bVisible);
  EXPECT_TRUE(own->m_bVisible);
  records = RecordsSince(m, first);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0][0], CQzHistory::ACTION_CHANGEVISIBLE);
  EXPECT_TRUE(records[0][2] && !records[0][3] && !records[1][2] && records[1][3]);
}

TEST(ModelSelection, RemoveRefMemberDeletesWhileItWalks) {
  CQzEttManage m(0, 0);
  std::vector<CQzEntityObj*> ofFile2, others;
  // The indices repeat 0, 1, 2, so of the 40 members 13 belong to file 2 and 27 to the others.
  // Many entries spread over the map make the walk go on after each deletion, where a lost
  // position would leave members behind.
  for (int i = 0; i < 40; ++i) {
    CQzEttElement* e = AddMember(m, CVector(i, 0, 0), CVector(i, 1, 0));
    e->m_nFileIndex = i % 3;
    (e->m_nFileIndex == 2 ? ofFile2 : others).push_back(e);
  }
  const LONG first = m.m_arrHistory.GetSize();
  m.RemoveRefMember(2);
  EXPECT_EQ(m.GetCountAllEtt(), static_cast<LONG>(others.size()));
  for (CQzEntityObj* e : others) EXPECT_EQ(m.IsValid(e), 1);
  std::set<const CQzEntityObj*> recorded;
  for (LONG i = first; i < m.m_arrHistory.GetSize(); ++i) {
    const auto* r = static_cast<const CQzHistory*>(m.m_arrHistory.GetAt(i));
    EXPECT_EQ(r->m_nAction, CQzHistory::ACTION_DELETE);
    recorded.insert(r->m_pEtt);
  }
  EXPECT_EQ(recorded, std::set<const CQzEntityObj*>(ofFile2.begin(), ofFile2.end())) << "each deleted one recorded";

  // Index 0 stands for the model's own entities: of the 27 left, 14 have it and stay, and the 13
  // of file 1 go.
  LONG own = 0;
  for (CQzEntityObj* e : others) own += e->m_nFileIndex == 0 ? 1 : 0;
  m.RemoveRefMemberAll();
  EXPECT_EQ(m.GetCountAllEtt(), own) << "every referenced file's entities go";
  for (CQzEntityObj* e : others) EXPECT_EQ(m.IsValid(e), e->m_nFileIndex == 0 ? 1 : 0);
}

TEST(ModelSelection, MemberColours) {
  CQzEttManage m(0, 0);
  // The direction decides the kind. (3, 3, 0) and (3, 0, 0) are both level, but the first runs
  // skew to the axes and takes the bracing colour; (3, 0, 2) rises without being upright.
  struct Case {
    const char* what;
    CVector a, b;
    CVector colour;
  } cases[] = {
      {"vertical", {0, 0, 0}, {0, 0, 3}, {1, 0, 0}},
      {"horizontal bracing", {0, 0, 0}, {3, 3, 0}, {0.79, 0.46, 1.0}},
      {"horizontal", {0, 0, 0}, {3, 0, 0}, {0.9, 0.9, 0.25}},
      {"inclined", {0, 0, 0}, {3, 0, 2}, {1, 0.5, 0}},
  };
  std::vector<CQzEttElement*> members;
  for (const Case& c : cases) members.push_back(AddMember(m, c.a, c.b));
  // Adding the members may leave them flagged as modified; the flags are cleared so that m_bModify
  // below comes from the colouring.
  m.ClearObjectModifyInfo();
  m.SetColorAllElementBySimpleType();
  for (size_t i = 0; i < members.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    qztest::ExpectNear(members[i]->m_vDrawColor, cases[i].colour);
    EXPECT_TRUE(members[i]->m_bModify);
  }

  // Only the two members of shape type 5 take the new colour; the third has type 3 and keeps the
  // one from the pass before.
  members[0]->m_nShapeType = 5;
  members[1]->m_nShapeType = 5;
  members[2]->m_nShapeType = 3;
  m.SetColorAllElement(5, CVector(0.1, 0.2, 0.3));
  qztest::ExpectNear(members[0]->m_vDrawColor, CVector(0.1, 0.2, 0.3));
  qztest::ExpectNear(members[1]->m_vDrawColor, CVector(0.1, 0.2, 0.3));
  qztest::ExpectNear(members[2]->m_vDrawColor, cases[2].colour);
  m.SetColorBeam(CVector(0.4, 0.4, 0.4));
  qztest::ExpectNear(members[0]->m_vDrawColor, CVector(0.4, 0.4, 0.4));  // the beam colour setter recolours
}

TEST(ModelSelection, ComponentCallbacks) {
  CQzEttManage m(0, 0);
  Assembly a(m);
  CQzEttElement* loose = AddMember(m, CVector(0, 0, 0), CVector(0, 0, 1));
  // The callbacks are static and get the model as an integer, so its address is cast here.
  const DWORD_PTR context = reinterpret_cast<DWORD_PTR>(&m);
  // Another model's component, with the same handles as this model's.
  CQzEttManage elsewhere(0, 0);
  Assembly foreign(elsewhere);
  // The equal handles are the point of the setup: a callback that only looked up the handle would
  // take the foreign component for this model's own, so it has to compare the entity itself.
  ASSERT_EQ(foreign.component->m_nHandle, a.component->m_nHandle);

  // The return value is 1 whether the item is null, skipped or selected, so it says nothing about
  // what was done.
  EXPECT_EQ(CQzEttManage::SetSelectComponentProc(context, nullptr), 1);
  EXPECT_EQ(CQzEttManage::SetSelectComponentProc(context, loose), 1);
  EXPECT_EQ(CQzEttManage::SetSelectComponentProc(context, foreign.component), 1);
  EXPECT_EQ(m.m_mapSelection.GetCount(), 0) << "a non-component and another model's component are skipped";
  EXPECT_EQ(elsewhere.m_mapSelection.GetCount(), 0);
  EXPECT_EQ(CQzEttManage::SetSelectComponentProc(context, a.component), 1);
  EXPECT_TRUE(Selected(a.component) && Selected(a.children[0]) && Selected(a.children[1]));
  EXPECT_FALSE(Selected(loose));

  for (CQzEntityObj* e : {static_cast<CQzEntityObj*>(a.component), static_cast<CQzEntityObj*>(a.children[0]),
                          static_cast<CQzEntityObj*>(a.children[1]), static_cast<CQzEntityObj*>(loose)})
    e->SetVisible(0, 0);
  foreign.component->SetVisible(0, 0);
  // Counted after everything has been hidden, so that only records made by the callbacks would
  // show.
  const LONG records = m.m_arrHistory.GetSize();
  EXPECT_EQ(CQzEttManage::SetVisibleComponentProc(context, loose), 1);
  EXPECT_EQ(CQzEttManage::SetVisibleComponentProc(context, foreign.component), 1);
  EXPECT_EQ(CQzEttManage::SetVisibleComponentProc(context, a.component), 1);
  EXPECT_TRUE(a.component->m_bVisible && a.children[0]->m_bVisible && a.children[1]->m_bVisible);
  EXPECT_FALSE(loose->m_bVisible);
  EXPECT_FALSE(foreign.component->m_bVisible);
  EXPECT_EQ(m.m_arrHistory.GetSize(), records) << "no undo record";
}

TEST(ComponentChildren, StateAndExplode) {
  CQzEttManage m(0, 0);
  Assembly a(m);
  a.component->MakeChildSelected(1);
  EXPECT_TRUE(Selected(a.children[0]) && Selected(a.children[1]));
  EXPECT_FALSE(Selected(a.component)) << "the component's own state unchanged";
  // Unlike MakeChildSelected, SetSelection on the component covers the component and its children
  // together.
  a.component->SetSelection(0);
  EXPECT_FALSE(Selected(a.children[0]) || Selected(a.children[1]) || Selected(a.component));
  a.component->MakeChildVisible(0);
  EXPECT_FALSE(a.children[0]->m_bVisible || a.children[1]->m_bVisible);
  EXPECT_TRUE(a.component->m_bVisible);

  // A stale handle in the list is skipped, and goes with the list.
  a.component->GetEntityList().AddTail(qz::HandleKey(0x7777));
  // The list holds handles, not pointers, so each one has to be looked up, and 0x7777 finds no
  // entity. The two real children are still released, after which the list is empty.
  a.component->Explode();
  EXPECT_EQ(a.component->GetEntityCount(), 0);
  EXPECT_EQ(a.children[0]->m_nParent, 0u);
  EXPECT_EQ(a.children[1]->m_nParent, 0u);
  EXPECT_EQ(m.IsValid(a.children[0]), 1) << "the children stay in the model";
}

}  // namespace
