/*
 * Keeps the faces and neighbour vertices of a vertex as lists without repeats, in the order of
 * first insertion.
 */
#include "ground/QzMeshVertex.h"

namespace {

// Lists up to this long are searched; longer ones look in their set.
constexpr int kScanned = 8;

}  // namespace

template <class T>
void CQzMeshVertex::AddOnce(CQzSceneArray<T>& list, Members<T>& members, T* p) {
  if (members != nullptr) {
    if (members->insert(p).second) qz::AddGrowing(list, p);
    return;
  }
  for (int i = 0; i < list.GetSize(); ++i)
    if (list[i] == p) return;
  list.Add(p);
  // The ninth entry builds the set from the whole list; from then on the set alone decides what is
  // new.
  if (list.GetSize() > kScanned) {
    members = std::make_unique<std::unordered_set<const T*>>(list.GetData(), list.GetData() + list.GetSize());
  }
}

void CQzMeshVertex::AddNeighbourVertex(CQzMeshVertex* pVertex) {
  if (pVertex != this) AddOnce(m_arrNeighbourVertex, m_neighbourSet, pVertex);
}

void CQzMeshVertex::AddFace(CQzMeshFace* pFace) { AddOnce(m_arrFace, m_faceSet, pFace); }

void CQzMeshVertex::ClearNeighbourVertices() {
  m_arrNeighbourVertex.RemoveAll();
  // The set goes with the list, or it would refuse vertices the emptied list no longer holds.
  m_neighbourSet.reset();
}

void CQzMeshVertex::ClearFaces() {
  m_arrFace.RemoveAll();
  m_faceSet.reset();
}
