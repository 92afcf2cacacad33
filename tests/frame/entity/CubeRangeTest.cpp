// The bounding-box accumulator: first values, widening, the default extent,
// the centred box, normalising and its 64-byte record.
#include "frame/entity/CubeRange.h"

#include <gtest/gtest.h>

#include <cstring>

#include "frame/manager/QzEttManage.h"
#include "support/ArchiveBytes.h"

namespace {

using qztest::Bytes;

bool Is(const CVector& v, double x, double y, double z) { return v == CVector(x, y, z); }

TEST(CubeRange, AccumulatesFromTheFirstPointAfterClearOrInit) {
  CQzEttManage model{0, 0};
  CCubeRange range(&model);
  // Point (1, 2, 3) lies above this stale minimum, so plain widening would keep -50; only a Clear
  // that makes the next point start a new box gives the values below.
  range.m_vMin = CVector(-50, -50, -50);
  range.Clear();
  range.Apply(CVector(1, 2, 3));
  EXPECT_TRUE(Is(range.m_vMin, 1, 2, 3));
  EXPECT_TRUE(Is(range.m_vMax, 1, 2, 3));
  // Axes widen independently: from (1, 2, 3), x = -1 and z = 0 lower the minimum, while y = 5
  // raises the maximum.
  range.Apply(-1, 5, 0);
  EXPECT_TRUE(Is(range.m_vMin, -1, 2, 0));
  EXPECT_TRUE(Is(range.m_vMax, 1, 5, 3));

  // Init gives the default extent but leaves the flags: the first point
  // still replaces it.
  CCubeRange fresh(&model);
  fresh.Init();
  EXPECT_TRUE(Is(fresh.m_vMax, 10, 10, 10));
  fresh.Apply(20, 30, 40);
  EXPECT_TRUE(Is(fresh.m_vMin, 20, 30, 40));
  EXPECT_TRUE(Is(fresh.m_vMax, 20, 30, 40));

  // A range without a model starts a new box too.
  CCube cube;
  // The applied (1, 1, 1) is inside this box, so widening would change nothing and only a fresh
  // start passes.
  cube.m_vMin = CVector(-5, -5, -5);
  cube.m_vMax = CVector(5, 5, 5);
  for (CCubeRange loose : {CCubeRange(), CCubeRange(cube, nullptr)}) {
    loose.Apply(1, 1, 1);
    EXPECT_TRUE(Is(loose.m_vMin, 1, 1, 1));
    EXPECT_TRUE(Is(loose.m_vMax, 1, 1, 1));
  }
}

TEST(CubeRange, OneAxisAtATime) {
  CCubeRange range;
  range.Apply(1, 4.0);
  // Axis 1 is y. The first 4 sets both ends, the repeat moves neither, and 2 then lowers the
  // minimum alone.
  range.Apply(1, 4.0);
  range.Apply(1, 2.0);
  range.Apply(1, 2.0);
  range.Apply(7, 100.0);  // no such axis
  EXPECT_TRUE(Is(range.m_vMin, 0, 2, 0));
  EXPECT_TRUE(Is(range.m_vMax, 0, 4, 0));
  EXPECT_EQ(range.m_bSetX, 0);
  EXPECT_EQ(range.m_bSetY, 1);
}

TEST(CubeRange, CentredBoxAndNormalize) {
  CCubeRange range;
  range.m_vMin = CVector(2, 4, 6);
  range.m_vMax = CVector(4, 8, 10);
  // The centre is (3, 6, 8) and the half sizes are (1, 2, 2), so the result is the same box moved
  // onto the origin.
  CCube gen = range.GetCubeGen();
  EXPECT_TRUE(Is(gen.m_vMin, -1, -2, -2));
  EXPECT_TRUE(Is(gen.m_vMax, 1, 2, 2));

  // Covers one axis out of order (x), one in order (y) and one with equal ends (z); only x may
  // swap.
  range.m_vMin = CVector(5, 0, 3);
  range.m_vMax = CVector(1, 2, 3);
  range.Normalize();
  EXPECT_TRUE(Is(range.m_vMin, 1, 0, 3));
  EXPECT_TRUE(Is(range.m_vMax, 5, 2, 3));
}

TEST(CubeRange, AssignmentKeepsTheTargetsModel) {
  CQzEttManage a{0, 0}, b{0, 0};
  CCubeRange from(&a), to(&b);
  from.Apply(1, 2, 3);
  to = from;
  EXPECT_EQ(to.m_pManage, &b);
  EXPECT_EQ(to.m_bSetZ, 1);
  EXPECT_TRUE(Is(to.m_vMax, 1, 2, 3));
  EXPECT_EQ(CCubeRange(from).m_pManage, &a) << "a copy keeps the source's model";
}

TEST(CubeRange, RecordIsSixtyFourBytes) {
  CQzEttManage model{0, 0};
  CCubeRange range(&model);
  range.m_bSetX = 1;
  range.m_bSetZ = 1;
  range.m_vMin = CVector(-1.5, 0, 2);
  range.m_vMax = CVector(3, 4, 5.25);

  Bytes expected;
  // Appends the value's bytes as they lie in memory, so the argument's type sets the width: 4 for
  // an int, 8 for a double.
  auto put = [&](auto v) {
    BYTE raw[sizeof v];
    std::memcpy(raw, &v, sizeof v);
    expected.insert(expected.end(), raw, raw + sizeof v);
  };
  // Version 0, then the x, y and z flags: 4 ints and 6 doubles make 16 + 48 = 64 bytes.
  put(0), put(1), put(0), put(1);
  for (double d : {-1.5, 0.0, 2.0, 3.0, 4.0, 5.25}) put(d);
  Bytes written = qztest::StoreBytes(range);
  EXPECT_EQ(written.size(), 64u);
  EXPECT_EQ(written, expected);

  // The version is not checked; the model stays.
  std::memcpy(written.data(), "\x07\x00\x00\x00", 4);
  CCubeRange loaded(&model);
  EXPECT_EQ(qztest::LoadBytes(loaded, written), 0u);
  EXPECT_EQ(loaded.m_pManage, &model);
  EXPECT_EQ(loaded.m_bSetX + loaded.m_bSetY + loaded.m_bSetZ, 2);
  EXPECT_TRUE(Is(loaded.m_vMin, -1.5, 0, 2));
  EXPECT_TRUE(Is(loaded.m_vMax, 3, 4, 5.25));
}

}  // namespace
