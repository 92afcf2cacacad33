// The static OpenGL drawing functions of the entity base on a real
// context: remembered colours, the sphere, bitmap-font text, the small
// triangle and the two frame transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/entity/QzEntityObj.h"
#include "support/GlWindow.h"

namespace {

using qztest::GlWindow;

const int kSize = 64;

class EntityDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w_.MakeCurrent());
    GlWindow::UsePixelProjection(kSize, kSize);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    CQzEntityObj::m_vDrawnColor = CVector();
    CQzEntityObj::m_dDrawnTrans = 1.0;
  }
  void TearDown() override { wglMakeCurrent(nullptr, nullptr); }

  static int LitPixels() {
    std::vector<BYTE> rgba(kSize * kSize * 4);
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    int lit = 0;
    for (int i = 0; i < kSize * kSize; ++i) lit += rgba[i * 4 + 1] != 0 ? 1 : 0;
    return lit;
  }
  static std::vector<double> ModelView() {
    GLdouble m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    return std::vector<double>(m, m + 16);
  }
  // The model-view matrix applied to a point.
  static CVector Apply(const std::vector<double>& m, const CVector& p) {
    return CVector(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                   m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
  }

  GlWindow w_{kSize, kSize};
};

void ExpectNear(const CVector& a, const CVector& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-6) << what;  // the matrices are floats
  EXPECT_NEAR(a.y, b.y, 1e-6) << what;
  EXPECT_NEAR(a.z, b.z, 1e-6) << what;
}

TEST_F(EntityDraw, ColourCallsRememberWhatTheyPassed) {
  CQzEntityObj::glColor4fQz(1, 0, 0, 0.5);
  EXPECT_TRUE(CQzEntityObj::GetDrawnColor() == CVector(1, 0, 0));
  EXPECT_EQ(CQzEntityObj::GetDrawnTrans(), 0.5);
  GLfloat c[4];
  glGetFloatv(GL_CURRENT_COLOR, c);
  EXPECT_EQ(c[3], 0.5f);
  CQzEntityObj::glSetColorQz(CVector(0, 1, 0.25));
  EXPECT_TRUE(CQzEntityObj::GetDrawnColor() == CVector(0, 1, 0.25));
  EXPECT_EQ(CQzEntityObj::GetDrawnTrans(), 0.5) << "a colour without alpha keeps the remembered alpha";
  glGetFloatv(GL_CURRENT_COLOR, c);
  EXPECT_EQ(c[2], 0.25f);
  CQzEntityObj::glSetColor4Qz(CVector(0.5, 0.5, 0.5), 0.25);
  EXPECT_EQ(CQzEntityObj::GetDrawnTrans(), 0.25);
}

TEST_F(EntityDraw, SphereFilledAndWire) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, kSize, 0, kSize, -50, 50);
  glMatrixMode(GL_MODELVIEW);
  CQzEntityObj::glColor3fQz(0, 1, 0);
  CQzEntityObj::EntitySphere(CVector(32, 32, 0), 16, 0);
  const int filled = LitPixels();
  // Seen along its axis, the sphere of 15 slices and 5 stacks shows the
  // 15-gon of its widest rings, radius 16 sin 72 degrees: about 706 pixels.
  EXPECT_GT(filled, 660);
  EXPECT_LT(filled, 750);
  EXPECT_TRUE(ModelView() == std::vector<double>({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}))
      << "the matrix comes back";
  glClear(GL_COLOR_BUFFER_BIT);
  CQzEntityObj::EntitySphere(CVector(32, 32, 0), 16, 1);
  const int wire = LitPixels();
  EXPECT_GT(wire, 50);
  EXPECT_LT(wire, filled / 2);
}

TEST_F(EntityDraw, FontPutsRunsOneListPerByte) {
  // Each "glyph" moves the matrix, so the result shows which lists ran:
  // 'A' one step in x, 'B' one in y, the code page 949 lead byte 0xB0 one in z.
  const GLuint base = glGenLists(256);
  const int listBase = static_cast<int>(base) + 32;  // the list of character 32
  for (unsigned c : {unsigned('A'), unsigned('B'), 0xB0u}) {
    glNewList(static_cast<GLuint>(listBase) + c - 32, GL_COMPILE);
    glTranslated(c == 'A' ? 1 : 0, c == 'B' ? 1 : 0, c == 0xB0u ? 1 : 0);
    glEndList();
  }
  glLoadIdentity();
  CQzEntityObj::FontPuts(listBase, "AAB\xB0");
  std::vector<double> m = ModelView();
  EXPECT_EQ(m[12], 2.0);
  EXPECT_EQ(m[13], 1.0);
  EXPECT_EQ(m[14], 1.0);
  glLoadIdentity();
  CQzEntityObj::FontPuts(0, "AB");
  CQzEntityObj::FontPuts(listBase, nullptr);
  m = ModelView();
  EXPECT_EQ(m[12] + m[13] + m[14], 0.0) << "nothing without a base or a text";
  glDeleteLists(base, 256);
}

TEST_F(EntityDraw, TriangleOpensBothWays) {
  GLfloat buffer[64];
  for (int side : {1, 0}) {
    glFeedbackBuffer(64, GL_2D, buffer);
    glRenderMode(GL_FEEDBACK);
    CQzEntityObj::DrawTriangle3D(CVector(30, 30, 0), 20, CVector(1, 0, 0), CVector(0, 1, 0), 30, side);
    ASSERT_EQ(glRenderMode(GL_RENDER), 8);
    const double s = side != 0 ? 20 : -20;
    const double expected[] = {30, 30, 30 + s * std::cos(M_PI / 6), 30 + s * std::sin(M_PI / 6),
                               30 + s * std::cos(M_PI / 6), 30 - s * std::sin(M_PI / 6)};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(buffer[2 + i], expected[i], 1e-4) << side << " " << i;
  }
}

TEST_F(EntityDraw, FrameTransforms) {
  const CVector a(1, 1, 1), b(4, 5, 6), e(0, 1, 0);
  struct Case {
    CVector c, d;
    CVector x;  // where the model x axis goes
    const char* what;
  } cases[] = {
      {CVector(1, 0, 0), CVector(2, 0, 0), CVector(1, 0, 0), "same direction: a move only"},
      {CVector(1, 0, 0), CVector(0, 3, 0), CVector(0, 1, 0), "a quarter turn about z"},
      {CVector(1, 0, 0), CVector(-1, 0, 0), CVector(-1, 0, 0), "opposite: a half turn about c x e"},
  };
  for (const Case& c : cases) {
    glLoadIdentity();
    CQzEntityObj::GLTransform(a, b, c.c, c.d, e, CVector(9, 9, 9));
    const std::vector<double> m = ModelView();
    ExpectNear(Apply(m, CVector()), b - a, c.what);
    ExpectNear(Apply(m, CVector(1, 0, 0)) - (b - a), c.x, c.what);
  }
  // The half turn about c x e = z keeps y pointing the other way.
  ExpectNear(Apply(ModelView(), CVector(0, 1, 0)) - (b - a), CVector(0, -1, 0), "half turn about z");

  glLoadIdentity();
  CVector p1(2, 2, 2), p2(2, 2 + 3, 2);
  struct Free : CQzEntityObj {
    void GetRange(CCubeRange&) override {}
  } entity;
  entity.VectorRotate(p1, p2, CVector(0, 0, 1));
  ExpectNear(Apply(ModelView(), CVector(0, 0, 1)), CVector(0, 1, 0), "z turned onto the direction p1 to p2");
}

}  // namespace
