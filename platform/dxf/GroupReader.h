// The DXF group-code reader: the groups of an ASCII DXF file of any release,
// one at a time, each checked against its code's type.
//
// A group is two lines, the code (an integer, blanks around it allowed) and
// the value; lines end in LF or CR LF. Numbers may have blanks around them;
// texts are kept as they stand but for the line end. Comments (999) are
// passed over. The groups end at "0 EOF" (what follows is not read) or at
// the end of the data.
//
// A damaged file throws FormatError with the number of the line (from 1) at
// which the damage was found: a code that is not an integer, a value that
// does not read as its code's type (an integer, a finite real, a
// hexadecimal handle or hexadecimal bytes), a code without its value line,
// or data ending between "0 SECTION" and its "0 ENDSEC". The reader never
// reads outside the bytes it is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "platform/dxf/GroupCode.h"

namespace qz::dxf {

class FormatError : public std::runtime_error {
 public:
  FormatError(const char* what, int line);
  int Line() const { return m_line; }

 private:
  int m_line;
};

struct Group {
  int code = 0;
  ValueType type = ValueType::Text;
  // The value line (numbers without their blanks); it points into the data.
  std::string_view text;
  long long integer = 0;     // Int16, Int32, Int64, Bool
  double real = 0.0;         // Real
  std::uint64_t handle = 0;  // Handle
  int line = 0;              // the code's line

  bool Is(int c, std::string_view value) const { return code == c && text == value; }
};

class GroupReader {
 public:
  // The bytes must outlive the reader and the groups it gives.
  GroupReader(const char* data, std::size_t size) : m_data(data), m_size(size) {}

  // The next group; false at the end. Throws FormatError.
  bool Next(Group& group);
  // Whether the last group read lies inside a section.
  bool InSection() const { return m_inSection; }

 private:
  // The next line without its line end; false at the end of the data.
  bool Line(std::string_view& line);

  const char* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
  int m_line = 0;
  bool m_inSection = false;
  bool m_ended = false;
};

}  // namespace qz::dxf
