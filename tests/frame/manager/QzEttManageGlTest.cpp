// The OpenGL side of the view records: the nested context bracket on real
// contexts, and the conversions between model points and window pixels
// under known matrices.
#include <gtest/gtest.h>

#include <climits>

#include <cmath>

#include "frame/manager/QzEttManage.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "support/ModelViews.h"
#include "support/WglCallLog.h"

namespace {

using qztest::ModelViews;
using qztest::WglCall;
using qztest::WglCallLog;
using Calls = std::vector<WglCall>;

const int kWidth = 80;
const int kHeight = 60;

TEST(ViewContexts, NestedBracketsMakeCurrentOnceAndReleaseOnce) {
  ModelViews views(2, kWidth, kHeight);
  CQzEttManage& m = views.model;
  WglCallLog log;
  m.OpenGLRenderStart(0, 0);
  m.OpenGLRenderStart(0, 0);
  EXPECT_EQ(log.Take(), (Calls{{views.Dc(0), views.Rc(0)}}));
  EXPECT_EQ(wglGetCurrentContext(), views.Rc(0));
  EXPECT_EQ(m.m_View[0].m_nGLCount, 2);
  m.OpenGLRenderEnd(0, 0);
  EXPECT_EQ(log.Take(), Calls{});
  EXPECT_EQ(wglGetCurrentContext(), views.Rc(0)) << "the outer bracket is still open";
  m.OpenGLRenderEnd(0, 0);
  EXPECT_EQ(log.Take(), (Calls{{views.Dc(0), nullptr}}));
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  EXPECT_EQ(m.m_hCurDC, views.Dc(0)) << "kept after the release";

  // A skipped bracket leaves the context alone.
  m.OpenGLRenderStart(0, 1);
  m.OpenGLRenderEnd(0, 1);
  EXPECT_EQ(log.Take(), Calls{});
  EXPECT_EQ(m.m_View[0].m_nGLCount, 0);
}

TEST(ViewContexts, SwitchingViewsReleasesThePreviousOne) {
  ModelViews views(2, kWidth, kHeight);
  CQzEttManage& m = views.model;
  WglCallLog log;
  m.OpenGLRenderStart(0, 0);
  m.OpenGLRenderStart(1, 0);
  EXPECT_EQ(log.Take(), (Calls{{views.Dc(0), views.Rc(0)}, {views.Dc(0), nullptr}, {views.Dc(1), views.Rc(1)}}));
  EXPECT_EQ(wglGetCurrentContext(), views.Rc(1));
  EXPECT_EQ(m.m_hCurDC, views.Dc(1));
  // Each end releases with its own record's device context.
  m.OpenGLRenderEnd(1, 0);
  m.OpenGLRenderEnd(0, 0);
  EXPECT_EQ(log.Take(), (Calls{{views.Dc(1), nullptr}, {views.Dc(0), nullptr}}));
  EXPECT_EQ(m.m_View[0].m_nGLCount + m.m_View[1].m_nGLCount, 0);

  // View 1 was made current last: view 0 takes over from it even when idle.
  m.OpenGLRenderStart(0, 0);
  EXPECT_EQ(log.Take(), (Calls{{views.Dc(1), nullptr}, {views.Dc(0), views.Rc(0)}}));
  EXPECT_EQ(wglGetCurrentContext(), views.Rc(0));
  m.OpenGLRenderEnd(0, 0);
}

// The pixel of a model point as the conversion defines it, from window
// coordinates computed by hand.
CPoint Pixel(double wx, double wy) { return CPoint(static_cast<int>(wx), kHeight - static_cast<int>(wy)); }

void Perspective() {
  glViewport(0, 0, kWidth, kHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(90.0, static_cast<double>(kWidth) / kHeight, 1.0, 100.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslated(2.0, 0.0, -5.0);  // the model 5 in front of the eye, shifted right by 2
}

TEST(ViewContexts, ExtToClientGivesTheHandComputedPixels) {
  ModelViews views(1, kWidth, kHeight);
  CQzEttManage& m = views.model;
  m.OpenGLRenderStart(0, 0);
  // Pixel projection: model x, y are window coordinates, y up.
  qztest::GlWindow::UsePixelProjection(kWidth, kHeight);
  struct Case {
    CVector point;
    CPoint pixel;
  } flat[] = {
      {CVector(0, 0, 0), CPoint(0, kHeight)},  // the lower-left corner
      {CVector(kWidth, kHeight, 0), CPoint(kWidth, 0)},
      {CVector(10.75, 20.25, 0.5), CPoint(10, kHeight - 20)},
  };
  for (const Case& c : flat) {
    const CPoint p = m.ExtToClient(c.point, 0);
    EXPECT_EQ(p.x, c.pixel.x) << c.point.x;
    EXPECT_EQ(p.y, c.pixel.y) << c.point.y;
  }
  // A point far beyond the int range converts as the x86 conversion does.
  const CPoint far = m.ExtToClient(CVector(1e12, -1e12, 0), 0);
  EXPECT_EQ(far.x, INT_MIN);
  EXPECT_EQ(far.y, INT_MIN);
  // Perspective, 90 degrees high: a point at eye distance d and eye height
  // y lies at ndc y = y / d, ndc x = x / (d * aspect).
  Perspective();
  const double aspect = static_cast<double>(kWidth) / kHeight;
  struct Eye {
    CVector model;
    double ex, ey, d;  // eye coordinates
  } perspective[] = {
      {CVector(-1.9, 0.1, 0), 0.1, 0.1, 5},  // window (40.6, 30.6)
      {CVector(1.3, 1.7, 0), 3.3, 1.7, 5},   // (59.8, 40.2)
      {CVector(-4.25, -2.05, 2), -2.25, -2.05, 3},  // (17.5, 9.5)
  };
  for (const Eye& c : perspective) {
    const double wx = (c.ex / (c.d * aspect) + 1) * kWidth / 2;
    const double wy = (c.ey / c.d + 1) * kHeight / 2;
    const CPoint p = m.ExtToClient(c.model, 0);
    EXPECT_EQ(p.x, Pixel(wx, wy).x) << c.model.x;
    EXPECT_EQ(p.y, Pixel(wx, wy).y) << c.model.y;
  }
  m.OpenGLRenderEnd(0, 0);
}

TEST(ViewContexts, ClientToExtSpansTheRayThroughThePixel) {
  ModelViews views(1, kWidth, kHeight);
  CQzEttManage& m = views.model;
  m.OpenGLRenderStart(0, 0);
  Perspective();
  // A pixel's footprint at eye distance d: 2 d tan(45) / height model units.
  for (const CVector& point : {CVector(1.3, 1.7, 0), CVector(-4.25, -2.05, 2), CVector(0.3, -0.7, -20)}) {
    const CPoint pixel = m.ExtToClient(point, 0);
    const CVector nearPoint = m.ClientToExt(pixel, 0, 0);
    const CVector farPoint = m.ClientToExt(pixel, 1, 0);
    const CVector dir = (farPoint - nearPoint).Unit();
    const CVector off = point - nearPoint;
    const double miss = (off - dir * off.Dot(dir)).GetLength();
    const double eyeDistance = 5.0 - point.z;
    const double footprint = 2.0 * eyeDistance / kHeight;
    EXPECT_LT(miss, footprint * std::sqrt(2.0)) << point.z;
    // The near point lies on the near plane, the far one on the far plane.
    EXPECT_NEAR(5.0 - nearPoint.z, 1.0, 1e-6);  // the matrices are floats
    EXPECT_NEAR(5.0 - farPoint.z, 100.0, 1e-3);
  }
  for (const CPoint& pixel : {CPoint(0, 0), CPoint(37, 21), CPoint(kWidth - 1, kHeight - 1)}) {
    for (LONG depth : {0, 1}) {
      const CPoint back = m.ExtToClient(m.ClientToExt(pixel, depth, 0), 0);
      EXPECT_LE(std::abs(back.x - pixel.x), 1) << pixel.x << "," << pixel.y << " depth " << depth;
      EXPECT_LE(std::abs(back.y - pixel.y), 1) << pixel.x << "," << pixel.y << " depth " << depth;
    }
  }
  m.OpenGLRenderEnd(0, 0);
}

// ExtToClient's pixel for a point far off screen, INT_MIN, comes back as the
// point of that pixel without an int overflow.
TEST(ViewContexts, ClientToExtOfTheFarOffScreenPixelDoesNotOverflow) {
  ModelViews views(1, kWidth, kHeight);
  CQzEttManage& m = views.model;
  m.OpenGLRenderStart(0, 0);
  qztest::GlWindow::UsePixelProjection(kWidth, kHeight);
  const CPoint far = m.ExtToClient(CVector(1e12, 1e12, 0), 0);
  ASSERT_EQ(far.y, INT_MIN);
  const CVector p = m.ClientToExt(far, 0, 0);
  // Window y runs down: pixel row INT_MIN lies 2^31 + height above the bottom.
  EXPECT_NEAR(p.y / (kHeight + 2147483648.0), 1.0, 1e-6);  // the matrices are floats
  EXPECT_NEAR(p.x / -2147483648.0, 1.0, 1e-6);
  m.OpenGLRenderEnd(0, 0);
}

TEST(ViewContexts, NormalByDepth) {
  ModelViews views(1, kWidth, kHeight);
  CQzEttManage& m = views.model;
  struct Case {
    LONG mode, axis;
    CVector normal;
  } modelSystem[] = {
      {0, 0, CVector(0, 0, 1)}, {1, 0, CVector(0, 1, 0)}, {1, 1, CVector(1, 0, 0)}, {1, 2, CVector()},
  };
  for (const Case& c : modelSystem) {
    EXPECT_TRUE(m.GetNormalByDepth(views.windows[0]->hwnd, c.mode, c.axis, 0) == c.normal) << c.mode << c.axis;
  }
  // A user system standing up: its X along model Y and its Y along model Z.
  m.SetUCS(CVector(5, 5, 5), CVector(0, 1, 0), CVector(0, 0, 1), -1);
  const CVector z = m.GetNormalByDepth(views.windows[0]->hwnd, 0, 0, 0);
  EXPECT_NEAR(z.x, 1.0, 1e-12);
  EXPECT_NEAR(z.y, 0.0, 1e-12);
  EXPECT_NEAR(z.z, 0.0, 1e-12);
  m.ResetUCS(-1);

  // Under the cursor: from the far plane towards the eye.
  m.OpenGLRenderStart(0, 0);
  Perspective();
  POINT cursor{60, 15};
  ClientToScreen(views.windows[0]->hwnd, &cursor);
  SetCursorPos(cursor.x, cursor.y);
  const CVector toEye = m.GetNormalByDepth(views.windows[0]->hwnd, 2, 0, 0);
  const CVector nearPoint = m.ClientToExt(CPoint(60, 15), 0, 0);
  const CVector eye(-2, 0, 5);
  EXPECT_NEAR(toEye.GetLength(), 1.0, 1e-12);
  EXPECT_NEAR(toEye.Dot((eye - nearPoint).Unit()), 1.0, 1e-9);
  EXPECT_GT(toEye.z, 0.0);
  m.OpenGLRenderEnd(0, 0);
}

}  // namespace
