// The hole-copy action: the host by a click, base and next point typed.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "render/actions/QzActionMoveHole.h"
#include "tests/support/ActionFixture.h"
#include "tests/support/ExpectVector.h"
#include "tests/support/ModelFingerprint.h"

namespace {

class MoveHole : public qztest::ActionFixture {
 protected:
  // Member 0 along x at y = -2, member 1 along y at x = 2, and a short
  // member off to the side that is copied as the hole body.
  void SetUp() override {
    ActionFixture::SetUp();
    CQzSection* section = AddTwoMembers();
    body = AddMember(section, Centre() + CVector(-3, 2, 0), Centre() + CVector(-2.5, 2, 0));
    view->CreateAllDataCallList(0, -1, 0);
    SetCamera();
    model->m_mapSelection.SetAt(body, body);
    body->SetSelection(TRUE);
  }
  void Typed(const CVector& offset) {
    CQzActionBase* action = view->GetAction(35);
    action->m_vLastPoint = Centre() + offset;
    view->OpenGLRenderStart();
    action->OnLButtonUp(view.get(), 0xFFFF, 0, 0);
    view->OpenGLRenderEnd();
  }
  std::vector<CQzEntityObj*> NewSince(const qztest::ModelFingerprint& was) const {
    std::set<DWORD> old;
    for (const auto& f : was) old.insert(f.handle);
    std::vector<CQzEntityObj*> out;
    for (const auto& f : qztest::Fingerprint(*model)) {
      if (old.count(f.handle) == 0) out.push_back(model->GetEtt(f.handle));
    }
    return out;
  }
  int Step() const { return view->GetAction(35)->m_nStep; }
  CQzEttElement* body = nullptr;
};

TEST_F(MoveHole, EachRoundCopiesTheSelectionOntoItsHostAndUndoesAsOne) {
  ASSERT_TRUE(view->SetAction(35, -1, 1));
  const qztest::ModelFingerprint start = qztest::Fingerprint(*model);
  Click(Centre() + CVector(2, 1, 0));  // member 1
  EXPECT_EQ(1, Step());
  Typed(CVector(-3, 2, 0));
  EXPECT_EQ(2, Step());
  Typed(CVector(1, 2, 0));
  EXPECT_EQ(0, Step());
  EXPECT_EQ("Select Hole Parent", main.prompts.back());
  std::vector<CQzEntityObj*> copies = NewSince(start);
  ASSERT_EQ(1u, copies.size());
  EXPECT_EQ(members[1]->m_nHandle, copies[0]->m_nHostHandle);
  ASSERT_EQ(1, members[1]->m_arrHole.GetSize());
  EXPECT_EQ(static_cast<int32_t>(copies[0]->m_nHandle), *static_cast<const int32_t*>(members[1]->m_arrHole.GetAt(0)));
  qztest::ExpectNear(Centre() + CVector(1, 2, 0),
                     static_cast<CQzEttElement*>(copies[0])->GetPosStt(FALSE, FALSE), 1e-9);
  EXPECT_TRUE(model->m_mapSelection.GetCount() == 1) << "the selection stays for the next host";

  // The next host needs only a next point.
  const qztest::ModelFingerprint one = qztest::Fingerprint(*model);
  Click(Centre() + CVector(0, -2, 0));  // member 0
  EXPECT_EQ(2, Step());
  Typed(CVector(0, 0, 0));
  copies = NewSince(one);
  ASSERT_EQ(1u, copies.size());
  EXPECT_EQ(members[0]->m_nHandle, copies[0]->m_nHostHandle);
  view->OnUnDo(0);
  EXPECT_EQ(one, qztest::Fingerprint(*model));
  view->OnUnDo(0);
  EXPECT_EQ(start, qztest::Fingerprint(*model));
}

TEST_F(MoveHole, APlateClickedAsTheHostTakesTheCopies) {
  CVectorArray outline;
  for (const CVector& d : {CVector(-2, -1, 0), CVector(0, -1, 0), CVector(0, 1, 0), CVector(-2, 1, 0)}) {
    outline.Add(Centre() + d);
  }
  plate = model->AddPlate(-1, 0, outline, 0, 0.01, CVector(0.5, 0.5, 1.0), 1.0, "", 0, "", 0, 0);
  view->CreateAllDataCallList(0, -1, 0);
  SetCamera();
  // The plate's working outlines and plain corner records, which its first
  // rebuild and its first solid cut by a hole fill, filled before the first
  // fingerprint.
  plate->RecreateCallList(-1);
  plate->InitAttrib();
  ASSERT_TRUE(view->SetAction(35, -1, 1));
  const qztest::ModelFingerprint start = qztest::Fingerprint(*model);
  Click(Centre() + CVector(-1, 0.5, 0));  // inside the plate
  ASSERT_EQ(1, Step());
  Typed(CVector(-3, 2, 0));
  Typed(CVector(1, -2, 0));  // the body lands from (-2, 0) to (-1.5, 0)
  const std::vector<CQzEntityObj*> copies = NewSince(start);
  ASSERT_EQ(1u, copies.size());
  EXPECT_EQ(plate->m_nHandle, copies[0]->m_nHostHandle);
  ASSERT_EQ(1, plate->m_arrHole.GetSize());
  EXPECT_EQ(static_cast<int32_t>(copies[0]->m_nHandle), *static_cast<const int32_t*>(plate->m_arrHole.GetAt(0)));
  const qztest::ModelFingerprint after = qztest::Fingerprint(*model);
  view->OnUnDo(0);
  EXPECT_EQ(start, qztest::Fingerprint(*model));
  view->OnReDo(0);
  EXPECT_EQ(after, qztest::Fingerprint(*model));
}

TEST_F(MoveHole, NothingUnderTheCursorShowsTheErrorBox) {
  boxes.Answer(IDOK);
  ASSERT_TRUE(view->SetAction(35, -1, 1));
  Click(Centre() + CVector(-4, 3.5, 0));
  ASSERT_EQ(1u, boxes.Shown().size());
  EXPECT_EQ("Select Beam First !", boxes.Shown()[0].text);
  EXPECT_NE(0u, boxes.Shown()[0].type & MB_ICONERROR);
  EXPECT_EQ(0, Step());
}

TEST_F(MoveHole, AHostUndoneBeforeTheNextPointGetsNoCopies) {
  ASSERT_TRUE(view->SetAction(35, -1, 1));
  Click(Centre() + CVector(2, 1, 0));
  Typed(CVector(-3, 2, 0));
  Typed(CVector(0, 1, 0));  // a copy along y = 1 at x = 0 to 0.5
  const qztest::ModelFingerprint one = qztest::Fingerprint(*model);
  view->SetAction(35, -1, 1);
  view->GetAction(35)->m_nStep = 0;
  Click(Centre() + CVector(0.25, 1, 0));  // the copy becomes the host
  ASSERT_EQ(1, Step());
  Typed(CVector(-3, 2, 0));
  view->OnUnDo(0);  // takes the copy, the host, out of the model
  const qztest::ModelFingerprint undone = qztest::Fingerprint(*model);
  Typed(CVector(1, 1, 0));
  EXPECT_EQ(0, Step());
  EXPECT_EQ(undone, qztest::Fingerprint(*model));
  EXPECT_EQ("Select Hole Parent", main.prompts.back());
}

}  // namespace
