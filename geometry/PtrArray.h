// qz::PtrArray: the pointer array under the owning arrays. It is CPtrArray
// with a CObject base, so that the owning arrays have a run-time class and a
// virtual Serialize of their own. It owns nothing the pointers point to.
#pragma once

#include "platform/afx/Object.h"
#include "platform/afx/PtrArray.h"

namespace qz {

class PtrArray : public CObject, public CPtrArray {
 public:
  // MFC's CPtrArray record ("CPtrArray", on CObject): the run-time class of
  // every owning array that declares none of its own.
  static CRuntimeClass classCPtrArray;
  CRuntimeClass* GetRuntimeClass() const override;
};

}  // namespace qz
