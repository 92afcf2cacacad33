// CLongArray: an owning array of heap 32-bit integers. Elements are read and
// written through the pointer-array members: *(int32_t*)arr[i].
#pragma once

#include <cstdint>

#include "geometry/SimpleTypedArray.h"

class CLongArray : public CSimpleTypedArray<int32_t> {
 public:
  CLongArray() = default;
  CLongArray(const CLongArray& src) : CSimpleTypedArray<int32_t>(src) {}
  CLongArray& operator=(const CLongArray& src) = default;
  ~CLongArray() override { RemoveAll(); }
};
