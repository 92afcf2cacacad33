// CDoubleArray: an owning array of heap doubles. Elements are read and
// written through the pointer-array members: *(double*)arr[i].
#pragma once

#include "geometry/SimpleTypedArray.h"

class CDoubleArray : public CSimpleTypedArray<double> {
 public:
  CDoubleArray() = default;
  CDoubleArray(const CDoubleArray& src) : CSimpleTypedArray<double>(src) {}
  CDoubleArray& operator=(const CDoubleArray& src) = default;
  ~CDoubleArray() override { RemoveAll(); }
};
