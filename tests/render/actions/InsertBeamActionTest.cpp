// The member insertion action through the action fixture: columns by one
// click (by length and between levels), straight members with shared and
// new nodes, the cardinal point by beta angle and mode, multi-section
// members, the undo group and a section index outside the model's list;
// arcs by start, end and centre or by three points on the arc.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/member/QzEttElementArc.h"
#include "frame/member/QzEttElementMulti.h"
#include "render/actions/QzActionInsertArcBeam.h"
#include "render/actions/QzActionInsertBeam.h"
#include "tests/support/ActionFixture.h"

namespace {

// Runs with the straight-member action (6) current and one section of its own added to the model.
// Created members are found by difference: Remember stores the entities present, the clicks
// follow, and NewMembers returns the members that were not there before.
class InsertBeamAction : public qztest::ActionFixture {
 protected:
  // The section comes before the action starts, and Remember comes last, so that nothing the setup
  // made counts as new. The index 0 in m_nCurAction matters to the arc tests, whose action takes
  // its section from there.
  void SetUp() override {
    ActionFixture::SetUp();
    model->AddSection("H-200x100", SECTION_HB, 0.2, 0.1, 0.008, 0.0055);
    model->m_nCurAction = 0;
    view->SetInsertSteelType(1);
    ASSERT_TRUE(view->SetAction(6, -1, 1));
    Remember();
  }
  CQzActionInsertBeam* Insert() { return Action<CQzActionInsertBeam>(6); }
  // Sets the point on the action before the button message, so the click uses exact coordinates. A
  // pixel alone could not give ends that match to 1e-9.
  void Typed(const CVector& at) {
    Insert()->m_vLastPoint = at;
    host.SendMessage(WM_LBUTTONDOWN, 0xFFFF, At(PixelOf(at)));
    host.SendMessage(WM_LBUTTONUP, 0, At(PixelOf(at)));
  }
  // Starts from an empty set, so members found by an earlier NewMembers count as known from here
  // on. The set holds addresses and does not own the entities.
  void Remember() {
    known.clear();
    for (POSITION pos = model->m_mapEtt.GetStartPosition(); pos != nullptr;) {
      void* key = nullptr;
      void* value = nullptr;
      model->m_mapEtt.GetNextAssoc(pos, key, value);
      known.insert(value);
    }
  }
  // The members added since the last Remember.
  std::vector<CQzEttElement*> NewMembers() {
    std::vector<CQzEttElement*> found;
    for (POSITION pos = model->m_mapEtt.GetStartPosition(); pos != nullptr;) {
      void* key = nullptr;
      void* value = nullptr;
      model->m_mapEtt.GetNextAssoc(pos, key, value);
      // The map stores void pointers, so the value goes back to the base class first; dynamic_cast
      // cannot start from void*. The cast also drops the nodes, so a member with two new nodes
      // still counts as one.
      auto* e = dynamic_cast<CQzEttElement*>(static_cast<CQzEntityObj*>(value));
      if (e != nullptr && known.count(value) == 0) found.push_back(e);
    }
    return found;
  }
  // Makes one member from two typed points. A function that returns a value cannot use ASSERT, so
  // the count is only expected here and callers must check for null.
  CQzEttElement* OneMember(const CVector& a, const CVector& b) {
    Remember();
    Typed(a);
    Typed(b);
    std::vector<CQzEttElement*> added = NewMembers();
    EXPECT_EQ(1u, added.size());
    return added.empty() ? nullptr : added[0];
  }
  static void ExpectNear(const CVector& want, const CVector& got) {
    EXPECT_NEAR(want.x, got.x, 1e-9);
    EXPECT_NEAR(want.y, got.y, 1e-9);
    EXPECT_NEAR(want.z, got.z, 1e-9);
  }
  std::set<void*> known;
};

// A column needs one point: two clicks give two columns, the step stays 0 and the end point is not
// asked for.
TEST_F(InsertBeamAction, ColumnsByOneClickByLengthAndBetweenLevels) {
  view->SetInsertSteelType(2);
  const CVector p = Centre() + CVector(1, 1, 0);
  Typed(p);
  Typed(p + CVector(1, 0, 0));
  std::vector<CQzEttElement*> columns = NewMembers();
  ASSERT_EQ(2u, columns.size());
  for (const std::string& prompt : main.prompts) EXPECT_NE("Pick end point", prompt);
  EXPECT_EQ("Pick base point", main.prompts.back());
  EXPECT_EQ(0, Insert()->m_nStep);
  EXPECT_EQ(0, view->m_bFirstPoint);
  for (CQzEttElement* c : columns) {
    EXPECT_EQ(1, c->GetShapeType());
    // The length of 5 is the action's own value; the test sets none.
    EXPECT_NEAR(5.0, c->GetPosEnd(0, 0).z - c->GetPosStt(0, 0).z, 1e-9);
  }

  Insert()->m_bColumnByLength = 0;
  Remember();
  // Between levels the clicked height plays no part: the point lies 0.7 above the centre, yet the
  // column runs from z 0 to z 2.
  const CVector q = Centre() + CVector(-1, 2, 0.7);
  Insert()->m_vLastPoint = q;
  // The button-down message alone makes the column, so no button-up is sent.
  host.SendMessage(WM_LBUTTONDOWN, 0xFFFF, At(PixelOf(q)));
  columns = NewMembers();
  ASSERT_EQ(1u, columns.size());
  ExpectNear(CVector(q.x, q.y, 0.0), columns[0]->GetPosStt(0, 0));
  ExpectNear(CVector(q.x, q.y, 2.0), columns[0]->GetPosEnd(0, 0));
}

TEST_F(InsertBeamAction, AStraightMemberSharesAnExistingNodeAndIsOneUndoStep) {
  const CVector a = Centre() + CVector(-2, 0, 0), b = Centre() + CVector(1, 0, 0), c = Centre() + CVector(1, 2, 0);
  CQzEttElement* first = OneMember(a, b);
  ASSERT_NE(nullptr, first);
  EXPECT_EQ("Pick start point", main.prompts.back());
  EXPECT_EQ(5, first->GetShapeType());
  ASSERT_NE(nullptr, first->GetSection());
  CQzEttElement* second = OneMember(b, c);
  ASSERT_NE(nullptr, second);
  // Both members hold the same node object at b. That is why the undo below removes two entities
  // and not three, and must leave the node at b to the first member.
  EXPECT_EQ(first->GetJointEnd(), second->GetJointStt());
  ASSERT_NE(nullptr, model->GetJoint(c));
  const INT_PTR before = model->m_mapEtt.GetCount();
  view->OnUnDo(0);  // the second member and its one new node
  EXPECT_EQ(before - 2, model->m_mapEtt.GetCount());
  EXPECT_EQ(nullptr, model->GetJoint(c));
  EXPECT_NE(nullptr, model->GetJoint(b));
}

TEST_F(InsertBeamAction, TheCardinalPointByBetaAngleAndMode) {
  // The value a new member has by itself, expected where the action sets no cardinal point: mode 0
  // at an angle off the quarter turns, and mode 4.
  const LONG untouched = CQzEttElement().GetCardinalPoint();
  struct Case {
    int mode;
    double beta;
    LONG code;
  };
  // Mode 0 follows the beta angle: 0, 90, 180 and 270 degrees give 8, 4, 2 and 6. Modes 1, 2 and 3
  // give 8, 5 and 2 in the cases here.
  for (const Case& c : {Case{0, 0.0, 8}, Case{0, 90.0, 4}, Case{0, 180.0, 2}, Case{0, 270.0, 6},
                        Case{0, 45.0, untouched}, Case{1, 45.0, 8}, Case{2, 0.0, 5}, Case{3, 90.0, 2},
                        Case{4, 0.0, untouched}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " beta " << c.beta);
    Insert()->m_nCardinalMode = c.mode;
    Insert()->m_dBetaAngle = c.beta;
    CQzEttElement* m = OneMember(Centre() + CVector(-2, -1, 0), Centre() + CVector(2, -1, 0));
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(c.code, m->GetCardinalPoint());
  }
}

TEST_F(InsertBeamAction, MultiSectionMembersAndTheSectionIndex) {
  // The flag alone is not enough: with the name lists still empty the action makes a plain member.
  Insert()->m_bMultiSection = 1;
  CQzEttElement* plain = OneMember(Centre() + CVector(-2, 0, 0), Centre() + CVector(2, 0, 0));
  EXPECT_EQ(nullptr, dynamic_cast<CQzEttElementMulti*>(plain));

  Insert()->m_arrFirstNames.Add("H-200x100");
  Insert()->m_arrFirstNames.Add("H-300x150");
  Insert()->m_arrSecondNames.Add("H-300x150");
  Insert()->m_arrSecondNames.Add("H-200x100");
  // The array holds pointers to doubles, so the member must get doubles of its own; the address
  // comparison below checks that.
  Insert()->m_arrPositions.Add(new double(0.5));
  Insert()->m_arrPositions.Add(new double(1.0));
  // Entry 1 of the first names becomes start section 1 (H-300x150), and entry 1 of the second
  // names becomes end section 1 (H-200x100).
  auto* multi = dynamic_cast<CQzEttElementMulti*>(OneMember(Centre() + CVector(-2, 1, 0), Centre() + CVector(2, 1, 0)));
  ASSERT_NE(nullptr, multi);
  ASSERT_EQ(2, multi->m_arrStartSection.GetSize());
  EXPECT_EQ(CString("H-300x150"), multi->m_arrStartSection.GetAt(1));
  EXPECT_EQ(CString("H-200x100"), multi->m_arrEndSection.GetAt(1));
  ASSERT_EQ(2, multi->m_arrEndPosition.GetSize());
  EXPECT_EQ(0.5, *static_cast<double*>(multi->m_arrEndPosition.GetAt(0)));
  EXPECT_NE(Insert()->m_arrPositions.GetAt(0), multi->m_arrEndPosition.GetAt(0));  // copies

  Insert()->m_bMultiSection = 0;
  // One section was added in SetUp, at index 0, so 1 is just past the end, 7 is far past it and -1
  // is before it. The member is still made, without a section.
  for (int index : {1, 7, -1}) {
    SCOPED_TRACE(index);
    Insert()->m_nSectionIndex = index;
    CQzEttElement* m = OneMember(Centre() + CVector(-2, 2, 0), Centre() + CVector(2, 2, 0));
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(nullptr, m->GetSection());
  }
}

}  // namespace

namespace {

// Inherits the setup with its section and the entity bookkeeping; Start then replaces action 6 by
// the arc action, 7.
class InsertArcAction : public InsertBeamAction {
 protected:
  // The mode goes in as the second argument of SetAction. Prompts are cleared after the start, so
  // the lists compared below hold just what the three clicks caused.
  void Start(int mode) {
    ASSERT_TRUE(view->SetAction(7, mode, 1));
    main.prompts.clear();
    Remember();
  }
  // Typed writes its point to action 6, so the arc action needs a version that sets its own last
  // point.
  void TypedArc(const CVector& at) {
    Action<CQzActionInsertArcBeam>(7)->m_vLastPoint = at;
    host.SendMessage(WM_LBUTTONDOWN, 0xFFFF, At(PixelOf(at)));
    host.SendMessage(WM_LBUTTONUP, 0, At(PixelOf(at)));
  }
  // Null stands for no new member, for several, and for one that is not an arc.
  CQzEttElementArc* NewArc() {
    std::vector<CQzEttElement*> added = NewMembers();
    return added.size() == 1 ? dynamic_cast<CQzEttElementArc*>(added[0]) : nullptr;
  }
};

TEST_F(InsertArcAction, ModeZeroTakesTheCentreAsGiven) {
  Start(0);
  // The centre is not equally far from both ends: the squared distances are 7.25 to a and 3.25 to
  // b. Mode 0 must keep it unchanged all the same.
  const CVector a = Centre() + CVector(-2, 0, 0), b = Centre() + CVector(2, 0, 0), c = Centre() + CVector(0.5, -1, 0);
  TypedArc(a);
  TypedArc(b);
  TypedArc(c);
  EXPECT_EQ((std::vector<std::string>{"Pick end point", "Pick center point", "Pick start point"}), main.prompts);
  CQzEttElementArc* arc = NewArc();
  ASSERT_NE(nullptr, arc);
  ExpectNear(c, arc->m_ZRTarc.m_vCenter);
  EXPECT_EQ(5, arc->GetShapeType());
  EXPECT_NE(nullptr, arc->GetSection());
  EXPECT_NE(nullptr, model->GetJoint(a));
  EXPECT_NE(nullptr, model->GetJoint(b));
  EXPECT_EQ(0, Action<CQzActionInsertArcBeam>(7)->m_arrPoints.GetSize());
}

TEST_F(InsertArcAction, ModeOneFindsTheCentreAndRefusesCollinearPoints) {
  Start(1);
  // The points (0,0), (1,1) and (2,0) lie on the circle of radius 1 around (1,0), the centre
  // expected below. The normal may point up or down, hence the absolute value.
  TypedArc(Centre());
  TypedArc(Centre() + CVector(1, 1, 0));
  TypedArc(Centre() + CVector(2, 0, 0));
  EXPECT_EQ((std::vector<std::string>{"Pick mid point", "Pick end point", "Pick start point"}), main.prompts);
  CQzEttElementArc* arc = NewArc();
  ASSERT_NE(nullptr, arc);
  ExpectNear(Centre() + CVector(1, 0, 0), arc->m_ZRTarc.m_vCenter);
  EXPECT_NEAR(1.0, std::fabs(arc->GetNormalArc().z), 1e-12);

  Remember();
  const INT_PTR before = model->m_mapEtt.GetCount();
  // Three points on the line y = 2 have no circle through them. The middle point gets no node, so
  // the count grows by two.
  TypedArc(Centre() + CVector(-3, 2, 0));
  TypedArc(Centre() + CVector(-2, 2, 0));
  TypedArc(Centre() + CVector(-1, 2, 0));
  EXPECT_TRUE(NewMembers().empty());
  EXPECT_EQ(before + 2, model->m_mapEtt.GetCount());  // the two end nodes stay
  EXPECT_NE(nullptr, model->GetJoint(Centre() + CVector(-3, 2, 0)));
  EXPECT_NE(nullptr, model->GetJoint(Centre() + CVector(-1, 2, 0)));
}

TEST_F(InsertArcAction, TheModelsSectionIndexOutsideTheListLeavesNoSection) {
  // Set before the action starts. The list has no index 5, so the arc is made without a section.
  model->m_nCurAction = 5;
  Start(0);
  TypedArc(Centre() + CVector(-2, 0, 0));
  TypedArc(Centre() + CVector(2, 0, 0));
  TypedArc(Centre() + CVector(0, -1, 0));
  CQzEttElementArc* arc = NewArc();
  ASSERT_NE(nullptr, arc);
  EXPECT_EQ(nullptr, arc->GetSection());
}

}  // namespace
