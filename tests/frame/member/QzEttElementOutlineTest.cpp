// The member's placed outlines and section points: placing at the cut ends,
// the cardinal point, vertical members and the plan rotation, cut planes,
// tapered and cone sections, and the points read back from the outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/karto/DRect.h"
#include "support/ExpectVector.h"
#include "support/MemberSections.h"
#include "support/PointList.h"

namespace {

using qztest::ExpectNear;
using qztest::HShape;
using qztest::Place;

const double kEps = 1e-12;
const CVector kZero;

// Section point (sx, sy) of a member along +x placed at x: section x runs
// along (0, -1, 0) and section y along (0, 0, 1).
CVector AlongX(const CVector& section, double x) { return CVector(x, -section.x, section.y); }

TEST(ElementOutlineTest, WithoutSectionEverythingIsEmptyOrZero) {
  CQzEttElement e(1, CVector(0, 0, 0), CVector(6, 0, 0));
  e.m_CutbackStt.SetLength(0.5);
  e.m_vArrSectionStt.Add(CVector(9, 9, 9));  // stale points go
  e.CreateSection3D();
  EXPECT_EQ(e.m_vArrSectionStt.GetSize(), 0);
  EXPECT_EQ(e.m_vArrSectionEnd.GetSize(), 0);
  EXPECT_EQ(e.GetElevationTop(), 0.0);
  EXPECT_EQ(e.GetElevationBottom(), 0.0);
  for (const CVector& v : {e.GetDirectionWeb(), e.GetDirectionFlange(), e.GetDirectionWebNormal(),
                           e.GetDirectionFlangeNormal(), e.GetVectorFrWPtoOut(TRUE), e.GetMoveByCardinalPoint(),
                           e.GetPointAtvArrSecRange(TRUE, 1)}) {
    ExpectNear(v, kZero);
  }
  CVectorArray stt, end;
  e.GetVertexRectangleSection(stt, end);
  EXPECT_EQ(stt.GetSize(), 0);
  EXPECT_EQ(end.GetSize(), 0);
  // Without a section the cut passes through the end with offset and cutback.
  ExpectNear(e.GetCutbackPlanPos(TRUE), CVector(0.5, 0, 0));
  const CDRect r = e.GetRect2DRange(CVectorArray());
  EXPECT_EQ(r.left, 0.0);
  EXPECT_EQ(r.top, 0.0);
  EXPECT_EQ(r.right, 0.0);
  EXPECT_EQ(r.bottom, 0.0);
}

TEST(ElementOutlineTest, AnHMemberAlongXIsPlacedAtBothEndsWithItsPoints) {
  HShape h;
  CQzEttElement e(1, CVector(), CVector());
  Place(e, CVector(0, 0, 0), CVector(6, 0, 0), &h.section);
  ASSERT_EQ(e.m_vArrSectionStt.GetSize(), 13);
  ASSERT_EQ(e.m_vArrSectionEnd.GetSize(), 13);
  for (int i = 0; i < 13; ++i) {
    SCOPED_TRACE("vertex " + std::to_string(i));
    ExpectNear(e.m_vArrSectionStt.GetAt(i), AlongX(HShape::Vertex(i), 0));
    ExpectNear(e.m_vArrSectionEnd.GetAt(i), AlongX(HShape::Vertex(i), 6));
  }
  EXPECT_NEAR(e.GetElevationTop(), HShape::D / 2, kEps);
  EXPECT_NEAR(e.GetElevationBottom(), -HShape::D / 2, kEps);
  ExpectNear(e.GetDirectionFlange(), CVector(0, -1, 0));  // section x
  ExpectNear(e.GetDirectionWeb(), CVector(0, 0, 1));      // section y
  ExpectNear(e.GetDirectionWebNormal(), CVector(0, -1, 0));
  ExpectNear(e.GetDirectionFlangeNormal(), CVector(0, 0, 1));
  ExpectNear(e.GetVectorFrWPtoOut(TRUE), CVector(0, -1, 0));
  ExpectNear(e.GetCutbackPlanPos(TRUE), CVector(0, 0, 0));
  ExpectNear(e.GetCutbackPlanPos(FALSE), CVector(6, 0, 0));

  // Codes 0 to 2 along the top from left to right, 3 to 5 along the bottom back.
  const double y = HShape::B / 2, z = HShape::D / 2;
  const CVector points[6] = {{0, y, z}, {0, 0, z}, {0, -y, z}, {0, -y, -z}, {0, 0, -z}, {0, y, -z}};
  for (int code = 0; code < 6; ++code) ExpectNear(e.GetPointAtvArrSecRange(TRUE, code), points[code]);
  ExpectNear(e.GetPointAtvArrSecRange(FALSE, 1), CVector(6, 0, z));
  ExpectNear(e.GetPointAtvArrSecRange(TRUE, 6), kZero);

  // Rolled upright, the outer face is along the web.
  e.m_dBetaAngle = 90.005;
  ExpectNear(e.GetVectorFrWPtoOut(TRUE), (e.m_vArrSectionStt.GetAt(4) - e.m_vArrSectionStt.GetAt(3)).Unit());
  e.m_dBetaAngle = 45.0;
  ExpectNear(e.GetVectorFrWPtoOut(TRUE), kZero);
}

TEST(ElementOutlineTest, TheCardinalPointShiftFollowsTheKeypad) {
  // Rectangle of half width 1 and half height 2.
  const CDRect rect(-1, 2, 1, -2);
  const CVector shifts[10] = {{0, 0, 0}, {1, 2, 0},  {0, 2, 0},  {-1, 2, 0},  {1, 0, 0},
                              {0, 0, 0}, {-1, 0, 0}, {1, -2, 0}, {0, -2, 0}, {-1, -2, 0}};
  CQzEttElement beam(1, CVector(0, 0, 0), CVector(6, 0, 0));
  CQzEttElement up(2, CVector(0, 0, 0), CVector(0, 0, 3));
  CQzEttElement down(3, CVector(0, 0, 3), CVector(0, 0, 0));
  for (LONG k = 0; k <= 10; ++k) {
    SCOPED_TRACE("cardinal point " + std::to_string(k));
    for (CQzEttElement* e : {&beam, &up, &down}) e->m_nCardinalPoint = k;
    const bool keypad = k >= 1 && k <= 9;
    ExpectNear(beam.GetMoveByCardinalPoint(rect), keypad ? shifts[k] : kZero);
    ExpectNear(down.GetMoveByCardinalPoint(rect), keypad ? shifts[k] : kZero);
    // An upward vertical member mirrors the code: 1 behaves as 9.
    ExpectNear(up.GetMoveByCardinalPoint(rect), keypad ? shifts[10 - k] : kZero);
  }
}

TEST(ElementOutlineTest, CardinalPointEightHangsTheMemberBelowItsAxis) {
  HShape h;
  CQzEttElement e(1, CVector(), CVector());
  e.m_nCardinalPoint = 8;
  Place(e, CVector(0, 0, 0), CVector(6, 0, 0), &h.section);
  EXPECT_NEAR(e.GetElevationTop(), 0.0, kEps);
  EXPECT_NEAR(e.GetElevationBottom(), -HShape::D, kEps);
  ExpectNear(e.GetMoveByCardinalPoint(), CVector(0, -HShape::D / 2, 0));
}

TEST(ElementOutlineTest, OnlyOutlinesOfMoreThanTwoPointsAreShifted) {
  CQzEttElement e(1, CVector(0, 0, 0), CVector(6, 0, 0));
  e.m_nCardinalPoint = 8;
  CVectorArray two = qztest::Outline({{0, -1, 0}, {0, 1, 0}});
  CVectorArray inner = qztest::Outline({{0, 0, 0}});
  e.SetSectonByCardinalPoint(two, inner);
  ExpectNear(two.GetAt(1), CVector(0, 1, 0));
  ExpectNear(inner.GetAt(0), kZero);
  EXPECT_FALSE(e.m_bModify);

  CVectorArray three = qztest::Outline({{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}});
  e.SetSectonByCardinalPoint(three, inner);
  ExpectNear(three.GetAt(2), CVector(0, 0, 0));  // the top comes onto the axis
  ExpectNear(inner.GetAt(0), CVector(0, -1, 0));  // and the inner outline with it
  EXPECT_TRUE(e.m_bModify);
}

TEST(ElementOutlineTest, AVerticalColumnIsTranslatedAndTurnedByThePlanRotationAngle) {
  HShape h;
  for (double angle : {0.0, 30.0}) {
    SCOPED_TRACE("plan rotation " + std::to_string(angle));
    CQzEttManage model(0, 0);
    model.m_dSetting8 = angle;
    CQzEttElement e(&model);
    Place(e, CVector(2, 3, 0), CVector(2, 3, 4), &h.section);
    const double c = std::cos(angle * M_PI / 180), s = std::sin(angle * M_PI / 180);
    for (int i = 0; i < 13; ++i) {
      const CVector v = HShape::Vertex(i);
      const CVector turned(v.x * c - v.y * s, v.x * s + v.y * c, 0);
      if (angle == 0.0) {
        // Unchanged to the bit: the outline is only moved.
        EXPECT_TRUE(e.m_vArrSectionStt.GetAt(i) == v + CVector(2, 3, 0)) << "vertex " << i;
      }
      ExpectNear(e.m_vArrSectionStt.GetAt(i), turned + CVector(2, 3, 0));
      ExpectNear(e.m_vArrSectionEnd.GetAt(i), turned + CVector(2, 3, 4));
    }
    // A tapered column's end outline turns with its start.
    CQzSection deep;
    qztest::SetSection(deep, SECTION_HB, 0.6, 0.3, 0.03, 0.015);
    CQzEttElement tapered(&model);
    tapered.SetSectionVar(&deep);
    Place(tapered, CVector(2, 3, 0), CVector(2, 3, 4), &h.section);
    for (int i = 0; i < 13; ++i) {
      const CVector v = HShape::Vertex(i) * 1.5;
      const CVector turned(v.x * c - v.y * s, v.x * s + v.y * c, 0);
      ExpectNear(tapered.m_vArrSectionEnd.GetAt(i), turned + CVector(2, 3, 4), 1e-9);
    }
  }
}

TEST(ElementOutlineTest, ACutPlaneTiltsTheEndOutlineAndOneAlongTheAxisLeavesItAlone) {
  HShape h;
  CQzEttElement e(1, CVector(), CVector());
  e.m_CutbackStt.SetCutOv(CVector(1, 0, 1));
  e.m_CutbackEnd.SetCutOv(CVector(0, 0, 1));  // holds the axis direction
  Place(e, CVector(0, 0, 0), CVector(6, 0, 0), &h.section);
  for (int i = 0; i < 13; ++i) {
    SCOPED_TRACE("vertex " + std::to_string(i));
    const CVector square = AlongX(HShape::Vertex(i), 0);
    // On the plane x + z = 0, reached along the axis: tilted by 45 degrees.
    ExpectNear(e.m_vArrSectionStt.GetAt(i), CVector(-square.z, square.y, square.z));
    // No crossing: each vertex stays where it was placed, nothing folds.
    ExpectNear(e.m_vArrSectionEnd.GetAt(i), AlongX(HShape::Vertex(i), 6));
  }
}

TEST(ElementOutlineTest, ACutThroughASectionWithoutSectionPointsPassesThroughTheEnd) {
  // A double channel has no characteristic points; its cut goes through the
  // end point, not through the model origin.
  CQzSection channels;
  qztest::SetSection(channels, SECTION_C2, 0.3, 0.1, 0.01, 0.008);
  CQzEttElement e(1, CVector(), CVector());
  e.m_CutbackStt.SetCutOv(CVector(1, 0, 1));
  Place(e, CVector(10, 0, 0), CVector(16, 0, 0), &channels);
  ExpectNear(e.GetCutbackPlanPos(TRUE), CVector(10, 0, 0));
  for (int i = 0; i < e.m_vArrSectionStt.GetSize(); ++i) {
    const CVector v = e.m_vArrSectionStt.GetAt(i);
    EXPECT_NEAR(v.x - 10, -v.z, kEps) << "vertex " << i;
  }
}

TEST(ElementOutlineTest, ATaperedMemberTakesItsEndOutlineFromTheEndSection) {
  HShape h;
  CQzSection deep;
  qztest::SetSection(deep, SECTION_HB, 0.6, 0.3, 0.03, 0.015);
  CQzEttElement e(1, CVector(), CVector());
  e.m_nCardinalPoint = 8;
  e.m_dBetaAngle = 90;
  e.SetSectionVar(&deep);
  Place(e, CVector(0, 0, 0), CVector(6, 0, 0), &h.section);
  ASSERT_EQ(e.m_vArrSectionEnd.GetSize(), 13);
  // Beta 90 turns section y about +x from (0, 0, 1) onto (0, -1, 0) and
  // section x from (0, -1, 0) onto (0, 0, -1); the top is on the axis.
  for (int i = 0; i < 13; ++i) {
    SCOPED_TRACE("vertex " + std::to_string(i));
    const CVector a = HShape::Vertex(i);
    const CVector b(a.x * 1.5, a.y * 1.5, 0);  // the deep section is the same shape, 1.5 times
    ExpectNear(e.m_vArrSectionStt.GetAt(i), CVector(0, -(a.y - 0.2), -a.x));
    ExpectNear(e.m_vArrSectionEnd.GetAt(i), CVector(6, -(b.y - 0.3), -b.x), 1e-9);
  }
}

TEST(ElementOutlineTest, ConeRingsArePlacedAtTheStartAndMovedToTheEnd) {
  CQzSection cone;
  qztest::SetSection(cone, SECTION_CONE, 0.3, 0.01, 0.02, 0.2);
  ASSERT_TRUE(cone.IsCone());
  CQzEttElement e(1, CVector(), CVector());
  Place(e, CVector(1, 2, 3), CVector(1, 8, 3), &cone);  // along +y
  struct Ring {
    const CVectorArray& ring;
    double y;
    double radius;
  } rings[] = {{e.m_vArrSectionStt, 2, 0.15},
               {e.m_vArrSectionInStt, 2, 0.14},
               {e.m_vArrSectionEnd, 8, 0.1},
               {e.m_vArrSectionInEnd, 8, 0.08}};
  for (const Ring& r : rings) {
    SCOPED_TRACE("ring of radius " + std::to_string(r.radius));
    ASSERT_EQ(r.ring.GetSize(), 17);
    for (int i = 0; i < 17; ++i) {
      const CVector p = r.ring.GetAt(i);
      EXPECT_NEAR(p.y, r.y, kEps);
      EXPECT_NEAR(std::hypot(p.x - 1, p.z - 3), r.radius, 1e-12);
    }
    // The first point lies on section x, which runs along (1, 0, 0) here.
    ExpectNear(r.ring.GetAt(0), CVector(1 + r.radius, r.y, 3), 1e-12);
  }
}

TEST(ElementOutlineTest, TheBoundingRectangleIsPlacedAtBothCuts) {
  HShape h;
  CQzEttElement e(1, CVector(), CVector());
  e.m_CutbackEnd.SetLength(1.0);
  Place(e, CVector(0, 0, 0), CVector(6, 0, 0), &h.section);
  CVectorArray stt, end;
  e.GetVertexRectangleSection(stt, end);
  ASSERT_EQ(stt.GetSize(), 5);
  ASSERT_EQ(end.GetSize(), 5);
  const CVector corners[5] = {{0.1, -0.2, 0}, {-0.1, -0.2, 0}, {-0.1, 0.2, 0}, {0.1, 0.2, 0}, {0.1, -0.2, 0}};
  for (int i = 0; i < 5; ++i) {
    ExpectNear(stt.GetAt(i), AlongX(corners[i], 0));
    ExpectNear(end.GetAt(i), AlongX(corners[i], 5));
  }
  // The member's own outlines stay as they are.
  ExpectNear(e.m_vArrSectionEnd.GetAt(0), AlongX(HShape::Vertex(0), 5));
}

TEST(ElementOutlineTest, RoundSectionsAreNotOutlinedOverTheirBodies) {
  CQzSection pipe;
  qztest::SetSection(pipe, SECTION_PP, 0.3, 0.01);
  CQzEttElement e(1, CVector(), CVector());
  Place(e, CVector(0, 0, 0), CVector(6, 0, 0), &pipe);
  EXPECT_FALSE(e.m_bDrawLine);
  EXPECT_EQ(e.m_vArrSectionInStt.GetSize(), 17);
  ExpectNear(e.m_vArrSectionInEnd.GetAt(0), CVector(6, -0.14, 0), 1e-12);
  HShape h;
  CQzEttElement beam(2, CVector(), CVector());
  Place(beam, CVector(0, 0, 0), CVector(6, 0, 0), &h.section);
  EXPECT_TRUE(beam.m_bDrawLine);
}

}  // namespace
