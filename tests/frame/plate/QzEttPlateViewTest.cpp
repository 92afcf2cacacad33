// The plate's display lists read back through the feedback buffer: the
// grating hatch, the simple and the tessellated shaded bodies, the cut
// solid of attached holes, the outlines, texture coordinates, the lighting
// switches and the attribute stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzTexture.h"
#include "frame/plate/QzEttExtrudeSolid.h"
#include "frame/plate/QzEttPlate.h"
#include "support/LineFeedback.h"
#include "support/ModelViews.h"

namespace {

const int kSize = 64;
// The view's centre: drawing coordinates are model coordinates less this.
const CVector kCentre(100, 200, 0);

// A fed vertex back in drawing coordinates: glOrtho(-1, 3, -1, 3, -10, 10)
// on a 64-pixel window.
struct FedVertex {
  CVector p;
  GLfloat rgba[4];
  GLfloat tex[4];
};

struct Fed {
  std::vector<std::vector<FedVertex>> polygons;
  std::vector<std::pair<FedVertex, FedVertex>> lines;
};

FedVertex Read(const GLfloat* v) {
  FedVertex out;
  out.p = CVector(v[0] / 16.0 - 1.0, v[1] / 16.0 - 1.0, (0.5 - v[2]) * 20.0);
  std::copy(v + 3, v + 7, out.rgba);
  std::copy(v + 7, v + 11, out.tex);
  return out;
}

template <class F>
Fed Feedback(F&& draw) {
  std::vector<GLfloat> buffer(1 << 20);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_4D_COLOR_TEXTURE, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint n = glRenderMode(GL_RENDER);
  EXPECT_GE(n, 0) << "feedback buffer overflow";
  Fed fed;
  // GL_4D_COLOR_TEXTURE: x, y, z, w, colour, texture coordinates; the w is
  // dropped so that Read sees x, y, z, colour, texture.
  auto vertex = [&](GLint at) {
    GLfloat v[11];
    v[0] = buffer[at];
    v[1] = buffer[at + 1];
    v[2] = buffer[at + 2];
    std::copy(&buffer[at + 4], &buffer[at + 12], v + 3);
    return Read(v);
  };
  const GLint size = 12;
  for (GLint i = 0; i < n;) {
    const GLint token = static_cast<GLint>(buffer[i]);
    if (token == GL_POLYGON_TOKEN) {
      const GLint count = static_cast<GLint>(buffer[i + 1]);
      std::vector<FedVertex> polygon;
      for (GLint k = 0; k < count; ++k) polygon.push_back(vertex(i + 2 + size * k));
      fed.polygons.push_back(polygon);
      i += 2 + size * count;
    } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      fed.lines.emplace_back(vertex(i + 1), vertex(i + 1 + size));
      i += 1 + 2 * size;
    } else {
      ADD_FAILURE() << "token " << token;
      break;
    }
  }
  return fed;
}

CVectorArray Points(const std::vector<CVector>& points) {
  CVectorArray a;
  for (const CVector& p : points) a.Add(p + kCentre);
  return a;
}

CVectorArray Rect(double x0, double y0, double x1, double y1, double z = 0) {
  return Points({{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}});
}

int g_tessBegins = 0;
void CALLBACK CountingBegin(GLenum mode) {
  ++g_tessBegins;
  glBegin(mode);
}

class PlateViewTest : public ::testing::Test {
 protected:
  PlateViewTest() : views(1, kSize, kSize), m(views.model) {
    m.m_nCurView = 0;
    m.m_View[0].m_rangeModel.Apply(kCentre - CVector(5, 5, 1));
    m.m_View[0].m_rangeModel.Apply(kCentre + CVector(5, 5, 1));
    m.OpenGLRenderStart(0, 0);
    glViewport(0, 0, kSize, kSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 3, -1, 3, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    tess = gluNewTess();
    gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&CountingBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(&glVertex3dv));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&glEnd));
    m.m_View[0].m_pTess = tess;
    g_tessBegins = 0;
  }
  ~PlateViewTest() override {
    m.m_View[0].m_pTess = nullptr;
    gluDeleteTess(tess);
    m.OpenGLRenderEnd(0, 0);
  }

  CQzEttPlate* Plate(const CVectorArray& outline, double thickness = 0.01) {
    auto* p = new CQzEttPlate(&m);
    p->SetArray(outline, thickness, 1);
    m.AddEtt(p, 0, 0);
    return p;
  }
  void Direct(bool on) { m.SetOption(on ? 1 : 0, qz::OPTION_IMMEDIATE_DRAWING); }
  Fed Draw(CQzEttPlate* p, CALL_LIST_TYPE type) {
    Direct(true);
    return Feedback([&] { EXPECT_TRUE(p->ExcuteCallList(type, 0, 0)); });
  }
  static CQzHole RoundHole(double x, double y, double r, CVector normal = CVector(0, 0, 1)) {
    CQzHole h;
    h.SetCircleHole(CVector(x, y, 0) + kCentre, normal, r);
    return h;
  }

  qztest::ModelViews views;
  CQzEttManage& m;
  GLUtesselator* tess = nullptr;
};

bool Horizontal(const std::pair<FedVertex, FedVertex>& l) { return std::fabs(l.first.p.y - l.second.p.y) < 1e-6; }

// ---------------------------------------------------------------------------
// The grating hatch

TEST_F(PlateViewTest, GratingHatchOfAUnitSquare) {
  CQzEttPlate* p = Plate(Rect(0, 0, 1, 1));
  p->SetGrateType(1);
  const Fed fed = Draw(p, CALL_LIST_FACE);
  EXPECT_TRUE(fed.polygons.empty());
  ASSERT_EQ(fed.lines.size(), 20u);
  int along = 0;
  double highest = 0;
  for (const auto& l : fed.lines) {
    // 0.005 above the lower face, which lies at z = -0.005.
    EXPECT_NEAR(l.first.p.z, 0.0, 1e-5);
    EXPECT_NEAR(l.second.p.z, 0.0, 1e-5);
    if (Horizontal(l)) {
      ++along;
      EXPECT_NEAR(l.first.p.x, 0.0, 1e-5);
      EXPECT_NEAR(l.second.p.x, 1.0, 1e-5);
      highest = std::max(highest, l.first.p.y);
    }
  }
  EXPECT_EQ(along, 10);
  EXPECT_NEAR(highest, 1.0, 1e-5) << "the tenth line lies along the upper edge";
}

TEST_F(PlateViewTest, HatchLinesStopAtARoundHole) {
  CQzEttPlate* p = Plate(Rect(0, 0, 1, 1));
  p->SetGrateType(1);
  p->m_arrPlateHole.Add(RoundHole(0.5, 0.5, 0.2));
  const Fed fed = Draw(p, CALL_LIST_FACE);
  // Segments per horizontal line, by its tenth; 3 and 7 pass the circle
  // within rounding and are left out.
  std::vector<std::vector<std::pair<double, double>>> at(11);
  for (const auto& l : fed.lines) {
    if (!Horizontal(l)) continue;
    const int tenth = static_cast<int>(std::lround(l.first.p.y * 10));
    at[tenth].emplace_back(l.first.p.x, l.second.p.x);
  }
  for (int tenth : {1, 2, 8, 9, 10}) EXPECT_EQ(at[tenth].size(), 1u) << tenth;
  for (int tenth : {4, 5, 6}) EXPECT_EQ(at[tenth].size(), 2u) << tenth;
  const auto& at04 = at[4];
  const auto& at05 = at[5];
  ASSERT_EQ(at04.size(), 2u);
  const double half = std::sqrt(0.2 * 0.2 - 0.1 * 0.1);
  EXPECT_NEAR(at04[0].first, 0.0, 1e-5);
  EXPECT_NEAR(at04[0].second, 0.5 - half, 1e-5);
  EXPECT_NEAR(at04[1].first, 0.5 + half, 1e-5);
  EXPECT_NEAR(at04[1].second, 1.0, 1e-5);
  ASSERT_EQ(at05.size(), 2u);
  EXPECT_NEAR(at05[0].second, 0.3, 1e-5);
  EXPECT_NEAR(at05[1].first, 0.7, 1e-5);
}

// Crossings pair left to right as they fall: a vertex counts once for each
// edge that meets it.
TEST_F(PlateViewTest, HatchCrossingsAtVerticesPairAsTheyFall) {
  {
    SCOPED_TRACE("a V: the line through its inner vertex");
    CQzEttPlate* p = Plate(Points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0.5, 0.5, 0}, {0, 1, 0}}));
    p->SetGrateType(1);
    const Fed fed = Draw(p, CALL_LIST_FACE);
    std::vector<std::pair<double, double>> at05, down05;
    for (const auto& l : fed.lines) {
      if (Horizontal(l) && std::fabs(l.first.p.y - 0.5) < 1e-5) at05.emplace_back(l.first.p.x, l.second.p.x);
      if (!Horizontal(l) && std::fabs(l.first.p.x - 0.5) < 1e-5) down05.emplace_back(l.first.p.y, l.second.p.y);
    }
    // Along x: 0, 0.5, 0.5, 1 give two segments meeting at the vertex.
    ASSERT_EQ(at05.size(), 2u);
    EXPECT_NEAR(at05[0].second, 0.5, 1e-5);
    EXPECT_NEAR(at05[1].first, 0.5, 1e-5);
    // Along y the line meets the bottom once and the vertex twice: one
    // segment up to the vertex, the last crossing left unpaired.
    ASSERT_EQ(down05.size(), 1u);
    EXPECT_NEAR(down05[0].first, 0.0, 1e-5);
    EXPECT_NEAR(down05[0].second, 0.5, 1e-5);
  }
  {
    SCOPED_TRACE("a diamond: the line through two corners");
    CQzEttPlate* p = Plate(Points({{0.5, 0, 0}, {1, 0.5, 0}, {0.5, 1, 0}, {0, 0.5, 0}}));
    p->SetGrateType(1);
    const Fed fed = Draw(p, CALL_LIST_FACE);
    int at04 = 0, at05 = 0;
    for (const auto& l : fed.lines) {
      if (!Horizontal(l) || (l.second.p - l.first.p).GetLength() < 1e-6) continue;
      if (std::fabs(l.first.p.y - 0.4) < 1e-5) ++at04;
      if (std::fabs(l.first.p.y - 0.5) < 1e-5) ++at05;
    }
    // 0, 0, 1, 1: each pair joins a corner to itself, so the line through
    // the widest part of the diamond draws nothing of any length.
    EXPECT_EQ(at04, 1);
    EXPECT_EQ(at05, 0);
  }
}

// ---------------------------------------------------------------------------
// Shaded bodies

TEST_F(PlateViewTest, SimpleAndTessellatedPaths) {
  CQzEttPlate* four = Plate(Rect(0, 0, 1, 1));
  Fed fed = Draw(four, CALL_LIST_FACE);
  EXPECT_EQ(g_tessBegins, 0) << "four corners, no holes: the simple path";
  EXPECT_EQ(fed.polygons.size(), 2u * 2 + 4 * 2) << "two polygons and four quads, as triangles";
  for (const auto& t : fed.polygons)
    for (const FedVertex& v : t) EXPECT_NEAR(std::fabs(v.p.z), 0.005, 1e-5);

  four->m_arrPlateHole.Add(RoundHole(0.5, 0.5, 0.1));
  fed = Draw(four, CALL_LIST_FACE);
  EXPECT_GT(g_tessBegins, 0) << "a hole: the tessellator";

  g_tessBegins = 0;
  CQzEttPlate* five = Plate(Points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0.5, 1.5, 0}, {0, 1, 0}}));
  fed = Draw(five, CALL_LIST_FACE);
  EXPECT_GT(g_tessBegins, 0) << "five corners: the tessellator";
  EXPECT_EQ(fed.polygons.size(), 3u + 3 + 5 * 2);

  // Faces that do not pair up draw no body at all.
  g_tessBegins = 0;
  CQzEttPlate* odd = Plate(Rect(0, 0, 1, 1));
  odd->m_arrBottom.RemoveAt(3);
  fed = Draw(odd, CALL_LIST_FACE);
  EXPECT_TRUE(fed.polygons.empty());
  EXPECT_EQ(g_tessBegins, 0);
  fed = Draw(odd, CALL_LIST_LINE);
  EXPECT_EQ(fed.lines.size(), 3u + 4 + 3) << "side edges only where both outlines have the vertex";
}

// The tessellated hole contours with the plate's own outlines: the holes lie
// in the base plane, half a thickness below the working top.
TEST_F(PlateViewTest, HoleContoursOfTheTessellatedPlate) {
  CQzEttPlate* p = Plate(Rect(0, 0, 1, 1), 0.01);
  p->m_arrPlateHole.Add(RoundHole(0.5, 0.5, 0.1));
  const Fed fed = Draw(p, CALL_LIST_FACE);
  std::vector<double> holeZ;
  for (const auto& t : fed.polygons) {
    for (const FedVertex& v : t) {
      if (std::fabs(std::hypot(v.p.x - 0.5, v.p.y - 0.5) - 0.1) < 1e-4) holeZ.push_back(v.p.z);
    }
  }
  ASSERT_FALSE(holeZ.empty());
  int onTop = 0, onBottom = 0, aboveTop = 0;
  for (double z : holeZ) {
    if (std::fabs(z - 0.005) < 1e-5) ++onTop;
    if (std::fabs(z + 0.005) < 1e-5) ++onBottom;
    if (std::fabs(z - 0.015) < 1e-5) ++aboveTop;
  }
  EXPECT_GT(onTop, 0) << "the first contours lie on the top face";
  // The second contours are the first ones moved by the second outline's
  // own normal times the thickness. The working bottom runs as the top does,
  // so its normal points to the top face: they come out a thickness above
  // the top face, not on the bottom face.
  EXPECT_EQ(onBottom, 0);
  EXPECT_GT(aboveTop, 0);
  EXPECT_EQ(onTop + aboveTop, static_cast<int>(holeZ.size()));
}

// ---------------------------------------------------------------------------
// The cut solid in the lists

TEST_F(PlateViewTest, ANullHoleSolidDrawsTheUncutSolid) {
  CQzEttPlate* p = Plate(Rect(0, 0, 1, 1));
  auto* empty = new CQzEttExtrudeSolid(&m);
  m.AddEtt(empty, 0, 0);
  p->AttachHole(empty);
  const Fed fed = Draw(p, CALL_LIST_FACE);
  EXPECT_EQ(p->m_bSolidBuilt, 1);
  EXPECT_EQ(p->GetFaceSize(), 6) << "the solid's faces, not the plate's polygons";
  EXPECT_EQ(fed.polygons.size(), 12u);
  EXPECT_EQ(g_tessBegins, 0);
}

TEST_F(PlateViewTest, AfterDeleteCallListAMovedHoleIsCutAgain) {
  Direct(false);
  CQzEttPlate* p = Plate(Rect(0, 0, 2, 1));
  CVectorArray box = Rect(2.8, 0.4, 3.2, 0.6, -1);
  auto* hole = new CQzEttExtrudeSolid(box, CVector(0, 0, 2));
  hole->m_pManage = &m;
  m.AddEtt(hole, 0, 0);
  p->AttachHole(hole);
  p->CreateCallList(-1);
  EXPECT_NE(p->m_nCallList[0][CALL_LIST_FACE], -1);
  EXPECT_EQ(p->GetFaceSize(), 6) << "the box misses the plate";
  // The solid is kept while the lists stand.
  p->ExcuteCallList(CALL_LIST_FACE, 0, 0);
  EXPECT_EQ(p->GetFaceSize(), 6);
  // Moving an attached hole has its host rebuild: a notch in the long side.
  hole->Move(CVector(-1, 0, 0));
  EXPECT_NE(p->m_nCallList[0][CALL_LIST_FACE], -1);
  EXPECT_EQ(p->GetFaceSize(), 10);
  p->DeleteCallList(-1);
  EXPECT_EQ(p->m_bSolidBuilt, 0);
  EXPECT_EQ(p->m_nCallList[0][CALL_LIST_FACE], -1);
}

TEST_F(PlateViewTest, ListType2AndInvalidPlates) {
  Direct(false);
  CQzEttPlate* p = Plate(Rect(0, 0, 1, 1));
  const Fed fed = Feedback([&] { EXPECT_TRUE(p->ExcuteCallList(static_cast<CALL_LIST_TYPE>(2), 0, 0)); });
  EXPECT_TRUE(fed.polygons.empty());
  EXPECT_TRUE(fed.lines.empty());
  EXPECT_EQ(p->m_nCallList[0][0], -1);
  EXPECT_EQ(p->m_nCallList[0][1], -1);
  CQzEttPlate* invalid = Plate(Points({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
  EXPECT_FALSE(invalid->ExcuteCallList(CALL_LIST_FACE, 0, 0));
  EXPECT_EQ(invalid->m_nCallList[0][0], -1);
  // Every vertex dropped: fewer than 3, nothing built.
  for (LONG i = 0; i < 4; ++i) p->SetAttribType(i, 7);
  EXPECT_FALSE(p->ExcuteCallList(CALL_LIST_FACE, 0, 0));
  EXPECT_EQ(p->m_nCallList[0][0], -1);
}

// ---------------------------------------------------------------------------
// Outlines

TEST_F(PlateViewTest, OutlinesWithTheHoleLoops) {
  CQzEttPlate* p = Plate(Rect(0, 0, 1, 1), 0.02);
  p->m_arrPlateHole.Add(RoundHole(0.5, 0.5, 0.1));
  p->m_arrPlateHole.Add(RoundHole(0.2, 0.2, 0.05, CVector(1, 0, 0)));  // not parallel to the plate
  const Fed fed = Draw(p, CALL_LIST_LINE);
  ASSERT_EQ(fed.lines.size(), 12u + 2 * 16);
  int onTop = 0, onBottom = 0;
  for (size_t i = 12; i < fed.lines.size(); ++i) {
    const CVector a = fed.lines[i].first.p;
    EXPECT_NEAR(std::hypot(a.x - 0.5, a.y - 0.5), 0.1, 1e-4);
    if (std::fabs(a.z - 0.01) < 1e-5) ++onTop;
    if (std::fabs(a.z + 0.01) < 1e-5) ++onBottom;
  }
  EXPECT_EQ(onTop, 16) << "one loop on each face";
  EXPECT_EQ(onBottom, 16);

  // A grating: the hatch 0.005 above the lower face, the top edges moved
  // half a thickness down, one loop per hole, parallel or not, moved along
  // its own normal (a clockwise circle's points to -z: the lower face).
  p->m_arrPlateHole.RemoveAt(1);
  p->SetGrateType(1);
  const Fed grating = Draw(p, CALL_LIST_LINE);
  int hatch = 0, edges = 0, loops = 0;
  for (const auto& l : grating.lines) {
    const CVector a = l.first.p;
    if (std::fabs(a.z + 0.005) < 1e-5) {
      ++hatch;
    } else if (std::fabs(a.z) < 1e-5) {
      ++edges;
    } else if (std::fabs(a.z + 0.01) < 1e-5 && std::fabs(std::hypot(a.x - 0.5, a.y - 0.5) - 0.1) < 1e-4) {
      ++loops;
    } else {
      ADD_FAILURE() << "a line from " << a.x << ", " << a.y << ", " << a.z;
    }
  }
  EXPECT_GE(hatch, 20);
  EXPECT_EQ(edges, 4);
  EXPECT_EQ(loops, 16);
}

// ---------------------------------------------------------------------------
// Texture coordinates: the centred point (x', y') maps to
// ((x' - origin x) / scale x, (origin y - y') / scale y) on both paths.

TEST_F(PlateViewTest, TextureCoordinatesOfBothPaths) {
  m.m_arrTexture.Add(new CQzTexture);
  auto expectMapped = [](const FedVertex& v) {
    EXPECT_NEAR(v.tex[0], (v.p.x - 0.5) / 2.0, 1e-4);
    EXPECT_NEAR(v.tex[1], (0.25 - v.p.y) / 4.0, 1e-4);
  };
  CQzEttPlate* p = Plate(Rect(0, 0, 1, 1));
  p->m_dTextureOriginX = 0.5;
  p->m_dTextureOriginY = 0.25;
  p->m_dTextureScaleX = 2;
  p->m_dTextureScaleY = 4;
  p->m_nAttr4 = 0;
  for (int faceTexture : {1, 0}) {
    SCOPED_TRACE(faceTexture);
    m.m_nSettings12[4] = faceTexture;
    glTexCoord2d(7, 7);
    const Fed fed = Draw(p, CALL_LIST_FACE);
    ASSERT_EQ(fed.polygons.size(), 12u);
    for (size_t t = 0; t < 4; ++t) {
      for (const FedVertex& v : fed.polygons[t]) {
        if (t >= 2 || faceTexture != 0) {
          expectMapped(v);
        } else {
          EXPECT_EQ(v.tex[0], 7.0f) << "the top face gets none with the switch off";
        }
      }
    }
    // The side quads: 0 and 10 at the corners.
    for (size_t t = 4; t < 12; ++t) {
      for (const FedVertex& v : fed.polygons[t]) {
        EXPECT_TRUE(v.tex[0] == 0.0f || v.tex[0] == 10.0f);
        EXPECT_TRUE(v.tex[1] == 0.0f || v.tex[1] == 10.0f);
      }
    }
  }
  m.m_nSettings12[4] = 1;
  CQzEttPlate* five = Plate(Points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0.5, 1.5, 0}, {0, 1, 0}}));
  five->m_dTextureOriginX = 0.5;
  five->m_dTextureOriginY = 0.25;
  five->m_dTextureScaleX = 2;
  five->m_dTextureScaleY = 4;
  const Fed fed = Draw(five, CALL_LIST_FACE);
  ASSERT_GE(fed.polygons.size(), 6u);
  for (size_t t = 0; t < 6; ++t) {
    for (const FedVertex& v : fed.polygons[t]) expectMapped(v);
  }
}

// ---------------------------------------------------------------------------
// Lighting and the attribute stack

TEST_F(PlateViewTest, TheLightingSwitchesTurnLightingOffForTheShadedBody) {
  CQzEttPlate* p = Plate(Rect(0, 0, 1, 1));
  qztest::DarkLighting();  // a lit vertex comes out black, an unlit one white
  for (int off : {-1, 2, 3}) {
    SCOPED_TRACE(off);
    m.m_nSettings12[2] = off == 2 ? 0 : 1;
    m.m_nSettings12[3] = off == 3 ? 0 : 1;
    const Fed fed = Draw(p, CALL_LIST_FACE);
    ASSERT_FALSE(fed.polygons.empty());
    EXPECT_EQ(fed.polygons[0][0].rgba[0], off == -1 ? 0.0f : 1.0f);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "as the caller had it";
  }
}

TEST_F(PlateViewTest, BuiltListsLeaveTheAttributeStackAsItWas) {
  Direct(false);
  CQzEttPlate* p = Plate(Rect(0, 0, 1, 1));
  p->CreateCallList(-1);
  for (int switches : {1, 0}) {
    m.m_nSettings12[2] = switches;
    for (bool lit : {false, true}) {
      SCOPED_TRACE(lit);
      if (lit) {
        glEnable(GL_LIGHTING);
      } else {
        glDisable(GL_LIGHTING);
      }
      GLint before = -1;
      glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &before);
      for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(p->ExcuteCallList(CALL_LIST_FACE, 0, 0));
        EXPECT_TRUE(p->ExcuteCallList(CALL_LIST_LINE, 0, 0));
      }
      GLint after = -1;
      glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &after);
      EXPECT_EQ(after, before);
      EXPECT_EQ(glIsEnabled(GL_LIGHTING), lit ? GL_TRUE : GL_FALSE);
      EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
  }
}

}  // namespace
