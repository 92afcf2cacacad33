// The member's clash test, face polygons and bound lines: the axis tests
// between members (crossing within the tolerance, collinear overlap), the
// members side by side that only the faces decide, and the lists the face
// test and the snaps read.
#include <gtest/gtest.h>

#include <string>

#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "support/ExpectVector.h"
#include "support/MemberSections.h"

namespace {

using qztest::ExpectNear;
using qztest::HShape;
using qztest::Place;

const double kEps = 1e-12;

TEST(ElementClashTest, NeitherItselfNorAMarkedMemberClashes) {
  CQzEttElement a(1, CVector(0, 0, 0), CVector(6, 0, 0));
  CQzEttElement b(2, CVector(3, -3, 0), CVector(3, 3, 0));
  EXPECT_FALSE(a.CrashCheck(&a, 1.0, nullptr));
  EXPECT_FALSE(a.m_bCrash);
  a.m_bCrash = TRUE;
  EXPECT_FALSE(a.CrashCheck(&b, 1.0, nullptr));
  EXPECT_FALSE(b.m_bCrash) << "the other is left alone";
}

TEST(ElementClashTest, CrossingAxesClashWithinTheToleranceIncluded) {
  struct Case {
    double tolerance;
    BOOL clash;
  } cases[] = {{0.5, TRUE}, {0.4999, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE("tolerance " + std::to_string(c.tolerance));
    CQzEttElement a(1, CVector(0, 0, 0), CVector(6, 0, 0));
    CQzEttElement b(2, CVector(3, -3, 0.5), CVector(3, 3, 0.5));  // 0.5 above
    double depth = -7;
    EXPECT_EQ(a.CrashCheck(&b, c.tolerance, &depth), c.clash);
    EXPECT_EQ(a.m_bCrash, c.clash);
    EXPECT_EQ(b.m_bCrash, c.clash);
    if (c.clash) {
      EXPECT_NEAR(depth, 0.5, kEps);
    }
  }
}

TEST(ElementClashTest, CollinearMembersOverlappingClashWithANegativeMeasure) {
  struct Case {
    const char* what;
    double tolerance;
    double lateral;
  } cases[] = {{"on the axis", 0.01, 0}, {"tolerance 0, 1e-9 off the axis", 0.0, 1e-9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CQzEttElement a(1, CVector(0, 0, 0), CVector(6, 0, 0));
    CQzEttElement b(2, CVector(3, c.lateral, 0), CVector(9, c.lateral, 0));
    double depth = 0;
    // b's start lies 3 from both of a's ends, a is 6 long.
    EXPECT_TRUE(b.CrashCheck(&a, c.tolerance, &depth));
    EXPECT_NEAR(depth, -3.0, 1e-9);
    EXPECT_TRUE(a.m_bCrash);
  }
  // Seen from a, b's far end lies 9 away: the axes do not decide, and
  // members without outlines have no faces to meet.
  CQzEttElement a(1, CVector(0, 0, 0), CVector(6, 0, 0));
  CQzEttElement b(2, CVector(3, 0, 0), CVector(9, 0, 0));
  EXPECT_FALSE(a.CrashCheck(&b, 0.01, nullptr));
  // Opposite directions are not parallel: the segments' distance decides.
  CQzEttElement back(3, CVector(9, 0, 0), CVector(3, 0, 0));
  double depth = -7;
  EXPECT_TRUE(a.CrashCheck(&back, 0.01, &depth));
  EXPECT_NEAR(depth, 0.0, kEps);
}

TEST(ElementClashTest, ParallelMembersSideBySideAreLeftToTheFaces) {
  HShape h;
  struct Case {
    const char* what;
    CVector stt, end;
    BOOL clash;
  } cases[] = {
      {"6 m beams 2 m apart, starts 3 m apart", {3, 2, 0}, {9, 2, 0}, FALSE},
      {"1 m apart, inside the span", {1, 1, 0}, {5, 1, 0}, FALSE},
      // 0.15 off the axis, beyond any tolerance: only the faces can find this.
      {"flanges overlapping by 0.05", {1, 0.15, 0}, {5, 0.15, 0}, TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CQzEttElement a(1, CVector(), CVector());
    CQzEttElement b(2, CVector(), CVector());
    Place(a, CVector(0, 0, 0), CVector(6, 0, 0), &h.section);
    Place(b, c.stt, c.end, &h.section);
    EXPECT_EQ(b.CrashCheck(&a, 0.01, nullptr), c.clash);
    EXPECT_EQ(a.m_bCrash, c.clash);
  }
}

TEST(ElementClashTest, PolygonsAndBoundLinesPairTheEndsByVertex) {
  HShape h;
  CQzSection bar;
  qztest::SetSection(bar, SECTION_RT, 0.1, 0.2);
  struct Case {
    CQzSection* section;
    int flag;
    size_t polygons;
    size_t lines;
  } cases[] = {
      {&h.section, 0, 2 + 12, 12 + 12 + 13},
      {&bar, 0, 2 + 4, 4 + 4 + 5},
      {&h.section, 1, 2 + 4, 4 + 4 + 4},
      {&bar, 1, 2 + 4, 4 + 4 + 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("section type " + std::to_string(c.section->GetSectionType()) + " flag " + std::to_string(c.flag));
    CQzEttElement e(1, CVector(), CVector());
    Place(e, CVector(0, 0, 0), CVector(6, 0, 0), c.section);
    QzPolygonArray polygons;
    EXPECT_TRUE(e.GetPolygonArray(polygons, c.flag));
    ASSERT_EQ(polygons.size(), c.polygons);
    QzLinePairArray lines;
    e.GetBoundLineArray(lines, c.flag);
    ASSERT_EQ(lines.size(), c.lines);

    CVectorArray stt, end;
    if (c.flag == 0) {
      stt = e.m_vArrSectionStt;
      end = e.m_vArrSectionEnd;
    } else {
      e.GetVertexRectangleSection(stt, end);
    }
    // Side i runs S[i], E[i], E[i+1], S[i+1].
    const CVectorArray& side = polygons[3];
    ASSERT_EQ(side.GetSize(), 4);
    ExpectNear(side.GetAt(0), stt.GetAt(1));
    ExpectNear(side.GetAt(1), end.GetAt(1));
    ExpectNear(side.GetAt(2), end.GetAt(2));
    ExpectNear(side.GetAt(3), stt.GetAt(2));
    // The longitudinal edges come last, start to end.
    const auto& last = lines.back();
    // Both outlines are closed; the rectangles leave the repeated edge out.
    const int i = c.flag == 0 ? stt.GetSize() - 1 : stt.GetSize() - 2;
    ExpectNear(last.first, stt.GetAt(i));
    ExpectNear(last.second, end.GetAt(i));
  }
}

TEST(ElementClashTest, AMemberWithoutOutlinesHasEmptyEndsAndNoEdges) {
  CQzEttElement e(1, CVector(0, 0, 0), CVector(6, 0, 0));
  QzPolygonArray polygons;
  e.GetPolygonArray(polygons, 0);
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_EQ(polygons[0].GetSize(), 0);
  QzLinePairArray lines;
  e.GetBoundLineArray(lines, 0);
  e.GetBoundLineArray(lines, 1);
  EXPECT_TRUE(lines.empty());
}

}  // namespace
