/*
 * Checks a view's option record: which fields a reset clears or keeps, and how points and
 * directions change between the model's system and a user system. The user system is set from an
 * origin and two axes, and until then a conversion returns its input unchanged. Hand-worked frames
 * fix the meaning of the two flags, and random frames then check that one direction undoes the
 * other.
 */
#include "frame/manager/3DViewOption.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

void ExpectNear(const CVector& got, const CVector& want, double tol) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

TEST(ViewOption, FreeingKeepsNameUserSystemAndResetsTheRest) {
  QZ_3DVIEW_OPTION r;
  // Serves only as a pointer that is not null, so that the reset can be seen to clear it.
  r.m_pRenderWnd = &r;
  r.m_nGLCount = 3;
  r.m_sName = "Plan";
  r.m_nDepthState = 0;
  r.m_nDepthMode = 1;
  r.m_dDepth1 = r.m_dDepth2 = r.m_dDepth3 = 7.0;
  // The fields get values that differ from what the reset leaves, so a field it passed over would
  // show up below.
  r.m_nDepthValue = r.m_nViewSetting1 = r.m_nViewSetting2 = r.m_nDepthParam1 = r.m_nDepthParam2 = 9;
  r.SetUCS(CVector(1, 2, 3), CVector(0, 1, 0), CVector(-1, 0, 0));
  r.ResetForNextView();
  EXPECT_EQ(r.m_pRenderWnd, nullptr);
  EXPECT_EQ(r.m_nGLCount, 0);
  EXPECT_EQ(r.m_sName, "Plan");
  EXPECT_EQ(r.m_nDepthState, 2);
  EXPECT_EQ(r.m_nDepthMode, 0);
  EXPECT_EQ(r.m_dDepth1, 0.0);
  EXPECT_EQ(r.m_dDepth2, 1.0);
  EXPECT_EQ(r.m_dDepth3, 1.0);
  EXPECT_EQ(r.m_nDepthValue, 0);
  EXPECT_EQ(r.m_nViewSetting1, 1);
  EXPECT_EQ(r.m_nViewSetting2, 0);
  EXPECT_EQ(r.m_nDepthParam1, -1);
  EXPECT_EQ(r.m_nDepthParam2, 0);
  EXPECT_TRUE(r.m_bUCS);
  EXPECT_TRUE(r.m_vUCSOrigin == CVector(1, 2, 3));

  r.m_nDepthState = 1;
  r.ResetUCS();
  EXPECT_FALSE(r.m_bUCS);
  EXPECT_EQ(r.m_nDepthState, 2);  // the member-depth display goes off with it
}

// The second argument is 0 from model to user and 1 for the way back. The third is 1 for a point,
// which takes the origin into account, and 0 for a direction, which does not.
TEST(ViewOption, UserCoordinatesOfKnownFrames) {
  QZ_3DVIEW_OPTION r;
  const CVector p(10, 6, 2);
  EXPECT_TRUE(r.ChangeUCSApplyPosition(p, 0, 1) == p);  // no user system: unchanged
  EXPECT_TRUE(r.ChangeUCSApplyPosition(p, 1, 1) == p);

  struct Case {
    CVector origin, axisX, axisY;
    CVector model, user;        // a point in both systems
    CVector modelDir, userDir;  // a direction in both systems
  };
  // First case: (10, 6, 2) less the origin is (0, 1, 2). Along the axes (0, 1, 0), (-1, 0, 0) and
  // their cross product (0, 0, 1) that gives (1, 0, 2).
  const Case cases[] = {
      // turned a quarter about z, origin moved
      {{10, 5, 0}, {0, 1, 0}, {-1, 0, 0}, {10, 6, 2}, {1, 0, 2}, {0, 1, 0}, {1, 0, 0}},
      // the model's XZ plane as the user's XY plane: user z is model -y
      {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, -3, 4}, {1, 4, 3}, {0, 0, 1}, {0, 1, 0}},
      // X axis reversed (half a turn about y)
      {{1, 1, 1}, {-1, 0, 0}, {0, 1, 0}, {3, 1, 1}, {-2, 0, 0}, {0, 0, 1}, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model.x);
    r.SetUCS(c.origin, c.axisX, c.axisY);
    ExpectNear(r.ChangeUCSApplyPosition(c.model, 0, 1), c.user, 1e-12);
    ExpectNear(r.ChangeUCSApplyPosition(c.user, 1, 1), c.model, 1e-12);
    ExpectNear(r.ChangeUCSApplyPosition(c.modelDir, 0, 0), c.userDir, 1e-12);
    ExpectNear(r.ChangeUCSApplyPosition(c.userDir, 1, 0), c.modelDir, 1e-12);
  }
}

TEST(ViewOption, ThereAndBackReturnsThePoint) {
  std::mt19937 rng(13);
  std::uniform_real_distribution<double> u(-100.0, 100.0);
  QZ_3DVIEW_OPTION r;
  for (int i = 0; i < 500; ++i) {
    const CVector x = CVector(u(rng), u(rng), u(rng)).Unit();
    // The cross product makes y perpendicular to x, so the frame is orthonormal and the way back
    // can be exact to rounding.
    const CVector y = x.Cross(CVector(u(rng), u(rng), u(rng))).Unit();
    r.SetUCS(CVector(u(rng), u(rng), u(rng)), x, y);
    const CVector p(u(rng), u(rng), u(rng));
    for (int usePosition : {0, 1}) {
      for (int fromUCS : {0, 1}) {
        const CVector there = r.ChangeUCSApplyPosition(p, fromUCS, usePosition);
        // Swapping only the direction flag must undo the first conversion, for points and
        // directions alike.
        ExpectNear(r.ChangeUCSApplyPosition(there, 1 - fromUCS, usePosition), p, 1e-12);
      }
    }
    // The user axes are the model images of the unit axes.
    ExpectNear(r.ChangeUCSApplyPosition(CVector(1, 0, 0), 1, 0), x, 1e-12);
    ExpectNear(r.ChangeUCSApplyPosition(CVector(0, 1, 0), 1, 0), y, 1e-12);
  }
}

}  // namespace
