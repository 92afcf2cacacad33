// CDPointArray: an owning array of 2D points (each a heap CDPoint).
#pragma once

#include "geometry/SimpleTypedArray.h"

class CDPointArray : public CSimpleTypedArray<CDPoint> {
 public:
  CDPointArray() = default;
  CDPointArray(const CDPointArray& src) : CSimpleTypedArray<CDPoint>(src) {}
  CDPointArray& operator=(const CDPointArray& src) = default;
  ~CDPointArray() override { RemoveAll(); }

  INT_PTR Add(const CDPoint& p) { return qz::PtrArray::Add(new CDPoint(p)); }
  CDPoint GetAt(INT_PTR nIndex) const { return *Element(nIndex); }
  // Appends zeroed points or deletes points from the end until the array
  // holds nNewSize, then sets the size with that growth step.
  void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
  void RemoveAll() { CSimpleTypedArray<CDPoint>::RemoveAll(); }
  // Copies x and y into the existing point at nIndex (outside the array:
  // CInvalidArgException).
  void SetAt(INT_PTR nIndex, const CDPoint& p);
  // Orders the points in place on x (byX non-zero) or y, ascending or
  // descending; points with equal keys keep their order. Fewer than two
  // points are left alone.
  void Sort(int byX, int ascending);
};
