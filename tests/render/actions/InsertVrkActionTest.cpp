// The style-component point action through the action fixture: the prompts
// with and without an extra-point request, the points handed to the notify
// window, the extra point's conversion at every insertion, and no window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/actions/QzActionInsertVrk.h"
#include "tests/support/ActionFixture.h"

namespace {

// Drives action 32 through the host window's mouse messages. The notify window records what the
// action sends, and a test that leaves m_pWnd unset gets the error path.
class InsertVrkAction : public qztest::ActionFixture {
 protected:
  CQzActionInsertVrk* Vrk() { return Action<CQzActionInsertVrk>(32); }
  // A click from the command line at a model point.
  void Typed(const CVector& at) {
    // Stored before the click because the pixel alone would round the point. The first and second
    // points are later compared to 1e-9, which works only with these exact coordinates.
    Vrk()->m_vLastPoint = at;
    host.SendMessage(WM_LBUTTONDOWN, 0xFFFF, At(PixelOf(at)));
    host.SendMessage(WM_LBUTTONUP, 0, At(PixelOf(at)));
  }
  static void ExpectNear(const CVector& want, const CVector& got) {
    EXPECT_NEAR(want.x, got.x, 1e-9);
    EXPECT_NEAR(want.y, got.y, 1e-9);
    EXPECT_NEAR(want.z, got.z, 1e-9);
  }
  qztest::ActionMainWnd notify;
};

// With a request the extra point is asked for first. It takes the prompt "Pick first point" and
// moves the other two prompts along by one, while m_nStep stays 0 until the real first point is
// given.
TEST_F(InsertVrkAction, PromptsAndPointsWithAndWithoutAnExtraPoint) {
  Vrk()->m_pWnd = &notify;
  Vrk()->m_bExtraRequest = 1;
  ASSERT_TRUE(view->SetAction(32, -1, 1));
  EXPECT_EQ(0, Vrk()->m_bExtraRequest);  // consumed
  const CVector extra = Centre() + CVector(1, 1, 0), a = Centre() + CVector(-2, 0, 0), b = Centre() + CVector(2, 1, 0);
  Typed(extra);
  EXPECT_EQ(0, Vrk()->m_nStep);
  Typed(a);
  EXPECT_EQ(1, Vrk()->m_nStep);
  EXPECT_EQ(1, Vrk()->OnSetCursor(view.get()));
  Typed(b);
  EXPECT_EQ((std::vector<std::string>{"Pick first point", "Pick second point", "Pick last point", "Pick first point"}),
            main.prompts);
  ASSERT_EQ(1, notify.Count(WM_USER + 411));
  ExpectNear(a, Vrk()->m_vFirstPoint);
  ExpectNear(b, Vrk()->m_vSecondPoint);
  const CVector extraModel = Vrk()->m_vExtraPoint;
  // Unlike the two insertion points, the extra point is expected at the model position of its
  // pixel, rounding included.
  ExpectNear(ModelAt(PixelOf(extra)), extraModel);
  EXPECT_EQ(0, Vrk()->m_nStep);

  // Without a request: two points; the extra point is converted again.
  main.prompts.clear();
  Typed(b);
  Typed(a);
  EXPECT_EQ((std::vector<std::string>{"Pick last point", "Pick first point"}), main.prompts);
  ASSERT_EQ(2, notify.Count(WM_USER + 411));
  ExpectNear(b, Vrk()->m_vFirstPoint);
  ExpectNear(a, Vrk()->m_vSecondPoint);
  ExpectNear(extraModel + Centre(), Vrk()->m_vExtraPoint);
}

// A request made between the first and second points must not disturb the insertion in progress.
// It becomes pending when that insertion ends, and the next click is then taken as the extra
// point, as the prompt for the second point shows.
TEST_F(InsertVrkAction, ARequestSetDuringAnInsertionAsksForTheNextExtraPoint) {
  Vrk()->m_pWnd = &notify;
  ASSERT_TRUE(view->SetAction(32, -1, 1));
  Typed(Centre() + CVector(-2, 0, 0));
  Vrk()->m_bExtraRequest = 1;
  Typed(Centre() + CVector(2, 0, 0));
  EXPECT_EQ(1, Vrk()->m_bExtraPending);
  EXPECT_EQ("Pick first point", main.prompts.back());
  Typed(Centre() + CVector(0, 1, 0));
  EXPECT_EQ(0, Vrk()->m_bExtraPending);
  EXPECT_EQ("Pick second point", main.prompts.back());
}

TEST_F(InsertVrkAction, WithoutANotifyWindowTheErrorIsShownAndTheActionGoesOn) {
  ASSERT_TRUE(view->SetAction(32, -1, 1));
  Typed(Centre() + CVector(-2, 0, 0));
  Typed(Centre() + CVector(2, 0, 0));
  ASSERT_EQ(1u, boxes.Texts().size());
  EXPECT_EQ("Error - The 'm_pWnd' has NULL value in CQzActionInsertVrk::InsertVrk()", boxes.Texts()[0]);
  EXPECT_EQ(0, Vrk()->m_nStep);
  EXPECT_EQ(32, view->GetActionTypeCur());
  // The failed insertion still clears its points, so the next one starts from zero.
  EXPECT_EQ(CVector(), Vrk()->m_vFirstPoint);
  EXPECT_EQ("Pick first point", main.prompts.back());
}

}  // namespace
