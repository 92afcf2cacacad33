// The bolt prism builder: the polygons of both faces, the vertex count and
// thickness it sets on the scratch plate, and the plate's solid it makes.
#include "frame/exchange/analysis/ImpExpZRT.h"

#include <gtest/gtest.h>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_Shape.hxx>

#include <cmath>
#include <vector>

#include "frame/plate/QzEttPlate.h"

namespace {

// The tolerance has to cover corners written to six decimals: 0.866025 differs from √3/2 by about
// 4e-7.
void ExpectNear(const CVector& a, const CVector& b) {
  EXPECT_NEAR(a.x, b.x, 1e-6);
  EXPECT_NEAR(a.y, b.y, 1e-6);
  EXPECT_NEAR(a.z, b.z, 1e-6);
}

// The direction has length 2 but the bottom face lies 0.5 away, not 1.0, so only its orientation
// counts and the thickness alone sets the distance.
TEST(ImpExpZRT, APrismAboutAVerticalDirection) {
  CQzEttPlate plate;
  plate.m_nMaterial = 2;
  plate.m_sGrade = "SS400";
  CImpExpZRT::GetQzPlateInBolts(&plate, CVector(0, 0, 0), CVector(0, 0, 2), 6, 1.0, 0.5);
  // Six sides give steps of 60 degrees, starting on +X and running clockwise seen from +Z. The
  // comparison goes by index, so start and sense matter too.
  const std::vector<CVector> corners = {{1, 0, 0},          {0.5, -0.866025, 0}, {-0.5, -0.866025, 0},
                                        {-1, 0, 0},         {-0.5, 0.866025, 0}, {0.5, 0.866025, 0}};
  ASSERT_EQ(plate.m_arrTop.GetSize(), 6);
  ASSERT_EQ(plate.m_arrBottom.GetSize(), 6);
  for (int i = 0; i < 6; ++i) {
    ExpectNear(plate.m_arrTop.GetAt(i), corners[i]);
    ExpectNear(plate.m_arrBottom.GetAt(i), corners[i] + CVector(0, 0, 0.5));
  }
  EXPECT_EQ(plate.m_nVertexCount, 6);
  EXPECT_DOUBLE_EQ(plate.m_dThickness, 0.5);
  EXPECT_EQ(plate.m_nMaterial, 2) << "nothing else changes";
  EXPECT_EQ(plate.m_sGrade, "SS400");
  EXPECT_EQ(plate.m_arrBase.GetSize(), 0);
}

// With the axis along X the first corner lies above the centre, at z = 3 + 0.5, and the bottom
// face is moved by 0.1 in x. A negative thickness puts the bottom on the other side, while the
// plate stores its absolute value.
TEST(ImpExpZRT, HorizontalNegativeAndSingleSided) {
  CQzEttPlate horizontal;
  CImpExpZRT::GetQzPlateInBolts(&horizontal, CVector(1, 2, 3), CVector(1, 0, 0), 4, 0.5, 0.1);
  ExpectNear(horizontal.m_arrTop.GetAt(0), CVector(1, 2, 3.5));
  ExpectNear(horizontal.m_arrBottom.GetAt(0), CVector(1.1, 2, 3.5));

  CQzEttPlate negative;
  CImpExpZRT::GetQzPlateInBolts(&negative, CVector(0, 0, 0), CVector(0, 0, 1), 6, 1.0, -0.3);
  ExpectNear(negative.m_arrBottom.GetAt(0), CVector(1, 0, -0.3));
  EXPECT_DOUBLE_EQ(negative.m_dThickness, 0.3);

  CQzEttPlate single;
  // A stale count, to show that it is replaced by the number of sides and not added to.
  single.m_nVertexCount = 9;
  CImpExpZRT::GetQzPlateInBolts(&single, CVector(0, 0, 0), CVector(0, 0, 1), 1, 1.0, 0.2);
  ASSERT_EQ(single.m_arrTop.GetSize(), 1);
  ASSERT_EQ(single.m_arrBottom.GetSize(), 1);
  EXPECT_EQ(single.m_nVertexCount, 1);
  EXPECT_DOUBLE_EQ(single.m_dThickness, 0.2);
}

TEST(ImpExpZRT, AHeadPrismIsAValidSolid) {
  const double size = 0.016, height = 0.01;
  CQzEttPlate plate;
  CImpExpZRT::GetQzPlateInBolts(&plate, CVector(1, 2, 3), CVector(0, 0, 1), 8, size, height);
  const TopoDS_Shape solid = plate.GetSolidSection();
  ASSERT_FALSE(solid.IsNull());
  EXPECT_TRUE(BRepCheck_Analyzer(solid).IsValid());
  GProp_GProps props;
  BRepGProp::VolumeProperties(solid, props);
  // A regular octagon of circumradius r has the area 2·√2·r².
  EXPECT_NEAR(std::fabs(props.Mass()), 2 * std::sqrt(2.0) * size * size * height, 1e-12);
}

}  // namespace
