// The member's Open CASCADE solid and its cut by attached hole entities,
// checked by properties: validity, volumes and face counts.
#include <gtest/gtest.h>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <vector>

#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/member/SolidCut.h"
#include "support/MemberView.h"

namespace {

double Volume(const TopoDS_Shape& s) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(s, props);
  return props.Mass();
}

int Faces(const TopoDS_Shape& s) {
  int n = 0;
  for (TopExp_Explorer e(s, TopAbs_FACE); e.More(); e.Next()) ++n;
  return n;
}

class MemberSolidTest : public qztest::MemberView, public ::testing::Test {
 protected:
  MemberSolidTest() { Direct(true); }
  // 6 deep, 4 wide, 1 thick: an outline of area 12 over a length of 50.
  static constexpr double kArea = 12;
  static constexpr double kLength = 50;

  std::vector<TopoDS_Shape> Tools(CQzEttElement& e) {
    std::vector<TopoDS_Shape> tools;
    for (INT_PTR i = 0; i < e.m_arrHole.GetSize(); ++i)
      tools.push_back(m.GetEtt(static_cast<DWORD>(*static_cast<int32_t*>(e.m_arrHole.GetAt(i))))->GetSolidSection());
    return tools;
  }
};

TEST_F(MemberSolidTest, LoftIsTheOutlineTimesTheLength) {
  CQzEttElement* e = HMember();
  e->GetSection()->JW5 = 0.5;  // a root radius, which the outline leaves out
  const TopoDS_Shape solid = e->GetSolidSection();
  ASSERT_FALSE(solid.IsNull());
  EXPECT_EQ(solid.ShapeType(), TopAbs_SOLID);
  EXPECT_TRUE(BRepCheck_Analyzer(solid).IsValid());
  EXPECT_NEAR(Volume(solid), kArea * kLength, 1e-9 * kArea * kLength);
  EXPECT_NEAR(e->GetVolume(0) - Volume(solid), 0.8584 * 0.25 * kLength, 1e-9 * kArea * kLength);
  // In model coordinates: the centre is not subtracted.
  GProp_GProps props;
  BRepGProp::VolumeProperties(solid, props);
  EXPECT_NEAR(props.CentreOfMass().X(), 135, 1e-6);
  EXPECT_NEAR(props.CentreOfMass().Y(), 230, 1e-6);

  CQzEttElement* bare = Member(nullptr, CVector(10, 30, 0), CVector(60, 30, 0));
  EXPECT_TRUE(bare->GetSolidSection().IsNull()) << "no outlines, no loft";
}

TEST_F(MemberSolidTest, OneHoleCutsItsOverlap) {
  CQzEttElement* e = HMember();
  BoxHole(*e, CVector(30, 20, -5), CVector(35, 40, 5));  // through the whole section over 5
  EXPECT_FALSE(e->DrawSolid(CALL_LIST_FACE, 0, 0) == FALSE);
  ASSERT_EQ(e->m_bSolidBuilt, 1);
  const TopoDS_Shape cut = qz::CutSolid(e->GetSolidSection(), Tools(*e));
  EXPECT_TRUE(BRepCheck_Analyzer(cut).IsValid());
  EXPECT_NEAR(Volume(cut), kArea * (kLength - 5), 1e-9 * kArea * kLength);
  EXPECT_EQ(e->GetFaceSize(), Faces(cut)) << "one face entity per face of the cut solid";
  const TopoDS_Shape sewn = e->GetTopoDS_Shape();
  EXPECT_TRUE(BRepCheck_Analyzer(sewn).IsValid());
  // Two pieces, each a solid bounded from outside.
  EXPECT_NEAR(Volume(sewn), kArea * (kLength - 5), 1e-6 * kArea * kLength);
}

TEST_F(MemberSolidTest, OneCutAndOneByOneAgree) {
  CQzEttElement* e = HMember();
  BoxHole(*e, CVector(20, 28, -5), CVector(26, 40, 5));
  BoxHole(*e, CVector(24, 25, -2), CVector(30, 31, 2));
  BoxHole(*e, CVector(28, 29, -4), CVector(34, 35, 1));
  const TopoDS_Shape loft = e->GetSolidSection();
  const TopoDS_Shape together = qz::CutSolid(loft, Tools(*e));
  const TopoDS_Shape apart = qz::CutSolid(loft, Tools(*e), true);
  EXPECT_TRUE(BRepCheck_Analyzer(together).IsValid());
  EXPECT_TRUE(BRepCheck_Analyzer(apart).IsValid());
  EXPECT_LT(Volume(together), Volume(loft) - 1);
  EXPECT_NEAR(Volume(together), Volume(apart), 1e-9 * Volume(loft));
  EXPECT_EQ(Faces(together), Faces(apart));
  ASSERT_TRUE(e->DrawSolid(CALL_LIST_FACE, 0, 0));
  EXPECT_EQ(e->GetFaceSize(), Faces(together));
  // The stored solid is drawn again without a new cut until the lists go.
  e->m_arrHole.RemoveAll();
  EXPECT_TRUE(e->DrawSolid(CALL_LIST_LINE, 0, 0));
  e->DeleteCallList(-1);
  EXPECT_FALSE(e->DrawSolid(CALL_LIST_LINE, 0, 0)) << "no holes left: the outlines draw";
  EXPECT_EQ(e->GetFaceSize(), 0);
}

}  // namespace
