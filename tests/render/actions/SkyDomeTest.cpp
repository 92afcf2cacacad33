// CSkyDome: the clamped divisions and their counts, the dome's span and
// height with the view's arguments, and the drawing through OpenGL feedback.
#include "render/actions/SkyDome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tests/support/GlWindow.h"

namespace {

// With n divisions the mesh has (n + 1)² vertices and 6 n² indices: 16 gives 17² = 289 and 6 * 256
// = 1536. Indices are 16-bit, so 255 is the largest n that fits, with 256² = 65536 vertices
// numbered up to 65535. Values below 1 count as 1.
TEST(SkyDome, DivisionsAreClampedSoThatEveryIndexFits) {
  const struct {
    int divisions;
    int vertices;
    int indices;
  } cases[] = {{0, 4, 6}, {-5, 4, 6}, {1, 4, 6}, {16, 289, 1536}, {255, 65536, 390150}, {256, 65536, 390150}};
  for (const auto& c : cases) {
    CSkyDome dome;
    EXPECT_EQ(c.indices, dome.Create(c.divisions, 1.0f, 4.0f, 1.0f, 1.0f)) << c.divisions;
    EXPECT_EQ(c.vertices, dome.m_nVertexCount) << c.divisions;
    EXPECT_EQ(c.indices, dome.m_nIndexCount) << c.divisions;
    int largest = 0;
    for (int i = 0; i < dome.m_nIndexCount; ++i) largest = std::max<int>(largest, dome.m_pIndices[i]);
    // Equality checks two things: no index points past the vertices, and the last vertex is used.
    EXPECT_EQ(c.vertices - 1, largest) << c.divisions;
  }
  // Equal counts would not show that the meshes agree, so the clamped 256 is compared with 255
  // byte by byte.
  CSkyDome d255, d256;
  d255.Create(255, 1.0f, 4.0f, 1.0f, 1.0f);
  d256.Create(256, 1.0f, 4.0f, 1.0f, 1.0f);
  EXPECT_EQ(0, std::memcmp(d255.m_pVertices.get(), d256.m_pVertices.get(), 65536 * sizeof(CSkyDome::VERTEX)));
  EXPECT_EQ(0, std::memcmp(d255.m_pIndices.get(), d256.m_pIndices.get(), 390150 * sizeof(WORD)));
}

TEST(SkyDome, TheViewsDomeSpansTwoRootFifteenAndRisesToTwice) {
  const float s = 1000.0f;
  CSkyDome dome;
  dome.Create(16, s, 4 * s, 1.0f, 1.0f);
  EXPECT_EQ(s, dome.m_fInnerRadius);
  const CSkyDome::VERTEX& first = dome.m_pVertices[0];
  const CSkyDome::VERTEX& last = dome.m_pVertices[288];
  // There are 17 vertices to a row, so row 8, column 8 is vertex 144, the middle of 0 to 288.
  const CSkyDome::VERTEX& centre = dome.m_pVertices[8 * 17 + 8];
  // Half the span is the root of (4s)² - s², that is √15 s or about 3873 for s = 1000.
  const double span = 2 * std::sqrt(15.0) * s;
  EXPECT_NEAR(span, last.x - first.x, span * 1e-6);
  EXPECT_NEAR(span, last.y - first.y, span * 1e-6);
  EXPECT_EQ(0.0f, centre.x);
  EXPECT_EQ(0.0f, centre.y);
  EXPECT_EQ(2 * s, centre.z);
  // At a corner x² + y² is 30 s², and divided by 4s that is a drop of 7.5 s: from 2000 at the
  // centre down to -5500.
  EXPECT_NEAR(2 * s - 2 * 15 * s / 4, first.z, s * 1e-5) << "the corners lie below";
  EXPECT_EQ(0.0f, first.u);
  EXPECT_EQ(1.0f, first.v);
  EXPECT_EQ(1.0f, last.u);
  EXPECT_EQ(0.0f, last.v);
  // The first cell's two triangles.
  const std::vector<WORD> cell(dome.m_pIndices.get(), dome.m_pIndices.get() + 6);
  // Vertices 0 and 1 begin the first row, 17 and 18 the second. The two triangles share the
  // diagonal from 1 to 17.
  EXPECT_EQ(cell, (std::vector<WORD>{0, 1, 17, 1, 18, 17}));
  // Building again replaces the mesh.
  EXPECT_EQ(6, dome.Create(1, 1.0f, 2.0f, 3.0f, 2.0f));
  // One division leaves four vertices, and the last one's u is the fourth argument, the number of
  // texture repeats across.
  EXPECT_EQ(3.0f, dome.m_pVertices[3].u);
}

// Render draws 6 n² vertices in index order, moved by the offset, white,
// with their texture coordinates, and leaves lighting off.
TEST(SkyDome, RenderThroughFeedback) {
  const int n = 3;
  CSkyDome dome;
  dome.Create(n, 100.0f, 400.0f, 2.0f, 1.0f);
  qztest::GlWindow w(200, 200);
  ASSERT_TRUE(w.MakeCurrent());
  // Far larger than the dome, whose coordinates stay within about 550 here. Nothing is clipped, so
  // feedback returns the triangles whole.
  const double big = 4000.0;
  glViewport(0, 0, 200, 200);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-big, big, -big, big, -big, big);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Lighting on and a colour other than white, so that Render's own settings show in the results.
  glEnable(GL_LIGHTING);
  glColor3f(0.2f, 0.3f, 0.4f);

  std::vector<GLfloat> buffer(6 * n * n * 16);
  // OpenGL needs the buffer before feedback mode is entered.
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
  glRenderMode(GL_FEEDBACK);
  const float dx = 10, dy = -20, dz = 30;
  EXPECT_EQ(1, dome.Render(dx, dy, dz));
  // Leaving feedback mode returns the number of values written, or a negative number if the buffer
  // was too small.
  const GLint used = glRenderMode(GL_RENDER);
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));

  // A triangle takes a token, a vertex count and three vertices of 11 values (x, y, z, four of
  // colour, four of texture), 35 in all. For n = 3 that is 18 * 35 = 630, within the buffer's 864.
  ASSERT_EQ(6 * n * n / 3 * (2 + 3 * 11), used);
  int vertex = 0;
  for (GLint at = 0; at < used;) {
    ASSERT_EQ(static_cast<GLfloat>(GL_POLYGON_TOKEN), buffer[at++]);
    ASSERT_EQ(3.0f, buffer[at++]);
    for (int k = 0; k < 3; ++k, ++vertex, at += 11) {
      const CSkyDome::VERTEX& p = dome.m_pVertices[dome.m_pIndices[vertex]];
      const GLfloat* f = &buffer[at];
      // Undoes the viewport and projection: 200 pixels cover -4000 to 4000, so pixel 100 is 0. The
      // offset is subtracted, so dx = 10 moves the dome by -10.
      EXPECT_NEAR(p.x - dx, (f[0] / 100.0 - 1.0) * big, 0.05) << vertex;
      EXPECT_NEAR(p.y - dy, (f[1] / 100.0 - 1.0) * big, 0.05) << vertex;
      EXPECT_NEAR(p.z - dz, (1.0 - 2.0 * f[2]) * big, 0.05) << vertex;
      for (int c = 3; c < 7; ++c) EXPECT_EQ(1.0f, f[c]) << vertex;
      EXPECT_FLOAT_EQ(p.u, f[7]);
      EXPECT_FLOAT_EQ(p.v, f[8]);
    }
  }
  EXPECT_EQ(6 * n * n, vertex);
  // The context is released before the window that owns it is destroyed at the end of the scope.
  wglMakeCurrent(nullptr, nullptr);
}

}  // namespace
