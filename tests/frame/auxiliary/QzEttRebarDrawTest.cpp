// The reinforcing bar and the bundle in an off-screen view whose centre is
// not the origin: the display lists of the four draw types read back through
// the feedback buffer, the depth band, direct drawing, the solid style with
// a broken piece, and the window queries (rectangle, fence, end snap).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "frame/auxiliary/QzEttRebar.h"
#include "frame/auxiliary/QzEttRebarBundle.h"
#include "frame/manager/QzEttManage.h"
#include "support/ArchiveBytes.h"
#include "support/EntityRecordBytes.h"
#include "support/LineFeedback.h"
#include "support/ModelViews.h"

namespace {

const int kWidth = 64;
const int kHeight = 64;
const CVector kCentre(100, 200, 0);
// Drawn radius 0.25: every shape stays inside the pixel projection's depth.
const double kDia = 0.5;

struct Fed {
  int polygons = 0;
  int lines = 0;
  int points = 0;
};

// What feedback reports for some drawing, counted by primitive.
template <class F>
Fed Feedback(F&& draw) {
  std::vector<GLfloat> buffer(1 << 20);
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
    } else if (token == GL_POINT_TOKEN) {
      ++fed.points;
      i += 1 + 3;
    } else {
      i += token == GL_PASS_THROUGH_TOKEN ? 2 : 1;
    }
  }
  return fed;
}

class RebarViewTest : public ::testing::Test {
 protected:
  RebarViewTest() : views(1, kWidth, kHeight), m(views.model) {
    m.m_nCurView = 0;
    m.m_View[0].m_rangeModel.Apply(kCentre - CVector(10, 10, 1));
    m.m_View[0].m_rangeModel.Apply(kCentre + CVector(10, 10, 1));
    m.OpenGLRenderStart(0, 0);
    qztest::GlWindow::UsePixelProjection(kWidth, kHeight);
    glDisable(GL_CULL_FACE);
  }
  ~RebarViewTest() override { m.OpenGLRenderEnd(0, 0); }

  // A bar of straight pieces through the drawing points (model points less
  // the view's centre).
  static void Path(CQzEttRebar& bar, std::initializer_list<CVector> points) {
    const CVector* prev = nullptr;
    for (const CVector& p : points) {
      if (prev != nullptr) {
        CQzGeoCurve piece(*prev + kCentre, p + kCentre);
        bar.AddEdge(piece, 0);
      }
      prev = &p;
    }
    bar.m_dDia = kDia;
  }
  // Two legs of length 20 and 15 meeting at (30, 10) at the given angle.
  static void LBar(CQzEttRebar& bar, double degrees) {
    const double a = (180.0 - degrees) * M_PI / 180.0;
    Path(bar, {CVector(10, 10, 0), CVector(30, 10, 0), CVector(30 + 15 * std::cos(a), 10 + 15 * std::sin(a), 0)});
  }

  static GLuint List(const CQzEntityObj& e, int type) { return static_cast<GLuint>(e.m_nCallList[0][type]); }
  // Feedback of the entity's list content drawn at once. Mesa (22.3) replays
  // strips and fans from display lists wrongly in feedback and selection
  // mode (quadric spheres crash it), so the quadric styles are read back
  // this way; their lists are built by the same code.
  Fed DrawnDirectly(CQzEntityObj& e, CALL_LIST_TYPE type) {
    m.SetOption(1, 20);
    const Fed fed = Feedback([&] { e.ExcuteCallList(type, 0, 0); });
    m.SetOption(0, 20);
    return fed;
  }
  static CPoint Pixel(double x, double y) { return CPoint(static_cast<int>(x), kHeight - static_cast<int>(y)); }

  qztest::ModelViews views;
  CQzEttManage& m;
};

TEST_F(RebarViewTest, NoneAndLineInBothListTypes) {
  CQzEttRebar none(&m);
  LBar(none, 90);
  none.m_nRebarType = CQzEttRebar::TYPE_NONE;
  ASSERT_EQ(none.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  ASSERT_EQ(none.ExcuteCallList(CALL_LIST_LINE, 0, 0), TRUE);
  ASSERT_NE(none.m_nCallList[0][0], -1) << "an empty list is compiled";
  const Fed empty = Feedback([&] { glCallList(List(none, 0)); glCallList(List(none, 1)); });
  EXPECT_EQ(empty.polygons + empty.lines + empty.points, 0);

  CQzEttRebar line(&m);
  LBar(line, 90);
  qztest::DarkLighting();
  ASSERT_EQ(line.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  ASSERT_EQ(line.ExcuteCallList(CALL_LIST_LINE, 0, 0), TRUE);
  const LONG faceList = line.m_nCallList[0][0];
  EXPECT_EQ(line.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  EXPECT_EQ(line.m_nCallList[0][0], faceList) << "compiled once per view";
  for (int type : {0, 1}) {
    SCOPED_TRACE(type);
    glEnable(GL_LIGHTING);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    const std::vector<qztest::FedLine> fed = qztest::LineFeedback([&] { glCallList(List(line, type)); });
    ASSERT_EQ(fed.size(), 2u);
    EXPECT_NEAR(fed[0].a.x, 10, 1e-3) << "less the view's centre";
    EXPECT_NEAR(fed[0].a.y, 10, 1e-3);
    EXPECT_NEAR(fed[1].b.y, 25, 1e-3);
    // The face list draws lit (black here), the outline list unlit.
    EXPECT_FLOAT_EQ(fed[0].rgba[0], type == 0 ? 0.0f : 1.0f);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "lighting restored";
    GLint mode[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_FILL) << "fill mode restored";
    EXPECT_EQ(mode[1], GL_FILL);
  }
  EXPECT_EQ(line.ExcuteCallList(static_cast<CALL_LIST_TYPE>(2), 0, 0), TRUE) << "other types draw nothing";
}

TEST_F(RebarViewTest, CylinderSpheresAtSharpJointsOnly) {
  // Reference counts: one sphere and one cylinder of 8 slices as GLU draws them.
  GLUquadric* q = gluNewQuadric();
  const int sphere = Feedback([&] {
                       glPushMatrix();
                       glTranslated(30, 10, 0);
                       gluSphere(q, kDia / 2, 8, 8);
                       glPopMatrix();
                     }).polygons;
  const int cylinder = Feedback([&] {
                         glPushMatrix();
                         glTranslated(20, 20, 0);
                         glRotated(90, 0, 1, 0);  // lying in the view, inside its depth
                         gluCylinder(q, kDia / 2, kDia / 2, 10, 8, 2);
                         glPopMatrix();
                       }).polygons;
  gluDeleteQuadric(q);
  ASSERT_GT(sphere, 0);
  ASSERT_GT(cylinder, 0);

  struct Case {
    double degrees;
    int spheres;
  };
  for (const Case& c : {Case{90, 1}, Case{120, 0}, Case{60, 1}}) {
    SCOPED_TRACE(c.degrees);
    CQzEttRebar bar(&m);
    LBar(bar, c.degrees);
    bar.m_nRebarType = CQzEttRebar::TYPE_CYLINDER;
    EXPECT_EQ(DrawnDirectly(bar, CALL_LIST_FACE).polygons, 2 * cylinder + c.spheres * sphere);
  }

  // Along -z the cylinder turns a half turn: it still runs from its start
  // point to its end.
  CQzEttRebar down(&m);
  Path(down, {CVector(20, 20, 0.5), CVector(20, 20, -0.5)});
  down.m_nRebarType = CQzEttRebar::TYPE_CYLINDER;
  std::vector<GLfloat> buffer(1 << 16);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
  glRenderMode(GL_FEEDBACK);
  m.SetOption(1, 20);
  down.ExcuteCallList(CALL_LIST_FACE, 0, 0);
  m.SetOption(0, 20);
  const GLint n = glRenderMode(GL_RENDER);
  ASSERT_GT(n, 0);
  // Window depth of glOrtho(-1, 1): z = 0.5 is depth 0.25, z = -0.5 is 0.75.
  double lo = 1, hi = 0;
  for (GLint i = 0; i < n;) {
    const GLint count = static_cast<GLint>(buffer[i + 1]);
    for (GLint k = 0; k < count; ++k) {
      const double depth = buffer[i + 2 + 3 * k + 2];
      lo = std::min(lo, depth);
      hi = std::max(hi, depth);
    }
    i += 2 + 3 * count;
  }
  EXPECT_NEAR(lo, 0.25, 1e-3);
  EXPECT_NEAR(hi, 0.75, 1e-3);
}

TEST_F(RebarViewTest, OutlineListsDrawPolygonsAsLines) {
  for (LONG type : {CQzEttRebar::TYPE_CYLINDER, CQzEttRebar::TYPE_SOLID}) {
    SCOPED_TRACE(type);
    CQzEttRebar bar(&m);
    LBar(bar, 90);
    bar.m_nRebarType = type;
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    const Fed fed = DrawnDirectly(bar, CALL_LIST_LINE);
    EXPECT_EQ(fed.polygons, 0);
    EXPECT_GT(fed.lines, 0) << "cylinders drawn as outlines";
    GLint mode[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_FILL);
    // The same content as a list.
    ASSERT_EQ(bar.ExcuteCallList(CALL_LIST_LINE, 0, 0), TRUE);
    EXPECT_NE(bar.m_nCallList[0][1], -1);
  }
}

TEST_F(RebarViewTest, SolidStyleAndABrokenPiece) {
  CQzEttRebar bar(&m);
  LBar(bar, 90);
  bar.m_nRebarType = CQzEttRebar::TYPE_SOLID;
  ASSERT_EQ(bar.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  const int whole = Feedback([&] { glCallList(List(bar, 0)); }).polygons;
  EXPECT_GT(whole, 0);

  // Two separate one-piece bars, and the same two pieces joined through a
  // piece of zero length: that piece and both its bends fail in Open
  // CASCADE and are skipped; the two legs are drawn whole.
  auto solidPolygons = [&](std::initializer_list<CVector> points) {
    CQzEttRebar b(&m);
    Path(b, points);
    b.m_nRebarType = CQzEttRebar::TYPE_SOLID;
    EXPECT_EQ(b.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
    GLint open = -1;
    glGetIntegerv(GL_LIST_INDEX, &open);
    EXPECT_EQ(open, 0) << "no list left open";
    return Feedback([&] { glCallList(List(b, 0)); }).polygons;
  };
  const int first = solidPolygons({CVector(10, 10, 0), CVector(30, 10, 0)});
  const int second = solidPolygons({CVector(30, 10, 0), CVector(30, 30, 0)});
  ASSERT_GT(first, 0);
  EXPECT_EQ(solidPolygons({CVector(10, 10, 0), CVector(30, 10, 0), CVector(30, 10, 0), CVector(30, 30, 0)}),
            first + second);

  // An arc piece: spheres at its joints and cylinders along its points.
  CQzEttRebar withArc(&m);
  Path(withArc, {CVector(10, 10, 0), CVector(20, 10, 0)});
  CQzGeoCurve arc(kCentre + CVector(20, 10, 0), kCentre + CVector(30, 20, 0), kCentre + CVector(20, 20, 0),
                  CVector(0, 0, 1));
  withArc.AddEdge(arc, 0);
  CQzGeoCurve tail(kCentre + CVector(30, 20, 0), kCentre + CVector(30, 30, 0));
  withArc.AddEdge(tail, 0);
  withArc.m_nRebarType = CQzEttRebar::TYPE_SOLID;
  EXPECT_GT(DrawnDirectly(withArc, CALL_LIST_FACE).polygons, 0);
}

TEST(QzEttRebarViews, SolidStyleKeepsTheViewsContextWithSeveralViews) {
  // The temporary solids of the solid style are freed while view 0's list
  // is compiled; freeing them must not make another view's context current.
  qztest::ModelViews views(2, kWidth, kHeight);
  CQzEttManage& m = views.model;
  m.m_nCurView = 0;
  m.OpenGLRenderStart(0, 0);
  qztest::GlWindow::UsePixelProjection(kWidth, kHeight);
  CQzEttRebar bar(&m);
  CQzGeoCurve a(CVector(10, 10, 0), CVector(30, 10, 0));
  CQzGeoCurve b(CVector(30, 10, 0), CVector(30, 30, 0));
  bar.AddEdge(a, 0);
  bar.AddEdge(b, 0);
  bar.m_dDia = kDia;
  bar.m_nRebarType = CQzEttRebar::TYPE_SOLID;
  ASSERT_EQ(bar.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  EXPECT_EQ(wglGetCurrentContext(), views.Rc(0));
  EXPECT_GT(Feedback([&] { glCallList(static_cast<GLuint>(bar.m_nCallList[0][0])); }).polygons, 0);
  m.OpenGLRenderEnd(0, 0);
}

TEST_F(RebarViewTest, DepthBandAndDirectDrawing) {
  // An elevation record banded along x: level 210, one unit either side.
  QZ_3DVIEW_OPTION& record = m.m_View[0];
  record.m_nDepthState = 1;
  record.m_nDepthMode = 1;
  record.m_dDepth1 = 210;
  record.m_dDepth2 = 1;
  record.m_dDepth3 = 1;
  record.m_nDepthValue = 0;
  for (LONG index : {0, -1}) {
    SCOPED_TRACE(index);
    record.m_nDepthParam1 = index;  // takes no part
    CQzEttRebar inY(&m);            // y = 210 inside the band, x 110 to 130 outside
    Path(inY, {CVector(10, 10, 0), CVector(30, 10, 0)});
    EXPECT_EQ(inY.ExcuteCallList(CALL_LIST_FACE, 0, 0), FALSE);
    EXPECT_EQ(inY.m_nCallList[0][0], -1);
    CQzEttRebar inX(&m);  // x = 210
    Path(inX, {CVector(110, 0, 0), CVector(110, 20, 0)});
    EXPECT_EQ(inX.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
    EXPECT_NE(inX.m_nCallList[0][0], -1);
  }
  record.m_nDepthState = 2;

  // Drawing directly takes no list id (Mesa hands out ids in increasing order).
  m.SetOption(1, 20);
  ASSERT_TRUE(m.IsDrawDirect());
  const GLuint before = glGenLists(1);
  CQzEttRebar direct(&m);
  LBar(direct, 90);
  EXPECT_EQ(qztest::LineFeedback([&] { direct.ExcuteCallList(CALL_LIST_FACE, 0, 0); }).size(), 2u);
  EXPECT_EQ(qztest::LineFeedback([&] { direct.ExcuteCallList(CALL_LIST_LINE, 0, 0); }).size(), 2u);
  EXPECT_EQ(direct.m_nCallList[0][0], -1);
  EXPECT_EQ(direct.m_nCallList[0][1], -1);
  const GLuint after = glGenLists(1);
  EXPECT_EQ(after, before + 1);
  glDeleteLists(before, 1);
  glDeleteLists(after, 1);
  m.SetOption(0, 20);
}

TEST_F(RebarViewTest, RectangleFenceAndEndSnap) {
  // Drawing points (10, 10), (30, 10), (30, 25): window pixels y = 64 - y.
  CQzEttRebar bar(&m);
  LBar(bar, 90);
  EXPECT_EQ(bar.IsInRect(CRect(5, 30, 40, 60)), TRUE);
  EXPECT_EQ(bar.IsInRect(CRect(5, 45, 40, 60)), FALSE) << "the end at (30, 25) lies above";
  // A second run counts for the window queries too.
  CQzGeoCurve far(kCentre + CVector(50, 50, 0), kCentre + CVector(55, 50, 0));
  bar.AddEdge2(far, 0);
  EXPECT_EQ(bar.IsInRect(CRect(5, 30, 40, 60)), FALSE);
  EXPECT_EQ(bar.IsFence(CPoint(20, 40), CPoint(20, 63)), TRUE) << "across the first chord";
  EXPECT_EQ(bar.IsFence(CPoint(40, 40), CPoint(40, 63)), FALSE);
  EXPECT_EQ(bar.IsFence(CPoint(52, 0), CPoint(52, 20)), TRUE) << "across the second run's chord";

  CVector found;
  int first = 1;
  ASSERT_EQ(bar.GetOsnapEndPoint(m.ClientToExt(Pixel(29, 24), 0, -1), found, first), TRUE);
  EXPECT_EQ(first, 0);
  EXPECT_NEAR(found.x, 30, 1e-9) << "the nearer end, less the view's centre";
  EXPECT_NEAR(found.y, 25, 1e-9);
  first = 0;
  found = CVector(10, 10, 0);
  EXPECT_EQ(bar.GetOsnapEndPoint(m.ClientToExt(Pixel(11, 11), 0, -1), found, first), FALSE)
      << "no end nearer than the one held";
  EXPECT_EQ(CQzEttRebar().GetOsnapEndPoint(CVector(), found, first), FALSE);
}

// ---------------------------------------------------------------------------
// Bundles

TEST_F(RebarViewTest, BundlesDrawInTheModelsType) {
  CQzEttRebarBundle bundle(&m);
  for (double y : {10.0, 20.0}) {
    auto* bar = new CQzEttRebar(static_cast<LONG>(0));  // no model: the host's bars
    Path(*bar, {CVector(10, y, 0), CVector(30, y, 0)});
    bar->m_nRebarType = CQzEttRebar::TYPE_SOLID;
    bundle.m_arrRebar.Add(bar);
  }
  m.m_nSettings12[14] = CQzEttRebar::TYPE_LINE;
  ASSERT_EQ(bundle.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  ASSERT_EQ(bundle.ExcuteCallList(CALL_LIST_LINE, 0, 0), TRUE);
  for (int type : {0, 1}) {
    const std::vector<qztest::FedLine> fed = qztest::LineFeedback([&] { glCallList(List(bundle, type)); });
    ASSERT_EQ(fed.size(), 2u) << "both bars as lines";
    EXPECT_NEAR(fed[1].a.y, 20, 1e-3) << "about the view's centre";
  }
  EXPECT_EQ(bundle.m_arrRebar.GetAt(0)->m_pManage, &m);

  m.m_nSettings12[14] = CQzEttRebar::TYPE_NONE;
  bundle.DeleteCallList(-1);
  ASSERT_EQ(bundle.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  const Fed none = Feedback([&] { glCallList(List(bundle, 0)); });
  EXPECT_EQ(none.polygons + none.lines, 0);
}

TEST_F(RebarViewTest, ABundleReadFromARecordDraws) {
  qztest::RecordBytes r;
  qztest::EntityBase(r, ENT_REBARBUNDLE, 1, 0x11110020u);
  r.Put(0).Put(1).Put(0).Put(1).Put(1);  // schema, index, values, one bar
  qztest::EntityBase(r, ENT_REBAR, -1, 0x11110021u);
  r.Put(5).Put(-1).Put(-1).Put(0).Put(kDia).Put(3000.0).Put(1.03).Text("").Put(3).Put(-1);
  r.Put(2);
  qztest::CurveRecord(r, 0, kCentre + CVector(10, 10, 0), kCentre + CVector(30, 10, 0), CVector(), CVector(0, 0, 1));
  qztest::CurveRecord(r, 0, kCentre + CVector(30, 10, 0), kCentre + CVector(30, 30, 0), CVector(), CVector(0, 0, 1));
  r.Put(0).Put(0);
  CQzEttRebarBundle bundle(&m);
  ASSERT_EQ(qztest::LoadBytes(bundle, r.b), 0u);
  ASSERT_EQ(bundle.m_arrRebar.GetSize(), 1);
  EXPECT_EQ(bundle.m_arrRebar.GetAt(0)->m_pManage, nullptr) << "read into a bar of no model";

  m.m_nSettings12[14] = CQzEttRebar::TYPE_SOLID;
  ASSERT_EQ(bundle.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  EXPECT_GT(Feedback([&] { glCallList(List(bundle, 0)); }).polygons, 0);
  m.m_nSettings12[14] = CQzEttRebar::TYPE_LINE;
  bundle.DeleteCallList(-1);
  ASSERT_EQ(bundle.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  const std::vector<qztest::FedLine> fed = qztest::LineFeedback([&] { glCallList(List(bundle, 0)); });
  ASSERT_EQ(fed.size(), 2u);
  EXPECT_NEAR(fed[0].a.x, 10, 1e-3) << "about the view's centre";
}

}  // namespace
