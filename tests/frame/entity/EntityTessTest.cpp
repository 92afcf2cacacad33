// Plates through the GLU tessellator, set up as the views set it up (begin,
// vertex and end callbacks glBegin, glVertex3dv and glEnd, no combine
// callback), read back through the feedback buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "frame/entity/QzEntityObj.h"
#include "frame/plate/QzHoleArray.h"
#include "support/GlWindow.h"

namespace {

using qztest::GlWindow;

const int kSize = 100;
// Window depth of model z under glOrtho(..., -10, 10): 0.5 - z / 20.
const double kBottomDepth = 0.5;        // z = 0
const double kTopDepth = 0.25;          // z = 5
const CVector kOrigin(1000, 2000, 0);   // every vertex is drawn minus this

void CALLBACK TessError(GLenum error) { ADD_FAILURE() << "GLU: " << gluErrorString(error); }

struct Polygon {
  std::vector<CVector> v;  // window x, y and depth

  double SignedArea() const {
    double a = 0;
    for (size_t i = 0; i < v.size(); ++i) {
      const CVector& p = v[i];
      const CVector& q = v[(i + 1) % v.size()];
      a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
  }
  CVector Centroid() const {
    CVector c;
    for (const CVector& p : v) c += p;
    return c / static_cast<double>(v.size());
  }
  bool AtDepth(double depth) const {
    for (const CVector& p : v) {
      if (std::abs(p.z - depth) > 1e-6) return false;
    }
    return true;
  }
};

// What a drawing put into the feedback buffer, sorted by depth.
struct Drawing {
  std::vector<Polygon> bottom, top, walls;

  static double Area(const std::vector<Polygon>& polygons) {
    double a = 0;
    for (const Polygon& p : polygons) a += p.SignedArea();
    return a;
  }
  size_t Count() const { return bottom.size() + top.size() + walls.size(); }
};

class EntityTess : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w_.MakeCurrent());
    glViewport(0, 0, kSize, kSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kSize, 0, kSize, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    tess_ = gluNewTess();
    gluTessCallback(tess_, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&glBegin));
    gluTessCallback(tess_, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(&glVertex3dv));
    gluTessCallback(tess_, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&glEnd));
    gluTessCallback(tess_, GLU_TESS_ERROR, reinterpret_cast<_GLUfuncptr>(&TessError));
  }
  void TearDown() override {
    gluDeleteTess(tess_);
    wglMakeCurrent(nullptr, nullptr);
  }

  template <class Draw>
  static Drawing Feedback(Draw draw) {
    std::vector<GLfloat> buffer(1 << 18);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint count = glRenderMode(GL_RENDER);
    EXPECT_GE(count, 0) << "feedback buffer overflow";
    Drawing d;
    for (GLint i = 0; i < count;) {
      if (static_cast<GLint>(buffer[i]) != GL_POLYGON_TOKEN) {
        ADD_FAILURE() << "token " << buffer[i] << " at " << i;
        break;
      }
      Polygon p;
      const int n = static_cast<int>(buffer[i + 1]);
      for (int k = 0; k < n; ++k) {
        const GLfloat* v = &buffer[i + 2 + 3 * k];
        p.v.emplace_back(v[0], v[1], v[2]);
      }
      i += 2 + 3 * n;
      if (p.AtDepth(kBottomDepth)) {
        d.bottom.push_back(p);
      } else if (p.AtDepth(kTopDepth)) {
        d.top.push_back(p);
      } else {
        d.walls.push_back(p);
      }
    }
    return d;
  }

  GlWindow w_{kSize, kSize};
  GLUtesselator* tess_ = nullptr;
};

CVectorArray Outline(std::initializer_list<CDPoint> points, double z) {
  CVectorArray a;
  for (const CDPoint& p : points) a.Add(CVector(p.x, p.y, z) + kOrigin);
  return a;
}

// An L of area 4800, counter-clockwise seen from +z.
CVectorArray LOutline(double z) { return Outline({{10, 10}, {90, 10}, {90, 50}, {50, 50}, {50, 90}, {10, 90}}, z); }

struct Box {
  double x0, y0, x1, y1;
  bool Inside(const CVector& p) const { return p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1; }
};
const Box kHoleA{20, 20, 35, 38};  // 270 each, one in each arm of the L
const Box kHoleB{22, 60, 40, 75};

// The holes in the plate's reference plane, half a thickness below the
// bottom outline, which the bottom face moves them onto.
CQzHoleArray TwoHoles() {
  CQzHoleArray holes;
  for (const Box& b : {kHoleA, kHoleB}) {
    CQzHole h;
    h.m_arrVertex = Outline({{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}}, -2.5);
    holes.Add(h);
  }
  return holes;
}

TEST_F(EntityTess, PlateWithTwoHoles) {
  CVectorArray bottom = LOutline(0), top = LOutline(5);
  CQzHoleArray holes = TwoHoles();
  const Drawing d = Feedback([&] { CQzEntityObj::EntityTessChange(tess_, bottom, top, kOrigin, &holes, 1); });
  // A polygon of V corners with H holes falls into V + 2H - 2 triangles:
  // 6 + 8 corners, 2 holes.
  for (const std::vector<Polygon>* face : {&d.bottom, &d.top}) {
    EXPECT_EQ(face->size(), 16u);
    EXPECT_NEAR(Drawing::Area(*face), 4800 - 540, 1e-3);
    for (const Polygon& t : *face) {
      ASSERT_EQ(t.v.size(), 3u);
      EXPECT_GT(t.SignedArea(), 0) << "counter-clockwise about the faces' normal +z";
      const CVector c = t.Centroid();
      EXPECT_FALSE(kHoleA.Inside(c) || kHoleB.Inside(c)) << "centroid " << c.x << "," << c.y;
    }
  }
  // Seen from above the walls are edge-on: 6 side quads and 8 hole quads,
  // two triangles each, running from one face's depth to the other's.
  EXPECT_EQ(d.walls.size(), 28u);
  for (const Polygon& wall : d.walls) EXPECT_NEAR(wall.SignedArea(), 0, 1e-3);

  // The caller's outlines and holes are as they were.
  EXPECT_TRUE(bottom.GetAt(0) == CVector(10, 10, 0) + kOrigin);
  EXPECT_TRUE(holes.GetAt(0).m_arrVertex.GetAt(1) == CVector(35, 20, -2.5) + kOrigin);
  EXPECT_EQ(holes.GetAt(0).m_arrVertex2.GetSize(), 0);
}

TEST_F(EntityTess, HolesWithoutTheFlagAreNotCut) {
  CVectorArray bottom = LOutline(0), top = LOutline(5);
  CQzHoleArray holes = TwoHoles();
  const Drawing d = Feedback([&] { CQzEntityObj::EntityTessChange(tess_, bottom, top, kOrigin, &holes, 0); });
  EXPECT_EQ(d.bottom.size(), 4u);
  EXPECT_NEAR(Drawing::Area(d.bottom), 4800, 1e-3);
  EXPECT_NEAR(Drawing::Area(d.top), 4800, 1e-3);
  EXPECT_EQ(d.walls.size(), 12u) << "holes without second outlines have no walls";
}

TEST_F(EntityTess, WhatIsDrawnByCase) {
  CVectorArray square = Outline({{10, 10}, {50, 10}, {50, 50}, {10, 50}}, 0);
  CVectorArray squareTop = Outline({{10, 10}, {50, 10}, {50, 50}, {10, 50}}, 5);
  CVectorArray empty;
  struct Case {
    const char* what;
    std::function<void()> draw;
    size_t bottom, top, walls;
  } cases[] = {
      {"flat", [&] { CQzEntityObj::EntityTess(tess_, square, 0, kOrigin); }, 2, 0, 0},
      {"thick", [&] { CQzEntityObj::EntityTess(tess_, square, 5, kOrigin); }, 2, 2, 8},
      {"empty outline", [&] { CQzEntityObj::EntityTess(tess_, empty, 5, kOrigin); }, 0, 0, 0},
      {"no tessellator", [&] { CQzEntityObj::EntityTess(nullptr, square, 5, kOrigin); }, 0, 0, 0},
      {"plate", [&] { CQzEntityObj::EntityTessChange(tess_, square, squareTop, kOrigin, nullptr, 1); }, 2, 2, 8},
      {"plate, empty bottom",
       [&] { CQzEntityObj::EntityTessChange(tess_, empty, squareTop, kOrigin, nullptr, 1); }, 0, 0, 0},
      {"plate, no tessellator",
       [&] { CQzEntityObj::EntityTessChange(nullptr, square, squareTop, kOrigin, nullptr, 1); }, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const Drawing d = Feedback(c.draw);
    EXPECT_EQ(d.bottom.size(), c.bottom) << c.what;
    EXPECT_EQ(d.top.size(), c.top) << c.what;
    EXPECT_EQ(d.walls.size(), c.walls) << c.what;
  }
  // The bottom cap faces away from the outline's normal, the top cap along it.
  const Drawing d = Feedback([&] { CQzEntityObj::EntityTess(tess_, square, 5, kOrigin); });
  EXPECT_NEAR(Drawing::Area(d.bottom), -1600, 1e-3);
  EXPECT_NEAR(Drawing::Area(d.top), 1600, 1e-3);
}

TEST_F(EntityTess, ThousandPointOutline) {
  // Far more points than a fixed store of 300 vertices would hold.
  const int n = 1000;
  CVectorArray circle;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * i / n;
    circle.Add(CVector(50 + 40 * std::cos(a), 50 + 40 * std::sin(a), 0) + kOrigin);
  }
  double area = 0;
  for (int i = 0; i < n; ++i) {
    const CVector p = circle.GetAt(i), q = circle.GetAt((i + 1) % n);
    area += ((p.x - kOrigin.x) * (q.y - kOrigin.y) - (q.x - kOrigin.x) * (p.y - kOrigin.y)) / 2;
  }
  const Drawing d = Feedback([&] { CQzEntityObj::EntityTess(tess_, circle, 5, kOrigin); });
  EXPECT_EQ(d.bottom.size(), static_cast<size_t>(n - 2));
  EXPECT_EQ(d.top.size(), static_cast<size_t>(n - 2));
  EXPECT_EQ(d.walls.size(), static_cast<size_t>(2 * n));
  // The window holds floats: compare the areas to a float's precision.
  EXPECT_NEAR(Drawing::Area(d.bottom), -area, 0.05);
  EXPECT_NEAR(Drawing::Area(d.top), area, 0.05);
}

}  // namespace
