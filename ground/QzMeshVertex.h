// CQzMeshVertex: a corner of a scene mesh: position, a scalar value (the
// elevation for ground meshes), normal and colour, with the lists that the
// neighbour computation fills. The lists point into the owning mesh and own
// nothing.
#pragma once

#include <memory>
#include <unordered_set>

#include "ground/MeshColor.h"
#include "ground/QzMeshVector.h"
#include "ground/QzSceneArray.h"

class CQzMeshFace;

class CQzMeshVertex : public CQzObject3d {
 public:
  CQzMeshVertex(double x, double y, double z, double value = 0.0) : m_dX(x), m_dY(y), m_dZ(z), m_dValue(value) {}
  CQzMeshVertex(const CQzMeshVertex&) = delete;
  CQzMeshVertex& operator=(const CQzMeshVertex&) = delete;

  int GetType() const override { return kVertex; }
  // A GLU sphere of radius 0.01 (8 slices, 8 stacks) at the position minus
  // the offset, in the colour's red, green and blue; 1.
  int Render(CVector offset) override;

  // Ignored for this vertex itself and for one already listed; the lists
  // keep the order of the first adds.
  void AddNeighbourVertex(CQzMeshVertex* pVertex);
  // Ignored for a face already listed.
  void AddFace(CQzMeshFace* pFace);
  void ClearNeighbourVertices();
  void ClearFaces();
  int GetFaceCount() const { return m_arrFace.GetSize(); }

  double m_dX;
  double m_dY;
  double m_dZ;
  double m_dValue;
  CQzMeshVector m_vNormal;
  qz::MeshColor m_Color;
  CQzSceneArray<CQzMeshVertex> m_arrNeighbourVertex;
  CQzSceneArray<CQzMeshFace> m_arrFace;  // the faces around this vertex

 private:
  // What a list holds, kept beside it once it is longer than a short scan:
  // a vertex of a crafted mesh may lie in every one of its faces.
  template <class T>
  using Members = std::unique_ptr<std::unordered_set<const T*>>;
  template <class T>
  static void AddOnce(CQzSceneArray<T>& list, Members<T>& members, T* p);

  Members<CQzMeshVertex> m_neighbourSet;
  Members<CQzMeshFace> m_faceSet;
};
