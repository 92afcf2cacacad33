/*
 * Converts doubles between IEEE form and VAX D form by moving sign, exponent and fraction as bit
 * fields. Writing is exact within the range, as VAX D has the wider fraction; reading may round.
 */
#include "platform/dgn/DgnNumbers.h"

#include <cmath>
#include <cstring>

namespace qz {

namespace {

// IEEE exponent (bias 1023, fraction in [1, 2)) minus VAX exponent (bias 128,
// fraction in [0.5, 1)).
constexpr int kExponentShift = 1023 - 129;

}  // namespace

double DgnReadVaxDouble(const unsigned char* p) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 4; ++i) bits = (bits << 16) | DgnReadWord(p + 2 * i);
  const std::uint64_t sign = bits >> 63;
  const int exponent = static_cast<int>((bits >> 55) & 0xFFu);
  if (exponent == 0) return 0.0;
  std::uint64_t fraction = bits & ((std::uint64_t(1) << 55) - 1);
  // 55 fraction bits to 52, to nearest, ties to even.
  const std::uint64_t dropped = fraction & 7u;
  fraction >>= 3;
  if (dropped > 4 || (dropped == 4 && (fraction & 1u) != 0)) ++fraction;
  std::uint64_t ieeeExponent = static_cast<std::uint64_t>(exponent + kExponentShift);
  // A fraction of all ones can round up to 2^52; it then becomes 0 with the exponent one higher,
  // which still fits the IEEE field.
  if (fraction >> 52) {  // the rounding carried into the exponent
    fraction = 0;
    ++ieeeExponent;
  }
  const std::uint64_t ieee = (sign << 63) | (ieeeExponent << 52) | fraction;
  double value;
  std::memcpy(&value, &ieee, sizeof value);
  return value;
}

bool DgnWriteVaxDouble(unsigned char* p, double value) {
  if (!std::isfinite(value)) return false;
  std::uint64_t ieee;
  std::memcpy(&ieee, &value, sizeof ieee);
  const std::uint64_t sign = ieee >> 63;
  const int ieeeExponent = static_cast<int>((ieee >> 52) & 0x7FFu);
  // For 1.0 the IEEE exponent 1023 gives 1023 - 894 = 129, so the first word written is 0x4080.
  const int exponent = ieeeExponent - kExponentShift;
  std::uint64_t bits = 0;
  // Zeros, subnormals and exponents too small for VAX D keep bits at 0, which also drops the sign
  // of -0.0.
  if (ieeeExponent != 0 && exponent > 0) {
    if (exponent > 255) return false;
    const std::uint64_t fraction = (ieee & ((std::uint64_t(1) << 52) - 1)) << 3;
    bits = (sign << 63) | (static_cast<std::uint64_t>(exponent) << 55) | fraction;
  }
  for (int i = 0; i < 4; ++i) DgnWriteWord(p + 2 * i, static_cast<std::uint16_t>(bits >> (48 - 16 * i)));
  return true;
}

}  // namespace qz
