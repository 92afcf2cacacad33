#include "geometry/WindowPlacement.h"

#include <gtest/gtest.h>

#include "platform/win/Input.h"

namespace {

// A 1024 x 768 screen for the duration of a test.
class WindowPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_cx = GetSystemMetrics(SM_CXFULLSCREEN);
    m_cy = GetSystemMetrics(SM_CYFULLSCREEN);
    qz::SetSystemMetric(SM_CXFULLSCREEN, 1024);
    qz::SetSystemMetric(SM_CYFULLSCREEN, 768);
  }
  void TearDown() override {
    qz::SetSystemMetric(SM_CXFULLSCREEN, m_cx);
    qz::SetSystemMetric(SM_CYFULLSCREEN, m_cy);
  }
  static RECT RectOf(const CWnd& w) {
    RECT r;
    w.GetWindowRect(&r);
    return r;
  }
  int m_cx = 0, m_cy = 0;
};

::testing::AssertionResult At(const RECT& r, int x, int y, int w, int h) {
  if (r.left == x && r.top == y && r.right - r.left == w && r.bottom - r.top == h) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

TEST_F(WindowPlacementTest, NinePlacesOnTheScreen) {
  CWnd dialog;
  ASSERT_TRUE(dialog.Create("Dialog", "", WS_POPUP, RECT{7, 9, 207, 109}, nullptr, 0));
  struct Case {
    UINT pos;
    int x, y;
  } cases[] = {
      {0, 0, 0},   {1, 412, 0},   {2, 824, 0},   {3, 0, 334}, {4, 412, 334},
      {5, 824, 334}, {6, 0, 668}, {7, 412, 668}, {8, 824, 668},
      {9, 412, 334}, {static_cast<UINT>(-1), 412, 334},  // anything else is the centre
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    EXPECT_TRUE(PlaceWindow(&dialog, c.pos, nullptr, 0));
    EXPECT_TRUE(At(RectOf(dialog), c.x, c.y, 200, 100));
  }
}

TEST_F(WindowPlacementTest, ReferenceWindowModeAndClamping) {
  CWnd ref, dialog, big;
  ASSERT_TRUE(ref.Create("Frame", "", WS_POPUP, RECT{100, 50, 500, 450}, nullptr, 0));
  ASSERT_TRUE(dialog.Create("Dialog", "", WS_POPUP, RECT{0, 0, 200, 100}, nullptr, 0));
  ASSERT_TRUE(big.Create("Dialog", "", WS_POPUP, RECT{0, 0, 1500, 900}, nullptr, 0));

  EXPECT_TRUE(PlaceWindow(&dialog, 2, &ref, 0));
  EXPECT_TRUE(At(RectOf(dialog), 300, 50, 200, 100));
  EXPECT_TRUE(PlaceWindow(&dialog, 4, &ref, 0));
  EXPECT_TRUE(At(RectOf(dialog), 200, 200, 200, 100));
  EXPECT_TRUE(PlaceWindow(&dialog, 8, &ref, 1));  // mode 1: the screen, whatever the reference
  EXPECT_TRUE(At(RectOf(dialog), 824, 668, 200, 100));

  // Larger than the reference: the centre would be negative.
  EXPECT_TRUE(PlaceWindow(&big, 4, nullptr, 0));
  EXPECT_TRUE(At(RectOf(big), 0, 0, 1500, 900));
  EXPECT_TRUE(PlaceWindow(&big, 8, &ref, 0));
  EXPECT_TRUE(At(RectOf(big), 0, 0, 1500, 900));
  EXPECT_TRUE(PlaceWindow(&big, 2, &ref, 0));  // x = 500 - 1500 < 0; y = 50 stays
  EXPECT_TRUE(At(RectOf(big), 0, 50, 1500, 900));
  // Odd sizes: the halves round towards 0.
  CWnd odd;
  ASSERT_TRUE(odd.Create("Dialog", "", WS_POPUP, RECT{0, 0, 201, 101}, nullptr, 0));
  EXPECT_TRUE(PlaceWindow(&odd, 4, &ref, 0));
  EXPECT_TRUE(At(RectOf(odd), 199, 199, 201, 101));
  CWnd wider;
  ASSERT_TRUE(wider.Create("Dialog", "", WS_POPUP, RECT{0, 0, 401, 401}, nullptr, 0));
  EXPECT_TRUE(PlaceWindow(&wider, 4, &ref, 0));  // (400 - 401) / 2 is 0, not -1
  EXPECT_TRUE(At(RectOf(wider), 100, 50, 401, 401));

  EXPECT_FALSE(PlaceWindow(nullptr, 4, &ref, 0));
}

// Without a reference the parent's screen rectangle is the reference; the
// place is then set as given, which for a child is in its parent's client area.
TEST_F(WindowPlacementTest, ParentIsTheDefaultReference) {
  CWnd parent, child;
  ASSERT_TRUE(parent.Create("Frame", "", WS_POPUP, RECT{100, 50, 500, 450}, nullptr, 0));
  ASSERT_TRUE(child.Create("Static", "", WS_CHILD, RECT{0, 0, 200, 100}, &parent, 1));
  EXPECT_TRUE(PlaceWindow(&child, 8, nullptr, 0));
  EXPECT_TRUE(At(RectOf(child), 100 + 300, 50 + 350, 200, 100));
}

}  // namespace
