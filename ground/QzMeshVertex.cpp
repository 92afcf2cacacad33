#include "ground/QzMeshVertex.h"

namespace {
template <class T>
bool Listed(const CQzSceneArray<T>& arr, const T* p) {
  for (int i = 0; i < arr.GetSize(); ++i)
    if (arr[i] == p) return true;
  return false;
}
}  // namespace

void CQzMeshVertex::AddNeighbourVertex(CQzMeshVertex* pVertex) {
  if (pVertex == this || Listed(m_arrNeighbourVertex, pVertex)) return;
  m_arrNeighbourVertex.Add(pVertex);
}

void CQzMeshVertex::AddFace(CQzMeshFace* pFace) {
  if (Listed(m_arrFace, pFace)) return;
  m_arrFace.Add(pFace);
}
