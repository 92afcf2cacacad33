// The reading of a version 7 3D design file into the elements of an
// IDgnFile. The whole structure is checked before the file counts as read:
// every word count against the bytes left, every complex header's word count
// and component count against the components that follow it, nesting to a
// bounded depth, every value an element's accessors hand out inside its
// element.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/afx/String.h"

namespace dgn {
class IDgnFile;
class IEntity;
struct GELA3;
}  // namespace dgn

namespace qz {

class DgnReader {
 public:
  // Complex elements inside complex elements deeper than this are damage.
  static constexpr int kMaxNesting = 16;

  // Fills the new file from the bytes and makes it a file for reading;
  // false, with the reason, and the file left without elements, when they
  // are not a valid 3D design file.
  static bool Read(const std::vector<unsigned char>& data, dgn::IDgnFile& file, CString& error);

 private:
  DgnReader(const std::vector<unsigned char>& data, dgn::IDgnFile& file) : m_data(data), m_file(file) {}

  bool ReadControlBlock();
  // The element at m_pos, which must end by limit, with its components;
  // kept (made an element of the file) unless deleted or inside a deleted
  // element. component: it must carry the component bit.
  bool ReadElement(size_t limit, int depth, dgn::IEntity* parent, bool keep, bool component);
  // The axes, quaternion and origin of an arc or an ellipse at p, from
  // those byte positions.
  void ReadConic(const unsigned char* p, size_t primary, size_t secondary, size_t quaternion, size_t origin,
                 dgn::GELA3& arc) const;
  bool Fail(const char* what);

  const std::vector<unsigned char>& m_data;
  dgn::IDgnFile& m_file;
  size_t m_pos = 0;
  double m_origin[3] = {0.0, 0.0, 0.0};
  CString m_error;
};

}  // namespace qz
