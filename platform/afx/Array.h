// CArray<TYPE, ARG_TYPE>: MFC's growable array.
//
// Capacity follows MFC: a grow-by of 0 (the default) grows by an eighth of
// the size, at least 4 and at most 1024 elements. New elements are
// value-initialised (0 for numbers and pointers). An index out of range, a
// negative size or count throws CInvalidArgException, as in MFC 8 and later.
// Unlike MFC, an element of the array itself may be passed to Add, SetAtGrow
// and InsertAt, and an array may be appended to or inserted into itself.
#pragma once

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/afx/Exception.h"
#include "platform/win/WinTypes.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
  static_assert(!std::is_same_v<TYPE, bool>, "store BOOL, not bool");

 public:
  CArray() = default;
  CArray(const CArray&) = delete;  // MFC's collections are not copyable; use Copy
  CArray& operator=(const CArray&) = delete;
  ~CArray() = default;

  int GetSize() const { return static_cast<int>(m_data.size()); }
  int GetCount() const { return GetSize(); }
  BOOL IsEmpty() const { return m_data.empty() ? TRUE : FALSE; }
  int GetUpperBound() const { return GetSize() - 1; }

  // nGrowBy -1 keeps the grow-by already set.
  void SetSize(int nNewSize, int nGrowBy = -1) {
    if (nNewSize < 0) AfxThrowInvalidArgException();
    if (nGrowBy != -1) m_nGrowBy = nGrowBy;
    if (nNewSize == 0) {
      std::vector<TYPE>().swap(m_data);
      return;
    }
    Reserve(nNewSize);
    m_data.resize(static_cast<size_t>(nNewSize));
  }

  void FreeExtra() { m_data.shrink_to_fit(); }
  void RemoveAll() { SetSize(0, -1); }

  const TYPE& GetAt(int nIndex) const { return m_data[Checked(nIndex)]; }
  TYPE& GetAt(int nIndex) { return m_data[Checked(nIndex)]; }
  void SetAt(int nIndex, ARG_TYPE newElement) { m_data[Checked(nIndex)] = newElement; }
  TYPE& ElementAt(int nIndex) { return m_data[Checked(nIndex)]; }
  const TYPE& ElementAt(int nIndex) const { return m_data[Checked(nIndex)]; }
  const TYPE& operator[](int nIndex) const { return GetAt(nIndex); }
  TYPE& operator[](int nIndex) { return ElementAt(nIndex); }

  const TYPE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
  TYPE* GetData() { return m_data.empty() ? nullptr : m_data.data(); }

  void SetAtGrow(int nIndex, ARG_TYPE newElement) {
    if (nIndex < 0) AfxThrowInvalidArgException();
    if (nIndex >= GetSize()) {
      TYPE copy(newElement);  // the argument may live in the storage that grows
      SetSize(nIndex + 1, -1);
      m_data[static_cast<size_t>(nIndex)] = std::move(copy);
    } else {
      m_data[static_cast<size_t>(nIndex)] = newElement;
    }
  }

  int Add(ARG_TYPE newElement) {
    const int nIndex = GetSize();
    SetAtGrow(nIndex, newElement);
    return nIndex;
  }

  // Returns the index of the first appended element.
  int Append(const CArray& src) {
    const int nOldSize = GetSize();
    const int nCount = src.GetSize();
    SetSize(nOldSize + nCount);
    // Read by index after growing: src may be this array.
    for (int i = 0; i < nCount; ++i) {
      m_data[static_cast<size_t>(nOldSize + i)] = src.m_data[static_cast<size_t>(i)];
    }
    return nOldSize;
  }

  void Copy(const CArray& src) {
    if (this == &src) return;
    SetSize(src.GetSize());
    std::copy(src.m_data.begin(), src.m_data.end(), m_data.begin());
  }

  // Past the end, the array grows to nIndex + nCount, default elements between.
  void InsertAt(int nIndex, ARG_TYPE newElement, int nCount = 1) {
    if (nIndex < 0 || nCount < 0) AfxThrowInvalidArgException();
    if (nCount == 0) return;
    TYPE copy(newElement);
    const int nOldSize = GetSize();
    if (nIndex >= nOldSize) {
      SetSize(nIndex + nCount, -1);
    } else {
      SetSize(nOldSize + nCount, -1);
      std::move_backward(m_data.begin() + nIndex, m_data.begin() + nOldSize, m_data.begin() + nOldSize + nCount);
    }
    std::fill(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount, copy);
  }

  void InsertAt(int nStartIndex, const CArray* pNewArray) {
    if (pNewArray == nullptr) AfxThrowInvalidArgException();
    if (nStartIndex < 0) AfxThrowInvalidArgException();
    if (pNewArray->GetSize() == 0) return;
    std::vector<TYPE> items(pNewArray->m_data);  // pNewArray may be this array
    InsertAt(nStartIndex, items[0], static_cast<int>(items.size()));
    std::copy(items.begin(), items.end(), m_data.begin() + nStartIndex);
  }

  void RemoveAt(int nIndex, int nCount = 1) {
    if (nIndex < 0 || nCount < 0 || nIndex > GetSize() - nCount) {
      AfxThrowInvalidArgException();
    }
    m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
  }

 private:
  size_t Checked(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetSize()) AfxThrowInvalidArgException();
    return static_cast<size_t>(nIndex);
  }

  // Makes room for nNewSize elements the way MFC grows its buffer.
  void Reserve(int nNewSize) {
    const int nMaxSize = static_cast<int>(m_data.capacity());
    if (nNewSize <= nMaxSize) return;
    int nNewMax = nNewSize;
    if (nMaxSize == 0) {
      nNewMax = std::max(nNewSize, m_nGrowBy);
    } else {
      int nGrowBy = m_nGrowBy;
      if (nGrowBy == 0) nGrowBy = std::clamp(GetSize() / 8, 4, 1024);
      nNewMax = std::max(nNewSize, nMaxSize + nGrowBy);
    }
    m_data.reserve(static_cast<size_t>(nNewMax));
  }

 protected:
  std::vector<TYPE> m_data;
  int m_nGrowBy = 0;
};

namespace qz {

// Appends to an array that may grow large, doubling its room as it goes
// (ours): MFC's own steps of at most 1024 elements copy an array of n
// elements some n / 1024 times. The array's grow-by becomes its size.
template <class A, class E>
int AddDoubling(A& array, E&& element) {
  const int size = array.GetSize();
  if (size >= 16) array.SetSize(size, size);
  return array.Add(std::forward<E>(element));
}

}  // namespace qz
