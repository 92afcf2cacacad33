// The beam-to-beam cutback action through the action fixture: the axis point
// nearest the first click, the optimiser's cut against the second member,
// the restart, and a member that leaves the model between the clicks.
#include <gtest/gtest.h>

#include "platform/win/Cursor.h"
#include "render/actions/QzActionCutbackBeamToBeam.h"
#include "tests/support/ActionFixture.h"

namespace {

class CutbackBeamToBeamAction : public qztest::ActionFixture {
 protected:
  void AddBeams() {
    CQzSection* section = model->AddSection("H-200x100", SECTION_HB, 0.2, 0.1, 0.008, 0.0055);
    members[0] = AddMember(section, Centre() + CVector(-2.5, 0, 0), Centre() + CVector(2.5, 0, 0));
    members[1] = AddMember(section, Centre() + CVector(1.5, -2, 0), Centre() + CVector(1.5, 2, 0));
    members[1]->SetBetaAngle(90.0);  // flanges upright: their faces cross the first member
    members[1]->CreateSection3D();
    view->CreateAllDataCallList(0, -1, 0);
    SetCamera();
  }
  CQzActionCutbackBeamToBeam* Cut() { return Action<CQzActionCutbackBeamToBeam>(31); }
};

TEST_F(CutbackBeamToBeamAction, CutsTheFirstMemberAtTheSecondAndStartsAgain) {
  AddBeams();
  ASSERT_TRUE(view->SetAction(31, -1, 1));
  EXPECT_EQ("Pick an element to be done cutback.", main.prompts.back());
  const CPoint click = PixelOf(Centre() + CVector(-1.0, 0.02, 0));
  Click(click);
  ASSERT_EQ(1, Cut()->m_nStep);
  EXPECT_EQ("Pick an element to do cutback.", main.prompts.back());
  const CVector at = ModelAt(click);
  EXPECT_NEAR(at.x, Cut()->m_vPickPoint.x, 1e-9);
  EXPECT_NEAR(Centre().y, Cut()->m_vPickPoint.y, 1e-9);
  EXPECT_NEAR(0.0, Cut()->m_vPickPoint.z, 1e-9);

  Click(Centre() + CVector(1.5, 1.0, 0));
  EXPECT_TRUE(boxes.Texts().empty());
  // The part on the pick's side stays: the far end is cut back to the other member.
  EXPECT_EQ(0.0, members[0]->GetLengthCutback(TRUE));
  EXPECT_NEAR(1.05, members[0]->GetLengthCutback(FALSE), 1e-9);  // to the nearer flange face, at 1.45
  EXPECT_EQ(0.0, members[1]->GetLengthCutback(TRUE));
  EXPECT_EQ(0.0, members[1]->GetLengthCutback(FALSE));
  EXPECT_EQ(31, view->GetActionTypeCur());
  EXPECT_EQ(0, Cut()->m_nStep);
  EXPECT_EQ(0, model->m_mapSelection.GetCount());
}

TEST_F(CutbackBeamToBeamAction, EmptySpaceAndAVanishedMemberKeepStepZero) {
  AddBeams();
  ASSERT_TRUE(view->SetAction(31, -1, 1));
  Click(Centre() + CVector(-1.0, 3.0, 0));
  EXPECT_EQ(0, Cut()->m_nStep);
  Click(Centre() + CVector(-1.0, 0, 0));
  ASSERT_EQ(1, Cut()->m_nStep);
  model->ResetSelection(1, 1);
  ASSERT_EQ(1, model->DeleteEtt(members[0], 1, 0, 1));  // freed: the action must not read it
  Click(Centre() + CVector(1.5, 1.0, 0));
  EXPECT_EQ(0, Cut()->m_nStep);
  EXPECT_EQ(0.0, members[1]->GetLengthCutback(TRUE));
  EXPECT_EQ(0.0, members[1]->GetLengthCutback(FALSE));
}

TEST_F(CutbackBeamToBeamAction, TheCursorIsSetOnlyAtStepZero) {
  EXPECT_NE(nullptr, Cut()->m_hCursor);
  for (int step : {0, 1}) {
    Cut()->m_nStep = step;
    ::SetCursor(nullptr);
    EXPECT_EQ(1, Cut()->OnSetCursor(view.get()));
    EXPECT_EQ(step == 0 ? Cut()->m_hCursor : nullptr, ::GetCursor());
  }
}

}  // namespace
