// CQzMeshScene: the model's list of scene meshes, a value member of the
// model manager. It owns its objects; another scene may take them over by
// appending them and then releasing its own list with SetSize (0, -1).
//
// The scene draws itself in a view's context: its meshes keep a display
// list and the scene a set of texture names per view record, built in that
// record's context at its first drawing.
#pragma once

#include <vector>

#include "ground/QzObject3d.h"
#include "ground/QzSceneArray.h"
#include "ground/QzTextureM.h"

class CArchive;

class CQzMeshScene {
 public:
  CQzMeshScene() = default;
  CQzMeshScene(const CQzMeshScene&) = delete;
  CQzMeshScene& operator=(const CQzMeshScene&) = delete;
  ~CQzMeshScene() { Clear(); }

  // Deletes every object and texture image and frees the lists. The views'
  // lists and texture names are theirs to delete (DeleteViewLists); the
  // names stay listed so that each record's next BuildLists deletes them in
  // its own context before making new ones.
  void Clear();
  void AddObject(CQzObject3d* pObject) { m_arrObject.Add(pObject); }
  CQzObject3d* GetObjectAt(int i) const { return m_arrObject[i]; }  // i below GetObjectCount
  int GetObjectCount() const { return m_arrObject.GetSize(); }
  CQzSceneArray<CQzObject3d>& GetObjectArray() { return m_arrObject; }
  // The first image whose file name is name, byte for byte: 1 with its
  // index in *index; 0 when none is.
  int FindTexture(LPCTSTR name, int* index) const;

  // 0 for an empty scene; else the mesh operation on every mesh, and 1.
  int ComputeNeighbours();
  int ComputeFaceNormals();
  int ComputeVertexNormals();
  void SetNormalMode(int nMode);
  void SetColorMode(int nMode);

  // A zero, the mesh count and each mesh's record in list order. Loading
  // clears the scene first.
  void Serialize(CArchive& ar);

  // For the record m_nView, with its context current: every object's list,
  // then the record's previous texture names deleted and one new name per
  // image (GL errors read and discarded); 1.
  virtual int BuildLists(CVector offset);
  // The scene drawing of a frame in the view record: lists and names first
  // when the record has none, then every object drawn with the offset, a
  // textured mesh with its texture bound. Nothing for a record outside 0..3.
  void Render(CVector offset, int view);
  // Deletes the record's mesh lists and texture names and forgets them;
  // needs the record's context.
  void DeleteViewLists(int view);

  CQzSceneArray<CQzTextureM> m_arrTexture;  // owned
  // Not stored, per view record.
  std::vector<unsigned int> m_arrTextureName[CQzObject3d::kViewCount];
  int m_bTexturesBuilt[CQzObject3d::kViewCount] = {0, 0, 0, 0};
  int m_nView = 0;  // the record being drawn

 private:
  CQzSceneArray<CQzObject3d> m_arrObject;
};
