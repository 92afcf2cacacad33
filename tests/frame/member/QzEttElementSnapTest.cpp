// The member's object snaps in a view of known size and matrices whose
// centre is not the origin: display x and y are window pixels from the
// bottom left, the view looks down -z, and every candidate comes back as a
// display point (model less the view's centre).
#include <gtest/gtest.h>

#include <cmath>

#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/plate/QzEttPlate.h"
#include "support/MemberView.h"

namespace {

::testing::AssertionResult Near(const CVector& a, const CVector& b, double tol = 1e-6) {
  if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

const CVector kUntouched(-7, -7, -7);

// A 64-pixel viewport, in which pixels and display units convert exactly
// through the float matrices: the snaps measure in whole pixels.
class MemberSnapTest : public qztest::MemberView, public ::testing::Test {
 protected:
  MemberSnapTest() { qztest::GlWindow::UsePixelProjection(64, 64); }
  HWND Wnd() const { return views.windows[0]->hwnd; }
  // The cursor at display (x, y) on the near plane.
  static CVector Pick(double x, double y) { return CVector(x, y, 1); }
};

TEST_F(MemberSnapTest, EndAndMidPoints) {
  CQzEttElement* e = HMember(CVector(10.5, 30.5, 0), CVector(60.5, 30.5, 0));
  struct Case {
    const char* what;
    double x, y;
    CVector want;
  };
  const Case cases[] = {
      {"near the end: the end replaces the start", 55, 31, CVector(60.5, 30.5, 0)},
      {"near the start", 12, 29, CVector(10.5, 30.5, 0)},
      {"equally far from both: the start stays", 35, 31, CVector(10.5, 30.5, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CVector out = kUntouched;
    int first = 1;
    EXPECT_EQ(e->GetOsnapEndPoint(Pick(c.x, c.y), out, first), TRUE);
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(Near(out, c.want));
  }
  // A held point nearer than both ends stays.
  CVector out(20, 31, 0);
  int first = 0;
  EXPECT_EQ(e->GetOsnapEndPoint(Pick(20, 30), out, first), FALSE);
  EXPECT_TRUE(Near(out, CVector(20, 31, 0)));
  EXPECT_EQ(e->GetOsnapMidPoint(Pick(36, 30), out, first), TRUE);
  EXPECT_TRUE(Near(out, CVector(35.5, 30.5, 0)));
}

TEST_F(MemberSnapTest, BoundaryEndPointsAreTheOutlineVertices) {
  CQzEttElement* e = HMember();
  CVector out = kUntouched;
  int first = 1;
  // The flange tip at section x -2 lies at display y 32 at both ends.
  EXPECT_EQ(e->GetOsnapEndPointBound(Pick(59, 33), out, first), TRUE);
  EXPECT_NEAR(out.x, 60, 1e-9);
  EXPECT_NEAR(out.y, 32, 1e-9);
}

TEST_F(MemberSnapTest, NearPointOnTheAxis) {
  CQzEttElement* e = HMember(CVector(10.5, 30.5, 0), CVector(60.5, 30.5, 0));
  struct Case {
    const char* what;
    double x, y;
    BOOL found;
    CVector want;
  };
  const Case cases[] = {
      {"4 pixels off the axis", 30.5, 34.5, TRUE, CVector(30, 30.5, 0)},
      {"5 pixels off", 30.5, 35.5, FALSE, {}},
      {"on the axis line beyond the end", 62.5, 30.5, FALSE, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CVector out = kUntouched;
    int first = 1;
    EXPECT_EQ(e->GetOsnapNearPoint(Pick(c.x, c.y), out, first, Wnd()), c.found);
    if (c.found) {
      EXPECT_TRUE(Near(out, c.want));
    } else {
      EXPECT_TRUE(Near(out, kUntouched));
      EXPECT_EQ(first, 1);
    }
  }
}

TEST_F(MemberSnapTest, NearPointOnTheBoundary) {
  CQzEttElement* e = HMember();
  CVector out = kUntouched;
  int first = 1;
  // The longitudinal edges of the flange tips at section x -2 run along display y 32.
  EXPECT_EQ(e->GetOsnapNearPointBound(Pick(30, 34), out, first, Wnd()), TRUE);
  EXPECT_NEAR(out.x, 30, 1e-6);
  EXPECT_NEAR(out.y, 32, 1e-6);

  e->m_vArrSectionEnd.RemoveAt(3);
  out = kUntouched;
  first = 1;
  EXPECT_EQ(e->GetOsnapNearPointBound(Pick(30, 34), out, first, Wnd()), FALSE) << "unequal outline counts";
  EXPECT_TRUE(Near(out, kUntouched));
}

TEST_F(MemberSnapTest, PerpendicularFootMayLieBeyondTheEnd) {
  CQzEttElement* e = HMember();
  CVector out = kUntouched;
  int first = 1;
  // View kind 0: the user system's z is the view direction.
  EXPECT_EQ(e->GetOsnapPerPoint(Pick(70, 40), out, first, CVector(70, 40, 0), Wnd(), 0, 0), TRUE);
  EXPECT_TRUE(Near(out, CVector(70, 30, 0)));
  // Seen end-on, the quarter turn of the axis is the axis: no foot.
  CQzEttElement* up = HMember(CVector(40, 40, -3), CVector(40, 40, 3));
  out = kUntouched;
  first = 1;
  EXPECT_EQ(up->GetOsnapPerPoint(Pick(50, 40), out, first, CVector(50, 40, 0), Wnd(), 0, 0), FALSE);
}

TEST_F(MemberSnapTest, CrossingOnlyWithAnotherMeetingMember) {
  CQzEttElement* e = HMember();
  CQzEttElement* across = HMember(CVector(35, 10, 0), CVector(35, 50, 0));
  CQzEttElement* beyond = HMember(CVector(70, 10, 0), CVector(70, 50, 0));
  CQzEttElement* parallel = HMember(CVector(10, 40, 0), CVector(60, 40, 0));
  CQzEttElement* above = HMember(CVector(35, 10, 1), CVector(35, 50, 1));
  auto* plate = new CQzEttPlate(&m);
  CVectorArray square;
  for (const CVector& p : {CVector(30, 20, 0), CVector(40, 20, 0), CVector(40, 40, 0), CVector(30, 40, 0)})
    square.Add(p + Centre());
  plate->SetArray(square, 0.1, 1);
  m.AddEtt(plate, 0, 0);
  struct Case {
    const char* what;
    CQzEntityObj* other;
    BOOL found;
    CVector want;
  };
  const Case cases[] = {
      {"a crossing member", across, TRUE, CVector(35, 30, 0)},
      {"beyond this member's end", beyond, TRUE, CVector(70, 30, 0)},
      {"a parallel member", parallel, FALSE, {}},
      {"a member passing 1 above", above, FALSE, {}},
      {"itself", e, FALSE, {}},
      {"a plate", plate, FALSE, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CVector out = kUntouched;
    int first = 1;
    EXPECT_EQ(e->GetOsnapCrossPoint(c.other, Pick(36, 31), out, first), c.found);
    EXPECT_TRUE(Near(out, c.found ? c.want : kUntouched));
  }
}

TEST_F(MemberSnapTest, HorizontalLineThroughTheMiddle) {
  CQzEttElement* e = HMember(CVector(35, 10, 0), CVector(35, 50, 0));
  CVector out = kUntouched;
  int first = 1;
  EXPECT_EQ(e->GetOsnapHVCrossPoint(M(0, 30), CVector(1, 0, 0), Pick(36, 31), out, first, 0), TRUE);
  EXPECT_TRUE(Near(out, CVector(35, 30, 0)));
  // With bit 0x100 the outline's edges are crossed instead of the axis.
  out = kUntouched;
  first = 1;
  EXPECT_EQ(e->GetOsnapHVCrossPoint(M(0, 30), CVector(1, 0, 0), Pick(36, 31), out, first, 0x100), TRUE);
  EXPECT_NEAR(out.y, 30, 1e-6);
  EXPECT_GT(std::fabs(out.x - 35), 0.5);
}

}  // namespace
