// CSimpleTypedArray<T>: an owning array of heap elements on the pointer
// array. Every slot points to a T the array allocated; elements are deleted
// on shrink, clear, assignment and destruction, copies are deep, and the
// growth step is 16. Elements being separate objects, a pointer to one stays
// valid while the array grows and while SetAt-style writes change it.
//
// Archive form: a 32-bit signed count, then the elements in their own form.
// Loading checks the count against the data left before it allocates, and
// reuses the heap objects already there (only the difference in size is
// created or deleted).
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "geometry/DPoint.h"
#include "geometry/PtrArray.h"
#include "geometry/Vector.h"
#include "platform/afx/Archive.h"

namespace qz {

// How one element is archived, and the fewest bytes its form takes (the
// count check's element size). The primary form is for element records with
// their own Serialize: storing calls it, loading reads into a default
// temporary and assigns that to the element. Such records may specialise
// this for a tighter size.
template <class T>
struct ArchiveElement {
  static constexpr ULONGLONG kMinBytes = 1;
  static void Store(CArchive& ar, T& e) { e.Serialize(ar); }
  static void Load(CArchive& ar, T& e) {
    T temp;
    temp.Serialize(ar);
    e = temp;
  }
};

template <>
struct ArchiveElement<CVector> {
  static constexpr ULONGLONG kMinBytes = 24;
  static void Store(CArchive& ar, CVector& e) { ar << e; }
  static void Load(CArchive& ar, CVector& e) { ar >> e; }
};

template <>
struct ArchiveElement<CDPoint> {
  static constexpr ULONGLONG kMinBytes = 16;
  static void Store(CArchive& ar, CDPoint& e) { ar << e.x << e.y; }
  static void Load(CArchive& ar, CDPoint& e) { ar >> e.x >> e.y; }
};

template <>
struct ArchiveElement<double> {
  static constexpr ULONGLONG kMinBytes = 8;
  static void Store(CArchive& ar, double& e) { ar << e; }
  static void Load(CArchive& ar, double& e) { ar >> e; }
};

template <>
struct ArchiveElement<int32_t> {
  static constexpr ULONGLONG kMinBytes = 4;
  static void Store(CArchive& ar, int32_t& e) { ar << e; }
  static void Load(CArchive& ar, int32_t& e) { ar >> e; }
};

}  // namespace qz

template <class T>
class CSimpleTypedArray : public qz::PtrArray {
 public:
  static constexpr INT_PTR kGrowBy = 16;

  CSimpleTypedArray() { qz::PtrArray::SetSize(0, kGrowBy); }
  CSimpleTypedArray(const CSimpleTypedArray& src) : CSimpleTypedArray() { AppendCopies(src); }
  ~CSimpleTypedArray() override { DeleteElements(); }

  CSimpleTypedArray& operator=(const CSimpleTypedArray& src) {
    if (this == &src) return *this;
    DeleteElements();
    AppendCopies(src);
    return *this;
  }

  // Deletes every element and empties the array.
  void RemoveAll() { DeleteElements(); }

  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << static_cast<int>(GetSize());
      for (INT_PTR i = 0; i < GetSize(); ++i) qz::ArchiveElement<T>::Store(ar, *Element(i));
      return;
    }
    int count;
    ar >> count;
    ar.CheckCount(count, qz::ArchiveElement<T>::kMinBytes);
    while (GetSize() < count) qz::PtrArray::Add(new T());
    while (GetSize() > count) {
      INT_PTR last = GetSize() - 1;
      delete Element(last);
      qz::PtrArray::RemoveAt(last);
    }
    qz::PtrArray::SetSize(count, kGrowBy);
    for (INT_PTR i = 0; i < count; ++i) qz::ArchiveElement<T>::Load(ar, *Element(i));
  }

 protected:
  T* Element(INT_PTR nIndex) const { return static_cast<T*>(qz::PtrArray::GetAt(nIndex)); }

  // Deletes the non-null elements from nIndex on, then removes their slots.
  void DeleteRange(INT_PTR nIndex, INT_PTR nCount) {
    if (nIndex < 0 || nCount < 0 || nCount > GetSize() - nIndex) AfxThrowInvalidArgException();
    for (INT_PTR i = nIndex; i < nIndex + nCount; ++i) delete Element(i);
    qz::PtrArray::RemoveAt(nIndex, nCount);
  }

  void DeleteElements() {
    for (INT_PTR i = 0; i < GetSize(); ++i) delete Element(i);
    qz::PtrArray::RemoveAll();
  }

  // Appends a heap copy of every element of src, in order.
  void AppendCopies(const CSimpleTypedArray& src) {
    for (INT_PTR i = 0; i < src.GetSize(); ++i) {
      const T* e = src.Element(i);
      qz::PtrArray::SetAtGrow(GetSize(), e != nullptr ? new T(*e) : nullptr);
    }
  }
};
