// The member's box, take-off quantities and picking: the range, volume,
// surface and weight, the pick ray, the elevation band, and the window and
// fence tests in a view whose centre is not the origin.
#include <gtest/gtest.h>

#include <string>

#include "frame/entity/CubeRange.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "support/CentredView.h"
#include "support/ExpectVector.h"
#include "support/MemberSections.h"

namespace {

using qztest::CentredView;
using qztest::ExpectNear;
using qztest::HShape;
using qztest::Place;

const double kEps = 1e-12;

TEST(ElementQuantityTest, WithoutSectionNothingIsTakenOffAndTheRangeIsTheEnds) {
  CQzEttElement e(1, CVector(1, 2, 3), CVector(7, -2, 5));
  EXPECT_EQ(e.GetVolume(0), 0.0);
  EXPECT_EQ(e.GetVolume(1), 0.0);
  EXPECT_EQ(e.GetSurfaceArea(0), 0.0);
  EXPECT_EQ(e.GetWeight(0, 7850), 0.0);
  CCubeRange range;
  e.GetRange(range);
  ExpectNear(range.m_vMin, CVector(1, -2, 3));
  ExpectNear(range.m_vMax, CVector(7, 2, 5));
}

TEST(ElementQuantityTest, ARectangularBarOnItsLengthWithCutbacks) {
  CQzSection bar;
  qztest::SetSection(bar, SECTION_RT, 0.1, 0.2);  // area 0.02, girth 0.6
  CQzEttElement e(1, CVector(), CVector());
  e.m_CutbackStt.SetLength(0.1);
  e.m_CutbackEnd.SetLength(0.1);
  Place(e, CVector(0, 0, 0), CVector(6, 0, 0), &bar);
  const double rho = 7850;
  EXPECT_NEAR(e.GetVolume(0), 0.116, kEps);
  EXPECT_NEAR(e.GetSurfaceArea(0), 3.48, kEps);
  EXPECT_NEAR(e.GetWeight(0, rho), 0.116 * rho, 1e-9);
  EXPECT_NEAR(e.GetWeight(1, rho), 0.02 * rho, 1e-9);
  // The range takes the outlines, which stand across the axis.
  CCubeRange range;
  e.GetRange(range);
  ExpectNear(range.m_vMin, CVector(0, -0.1, -0.05));
  ExpectNear(range.m_vMax, CVector(6, 0.1, 0.05));

  CQzEttElement point(2, CVector(), CVector());
  Place(point, CVector(1, 1, 1), CVector(1, 1, 1), &bar);
  EXPECT_EQ(point.GetWeight(1, rho), 0.0) << "zero length, per metre";
}

TEST(ElementQuantityTest, TheHShapeTakesOffItsSteelArea) {
  HShape h;
  CQzEttElement e(1, CVector(), CVector());
  Place(e, CVector(0, 0, 0), CVector(2, 0, 0), &h.section);
  const double steel = (HShape::D - 2 * HShape::tf) * HShape::tw + 2 * HShape::B * HShape::tf;
  const double girth = 4 * HShape::B - 2 * HShape::tw + 2 * HShape::D;
  EXPECT_NEAR(e.GetVolume(0), 2 * steel, kEps);
  EXPECT_NEAR(e.GetSurfaceArea(0), 2 * girth, kEps);
}

TEST(ElementQuantityTest, APickRayMeetsTheAxisUnlessItRunsAlongIt) {
  CQzEttElement e(1, CVector(0, 0, 0), CVector(6, 0, 0));
  CVector pick(9, 9, 9);
  EXPECT_TRUE(e.GetPickPoint(CVector(2, 5, 3), CVector(0, 0, -1), pick));
  ExpectNear(pick, CVector(2, 0, 0));
  pick = CVector(9, 9, 9);
  EXPECT_FALSE(e.GetPickPoint(CVector(0, 1, 0), CVector(-2, 0, 0), pick));
  EXPECT_FALSE(e.GetPickPoint(CVector(0, 1, 0), CVector(), pick));
  ExpectNear(pick, CVector(9, 9, 9));
}

TEST(ElementQuantityTest, TheElevationBandIncludesItsBounds) {
  // Hanging from its axis at 3.05: the top is 0.05 above 3.0, the bottom far below.
  CQzSection deep;
  qztest::SetSection(deep, SECTION_RT, 1.0, 0.2);
  CQzEttElement top(1, CVector(), CVector());
  top.m_nCardinalPoint = 8;
  Place(top, CVector(0, 0, 3.05), CVector(6, 0, 3.05), &deep);
  ASSERT_EQ(top.GetElevationTop(), 3.05);
  // Standing on its axis at 2.95: the bottom is 0.05 below.
  CQzEttElement bottom(2, CVector(), CVector());
  bottom.m_nCardinalPoint = 2;
  Place(bottom, CVector(0, 0, 2.95), CVector(6, 0, 2.95), &deep);
  ASSERT_EQ(bottom.GetElevationBottom(), 2.95);
  for (CQzEttElement* e : {&top, &bottom}) {
    EXPECT_TRUE(e->IsElevationBetween(3.0, 0.05));
    EXPECT_FALSE(e->IsElevationBetween(3.0, 0.04));
  }
}

TEST(ElementQuantityTest, BothEndsMustLieInTheWindowAndTheFenceMustCrossTheAxis) {
  CentredView view;
  // Display point (x + 0.5, y + 0.5) lands on window pixel (x, 60 - y),
  // rows counted down from the top.
  auto at = [](double x, double y) { return CentredView::M(x + 0.5, y + 0.5); };
  CQzEttElement e(&view.m);
  const CRect window(10, 10, 50, 40);  // pixels 10 .. 49 across, 10 .. 39 down
  struct Case {
    const char* what;
    CVector stt, end;
    BOOL in;
  } cases[] = {
      {"both inside", at(20, 30), at(40, 30), TRUE},
      {"one end outside", at(20, 30), at(60, 30), FALSE},
      {"on the left and top edges", at(10, 50), at(40, 30), TRUE},
      {"on the right edge", at(20, 30), at(50, 30), FALSE},
      {"on the bottom edge", at(20, 20), at(40, 30), FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    e.SetPosStt(c.stt);
    e.SetPosEnd(c.end);
    EXPECT_EQ(e.IsInRect(window), c.in);
  }
  e.SetPosStt(at(20, 30));
  e.SetPosEnd(at(40, 30));
  // The axis runs along window row 30, columns 20 to 40.
  EXPECT_TRUE(e.IsFence(CPoint(30, 10), CPoint(30, 50)));
  EXPECT_FALSE(e.IsFence(CPoint(45, 10), CPoint(45, 50)));
  EXPECT_FALSE(e.IsFence(CPoint(30, 10), CPoint(30, 20)));

  CQzEttElement free(1, at(20, 30), at(40, 30));
  EXPECT_FALSE(free.IsInRect(window)) << "no model, no view";
}

}  // namespace
