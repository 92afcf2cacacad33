// The rotate and beta-angle actions with typed points (the command line's
// clicks) and snapped clicks, so that the turns can be computed by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/win/Input.h"
#include "render/actions/QzActionRotateBeta.h"
#include "render/actions/dialogs/AxisInputDlg.h"
#include "tests/support/ActionFixture.h"
#include "tests/support/ExpectVector.h"
#include "tests/support/ModelFingerprint.h"
#include "tests/support/TestConnection.h"

namespace {

class RotateActions : public qztest::ActionFixture {
 protected:
  // Member 0 along x at y = -2 from x = -3 to 3, member 1 along y at x = 2,
  // member 2 1 m up, and a square plate from (-2, 0) to (0, 2) (offsets
  // from the centre), all selected.
  void AddMembers() {
    CQzSection* section = AddTwoMembers();
    upper = AddMember(section, Centre() + CVector(-3, 0, 1), Centre() + CVector(-1, 0, 1));
    CVectorArray outline;
    for (const CVector& d : {CVector(-2, 0, 0), CVector(0, 0, 0), CVector(0, 2, 0), CVector(-2, 2, 0)}) {
      outline.Add(Centre() + d);
    }
    plate = model->AddPlate(-1, 0, outline, 0, 0.01, CVector(0.5, 0.5, 1.0), 1.0, "", 0, "", 0, 0);
    view->CreateAllDataCallList(0, -1, 0);
    SetCamera();
    handles = {members[0]->m_nHandle, members[1]->m_nHandle, upper->m_nHandle};
    for (CQzEntityObj* e : {static_cast<CQzEntityObj*>(members[0]), static_cast<CQzEntityObj*>(members[1]),
                            static_cast<CQzEntityObj*>(upper), static_cast<CQzEntityObj*>(plate)}) {
      Select(e);
    }
  }
  // Members 1 and 2 as the parts of a connection, which is selected too.
  qztest::TestConnection* AddComponent() {
    auto* component = new qztest::TestConnection(model);
    model->AddEtt(component, 0, 0);
    component->SetWorkingPoint(Centre() + CVector(2, 0, 0));
    component->Implode(members[1]);
    component->Implode(upper);
    Select(component);
    return component;
  }
  void Select(CQzEntityObj* e) {
    model->m_mapSelection.SetAt(e, e);
    e->SetSelection(TRUE);
  }
  CQzEttElement* Member(int k) const { return static_cast<CQzEttElement*>(model->GetEtt(handles[k])); }
  // A typed point (offset from the centre) as the command line hands it.
  void Pick(LONG id, const CVector& offset) {
    CQzActionBase* action = view->GetAction(id);
    action->m_vLastPoint = Centre() + offset;
    view->OpenGLRenderStart();
    action->OnLButtonDown(view.get(), 0xFFFF, 0, 0);
    view->OpenGLRenderEnd();
  }
  void Rotate(LONG id, const CVector& base, const CVector& reference, const CVector& target) {
    ASSERT_TRUE(view->SetAction(id, -1, 1));
    Pick(id, base);
    Pick(id, reference);
    Pick(id, target);
  }
  void ExpectEnds(int k, const CVector& start, const CVector& end) {
    SCOPED_TRACE(k);
    qztest::ExpectNear(Centre() + start, Member(k)->GetPosStt(FALSE, FALSE), 1e-9);
    qztest::ExpectNear(Centre() + end, Member(k)->GetPosEnd(FALSE, FALSE), 1e-9);
  }
  // The plate's outline corners in their order, in plan (offsets from the centre).
  void ExpectCorners(const std::vector<CVector>& corners) {
    ASSERT_EQ(static_cast<INT_PTR>(corners.size()), plate->m_arrBase.GetSize());
    for (size_t i = 0; i < corners.size(); ++i) {
      SCOPED_TRACE(i);
      const CVector p = plate->m_arrBase.GetAt(static_cast<INT_PTR>(i)) - Centre();
      qztest::ExpectNear(corners[i], CVector(p.x, p.y, 0), 1e-9);
    }
  }

  CQzEttElement* upper = nullptr;
  std::vector<DWORD> handles;
};

TEST_F(RotateActions, AQuarterTurnAboutASnappedBasePointUndoesAndRedoes) {
  AddMembers();
  plate->RecreateCallList(-1);  // the plate's working outlines, filled before the first fingerprint
  const qztest::ModelFingerprint before = qztest::Fingerprint(*model);
  ASSERT_TRUE(view->SetAction(10, -1, 1));
  Click(PixelOf(Centre() + CVector(-3, -2, 0)) + CPoint(2, -1));  // snaps to member 0's start
  ASSERT_EQ(1, view->GetAction(10)->m_nStep);
  qztest::ExpectNear(CVector(-3, -2, 0), view->m_vBasePoint, 1e-9);
  Pick(10, CVector(0, -2, 0));
  Pick(10, CVector(-3, 1, 0));
  ExpectEnds(0, CVector(-3, -2, 0), CVector(-3, 4, 0));
  ExpectEnds(1, CVector(-4, 3, 0), CVector(-8, 3, 0));
  ExpectEnds(2, CVector(-5, -2, 1), CVector(-5, 0, 1));
  ExpectCorners({CVector(-5, -1, 0), CVector(-5, 1, 0), CVector(-7, 1, 0), CVector(-7, -1, 0)});
  EXPECT_EQ(0, view->GetActionTypeCur());
  EXPECT_EQ(0, model->m_mapSelection.GetCount());
  const qztest::ModelFingerprint after = qztest::Fingerprint(*model);
  view->OnUnDo(0);
  // The turn back leaves last-bit differences in the records: compared by the ends.
  ExpectEnds(0, CVector(-3, -2, 0), CVector(3, -2, 0));
  ExpectEnds(1, CVector(2, -1, 0), CVector(2, 3, 0));
  ExpectEnds(2, CVector(-3, 0, 1), CVector(-1, 0, 1));
  ExpectCorners({CVector(-2, 0, 0), CVector(0, 0, 0), CVector(0, 2, 0), CVector(-2, 2, 0)});
  EXPECT_EQ(before.size(), qztest::Fingerprint(*model).size());
  view->OnReDo(0);
  EXPECT_EQ(after, qztest::Fingerprint(*model));
}

TEST_F(RotateActions, TheTurnRunsTowardsTheCursorOnEitherSideAndPartsStayWithTheirComponent) {
  AddMembers();
  members[1]->m_nParent = upper->m_nHandle;  // a part: turned by its component only
  Rotate(10, CVector(-3, -2, 0), CVector(0, -2, 0), CVector(-3, -5, 0));  // a quarter turn clockwise
  ExpectEnds(0, CVector(-3, -2, 0), CVector(-3, -8, 0));
  ExpectEnds(1, CVector(2, -1, 0), CVector(2, 3, 0));
  members[1]->m_nParent = 0;
}

TEST_F(RotateActions, AComponentSelectedWithItsPartsTurnsThemOnce) {
  AddMembers();
  qztest::TestConnection* component = AddComponent();
  Rotate(10, CVector(-3, -2, 0), CVector(0, -2, 0), CVector(-3, 1, 0));
  ExpectEnds(0, CVector(-3, -2, 0), CVector(-3, 4, 0));
  ExpectEnds(1, CVector(-4, 3, 0), CVector(-8, 3, 0));  // by the component, not a second time by itself
  ExpectEnds(2, CVector(-5, -2, 1), CVector(-5, 0, 1));
  qztest::ExpectNear(Centre() + CVector(-5, 3, 0), component->GetWorkingPoint(), 1e-9);
  view->OnUnDo(0);
  ExpectEnds(1, CVector(2, -1, 0), CVector(2, 3, 0));
  ExpectEnds(2, CVector(-3, 0, 1), CVector(-1, 0, 1));
  qztest::ExpectNear(Centre() + CVector(2, 0, 0), component->GetWorkingPoint(), 1e-9);
}

TEST_F(RotateActions, OppositeDirectionsTurnHalfAboutTheVerticalParallelOnesTurnNothing) {
  AddMembers();
  Rotate(10, CVector(-3, -2, 0), CVector(0, -2, 0), CVector(-6, -2, 0));
  ExpectEnds(0, CVector(-3, -2, 0), CVector(-9, -2, 0));
  ExpectEnds(2, CVector(-3, -4, 1), CVector(-5, -4, 1));  // still 1 m above the centre: no mirror image
  EXPECT_EQ(0, view->GetActionTypeCur());

  for (CQzEttElement* e : {Member(0), Member(1), Member(2)}) Select(e);
  const qztest::ModelFingerprint halfTurned = qztest::Fingerprint(*model);
  Rotate(10, CVector(-3, -2, 0), CVector(0, -2, 0), CVector(5, -2, 0));
  EXPECT_EQ(halfTurned, qztest::Fingerprint(*model));
  EXPECT_EQ(0, view->GetActionTypeCur()) << "ends as after a turn";
  view->OnUnDo(0);  // the half turn, not an empty group
  ExpectEnds(0, CVector(-3, -2, 0), CVector(3, -2, 0));
}

TEST_F(RotateActions, AZeroLengthDirectionKeepsTheThirdStepAndAnEmptySelectionRefusesTheStart) {
  AddMembers();
  Rotate(10, CVector(-3, -2, 0), CVector(0, -2, 0), CVector(-3, -2, 0));
  EXPECT_EQ(10, view->GetActionTypeCur());
  EXPECT_EQ(2, view->GetAction(10)->m_nStep);
  ExpectEnds(0, CVector(-3, -2, 0), CVector(3, -2, 0));

  view->ResetSelection(1, 1, 1);
  boxes.Answer(IDOK);
  ASSERT_TRUE(view->SetAction(10, -1, 1));
  EXPECT_EQ(std::vector<std::string>{"Select Beam First !"}, boxes.Texts());
  EXPECT_EQ(0, view->GetActionTypeCur());
}

TEST_F(RotateActions, WithShiftTheTypedAngleTurnsAndCancelKeepsTheThirdStep) {
  AddMembers();
  qz::SetKeyState(VK_SHIFT, true);
  dialogs.Then(qz::DialogScript::Press(IDCANCEL));
  dialogs.Then(qz::DialogScript::Type({{2001, "30"}}, IDOK));
  ASSERT_TRUE(view->SetAction(10, -1, 1));
  Pick(10, CVector(-3, -2, 0));
  Pick(10, CVector(0, -2, 0));
  const CPoint target = PixelOf(Centre() + CVector(-3, 1, 0));  // measured where the click's ray meets the plane
  Click(target);
  EXPECT_EQ(2, view->GetAction(10)->m_nStep);
  ExpectEnds(0, CVector(-3, -2, 0), CVector(3, -2, 0));
  Click(target);
  qz::SetKeyState(VK_SHIFT, false);
  const auto shown = dialogs.ShownDialogs();
  ASSERT_EQ(2u, shown.size());
  EXPECT_EQ(static_cast<UINT>(CAxisInputDlg::IDD), shown[0].templateId);
  // The measure of the click's own point, in the plan view straight below it.
  const CVector b = ModelAt(target) - (Centre() + CVector(-3, -2, 0));
  char measured[32];
  std::snprintf(measured, sizeof measured, "%.1f", std::atan2(b.y, b.x) * 57.29577951308232);
  EXPECT_EQ(measured, shown[0].texts.at(2001));
  const double c = std::cos(30 * 0.017453292519943295), s = std::sin(30 * 0.017453292519943295);
  ExpectEnds(0, CVector(-3, -2, 0), CVector(-3 + 6 * c, -2 + 6 * s, 0));
}

TEST_F(RotateActions, TheBetaActionAddsTheTypedAngleToEveryMemberPartsIncluded) {
  AddMembers();
  AddComponent();  // its parts still change
  const double before[3] = {Member(0)->GetBetaAngleDegree(), Member(1)->GetBetaAngleDegree(),
                            Member(2)->GetBetaAngleDegree()};
  const CVectorArray outlineBefore(Member(0)->m_vArrSectionStt);
  auto fingerprintOf = [this](DWORD handle) {
    for (const qztest::EntityFingerprint& f : qztest::Fingerprint(*model)) {
      if (f.handle == handle) return f;
    }
    return qztest::EntityFingerprint();
  };
  const qztest::EntityFingerprint plateBefore = fingerprintOf(plate->m_nHandle);
  qz::SetKeyState(VK_SHIFT, true);
  dialogs.Then(qz::DialogScript::Type({{2001, "15"}}, IDOK));
  ASSERT_TRUE(view->SetAction(30, -1, 1));
  Pick(30, CVector(-3, -2, 0));
  Pick(30, CVector(0, -2, 0));
  Click(PixelOf(Centre() + CVector(-3, 1, 0)));
  qz::SetKeyState(VK_SHIFT, false);
  for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(before[k] + 15, Member(k)->GetBetaAngleDegree()) << k;
  ExpectEnds(0, CVector(-3, -2, 0), CVector(3, -2, 0));  // not turned
  EXPECT_EQ(plateBefore, fingerprintOf(plate->m_nHandle)) << "the plate is not a member";
  // The placed outlines are those of a member built with the new angle.
  CQzEttElement fresh(model);
  fresh.SetPosStt(Member(0)->GetPosStt(FALSE, FALSE));
  fresh.SetPosEnd(Member(0)->GetPosEnd(FALSE, FALSE));
  fresh.SetSection(Member(0)->GetSection(), 0);
  fresh.SetBetaAngle(before[0] + 15);
  fresh.CreateSection3D();
  const CVectorArray& outline = Member(0)->m_vArrSectionStt;
  ASSERT_EQ(fresh.m_vArrSectionStt.GetSize(), outline.GetSize());
  bool turned = false;
  for (INT_PTR i = 0; i < outline.GetSize(); ++i) {
    qztest::ExpectNear(fresh.m_vArrSectionStt.GetAt(i), outline.GetAt(i), 1e-9);
    turned = turned || (outline.GetAt(i) - outlineBefore.GetAt(i)).GetLength() > 1e-3;
  }
  EXPECT_TRUE(turned) << "the section turned about the axis";
  view->OnUnDo(0);
  for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(before[k], Member(k)->GetBetaAngleDegree()) << k;
}

}  // namespace
