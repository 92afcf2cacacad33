// CQzSceneArray: the growable pointer array behind every list of the mesh
// scene (objects, vertices, faces, a vertex's neighbours and faces around).
// It owns only its slots; whoever holds the array deletes what they point to.
//
// Growth follows one rule (SetSize): without storage exactly n slots are
// made; past the capacity max(capacity + step, n) slots are made, where step
// is the grow step or, while that is 0, size / 8 kept within 4 .. 1024. New
// slots are null.
#pragma once

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/afx/Exception.h"

template <class T>
class CQzSceneArray {
 public:
  CQzSceneArray() = default;
  CQzSceneArray(const CQzSceneArray&) = delete;
  CQzSceneArray& operator=(const CQzSceneArray&) = delete;
  ~CQzSceneArray() { delete[] m_pData; }

  int GetSize() const { return m_nSize; }
  int GetCapacity() const { return m_nMaxSize; }
  int GetGrowBy() const { return m_nGrowBy; }
  T* GetAt(int i) const { return m_pData[i]; }  // no range check, as the callers keep i below the size
  T*& operator[](int i) { return m_pData[i]; }
  T* operator[](int i) const { return m_pData[i]; }
  T** GetData() { return m_pData; }
  T* const* GetData() const { return m_pData; }

  // A grow step other than -1 replaces the stored one. A size of 0 frees the
  // storage; a negative size is refused.
  void SetSize(int n, int nGrowBy = -1) {
    if (n < 0) AfxThrowInvalidArgException();
    if (nGrowBy != -1) m_nGrowBy = nGrowBy;
    if (n == 0) {
      Release();
    } else if (m_pData == nullptr) {
      m_pData = NewSlots(n);
      m_nSize = m_nMaxSize = n;
    } else if (n <= m_nMaxSize) {
      if (n > m_nSize) std::fill(m_pData + m_nSize, m_pData + n, nullptr);
      m_nSize = n;
    } else {
      int step = m_nGrowBy;
      if (step == 0) step = std::min(1024, std::max(4, m_nSize / 8));
      // Capacity plus step stays in 64 bits so that a full int range is refused, not wrapped.
      long long grown = std::max<long long>(static_cast<long long>(m_nMaxSize) + step, n);
      if (grown > kMaxSlots) grown = n;
      T** data = NewSlots(static_cast<int>(grown));
      std::memcpy(data, m_pData, sizeof(T*) * static_cast<size_t>(m_nSize));
      delete[] m_pData;
      m_pData = data;
      m_nSize = n;
      m_nMaxSize = static_cast<int>(grown);
    }
  }

  // Appends through the growth rule; returns the new element's index.
  int Add(T* p) {
    if (m_nSize == kMaxSlots) AfxThrowMemoryException();
    int i = m_nSize;
    SetSize(i + 1);
    m_pData[i] = p;
    return i;
  }

  // Frees the storage without touching what the slots point to.
  void RemoveAll() { SetSize(0, -1); }

 private:
  static constexpr int kMaxSlots = 0x7FFFFFFF;

  static T** NewSlots(int n) {
    T** data = new (std::nothrow) T*[static_cast<size_t>(n)];
    if (data == nullptr) AfxThrowMemoryException();
    std::fill(data, data + n, nullptr);
    return data;
  }
  void Release() {
    delete[] m_pData;
    m_pData = nullptr;
    m_nSize = m_nMaxSize = 0;
  }

  T** m_pData = nullptr;
  int m_nSize = 0;
  int m_nMaxSize = 0;
  int m_nGrowBy = 0;
};

namespace qz {

// Add for a list that may grow to millions: a full list past 1024 entries
// takes its own size as its grow step, so that the copies the growth makes
// stay linear in all (the arrays' own step stops at 1024).
template <class T>
int AddGrowing(CQzSceneArray<T>& list, T* p) {
  if (list.GetSize() == list.GetCapacity() && list.GetSize() > 1024) list.SetSize(list.GetSize(), list.GetSize());
  return list.Add(p);
}

}  // namespace qz
