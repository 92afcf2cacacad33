// CQzMeshScene: the model's list of scene meshes, a value member of the
// model manager. It owns its objects; another scene may take them over by
// appending them and then releasing its own list with SetSize (0, -1).
//
// Texture images and their display come with the mesh exchange and the
// render window; the scene here keeps the objects and their archive form.
#pragma once

#include "ground/QzObject3d.h"
#include "ground/QzSceneArray.h"

class CArchive;

class CQzMeshScene {
 public:
  CQzMeshScene() = default;
  CQzMeshScene(const CQzMeshScene&) = delete;
  CQzMeshScene& operator=(const CQzMeshScene&) = delete;
  ~CQzMeshScene() { Clear(); }

  // Deletes every object and frees the list.
  void Clear();
  void AddObject(CQzObject3d* pObject) { m_arrObject.Add(pObject); }
  CQzObject3d* GetObjectAt(int i) const { return m_arrObject[i]; }  // i below GetObjectCount
  int GetObjectCount() const { return m_arrObject.GetSize(); }
  CQzSceneArray<CQzObject3d>& GetObjectArray() { return m_arrObject; }

  // 0 for an empty scene; else the mesh operation on every mesh, and 1.
  int ComputeNeighbours();
  int ComputeFaceNormals();
  int ComputeVertexNormals();
  void SetNormalMode(int nMode);
  void SetColorMode(int nMode);

  // A zero, the mesh count and each mesh's record in list order. Loading
  // clears the scene first.
  void Serialize(CArchive& ar);

 private:
  CQzSceneArray<CQzObject3d> m_arrObject;
};
