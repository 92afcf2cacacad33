/*
 * Derives the links and normals of a triangle mesh from its corners, and stores and loads the
 * mesh. ComputeNeighbours lists the faces around each vertex and from those lists links the faces;
 * ComputeFaceNormals tests the links through IsValid, and ComputeVertexNormals sums the face
 * normals over the same lists, so the three run in that order. Serialize restores neither links
 * nor vertex normals, so they have to be computed again after loading.
 */
#include "ground/QzMesh3d.h"

#include <memory>
#include <unordered_map>

#include "platform/afx/Archive.h"

void CQzMesh3d::Clear() {
  for (int i = 0; i < m_arrVertex.GetSize(); ++i) delete m_arrVertex[i];
  for (int i = 0; i < m_arrFace.GetSize(); ++i) delete m_arrFace[i];
  m_arrVertex.RemoveAll();
  m_arrFace.RemoveAll();
  m_arrTexCoord = {};
  m_arrTexCoordIndex = {};
}

int CQzMesh3d::ComputeNeighbours() {
  if (m_arrVertex.GetSize() < 3 || m_arrFace.GetSize() == 0) return 0;
  // Old links go first, since the search further down fills only slots that are still null.
  for (int i = 0; i < m_arrFace.GetSize(); ++i)
    for (CQzMeshFace*& n : m_arrFace[i]->m_pNeighbour) n = nullptr;
  for (int i = 0; i < m_arrVertex.GetSize(); ++i) {
    m_arrVertex[i]->ClearFaces();
    m_arrVertex[i]->ClearNeighbourVertices();
  }
  for (int i = 0; i < m_arrFace.GetSize(); ++i) {
    CQzMeshFace* f = m_arrFace[i];
    for (CQzMeshVertex* v : f->m_pVertex)
      if (v != nullptr) v->AddFace(f);
  }
  // The neighbours of a vertex are the corners of its faces, so its face list has to be complete
  // here. AddNeighbourVertex drops the vertex itself and repeats.
  for (int i = 0; i < m_arrVertex.GetSize(); ++i) {
    CQzMeshVertex* v = m_arrVertex[i];
    for (int k = 0; k < v->m_arrFace.GetSize(); ++k)
      for (CQzMeshVertex* corner : v->m_arrFace[k]->m_pVertex) v->AddNeighbourVertex(corner);
  }
  for (int i = 0; i < m_arrFace.GetSize(); ++i) {
    CQzMeshFace* f = m_arrFace[i];
    for (int j = 0; j < 3; ++j) {
      CQzMeshVertex* a = f->m_pVertex[j];
      CQzMeshVertex* b = f->m_pVertex[(j + 1) % 3];
      if (a == nullptr) continue;
      // A face across edge a-b must be in a's face list, so only that list is searched, and the
      // first match wins. If faces A, B and C share one edge in that order, A links to B, B to A
      // and C to A; A has no link back to C over that edge.
      for (int k = 0; k < a->m_arrFace.GetSize() && f->m_pNeighbour[j] == nullptr; ++k) {
        CQzMeshFace* g = a->m_arrFace[k];
        if (g != f && g->HasVertex(a) && g->HasVertex(b)) f->m_pNeighbour[j] = g;
      }
    }
  }
  return 1;
}

void CQzMesh3d::ComputeFaceNormals() {
  for (int i = 0; i < m_arrFace.GetSize(); ++i)
    if (m_arrFace[i]->IsValid()) m_arrFace[i]->ComputeNormal();
  MarkListStale();
}

void CQzMesh3d::ComputeVertexNormals() {
  for (int i = 0; i < m_arrVertex.GetSize(); ++i) {
    CQzMeshVertex* v = m_arrVertex[i];
    CQzMeshVector sum;
    // Each normal counts the same whatever the area of its face, and a zero normal adds nothing.
    for (int k = 0; k < v->m_arrFace.GetSize(); ++k) sum += v->m_arrFace[k]->m_vNormal;
    if (v->m_arrFace.GetSize() > 0) {
      sum.Normalize();
      v->m_vNormal.Set(sum.x, sum.y, sum.z);
    }
  }
  MarkListStale();
}

namespace {

// Smallest vertex record (three doubles) and face record (three indexes,
// three floats, four bytes).
constexpr ULONGLONG kVertexRecord = 24;
constexpr ULONGLONG kFaceRecord = 28;

// The floats are widened to doubles, which loses nothing; LoadVector has to read the same width.
void StoreVector(CArchive& ar, const CQzMeshVector& v) {
  ar << static_cast<double>(v.x) << static_cast<double>(v.y) << static_cast<double>(v.z);
}

void LoadVector(CArchive& ar, CQzMeshVector& v) {
  double x, y, z;
  ar >> x >> y >> z;
  v.Set(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

}  // namespace

void CQzMesh3d::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << 0 << m_nNormalMode << m_nColorMode << m_nBandCount << m_nBandOption;
    ar << m_dMinValue << m_dMaxValue;
    StoreVector(ar, m_Transform.m_vTranslation);
    StoreVector(ar, m_Transform.m_vAxis);
    StoreVector(ar, m_Transform.m_vScale);
    ar << m_arrVertex.GetSize() << m_arrFace.GetSize();
    // A face's corner is written as the first position that holds it, -1 when none does.
    std::unordered_map<const CQzMeshVertex*, int> index;
    index.reserve(static_cast<size_t>(m_arrVertex.GetSize()));
    for (int i = 0; i < m_arrVertex.GetSize(); ++i) {
      const CQzMeshVertex* v = m_arrVertex[i];
      index.emplace(v, i);
      ar << v->m_dX << v->m_dY << v->m_dZ;
    }
    for (int i = 0; i < m_arrFace.GetSize(); ++i) {
      const CQzMeshFace* f = m_arrFace[i];
      for (const CQzMeshVertex* v : f->m_pVertex) {
        auto it = index.find(v);
        ar << (it == index.end() ? -1 : it->second);
      }
      ar << f->m_vNormal.x << f->m_vNormal.y << f->m_vNormal.z;
      ar << f->m_Color.r << f->m_Color.g << f->m_Color.b << f->m_Color.a;
    }
    return;
  }

  Clear();
  int schema, nVertex, nFace;
  ar >> schema >> m_nNormalMode >> m_nColorMode >> m_nBandCount >> m_nBandOption;
  ar >> m_dMinValue >> m_dMaxValue;
  LoadVector(ar, m_Transform.m_vTranslation);
  LoadVector(ar, m_Transform.m_vAxis);
  LoadVector(ar, m_Transform.m_vScale);
  ar >> nVertex >> nFace;
  ar.CheckCount(nVertex, kVertexRecord);
  ar.CheckCount(nFace, kFaceRecord);
  // Each count may fit alone while both together do not, so the sum is checked too: 2 vertices and
  // 1 face need 2 * 24 + 28 = 76 bytes.
  ar.CheckCount(static_cast<LONGLONG>(nVertex) * kVertexRecord + static_cast<LONGLONG>(nFace) * kFaceRecord, 1);
  for (int i = 0; i < nVertex; ++i) {
    double x, y, z;
    ar >> x >> y >> z;
    // The unique_ptr owns the vertex until the array holds it, so an exception from Add does not
    // leak it.
    auto v = std::make_unique<CQzMeshVertex>(x, y, z);
    m_arrVertex.Add(v.get());
    v.release();
  }
  for (int i = 0; i < nFace; ++i) {
    int idx[3];
    float nx, ny, nz;
    qz::MeshColor c;
    // The whole record is read before its indexes are checked, so that a dropped face still leaves
    // the archive at the start of the next one.
    ar >> idx[0] >> idx[1] >> idx[2] >> nx >> ny >> nz >> c.r >> c.g >> c.b >> c.a;
    bool resolved = true;
    for (int k : idx) resolved = resolved && k >= 0 && k < nVertex;
    if (!resolved) continue;
    auto f = std::make_unique<CQzMeshFace>(m_arrVertex[idx[0]], m_arrVertex[idx[1]], m_arrVertex[idx[2]]);
    f->m_vNormal.Set(nx, ny, nz);
    f->m_Color = c;
    m_arrFace.Add(f.get());
    f.release();
  }
}
