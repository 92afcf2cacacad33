// The rubber bands and the working-plane marker, read back from the buffer
// of a real OSMesa context, and the two point constructions of the tracking.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "frame/manager/3DViewOption.h"
#include "tests/render/support/FrameHost.h"

namespace {

using qztest::ExposedView;
using qztest::GlWindow;
using qztest::HostWindow;

const int kW = 80;
const int kH = 64;
const double kP = 0.125;  // model length per pixel

// A top view of an empty model (display = model coordinates) in which
// model point (x, y) lies at pixel (x / p, y / p) from the bottom left; the
// context stays current while the test draws.
struct Track {
  explicit Track(int width = kW, int height = kH, double p = kP) : window(width, height), w(width), h(height) {
    model = qztest::NewPlainModel();
    view = qztest::OpenExposed(model, window);
    qztest::PixelCamera(*view, width, height, p);
    view->OpenGLRenderStart();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  ~Track() { view->OpenGLRenderEnd(); }

  std::vector<BYTE> Pixels() const {
    std::vector<BYTE> rgba(static_cast<size_t>(w) * h * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
  }
  // A lit pixel at window point (x, y), y down.
  bool Lit(int x, int y) const { return GetRValue(GlWindow::ReadPixel(x, h - 1 - y)) > 128; }

  HostWindow window;
  int w, h;
  CQzEttManage* model;  // the view deletes it
  std::unique_ptr<ExposedView> view;
};

void ExpectNear(const CVector& want, const CVector& got, double tolerance) {
  EXPECT_NEAR(want.x, got.x, tolerance);
  EXPECT_NEAR(want.y, got.y, tolerance);
  EXPECT_NEAR(want.z, got.z, tolerance);
}

TEST(RubberBand, DraggedDownRightIsSolidAndUpLeftIsDashed) {
  struct Case {
    CRect band;
    bool dashed;
  };
  for (const Case& c : {Case{CRect(10, 10, 50, 40), false}, Case{CRect(50, 40, 10, 10), true}}) {
    SCOPED_TRACE(c.dashed ? "up and left" : "down and right");
    Track t;
    glLineStipple(3, 0x1234);
    t.view->m_rcZoomWindow = c.band;
    t.view->DrawZoomWindowOnDC(0, 0, 0);
    // Along the upper edge (window row 10), inside the corners.
    int lit = 0;
    int runs = 0;
    bool previous = false;
    for (int x = 12; x < 48; ++x) {
      const bool on = t.Lit(x, 10);
      lit += on ? 1 : 0;
      runs += on && !previous ? 1 : 0;
      previous = on;
    }
    if (c.dashed) {
      EXPECT_NEAR(18, lit, 2) << "half of the edge in the 0xCCCC pattern";
      EXPECT_GE(runs, 8) << "dashes of two pixels";
    } else {
      EXPECT_EQ(36, lit);
    }
    EXPECT_FALSE(t.Lit(30, 25)) << "no diagonals asked";
    GLint pattern = 0;
    GLint factor = 0;
    glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &pattern);
    glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &factor);
    EXPECT_EQ(0x1234, pattern) << "the saved stipple restored";
    EXPECT_EQ(3, factor);
    EXPECT_EQ(GL_FALSE, glIsEnabled(GL_COLOR_LOGIC_OP));
    EXPECT_EQ(GL_TRUE, glIsEnabled(GL_DEPTH_TEST));
  }
}

TEST(RubberBand, DrawingTwiceRestoresTheBuffer) {
  Track t;
  // A picture to draw over: two coloured patches.
  glDisable(GL_DEPTH_TEST);
  qztest::PixelProjection(kW, kH);
  glColor3d(0.2, 0.6, 0.9);
  glRecti(5, 5, 40, 30);
  glColor3d(0.9, 0.3, 0.1);
  glRecti(30, 20, 75, 60);
  qztest::PixelCamera(*t.view, kW, kH, kP);
  const std::vector<BYTE> before = t.Pixels();

  t.view->m_rcZoomWindow = CRect(50, 40, 10, 10);
  t.view->DrawZoomWindowOnDC(0, 0, 1);
  EXPECT_NE(before, t.Pixels());
  EXPECT_TRUE(t.Lit(30, 25) || t.Lit(29, 25) || t.Lit(31, 25)) << "the diagonals cross the middle";
  t.view->DrawZoomWindowOnDC(0, 0, 1);
  EXPECT_EQ(before, t.Pixels()) << "the band and its diagonals erased";

  t.view->DrawZoomWindowLineOnDC(0);
  EXPECT_NE(before, t.Pixels());
  t.view->DrawZoomWindowLineOnDC(0);
  EXPECT_EQ(before, t.Pixels()) << "the fence line erased";
}

TEST(RubberBand, AStartedBandDrawsNothingBesideItsPoint) {
  Track t;
  t.view->m_rcZoomWindow = CRect(10, 10, 50, 40);
  t.view->SetRCZoomWindow(CPoint(20, 30));
  EXPECT_EQ(CRect(20, 30, 20, 30), t.view->m_rcZoomWindow);
  t.view->DrawZoomWindowLineOnDC(0);
  // A line of zero length: at most the one pixel of its point.
  const int lit = qztest::LitPixels(kW, kH);
  EXPECT_LE(lit, 1);
  if (lit == 1) {
    EXPECT_TRUE(t.Lit(20, 30));
  }
}

TEST(PlanRect, TheMarkerIsPointFourModelUnitsWideAtEveryZoom) {
  for (double p : {0.01, 0.005}) {
    SCOPED_TRACE(p);
    Track t(200, 160, p);
    t.view->SetVHDraw(1);
    const CVector centre(100 * p, 80 * p, 0);
    t.view->DrawPlanRectOnDC(centre);
    // The square's lower side (window row 80 + 0.2 / p) runs 0.4 / p pixels;
    // the marks reach 0.1 beyond the square on each side.
    const int row = 159 - static_cast<int>(std::lround(80 - 0.2 / p));
    int minX = 1000, maxX = -1, minAll = 1000, maxAll = -1;
    for (int y = 0; y < 160; ++y) {
      for (int x = 0; x < 200; ++x) {
        const COLORREF c = GlWindow::ReadPixel(x, y);
        if (GetRValue(c) < 128) continue;
        EXPECT_EQ(RGB(255, 0, 0), c) << "red, no logic operation";
        minAll = std::min(minAll, x);
        maxAll = std::max(maxAll, x);
        if (std::abs(y - (159 - row)) <= 1) {
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
        }
      }
    }
    EXPECT_NEAR(0.4 / p, maxX - minX, 2.0);
    EXPECT_NEAR(0.6 / p, maxAll - minAll, 2.0);
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(1.0f, width) << "the line attributes popped";
  }
  // Another mode draws nothing visible.
  Track t;
  t.view->SetVHDraw(0);
  t.view->DrawPlanRectOnDC(CVector(5, 4, 0));
  EXPECT_EQ(0, qztest::LitPixels(kW, kH));
}

TEST(Tracking, TheNearPointFollowsTheFartherAxis) {
  struct Case {
    CVector over;
    CVector want;
  };
  Track t;
  t.view->m_vBasePoint = CVector();
  for (const Case& c : {Case{{5, 2, 0}, {5, 0, 0}}, Case{{2, 5, 0}, {0, 5, 0}}, Case{{3, 3, 0}, {0, 3, 0}}}) {
    SCOPED_TRACE(c.over.x * 10 + c.over.y);
    const CVector got = t.view->GetVHNearPoint(t.view->ExtToClient(c.over), 1);
    ExpectNear(c.want, got, kP / 2);
    EXPECT_TRUE(got.x == 0.0 || got.y == 0.0) << "exactly on an axis";
  }
  EXPECT_EQ(CVector(), t.view->GetVHNearPoint(t.view->ExtToClient(CVector(5, 2, 0)), 0));
  EXPECT_EQ(CVector(), t.view->GetVHNearPoint(t.view->ExtToClient(CVector(5, 2, 0)), 4));
}

TEST(Tracking, TheNearPointLiesOnTheTurnedAxesOfAUserSystem) {
  Track t;
  t.view->m_vBasePoint = CVector(1, 1, 0);
  QZ_3DVIEW_OPTION* record = t.view->GetCurViewOption();
  const double a = 30.0 * M_PI / 180.0;
  const CVector x(std::cos(a), std::sin(a), 0);
  const CVector y(-std::sin(a), std::cos(a), 0);
  record->SetUCS(CVector(), x, y);
  for (const CVector& over : {CVector(6, 2, 0), CVector(2, 6, 0)}) {
    const CVector got = t.view->GetVHNearPoint(t.view->ExtToClient(over), 1) - t.view->m_vBasePoint;
    const CVector axis = std::fabs(got.Unit().Dot(x)) > std::fabs(got.Unit().Dot(y)) ? x : y;
    EXPECT_NEAR(1.0, std::fabs(got.Unit().Dot(axis)), 1e-9) << "along a turned axis";
    // The foot: the cursor's point projected on that axis.
    EXPECT_NEAR((over - t.view->m_vBasePoint).Dot(axis), got.Dot(axis), kP);
  }
}

TEST(Tracking, TheDirectionPointStaysOnAVerticalLine) {
  Track t;
  // Looking along y, so that the cursor ray crosses the plane of the line.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRotated(-90.0, 1.0, 0.0, 0.0);
  const CVector base(2, 1, 0.5);
  for (double z : {1.0, 2.5, -1.0}) {
    SCOPED_TRACE(z);
    const CPoint cursor = t.view->ExtToClient(CVector(3, 1, z));
    const CVector got = t.view->GetDirectionPoint(cursor, base, base + CVector(0, 0, 4));
    EXPECT_NEAR(2.0, got.x, 1e-9);
    EXPECT_NEAR(1.0, got.y, 1e-9);
    EXPECT_NEAR(z, got.z, kP);
  }
  // A slanted direction: the foot lies on that line.
  const CVector towards = base + CVector(4, 0, 3);
  const CVector got = t.view->GetDirectionPoint(t.view->ExtToClient(CVector(4, 1, 2)), base, towards);
  EXPECT_NEAR(0.0, ((got - base).Cross((towards - base).Unit())).GetLength(), 1e-9);
}

}  // namespace
