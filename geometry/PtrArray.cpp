#include "geometry/PtrArray.h"

#include <algorithm>
#include <cstring>

namespace qz {

void PtrArray::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy) {
  if (nNewSize < 0) AfxThrowInvalidArgException();
  if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
  if (nNewSize == 0) {
    m_pData.reset();
    m_nSize = m_nMaxSize = 0;
  } else if (!m_pData) {
    INT_PTR allocSize = std::max(nNewSize, m_nGrowBy);
    m_pData.reset(new void*[static_cast<size_t>(allocSize)]());
    m_nSize = nNewSize;
    m_nMaxSize = allocSize;
  } else if (nNewSize <= m_nMaxSize) {
    if (nNewSize > m_nSize) std::fill(m_pData.get() + m_nSize, m_pData.get() + nNewSize, nullptr);
    m_nSize = nNewSize;
  } else {
    INT_PTR grow = m_nGrowBy;
    if (grow == 0) grow = std::min<INT_PTR>(1024, std::max<INT_PTR>(4, m_nSize / 8));
    INT_PTR newMax = nNewSize < m_nMaxSize + grow ? m_nMaxSize + grow : nNewSize;
    std::unique_ptr<void*[]> block(new void*[static_cast<size_t>(newMax)]());
    std::copy(m_pData.get(), m_pData.get() + m_nSize, block.get());
    m_pData = std::move(block);
    m_nSize = nNewSize;
    m_nMaxSize = newMax;
  }
}

void PtrArray::FreeExtra() {
  if (m_nSize == m_nMaxSize) return;
  std::unique_ptr<void*[]> block;
  if (m_nSize != 0) {
    block.reset(new void*[static_cast<size_t>(m_nSize)]);
    std::copy(m_pData.get(), m_pData.get() + m_nSize, block.get());
  }
  m_pData = std::move(block);
  m_nMaxSize = m_nSize;
}

void PtrArray::SetAtGrow(INT_PTR nIndex, void* newElement) {
  if (nIndex < 0) AfxThrowInvalidArgException();
  if (nIndex >= m_nSize) SetSize(nIndex + 1, -1);
  m_pData[nIndex] = newElement;
}

INT_PTR PtrArray::Add(void* newElement) {
  INT_PTR index = m_nSize;
  SetAtGrow(index, newElement);
  return index;
}

void PtrArray::InsertAt(INT_PTR nIndex, void* newElement, INT_PTR nCount) {
  if (nIndex < 0 || nCount <= 0) AfxThrowInvalidArgException();
  if (nIndex >= m_nSize) {
    SetSize(nIndex + nCount, -1);
  } else {
    INT_PTR oldSize = m_nSize;
    SetSize(m_nSize + nCount, -1);
    void** p = m_pData.get();
    std::memmove(p + nIndex + nCount, p + nIndex, static_cast<size_t>(oldSize - nIndex) * sizeof(void*));
  }
  std::fill(m_pData.get() + nIndex, m_pData.get() + nIndex + nCount, newElement);
}

void PtrArray::RemoveAt(INT_PTR nIndex, INT_PTR nCount) {
  if (nIndex < 0 || nCount < 0 || nCount > m_nSize - nIndex) AfxThrowInvalidArgException();
  if (nCount == 0) return;
  void** p = m_pData.get();
  std::memmove(p + nIndex, p + nIndex + nCount, static_cast<size_t>(m_nSize - nIndex - nCount) * sizeof(void*));
  m_nSize -= nCount;
}

}  // namespace qz
