// SetOpenGLDefaultOption as OpenGL reports it back, and the pixel format
// the platform answers the view's request with.
#include <gtest/gtest.h>

#include <memory>

#include "tests/render/support/ViewHost.h"

namespace {

using qztest::CountedModel;
using qztest::HostWindow;
using qztest::OpenView;

// With isLight false the query goes to the front material and light is ignored, which is why those
// callers pass 0. The zeroed array means a query that writes nothing compares as 0, 0, 0, 0.
void ExpectFour(GLenum light, GLenum what, float a, float b, float c, float d, bool isLight = true) {
  GLfloat v[4] = {};
  if (isLight) {
    glGetLightfv(light, what, v);
  } else {
    glGetMaterialfv(GL_FRONT, what, v);
  }
  EXPECT_FLOAT_EQ(a, v[0]) << what;
  EXPECT_FLOAT_EQ(b, v[1]) << what;
  EXPECT_FLOAT_EQ(c, v[2]) << what;
  EXPECT_FLOAT_EQ(d, v[3]) << what;
}

GLint Integer(GLenum what) {
  GLint v = 0;
  glGetIntegerv(what, &v);
  return v;
}

TEST(ViewDefaultState, AsOpenGLReportsIt) {
  auto* model = new CountedModel;
  // The value comes first and the option number second, so this turns option 13 off. It is set
  // before the view opens.
  model->SetOption(0, 13);
  HostWindow window;
  auto view = OpenView(model, window);
  EXPECT_EQ(1, view->m_nPixelFormat) << "single-buffered, depth 24, stencil 8";
  view->OpenGLRenderStart();
  EXPECT_EQ(GL_CW, Integer(GL_FRONT_FACE));
  GLboolean edge = GL_FALSE;
  glGetBooleanv(GL_EDGE_FLAG, &edge);
  EXPECT_EQ(GL_TRUE, edge);

  // Ambient and diffuse follow the current colour once colour material is
  // on, as OpenGL has it; specular and shininess stay as set.
  ExpectFour(0, GL_SPECULAR, 0.1f, 0.1f, 0.1f, 1.0f, false);
  GLfloat shininess = 0;
  glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
  EXPECT_EQ(128.0f, shininess);
  // White is OpenGL's initial current colour, and colour material copies it into ambient and
  // diffuse.
  ExpectFour(0, GL_AMBIENT, 1.0f, 1.0f, 1.0f, 1.0f, false);

  // The fourth component 0 makes both lights directional, so only the unit direction matters:
  // (-50, 0, 5) has length about 50.25 and becomes about (-0.995, 0, 0.0995).
  const CVector l0 = CVector(-50, 0, 5).Unit(), l1 = CVector(50, 0, 1).Unit();
  ExpectFour(GL_LIGHT0, GL_POSITION, static_cast<float>(l0.x), 0.0f, static_cast<float>(l0.z), 0.0f);
  ExpectFour(GL_LIGHT1, GL_POSITION, static_cast<float>(l1.x), 0.0f, static_cast<float>(l1.z), 0.0f);
  for (GLenum light : {GL_LIGHT0, GL_LIGHT1}) {
    ExpectFour(light, GL_AMBIENT, 0.23f, 0.23f, 0.23f, 1.0f);
    ExpectFour(light, GL_DIFFUSE, 0.15f, 0.15f, 0.15f, 1.0f);
    ExpectFour(light, GL_SPECULAR, 0.1f, 0.1f, 0.1f, 1.0f);
  }

  // Lighting as a whole is off, yet both lights below must still be enabled one by one.
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING)) << "option 13 is off";
  for (GLenum on : {GL_LIGHT0, GL_LIGHT1, GL_COLOR_MATERIAL, GL_DEPTH_TEST, GL_BLEND, GL_POINT_SMOOTH,
                    GL_LINE_SMOOTH, GL_NORMALIZE}) {
    EXPECT_TRUE(glIsEnabled(on)) << on;
  }
  EXPECT_EQ(GL_FRONT, Integer(GL_COLOR_MATERIAL_FACE));
  EXPECT_EQ(GL_AMBIENT_AND_DIFFUSE, Integer(GL_COLOR_MATERIAL_PARAMETER));
  EXPECT_EQ(GL_BACK, Integer(GL_DRAW_BUFFER));
  EXPECT_EQ(GL_LESS, Integer(GL_DEPTH_FUNC));
  EXPECT_EQ(GL_SMOOTH, Integer(GL_SHADE_MODEL));
  EXPECT_EQ(GL_SRC_ALPHA, Integer(GL_BLEND_SRC));
  EXPECT_EQ(GL_ONE_MINUS_SRC_ALPHA, Integer(GL_BLEND_DST));
  // OpenGL keeps an error until it is asked for, so this one check also covers the queries above
  // it.
  EXPECT_EQ(GLenum{GL_NO_ERROR}, glGetError());
  view->OpenGLRenderEnd();
}

TEST(ViewDefaultState, LightingOnlyWithOption13) {
  auto* model = new CountedModel;
  ASSERT_EQ(1, model->IsOption(13)) << "on in a new model";
  HostWindow window;
  auto view = OpenView(model, window);
  view->OpenGLRenderStart();
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  view->OpenGLRenderEnd();
}

}  // namespace
