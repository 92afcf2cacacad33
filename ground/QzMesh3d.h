// CQzMesh3d: a triangle mesh of the scene (kind 5): a ground surface filled
// from the triangulation or a mesh read from an exchange file. It owns its
// vertices and faces; the faces point at its vertices.
//
// After filling, the neighbour links, face normals and vertex normals are
// computed in that order (vertex normals need the faces-around lists, face
// validity the neighbour links); then the colour and normal modes are set.
#pragma once

#include <array>
#include <vector>

#include "geometry/DPoint.h"
#include "ground/QzMeshFace.h"
#include "ground/QzMeshMaterial.h"
#include "ground/QzMeshTransform.h"
#include "ground/QzMeshVertex.h"
#include "ground/QzSceneArray.h"
#include "platform/afx/String.h"

class CArchive;

class CQzMesh3d : public CQzObject3d {
 public:
  CQzMesh3d() = default;
  CQzMesh3d(const CQzMesh3d&) = delete;
  CQzMesh3d& operator=(const CQzMesh3d&) = delete;
  ~CQzMesh3d() override { Clear(); }

  int GetType() const override { return kMesh; }

  // Deletes every vertex and face and frees the texture-coordinate tables.
  void Clear();

  // 0 when there are fewer than 3 vertices or no faces (links left alone).
  int ComputeNeighbours();
  // Valid faces get their normal; the others keep theirs.
  void ComputeFaceNormals();
  // Each vertex: the normalised sum of the normals of its faces; a vertex
  // without faces keeps its normal.
  void ComputeVertexNormals();
  void SetNormalMode(int nMode) {
    m_nNormalMode = nMode;
    MarkListStale();
  }
  void SetColorMode(int nMode) {
    m_nColorMode = nMode;
    MarkListStale();
  }
  // The display list of every view record is rebuilt at its next drawing.
  void MarkListStale() {
    for (int& stale : m_bListStale) stale = 1;
  }
  // range.x becomes the lowest value, range.y the highest. The ground fill
  // hands over (highest z, lowest z), so a ground mesh holds them crosswise.
  void SetValueRange(CDPoint range) {
    m_dMinValue = range.x;
    m_dMaxValue = range.y;
  }

  // The mesh record: modes, value range, placement, vertex positions and
  // faces as vertex indexes with their normal and colour. Loading empties
  // the mesh first; a face naming a vertex that is not in the record is
  // dropped.
  void Serialize(CArchive& ar);

  // Drawing, for the view record m_nView (whose context is current). The
  // list bakes the offset in: BuildList compiles Draw (offset) when the
  // record has no list, a stale one or one made with another offset, and
  // answers 0 without vertices or faces. Render calls the record's list
  // (0 while invisible or without a list); Draw draws at once.
  int BuildList(CVector offset) override;
  int Render(CVector offset) override;
  virtual int Draw(CVector offset);
  // Deletes the record's list and forgets it; needs the record's context.
  void DeleteList(int view);

  enum NormalMode { kNormalPerVertex = 0, kNormalPerFace = 1 };
  enum ColorMode { kColorPerCorner = 0, kColorPerFace = 1 };

  CQzSceneArray<CQzMeshVertex> m_arrVertex;  // owned
  CQzSceneArray<CQzMeshFace> m_arrFace;      // owned
  CQzMeshTransform m_Transform;
  CString m_sName = "Mesh";
  CQzMeshMaterial m_Material;
  int m_nNormalMode = kNormalPerFace;
  int m_nColorMode = kColorPerCorner;
  int m_nTextureIndex = -1;  // into the scene's textures; -1 = none
  std::vector<std::array<double, 2>> m_arrTexCoord;  // (u, v)
  std::vector<int> m_arrTexCoordIndex;  // entry 3i + j: coordinate of corner j of face i
  // Not stored, one per view record: each view has its own context (list
  // names mean nothing in another) and its own model centre.
  UINT m_nDisplayList[kViewCount] = {0, 0, 0, 0};
  int m_bListBuilt[kViewCount] = {0, 0, 0, 0};
  int m_bListStale[kViewCount] = {1, 1, 1, 1};
  CVector m_vListOffset[kViewCount];  // the offset each list was compiled with
  int m_nView = 0;                    // the record being drawn
  int m_bVisible = 1;
  int m_nBandCount = 11;   // elevation bands of the ground fill
  int m_nBandOption = 0;   // the colour ramp type of the ground fill's bands
  double m_dMinValue = 0.0;
  double m_dMaxValue = 0.0;
};
