// SerializeElements: the archive form of collection elements, for the
// collections that have one (values, never pointers or objects). Each
// element goes through the archive's typed operators, so its bytes are
// MFC's and a type with no archive width (C++ long, bool) fails to compile.
#pragma once

#include <climits>
#include <type_traits>

#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveException.h"
#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

namespace qz {

// Values with an archive form of their own: numbers and CString.
template <class T>
constexpr bool kIsArchiveValue =
    (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) || std::is_same_v<T, CString>;

// The fewest bytes a value's form takes, for the count check: a CString
// needs its one-byte length at least.
template <class T>
constexpr ULONGLONG kArchiveMinBytes = std::is_same_v<T, CString> ? 1 : sizeof(T);

// A count read from the archive, checked against the data left for elements
// of at least nMinElementSize bytes before anything is allocated.
inline int ReadCheckedCount(CArchive& ar, ULONGLONG nMinElementSize) {
  const DWORD_PTR nCount = ar.ReadCount();
  ar.CheckCount(static_cast<LONGLONG>(nCount), nMinElementSize);
  // Our collections count in int; only data of 2 GiB and more gets here.
  if (nCount > static_cast<DWORD_PTR>(INT_MAX)) AfxThrowArchiveException(CArchiveException::badIndex);
  return static_cast<int>(nCount);
}

}  // namespace qz

template <class TYPE>
void SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount) {
  static_assert(qz::kIsArchiveValue<TYPE>, "only numbers and CString have an archive form here");
  if (ar.IsStoring()) {
    for (INT_PTR i = 0; i < nCount; ++i) ar << pElements[i];
  } else {
    for (INT_PTR i = 0; i < nCount; ++i) ar >> pElements[i];
  }
}

namespace qz {

// MFC's array form: the count (WriteCount), then the elements. Loading
// resizes the array to the stored count and replaces its elements.
template <class ARRAY, class TYPE>
void SerializeArray(CArchive& ar, ARRAY& array) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD_PTR>(array.GetSize()));
    SerializeElements<TYPE>(ar, array.GetData(), array.GetSize());
  } else {
    const int nCount = ReadCheckedCount(ar, kArchiveMinBytes<TYPE>);
    array.SetSize(nCount);
    SerializeElements<TYPE>(ar, array.GetData(), nCount);
  }
}

}  // namespace qz
