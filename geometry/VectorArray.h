// CVectorArray: an owning array of 3D points (each a heap CVector).
#pragma once

#include "geometry/SimpleTypedArray.h"

class CVectorArray : public CSimpleTypedArray<CVector> {
 public:
  CVectorArray() = default;
  CVectorArray(const CVectorArray& src) : CSimpleTypedArray<CVector>(src) {}
  CVectorArray& operator=(const CVectorArray& src) = default;
  ~CVectorArray() override { RemoveAll(); }

  INT_PTR Add(const CVector& v) { return qz::PtrArray::Add(new CVector(v)); }
  CVector GetAt(INT_PTR nIndex) const { return *Element(nIndex); }
  // Overwrites the point in place: the heap object stays.
  void SetAt(INT_PTR nIndex, const CVector& v) { *Element(nIndex) = v; }
  void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) { DeleteRange(nIndex, nCount); }
  void RemoveAll() { CSimpleTypedArray<CVector>::RemoveAll(); }
};
