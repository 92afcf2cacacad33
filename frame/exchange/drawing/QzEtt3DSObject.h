// CQzEtt3DSObject: a mesh model read from a 3D Studio file (entity kind 7),
// placed in the model at an insertion point. The model keeps such objects
// in its 3D Studio list beside the ordinary entities, and in its tree.
#pragma once

#include "frame/entity/QzEntityObj.h"
#include "platform/afx/String.h"

// Deferred: the mesh record (materials, cameras, lights, meshes, range and archive form), completed by issue 57.
class CQzEtt3DSObject : public CQzEntityObj {
  DECLARE_DYNAMIC(CQzEtt3DSObject)
 public:
  // The base's kind is left as it is; the document's factory stores 7.
  CQzEtt3DSObject() = default;
  explicit CQzEtt3DSObject(CQzEttManage* pManage) : CQzEntityObj(pManage) {}
  CQzEtt3DSObject(const CQzEtt3DSObject&) = delete;
  CQzEtt3DSObject& operator=(const CQzEtt3DSObject&) = delete;
  ~CQzEtt3DSObject() override = default;

  CVector m_vInsertPoint;  // where the file's origin sits in the model
  CString m_sFileName;     // the file it was read from
};
