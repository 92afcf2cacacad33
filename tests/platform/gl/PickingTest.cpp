// Mesa's selection and feedback modes, and GLU's tessellator through them:
// what picking and the tessellation tests of the views rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gl/Sphere.h"
#include "platform/gl/VertexRun.h"
#include "support/GlWindow.h"

namespace {

using qztest::GlWindow;

const int kSize = 40;

class PickingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w_.MakeCurrent());
    GlWindow::UsePixelProjection(kSize, kSize);
  }
  GlWindow w_{kSize, kSize};
};

// Two named squares side by side over the lower half: left x 0..20, right x 20..40.
const GLuint kLeft = 0x11110001;
const GLuint kRight = 0x8000000F;  // names are 32-bit handles, the top bit too

std::vector<GLuint> Pick(int x, int y, int size) {
  GLuint buffer[64] = {};
  glSelectBuffer(64, buffer);
  glRenderMode(GL_SELECT);
  glInitNames();
  glPushName(0);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluPickMatrix(x, y, size, size, viewport);
  glOrtho(0, kSize, 0, kSize, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadName(kLeft);
  glRecti(0, 0, 20, 20);
  glLoadName(kRight);
  glRecti(20, 0, 40, 20);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  GLint hits = glRenderMode(GL_RENDER);
  std::vector<GLuint> names;
  for (GLint i = 0, at = 0; i < hits; ++i) {
    GLuint count = buffer[at];
    names.insert(names.end(), &buffer[at + 3], &buffer[at + 3 + count]);
    at += 3 + static_cast<GLint>(count);
  }
  return names;
}

// Calls list in selection mode under name: the hit count, and the first
// record's name in *first.
GLint CallInSelection(GLuint list, GLuint name, GLuint* first) {
  GLuint names[16] = {};
  glSelectBuffer(16, names);
  glRenderMode(GL_SELECT);
  glInitNames();
  glPushName(name);
  glCallList(list);
  const GLint hits = glRenderMode(GL_RENDER);
  *first = names[3];
  return hits;
}

// Calls list in feedback mode: the values that came back.
std::vector<GLfloat> CallInFeedback(GLuint list, GLenum type, size_t room) {
  std::vector<GLfloat> feedback(room);
  glFeedbackBuffer(static_cast<GLsizei>(room), type, feedback.data());
  glRenderMode(GL_FEEDBACK);
  glCallList(list);
  const GLint n = glRenderMode(GL_RENDER);
  feedback.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return feedback;
}

TEST_F(PickingTest, SelectionNamesWhatIsUnderThePickSquare) {
  struct Case {
    int x, y, size;  // GL window coordinates
    std::vector<GLuint> names;
  } cases[] = {
      {10, 10, 2, {kLeft}},
      {30, 10, 2, {kRight}},
      {20, 10, 4, {kLeft, kRight}},
      {10, 30, 2, {}},  // above both
  };
  for (const Case& c : cases) EXPECT_EQ(c.names, Pick(c.x, c.y, c.size)) << c.x << "," << c.y;
}

TEST_F(PickingTest, FeedbackGivesWindowCoordinates) {
  GLfloat buffer[64] = {};
  glFeedbackBuffer(64, GL_3D, buffer);
  glRenderMode(GL_FEEDBACK);
  glPassThrough(7);
  glBegin(GL_TRIANGLES);
  glVertex3f(5, 5, 0);
  glVertex3f(35, 5, 0.5f);
  glVertex3f(20, 35, -0.5f);
  glEnd();
  GLint count = glRenderMode(GL_RENDER);
  const GLfloat expected[] = {GL_PASS_THROUGH_TOKEN, 7, GL_POLYGON_TOKEN, 3,
                              5, 5, 0.5f, 35, 5, 0.25f, 20, 35, 0.75f};  // depth = (1 - z) / 2
  ASSERT_EQ(13, count);
  for (int i = 0; i < count; ++i) EXPECT_FLOAT_EQ(expected[i], buffer[i]) << i;
}

void CALLBACK TessError(GLenum error) { ADD_FAILURE() << gluErrorString(error); }

TEST_F(PickingTest, GluTessellatorFillsAnOutlineWithAHole) {
  // A 30 x 30 square with a 10 x 10 hole, counter-clockwise outside and clockwise inside.
  GLdouble outline[][3] = {{5, 5, 0}, {35, 5, 0}, {35, 35, 0}, {5, 35, 0}};
  GLdouble hole[][3] = {{15, 15, 0}, {15, 25, 0}, {25, 25, 0}, {25, 15, 0}};
  GLUtesselator* tess = gluNewTess();
  gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&glBegin));
  gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(&glVertex3dv));
  gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&glEnd));
  gluTessCallback(tess, GLU_TESS_ERROR, reinterpret_cast<_GLUfuncptr>(&TessError));
  gluTessProperty(tess, GLU_TESS_BOUNDARY_ONLY, GL_FALSE);
  GLfloat buffer[1024];
  glFeedbackBuffer(1024, GL_2D, buffer);
  glRenderMode(GL_FEEDBACK);
  gluTessBeginPolygon(tess, nullptr);
  for (auto* contour : {outline, hole}) {
    gluTessBeginContour(tess);
    for (int i = 0; i < 4; ++i) gluTessVertex(tess, contour[i], contour[i]);
    gluTessEndContour(tess);
  }
  gluTessEndPolygon(tess);
  GLint count = glRenderMode(GL_RENDER);
  gluDeleteTess(tess);
  // Eight triangles cover the 800 square pixels of the ring; none lies in the hole.
  int triangles = 0;
  double area = 0;
  for (GLint i = 0; i < count;) {
    ASSERT_EQ(GL_POLYGON_TOKEN, static_cast<int>(buffer[i]));
    ASSERT_EQ(3, static_cast<int>(buffer[i + 1]));
    const GLfloat* v = &buffer[i + 2];
    area += 0.5 * std::abs((v[2] - v[0]) * (v[5] - v[1]) - (v[4] - v[0]) * (v[3] - v[1]));
    double cx = (v[0] + v[2] + v[4]) / 3, cy = (v[1] + v[3] + v[5]) / 3;
    EXPECT_FALSE(cx > 15 && cx < 25 && cy > 15 && cy < 25) << "centroid " << cx << "," << cy;
    ++triangles;
    i += 8;
  }
  EXPECT_EQ(8, triangles);
  EXPECT_DOUBLE_EQ(800, area);
}

}  // namespace

// A slab as the plates draw one: two polygons, then its sides as quads, in
// one display list, its vertex run ended between the two.
TEST_F(PickingTest, AListOfPolygonsThenQuadsIsCalledInSelectionAndFeedbackMode) {
  const GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  const double corners[4][2] = {{5, 5}, {15, 5}, {15, 15}, {5, 15}};
  for (double z : {0.0, -0.5}) {
    glBegin(GL_POLYGON);
    for (const auto& c : corners) glVertex3d(c[0], c[1], z);
    glEnd();
  }
  qz::gl::EndVertexRun();
  for (int i = 0; i < 4; ++i) {
    const auto& a = corners[i];
    const auto& b = corners[(i + 1) % 4];
    glBegin(GL_QUADS);
    glVertex3d(a[0], a[1], 0.0);
    glVertex3d(b[0], b[1], 0.0);
    glVertex3d(b[0], b[1], -0.5);
    glVertex3d(a[0], a[1], -0.5);
    glEnd();
  }
  glEndList();

  GLuint first = 0;
  EXPECT_EQ(1, CallInSelection(list, kLeft, &first)) << "one hit record";
  EXPECT_EQ(kLeft, first);
  EXPECT_FALSE(CallInFeedback(list, GL_3D, 4096).empty()) << "the slab's faces come back";
  glDeleteLists(list, 1);
}

namespace {

// A display list as the bolt groups and the plates with holes compile one:
// circles as line loops, then a tessellated ring with round holes; each
// primitive ends its vertex run. Called in selection and in feedback mode.
TEST_F(PickingTest, ListsOfLoopsAndTessellatedPiecesAreCalledInSelectionAndFeedbackMode) {
  auto circle = [](double cx, double cy, double r, int n, double z) {
    std::vector<std::vector<GLdouble>> points;
    for (int i = 0; i < n; ++i) {
      const double a = 2 * M_PI * i / n;
      points.push_back({cx + r * std::cos(a), cy + r * std::sin(a), z});
    }
    return points;
  };
  auto* end = &qz::gl::EndPrimitiveAndRun;  // with glEnd the playback crashes
  const GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  for (int k = 0; k < 8; ++k) {
    for (double z : {0.0, -0.5}) {
      glBegin(GL_LINE_LOOP);
      for (const auto& p : circle(8 + 3 * k, 8, 1, 6, z)) glVertex3dv(p.data());
      end();
    }
  }
  GLUtesselator* tess = gluNewTess();
  gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&glBegin));
  gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(&glVertex3dv));
  gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(end));
  std::vector<std::vector<std::vector<GLdouble>>> contours{{{5, 5, 0}, {35, 5, 0}, {35, 35, 0}, {5, 35, 0}}};
  for (double x : {12.0, 28.0}) {
    for (double y : {12.0, 28.0}) {
      auto c = circle(x, y, 3, 16, 0);
      contours.emplace_back(c.rbegin(), c.rend());
    }
  }
  for (double z : {0.0, -0.5}) {
    gluTessBeginPolygon(tess, nullptr);
    for (auto& contour : contours) {
      gluTessBeginContour(tess);
      for (auto& p : contour) {
        p[2] = z;
        gluTessVertex(tess, p.data(), p.data());
      }
      gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
  }
  gluDeleteTess(tess);
  glEndList();

  GLuint first = 0;
  EXPECT_EQ(1, CallInSelection(list, kLeft, &first)) << "one hit record";
  EXPECT_EQ(kLeft, first);
  EXPECT_FALSE(CallInFeedback(list, GL_3D, 1 << 16).empty()) << "the loops and the ring come back";
  glDeleteLists(list, 1);
}

}  // namespace

namespace {

// Sequences of primitives that Mesa crashes on when their list is played
// back in selection or feedback mode unless each primitive ends its run: any
// three or more runs of mixed modes (after it merges neighbours of one mode),
// and three or more line loops. Pairs alone play back; so do long runs of one
// mode. Each sequence here is compiled with its runs ended, then called in
// both modes, and must give one hit and every primitive's feedback.
TEST_F(PickingTest, MixedPrimitivesEndingTheirRunsAreCalledInSelectionAndFeedbackMode) {
  struct Case {
    std::vector<GLenum> modes;
    const char* what;
  } cases[] = {
      {{GL_POLYGON, GL_POLYGON, GL_QUADS}, "a slab's faces, then a side"},
      {{GL_QUADS, GL_POLYGON, GL_QUADS}, "a side between faces"},
      {{GL_LINE_LOOP, GL_LINE_LOOP, GL_LINE_LOOP}, "three loops"},
      {{GL_TRIANGLES, GL_TRIANGLE_FAN, GL_TRIANGLES}, "a tessellator's pieces"},
      {{GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN, GL_TRIANGLE_STRIP}, "a tessellator's strips and fans"},
      {{GL_TRIANGLE_FAN, GL_QUAD_STRIP, GL_TRIANGLE_FAN}, "a filled sphere's caps and stacks"},
      {{GL_LINES, GL_POINTS, GL_LINES}, "a point between lines"},
      {{GL_LINE_LOOP, GL_LINES, GL_LINE_LOOP}, "loops and lines"},
      {{GL_POINTS, GL_QUADS, GL_POINTS}, "points around a face"},
  };
  // A square of four vertices as each mode draws one; the pieces each mode
  // gives back (a reset of the line stipple counts as a line).
  auto pieces = [](GLenum mode) {
    switch (mode) {
      case GL_POINTS: return std::vector<int>{GL_POINT_TOKEN, GL_POINT_TOKEN, GL_POINT_TOKEN, GL_POINT_TOKEN};
      case GL_LINES: return std::vector<int>{GL_LINE_TOKEN, GL_LINE_TOKEN};
      case GL_LINE_LOOP: return std::vector<int>{GL_LINE_TOKEN, GL_LINE_TOKEN, GL_LINE_TOKEN, GL_LINE_TOKEN};
      case GL_TRIANGLES: return std::vector<int>{GL_POLYGON_TOKEN};
      default: return std::vector<int>{GL_POLYGON_TOKEN, GL_POLYGON_TOKEN};  // as two triangles
    }
  };
  const double fan[4][2] = {{5, 5}, {15, 5}, {15, 15}, {5, 15}};      // fans, polygons, quads, loops
  const double strip[4][2] = {{5, 5}, {15, 5}, {5, 15}, {15, 15}};    // strips
  for (const Case& c : cases) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    std::vector<int> expected;
    for (GLenum mode : c.modes) {
      const bool stripped = mode == GL_TRIANGLE_STRIP || mode == GL_QUAD_STRIP;
      const int count = mode == GL_TRIANGLES ? 3 : 4;
      glBegin(mode);
      for (int i = 0; i < count; ++i) glVertex2dv(stripped ? strip[i] : fan[i]);
      qz::gl::EndPrimitiveAndRun();
      for (int token : pieces(mode)) expected.push_back(token);
    }
    glEndList();

    GLuint first = 0;
    EXPECT_EQ(1, CallInSelection(list, kLeft, &first)) << c.what;
    EXPECT_EQ(kLeft, first) << c.what;

    const std::vector<GLfloat> feedback = CallInFeedback(list, GL_2D, 1024);
    const GLint count = static_cast<GLint>(feedback.size());
    std::vector<int> tokens;
    for (GLint i = 0; i < count;) {
      const int token = static_cast<int>(feedback[static_cast<size_t>(i)]);
      tokens.push_back(token == GL_LINE_RESET_TOKEN ? GL_LINE_TOKEN : token);
      const int vertices = token == GL_POLYGON_TOKEN ? static_cast<int>(feedback[static_cast<size_t>(i) + 1]) :
                           token == GL_POINT_TOKEN   ? 1 : 2;
      i += (token == GL_POLYGON_TOKEN ? 2 : 1) + 2 * vertices;  // GL_2D: x and y
    }
    EXPECT_EQ(expected, tokens) << c.what;
    glDeleteLists(list, 1);
  }
}

}  // namespace

namespace {

// gluSphere's filled caps and stacks in one list crash the same playback;
// the sphere the entities compile instead comes back whole in both modes.
TEST_F(PickingTest, ASolidSphereInAListIsCalledInSelectionAndFeedbackMode) {
  const GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glPushMatrix();
  glTranslated(20, 20, 0);
  glScaled(1, 1, 0.05);  // within the depth range
  qz::gl::SolidSphere(10, 16, 8);
  glPopMatrix();
  glEndList();

  GLuint first = 0;
  EXPECT_EQ(1, CallInSelection(list, kRight, &first));
  EXPECT_EQ(kRight, first);

  const std::vector<GLfloat> feedback = CallInFeedback(list, GL_2D, 1 << 16);
  const GLint count = static_cast<GLint>(feedback.size());
  ASSERT_GT(count, 0);
  // Every vertex on the outline's disc, the disc's extremes reached.
  double lo[2] = {1e9, 1e9}, hi[2] = {-1e9, -1e9};
  for (GLint i = 0; i < count;) {
    ASSERT_EQ(GL_POLYGON_TOKEN, static_cast<int>(feedback[static_cast<size_t>(i)]));
    const int n = static_cast<int>(feedback[static_cast<size_t>(i) + 1]);
    for (int k = 0; k < n; ++k) {
      const double x = feedback[static_cast<size_t>(i + 2 + 2 * k)], y = feedback[static_cast<size_t>(i + 3 + 2 * k)];
      EXPECT_LE(std::hypot(x - 20, y - 20), 10 + 1e-3);
      lo[0] = std::min(lo[0], x), lo[1] = std::min(lo[1], y);
      hi[0] = std::max(hi[0], x), hi[1] = std::max(hi[1], y);
    }
    i += 2 + 2 * n;
  }
  for (int a = 0; a < 2; ++a) {
    EXPECT_NEAR(10, lo[a], 1e-3) << a;
    EXPECT_NEAR(30, hi[a], 1e-3) << a;
  }
  glDeleteLists(list, 1);
}

}  // namespace
