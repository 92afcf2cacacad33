// The shell element: its nodes by number, the record, and its two lists
// read back through OpenGL feedback.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttShell.h"
#include "geometry/PointArrayOps.h"
#include "support/ArchiveBytes.h"
#include "support/EntityRecordBytes.h"
#include "support/LineFeedback.h"
#include "support/ModelViews.h"

namespace {

using qztest::RecordBytes;

// Feedback holds only what survives clipping, so everything the tests draw has to land inside this
// 64 by 64 pixel window. The joints reach no further than (40, 30).
const int kSize = 64;
// The two points applied to the model range lie symmetrically about this one, which makes it the
// range's centre. Geometry is expected back relative to it: a joint stored at (110, 210, 0) shows
// up in feedback at (10, 10).
const CVector kCentre(100, 200, 0);

// Polygons that feedback reports, each with its vertices' colours.
struct FedPolygon {
  std::vector<CVector> points;
  std::vector<GLfloat> red;
};

template <class F>
std::vector<FedPolygon> PolygonFeedback(F&& draw) {
  // The buffer has to be registered before feedback mode is entered. If the drawing overflowed
  // these 16384 floats, glRenderMode would return a negative count, the loop below would not run
  // and the result would be empty.
  std::vector<GLfloat> buffer(1 << 14);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint n = glRenderMode(GL_RENDER);
  std::vector<FedPolygon> out;
  // Each polygon record is a token, a vertex count and seven floats per vertex: x, y, z and then
  // red, green, blue, alpha. A quad reported whole therefore advances i by 2 + 7 * 4 = 30, a
  // triangle by 23.
  for (GLint i = 0; i < n;) {
    // Any other token, such as one for a line, discards even the polygons already gathered, so a
    // caller sees either polygons alone or nothing.
    if (static_cast<GLint>(buffer[i]) != GL_POLYGON_TOKEN) return {};
    const GLint count = static_cast<GLint>(buffer[i + 1]);
    FedPolygon p;
    for (GLint k = 0; k < count; ++k) {
      const GLfloat* v = &buffer[i + 2 + 7 * k];
      p.points.push_back(CVector(v[0], v[1], v[2]));
      p.red.push_back(v[3]);
    }
    out.push_back(p);
    i += 2 + 7 * count;
  }
  return out;
}

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() : views(1, kSize, kSize), m(views.model) {
    m.m_nCurView = 0;
    m.m_View[0].m_rangeModel.Apply(kCentre - CVector(10, 10, 1));
    m.m_View[0].m_rangeModel.Apply(kCentre + CVector(10, 10, 1));
    m.OpenGLRenderStart(0, 0);
    qztest::GlWindow::UsePixelProjection(kSize, kSize);
    // Joints 11 to 14 at the drawing corners (10, 10), (40, 10), (40, 30), (10, 30).
    const CVector corners[4] = {{10, 10, 0}, {40, 10, 0}, {40, 30, 0}, {10, 30, 0}};
    for (int i = 0; i < 4; ++i) {
      joints[i] = new CQzEttJoint(11 + i, corners[i] + kCentre);
      m.AddEtt(joints[i], 0, 0);
    }
  }
  ~ShellTest() override { m.OpenGLRenderEnd(0, 0); }

  // After the entity base come five 4-byte integers, the schema 0 and the four node numbers, which
  // are the 20 bytes the storing test compares at the end of a record.
  static RecordBytes ShellRecord(int a, int b, int c, int d) {
    RecordBytes r;
    qztest::EntityBase(r, ENT_SHELL, 5, 0x11110003u);
    return r.Put(0).Put(a).Put(b).Put(c).Put(d);
  }

  // The wire list sits in slot 1 and the shaded one in slot 0. One of the list-building calls must
  // come first, because OpenGL silently draws nothing for a list that does not exist.
  std::vector<qztest::FedLine> Lines(const CQzEttShell& s) {
    return qztest::LineFeedback([&] { glCallList(static_cast<GLuint>(s.m_nCallList[0][1])); });
  }

  // Must stay declared before m, which is a reference into it and is initialised in declaration
  // order.
  qztest::ModelViews views;
  CQzEttManage& m;
  CQzEttJoint* joints[4] = {};
};

TEST_F(ShellTest, ConstructorsAndNodeNumbers) {
  const CQzEttShell byIndex(7);
  EXPECT_EQ(byIndex.m_nEttType, ENT_SHELL);
  EXPECT_EQ(byIndex.m_nIndex, 7);
  EXPECT_EQ(byIndex.m_pManage, nullptr);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(byIndex.m_nNodeNumber[i], -1) << "names no node";
    EXPECT_EQ(byIndex.m_pJoint[i], nullptr);
  }
  const CQzEttShell owned(&m);
  EXPECT_EQ(owned.m_pManage, &m);
  EXPECT_EQ(owned.m_nNodeNumber[3], -1);

  const CQzEttShell withJoints(8, joints[0], joints[1], joints[2], nullptr);
  EXPECT_EQ(withJoints.m_nNodeNumber[0], 11);
  EXPECT_EQ(withJoints.m_nNodeNumber[2], 13);
  EXPECT_EQ(withJoints.m_nNodeNumber[3], -1);
  EXPECT_EQ(withJoints.m_pJoint[1], joints[1]);

  CQzEttShell s(&m);
  // Numbers are looked up in the model, where joint i carries 11 + i, so 14 finds joints[3]. Both
  // 99 and -1 leave a null pointer.
  s.SetNodeNumber(14, 13, 99, -1);
  EXPECT_EQ(s.m_pJoint[0], joints[3]);
  EXPECT_EQ(s.m_pJoint[1], joints[2]);
  EXPECT_EQ(s.m_pJoint[2], nullptr) << "a number that names no node";
  EXPECT_EQ(s.m_pJoint[3], nullptr);

  CQzEttShell copy(0);
  copy.SetDrawColor(0.3, 0.2, 0.1);
  copy = withJoints;
  EXPECT_EQ(copy.m_nNodeNumber[1], 12);
  EXPECT_EQ(copy.m_pJoint[2], joints[2]);
  EXPECT_TRUE(copy.GetDrawColor() == withJoints.GetDrawColor()) << "the entity base part";
}

TEST_F(ShellTest, StoredAsNodeNumbersAndDrawnThroughTheSameNodesAfterReloading) {
  // Built from the nodes: the record ends with schema 0 and 11 to 14.
  CQzEttShell s(5, joints[0], joints[1], joints[2], joints[3]);
  const qztest::Bytes stored = qztest::StoreBytes(s);
  ASSERT_GE(stored.size(), 20u);
  RecordBytes tail;
  tail.Put(0).Put(11).Put(12).Put(13).Put(14);
  EXPECT_EQ(qztest::Bytes(stored.end() - 20, stored.end()), tail.b);

  const RecordBytes fixture = ShellRecord(11, 12, 13, 14);
  CQzEttShell loaded(&m);
  ASSERT_EQ(qztest::LoadBytes(loaded, fixture.b), 0u);
  EXPECT_EQ(qztest::StoreBytes(loaded), fixture.b);
  EXPECT_EQ(loaded.m_nIndex, 5);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(loaded.m_nNodeNumber[i], 11 + i);
    EXPECT_EQ(loaded.m_pJoint[i], nullptr) << "not resolved while the model loads";
  }
  loaded.InitAfterSerialize();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(loaded.m_pJoint[i], joints[i]);

  // The wire list: three sides and two diagonals at width 2, then width 1.
  EXPECT_EQ(loaded.ExcuteCallList(CALL_LIST_LINE, 0, 0), TRUE);
  // Line width is context state that outlasts the list setting it, so a width left at 2 would
  // thicken whatever is drawn next.
  GLfloat width = 0;
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_EQ(width, 1.0f);
  const std::vector<qztest::FedLine> lines = Lines(loaded);
  ASSERT_EQ(lines.size(), 5u);
  // The order is part of the check: sides 11-12, 12-13 and 13-14, then diagonals 11-13 and 12-14.
  // No line joins 14 back to 11.
  const double ends[5][4] = {{10, 10, 40, 10}, {40, 10, 40, 30}, {40, 30, 10, 30}, {10, 10, 40, 30}, {40, 10, 10, 30}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(lines[i].a.x, ends[i][0], 1e-3);
    EXPECT_NEAR(lines[i].a.y, ends[i][1], 1e-3);
    EXPECT_NEAR(lines[i].b.x, ends[i][2], 1e-3);
    EXPECT_NEAR(lines[i].b.y, ends[i][3], 1e-3);
  }
  GLint open = -1;
  glGetIntegerv(GL_LIST_INDEX, &open);
  EXPECT_EQ(open, 0) << "the list is closed";
}

TEST_F(ShellTest, TheShadedQuadCarriesTheNormalOfTheFirstThreeNodes) {
  CQzEttShell s(5, joints[0], joints[1], joints[2], joints[3]);
  // The constructor from joints takes no model, so the pointer is set by hand before a list is
  // built.
  s.m_pManage = &m;
  const CVector n = GetTriangleNormal(joints[0]->GetPoint(), joints[1]->GetPoint(), joints[2]->GetPoint(), TRUE);
  // One white light from the normal's side: a lit vertex is white.
  const GLfloat none[4] = {0, 0, 0, 1};
  const GLfloat white[4] = {1, 1, 1, 1};
  // The final 0 makes the light directional, so brightness depends on the normal alone and not on
  // where a vertex lies. A normal turned the other way would give red 0 instead of 1.
  const GLfloat toLight[4] = {static_cast<GLfloat>(n.x), static_cast<GLfloat>(n.y), static_cast<GLfloat>(n.z), 0};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
  glLightfv(GL_LIGHT0, GL_AMBIENT, none);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  glLightfv(GL_LIGHT0, GL_SPECULAR, none);
  glLightfv(GL_LIGHT0, GL_POSITION, toLight);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, none);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
  // With colour material enabled, a colour set while drawing would replace the white material and
  // hide the effect of the normal. Culling is off because a culled polygon never reaches the
  // feedback buffer.
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_CULL_FACE);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHTING);
  ASSERT_EQ(s.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  const std::vector<FedPolygon> fed = PolygonFeedback([&] { glCallList(static_cast<GLuint>(s.m_nCallList[0][0])); });
  glDisable(GL_LIGHTING);
  ASSERT_FALSE(fed.empty());
  double area = 0;
  for (const FedPolygon& p : fed) {
    for (size_t k = 0; k < p.points.size(); ++k) {
      EXPECT_NEAR(p.red[k], 1.0, 2e-3) << "lit along the normal";
      EXPECT_TRUE(std::fabs(p.points[k].x - 10) < 1e-3 || std::fabs(p.points[k].x - 40) < 1e-3);
    }
    // OpenGL may report the quad whole or as triangles, so the test adds up area rather than
    // counting polygons. Each polygon is fanned from its first vertex; two triangles of 300 make
    // the expected 600.
    for (size_t k = 1; k + 1 < p.points.size(); ++k) {
      area += std::fabs((p.points[k] - p.points[0]).Cross(p.points[k + 1] - p.points[0]).z) / 2;
    }
  }
  EXPECT_NEAR(area, 30 * 20, 1e-2) << "the whole quadrilateral";
}

TEST_F(ShellTest, AMissingNodeLeavesBothListsEmpty) {
  struct Case {
    const char* what;
    int numbers[4];
  };
  const Case cases[] = {
      {"the third node number names no node", {11, 12, 99, 14}},
      {"the fourth node is missing", {11, 12, 13, 98}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CQzEttShell s(&m);
    ASSERT_EQ(qztest::LoadBytes(s, ShellRecord(c.numbers[0], c.numbers[1], c.numbers[2], c.numbers[3]).b), 0u);
    s.InitAfterSerialize();
    s.CreateCallList(0);
    // These checks keep the emptiness tests meaningful: -1 cast to GLuint names no list, and
    // calling it would also draw nothing.
    ASSERT_NE(s.m_nCallList[0][0], -1);
    ASSERT_NE(s.m_nCallList[0][1], -1);
    EXPECT_TRUE(PolygonFeedback([&] { glCallList(static_cast<GLuint>(s.m_nCallList[0][0])); }).empty());
    EXPECT_TRUE(Lines(s).empty());
  }
  // Without a model nothing resolves.
  CQzEttShell free(1);
  free.SetNodeNumber(11, 12, 13, 14);
  EXPECT_EQ(free.m_pJoint[0], nullptr);
}

}  // namespace
