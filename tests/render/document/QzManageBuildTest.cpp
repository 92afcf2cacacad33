// The document's building operations: members, round bars and dimensions
// from plain values.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>

#include "components/pipe/QzEttCompManhole.h"
#include "components/pipe/QzEttCompPipe.h"
#include "frame/auxiliary/QzEttDimension.h"
#include "frame/auxiliary/QzEttJoint.h"
#include "frame/manager/QzHistory.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzEttSolid.h"
#include "frame/member/QzSection.h"
#include "geometry/VectorArray.h"
#include "render/document/QzManage.h"
#include "render/document/RoundBarShape.h"
#include "support/GlWindow.h"
#include "support/HistoryReplay.h"

namespace {

// Adds beams, round bars, dimensions, pipes and manholes to a document from plain values and
// checks the resulting entity, its index, its attributes and the history records it leaves. The
// fixture gives each test a new document with two sections, so expected history lists can be
// compared whole. Refused input must return null and leave both the entity count and the history
// as they were. The volume checks measure the solids themselves, apart from the entities that hold
// them.
constexpr double kPi = 3.14159265358979323846;

// The properties are gathered with unit density, so the mass is the volume.
double Volume(const TopoDS_Shape& shape) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  return props.Mass();
}

// Every history record as (action, handle).
std::vector<std::pair<LONG, DWORD>> Records(const CQzManage& m) {
  std::vector<std::pair<LONG, DWORD>> out;
  for (int i = 0; i < m.m_arrHistory.GetSize(); ++i) {
    const CQzHistory* r = qztest::HistoryAt(m, i);
    out.emplace_back(r->m_nAction, r->m_nHandle);
  }
  return out;
}

// H-400 is section 0 and H-200 is section 1, an order the tests rely on. Adding sections leaves no
// history record, so the first record in a test comes from the operation under test.
class BuildTest : public testing::Test {
 protected:
  BuildTest() {
    model.AddSection("H-400", SECTION_HB, 0.2, 0.4, 0.02, 0.01);
    model.AddSection("H-200", SECTION_HB, 0.1, 0.2, 0.01, 0.005);
  }
  CQzManage model{0, 0, 0};
};

// The two nodes are recorded before the member that stands on them. The second argument ends up in
// m_nAttr1 and the last one in the item path.
TEST_F(BuildTest, BeamMakesTwoNodesAndAMemberWithThreeCreateRecords) {
  CQzEttElement* m = model.AddBeam(-1, 42, CVector(0, 0, 0), CVector(5, 0, 0), CDPoint(0, 1), 0, "FRAME/B1");
  ASSERT_NE(m, nullptr);
  ASSERT_NE(m->GetJointStt(), nullptr);
  ASSERT_NE(m->GetJointEnd(), nullptr);
  EXPECT_EQ(m->GetJointStt()->GetPoint(), CVector(0, 0, 0));
  EXPECT_EQ(m->GetJointEnd()->GetPoint(), CVector(5, 0, 0));
  EXPECT_NE(m->GetJointStt(), m->GetJointEnd());
  EXPECT_EQ(model.GetCountAllEtt(), 3);
  EXPECT_STREQ(m->m_pSection->GetName(0), "H-400");
  EXPECT_EQ(m->m_nAttr1, 42);
  EXPECT_EQ(m->m_sItemPathName, "FRAME/B1");
  EXPECT_GT(m->m_vArrSectionStt.GetSize(), 0) << "the section solid is built";
  const std::vector<std::pair<LONG, DWORD>> expected = {{CQzHistory::ACTION_CREATE, m->GetJointStt()->m_nHandle},
                                                        {CQzHistory::ACTION_CREATE, m->GetJointEnd()->m_nHandle},
                                                        {CQzHistory::ACTION_CREATE, m->m_nHandle}};
  EXPECT_EQ(Records(model), expected);
  EXPECT_EQ(qztest::HistoryFlags(model), "...");
}

TEST_F(BuildTest, BetaAngleComesFromTheOrientation) {
  const struct {
    // The angle is that of the direction (x, y), counted from the x axis and brought into 0 to
    // 360: (0, -1) gives 270 rather than -90, and (3, -3) gives 315. The length of the direction
    // does not matter, and (0, 0), which has no direction, counts as 0.
    double x, y, degrees;
  } cases[] = {{0, 0, 0}, {0, 1, 90}, {0, -1, 270}, {-1, 0, 180}, {1, 1, 45}, {1, 0, 0}, {3, -3, 315}};
  for (const auto& c : cases) {
    CQzEttElement* m = model.AddBeam(-1, 0, CVector(0, 0, 0), CVector(0, 0, 4), CDPoint(c.x, c.y), 0, "");
    ASSERT_NE(m, nullptr);
    EXPECT_NEAR(m->GetBetaAngleDegree(), c.degrees, 1e-9) << c.x << ", " << c.y;
  }
}

TEST_F(BuildTest, SectionIndexPicksTheTableEntryOrRefuses) {
  // Index -1 stands for the last section of the table, here H-200.
  CQzEttElement* last = model.AddBeam(-1, 0, CVector(0, 0, 0), CVector(1, 0, 0), CDPoint(0, 0), -1, "");
  ASSERT_NE(last, nullptr);
  EXPECT_STREQ(last->m_pSection->GetName(0), "H-200");
  // Taken after the successful beam, so the refused ones below are measured against a document
  // that already holds entities.
  const LONG before = model.GetCountAllEtt();
  const INT_PTR records = model.m_arrHistory.GetSize();
  // With two sections the valid indices are 0 and 1, so 2 is the first one past the end.
  for (LONG index : {2L, 3L, 1000L}) {
    EXPECT_EQ(model.AddBeam(-1, 0, CVector(0, 0, 0), CVector(1, 0, 0), CDPoint(0, 0), index, ""), nullptr) << index;
  }
  // The section has to be checked before the nodes are made; otherwise a refused beam would leave
  // two loose nodes behind.
  EXPECT_EQ(model.GetCountAllEtt(), before) << "no node is made";
  EXPECT_EQ(model.m_arrHistory.GetSize(), records);

  CQzManage empty(0, 0, 0);
  // In an empty table -1 has no last entry to stand for, so it is refused just like 0.
  for (LONG index : {-1L, 0L}) {
    EXPECT_EQ(empty.AddBeam(-1, 0, CVector(0, 0, 0), CVector(1, 0, 0), CDPoint(0, 0), index, ""), nullptr);
  }
  EXPECT_EQ(empty.GetCountAllEtt(), 0);
}

// The member is filed under the index it keeps.
TEST_F(BuildTest, BeamKeepsTheIndexItIsFiledUnder) {
  CQzEttElement* a = model.AddBeam(7, 0, CVector(0, 0, 0), CVector(1, 0, 0), CDPoint(0, 0), 0, "");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->m_nIndex, 7);
  EXPECT_EQ(model.GetObjectByIndex(ENT_ELEMENT, 7), a);
  // A taken index becomes a free one; the kind map still finds the member.
  CQzEttElement* b = model.AddBeam(7, 0, CVector(0, 1, 0), CVector(1, 1, 0), CDPoint(0, 0), 0, "");
  ASSERT_NE(b, nullptr);
  // Asking for a taken index is no error: the beam is still made, and callers must read the index
  // it got from the member.
  EXPECT_NE(b->m_nIndex, 7);
  EXPECT_EQ(model.GetObjectByIndex(ENT_ELEMENT, b->m_nIndex), b);
  EXPECT_EQ(model.GetObjectByIndex(ENT_ELEMENT, 7), a);
  // With -1 the document chooses the index itself.
  CQzEttElement* c = model.AddBeam(-1, 0, CVector(0, 2, 0), CVector(1, 2, 0), CDPoint(0, 0), 0, "");
  EXPECT_EQ(model.GetObjectByIndex(ENT_ELEMENT, c->m_nIndex), c);
}

TEST_F(BuildTest, RoundBarIsACylinderOfTheGivenDiameter) {
  const TopoDS_Shape shape = qz::RoundBarShape(CVector(1, 2, 3), CVector(1, 2, 7), 0.5);
  ASSERT_FALSE(shape.IsNull());
  EXPECT_TRUE(BRepCheck_Analyzer(shape).IsValid());
  // The last argument is a diameter, so the radius is 0.25. The axis runs from z = 3 to z = 7,
  // which gives pi * 0.0625 * 4, about 0.785.
  EXPECT_NEAR(Volume(shape), kPi * 0.25 * 0.25 * 4.0, 1e-9);
  // An axis that is not along a coordinate axis, of another length.
  const TopoDS_Shape slanted = qz::RoundBarShape(CVector(0, 0, 0), CVector(3, 4, 0), 0.2);
  // The axis (3, 4, 0) has length 5, so the volume is pi * 0.01 * 5, about 0.157.
  EXPECT_NEAR(Volume(slanted), kPi * 0.1 * 0.1 * 5.0, 1e-9);

  CQzEttSolid* bar = model.AddCircleBeamBySolid(4, 11, CVector(1, 2, 3), CVector(1, 2, 7), 0.5, "BARS");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->m_nEttType, ENT_SOLID);
  EXPECT_EQ(bar->m_nIndex, 4);
  EXPECT_EQ(model.GetObjectByIndex(ENT_SOLID, 4), bar);
  EXPECT_EQ(bar->m_nAttr1, 11);
  // No colour is passed in, so this is the colour the operation itself gives to a bar.
  EXPECT_EQ(bar->m_vDrawColor, CVector(1.0, 0.5, 0.0));
  EXPECT_TRUE(bar->m_bModify);
  EXPECT_EQ(bar->m_sItemPathName, "BARS");
  EXPECT_EQ(bar->m_pManage, &model);
  // One record, unlike the three of a beam: a round bar is a single solid without nodes of its
  // own.
  EXPECT_EQ(Records(model), (std::vector<std::pair<LONG, DWORD>>{{CQzHistory::ACTION_CREATE, bar->m_nHandle}}));
  // A cylinder has three faces, its side and its two ends.
  EXPECT_GT(bar->GetFaceSize(), 2) << "the solid holds the cylinder's faces";
}

TEST_F(BuildTest, RoundBarInAPrismIsClippedToIt) {
  // The box x in [0, 2], y in [-1, 1], z in [0, 1]; the bar runs along x
  // from -2 to 2 through its middle: half of it lies inside.
  CVectorArray outline;
  // The corners go round the rectangle in the plane z = 0; the direction (0, 0, 1) passed along
  // with them raises it to the height of the box.
  for (const CVector& p : {CVector(0, -1, 0), CVector(2, -1, 0), CVector(2, 1, 0), CVector(0, 1, 0)}) outline.Add(p);
  const TopoDS_Shape half =
      qz::RoundBarShapeInPrism(CVector(-2, 0, 0.5), CVector(2, 0, 0.5), 0.4, outline, CVector(0, 0, 1));
  ASSERT_FALSE(half.IsNull());
  EXPECT_TRUE(BRepCheck_Analyzer(half).IsValid());
  // The bar fills y from -0.2 to 0.2 and z from 0.3 to 0.7, well within the box, so it is cut at x
  // = 0 alone. Of its length of 4 the half from 0 to 2 remains, about 0.251 in volume.
  EXPECT_NEAR(Volume(half), kPi * 0.2 * 0.2 * 4.0 / 2.0, 1e-6);
  CQzEttSolid* bar = model.AddCircleBeamBySolidInRect(-1, 3, CVector(-2, 0, 0.5), CVector(2, 0, 0.5), 0.4, outline,
                                                      CVector(0, 0, 1), "");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->m_nAttr1, 3);

  // Entirely outside: no bar.
  EXPECT_EQ(model.AddCircleBeamBySolidInRect(-1, 0, CVector(-2, 5, 0.5), CVector(2, 5, 0.5), 0.4, outline,
                                             CVector(0, 0, 1), ""),
            nullptr);
  // The one entity is the clipped bar from above; the bar outside added nothing.
  EXPECT_EQ(model.GetCountAllEtt(), 1);
}

TEST_F(BuildTest, DegenerateRoundBarsAddNothing) {
  CVectorArray outline;
  // The outline itself encloses an area, so in the table below it is the bar that causes the
  // refusal.
  for (const CVector& p : {CVector(0, -1, 0), CVector(2, -1, 0), CVector(2, 1, 0)}) outline.Add(p);
  const struct {
    CVector start, end;
    double diameter;
  } cases[] = {{{1, 1, 1}, {1, 1, 1}, 0.5}, {{0, 0, 0}, {1, 0, 0}, 0.0}, {{0, 0, 0}, {1, 0, 0}, -0.3},
               {{0, 0, 0}, {1, 0, 0}, std::nan("")}};
  // The cases are equal end points, a zero diameter, a negative one and one that is not a number.
  // The last compares false with everything, so a plain test for diameter <= 0 would let it
  // through. The shape function and both adding operations must refuse them alike.
  for (const auto& c : cases) {
    EXPECT_TRUE(qz::RoundBarShape(c.start, c.end, c.diameter).IsNull());
    EXPECT_EQ(model.AddCircleBeamBySolid(-1, 0, c.start, c.end, c.diameter, ""), nullptr);
    EXPECT_EQ(model.AddCircleBeamBySolidInRect(-1, 0, c.start, c.end, c.diameter, outline, CVector(0, 0, 1), ""),
              nullptr);
  }
  // A flat prism (no extrusion) has no common body with the bar.
  EXPECT_EQ(model.AddCircleBeamBySolidInRect(-1, 0, CVector(0, 0, 0), CVector(2, 0, 0), 0.2, outline,
                                             CVector(0, 0, 0), ""),
            nullptr);
  EXPECT_EQ(model.GetCountAllEtt(), 0);
  // A refusal must leave no history record either, or undo would meet a step that changed nothing.
  EXPECT_EQ(model.m_arrHistory.GetSize(), 0);
}

TEST_F(BuildTest, DimensionTakesItsFieldsAndListsInEveryViewInUse) {
  // The views keep plain pointers to these windows. Holding the windows through unique_ptr keeps
  // their addresses fixed while the vector grows.
  std::vector<std::unique_ptr<qztest::GlWindow>> windows;
  for (int v = 0; v < 2; ++v) {
    windows.push_back(std::make_unique<qztest::GlWindow>(64, 64));
    model.m_View[v].m_pRenderWnd = windows.back().get();
    model.m_View[v].m_hDC = windows.back()->dc;
    model.m_View[v].m_hRC = windows.back()->rc;
    // Two views end up in use, numbers 0 and 1. View 2 has no window, which is why the dimension
    // must have no list there.
    ++model.m_nViewCount;
  }
  CQzEttDimension* d = model.AddDimension(CVector(0, 0, 0), CVector(4, 0, 0), CVector(0, 1, 0), 0.75, "DIMS",
                                          CVector(0.1, 0.2, 0.3), CVector(0.4, 0.5, 0.6));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->m_vecStart, CVector(0, 0, 0));
  EXPECT_EQ(d->m_vecEnd, CVector(4, 0, 0));
  EXPECT_EQ(d->m_vecOffsetDir, CVector(0, 1, 0));
  EXPECT_EQ(d->m_dOffset, 0.75);
  EXPECT_EQ(d->m_vDrawColor, CVector(0.1, 0.2, 0.3));
  EXPECT_EQ(d->m_vDrawTextColor, CVector(0.4, 0.5, 0.6));
  EXPECT_TRUE(d->m_bModify);
  EXPECT_EQ(d->m_sItemPathName, "DIMS");
  // The handle must lead back to the same object, so the dimension is registered in the document
  // and not merely returned.
  EXPECT_EQ(model.GetEtt(d->m_nHandle), d);
  EXPECT_EQ(Records(model), (std::vector<std::pair<LONG, DWORD>>{{CQzHistory::ACTION_CREATE, d->m_nHandle}}));
  EXPECT_TRUE(d->IsCreateCallList(0));
  EXPECT_TRUE(d->IsCreateCallList(1));
  EXPECT_FALSE(d->IsCreateCallList(2));
  // The windows outlive the lists.
  model.RemoveAllData(1);
  // Leaves no context current when the windows are destroyed.
  wglMakeCurrent(nullptr, nullptr);
}

TEST_F(BuildTest, PipeAndManholesAreNamedAddedAndUncomposed) {
  CQzEttCompPipe* pipe = model.AddPipe();
  CQzEttCompManhole* sized = model.AddManhole("600x600");
  CQzEttCompManhole* plain = model.AddManhole();
  ASSERT_NE(pipe, nullptr);
  ASSERT_NE(sized, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(pipe->m_sName, "Pipe Component");
  EXPECT_EQ(sized->m_sName, "Manhole Component");
  EXPECT_EQ(plain->m_sName, "Manhole Component");
  EXPECT_EQ(sized->m_strSection, "600x600");
  // The text passed in is the section, not the name, which stays empty.
  EXPECT_TRUE(sized->m_strName.IsEmpty());
  EXPECT_TRUE(plain->m_strSection.IsEmpty());
  for (CQzEttComponent* c : std::vector<CQzEttComponent*>{pipe, sized, plain}) {
    EXPECT_EQ(c->m_pManage, &model);
    EXPECT_EQ(model.GetEtt(c->m_nHandle), c);
    // The components are registered and recorded but have no children yet; composing them is a
    // separate step.
    EXPECT_EQ(c->GetEntityCount(), 0);
  }
  EXPECT_EQ(Records(model), (std::vector<std::pair<LONG, DWORD>>{{CQzHistory::ACTION_CREATE, pipe->m_nHandle},
                                                                  {CQzHistory::ACTION_CREATE, sized->m_nHandle},
                                                                  {CQzHistory::ACTION_CREATE, plain->m_nHandle}}));
}

}  // namespace
