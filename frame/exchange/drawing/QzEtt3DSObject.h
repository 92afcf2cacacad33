// CQzEtt3DSObject: a mesh model read from a 3D Studio file (entity kind 7),
// placed in the model at an insertion point. One file gives a chain: the
// root (insertion point, path, corners, the material, camera and light
// lists) and after it one object per triangle mesh (vertices, faces and
// per-face material numbers). The model keeps each root in its 3D Studio
// list beside the ordinary entities, and in its tree.
#pragma once

#include <cstdint>

#include "frame/entity/QzEntityObj.h"
#include "platform/afx/String.h"

// A material of the root's list; the list's head holds none. A new record
// starts as the reader's default material.
struct mat {
  float ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
  float diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
  float specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  float emission[4] = {0.0f, 0.0f, 0.0f, 1.0f};  // nothing in a file fills it
  float shininess = 0.2f;
  float transparency = 0.0f;
  char name[100] = "DEFAULT MATERIAL";
  mat* next = nullptr;
};

// A camera of the root's list; the head holds none. Position and target are
// kept with y and z exchanged in memory.
struct perspective_cam {
  int32_t flag = 0;  // 1 once read
  float bank = 0.0f;
  float pos_x = 0.0f, pos_z = 0.0f, pos_y = 0.0f;
  float target_x = 0.0f, target_z = 0.0f, target_y = 0.0f;
  float unused = 0.0f;  // the reader leaves it unset
  float near_range = 0.0f;
  float far_range = 0.0f;
  char name[100] = "";  // the enclosing object's name
  perspective_cam* next = nullptr;
};

// A light of the root's list; the head holds none. Fields a file leaves out
// stay 0.
struct light {
  int32_t off = 0;  // one byte in the file
  float pos_x = 0.0f, pos_y = 0.0f, pos_z = 0.0f;
  float red = 0.0f, green = 0.0f, blue = 0.0f, alpha = 0.0f;
  light* next = nullptr;
};

struct coord3 {
  double x;
  double y;
  double z;
};

class CQzEtt3DSObject : public CQzEntityObj {
  DECLARE_DYNAMIC(CQzEtt3DSObject)
 public:
  // The base's kind is left as it is; the document's factory stores 7.
  CQzEtt3DSObject();
  explicit CQzEtt3DSObject(CQzEttManage* pManage);
  CQzEtt3DSObject(const CQzEtt3DSObject&) = delete;
  // A deep copy of the entity base, the fields, the arrays, the three lists
  // and the chain after it: nothing is shared with src.
  CQzEtt3DSObject& operator=(const CQzEtt3DSObject& src);
  // Frees the rest of the chain, the eight arrays and the list records.
  ~CQzEtt3DSObject() override;

  // Every field back to its start value; nothing held is freed.
  void Init();
  // The base record, then a spare int32 (0; ignored when read), the
  // insertion point, the name and the path. Meshes, lists, corners and
  // arrays are not stored: a loaded object has an empty chain.
  void Serialize(CArchive& ar) override;
  // Adds nothing: the meshes do not widen the model's range.
  void GetRange(CCubeRange& range) override;

  LONG GetFaceSetType() const { return m_nFaceSetType; }
  LONG GetDrawStyle() const { return m_nDrawStyle; }
  LONG GetVerticesNum() const { return m_nVerticesNum; }
  LONG GetNormalVectorNum() const { return m_nNormalVectorNum; }
  LONG GetNormalBinding() const { return m_nNormalBinding; }
  LONG GetMaterialBinding() const { return m_nMaterialBinding; }
  LONG GetCoordIndexNum() const { return m_nCoordIndexNum; }
  LONG GetMaterialIndexNum() const { return m_nMaterialIndexNum; }
  LONG GetFaceNum() const { return m_nFaceNum; }

  // Called on a root: the outputs from material number `material` (0 and 1
  // both the first after the head, k the k-th); a negative number or one
  // past the list gives the fixed defaults (not the reader's).
  void SetMaterial(float* ambient, float* diffuse, float* specular, float* emission, float* shininess,
                   float* transparency, LONG material);
  // The unit normal (B - A) x (C - A) of the vertices named at positions i0,
  // i1, i2 of the coordinate indices; (0, 0, 0) for collinear vertices and
  // for a position or vertex index outside the arrays.
  coord3 CalcFaceNormal(LONG i0, LONG i1, LONG i2);

  // Fields, in declaration order.
  LONG m_nFaceSetType;       // 41 index lists ended by -1, 42 triangle strips
  LONG m_nDrawStyle;         // 50 filled, 51 outlines
  LONG m_nVerticesNum;
  LONG m_nNormalVectorNum;   // below 1: normals computed per face
  LONG m_nNormalBinding;     // 26 one per face
  LONG m_nMaterialBinding;   // 27 one material number per face
  LONG m_nCoordIndexNum;
  LONG m_nFaceNum2;          // the reader sets it to the face count
  LONG m_nFurtherNum;        // nothing sets it
  LONG m_nMaterialIndexNum;
  LONG m_nFaceNum;
  float m_fAmbient[4];
  CVector m_vInsertPoint;    // where the file's origin sits in the model
  CVector m_vMax;            // largest x, y, z of the file's vertices
  CVector m_vMin;            // smallest
  mat m_matHead;
  perspective_cam m_camHead;
  light m_lightHead;
  double* m_pVertices;       // x, y, z per vertex
  double* m_pNormals;        // x, y, z per face
  int32_t* m_pCoordIndex;
  int32_t* m_pArray4;        // nothing fills it
  int32_t* m_pMaterialIndex; // per face; -1 none
  int32_t* m_pArray6;        // nothing fills it
  double* m_pLocalAxes;      // 16 doubles, row by row
  double* m_pArray8;         // nothing fills it
  CString m_sName;
  CString m_sFileName;       // the file the chain was read from
  CQzEtt3DSObject* m_pNext;  // owned

 private:
  // Everything but the chain after this object.
  void CopyOwnParts(const CQzEtt3DSObject& src);
  void FreeOwnParts();
};
