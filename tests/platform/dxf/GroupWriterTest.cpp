// The group-code writer: the form of each value, buffering, and values no
// reader could take; read back by the group-code reader.
#include "platform/dxf/GroupWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "platform/afx/Exception.h"
#include "platform/dxf/GroupReader.h"
#include "support/CatchException.h"

namespace {

using qz::dxf::GroupWriter;
using qz::dxf::StringSink;

// Checks the exact bytes the writer produces, and that the group-code reader gets the same values
// back. Written runs a function on a writer whose sink appends to a string, and answers that
// string. The writer buffers, so the text is complete only after Flush, which each test calls
// before it looks at the result.
std::string Written(void (*write)(GroupWriter&)) {
  std::string text;
  StringSink sink(text);
  GroupWriter out(sink);
  write(out);
  out.Flush();
  return text;
}

TEST(DxfGroupWriter, FormOfEachValue) {
  // The values are chosen for their edge cases: a whole real keeps ".0", minus zero loses its
  // sign, a point becomes codes 10, 20 and 30, and a line end inside a text becomes a blank, since
  // it would otherwise break the pairing of lines.
  const std::string text = Written([](GroupWriter& out) {
    out.Text(0, "SECTION");
    out.Int(70, -12);
    out.Int(1071, 7);
    out.Real(40, 2.0);
    out.Real(41, -0.0);
    out.Real(42, 0.1);
    out.Real(43, 1e20);
    out.Real(44, 1.0 / 3.0);
    out.Point(10, 1.5, -2.0, 0.0);
    out.Handle(5, 0x1F);
    out.Handle(330, 0);
    out.Text(1, "two\nlines\r");
    out.Text(4, "");
  });
  EXPECT_EQ(text,
            "  0\r\nSECTION\r\n 70\r\n-12\r\n1071\r\n7\r\n 40\r\n2.0\r\n 41\r\n0.0\r\n 42\r\n0.1\r\n"
            " 43\r\n1e+20\r\n 44\r\n0.3333333333333333\r\n 10\r\n1.5\r\n 20\r\n-2.0\r\n 30\r\n0.0\r\n"
            "  5\r\n1F\r\n330\r\n0\r\n  1\r\ntwo lines \r\n  4\r\n\r\n");
}

TEST(DxfGroupWriter, ValuesThatAreNotFiniteAreRefused) {
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    std::string text;
    StringSink sink(text);
    GroupWriter out(sink);
    EXPECT_TRUE(qztest::CatchException<CInvalidArgException>([&] { out.Real(10, bad); }));
    // Flushed so that a code line left in the buffer by the refused call would show up in the
    // text.
    out.Flush();
    EXPECT_EQ(text, "") << "nothing of the group is written";
  }
}

// Many groups and texts longer than the buffer reach the sink whole, and
// every real reads back as the same double.
TEST(DxfGroupWriter, LongOutputReadsBackExactly) {
  // The fixed seed gives the same numbers on each run, so a failure can be repeated.
  std::mt19937_64 random(20261228);
  std::uniform_real_distribution<double> spread(-1e6, 1e6);
  std::vector<double> reals;
  std::string text;
  StringSink sink(text);
  GroupWriter out(sink);
  const std::string longText(20000, 'x');
  out.Text(1, longText);
  for (int i = 0; i < 5000; ++i) {
    // Dividing by up to 10 to the 11th spreads the sizes from about a million down to below
    // 0.00001, which exercises both short and long forms.
    reals.push_back(spread(random) / std::pow(10.0, i % 12));
    out.Real(10 + i % 8, reals.back());
  }
  out.Flush();

  qz::dxf::GroupReader reader(text.data(), text.size());
  qz::dxf::Group g;
  ASSERT_TRUE(reader.Next(g));
  EXPECT_EQ(g.text, longText);
  for (double expected : reals) {
    ASSERT_TRUE(reader.Next(g));
    // Compared without a tolerance: the digits written must be enough to give back the same
    // double.
    ASSERT_EQ(g.real, expected);
  }
  EXPECT_FALSE(reader.Next(g));
}

}  // namespace
