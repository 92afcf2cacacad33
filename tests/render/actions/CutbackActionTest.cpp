// The points cutback action through the action fixture: a table of cuts on
// a 5 m member along x (the end nearer the first point, the rounding, the
// plane's normal, refused planes), the undo group of a plane cut, the
// message on empty space and a member that leaves the model before the cut.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "render/actions/QzActionCutback.h"
#include "tests/support/ActionFixture.h"

namespace {

// Every test starts with AddBeam, then starts action 29 through SetAction and feeds it clicks. The
// action's m_nStep is 0 while it waits for a member and 1 once one is picked.
class CutbackAction : public qztest::ActionFixture {
 protected:
  // The start lies at x = -2.5 and the end at x = 2.5 from the centre, so expected cut lengths are
  // distances from those two values.
  void AddBeam() {
    CQzSection* section = model->AddSection("H-200x100", SECTION_HB, 0.2, 0.1, 0.008, 0.0055);
    beam = AddMember(section, Centre() + CVector(-2.5, 0, 0), Centre() + CVector(2.5, 0, 0));
    view->CreateAllDataCallList(0, -1, 0);
    SetCamera();
  }
  // A point handed in from the command line (model coordinates).
  void Typed(const CVector& at) {
    // The exact point must be stored before the message is sent; a pixel could not carry the tiny
    // fraction that the rounding case depends on.
    Action<CQzActionCutback>(29)->m_vLastPoint = at;
    host.SendMessage(WM_LBUTTONDOWN, 0xFFFF, At(PixelOf(at)));
  }
  void RightClick() { host.SendMessage(WM_RBUTTONUP, 0, At(CPoint(10, 10))); }
  void PickBeam() { Click(Centre() + CVector(-1, 0, 0)); }

  CQzEttElement* beam = nullptr;
};

TEST_F(CutbackAction, CutsTheEndNearerTheFirstPoint) {
  const double r = 1.0 / std::sqrt(2.0);
  // Length of the step from (2.0, 1.0) to (-2.4, -1.0), which is (-4.4, -2.0); it scales that
  // row's normal to unit length.
  const double n2 = std::sqrt(4.4 * 4.4 + 4.0);
  struct Case {
    const char* name;
    int points;  // 1 and 2: a right click after them; 3: a third click
    CVector p1, p2, p3;  // relative to the centre
    BOOL cutStart;       // the end that is cut
    double length;
    CVector normal;      // expected plane direction of a plane cut
  };
  // With two points the plane stands upright on their line, and its normal is the line's direction
  // crossed with z. In the fifth row the line meets the axis at x = -0.2, closer to the start, yet
  // the end is cut by 2.5 + 0.2 = 2.7 because the first point, at x = 2.0, decides.
  const Case cases[] = {
      {"one point beyond the end", 1, {3.5, 0.5, 0}, {}, {}, FALSE, 1.0, {}},
      {"one point near the start", 1, {-2.0, -0.7, 0}, {}, {}, TRUE, 0.5, {}},
      {"a length rounded to 10 decimals", 1, {2.5 - 0.30000000000004, 0.2, 0}, {}, {}, FALSE, 0.3, {}},
      {"two points at 45 degrees in plan", 2, {2.0, 0.5, 0}, {2.5, 1.0, 0}, {}, FALSE, 1.0, {r, -r, 0}},
      {"a second point near the other end", 2, {2.0, 1.0, 0}, {-2.4, -1.0, 0}, {}, FALSE, 2.7,
       {-2.0 / n2, 4.4 / n2, 0}},
      {"three points", 3, {2.0, 0.5, 0}, {2.0, -0.5, 0}, {2.0, 0.5, 1.0}, FALSE, 0.5, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs a fresh model, or the cut of the row before would still be on the member.
    TearDown();
    SetUp();
    AddBeam();
    ASSERT_TRUE(view->SetAction(29, -1, 1));
    PickBeam();
    ASSERT_EQ(1, Action<CQzActionCutback>(29)->m_nStep);
    Typed(Centre() + c.p1);
    EXPECT_EQ("Pick end point or click right mouse button", main.prompts.back());
    if (c.points >= 2) Typed(Centre() + c.p2);
    if (c.points == 3) {
      // The third point completes the cut by itself, so no right click follows.
      Typed(Centre() + c.p3);
    } else {
      RightClick();
    }
    EXPECT_EQ(0, view->GetActionTypeCur());
    // Compared exactly on purpose: without rounding, the third row would be off by about 4e-14.
    EXPECT_EQ(c.length, beam->GetLengthCutback(c.cutStart));
    EXPECT_EQ(0.0, beam->GetLengthCutback(!c.cutStart));
    if (c.points >= 2) {
      const CVector n = beam->GetOvCutback(c.cutStart);
      EXPECT_NEAR(c.normal.x, n.x, 1e-12);
      EXPECT_NEAR(c.normal.y, n.y, 1e-12);
      EXPECT_NEAR(c.normal.z, n.z, 1e-12);
    }
  }
}

TEST_F(CutbackAction, PlanesWithoutACrossingAreRefused) {
  struct Case {
    const char* name;
    int points;
    CVector p1, p2, p3;
  };
  // Geometrically, the first two points of the last row do cross the axis, at x = 0; it is the
  // third point on the same line that leaves the plane undefined.
  const Case cases[] = {
      {"a plane parallel to the axis", 2, {1.0, 0.5, 0}, {2.0, 0.5, 0}, {}},
      {"two equal points", 2, {1.0, 0.5, 0}, {1.0, 0.5, 0}, {}},
      {"three collinear points", 3, {1.0, 0.5, 0}, {2.0, 1.0, 0}, {3.0, 1.5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    AddBeam();
    ASSERT_TRUE(view->SetAction(29, -1, 1));
    PickBeam();
    // Taken before the clicks, so the test holds whatever directions a new member starts with.
    const CVector ovStt = beam->GetOvCutback(TRUE), ovEnd = beam->GetOvCutback(FALSE);
    const INT_PTR history = model->m_arrHistory.GetSize();
    Typed(Centre() + c.p1);
    Typed(Centre() + c.p2);
    if (c.points == 3) {
      Typed(Centre() + c.p3);
    } else {
      RightClick();
    }
    EXPECT_EQ(0, view->GetActionTypeCur());
    EXPECT_EQ(0.0, beam->GetLengthCutback(TRUE));
    EXPECT_EQ(0.0, beam->GetLengthCutback(FALSE));
    EXPECT_EQ(ovStt, beam->GetOvCutback(TRUE));
    EXPECT_EQ(ovEnd, beam->GetOvCutback(FALSE));
    // A refused cut must not leave an empty undo step behind.
    EXPECT_EQ(history, model->m_arrHistory.GetSize());
  }
}

TEST_F(CutbackAction, OneUndoTakesBackBothValuesOfAPlaneCut) {
  AddBeam();
  const CVector ov = beam->GetOvCutback(FALSE);
  ASSERT_TRUE(view->SetAction(29, -1, 1));
  PickBeam();
  Typed(Centre() + CVector(2.0, 0.5, 0));
  Typed(Centre() + CVector(2.5, 1.0, 0));
  RightClick();
  ASSERT_EQ(1.0, beam->GetLengthCutback(FALSE));
  // The cut changed both the length and the direction, so a single undo has to restore the two
  // together.
  view->OnUnDo(0);
  EXPECT_EQ(0.0, beam->GetLengthCutback(FALSE));
  EXPECT_EQ(ov, beam->GetOvCutback(FALSE));
}

TEST_F(CutbackAction, EmptySpaceIsRefusedWithAMessage) {
  AddBeam();
  ASSERT_TRUE(view->SetAction(29, -1, 1));
  EXPECT_EQ("Select Element Member", main.prompts.back());
  // 3 m off the axis, well clear of the member.
  Click(Centre() + CVector(0, 3, 0));
  ASSERT_EQ(1u, boxes.Texts().size());
  EXPECT_EQ("Select Element Member !", boxes.Texts()[0]);
  EXPECT_EQ(0, Action<CQzActionCutback>(29)->m_nStep);
  EXPECT_EQ(0, Action<CQzActionCutback>(29)->OnSetCursor(view.get()));
}

TEST_F(CutbackAction, AMemberUndoneBeforeTheCutSendsTheActionToStepZero) {
  AddBeam();
  // Records the creation, so that the undo below has a step that removes the member.
  model->AddHistory_ActionCreate(beam->m_nHandle);
  ASSERT_TRUE(view->SetAction(29, -1, 1));
  PickBeam();
  Typed(Centre() + CVector(2.0, 0.5, 0));
  model->ResetSelection(1, 1);
  view->OnUnDo(0);  // the member leaves the model
  // The action holds a handle, not a pointer, so the lookup can show that the member is gone; beam
  // must not be used from here on.
  ASSERT_EQ(nullptr, model->GetEtt(Action<CQzActionCutback>(29)->m_nMember));
  RightClick();
  // Unlike a refused plane, which ends the action, a lost member keeps it active and waiting for a
  // new pick.
  EXPECT_EQ(29, view->GetActionTypeCur());
  EXPECT_EQ(0, Action<CQzActionCutback>(29)->m_nStep);
  EXPECT_EQ("Select Element Member", main.prompts.back());
}

}  // namespace
