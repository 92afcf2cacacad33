// qz::PtrArray: the pointer array under the owning arrays, with MFC
// CPtrArray's members and growth: when the block is full it grows by the
// growth step (with a step of 0, by an eighth of the size, at least 4 and at
// most 1024), new slots are null, and an index out of range throws
// CInvalidArgException. It owns nothing the pointers point to.
#pragma once

#include <memory>

#include "platform/afx/Exception.h"
#include "platform/afx/Object.h"

namespace qz {

class PtrArray : public CObject {
 public:
  PtrArray() = default;

  INT_PTR GetSize() const { return m_nSize; }
  INT_PTR GetCount() const { return m_nSize; }
  INT_PTR GetUpperBound() const { return m_nSize - 1; }
  BOOL IsEmpty() const { return m_nSize == 0 ? TRUE : FALSE; }
  // nGrowBy below 0 keeps the growth step.
  void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
  void FreeExtra();
  void RemoveAll() { SetSize(0); }

  void* GetAt(INT_PTR nIndex) const { return m_pData[Checked(nIndex)]; }
  void SetAt(INT_PTR nIndex, void* newElement) { m_pData[Checked(nIndex)] = newElement; }
  void*& ElementAt(INT_PTR nIndex) { return m_pData[Checked(nIndex)]; }
  void* operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
  void*& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
  const void** GetData() const { return const_cast<const void**>(m_pData.get()); }
  void** GetData() { return m_pData.get(); }

  void SetAtGrow(INT_PTR nIndex, void* newElement);
  INT_PTR Add(void* newElement);
  void InsertAt(INT_PTR nIndex, void* newElement, INT_PTR nCount = 1);
  void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

 protected:
  INT_PTR Checked(INT_PTR nIndex) const {
    if (nIndex < 0 || nIndex >= m_nSize) AfxThrowInvalidArgException();
    return nIndex;
  }

  std::unique_ptr<void*[]> m_pData;
  INT_PTR m_nSize = 0;
  INT_PTR m_nMaxSize = 0;
  INT_PTR m_nGrowBy = 0;
};

}  // namespace qz
