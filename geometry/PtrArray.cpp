/*
 * Defines the run-time class record that PtrArray reports for itself and for subclasses without
 * their own.
 */
#include "geometry/PtrArray.h"

namespace qz {

CRuntimeClass PtrArray::classCPtrArray = {"CPtrArray", static_cast<int>(sizeof(PtrArray)), 0xFFFFu, nullptr,
                                          RUNTIME_CLASS(CObject)};

CRuntimeClass* PtrArray::GetRuntimeClass() const { return &classCPtrArray; }

}  // namespace qz
