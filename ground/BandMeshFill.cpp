/*
 * Turns triangulated points into coloured mesh faces, one elevation band at a time. Points become
 * mesh vertices and widen the height range; each triangle is then sliced against bands cut from
 * that range, so all points must be in before the first triangle. Slice corners reuse a triangle's
 * own vertices or come from a map keyed by position.
 */
#include "ground/BandMeshFill.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "ground/ElevationBand.h"
#include "ground/QzMesh3d.h"

namespace qz {

namespace {

// A slice's corner is a triangle corner when it lies within this of it on every axis.
constexpr double kCornerMatch = 0.001;

bool Near(const CQzMeshVertex* v, double x, double y, double z) {
  return std::fabs(v->m_dX - x) <= kCornerMatch && std::fabs(v->m_dY - y) <= kCornerMatch &&
         std::fabs(v->m_dZ - z) <= kCornerMatch;
}

CQzMeshVertex* AppendVertex(CQzMesh3d* mesh, double x, double y, double z) {
  // The unique_ptr keeps ownership until the array holds the pointer, so an exception while
  // growing leaks nothing.
  auto v = std::make_unique<CQzMeshVertex>(x, y, z, z);
  qz::AddGrowing(mesh->m_arrVertex, v.get());
  return v.release();
}

void AppendFace(CQzMesh3d* mesh, CQzMeshVertex* a, CQzMeshVertex* b, CQzMeshVertex* c, const MeshColor& color) {
  auto f = std::make_unique<CQzMeshFace>(a, b, c);
  f->m_Color = color;
  qz::AddGrowing(mesh->m_arrFace, f.get());
  f.release();
}

}  // namespace

BandMeshFill::BandMeshFill(CQzMesh3d* pMesh) : m_pMesh(pMesh) {
  // The mesh owns its records; refilling must not leak the old ones.
  for (int i = 0; i < pMesh->m_arrVertex.GetSize(); ++i) delete pMesh->m_arrVertex[i];
  for (int i = 0; i < pMesh->m_arrFace.GetSize(); ++i) delete pMesh->m_arrFace[i];
  pMesh->m_arrVertex.RemoveAll();
  pMesh->m_arrFace.RemoveAll();
}

void BandMeshFill::AddPoint(int id, double x, double y, double z) {
  m_mapPoint[id] = AppendVertex(m_pMesh, x, y, z);
  // The first point sets both ends, so the initial 0.0 never counts as a height.
  if (m_nPoints == 0 || z < m_dLowZ) m_dLowZ = z;
  if (m_nPoints == 0 || z > m_dHighZ) m_dHighZ = z;
  ++m_nPoints;
}

CQzMeshVertex* BandMeshFill::SharedVertex(double x, double y, double z) {
  char key[1024];  // room for three of the longest doubles in %.3f
  // Rounding makes the key: x of 1.2341 and 1.2344 both print 1.234 and share the vertex made
  // first, with its unrounded position.
  std::snprintf(key, sizeof key, "%.3f,%.3f,%.3f", x, y, z);
  auto [it, added] = m_mapKey.try_emplace(key, nullptr);
  if (added) it->second = AppendVertex(m_pMesh, x, y, z);
  return it->second;
}

BOOL BandMeshFill::AddTriangle(int p1, int p2, int p3) {
  CQzMeshVertex* corner[3];
  const int ids[3] = {p1, p2, p3};
  // All three ids are resolved before anything is appended, so a failed triangle leaves the mesh
  // unchanged.
  for (int k = 0; k < 3; ++k) {
    auto it = m_mapPoint.find(ids[k]);
    if (it == m_mapPoint.end()) {
      ++m_nSkipped;
      return FALSE;
    }
    corner[k] = it->second;
  }
  qz::BandPoint p[3];
  double v[3];
  for (int k = 0; k < 3; ++k) {
    p[k] = {corner[k]->m_dX, corner[k]->m_dY, corner[k]->m_dZ};
    v[k] = corner[k]->m_dZ;
  }

  const int bands = m_pMesh->m_nBandCount;
  for (int e = 0; e < bands; ++e) {
    // Bands need one more level than their count: 4 bands have levels 0 to 4, and band 3 lies
    // between levels 3 and 4.
    double lo = qz::BandLevel(m_dLowZ, m_dHighZ, bands + 1, e);
    double hi = qz::BandLevel(m_dLowZ, m_dHighZ, bands + 1, e + 1);
    qz::BandPolygon poly = qz::SliceBand(p, v, lo, hi);
    if (poly.n < 2) continue;
    CQzMeshVertex* pc[5];
    for (int i = 0; i < poly.n; ++i) {
      pc[i] = nullptr;
      for (CQzMeshVertex* c : corner)
        if (Near(c, poly.x[i], poly.y[i], poly.z[i])) {
          pc[i] = c;
          break;
        }
      if (pc[i] == nullptr) pc[i] = SharedVertex(poly.x[i], poly.y[i], poly.z[i]);
    }
    const MeshColor color = FaceColor(ColorRamp(e, bands - 1, m_pMesh->m_nBandOption));
    // A five-cornered slice gives faces 0-1-2, 0-2-3 and 0-3-4; two corners give none.
    for (int i = 1; i + 1 < poly.n; ++i) AppendFace(m_pMesh, pc[0], pc[i], pc[i + 1], color);
  }
  return TRUE;
}

}  // namespace qz
