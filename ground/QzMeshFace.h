// CQzMeshFace: a triangle of a scene mesh. Its corners point into the
// owning mesh's vertex list; neighbour j is the face across the edge from
// corner j to corner (j + 1) mod 3, null at a border.
#pragma once

#include "ground/MeshColor.h"
#include "ground/QzMeshVector.h"

class CQzMeshVertex;

class CQzMeshFace : public CQzObject3d {
 public:
  CQzMeshFace(CQzMeshVertex* a, CQzMeshVertex* b, CQzMeshVertex* c) : m_pVertex{a, b, c} {}
  CQzMeshFace(const CQzMeshFace&) = delete;
  CQzMeshFace& operator=(const CQzMeshFace&) = delete;

  int GetType() const override { return kFace; }

  // No neighbour is the face itself, no two neighbours are the same face,
  // the corners differ pairwise and every neighbour links back to this face.
  BOOL IsValid() const;
  // (v1 - v0) × (v2 - v0), normalised unless its length is exactly 0.
  void ComputeNormal();
  BOOL HasVertex(const CQzMeshVertex* pVertex) const;
  BOOL HasNeighbour(const CQzMeshFace* pFace) const;

  CQzMeshVertex* m_pVertex[3];
  CQzMeshFace* m_pNeighbour[3] = {nullptr, nullptr, nullptr};
  CQzMeshVector m_vNormal;
  qz::MeshColor m_Color;
};
