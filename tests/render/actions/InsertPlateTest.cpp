// The outline action: plates, faces and hole bodies from clicked outlines.
#include <gtest/gtest.h>

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>

#include <cmath>
#include <vector>

#include "frame/plate/QzEttExtrudeSolid.h"
#include "frame/plate/QzEttPlate.h"
#include "platform/win/WinConst.h"
#include "render/actions/QzActionInsertPlate.h"
#include "support/ActionFixture.h"
#include "support/ModelEntities.h"
#include "support/ModelFingerprint.h"

namespace {

using qztest::Fingerprint;

using qztest::All;

// Fixture for the outline action, number 8. The step passed to SetAction chooses the kind: 0
// collects a plate outline, 4 the outline of a hole body. Clicks gather points in the action and a
// right press closes the outline; tests set the host and the offset mode straight on the action.
class InsertPlate : public qztest::ActionFixture {
 protected:
  void SetUp() override {
    ActionFixture::SetUp();
    action = dynamic_cast<CQzActionInsertPlate*>(view->GetAction(8));
    ASSERT_NE(nullptr, action);
  }
  // The second member runs the opposite way to the first, so start and end of one followed by
  // start and end of the other go round a 6 by 4 rectangle. With both in the same direction the
  // outline would cross itself.
  void AddMembers() {
    CQzSection* section = model->AddSection("H-200x100", SECTION_HB, 0.2, 0.1, 0.008, 0.0055);
    members[0] = AddMember(section, Centre() + CVector(-3, -2, 0), Centre() + CVector(3, -2, 0));
    members[1] = AddMember(section, Centre() + CVector(3, 2, 0), Centre() + CVector(-3, 2, 0));
    view->CreateAllDataCallList(0, -1, 0);
    SetCamera();
  }
  // Sends the press without a release, as the press alone finishes the outline.
  void RightPress(const CPoint& p) { host.SendMessage(WM_RBUTTONDOWN, 0, At(p)); }
  CQzActionInsertPlate* action = nullptr;
};

TEST_F(InsertPlate, FourSnappedCornersAndARightPressMakeOnePlate) {
  AddMembers();
  ASSERT_TRUE(view->SetAction(8, 0, 1));
  for (const CVector& corner : {members[0]->GetPosStt(0, 0), members[0]->GetPosEnd(0, 0),
                                members[1]->GetPosStt(0, 0), members[1]->GetPosEnd(0, 0)})
    Click(corner);
  EXPECT_EQ(1, action->m_nStep);
  EXPECT_EQ(4, action->m_arrPoint.GetSize());
  EXPECT_EQ("Pick next point", main.prompts.back());
  // Raised beforehand so that the 0 below shows that the right press cleared it.
  CQzActionBase::SetContextMenuFlag(1);
  RightPress(PixelOf(Centre()));
  EXPECT_EQ(0, CQzActionBase::GetContextMenuFlag());
  std::vector<CQzEttPlate*> plates = All<CQzEttPlate>(*model);
  ASSERT_EQ(1u, plates.size());
  EXPECT_EQ("Plate", std::string(plates[0]->m_sItemPathName));
  EXPECT_DOUBLE_EQ(0.01, plates[0]->m_dThickness);
  EXPECT_TRUE(plates[0]->m_vDrawColor == CVector(1, 0.5, 0));
  // Finishing empties the point list and goes back to the starting step, so the next click begins
  // a new outline.
  EXPECT_EQ(0, action->m_nStep);
  EXPECT_EQ(0, action->m_arrPoint.GetSize());
  EXPECT_EQ("", main.prompts.back());
  EXPECT_EQ(0, action->TestAndSetFlag());
}

TEST_F(InsertPlate, AClickOnEmptySpaceLiesOnTheWorkingPlane) {
  // A click that hits nothing has no height of its own and takes this one.
  action->m_dWorkElevation = 3.0;
  ASSERT_TRUE(view->SetAction(8, 0, 1));
  Click(Centre() + CVector(1.23456, 0.5, 0));
  ASSERT_EQ(1, action->m_arrPoint.GetSize());
  EXPECT_NEAR(3.0, action->m_arrPoint.GetAt(0).z, 1e-9);

  // With SHIFT the dialog shows the rounded point; its edited values count.
  dialogs.Then(qz::DialogScript::Type({{2001, "101,202,3.5"}}, 2002));  // "Input"
  qz::SetKeyState(VK_SHIFT, true);
  Click(Centre() + CVector(1.23456, 1.5, 0));
  // Released at once, or the following clicks would open the dialog too.
  qz::SetKeyState(VK_SHIFT, false);
  ASSERT_EQ(2, action->m_arrPoint.GetSize());
  EXPECT_TRUE(action->m_arrPoint.GetAt(1) == CVector(101, 202, 3.5))
      << action->m_arrPoint.GetAt(1).x << "," << action->m_arrPoint.GetAt(1).y << "," << action->m_arrPoint.GetAt(1).z;
  ASSERT_EQ(1u, dialogs.ShownDialogs().size());
  const std::string shown = dialogs.ShownDialogs()[0].texts.at(2001);
  const CVector j = action->m_arrPoint.GetAt(0);
  char expected[96];
  // Both clicks have the same x, so the first point's x, rounded to four decimals, must be what
  // the dialog text begins with.
  EXPECT_GT(std::snprintf(expected, sizeof expected, "%g,", std::round(j.x * 10000) / 10000), 0);
  EXPECT_EQ(0u, shown.find(expected)) << shown;
  EXPECT_NE(std::string::npos, shown.find(",3")) << shown;

  dialogs.Then(qz::DialogScript::Press(IDCANCEL));
  qz::SetKeyState(VK_SHIFT, true);
  Click(Centre() + CVector(-1, 1.5, 0));
  qz::SetKeyState(VK_SHIFT, false);
  EXPECT_EQ(2, action->m_arrPoint.GetSize()) << "a cancelled dialog adds no point";
}

TEST_F(InsertPlate, HoleBodiesSpanTheirDepthByOffsetModeAndJoinTheirHost) {
  struct Case {
    LONG mode;
    double zMin, zMax;
  };
  // The body is 1 deep in both modes: mode 0 centres it on the outline's plane, from -0.5 to 0.5,
  // and mode 1 puts all of it below, from -1 to 0.
  const Case cases[] = {{0, -0.5, 0.5}, {1, -1.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // A member hosts the hole (the fixture's plates cannot be picked over).
    CQzSection* section = model->AddSection("H-200x100", SECTION_HB, 0.2, 0.1, 0.008, 0.0055);
    CQzEntityObj* hostPlate = AddMember(section, Centre() + CVector(-3, -3, 0), Centre() + CVector(3, -3, 0));
    action->m_nOffsetMode = c.mode;
    action->m_nHostHandle = hostPlate->m_nHandle;
    ASSERT_TRUE(view->SetAction(8, 4, 1));
    ASSERT_EQ(4, action->m_nStep);
    // Taken with the host already in place, so one undo has to remove the body and also its entry
    // in the host's hole list to match.
    const auto before = Fingerprint(*model);
    for (const CVector& d : {CVector(0, 0, 0), CVector(1, 0, 0), CVector(1, 1, 0), CVector(0, 1, 0)})
      Click(Centre() + d);
    RightPress(PixelOf(Centre()));
    EXPECT_EQ(4, action->m_nStep);
    std::vector<CQzEttExtrudeSolid*> bodies = All<CQzEttExtrudeSolid>(*model);
    ASSERT_EQ(1u, bodies.size());
    CQzEttExtrudeSolid* body = bodies[0];
    const TopoDS_Shape shape = body->GetTopoDS_Shape();
    ASSERT_FALSE(shape.IsNull());
    Bnd_Box box;
    // The two false flags leave out the triangulation and the shape tolerances, which could widen
    // the box beyond the 1e-6 allowed below.
    BRepBndLib::AddOptimal(shape, box, Standard_False, Standard_False);
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    EXPECT_NEAR(c.zMin, z0, 1e-6);
    EXPECT_NEAR(c.zMax, z1, 1e-6);
    GProp_GProps props;
    BRepGProp::VolumeProperties(shape, props);
    // A 1 by 1 outline that is 1 deep. The sign of the volume depends on how the faces are
    // oriented, so only its size is compared.
    EXPECT_NEAR(1.0, std::abs(props.Mass()), 1e-6);
    EXPECT_EQ(hostPlate->m_nHandle, body->m_nHostHandle);
    ASSERT_EQ(1, hostPlate->m_arrHole.GetSize());
    const auto after = Fingerprint(*model);
    view->OnUnDo(0);
    EXPECT_EQ(before, Fingerprint(*model)) << "undo detaches";
    view->OnReDo(0);
    EXPECT_EQ(after, Fingerprint(*model)) << "redo attaches";
    // Body and host are removed before the next mode, which again expects to find exactly one body
    // in the model.
    model->DeleteEtt(model->GetEtt(body->m_nHandle), 0, 1, 1);
    model->DeleteEtt(hostPlate, 0, 1, 1);
  }
}

TEST_F(InsertPlate, ATinyOutlineMakesNothingOfEitherKind) {
  // Steps 0 and 4 run the same outline as a plate and as a hole body; each must end at the step it
  // started from.
  for (int step : {0, 4}) {
    SCOPED_TRACE(step);
    action->m_nHostHandle = 0;
    ASSERT_TRUE(view->SetAction(8, step, 1));
    const auto before = Fingerprint(*model);
    // The three points lie on one line, only 0.1 long in total, so the outline encloses no area.
    for (const CVector& d : {CVector(0, 0, 0), CVector(0.05, 0, 0), CVector(0.1, 0.0, 0)})
      Click(Centre() + d);
    RightPress(PixelOf(Centre()));
    EXPECT_EQ(before, Fingerprint(*model));
    EXPECT_EQ(step, action->m_nStep);
  }
}

}  // namespace
