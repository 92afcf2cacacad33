// The extruded polygon's hole drawing on an OSMesa context: the slots it
// hands the GLU tessellator, and the hole walls and rings it draws, read
// back through the feedback buffer.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <set>
#include <utility>
#include <vector>

#include "frame/exchange/drawing/QzObPolyExtrudeRender.h"
#include "support/ExpectVector.h"
#include "support/GlWindow.h"
#include "support/TokenFeedback.h"

namespace {

using qztest::ExpectNear;

const double kPi = 3.141592653589793;

void CALLBACK TessError(GLenum error) { ADD_FAILURE() << "GLU: " << gluErrorString(error); }

// What the tessellator handed back at gluTessEndPolygon: every vertex's data
// pointer with the point it held then, and the data pointers of combined
// vertices.
struct Recorder {
  std::vector<std::pair<const double*, CVector>> vertices;
  std::vector<const double*> combined;
  std::deque<std::array<double, 3>> made;
};

void CALLBACK OnVertex(void* data, void* polygon) {
  const double* p = static_cast<const double*>(data);
  static_cast<Recorder*>(polygon)->vertices.emplace_back(p, CVector(p[0], p[1], p[2]));
}

void CALLBACK OnCombine(GLdouble coords[3], void* data[4], GLfloat[4], void** out, void* polygon) {
  Recorder* r = static_cast<Recorder*>(polygon);
  for (int k = 0; k < 4; ++k) {
    if (data[k] != nullptr) r->combined.push_back(static_cast<const double*>(data[k]));
  }
  r->made.push_back({coords[0], coords[1], coords[2]});
  *out = r->made.back().data();
}

class PolyExtrudeDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w_.MakeCurrent());
    glViewport(0, 0, 100, 100);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 100, 0, 100, -50, 50);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    tess_ = gluNewTess();
    gluTessCallback(tess_, GLU_TESS_ERROR, reinterpret_cast<_GLUfuncptr>(&TessError));
  }
  void TearDown() override {
    gluDeleteTess(tess_);
    wglMakeCurrent(nullptr, nullptr);
  }

  void Record() {
    gluTessCallback(tess_, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&OnVertex));
    gluTessCallback(tess_, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&OnCombine));
  }

  // One polygon: a square outer contour about the holes, then the object's.
  template <class Draw>
  void Tessellate(Recorder& r, Draw draw) {
    static GLdouble outer[4][3] = {{-3, -2, 0}, {3, -2, 0}, {3, 2, 0}, {-3, 2, 0}};
    gluTessBeginPolygon(tess_, &r);
    gluTessBeginContour(tess_);
    for (GLdouble* p : outer) gluTessVertex(tess_, p, p);
    draw();
    gluTessEndContour(tess_);
    gluTessEndPolygon(tess_);
  }

  qztest::GlWindow w_{100, 100};
  GLUtesselator* tess_ = nullptr;
};

// Two points below and the same two one higher.
CQzObPolyExtrudeRender TwoPointPlate() {
  CQzObPolyExtrudeRender o;
  o.GetvArr(0).Add(CVector(0, 0, 0));
  o.GetvArr(0).Add(CVector(2, 0, 0));
  o.GetvArr(1).Add(CVector(0, 0, 1));
  o.GetvArr(1).Add(CVector(2, 0, 1));
  o.SetHoleRadius(0.25f);
  return o;
}

CVector Slot(const CQzObPolyExtrudeRender& o, int slot) {
  const double* p = o.GetPolygonVertexPointer() + 3 * slot;
  return CVector(p[0], p[1], p[2]);
}

// Every slot from first to last went to the tessellator and was still
// there, unchanged, when it handed the vertices back.
void ExpectSlotsHandedBack(const Recorder& r, const CQzObPolyExtrudeRender& o, int first, int last) {
  for (int s = first; s <= last; ++s) {
    const double* slot = o.GetPolygonVertexPointer() + 3 * s;
    int uses = 0;
    for (const auto& [p, v] : r.vertices) {
      if (p != slot) continue;
      ++uses;
      ExpectNear(v, Slot(o, s));
    }
    for (const double* p : r.combined) uses += p == slot ? 1 : 0;
    EXPECT_GT(uses, 0) << s;
  }
}

TEST_F(PolyExtrudeDraw, HolesGoToTheTessellatorBottomInOrderTopReversed) {
  Record();
  CQzObPolyExtrudeRender o = TwoPointPlate();
  const CVector origin(1, 0, 0);
  CVector ring[4];
  Recorder bottom;
  Tessellate(bottom, [&] { o.DrawPolygonHole(tess_, 1, origin, 99, 4, ring); });
  // The extrusion runs along z: the ring starts along (0, 1, 0) x z = x.
  const CVector expectedRing[4] = {{0.25, 0, 0}, {0, 0.25, 0}, {-0.25, 0, 0}, {0, -0.25, 0}};
  for (int i = 0; i < 4; ++i) ExpectNear(ring[i], expectedRing[i]);
  ASSERT_EQ(o.m_nPolygonVertex, 4 * 4 * 6);
  for (int i = 0; i < 4; ++i) {
    ExpectNear(Slot(o, i), CVector(-1, 0, 0) + ring[i]);
    ExpectNear(Slot(o, 4 + i), CVector(1, 0, 0) + ring[i]);
  }
  ExpectSlotsHandedBack(bottom, o, 0, 7);

  const double* buffer = o.GetPolygonVertexPointer();
  Recorder top;
  Tessellate(top, [&] { o.DrawPolygonHole(tess_, 0, origin + CVector(0, 0, 1), 0, 4, ring); });
  EXPECT_EQ(o.GetPolygonVertexPointer(), buffer);
  const int order[4] = {0, 3, 2, 1};
  for (int i = 0; i < 4; ++i) {
    ExpectNear(Slot(o, 8 + i), CVector(-1, 0, 0) + ring[order[i]]);
    ExpectNear(Slot(o, 12 + i), CVector(1, 0, 0) + ring[order[i]]);
  }
  ExpectSlotsHandedBack(top, o, 8, 15);
}

TEST_F(PolyExtrudeDraw, SevenPointHolesStepByTwoPiOverSevenAndCirclesByWholeDegrees) {
  CQzObPolyExtrudeRender o = TwoPointPlate();
  CVector ring[7];
  Recorder r;
  Tessellate(r, [&] { o.DrawPolygonHole(tess_, 1, CVector(1, 0, 0), 0, 7, ring); });
  for (int i = 0; i < 7; ++i) {
    const double angle = std::atan2(ring[i].y, ring[i].x);
    EXPECT_NEAR(std::remainder(angle - 2 * kPi * i / 7, 2 * kPi), 0, 1e-12) << i;
  }

  // The circle's ring: 51 degrees a step, so its last point is 54 short of
  // closing.
  const CVector centre(50, 50, 0);
  gluTessBeginPolygon(tess_, nullptr);
  gluTessBeginContour(tess_);
  o.SetPolygonVertexCircle(tess_, 1, centre, 10, 5, CVector(0, 0, 1), 0xFFFFFF, 7);
  gluTessEndContour(tess_);
  gluTessEndPolygon(tess_);
  for (int i = 0; i < 7; ++i) {
    const CVector p = Slot(o, 7 + i) - centre;
    EXPECT_NEAR(p.GetLength(), 10, 1e-9);
    EXPECT_NEAR(std::remainder(std::atan2(p.y, p.x) - 51 * i * kPi / 180, 2 * kPi), 0, 1e-9) << i;
  }
}

TEST_F(PolyExtrudeDraw, AShortBufferIsReplacedBeforeTheHolesAreWritten) {
  CQzObPolyExtrudeRender o;
  for (int side = 0; side < 2; ++side) {
    for (double x : {10.0, 20.0, 30.0, 40.0}) o.GetvArr(side).Add(CVector(x, 10, side * 0.5));
  }
  o.SetHoleRadius(1);
  o.MakeVertex();
  ASSERT_EQ(o.m_nPolygonVertex, 3 * 8);
  CVector ring[8];
  Recorder r;
  Tessellate(r, [&] { o.DrawPolygonHole(tess_, 1, CVector(25, 10, 0), 0, 8, ring); });
  ASSERT_EQ(o.m_nPolygonVertex, 8 * 8 * 6);
  ExpectNear(Slot(o, 31), CVector(15, 0, 0) + ring[7]);
  const double* buffer = o.GetPolygonVertexPointer();
  Tessellate(r, [&] { o.DrawPolygonHole(tess_, 0, CVector(25, 10, 0.5), 0, 8, ring); });
  EXPECT_EQ(o.GetPolygonVertexPointer(), buffer);
  ExpectNear(Slot(o, 32 + 31), CVector(15, 0, 0) + ring[1]);

  // A top drawn first makes its own buffer.
  CQzObPolyExtrudeRender fresh(&o);
  Tessellate(r, [&] { fresh.DrawPolygonHole(tess_, 0, CVector(25, 10, 0.5), 0, 8, ring); });
  EXPECT_EQ(fresh.m_nPolygonVertex, 8 * 8 * 6);
  ExpectNear(Slot(fresh, 32), CVector(-15, 0, 0) + ring[0]);
}

// The window point of a model point under the fixture's projection.
CVector Window(const CVector& p) { return CVector(p.x, p.y, 0.5 - p.z / 100); }

bool Near(const CVector& a, const CVector& b) { return (a - b).GetLength() < 1e-3; }

void ExpectColour(const GLfloat* rgba, DWORD rgb) {
  EXPECT_NEAR(rgba[0], GetRValue(rgb) / 255.0, 1e-6);
  EXPECT_NEAR(rgba[1], GetGValue(rgb) / 255.0, 1e-6);
  EXPECT_NEAR(rgba[2], GetBValue(rgb) / 255.0, 1e-6);
}

TEST_F(PolyExtrudeDraw, CircleDrawsItsWallAndBothRingsInGainedColours) {
  CQzObPolyExtrudeRender o = TwoPointPlate();
  o.MakeVertexCircle(4);
  const DWORD rgb = 0x70 | (0x80 << 8) | (0xC0 << 16);
  // Along y: the ring starts along z x y = -x and turns on to +z.
  const CVector centre(50, 60, 0);
  const std::vector<CVector> nearRing = {{30, 60, 0}, {50, 60, 20}, {70, 60, 0}, {50, 60, -20}};
  std::vector<CVector> farRing;
  for (const CVector& p : nearRing) farRing.push_back(p - CVector(0, 30, 0));

  gluTessBeginPolygon(tess_, nullptr);
  gluTessBeginContour(tess_);
  const auto tokens = qztest::TokenFeedback(
      [&] { o.SetPolygonVertexCircle(tess_, 2, centre, 20, 30, CVector(0, 1, 0), rgb, 4); });
  gluTessEndContour(tess_);
  gluTessEndPolygon(tess_);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  for (int i = 0; i < 4; ++i) ExpectNear(Slot(o, 8 + i), nearRing[i], 1e-12);

  // Mesa hands the strip's quads back as triangles: their corners are the
  // rings' points, every one of them used.
  std::set<int> wallCorners;
  std::vector<std::pair<CVector, CVector>> edges;
  for (const qztest::FedToken& t : tokens) {
    if (t.token == GL_POLYGON_TOKEN) {
      for (const qztest::FedVertex& v : t.v) {
        ExpectColour(v.rgba, CQzObPolyExtrudeRender::RGBGain(rgb, -50));
        int found = -1;
        for (int i = 0; i < 4; ++i) {
          if (Near(v.p, Window(nearRing[i]))) found = i;
          if (Near(v.p, Window(farRing[i]))) found = 4 + i;
        }
        EXPECT_GE(found, 0) << v.p.x << " " << v.p.y << " " << v.p.z;
        wallCorners.insert(found);
      }
    } else {
      ASSERT_EQ(t.token, GL_LINE_TOKEN);
      for (const qztest::FedVertex& v : t.v) ExpectColour(v.rgba, CQzObPolyExtrudeRender::RGBGain(rgb, -100));
      if (!Near(t.v[0].p, t.v[1].p)) edges.emplace_back(t.v[0].p, t.v[1].p);
    }
  }
  EXPECT_EQ(wallCorners, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  // The near ring's loop, then the far ring's, each closed.
  ASSERT_EQ(edges.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    const std::vector<CVector>& ring = i < 4 ? nearRing : farRing;
    EXPECT_TRUE(Near(edges[i].first, Window(ring[i % 4]))) << i;
    EXPECT_TRUE(Near(edges[i].second, Window(ring[(i + 1) % 4]))) << i;
  }
  GLfloat current[4];
  glGetFloatv(GL_CURRENT_COLOR, current);
  ExpectColour(current, rgb);
}

TEST_F(PolyExtrudeDraw, ACircleOutsideTheBufferDrawsNothing) {
  CQzObPolyExtrudeRender none = TwoPointPlate();
  CQzObPolyExtrudeRender o = TwoPointPlate();
  o.MakeVertexCircle(4);  // 32 slots: indexes 0 to 7 of four points
  struct Case {
    CQzObPolyExtrudeRender* object;
    LONG index;
    bool draws;
  } cases[] = {{&o, 7, true}, {&o, 8, false}, {&o, -1, false}, {&none, 0, false}};
  for (const Case& c : cases) {
    glColor3ub(1, 2, 3);
    gluTessBeginPolygon(tess_, nullptr);
    gluTessBeginContour(tess_);
    const auto tokens = qztest::TokenFeedback(
        [&] { c.object->SetPolygonVertexCircle(tess_, c.index, CVector(50, 50, 0), 10, 5, CVector(0, 0, 1), 0xFF, 4); });
    gluTessEndContour(tess_);
    gluTessEndPolygon(tess_);
    EXPECT_EQ(tokens.empty(), !c.draws) << c.index;
    GLfloat current[4];
    glGetFloatv(GL_CURRENT_COLOR, current);
    ExpectColour(current, c.draws ? 0xFF : RGB(1, 2, 3));
  }
}

}  // namespace
