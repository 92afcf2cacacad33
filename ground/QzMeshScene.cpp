#include "ground/QzMeshScene.h"

#include <cstring>
#include <memory>

#include "ground/QzMesh3d.h"
#include "platform/afx/Archive.h"

namespace {

// A mesh record without vertices or faces: schema, four modes, the value
// range, three placement vectors and the two counts.
constexpr ULONGLONG kEmptyMeshRecord = 4 + 16 + 16 + 72 + 8;

CQzMesh3d* AsMesh(CQzObject3d* p) {
  return p != nullptr && p->GetType() == CQzObject3d::kMesh ? static_cast<CQzMesh3d*>(p) : nullptr;
}

template <class F>
void ForEachMesh(CQzSceneArray<CQzObject3d>& arr, F&& f) {
  for (int i = 0; i < arr.GetSize(); ++i)
    if (CQzMesh3d* mesh = AsMesh(arr[i])) f(*mesh);
}

}  // namespace

void CQzMeshScene::Clear() {
  for (int i = 0; i < m_arrObject.GetSize(); ++i) delete m_arrObject[i];
  m_arrObject.RemoveAll();
  for (int i = 0; i < m_arrTexture.GetSize(); ++i) delete m_arrTexture[i];
  m_arrTexture.RemoveAll();
  // Each record's next drawing makes its names again, deleting the old ones
  // in its own context first.
  for (int& built : m_bTexturesBuilt) built = 0;
}

int CQzMeshScene::FindTexture(LPCTSTR name, int* index) const {
  for (int i = 0; i < m_arrTexture.GetSize(); ++i) {
    if (std::strcmp(m_arrTexture[i]->GetFileName(), name) == 0) {
      *index = i;
      return 1;
    }
  }
  return 0;
}

int CQzMeshScene::ComputeNeighbours() {
  if (m_arrObject.GetSize() == 0) return 0;
  ForEachMesh(m_arrObject, [](CQzMesh3d& m) { m.ComputeNeighbours(); });
  return 1;
}

int CQzMeshScene::ComputeFaceNormals() {
  if (m_arrObject.GetSize() == 0) return 0;
  ForEachMesh(m_arrObject, [](CQzMesh3d& m) { m.ComputeFaceNormals(); });
  return 1;
}

int CQzMeshScene::ComputeVertexNormals() {
  if (m_arrObject.GetSize() == 0) return 0;
  ForEachMesh(m_arrObject, [](CQzMesh3d& m) { m.ComputeVertexNormals(); });
  return 1;
}

void CQzMeshScene::SetNormalMode(int nMode) {
  ForEachMesh(m_arrObject, [nMode](CQzMesh3d& m) { m.SetNormalMode(nMode); });
}

void CQzMeshScene::SetColorMode(int nMode) {
  ForEachMesh(m_arrObject, [nMode](CQzMesh3d& m) { m.SetColorMode(nMode); });
}

void CQzMeshScene::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // Only meshes have a record, so only they are counted.
    int n = 0;
    ForEachMesh(m_arrObject, [&n](CQzMesh3d&) { ++n; });
    ar << 0 << n;
    ForEachMesh(m_arrObject, [&ar](CQzMesh3d& m) { m.Serialize(ar); });
    return;
  }
  Clear();
  int zero, n;
  ar >> zero >> n;
  ar.CheckCount(n, kEmptyMeshRecord);
  for (int i = 0; i < n; ++i) {
    auto mesh = std::make_unique<CQzMesh3d>();
    mesh->Serialize(ar);
    AddObject(mesh.get());
    mesh.release();
  }
}
