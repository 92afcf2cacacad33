// CQzHoleArray: the owning list of a plate's hole records. Its archive form
// is a 32-bit count followed by each hole's form; loading resizes the list
// to the stored count (new holes appended, surplus ones deleted from the
// end) and reads each hole into a temporary that is assigned to it, so a
// loaded hole's second outline is empty.
#pragma once

#include "frame/plate/QzHole.h"
#include "geometry/SimpleTypedArray.h"

class CQzHoleArray : public CSimpleTypedArray<CQzHole> {
 public:
  CQzHoleArray() = default;
  CQzHoleArray(const CQzHoleArray& src) : CSimpleTypedArray<CQzHole>(src) {}
  CQzHoleArray& operator=(const CQzHoleArray& src) = default;
  ~CQzHoleArray() override { RemoveAll(); }

  INT_PTR Add(const CQzHole& hole) { return qz::PtrArray::Add(new CQzHole(hole)); }
  // A copy of the hole at the index.
  CQzHole GetAt(INT_PTR nIndex) const { return *Element(nIndex); }
  CQzHole operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
  // The hole itself, for changing it in place.
  CQzHole& ElementAt(INT_PTR nIndex) { return *Element(nIndex); }
  const CQzHole& ElementAt(INT_PTR nIndex) const { return *Element(nIndex); }
  void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) { DeleteRange(nIndex, nCount); }
};
