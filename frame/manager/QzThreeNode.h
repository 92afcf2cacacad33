// CQzThreeNode: one triangle of a face mesh, as the indexes of its three
// points in the face's point array.
#pragma once

#include <cstdint>

#include "geometry/SimpleTypedArray.h"

class CArchive;

class CQzThreeNode {
 public:
  CQzThreeNode() = default;
  CQzThreeNode(const CQzThreeNode&) = default;
  CQzThreeNode& operator=(const CQzThreeNode&) = default;

  // An int32 0, then the three indexes as int32. Loading skips the first
  // value whatever it holds and leaves m_nExtra as it was.
  void Serialize(CArchive& ar);

  int32_t m_nExtra = 0;  // not stored
  int32_t m_nNode1 = 0;
  int32_t m_nNode2 = 0;
  int32_t m_nNode3 = 0;
};

namespace qz {
// A triangle record is four int32: the count check of triangle arrays.
template <>
struct ArchiveElement<CQzThreeNode> {
  static constexpr ULONGLONG kMinBytes = 16;
  static void Store(CArchive& ar, CQzThreeNode& e) { e.Serialize(ar); }
  static void Load(CArchive& ar, CQzThreeNode& e) {
    CQzThreeNode temp;
    temp.Serialize(ar);
    e = temp;
  }
};
}  // namespace qz
