// One field list of a parameter record serving both directions: storing
// writes every field, loading reads those the stored version holds. Ints
// are 4 bytes, doubles 8, points x, y, z, hole records their three ints, and
// a _connection_item enabled, size_2, size_1, size_3, offset.
#pragma once

#include <cstddef>

#include "components/style/VrkRecords.h"
#include "platform/afx/Archive.h"

namespace qz {

class FieldArchiver {
 public:
  FieldArchiver(CArchive& ar, int version) : FieldArchiver(ar, ar.IsStoring() != FALSE, version) {}
  FieldArchiver(CArchive& ar, bool storing, int version) : m_ar(ar), m_storing(storing), m_version(version) {}

  void operator()(int& v) { m_storing ? void(m_ar << v) : void(m_ar >> v); }
  void operator()(double& v) { m_storing ? void(m_ar << v) : void(m_ar >> v); }
  void operator()(CVector& v) {
    (*this)(v.x);
    (*this)(v.y);
    (*this)(v.z);
  }
  void operator()(_bolt_holes& h) {
    (*this)(h.first);
    (*this)(h.second);
    (*this)(h.third);
  }
  // The first two sizes change places in the stream.
  void operator()(_connection_item& c) {
    (*this)(c.enabled);
    (*this)(c.size_2);
    (*this)(c.size_1);
    (*this)(c.size_3);
    (*this)(c.offset);
  }
  void operator()(_cage_ladder_support& s) {
    (*this)(s.on);
    (*this)(s.position);
  }
  template <class T, size_t N>
  void operator()(T (&a)[N]) {
    for (T& e : a) (*this)(e);
  }
  // A field that streams below the given version do not hold.
  template <class T>
  void From(int version, T& v) {
    if (m_storing || m_version >= version) (*this)(v);
  }
  template <class T>
  void FromVersion1(T& v) {
    From(1, v);
  }

 private:
  CArchive& m_ar;
  bool m_storing;
  int m_version;
};

}  // namespace qz
