#include "geometry/DPointArray.h"

void CDPointArray::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy) {
  if (nNewSize < 0) AfxThrowInvalidArgException();
  while (GetSize() < nNewSize) qz::PtrArray::Add(new CDPoint());
  if (GetSize() > nNewSize) DeleteRange(nNewSize, GetSize() - nNewSize);
  qz::PtrArray::SetSize(nNewSize, nGrowBy);
}
