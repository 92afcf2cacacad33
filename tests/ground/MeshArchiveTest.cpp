/*
 * Checks the bytes in which a mesh, and a scene of meshes, are stored, in both directions. One
 * helper writes the expected mesh record by hand and another builds the mesh that must produce it,
 * so a change to one needs the matching change to the other. The tests store the built mesh and
 * compare bytes, load the hand-written bytes and compare members, then load altered copies to tell
 * damage that drops a face from damage that raises an archive exception.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ground/QzMesh3d.h"
#include "ground/QzMeshScene.h"
#include "support/CatchException.h"
#include "support/RecordBytes.h"

namespace {

using qztest::Bytes;
using Record = qztest::RecordBytes;

// The mesh record of MakeMesh, written out field by field.
Record MeshFixture(int i0 = 0, int i1 = 1, int i2 = 2) {
  // The record is 216 bytes: 20 for the five integers, 16 for the value range, 72 for the
  // transform, 8 for the counts, 72 for the three vertices, 12 each for the face's indices and its
  // normal, and 4 for its colour.
  Record r;
  r.Put(0).Put(0).Put(1).Put(7).Put(2);    // schema, normal mode, colour mode, bands, ramp
  // The first value is the larger one, so a load that put the pair in order would fail the member
  // checks.
  r.Put(5.5).Put(-1.25);                   // value range
  r.Put(1.0).Put(2.0).Put(3.0);            // translation
  r.Put(0.0).Put(0.0).Put(1.0);            // rotation axis
  r.Put(2.0).Put(0.5).Put(2.0);            // scale
  // The counts sit at bytes 108 and 112, where the last test overwrites them; a field added before
  // them moves both offsets.
  r.Put(3).Put(1);                         // vertex and face counts
  r.Put(0.0).Put(0.0).Put(0.0);
  r.Put(1.0).Put(0.0).Put(0.0);
  r.Put(0.0).Put(1.0).Put(0.125);
  r.Put(i0).Put(i1).Put(i2);
  // The normal is written as floats, four bytes a component, while the transform and the positions
  // take eight.
  r.Put(0.0f).Put(0.6f).Put(0.8f);
  r.Put<BYTE>(10).Put<BYTE>(20).Put<BYTE>(30).Put<BYTE>(40);
  return r;
}

std::unique_ptr<CQzMesh3d> MakeMesh() {
  auto m = std::make_unique<CQzMesh3d>();
  m->m_nNormalMode = 0;
  m->m_nColorMode = 1;
  m->m_nBandCount = 7;
  m->m_nBandOption = 2;
  m->SetValueRange(CDPoint(5.5, -1.25));
  m->m_Transform.m_vTranslation.Set(1, 2, 3);
  m->m_Transform.m_vAxis.Set(0, 0, 1);
  m->m_Transform.m_vScale.Set(2, 0.5f, 2);
  // Angle, name and texture index have no place in the record, so the values set here must not
  // show in the stored bytes.
  m->m_Transform.m_fAngle = 45;
  m->m_sName = "Ground";
  m->m_nTextureIndex = 3;
  // A vertex stores its position alone: the value 9, and the colour and normal set below, are lost
  // as well.
  m->m_arrVertex.Add(new CQzMeshVertex(0, 0, 0, 9));
  m->m_arrVertex.Add(new CQzMeshVertex(1, 0, 0, 9));
  m->m_arrVertex.Add(new CQzMeshVertex(0, 1, 0.125, 9));
  m->m_arrVertex[1]->m_Color.r = 1;
  m->m_arrVertex[1]->m_vNormal.Set(0, 0, 1);
  auto* f = new CQzMeshFace(m->m_arrVertex[0], m->m_arrVertex[1], m->m_arrVertex[2]);
  f->m_vNormal.Set(0, 0.6f, 0.8f);
  f->m_Color = {10, 20, 30, 40};
  m->m_arrFace.Add(f);
  return m;
}

TEST(MeshArchive, AnEmptySceneIsEightZeroBytes) {
  CQzMeshScene scene;
  EXPECT_EQ(qztest::StoreBytes(scene), Bytes(8, 0));
}

TEST(MeshArchive, AThreeVertexMeshIsItsHandWrittenRecord) {
  auto mesh = MakeMesh();
  Bytes fixture = MeshFixture().b;
  ASSERT_EQ(fixture.size(), 216u);
  EXPECT_EQ(qztest::StoreBytes(*mesh), fixture);

  // In a scene: the header counts it, other objects write nothing.
  CQzMeshScene scene;
  scene.AddObject(new CQzObject3d);
  scene.AddObject(mesh.release());
  EXPECT_EQ(qztest::StoreBytes(scene), Record().Put(0).Put(1).Append(MeshFixture()).b);
}

TEST(MeshArchive, LoadingKeepsTheRecordAndLosesTheRest) {
  CQzMesh3d m;
  m.m_arrTexCoord.push_back({0.5, 0.5});
  // Old contents the load must clear: three vertices are expected afterwards, not four.
  m.m_arrVertex.Add(new CQzMeshVertex(7, 7, 7));
  EXPECT_EQ(qztest::LoadBytes(m, MeshFixture().b), 0u);

  EXPECT_EQ(m.m_nNormalMode, 0);
  EXPECT_EQ(m.m_nColorMode, 1);
  EXPECT_EQ(m.m_nBandCount, 7);
  EXPECT_EQ(m.m_nBandOption, 2);
  EXPECT_EQ(m.m_dMinValue, 5.5);
  EXPECT_EQ(m.m_dMaxValue, -1.25);
  EXPECT_EQ(m.m_Transform.m_vTranslation.z, 3.0f);
  EXPECT_EQ(m.m_Transform.m_vAxis.z, 1.0f);
  EXPECT_EQ(m.m_Transform.m_vScale.y, 0.5f);
  EXPECT_TRUE(m.m_arrTexCoord.empty());
  ASSERT_EQ(m.m_arrVertex.GetSize(), 3);
  ASSERT_EQ(m.m_arrFace.GetSize(), 1);
  const CQzMeshVertex* v2 = m.m_arrVertex[2];
  EXPECT_EQ(v2->m_dZ, 0.125);
  EXPECT_EQ(v2->m_dValue, 0.0);
  EXPECT_EQ(v2->m_Color.r, 255);
  EXPECT_EQ(v2->m_vNormal.z, 0.0f);
  const CQzMeshFace* f = m.m_arrFace[0];
  // The stored indices 0 and 2 come back as pointers to this mesh's own vertices.
  EXPECT_EQ(f->m_pVertex[0], m.m_arrVertex[0]);
  EXPECT_EQ(f->m_pVertex[2], v2);
  EXPECT_EQ(f->m_pNeighbour[1], nullptr);
  EXPECT_EQ(f->m_vNormal.y, 0.6f);
  EXPECT_EQ(f->m_Color.a, 40);
  // Not in the record.
  EXPECT_EQ(m.m_sName, "Mesh");
  EXPECT_EQ(m.m_nTextureIndex, -1);
  EXPECT_EQ(m.m_Transform.m_fAngle, 0.0f);

  // And it writes back byte for byte.
  EXPECT_EQ(qztest::StoreBytes(m), MeshFixture().b);
}

TEST(MeshArchive, FacesOnVerticesOutsideTheMesh) {
  // Written as -1 ...
  auto mesh = MakeMesh();
  CQzMeshVertex stray(0, 0, 0);
  mesh->m_arrFace[0]->m_pVertex[1] = &stray;
  EXPECT_EQ(qztest::StoreBytes(*mesh), MeshFixture(0, -1, 2).b);

  // ... and dropped on reading, as is any index past the vertices.
  for (int bad : {-1, 3, 0x7FFFFFFF}) {
    // With three vertices, 3 is the first index out of range. The load still goes through and
    // keeps the vertices; just the face is left out.
    CQzMesh3d m;
    EXPECT_EQ(qztest::LoadBytes(m, MeshFixture(0, bad, 2).b), 0u) << bad;
    EXPECT_EQ(m.m_arrVertex.GetSize(), 3);
    EXPECT_EQ(m.m_arrFace.GetSize(), 0);
  }
}

TEST(MeshArchive, LoadingASceneReplacesItsMeshes) {
  CQzMeshScene scene;
  scene.AddObject(MakeMesh().release());
  scene.AddObject(MakeMesh().release());
  Bytes two = qztest::StoreBytes(scene);
  EXPECT_EQ(two.size(), 8u + 2 * 216);

  CQzMeshScene loaded;
  loaded.AddObject(new CQzMesh3d);
  // One mesh is there already, so a load that appended would end with three objects.
  EXPECT_EQ(qztest::LoadBytes(loaded, two), 0u);
  ASSERT_EQ(loaded.GetObjectCount(), 2);
  EXPECT_EQ(static_cast<CQzMesh3d*>(loaded.GetObjectAt(1))->m_arrFace.GetSize(), 1);

  EXPECT_EQ(qztest::LoadBytes(loaded, Bytes(8, 0)), 0u);
  EXPECT_EQ(loaded.GetObjectCount(), 0);
}

TEST(MeshArchive, CountsBeyondTheDataAreRefusedBeforeAllocating) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  Bytes manyVertices = MeshFixture().b;
  // The vertex count follows 4 + 16 + 16 + 72 = 108 bytes; in little-endian order it becomes
  // 0x7FFFFFFF.
  std::memcpy(&manyVertices[4 + 16 + 16 + 72], "\xff\xff\xff\x7f", 4);
  Bytes negativeFaces = MeshFixture().b;
  // The face count, four bytes further on, becomes -1, which a check against an upper limit alone
  // would let through.
  std::memcpy(&negativeFaces[4 + 16 + 16 + 72 + 4], "\xff\xff\xff\xff", 4);
  Bytes truncated = MeshFixture().b;
  // Here the counts are right, but the last byte of the face colour is gone.
  truncated.pop_back();
  const Case meshes[] = {{"vertices", manyVertices}, {"faces", negativeFaces}, {"truncated", truncated}};
  for (const Case& c : meshes) {
    CQzMesh3d m;
    EXPECT_NE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(m, c.bytes); }), nullptr) << c.name;
  }

  CQzMeshScene scene;
  // The header announces two meshes and one record follows.
  Bytes manyMeshes = Record().Put(0).Put(2).Append(MeshFixture()).b;
  EXPECT_NE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(scene, manyMeshes); }), nullptr);
  EXPECT_NE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(scene, Record().Put(0).Put(1 << 30).b); }),
            nullptr);
}

}  // namespace
