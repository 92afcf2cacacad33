// The 3D Studio object's materials by number and its face normals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "frame/exchange/drawing/QzEtt3DSObject.h"

namespace {

struct Material {
  float ambient[4], diffuse[4], specular[4], emission[4], shininess, transparency;
};

Material Get(CQzEtt3DSObject& o, LONG number) {
  Material m;
  o.SetMaterial(m.ambient, m.diffuse, m.specular, m.emission, &m.shininess, &m.transparency, number);
  return m;
}

// A root with n materials, material k having diffuse red k / 10.
void AddMaterials(CQzEtt3DSObject& o, int n) {
  mat** tail = &o.m_matHead.next;
  for (int k = 1; k <= n; ++k) {
    *tail = new mat;
    (*tail)->diffuse[0] = k / 10.0f;
    (*tail)->shininess = 0.5f;
    (*tail)->transparency = 0.25f;
    std::strcpy((*tail)->name, "M");
    tail = &(*tail)->next;
  }
}

TEST(Studio3DSObject, MaterialsByNumberAndTheDefaultsForNone) {
  CQzEtt3DSObject empty;
  CQzEtt3DSObject root;
  AddMaterials(root, 3);
  // Numbers that find no material give the fixed defaults.
  struct None {
    CQzEtt3DSObject* o;
    LONG number;
  };
  for (const None& c : {None{&root, -1}, None{&empty, 0}, None{&empty, 1}, None{&root, 4}, None{&root, 100}}) {
    SCOPED_TRACE(c.number);
    const Material m = Get(*c.o, c.number);
    const float ambient[4] = {0.2f, 0.2f, 0.2f, 1}, diffuse[4] = {0.8f, 0.8f, 0.8f, 1}, specular[4] = {0, 0, 0, 1},
                emission[4] = {1, 1, 1, 1};
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(m.ambient[i], ambient[i]);
      EXPECT_FLOAT_EQ(m.diffuse[i], diffuse[i]);
      EXPECT_FLOAT_EQ(m.specular[i], specular[i]);
      EXPECT_FLOAT_EQ(m.emission[i], emission[i]);
    }
    EXPECT_FLOAT_EQ(m.shininess, 0.2f);
    EXPECT_FLOAT_EQ(m.transparency, 0.2f);
  }
  // 0 and 1 both the first, k the k-th.
  const float red[5] = {0.1f, 0.1f, 0.2f, 0.3f};
  for (LONG number = 0; number <= 3; ++number) {
    SCOPED_TRACE(number);
    const Material m = Get(root, number);
    EXPECT_FLOAT_EQ(m.diffuse[0], red[number]);
    EXPECT_FLOAT_EQ(m.diffuse[1], 0.8f) << "a new record's own default";
    EXPECT_FLOAT_EQ(m.shininess, 0.5f);
    EXPECT_FLOAT_EQ(m.transparency, 0.25f);
  }
}

TEST(Studio3DSObject, FaceNormalsOfIndexedVertices) {
  CQzEtt3DSObject o;
  o.m_nVerticesNum = 5;
  o.m_pVertices = new double[15]{0, 0, 0, 2, 0, 0, 0, 3, 0, 4, 0, 0, 0, 0, 5};
  o.m_nCoordIndexNum = 8;
  o.m_pCoordIndex = new int32_t[8]{0, 1, 2, -1, 0, 1, 3, 7};
  struct Row {
    LONG i0, i1, i2;
    double x, y, z;
  };
  for (const Row& r : {Row{0, 1, 2, 0, 0, 1},    // anticlockwise about +z
                       Row{0, 2, 1, 0, 0, -1},   // the other way round
                       Row{4, 5, 6, 0, 0, 0},    // collinear
                       Row{4, 5, 7, 0, 0, 0},    // a vertex index outside the vertices
                       Row{0, 1, 8, 0, 0, 0},    // a position past the list
                       Row{-1, 1, 2, 0, 0, 0}}) {
    SCOPED_TRACE(r.i0 * 100 + r.i1 * 10 + r.i2);
    const coord3 n = o.CalcFaceNormal(r.i0, r.i1, r.i2);
    EXPECT_NEAR(n.x, r.x, 1e-12);
    EXPECT_NEAR(n.y, r.y, 1e-12);
    EXPECT_NEAR(n.z, r.z, 1e-12);
  }
  o.m_pCoordIndex[2] = 4;  // (0,0,0), (2,0,0), (0,0,5): a unit normal along -y
  const coord3 n = o.CalcFaceNormal(0, 1, 2);
  EXPECT_NEAR(n.y, -1.0, 1e-12);
  EXPECT_NEAR(std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z), 1.0, 1e-12);
}

}  // namespace
