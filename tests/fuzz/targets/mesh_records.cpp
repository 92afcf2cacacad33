// The scene's mesh records and whole scenes, read as the model document
// reads them and then prepared for drawing (neighbours and normals), and the
// extruded-polygon display object's record, measured and sized for its holes.
#include <iterator>
#include <memory>
#include <string>

#include "frame/entity/CubeRange.h"
#include "frame/exchange/drawing/QzObPolyExtrudeRender.h"
#include "ground/QzMesh3d.h"
#include "ground/QzMeshScene.h"
#include "ground/QzSimCom.h"
#include "platform/karto/DRect.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// Each loader reads one record into a fresh local object, runs the derived steps on it and
// serialises it again through StoreWith, so what is stored has been through those steps. The mesh
// and scene loaders take the same order: neighbours, face normals, vertex normals. LoadRecord gets
// the loaders through kKinds, and the number a seed passes to RecordSeed is the row's position
// there. FillGround supplies the ground for both the mesh and the scene seeds.
void LoadMesh(CArchive& ar) {
  CQzMesh3d mesh;
  mesh.Serialize(ar);
  mesh.ComputeNeighbours();
  mesh.ComputeFaceNormals();
  mesh.ComputeVertexNormals();
  qzfuzz::StoreWith([&](CArchive& out) { mesh.Serialize(out); });
}

void LoadScene(CArchive& ar) {
  CQzMeshScene scene;
  scene.Serialize(ar);
  scene.ComputeNeighbours();
  scene.ComputeFaceNormals();
  scene.ComputeVertexNormals();
  qzfuzz::StoreWith([&](CArchive& out) { scene.Serialize(out); });
}

void LoadPolyExtrude(CArchive& ar) {
  CQzObPolyExtrudeRender object;
  object.Serialize(ar);
  CCubeRange range;
  object.GetRange(range);
  object.GetThick();
  // The object is compared with itself, so one record is enough for a test that takes two plates.
  object.IsOverlapPlate(object, 0.1);
  object.MakeVertexCircle(4);
  object.MakeVertex();
  qzfuzz::StoreWith([&](CArchive& out) { object.Serialize(out); });
}

const qzfuzz::RecordKind kKinds[] = {
    {"mesh", LoadMesh},
    {"scene", LoadScene},
    {"poly-extrude", LoadPolyExtrude},
};

// The ground mesh of a small survey, as the triangulation fills it.
void FillGround(CQzMesh3d& mesh, double lift) {
  CQzSimCom tin;
  tin.SetBoundryRect(CDRect(0, 0, 40, 30), 0, 0.1);
  tin.New();
  const double points[][3] = {{5, 5, 1}, {35, 4, 2}, {20, 15, 6}, {8, 26, 3}, {33, 27, 1.5}, {21, 3, 2.5}};
  // The lift moves heights only: with 10, the range 1 to 6 becomes 11 to 16 over the same plan
  // points, which all lie inside the 40 by 30 boundary.
  for (const auto& p : points) tin.AddPoint(p[0], p[1], p[2] + lift);
  mesh.m_nBandCount = 4;
  tin.AddVertextAndFace(&mesh);
}

}  // namespace

QZ_FUZZ_ENTRY(data, size) { return qzfuzz::LoadRecord(kKinds, std::size(kKinds), data, size); }

QZ_FUZZ_SEEDS(out) {
  CQzMesh3d mesh;
  FillGround(mesh, 0);
  out.Add("mesh-ground", qzfuzz::RecordSeed(0, [&](CArchive& ar) { mesh.Serialize(ar); }));
  CQzMesh3d empty;
  out.Add("mesh-empty", qzfuzz::RecordSeed(0, [&](CArchive& ar) { empty.Serialize(ar); }));

  CQzMeshScene scene;
  for (double lift : {0.0, 10.0}) {
    auto m = std::make_unique<CQzMesh3d>();
    FillGround(*m, lift);
    // After release the unique_ptr no longer deletes the mesh, and the scene is left with the only
    // pointer to it.
    scene.AddObject(m.release());
  }
  out.Add("scene", qzfuzz::RecordSeed(1, [&](CArchive& ar) { scene.Serialize(ar); }));

  CQzObPolyExtrudeRender plate;
  plate.SetHoleRadius(0.02f);
  plate.SetRGB(0x336699);
  plate.SetLucid(128);
  plate.SetDataL(1);
  // Both sides list the same 0.4 by 0.3 rectangle in the same corner order, at z 0 and z 0.01, so
  // equal indexes are opposite corners.
  for (int side = 0; side < 2; ++side) {
    plate.GetvArr(side).Add(CVector(0, 0, 0.01 * side));
    plate.GetvArr(side).Add(CVector(0.4, 0, 0.01 * side));
    plate.GetvArr(side).Add(CVector(0.4, 0.3, 0.01 * side));
    plate.GetvArr(side).Add(CVector(0, 0.3, 0.01 * side));
  }
  plate.m_vArrExtra.Add(CVector(0.2, 0.15, 0));
  out.Add("poly-extrude", qzfuzz::RecordSeed(2, [&](CArchive& ar) { plate.Serialize(ar); }));
}
