// The number forms of a version 7 design file: 16-bit words little-endian,
// 32-bit integers with the high word first (each word little-endian), and
// doubles in VAX D form (sign, 8-bit exponent biased by 128 for a fraction in
// [0.5, 1), 55 fraction bits), stored as four words, most significant first.
// The callers check bounds; these only read and write bytes.
#pragma once

#include <cstdint>

namespace qz {

inline std::uint16_t DgnReadWord(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline void DgnWriteWord(unsigned char* p, std::uint16_t v) {
  p[0] = static_cast<unsigned char>(v & 0xFFu);
  p[1] = static_cast<unsigned char>(v >> 8);
}

inline std::uint32_t DgnReadUInt32(const unsigned char* p) {
  return (static_cast<std::uint32_t>(DgnReadWord(p)) << 16) | DgnReadWord(p + 2);
}
inline std::int32_t DgnReadInt32(const unsigned char* p) { return static_cast<std::int32_t>(DgnReadUInt32(p)); }
inline void DgnWriteUInt32(unsigned char* p, std::uint32_t v) {
  DgnWriteWord(p, static_cast<std::uint16_t>(v >> 16));
  DgnWriteWord(p + 2, static_cast<std::uint16_t>(v & 0xFFFFu));
}
inline void DgnWriteInt32(unsigned char* p, std::int32_t v) { DgnWriteUInt32(p, static_cast<std::uint32_t>(v)); }

// A VAX D value as a double, rounded to nearest (VAX D has three more
// fraction bits). An exponent of 0 is zero, whatever the other bits say.
double DgnReadVaxDouble(const unsigned char* p);
// False, with nothing written, for a value outside the VAX D range or not
// finite; a value too small for it is written as 0.
bool DgnWriteVaxDouble(unsigned char* p, double value);

}  // namespace qz
