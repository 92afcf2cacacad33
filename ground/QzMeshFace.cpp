/*
 * Tests whether a triangle's links and corners are consistent and computes its normal. IsValid
 * relies on the links of the neighbouring faces as well, so it means something only once the whole
 * mesh is linked.
 */
#include "ground/QzMeshFace.h"

#include "ground/QzMeshVertex.h"

BOOL CQzMeshFace::IsValid() const {
  const CQzMeshFace* const* n = m_pNeighbour;
  for (int j = 0; j < 3; ++j)
    if (n[j] == this) return FALSE;
  // Null is exempt, as a face may have several border edges. The modulo closes the ring: j = 2
  // compares neighbours 2 and 0.
  for (int j = 0; j < 3; ++j)
    if (n[j] != nullptr && n[j] == n[(j + 1) % 3]) return FALSE;
  if (m_pVertex[0] == m_pVertex[1] || m_pVertex[1] == m_pVertex[2] || m_pVertex[0] == m_pVertex[2]) return FALSE;
  for (int j = 0; j < 3; ++j)
    if (n[j] != nullptr && !n[j]->HasNeighbour(this)) return FALSE;
  return TRUE;
}

void CQzMeshFace::ComputeNormal() {
  CQzMeshVector e1, e2;
  e1.SetDifference(*m_pVertex[0], *m_pVertex[1]);
  e2.SetDifference(*m_pVertex[0], *m_pVertex[2]);
  e1.CrossProduct(e2);
  e1.Normalize();
  m_vNormal.Set(e1.x, e1.y, e1.z);
}

BOOL CQzMeshFace::HasVertex(const CQzMeshVertex* pVertex) const {
  return (m_pVertex[0] == pVertex || m_pVertex[1] == pVertex || m_pVertex[2] == pVertex) ? TRUE : FALSE;
}

BOOL CQzMeshFace::HasNeighbour(const CQzMeshFace* pFace) const {
  return (m_pNeighbour[0] == pFace || m_pNeighbour[1] == pFace || m_pNeighbour[2] == pFace) ? TRUE : FALSE;
}
