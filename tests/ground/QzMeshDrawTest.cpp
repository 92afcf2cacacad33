// The mesh scene drawn on real OSMesa contexts: a mesh's transform order and
// colour and normal modes (feedback and pixels), its display list per view
// record and per offset, the vertex marker, and the scene's texture names.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ground/QzMesh3d.h"
#include "ground/QzMeshScene.h"
#include "tests/support/GlWindow.h"

namespace {

using qztest::GlWindow;

const int kSize = 64;

struct FedVertex {
  double x, y;
  GLfloat r, g, b;
};

// The polygon vertices OpenGL feedback reports for draw (window coordinates).
template <class F>
std::vector<std::vector<FedVertex>> PolygonFeedback(F&& draw) {
  std::vector<GLfloat> buffer(1 << 16);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint n = glRenderMode(GL_RENDER);
  std::vector<std::vector<FedVertex>> polygons;
  for (GLint i = 0; i < n;) {
    if (static_cast<GLint>(buffer[i]) != GL_POLYGON_TOKEN) break;
    const int count = static_cast<int>(buffer[i + 1]);
    std::vector<FedVertex> p;
    for (int k = 0; k < count; ++k) {
      const GLfloat* v = &buffer[i + 2 + k * 7];
      p.push_back({v[0], v[1], v[3], v[4], v[5]});
    }
    polygons.push_back(p);
    i += 2 + count * 7;
  }
  return polygons;
}

// Two triangles of a unit square in the x-y plane: (0,0) (1,0) (1,1) and
// (0,0) (1,1) (0,1); the first face red, the second blue; the corners green
// except the last, which is white.
std::unique_ptr<CQzMesh3d> TwoTriangles() {
  auto mesh = std::make_unique<CQzMesh3d>();
  const double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const auto& c : corners) {
    auto* v = new CQzMeshVertex(c[0], c[1], 0.0);
    v->m_Color = {0, 255, 0, 255};
    v->m_vNormal.Set(1, 0, 0);
    mesh->m_arrVertex.Add(v);
  }
  mesh->m_arrVertex[3]->m_Color = {255, 255, 255, 255};
  mesh->m_arrVertex[3]->m_vNormal.Set(0, 1, 0);
  auto& v = mesh->m_arrVertex;
  mesh->m_arrFace.Add(new CQzMeshFace(v[0], v[1], v[2]));
  mesh->m_arrFace.Add(new CQzMeshFace(v[0], v[2], v[3]));
  mesh->m_arrFace[0]->m_Color = {255, 0, 0, 255};
  mesh->m_arrFace[1]->m_Color = {0, 0, 255, 255};
  mesh->m_arrFace[0]->m_vNormal.Set(0, 0, 1);
  mesh->m_arrFace[1]->m_vNormal.Set(0, 0, -1);
  return mesh;
}

// Model units are pixels: x and y from 0 to kSize, lighting off.
void PixelFrame() {
  GlWindow::UsePixelProjection(kSize, kSize);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

TEST(MeshDraw, TransformIsTranslateScaleRotateAndTheOffsetIsTakenOff) {
  GlWindow w(kSize, kSize);
  ASSERT_TRUE(w.MakeCurrent());
  PixelFrame();
  auto mesh = TwoTriangles();
  mesh->m_Transform.m_vTranslation.Set(30, 20, 0);
  mesh->m_Transform.m_vScale.Set(10, 10, 10);
  mesh->m_Transform.m_vAxis.Set(0, 0, 1);
  mesh->m_Transform.m_fAngle = 90.0f;
  const auto polygons = PolygonFeedback([&] { EXPECT_EQ(1, mesh->Draw(CVector(5, 2, 0))); });
  ASSERT_EQ(2u, polygons.size());
  // Corner (1, 0): rotated to (0, 1), scaled to (0, 10), moved by (30, 20) - (5, 2).
  const double expected[3][2] = {{25, 18}, {25, 28}, {15, 28}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(expected[k][0], polygons[0][k].x, 1e-3) << k;
    EXPECT_NEAR(expected[k][1], polygons[0][k].y, 1e-3) << k;
  }
  wglMakeCurrent(nullptr, nullptr);
}

TEST(MeshDraw, ColourModesAndNormalModes) {
  GlWindow w(kSize, kSize);
  ASSERT_TRUE(w.MakeCurrent());
  PixelFrame();
  auto mesh = TwoTriangles();
  mesh->m_Transform.m_vScale.Set(40, 40, 40);
  struct Case {
    int colourMode;
    GLfloat first[3];   // the first face's first corner
    GLfloat second[3];  // the second face's last corner
  };
  const Case cases[] = {
      {CQzMesh3d::kColorPerFace, {1, 0, 0}, {0, 0, 1}},
      {CQzMesh3d::kColorPerCorner, {0, 1, 0}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    mesh->SetColorMode(c.colourMode);
    const auto polygons = PolygonFeedback([&] { mesh->Draw(CVector()); });
    ASSERT_EQ(2u, polygons.size());
    EXPECT_FLOAT_EQ(c.first[0], polygons[0][0].r) << c.colourMode;
    EXPECT_FLOAT_EQ(c.first[1], polygons[0][0].g) << c.colourMode;
    EXPECT_FLOAT_EQ(c.second[0], polygons[1][2].r) << c.colourMode;
    EXPECT_FLOAT_EQ(c.second[2], polygons[1][2].b) << c.colourMode;
  }
  // The normal in force after drawing: the last face's, or the last corner's.
  const struct {
    int mode;
    GLfloat y, z;
  } normals[] = {{CQzMesh3d::kNormalPerFace, 0, -1}, {CQzMesh3d::kNormalPerVertex, 1, 0}};
  for (const auto& n : normals) {
    mesh->SetNormalMode(n.mode);
    glNormal3f(0, 0, 0);
    mesh->Draw(CVector());
    GLfloat normal[3];
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    EXPECT_FLOAT_EQ(n.y, normal[1]) << n.mode;
    EXPECT_FLOAT_EQ(n.z, normal[2]) << n.mode;
  }
  // Drawn through its list, per face: the red face lies below the diagonal.
  mesh->SetColorMode(CQzMesh3d::kColorPerFace);
  mesh->m_nView = 0;
  EXPECT_EQ(1, mesh->Render(CVector()));
  EXPECT_EQ(RGB(255, 0, 0), GlWindow::ReadPixel(30, 10));
  EXPECT_EQ(RGB(0, 0, 255), GlWindow::ReadPixel(10, 30));
  mesh->DeleteList(0);
  wglMakeCurrent(nullptr, nullptr);
}

TEST(MeshDraw, AMeshWithoutVerticesOrFacesDrawsNothing) {
  GlWindow w(kSize, kSize);
  ASSERT_TRUE(w.MakeCurrent());
  PixelFrame();
  CQzMesh3d empty;
  EXPECT_EQ(0, empty.Draw(CVector()));
  EXPECT_EQ(0, empty.BuildList(CVector()));
  EXPECT_EQ(0, empty.Render(CVector()));
  CQzMesh3d noFaces;
  noFaces.m_arrVertex.Add(new CQzMeshVertex(1, 2, 3));
  EXPECT_EQ(0, noFaces.Draw(CVector()));
  EXPECT_EQ(0, noFaces.Render(CVector()));
  EXPECT_EQ(0u, noFaces.m_nDisplayList[0]);
  EXPECT_EQ(RGB(0, 0, 0), GlWindow::ReadPixel(32, 32));
  wglMakeCurrent(nullptr, nullptr);
}

TEST(MeshDraw, EachViewRecordHasItsOwnListRebuiltForAnotherOffset) {
  GlWindow a(kSize, kSize), b(kSize, kSize);
  auto mesh = TwoTriangles();
  mesh->m_Transform.m_vScale.Set(20, 20, 20);
  mesh->SetColorMode(CQzMesh3d::kColorPerFace);
  // Record 0 in the first context, record 2 in the second.
  ASSERT_TRUE(a.MakeCurrent());
  PixelFrame();
  mesh->m_nView = 0;
  ASSERT_EQ(1, mesh->Render(CVector()));
  EXPECT_EQ(RGB(255, 0, 0), GlWindow::ReadPixel(15, 5));
  ASSERT_TRUE(b.MakeCurrent());
  PixelFrame();
  mesh->m_nView = 2;
  ASSERT_EQ(1, mesh->Render(CVector(-30, -30, 0)));
  EXPECT_EQ(RGB(255, 0, 0), GlWindow::ReadPixel(45, 35)) << "a list of this context, at its own offset";
  EXPECT_EQ(RGB(0, 0, 0), GlWindow::ReadPixel(15, 5));
  EXPECT_NE(0, glIsList(mesh->m_nDisplayList[2]));
  // Another offset in the same record: the list is compiled again.
  PixelFrame();
  ASSERT_EQ(1, mesh->Render(CVector(-10, 0, 0)));
  EXPECT_EQ(RGB(255, 0, 0), GlWindow::ReadPixel(25, 5));
  EXPECT_EQ(RGB(0, 0, 0), GlWindow::ReadPixel(45, 35));
  // A mode change marks every record stale.
  mesh->SetColorMode(CQzMesh3d::kColorPerCorner);
  EXPECT_EQ(1, mesh->m_bListStale[0]);
  EXPECT_EQ(1, mesh->m_bListStale[2]);
  mesh->DeleteList(2);
  EXPECT_EQ(0u, mesh->m_nDisplayList[2]);
  ASSERT_TRUE(a.MakeCurrent());
  mesh->DeleteList(0);
  wglMakeCurrent(nullptr, nullptr);
}

TEST(MeshDraw, AVertexIsASmallSphereAtItsPositionLessTheOffset) {
  GlWindow w(200, 200);
  ASSERT_TRUE(w.MakeCurrent());
  glViewport(0, 0, 200, 200);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-1, 1, -1, 1, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  CQzMeshVertex vertex(0.5, 0.0, 0.0);
  vertex.m_Color = {255, 128, 0, 255};
  const auto polygons = PolygonFeedback([&] { EXPECT_EQ(1, vertex.Render(CVector(0.25, 0, 0))); });
  ASSERT_FALSE(polygons.empty());
  for (const auto& p : polygons) {
    for (const FedVertex& v : p) {
      // Centre (0.25, 0) is pixel (125, 100); the radius 0.01 one pixel.
      EXPECT_LE(std::hypot(v.x - 125.0, v.y - 100.0), 1.0 + 1e-3);
      EXPECT_FLOAT_EQ(1.0f, v.r);
    }
  }
  GLint depth = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  EXPECT_EQ(1, depth) << "the matrix is popped";
  wglMakeCurrent(nullptr, nullptr);
}

std::unique_ptr<CQzTextureM> image2x2() {
  auto image = std::make_unique<CQzTextureM>();
  image->m_nWidth = image->m_nHeight = 2;
  image->m_nBitDepth = 24;
  image->m_nRowBytes = 8;
  image->m_Pixels.assign(16, 200);
  return image;
}

TEST(MeshScene, TexturesGetNamesPerViewRecordAndAMeshBindsItsOwn) {
  GlWindow w(kSize, kSize);
  ASSERT_TRUE(w.MakeCurrent());
  PixelFrame();
  CQzMeshScene scene;
  // A 2 x 2 image, and one that failed to load (no pixels).
  scene.m_arrTexture.Add(image2x2().release());
  scene.m_arrTexture.Add(new CQzTextureM);
  auto mesh = TwoTriangles();
  mesh->m_nTextureIndex = 0;
  mesh->m_arrTexCoord = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  mesh->m_arrTexCoordIndex = {0, 1, 2, 0, 2, 3};
  scene.AddObject(mesh.release());
  scene.Render(CVector(), 1);
  EXPECT_EQ(GL_NO_ERROR, glGetError()) << "errors are read and discarded";
  ASSERT_EQ(2u, scene.m_arrTextureName[1].size());
  EXPECT_EQ(1, scene.m_bTexturesBuilt[1]);
  EXPECT_EQ(0, scene.m_bTexturesBuilt[0]);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<GLint>(scene.m_arrTextureName[1][0]), bound) << "bound after the other texture was made";
  GLint width = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  EXPECT_EQ(2, width);
  glBindTexture(GL_TEXTURE_2D, scene.m_arrTextureName[1][1]);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  EXPECT_EQ(0, width) << "an image without pixels gives no texture image";
  // The record's lists and names go, and the next drawing makes them again.
  const unsigned int name = scene.m_arrTextureName[1][0];
  scene.DeleteViewLists(1);
  EXPECT_FALSE(glIsTexture(name));
  EXPECT_TRUE(scene.m_arrTextureName[1].empty());
  EXPECT_EQ(0, scene.m_bTexturesBuilt[1]);
  auto* drawn = static_cast<CQzMesh3d*>(scene.GetObjectAt(0));
  EXPECT_EQ(0, drawn->m_bListBuilt[1]);
  scene.Render(CVector(), 1);
  EXPECT_EQ(1, drawn->m_bListBuilt[1]);
  // Emptying the scene (as loading does) leaves the names to the record's next build.
  const unsigned int old = scene.m_arrTextureName[1][0];
  scene.Clear();
  EXPECT_EQ(0, scene.m_bTexturesBuilt[1]);
  auto* again = new CQzTextureM(*image2x2());
  scene.m_arrTexture.Add(again);
  scene.Render(CVector(), 1);
  ASSERT_EQ(1u, scene.m_arrTextureName[1].size());
  EXPECT_TRUE(glIsTexture(scene.m_arrTextureName[1][0]));
  if (scene.m_arrTextureName[1][0] != old) {
    EXPECT_FALSE(glIsTexture(old)) << "the old names were deleted in this context";
  }
  scene.DeleteViewLists(1);
  wglMakeCurrent(nullptr, nullptr);
}

}  // namespace
