// The bolt group in an off-screen view whose centre is not the origin: the
// prisms of its display lists read back through feedback and pixels, the
// depth band, direct drawing, a group read with no corners, and the window
// rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/component/QzEttBolts.h"
#include "frame/manager/QzEttManage.h"
#include "support/GlWindow.h"
#include "support/ModelViews.h"
#include "support/TokenFeedback.h"

namespace {

const int kSize = 64;
const CVector kCentre(100, 200, 0);
// Feedback hands each polygon back as a fan of triangles, two fewer than
// the vertices given (the closing vertex repeated counts): an eight-corner
// prism's two faces of 9 vertices and eight sides of 5.
const int kPrismTriangles = 2 * (9 - 2) + 8 * (5 - 2);

struct Fed {
  int polygons = 0;
  int lines = 0;
};

template <class F>
Fed Feedback(F&& draw) {
  std::vector<GLfloat> buffer(1 << 18);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint n = glRenderMode(GL_RENDER);
  Fed fed;
  for (GLint i = 0; i < n;) {
    const GLint token = static_cast<GLint>(buffer[i]);
    if (token == GL_POLYGON_TOKEN) {
      ++fed.polygons;
      i += 2 + 3 * static_cast<GLint>(buffer[i + 1]);
    } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      ++fed.lines;
      i += 1 + 2 * 3;
    } else {
      i += token == GL_POINT_TOKEN ? 4 : token == GL_PASS_THROUGH_TOKEN ? 2 : 1;
    }
  }
  return fed;
}

class BoltsViewTest : public ::testing::Test {
 protected:
  BoltsViewTest() : views(1, kSize, kSize), m(views.model) {
    // Window coordinates in x and y, a deep enough z range for the prisms.
    qztest::StartWindowView(m, kCentre, kSize, kSize, 200.0);
    glDisable(GL_CULL_FACE);
  }
  ~BoltsViewTest() override { m.OpenGLRenderEnd(0, 0); }

  // A bolt whose axis leans towards the viewer, so that no face is seen
  // edge-on; sizes in pixels.
  CQzEttBolts& Bolt(int anchor) {
    auto* b = new CQzEttBolts(&m);
    b->m_vecNormal = CVector(1, 1, 1).Unit();
    b->SetDiaBolt(20);
    b->m_dLengthBolt = 20;
    b->m_dLengthNut = 12;
    b->m_bAnchor = anchor;
    b->m_arrPosBolt.Add(kCentre + CVector(32, 32, 0));
    m.AddEtt(b, 0, 0);
    return *b;
  }
  static GLuint List(const CQzEntityObj& e, int type) { return static_cast<GLuint>(e.m_nCallList[0][type]); }
  // Feedback of what the list would hold, drawn at once: Mesa (22.3)
  // replays polygons from display lists wrongly in feedback mode.
  Fed DrawnDirectly(CQzEntityObj& e, CALL_LIST_TYPE type) {
    m.SetOption(1, 20);
    const Fed fed = Feedback([&] { e.ExcuteCallList(type, 0, 0); });
    m.SetOption(0, 20);
    return fed;
  }

  qztest::ModelViews views;
  CQzEttManage& m;
};

TEST_F(BoltsViewTest, ABoltIsThreePrismsAndAnAnchorTwo) {
  for (int anchor : {0, 1}) {
    SCOPED_TRACE(anchor);
    CQzEttBolts& b = Bolt(anchor);
    const Fed faces = DrawnDirectly(b, CALL_LIST_FACE);
    EXPECT_EQ(faces.polygons, (anchor != 0 ? 2 : 3) * kPrismTriangles);
    EXPECT_EQ(faces.lines, 0);
    // The edge list draws outlines with lighting off, and restores it.
    glEnable(GL_LIGHTING);
    const Fed edges = DrawnDirectly(b, CALL_LIST_LINE);
    EXPECT_EQ(edges.polygons, 0);
    EXPECT_GT(edges.lines, 0);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    glDisable(GL_LIGHTING);
  }
}

TEST_F(BoltsViewTest, AnAnchorsShankRisesThroughTheHeadAndItHasNoNut) {
  for (int anchor : {0, 1}) {
    SCOPED_TRACE(anchor);
    CQzEttBolts& b = Bolt(anchor);
    b.m_vecNormal = CVector(0, 1, 0);  // up the window
    m.SetOption(1, 20);
    const std::vector<qztest::FedToken> tokens =
        qztest::TokenFeedback([&] { b.ExcuteCallList(CALL_LIST_LINE, 0, 0); });
    m.SetOption(0, 20);
    ASSERT_FALSE(tokens.empty());
    // Heights along the axis from the bolt's position, as drawn.
    const double base = b.m_arrPosBolt.GetAt(0).y - kCentre.y;
    double top = -1e9, bottom = 1e9;
    bool nutFace = false;
    for (const qztest::FedToken& t : tokens) {
      for (const qztest::FedVertex& v : t.v) {
        const double h = v.p.y - base;
        top = std::max(top, h);
        bottom = std::min(bottom, h);
        if (std::fabs(h - (-12 - 0.015)) < 1e-4) nutFace = true;
      }
    }
    EXPECT_NEAR(top, anchor != 0 ? 10.01 : 10.0, 1e-4);
    EXPECT_NEAR(bottom, -20.0, 1e-4);
    EXPECT_EQ(nutFace, anchor == 0) << "the nut's far face";
  }
}

TEST_F(BoltsViewTest, EachListIsBuiltOnceAndDrawsTheBolt) {
  CQzEttBolts& b = Bolt(0);
  for (int type : {0, 1}) {
    ASSERT_EQ(b.ExcuteCallList(static_cast<CALL_LIST_TYPE>(type), 0, 0), TRUE);
    const LONG id = b.m_nCallList[0][type];
    ASSERT_NE(id, -1);
    EXPECT_EQ(b.ExcuteCallList(static_cast<CALL_LIST_TYPE>(type), 0, 0), TRUE);
    EXPECT_EQ(b.m_nCallList[0][type], id) << "a built list is kept";
  }
  glEnable(GL_LIGHTING);
  glCallList(List(b, 1));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "the edge list restores lighting";
  glDisable(GL_LIGHTING);
}

TEST_F(BoltsViewTest, TheHeadIsDrawnWhereTheBoltIs) {
  CQzEttBolts& b = Bolt(0);
  ASSERT_EQ(b.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  b.SetColor();  // as the view does before it calls the list
  glCallList(List(b, 0));
  // The middle of the head, drawn less the view's centre.
  const CVector head = b.m_arrPosBolt.GetAt(0) + b.m_vecNormal * (b.m_dHeightHead / 2) - kCentre;
  EXPECT_EQ(qztest::GlWindow::ReadPixel(static_cast<int>(head.x), static_cast<int>(head.y)), RGB(176, 255, 176));
  EXPECT_EQ(qztest::GlWindow::ReadPixel(2, 60), RGB(0, 0, 0));
}

TEST_F(BoltsViewTest, TheDepthBandAndDirectDrawing) {
  CQzEttBolts& b = Bolt(0);
  // A plan band from 5 to 7 m: the bolt at 0 lies outside it.
  QZ_3DVIEW_OPTION& r = m.m_View[0];
  r.m_nDepthState = 0;
  r.m_dDepth1 = 6;
  r.m_dDepth2 = 1;
  r.m_dDepth3 = 1;
  EXPECT_EQ(b.ExcuteCallList(CALL_LIST_FACE, 0, 0), FALSE);
  EXPECT_EQ(b.m_nCallList[0][0], -1);
  r.m_dDepth1 = 0;
  EXPECT_EQ(b.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE) << "inside the band";
  b.DeleteCallList(-1);
  r.m_nDepthState = 2;

  const Fed direct = DrawnDirectly(b, CALL_LIST_FACE);
  EXPECT_EQ(direct.polygons, 3 * kPrismTriangles);
  EXPECT_EQ(b.m_nCallList[0][0], -1) << "no list is stored while drawing directly";
}

TEST_F(BoltsViewTest, AGroupWithoutCornersDrawsNothingVisible) {
  CQzEttBolts& b = Bolt(0);
  b.m_nSideHead = 0;
  b.m_nSideShank = 1;
  ASSERT_EQ(b.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  glDisable(GL_LIGHTING);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  b.SetColor();
  glCallList(List(b, 0));
  for (int y = 0; y < kSize; y += 4) {
    for (int x = 0; x < kSize; x += 4) ASSERT_EQ(qztest::GlWindow::ReadPixel(x, y), RGB(0, 0, 0)) << x << "," << y;
  }
}

TEST_F(BoltsViewTest, TheWindowRectangleHoldsTheFirstAndTheLastBolt) {
  CQzEttBolts& b = Bolt(0);
  b.m_arrPosBolt.Add(kCentre + CVector(40, 20, 0));
  // Window rows run downwards.
  EXPECT_EQ(b.IsInRect(CRect(20, 10, 50, 50)), TRUE);
  b.m_arrPosBolt.Add(kCentre + CVector(60, 20, 0));
  EXPECT_EQ(b.IsInRect(CRect(20, 10, 50, 50)), FALSE) << "the last bolt lies outside";
}

}  // namespace
