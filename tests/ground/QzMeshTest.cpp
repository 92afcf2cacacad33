#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ground/QzMesh3d.h"
#include "ground/QzMeshScene.h"
#include "platform/win/MessageBox.h"

namespace {

// A mesh of the given corners with faces by corner index.
struct MeshOf {
  std::unique_ptr<CQzMesh3d> mesh = std::make_unique<CQzMesh3d>();
  MeshOf& V(double x, double y, double z) {
    mesh->m_arrVertex.Add(new CQzMeshVertex(x, y, z));
    return *this;
  }
  MeshOf& F(int a, int b, int c) {
    auto& v = mesh->m_arrVertex;
    mesh->m_arrFace.Add(new CQzMeshFace(v[a], v[b], v[c]));
    return *this;
  }
  CQzMeshFace* Face(int i) const { return mesh->m_arrFace[i]; }
  CQzMeshVertex* Vertex(int i) const { return mesh->m_arrVertex[i]; }
};

void ExpectVector(const CQzMeshVector& v, float x, float y, float z) {
  EXPECT_FLOAT_EQ(v.x, x);
  EXPECT_FLOAT_EQ(v.y, y);
  EXPECT_FLOAT_EQ(v.z, z);
}

TEST(QzMesh, NewRecordsCarryTheirDefaults) {
  CQzMesh3d m;
  EXPECT_EQ(m.GetType(), 5);
  EXPECT_EQ(m.m_sName, "Mesh");
  EXPECT_EQ(m.m_nNormalMode, 1);  // one normal per face
  EXPECT_EQ(m.m_nColorMode, 0);   // a colour per corner
  EXPECT_EQ(m.m_nBandCount, 11);
  EXPECT_EQ(m.m_nBandOption, 0);
  EXPECT_EQ(m.m_nTextureIndex, -1);
  for (int view = 0; view < CQzObject3d::kViewCount; ++view) {
    EXPECT_EQ(m.m_bListBuilt[view], 0);
    EXPECT_EQ(m.m_bListStale[view], 1);
  }
  EXPECT_EQ(m.m_bVisible, 1);
  ExpectVector(m.m_Transform.m_vScale, 1, 1, 1);
  ExpectVector(m.m_Transform.m_vAxis, 0, 0, 0);
  EXPECT_EQ(m.m_Material.m_fAmbient[1], 0.33f);
  EXPECT_EQ(m.m_Material.m_fDiffuse[0], 0.5f);
  EXPECT_EQ(m.m_Material.m_fShininess, 84.0f);
  EXPECT_EQ(m.m_Material.m_fEmission[3], 1.0f);

  // Reset leaves the axis; the range goes in as given.
  m.m_Transform.m_vAxis.Set(0, 0, 1);
  m.m_Transform.m_vScale.Set(2, 2, 2);
  m.m_Transform.m_fAngle = 30;
  m.m_Transform.Reset();
  ExpectVector(m.m_Transform.m_vScale, 1, 1, 1);
  ExpectVector(m.m_Transform.m_vAxis, 0, 0, 1);
  EXPECT_EQ(m.m_Transform.m_fAngle, 0.0f);
  m.SetValueRange(CDPoint(9.0, 2.0));
  EXPECT_EQ(m.m_dMinValue, 9.0);
  EXPECT_EQ(m.m_dMaxValue, 2.0);

  CQzMeshVertex v(1, 2, 3, 4);
  EXPECT_EQ(v.GetType(), 1);
  EXPECT_EQ(v.m_dValue, 4.0);
  EXPECT_EQ(v.m_Color.r + v.m_Color.g + v.m_Color.b + v.m_Color.a, 4 * 255);
  CQzMeshFace f(&v, &v, &v);
  EXPECT_EQ(f.GetType(), 3);
  EXPECT_EQ(f.m_pNeighbour[0], nullptr);
  EXPECT_EQ(f.m_Color.a, 255);
  EXPECT_EQ(CQzMeshVector().GetType(), 2);
}

TEST(QzMesh, FacesAcrossASharedEdgeBecomeNeighbours) {
  // Two triangles on the edge 1-2, which they run in opposite directions.
  MeshOf m;
  m.V(0, 0, 0).V(1, 0, 0).V(0, 1, 0).V(1, 1, 0).F(0, 1, 2).F(2, 1, 3);
  ASSERT_EQ(m.mesh->ComputeNeighbours(), 1);
  CQzMeshFace* a = m.Face(0);
  CQzMeshFace* b = m.Face(1);
  EXPECT_EQ(a->m_pNeighbour[0], nullptr);  // 0-1 is a border
  EXPECT_EQ(a->m_pNeighbour[1], b);        // 1-2
  EXPECT_EQ(a->m_pNeighbour[2], nullptr);
  EXPECT_EQ(b->m_pNeighbour[0], a);  // 2-1
  EXPECT_TRUE(a->IsValid());
  EXPECT_EQ(m.Vertex(1)->GetFaceCount(), 2);
  EXPECT_EQ(m.Vertex(1)->m_arrNeighbourVertex.GetSize(), 3);  // 0, 2, 3, not itself
  EXPECT_EQ(m.Vertex(0)->m_arrNeighbourVertex.GetSize(), 2);

  // A repeat clears the old lists instead of adding to them.
  ASSERT_EQ(m.mesh->ComputeNeighbours(), 1);
  EXPECT_EQ(m.Vertex(1)->GetFaceCount(), 2);

  // Fewer than three vertices: nothing is touched.
  MeshOf two;
  two.V(0, 0, 0).V(1, 0, 0).F(0, 1, 1);
  CQzMeshFace marker(nullptr, nullptr, nullptr);
  two.Face(0)->m_pNeighbour[2] = &marker;
  EXPECT_EQ(two.mesh->ComputeNeighbours(), 0);
  EXPECT_EQ(two.Face(0)->m_pNeighbour[2], &marker);
}

// The lists keep the order of the first adds and each entry once, short
// or long; a crafted mesh of many faces on three corners is built at once
// (each add used to search the whole list).
TEST(QzMesh, VertexListsHoldEachEntryOnceInOrderOfTheFirstAdd) {
  MeshOf fan;
  fan.V(0, 0, 0);
  for (int i = 1; i <= 20; ++i) fan.V(std::cos(i * 0.3), std::sin(i * 0.3), 0);
  for (int i = 1; i < 20; ++i) fan.F(0, i, i + 1);
  for (int i = 1; i < 20; ++i) fan.F(0, i, i + 1);  // the same corners again
  ASSERT_EQ(fan.mesh->ComputeNeighbours(), 1);
  CQzMeshVertex* hub = fan.Vertex(0);
  ASSERT_EQ(hub->m_arrFace.GetSize(), 38);
  for (int k = 0; k < 38; ++k) EXPECT_EQ(hub->m_arrFace[k], fan.Face(k)) << k;
  ASSERT_EQ(hub->m_arrNeighbourVertex.GetSize(), 20);
  for (int k = 0; k < 20; ++k) EXPECT_EQ(hub->m_arrNeighbourVertex[k], fan.Vertex(k + 1)) << k;
  for (int k = 0; k < 38; ++k) hub->AddFace(fan.Face(k));
  EXPECT_EQ(hub->m_arrFace.GetSize(), 38);
  hub->ClearFaces();
  hub->AddFace(fan.Face(5));
  hub->AddFace(fan.Face(5));
  EXPECT_EQ(hub->m_arrFace.GetSize(), 1);

  MeshOf crafted;
  crafted.V(0, 0, 0).V(1, 0, 0).V(0, 1, 0);
  const int faces = 300000;
  for (int i = 0; i < faces; ++i) crafted.F(i % 3, (i + 1) % 3, (i + 2) % 3);
  ASSERT_EQ(crafted.mesh->ComputeNeighbours(), 1);
  for (int v = 0; v < 3; ++v) {
    EXPECT_EQ(crafted.Vertex(v)->m_arrFace.GetSize(), faces);
    EXPECT_EQ(crafted.Vertex(v)->m_arrFace[faces - 1], crafted.Face(faces - 1));
    ASSERT_EQ(crafted.Vertex(v)->m_arrNeighbourVertex.GetSize(), 2);
  }
  EXPECT_EQ(crafted.Vertex(0)->m_arrNeighbourVertex[0], crafted.Vertex(1));
  EXPECT_EQ(crafted.Vertex(0)->m_arrNeighbourVertex[1], crafted.Vertex(2));
}

TEST(QzMesh, NormalsComeFromValidFacesOnly) {
  MeshOf m;
  m.V(0, 0, 0).V(2, 0, 0).V(0, 2, 0).V(1, 0, 0).V(5, 5, 5);
  m.F(0, 1, 2);  // counterclockwise in the x-y plane
  m.F(0, 3, 1);  // collinear corners: valid, zero normal
  m.F(0, 0, 2);  // a repeated corner: not valid
  m.Face(2)->m_vNormal.Set(7, 7, 7);
  m.Vertex(4)->m_vNormal.Set(0, 1, 0);
  for (int& stale : m.mesh->m_bListStale) stale = 0;
  ASSERT_EQ(m.mesh->ComputeNeighbours(), 1);
  m.mesh->ComputeFaceNormals();
  for (int stale : m.mesh->m_bListStale) EXPECT_EQ(stale, 1) << "stale in every view record";
  ExpectVector(m.Face(0)->m_vNormal, 0, 0, 1);
  ExpectVector(m.Face(1)->m_vNormal, 0, 0, 0);
  EXPECT_FALSE(m.Face(2)->IsValid());
  ExpectVector(m.Face(2)->m_vNormal, 7, 7, 7);

  m.mesh->ComputeVertexNormals();
  // Vertex 2 sums (0, 0, 1) and (7, 7, 7); vertex 4 has no faces and keeps its normal.
  float s = 1 / std::sqrt(7.0f * 7 + 7 * 7 + 8 * 8);
  ExpectVector(m.Vertex(2)->m_vNormal, 7 * s, 7 * s, 8 * s);
  ExpectVector(m.Vertex(3)->m_vNormal, 0, 0, 0);  // only the zero normal: the sum stays zero
  ExpectVector(m.Vertex(4)->m_vNormal, 0, 1, 0);
}

TEST(QzMesh, ValidityNeedsDistinctNeighboursThatLinkBack) {
  MeshOf m;
  m.V(0, 0, 0).V(1, 0, 0).V(0, 1, 0).V(1, 1, 0).F(0, 1, 2).F(2, 1, 3);
  CQzMeshFace* a = m.Face(0);
  CQzMeshFace* b = m.Face(1);
  a->m_pNeighbour[1] = b;
  EXPECT_FALSE(a->IsValid());  // b does not list a
  b->m_pNeighbour[0] = a;
  EXPECT_TRUE(a->IsValid());
  a->m_pNeighbour[2] = b;
  EXPECT_FALSE(a->IsValid());  // the same neighbour twice
  a->m_pNeighbour[2] = a;
  EXPECT_FALSE(a->IsValid());  // itself
}

TEST(QzMeshScene, RunsTheMeshOperationsOnMeshesOnly) {
  CQzMeshScene scene;
  EXPECT_EQ(scene.ComputeNeighbours(), 0);
  EXPECT_EQ(scene.ComputeFaceNormals(), 0);
  EXPECT_EQ(scene.ComputeVertexNormals(), 0);

  MeshOf m;
  m.V(0, 0, 0).V(1, 0, 0).V(0, 1, 0).F(0, 1, 2);
  CQzMesh3d* mesh = m.mesh.release();
  scene.AddObject(new CQzObject3d);
  scene.AddObject(mesh);
  EXPECT_EQ(scene.ComputeNeighbours(), 1);
  EXPECT_EQ(scene.ComputeFaceNormals(), 1);
  EXPECT_EQ(scene.ComputeVertexNormals(), 1);
  scene.SetColorMode(1);
  scene.SetNormalMode(0);
  EXPECT_EQ(mesh->m_nColorMode, 1);
  EXPECT_EQ(mesh->m_nNormalMode, 0);
  EXPECT_EQ(mesh->m_arrVertex[0]->GetFaceCount(), 1);
  ExpectVector(mesh->m_arrVertex[0]->m_vNormal, 0, 0, 1);
  EXPECT_EQ(scene.GetObjectAt(1), mesh);

  // Another scene takes the objects over; releasing the list deletes nothing.
  CQzMeshScene other;
  for (int i = 0; i < scene.GetObjectCount(); ++i) other.AddObject(scene.GetObjectAt(i));
  scene.GetObjectArray().SetSize(0, -1);
  EXPECT_EQ(scene.GetObjectCount(), 0);
  EXPECT_EQ(other.GetObjectCount(), 2);
  EXPECT_EQ(other.GetObjectAt(1)->GetType(), 5);
}

TEST(QzObject3d, TheBaseDrawingSlotsComplain) {
  qz::MessageBoxScript boxes;
  CQzObject3d base;
  EXPECT_EQ(base.BuildList(CVector()), 1);
  EXPECT_EQ(base.Render(CVector()), 1);
  const std::string text = "CQzObject3d::BuildList : virtual function";
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{text, text}));
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[0].type, static_cast<UINT>(MB_OK));
}

}  // namespace
