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

// Mesa plays a vertex run that mixes modes back wrongly in selection and
// feedback mode, or crashes on it (VertexRun.h). Each sequence here is
// compiled as the entities' drawings compile theirs, primitives of one mode
// sharing a run and the run ended (kEnd) where the mode changes, after line
// loops and where the drawing ends; called in both modes it must give one
// hit and every primitive's feedback.
const GLenum kEnd = 0xFFFF;

struct Primitive {
  GLenum mode;
  int vertices;
};

// n vertices as the mode draws them, inside the window: points round a
// circle for points, loops, fans and polygons; pairs, triples and squares
// side by side for lines, triangles and quads; a zigzag for the strips.
void Emit(const Primitive& p) {
  glBegin(p.mode);
  const int n = p.vertices;
  for (int i = 0; i < n; ++i) {
    double x = 0, y = 0;
    const double a = 2 * M_PI * i / n;
    switch (p.mode) {
      case GL_LINES: x = 2 + 36.0 * (i / 2) / (n / 2), y = 4 + 8 * (i % 2); break;
      case GL_TRIANGLES: {
        const double step = 36.0 / (n / 3);
        x = 2 + step * (i / 3) + (i % 3 == 1 ? step / 2 : 0), y = 4 + (i % 3 == 2 ? 8 : 0);
        break;
      }
      case GL_QUADS: {
        const int k = i % 4;
        const double step = 36.0 / (n / 4);
        x = 2 + step * (i / 4) + (k == 1 || k == 2 ? step / 2 : 0), y = 4 + (k >= 2 ? 8 : 0);
        break;
      }
      case GL_LINE_STRIP: case GL_TRIANGLE_STRIP: case GL_QUAD_STRIP:
        x = 2 + 36.0 * (i / 2) / (n / 2), y = 4 + 8 * (i % 2);
        break;
      default: x = 20 + 15 * std::cos(a), y = 20 + 15 * std::sin(a); break;
    }
    glNormal3d(0, 0, 1);
    glVertex2d(x, y);
  }
  glEnd();
}

// What feedback gives back for a primitive (a reset of the line stipple
// counts as a line; polygons and quads come back as triangles).
std::vector<int> Pieces(const Primitive& p) {
  const int n = p.vertices;
  int count = 0, token = GL_POLYGON_TOKEN;
  switch (p.mode) {
    case GL_POINTS: count = n, token = GL_POINT_TOKEN; break;
    case GL_LINES: count = n / 2, token = GL_LINE_TOKEN; break;
    case GL_LINE_STRIP: count = n - 1, token = GL_LINE_TOKEN; break;
    case GL_LINE_LOOP: count = n, token = GL_LINE_TOKEN; break;
    case GL_TRIANGLES: count = n / 3; break;
    case GL_QUADS: count = n / 4 * 2; break;
    default: count = n - 2; break;  // strips, fans, polygons
  }
  return std::vector<int>(static_cast<size_t>(count), token);
}

TEST_F(PickingTest, RunsOfOneModeAreCalledInSelectionAndFeedbackMode) {
  struct Case {
    std::vector<Primitive> primitives;
    const char* what;
  } cases[] = {
      {{{GL_POLYGON, 4}, {kEnd, 0}, {GL_POLYGON, 4}, {kEnd, 0}, {GL_QUADS, 4}, {kEnd, 0}}, "every primitive ended"},
      {{{GL_LINE_LOOP, 4}, {kEnd, 0}, {GL_LINE_LOOP, 4}, {kEnd, 0}, {GL_LINE_LOOP, 4}, {kEnd, 0}}, "loops ended"},
      {{{GL_TRIANGLE_STRIP, 6}, {kEnd, 0}, {GL_TRIANGLE_FAN, 5}, {kEnd, 0}, {GL_TRIANGLES, 6}, {kEnd, 0}},
       "a tessellator's pieces"},
      {{{GL_QUADS, 72}, {kEnd, 0}}, "a member's body: caps and sides as one primitive"},
      {{{GL_LINES, 78}, {kEnd, 0}, {GL_LINE_LOOP, 5}, {kEnd, 0}, {GL_LINE_LOOP, 5}, {kEnd, 0}},
       "a member's outline, then its cutbacks' loops"},
      {{{GL_TRIANGLE_FAN, 17}, {GL_TRIANGLE_FAN, 17}, {kEnd, 0}, {GL_QUADS, 64}, {kEnd, 0}},
       "a round bar: the caps' fans, then the sides"},
      {{{GL_TRIANGLE_FAN, 17}, {GL_TRIANGLE_FAN, 17}, {kEnd, 0}, {GL_QUADS, 64}, {kEnd, 0}, {GL_TRIANGLE_FAN, 17},
        {GL_TRIANGLE_FAN, 17}, {kEnd, 0}, {GL_QUADS, 64}, {kEnd, 0}},
       "two round pieces of a curved member"},
      {{{GL_POLYGON, 4}, {GL_POLYGON, 4}, {kEnd, 0}, {GL_QUADS, 16}}, "a plate: its faces, then its sides"},
      {{{GL_POLYGON, 9}, {GL_POLYGON, 9}, {GL_POLYGON, 5}, {GL_POLYGON, 5}, {GL_POLYGON, 5}, {GL_POLYGON, 5}},
       "a bolt's prism"},
      {{{GL_LINES, 2}, {GL_LINE_STRIP, 5}, {GL_LINES, 2}, {GL_LINE_STRIP, 9}, {kEnd, 0}}, "text strokes"},
      {{{GL_TRIANGLE_FAN, 10}, {GL_TRIANGLE_FAN, 10}, {kEnd, 0}, {GL_QUAD_STRIP, 18}, {GL_QUAD_STRIP, 18},
        {kEnd, 0}},
       "a filled sphere: the caps' fans, then the stacks' strips"},
  };
  for (const Case& c : cases) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    std::vector<int> expected;
    for (const Primitive& p : c.primitives) {
      if (p.mode == kEnd) {
        qz::gl::EndVertexRun();
        continue;
      }
      Emit(p);
      for (int token : Pieces(p)) expected.push_back(token);
    }
    glEndList();

    GLuint first = 0;
    EXPECT_EQ(1, CallInSelection(list, kLeft, &first)) << c.what;
    EXPECT_EQ(kLeft, first) << c.what;

    const std::vector<GLfloat> feedback = CallInFeedback(list, GL_2D, 1 << 14);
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
