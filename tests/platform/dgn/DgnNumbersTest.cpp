// The design file's number forms against bytes worked out by hand.
#include "platform/dgn/DgnNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "DgnTestSupport.h"

namespace {

std::string Bytes(const unsigned char* p, size_t n) { return std::string(reinterpret_cast<const char*>(p), n); }

TEST(DgnNumbers, Int32HasTheHighWordFirst) {
  unsigned char b[4];
  qz::DgnWriteInt32(b, 0x12345678);
  EXPECT_EQ(Bytes(b, 4), qztest::HexBytes("3412 7856"));
  EXPECT_EQ(qz::DgnReadInt32(b), 0x12345678);
  qz::DgnWriteInt32(b, -2);
  EXPECT_EQ(Bytes(b, 4), qztest::HexBytes("ffff feff"));
  EXPECT_EQ(qz::DgnReadInt32(b), -2);
}

TEST(DgnNumbers, VaxDoublesAsWorkedOutByHand) {
  struct Case {
    double value;
    const char* hex;  // four words, most significant first, each little-endian
  };
  const Case cases[] = {
      {1.0, "8040 0000 0000 0000"},      // 0.5 x 2^1: exponent 129
      {-0.75, "40c0 0000 0000 0000"},    // sign, exponent 128, fraction .11
      {30000.0, "ea47 0060 0000 0000"},  // 0.91552734375 x 2^15
      {0.1, "cc3e cccc cccc d0cc"},      // IEEE's fraction shifted by three bits
      {0.0, "0000 0000 0000 0000"},
  };
  for (const Case& c : cases) {
    unsigned char b[8];
    ASSERT_TRUE(qz::DgnWriteVaxDouble(b, c.value)) << c.value;
    EXPECT_EQ(Bytes(b, 8), qztest::HexBytes(c.hex)) << c.value;
    EXPECT_EQ(qz::DgnReadVaxDouble(b), c.value) << c.value;
  }
}

TEST(DgnNumbers, VaxDoublesRoundTripAndRefuseWhatTheyCannotHold) {
  unsigned char b[8];
  for (double v : {3.141592653589793, -1e-30, 6.02214076e23, 1e38, 2147483647.0, -123456.789}) {
    ASSERT_TRUE(qz::DgnWriteVaxDouble(b, v));
    EXPECT_EQ(qz::DgnReadVaxDouble(b), v);
  }
  EXPECT_FALSE(qz::DgnWriteVaxDouble(b, 1e39));
  EXPECT_FALSE(qz::DgnWriteVaxDouble(b, std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(qz::DgnWriteVaxDouble(b, std::nan("")));
  ASSERT_TRUE(qz::DgnWriteVaxDouble(b, 1e-300));  // below the VAX range
  EXPECT_EQ(qz::DgnReadVaxDouble(b), 0.0);
  // VAX D keeps three more fraction bits: reading rounds to nearest.
  const std::string oneAndABit = qztest::HexBytes("8040 0000 0000 0400");  // 1 + 2^-53: exactly half way
  EXPECT_EQ(qz::DgnReadVaxDouble(reinterpret_cast<const unsigned char*>(oneAndABit.data())), 1.0);
  const std::string above = qztest::HexBytes("8040 0000 0000 0500");
  EXPECT_EQ(qz::DgnReadVaxDouble(reinterpret_cast<const unsigned char*>(above.data())), 1.0 + std::ldexp(1.0, -52));
  // An exponent of 0 is zero, whatever the sign says.
  const std::string dirtyZero = qztest::HexBytes("0080 1234 0000 0000");
  EXPECT_EQ(qz::DgnReadVaxDouble(reinterpret_cast<const unsigned char*>(dirtyZero.data())), 0.0);
}

}  // namespace
