// The point insertion actions driven through the view as a user drives
// them: snapped clicks, typed points and undo and redo.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/auxiliary/QzEttDimension.h"
#include "frame/auxiliary/QzEttJoint.h"
#include "frame/auxiliary/QzEttOsnapNode.h"
#include "frame/auxiliary/QzEttRefLine.h"
#include "frame/plate/QzEttExtrudeSolid.h"
#include "frame/plate/QzEttPlate.h"
#include "render/actions/QzActionCopyMember.h"
#include "render/actions/QzActionInsertDimension.h"
#include "render/actions/QzActionInsertJoint.h"
#include "render/actions/QzActionInsertRefLine.h"
#include "support/ActionFixture.h"
#include "support/ModelEntities.h"
#include "support/ModelFingerprint.h"

namespace {

using qztest::Fingerprint;

// Compares axis by axis, so tol bounds each coordinate and not the distance. The comparison is
// strict, and a NaN coordinate gives false.
bool Near(const CVector& a, const CVector& b, double tol = 1e-6) {
  return std::abs(a.x - b.x) < tol && std::abs(a.y - b.y) < tol && std::abs(a.z - b.z) < tol;
}

using qztest::All;

class InsertPoints : public qztest::ActionFixture {
 protected:
  // A point typed on the command line: the action's last point, then a
  // click carrying the typed flag.
  void Typed(LONG id, const CVector& modelPoint) {
    view->GetAction(id)->m_vLastPoint = modelPoint;
    Click(modelPoint, 0xFFFF);
  }
  void AddMembers() {
    // The call lists are built after the members are added and the camera is set last, so the
    // clicks that follow work on a view that already holds both members.
    AddTwoMembers();
    view->CreateAllDataCallList(0, -1, 0);
    SetCamera();
  }
};

// Walks through a missed click, three snapped clicks and three undos, with a fingerprint of the
// model kept after every joint so that each undo can be compared with the exact state before it.
TEST_F(InsertPoints, JointsAreMadeOnlyOnSnapPointsOneUndoEach) {
  AddMembers();
  ASSERT_TRUE(view->SetAction(12, -1, 1));
  const auto before = Fingerprint(*model);
  Click(Centre() + CVector(-1, 1.5, 0));
  EXPECT_TRUE(All<CQzEttJoint>(*model).empty()) << "nothing to snap to there";

  // Both ends of the first member and the far end of the second: three separate snap points, hence
  // three joints.
  const CVector ends[] = {members[0]->GetPosStt(0, 0), members[0]->GetPosEnd(0, 0), members[1]->GetPosEnd(0, 0)};
  // states[k] is the model with k joints. states[0] is taken after the missed click, and the last
  // check of the test shows that it equals the model before it.
  std::vector<qztest::ModelFingerprint> states{Fingerprint(*model)};
  for (const CVector& end : ends) {
    Click(end);
    states.push_back(Fingerprint(*model));
  }
  std::vector<CQzEttJoint*> joints = All<CQzEttJoint>(*model);
  ASSERT_EQ(3u, joints.size());
  std::vector<LONG> indexes;
  for (CQzEttJoint* j : joints) {
    EXPECT_EQ("Joint", std::string(j->m_sItemPathName));
    EXPECT_TRUE(j->m_bModify);
    indexes.push_back(j->m_nIndex);
    bool onEnd = false;
    // A joint may match whichever end it lies on, because the order in which All returns the
    // joints is not relied on. The indexes are sorted below for the same reason.
    for (const CVector& end : ends) onEnd = onEnd || Near(end, j->GetPoint(), 1e-6);
    EXPECT_TRUE(onEnd);
  }
  std::sort(indexes.begin(), indexes.end());
  // The indexes have to be consecutive, but the first value is left open.
  EXPECT_EQ(indexes[0] + 1, indexes[1]);
  EXPECT_EQ(indexes[1] + 1, indexes[2]);
  EXPECT_EQ("Pick Position", main.prompts.back());
  // With i = 3 the first undo must give states[2], the model with two joints; with i = 1 the last
  // one gives states[0]. One undo that removed two joints would fail at once.
  for (int i = 3; i > 0; --i) {
    view->OnUnDo(0);
    EXPECT_EQ(states[i - 1], Fingerprint(*model)) << "undo " << i;
  }
  EXPECT_EQ(before, Fingerprint(*model));
}

// Typed points need no snap point, so the model can stay without members here. The prompt steps
// from start to end and back to start, which shows that the action is ready for another line after
// the second point.
TEST_F(InsertPoints, AReferenceLineByTwoTypedPointsExtendsFourAndUndoes) {
  ASSERT_TRUE(view->SetAction(33, -1, 1));
  const auto before = Fingerprint(*model);
  Typed(33, Centre() + CVector(-1, 0, 0));
  EXPECT_EQ("Pick end point", main.prompts.back());
  Typed(33, Centre() + CVector(1, 1, 0));
  EXPECT_EQ("Pick start point", main.prompts.back());
  std::vector<CQzEttRefLine*> lines = All<CQzEttRefLine>(*model);
  ASSERT_EQ(1u, lines.size());
  EXPECT_DOUBLE_EQ(4.0, lines[0]->m_dExtension);
  EXPECT_TRUE(Near(Centre() + CVector(-1, 0, 0), lines[0]->m_vecStart));
  EXPECT_TRUE(Near(Centre() + CVector(1, 1, 0), lines[0]->m_vecEnd));
  // Taken before the undo, so that the redo is compared with the line as it was first made, handle
  // and all, and not just with its two points.
  const auto after = Fingerprint(*model);
  view->OnUnDo(0);
  EXPECT_EQ(before, Fingerprint(*model));
  view->OnReDo(0);
  EXPECT_EQ(after, Fingerprint(*model));
}

// The offset direction is the part of the position point perpendicular to the measured line, at
// unit length. For the line (0,0,0) to (1,0,0) and the position (0.5,1,0) the part 0.5 along the
// line drops out and (0,1,0) remains; for (2,0,0) nothing remains and the direction is zero.
TEST_F(InsertPoints, TheDimensionsDirectionAndPositionPlane) {
  struct Case {
    const char* name;
    CVector a, b, position;  // relative to the centre
    CVector direction;
  };
  const Case cases[] = {
      {"position on the +y side", {0, 0, 0}, {1, 0, 0}, {0.5, 1, 0}, {0, 1, 0}},
      {"position on the -y side", {0, 0, 0}, {1, 0, 0}, {0.5, -1, 0}, {0, -1, 0}},
      {"position on the line", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 0}},
  };
  ASSERT_TRUE(view->SetAction(11, -1, 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Typed(11, Centre() + c.a);
    Typed(11, Centre() + c.b);
    EXPECT_EQ("Pick position point", main.prompts.back());
    // The position comes from a plain click through the view, while the two measured points are
    // typed and so exact.
    Click(Centre() + c.position);
    std::vector<CQzEttDimension*> dims = All<CQzEttDimension>(*model);
    ASSERT_EQ(1u, dims.size());
    EXPECT_TRUE(Near(c.direction, dims[0]->m_vecOffsetDir, 1e-9))
        << dims[0]->m_vecOffsetDir.x << "," << dims[0]->m_vecOffsetDir.y << "," << dims[0]->m_vecOffsetDir.z;
    // The offset is 0.4 with the position one unit away and also with the position on the line, so
    // the click settles the side but not the distance.
    EXPECT_DOUBLE_EQ(0.4, dims[0]->m_dOffset);
    EXPECT_EQ("Pick start point", main.prompts.back());
    // Step 0 means that the action has started over by itself, which is why SetAction is called
    // once before the loop.
    EXPECT_EQ(0, view->GetAction(11)->m_nStep);
    // Removes the dimension so that the next case again finds exactly one.
    model->DeleteEtt(dims[0], 0, 1, 1);
  }
}

// The action has to survive a position click that cannot be used: it stays in step 2 with both
// typed points, and the next click in a turned view completes the same dimension.
TEST_F(InsertPoints, ASlopedDimensionsPositionLiesOnThePlaneThroughTheStart) {
  // Heights 0 and 2: the plane x = start x; the plan view's ray is vertical
  // and parallel to it, so the click is ignored.
  ASSERT_TRUE(view->SetAction(11, -1, 1));
  Typed(11, Centre() + CVector(0, 0, 0));
  Typed(11, Centre() + CVector(0, 1, 2));
  auto* action = dynamic_cast<CQzActionInsertDimension*>(view->GetAction(11));
  ASSERT_NE(nullptr, action);
  Click(Centre() + CVector(1, 1, 0));
  EXPECT_EQ(2, action->m_nStep) << "a ray parallel to the plane is ignored";
  EXPECT_TRUE(All<CQzEttDimension>(*model).empty());
  // A view from the side: the ray crosses x = 0.
  view->m_dRotateX = -90.0;
  view->m_dRotateZ = -90.0;
  // The camera has to be set after the angles and before PixelOf, or the pixel would belong to the
  // plan view.
  SetCamera();
  // Halfway between the two typed points: y 0 and 1 give 0.5, heights 0 and 2 give 1. It lies in
  // the plane x = 0 relative to the centre.
  const CPoint at = PixelOf(Centre() + CVector(0, 0.5, 1));
  Click(at);
  ASSERT_EQ(0, action->m_nStep);
  std::vector<CQzEttDimension*> dims = All<CQzEttDimension>(*model);
  ASSERT_EQ(1u, dims.size());
  EXPECT_NEAR(0.0, dims[0]->m_vecOffsetDir.x, 1e-9) << "the position point on the plane x = start x";
}

// Adds a second model as the source of the copy action. It holds a reference line from (1,0,0) to
// (2,0,0), a joint at (0,1,0) and a snap node. The first typed point says where the source's
// origin goes, the second gives the turn about the vertical.
class ModelCopy : public InsertPoints {
 protected:
  void SetUp() override {
    InsertPoints::SetUp();
    source = new CQzManage(0, 0, 0);
    auto* line = new CQzEttRefLine;
    line->m_vecStart = CVector(1, 0, 0);
    line->m_vecEnd = CVector(2, 0, 0);
    source->AddEtt(line, 0, 0);
    source->AddJoint(-1, CVector(0, 1, 0), "Joint", 0);
    source->AddOsnapNode(-1, CVector(3, 3, 0));
    // The view's own action object is given its source before SetAction(36) starts it, so starting
    // the action must leave m_pSrcManage alone.
    copy = dynamic_cast<CQzActionCopyMember*>(view->GetAction(36));
    ASSERT_NE(nullptr, copy);
    copy->m_pSrcManage = source;
  }
  void TearDown() override {
    // The base class is torn down first, while the source still exists, because the action goes on
    // holding a pointer to it. The fixture owns the source and deletes it last.
    InsertPoints::TearDown();
    delete source;
  }
  CQzManage* source = nullptr;
  CQzActionCopyMember* copy = nullptr;
};

// The pick from (10,0,0) to (10,5,0) points along +y, a turn of +90 degrees. The line's start
// (1,0,0) turns to (0,1,0) and moves to (10,1,0); the joint (0,1,0) turns to (-1,0,0) and moves to
// (9,0,0).
TEST_F(ModelCopy, AHorizontalPickTurnsTheCopiesAndOneUndoRemovesThem) {
  const auto sourceBefore = Fingerprint(*source);
  ASSERT_TRUE(view->SetAction(36, -1, 1));
  const auto before = Fingerprint(*model);
  Typed(36, CVector(10, 0, 0));
  Typed(36, CVector(10, 5, 0));
  std::vector<CQzEttRefLine*> lines = All<CQzEttRefLine>(*model);
  ASSERT_EQ(1u, lines.size());
  EXPECT_TRUE(Near(CVector(10, 1, 0), lines[0]->m_vecStart)) << "turned +90 degrees about the vertical";
  EXPECT_TRUE(Near(CVector(10, 2, 0), lines[0]->m_vecEnd));
  std::vector<CQzEttJoint*> joints = All<CQzEttJoint>(*model);
  ASSERT_EQ(1u, joints.size());
  EXPECT_TRUE(Near(CVector(9, 0, 0), joints[0]->GetPoint()));
  EXPECT_TRUE(All<CQzEttOsnapNode>(*model).empty()) << "snap nodes are not copied";
  EXPECT_EQ(sourceBefore, Fingerprint(*source));
  const auto after = Fingerprint(*model);
  // One undo has to take away the line and the joint together.
  view->OnUnDo(0);
  EXPECT_EQ(before, Fingerprint(*model));
  view->OnReDo(0);
  EXPECT_EQ(after, Fingerprint(*model));
}

// Height plays no part in the turn. The sloped pick (0,5,5) has the plan part (0,5), so it turns
// by +90 degrees and the start lands on (10,1,0). The vertical pick (0,0,4) has no plan part, so
// there is no turn and (1,0,0) just moves to (11,0,0).
TEST_F(ModelCopy, TheTurnIsThatOfThePlanPick) {
  struct Case {
    const char* name;
    CVector end;
    CVector start;  // of the copied line
  };
  const Case cases[] = {
      {"sloped", {10, 5, 5}, {10, 1, 0}},
      {"vertical", {10, 0, 4}, {11, 0, 0}},
  };
  ASSERT_TRUE(view->SetAction(36, -1, 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Typed(36, CVector(10, 0, 0));
    Typed(36, c.end);
    std::vector<CQzEttRefLine*> lines = All<CQzEttRefLine>(*model);
    ASSERT_EQ(1u, lines.size());
    EXPECT_TRUE(Near(c.start, lines[0]->m_vecStart));
    // Takes the copies away again, so that the next case finds one line. The action itself stays
    // active between the cases.
    view->OnUnDo(0);
  }
}

// Both points are still accepted and the action returns to step 0, so a missing source neither
// stops it nor leaves it halfway.
TEST_F(ModelCopy, WithoutASourceModelNothingIsMade) {
  copy->m_pSrcManage = nullptr;
  ASSERT_TRUE(view->SetAction(36, -1, 1));
  const auto before = Fingerprint(*model);
  Typed(36, CVector(10, 0, 0));
  Typed(36, CVector(10, 5, 0));
  EXPECT_EQ(before, Fingerprint(*model));
  EXPECT_EQ(0, copy->m_nStep);
}

// Handles are unique within one model only, so a copied hole must be linked by the handle of the
// new host. The test makes the old handle name another entity in the target model, where a link by
// the old handle would show up.
TEST_F(ModelCopy, ACopiedHoleIsLinkedToTheCopyOfItsHostOnly) {
  auto* host = new CQzEttRefLine;
  host->m_vecStart = CVector(0, 2, 0);
  host->m_vecEnd = CVector(1, 2, 0);
  source->AddEtt(host, 0, 0);
  auto* hole = new CQzEttRefLine;
  hole->m_vecStart = CVector(0.5, 2, 0);
  hole->m_vecEnd = CVector(0.6, 2, 0);
  source->AddEtt(hole, 0, 0);
  // Done after both lines are in the source, since the link is kept as handles and they need
  // theirs first.
  host->AttachHole(hole);
  // In the view's model the source host's handle names a stranger.
  CQzEttJoint* stranger = nullptr;
  // Joints are added until their handles catch up with the host's. This needs the view's model to
  // start below that handle and to hand out handles without skipping it, which the ASSERT_EQ after
  // the loop checks.
  while (stranger == nullptr || stranger->m_nHandle < host->m_nHandle) {
    stranger = model->AddJoint(-1, Centre(), "Joint", 0);
    ASSERT_NE(nullptr, stranger);
  }
  ASSERT_EQ(host->m_nHandle, stranger->m_nHandle);
  ASSERT_TRUE(view->SetAction(36, -1, 1));
  Typed(36, CVector(10, 0, 0));
  // A pick along +x gives no turn, so the copies are just moved by 10 in x: the host's start
  // (0,2,0) goes to (10,2,0) and the hole's (0.5,2,0) to (10.5,2,0).
  Typed(36, CVector(11, 0, 0));
  EXPECT_EQ(0, stranger->m_arrHole.GetSize()) << "the stranger gets no hole";
  CQzEttRefLine* hostCopy = nullptr;
  CQzEttRefLine* holeCopy = nullptr;
  for (CQzEttRefLine* line : All<CQzEttRefLine>(*model)) {
    if (Near(line->m_vecStart, CVector(10, 2, 0))) hostCopy = line;
    if (Near(line->m_vecStart, CVector(10.5, 2, 0))) holeCopy = line;
  }
  ASSERT_NE(nullptr, hostCopy);
  ASSERT_NE(nullptr, holeCopy);
  // The link is checked from both sides: the hole names its host, and the host lists the hole.
  EXPECT_EQ(hostCopy->m_nHandle, holeCopy->m_nHostHandle);
  ASSERT_EQ(1, hostCopy->m_arrHole.GetSize());
  // An entry of m_arrHole points to a 32-bit handle, not to the entity, so it is read as int32_t
  // and then cast for the comparison.
  EXPECT_EQ(holeCopy->m_nHandle, static_cast<DWORD>(*static_cast<int32_t*>(hostCopy->m_arrHole.GetAt(0))));
  const auto after = Fingerprint(*model);
  view->OnUnDo(0);
  view->OnReDo(0);
  EXPECT_EQ(after, Fingerprint(*model));
}

// The same clash of handles as in the test before, now with a plate and an extruded body, and with
// a member as the entity that has the plate's old handle.
TEST_F(ModelCopy, APlatesHoleBodyIsCopiedOntoTheCopiedPlateNotOntoTheMemberOfItsHandle) {
  CVectorArray outline;
  for (const CVector& p : {CVector(0, 2, 0), CVector(2, 2, 0), CVector(2, 4, 0), CVector(0, 4, 0)}) outline.Add(p);
  CQzEttPlate* plate = source->AddPlate(-1, 0, outline, 0, 0.01, CVector(0.5, 0.5, 1.0), 0.0, "", 0, "", 0, 0);
  ASSERT_NE(nullptr, plate);
  CVectorArray hole;
  // The hole's outline lies at z -0.5 and is extruded by 1, so the body reaches from -0.5 to 0.5
  // and passes through the plate's outline at z 0.
  for (const CVector& p : {CVector(0.5, 2.5, -0.5), CVector(1, 2.5, -0.5), CVector(1, 3, -0.5), CVector(0.5, 3, -0.5)})
    hole.Add(p);
  auto* body = new CQzEttExtrudeSolid(hole, CVector(0, 0, 1));
  source->AddEtt(body, 0, 0);
  body->m_nHostHandle = plate->m_nHandle;
  plate->AttachHole(body);
  const auto sourceBefore = Fingerprint(*source);
  // In the view's model the source plate's handle names a member.
  CQzSection* section = model->AddSection("H-200x100", SECTION_HB, 0.2, 0.1, 0.008, 0.0055);
  CQzEttElement* member = nullptr;
  // Members are added until one has the plate's handle; the check after the loop makes sure that
  // it was met and not passed.
  while (member == nullptr || member->m_nHandle < plate->m_nHandle) {
    member = AddMember(section, Centre(), Centre() + CVector(1, 0, 0));
  }
  ASSERT_EQ(plate->m_nHandle, member->m_nHandle);
  ASSERT_TRUE(view->SetAction(36, -1, 1));
  // Taken after the members were added, so that the undo is expected to remove the copies and
  // leave those members.
  const auto before = Fingerprint(*model);
  Typed(36, CVector(10, 0, 0));
  Typed(36, CVector(11, 0, 0));
  EXPECT_EQ(0, member->m_arrHole.GetSize()) << "the member's hole list is unchanged";
  std::vector<CQzEttPlate*> plates = All<CQzEttPlate>(*model);
  std::vector<CQzEttExtrudeSolid*> bodies = All<CQzEttExtrudeSolid>(*model);
  ASSERT_EQ(1u, plates.size());
  ASSERT_EQ(1u, bodies.size());
  EXPECT_EQ(plates[0]->m_nHandle, bodies[0]->m_nHostHandle);
  ASSERT_EQ(1, plates[0]->m_arrHole.GetSize());
  EXPECT_EQ(bodies[0]->m_nHandle, static_cast<DWORD>(*static_cast<int32_t*>(plates[0]->m_arrHole.GetAt(0))));
  EXPECT_EQ(sourceBefore, Fingerprint(*source));
  const auto after = Fingerprint(*model);
  view->OnUnDo(0);
  EXPECT_EQ(before, Fingerprint(*model));
  view->OnReDo(0);
  EXPECT_EQ(after, Fingerprint(*model)) << "redo rebuilds the same links";
}

}  // namespace
