// The ground surface of the model as meshes of its mesh scene, and outside
// mesh files read into the model. Nothing here records undo history.
#include <memory>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/auxiliary/QzEttTin.h"
#include "frame/entity/CubeRange.h"
#include "frame/exchange/drawing/Qz3DSFileManage.h"
#include "frame/exchange/drawing/QzEtt3DSObject.h"
#include "frame/exchange/drawing/QzVrmlReader.h"
#include "frame/manager/PlanSampleIndex.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzProgressBar.h"
#include "ground/QzMap.h"
#include "ground/QzMesh3d.h"
#include "ground/QzSimCom.h"
#include "platform/afx/MapEntries.h"

namespace {

// The triangulation box is widened by this share of its extent on each side.
constexpr double kBoxMargin = 0.0001;
// Each cell is the weighted mean of the samples nearer than this one.
constexpr size_t kNearestSamples = 16;

CCube CurrentRange(const CQzEttManage& m) {
  if (m.m_nCurView >= 0 && m.m_nCurView < CQzEttManage::VIEW_COUNT) return m.m_View[m.m_nCurView].m_rangeModel;
  return CCube();
}

}  // namespace

void CQzEttManage::PrepareMeshScene() {
  m_MeshScene.ComputeNeighbours();
  m_MeshScene.ComputeFaceNormals();
  m_MeshScene.ComputeVertexNormals();
  m_MeshScene.SetColorMode(CQzMesh3d::kColorPerFace);
  m_MeshScene.SetNormalMode(CQzMesh3d::kNormalPerVertex);
}

int CQzEttManage::MakeTriangleGround() {
  auto triangulation = std::make_unique<CQzSimCom>();
  triangulation->Initialize();
  triangulation->SetBoundryCube(CurrentRange(*this), kBoxMargin);
  triangulation->New();
  {
    CQzProgressBar bar(nullptr);
    bar.Start("Making Triangle Face...");
    const LONG total = m_mapEtt.GetCount();
    LONG k = 0;
    for (auto [handle, value] : qz::Entries(m_mapEtt)) {
      auto* e = static_cast<CQzEntityObj*>(value);
      if (e->m_nEttType != ENT_TIN || !e->IsKindOf(RUNTIME_CLASS(CQzEttTin))) continue;
      ++k;
      CString text;
      text.Format("Reading Tin Point... %d/%d", static_cast<int>(k), static_cast<int>(total));
      bar.SetPos(static_cast<LONG>(static_cast<double>(k - 1) * 100.0 / static_cast<double>(total)), text);
      const CVector p = static_cast<CQzEttTin*>(e)->GetPoint();
      triangulation->AddPoint(p.x, p.y, p.z);
    }
    bar.Stop();
  }
  auto* mesh = new CQzMesh3d;
  m_MeshScene.AddObject(mesh);
  mesh->SetValueRange(triangulation->AddVertextAndFace(mesh));
  PrepareMeshScene();
  return 1;
}

void CQzEttManage::MakeTriangleGroundRect(LONG a, LONG b) {
  CQzMap grid(a, b);
  const CCube range = CurrentRange(*this);
  grid.MakeGridLine(CDRect(range.m_vMin.x, range.m_vMin.y, range.m_vMax.x, range.m_vMax.y));
  CPtrList nodes;
  for (auto [handle, value] : qz::Entries(m_mapEtt)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    if (e->m_nEttType == ENT_JOINT && e->IsKindOf(RUNTIME_CLASS(CQzEttJoint))) nodes.AddTail(e);
  }
  DoInterpolation(&nodes, &grid);
  auto* mesh = new CQzMesh3d;
  m_MeshScene.AddObject(mesh);
  // b rows of a columns, vertex row × a + column: the grid's own cell order
  // (a points along y for each of the b positions along x).
  if (a >= 1 && b >= 1) {
    for (LONG k = 0; k < a * b; ++k) {
      const CVector& c = grid.GetCell(static_cast<int>(k));
      mesh->m_arrVertex.Add(new CQzMeshVertex(c.x, c.y, c.z, c.z));
    }
  }
  auto vertex = [mesh, a](LONG r, LONG c) { return mesh->m_arrVertex[static_cast<int>(r * a + c)]; };
  for (LONG r = 0; r + 1 < b; ++r)
    for (LONG c = 0; c + 1 < a; ++c) {
      mesh->m_arrFace.Add(new CQzMeshFace(vertex(r, c), vertex(r + 1, c), vertex(r + 1, c + 1)));
      mesh->m_arrFace.Add(new CQzMeshFace(vertex(r, c), vertex(r + 1, c + 1), vertex(r, c + 1)));
    }
  PrepareMeshScene();
}

void CQzEttManage::DoInterpolation(CPtrList* samples, CQzMap* grid) {
  if (samples == nullptr || grid == nullptr) return;
  std::vector<CVector> points;
  for (POSITION pos = samples->GetHeadPosition(); pos != nullptr;)
    points.push_back(static_cast<CQzEttJoint*>(samples->GetNext(pos))->GetPoint());
  if (points.empty()) return;
  std::vector<CDPoint> plan;
  plan.reserve(points.size());
  for (const CVector& p : points) plan.emplace_back(p.x, p.y);
  // The nearest samples come from an index; the sums run over them in list
  // order, so that each cell gets the same bits as from a sort of all
  // distances.
  const qz::PlanSampleIndex index(plan);
  const size_t k = std::min(kNearestSamples, points.size());
  std::vector<int> below, zero;
  for (int cell = 0; cell < grid->GetCellCount(); ++cell) {
    CVector& c = grid->GetCell(cell);
    index.Query(c.x, c.y, k, below, zero);
    if (!zero.empty()) {
      // A sample on the cell point is the cell's height.
      c.z = points[static_cast<size_t>(zero.front())].z;
      continue;
    }
    // With fewer samples than the nearest count, every one of them counts.
    if (points.size() < kNearestSamples) {
      below.resize(points.size());
      for (size_t i = 0; i < points.size(); ++i) below[i] = static_cast<int>(i);
    }
    if (below.empty()) continue;
    double sum = 0.0, total = 0.0;
    for (int i : below) {
      const CVector& p = points[static_cast<size_t>(i)];
      const double dx = p.x - c.x, dy = p.y - c.y;
      const double d = dx * dx + dy * dy;
      sum += p.z / d;
      total += 1.0 / d;
    }
    c.z = sum / total;
  }
}

void CQzEttManage::SetMeshRange() {
  for (int i = 0; i < m_MeshScene.GetObjectCount(); ++i) {
    CQzObject3d* o = m_MeshScene.GetObjectAt(i);
    if (o == nullptr || o->GetType() != CQzObject3d::kMesh) continue;
    auto* mesh = static_cast<CQzMesh3d*>(o);
    for (int v = 0; v < mesh->m_arrVertex.GetSize(); ++v) {
      const CQzMeshVertex* p = mesh->m_arrVertex[v];
      ApplycbMaxMin(p->m_dX, p->m_dY, p->m_dZ, -1);
    }
  }
}

CVector CQzEttManage::VecToXyMapping(unsigned char plane, CVector v) {
  switch (plane) {
    case 0:
      return CVector(v.y, v.z, v.x);
    case 1:
      return CVector(v.x, v.z, v.y);
    case 2:
      return CVector(v.x, v.y, v.z);
    default:
      return CVector();
  }
}

void CQzEttManage::LoadWRLFile(CString path) {
  CQzVrmlReader reader;
  if (reader.LoadFile(path, &m_MeshScene) != 0) PrepareMeshScene();
}

void CQzEttManage::Load3DSFile(CString path, CVector position) {
  CQz3DSFileManage reader;
  float maxX = 0, minX = 0, maxY = 0, minY = 0, maxZ = 0, minZ = 0, red = 0, green = 0, blue = 0;
  CString name;
  CQzEtt3DSObject* object = reader.Load3dsFile(nullptr, name.GetBuffer(1), path.GetBuffer(path.GetLength() + 1), &maxX,
                                               &minX, &maxY, &minY, &maxZ, &minZ, &red, &green, &blue);
  name.ReleaseBuffer();
  path.ReleaseBuffer();
  if (object != nullptr) {
    object->m_vInsertPoint = position;
    object->m_sFileName = path;
    m_list3DS.AddTail(object);
    m_TreeRoot.AddEntityObj(object, m_sTreePath);
  }
  ApplycbMaxMin(minX + position.x, minY + position.y, minZ + position.z, -1);
  ApplycbMaxMin(maxX + position.x, maxY + position.y, maxZ + position.z, -1);
}
