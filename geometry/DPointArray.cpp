/*
 * Resizes, overwrites and sorts an array whose slots hold pointers to heap points it owns. Growing
 * therefore allocates points, shrinking goes through DeleteRange, and sorting moves pointers
 * without copying coordinates.
 */
#include "geometry/DPointArray.h"

#include <algorithm>
#include <vector>

void CDPointArray::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy) {
  if (nNewSize < 0) AfxThrowInvalidArgException();
  while (GetSize() < nNewSize) qz::PtrArray::Add(new CDPoint());
  if (GetSize() > nNewSize) DeleteRange(nNewSize, GetSize() - nNewSize);
  // The count already equals nNewSize here, so this call serves to pass on the growth step.
  qz::PtrArray::SetSize(nNewSize, nGrowBy);
}

void CDPointArray::SetAt(INT_PTR nIndex, const CDPoint& p) {
  if (nIndex < 0 || nIndex >= GetSize()) AfxThrowInvalidArgException();
  // Writing into the existing object keeps pointers to this element valid.
  CDPoint* target = Element(nIndex);
  target->x = p.x;
  target->y = p.y;
}

void CDPointArray::Sort(int byX, int ascending) {
  if (GetSize() < 2) return;
  // The heap points are reordered as pointers; a stable sort gives the
  // order of repeated neighbour exchanges.
  std::vector<CDPoint*> points;
  points.reserve(static_cast<size_t>(GetSize()));
  for (INT_PTR i = 0; i < GetSize(); ++i) points.push_back(Element(i));
  auto key = [byX](const CDPoint* p) { return byX != 0 ? p->x : p->y; };
  if (ascending != 0) {
    std::stable_sort(points.begin(), points.end(), [&](const CDPoint* a, const CDPoint* b) { return key(a) < key(b); });
  } else {
    std::stable_sort(points.begin(), points.end(), [&](const CDPoint* a, const CDPoint* b) { return key(a) > key(b); });
  }
  // Each pointer goes back exactly once, so no point is lost or owned twice.
  for (INT_PTR i = 0; i < GetSize(); ++i) qz::PtrArray::SetAt(i, points[static_cast<size_t>(i)]);
}
