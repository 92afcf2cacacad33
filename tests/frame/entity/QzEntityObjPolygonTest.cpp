// The planar Boolean operations on outlines: cut, merge and their union.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/entity/QzEntityObj.h"
#include "support/PointList.h"

namespace {

using qztest::Outline;

// For coordinates that come out of a computation; where points should be carried over unchanged,
// the merge test compares with == instead.
bool Near(const CVector& a, const CVector& b) { return (a - b).GetLength() < 1e-9; }

// The outline equals the expected one up to its start point and its winding,
// which Open CASCADE chooses.
bool SameRing(const CVectorArray& got, const std::vector<CVector>& want) {
  const int n = static_cast<int>(want.size());
  // Checked first, since the walk below would otherwise accept a ring with extra points. An empty
  // want never enters the loop, so even two empty outlines count as different.
  if (got.GetSize() != n) return false;
  for (int start = 0; start < n; ++start) {
    for (int dir : {1, -1}) {
      bool all = true;
      // The remainder is negative when walking backwards past index 0, hence the added n: with n =
      // 6, start = 1, dir = -1 and k = 3, -2 becomes 4.
      for (int k = 0; k < n && all; ++k) all = Near(got.GetAt(((start + dir * k) % n + n) % n), want[k]);
      if (all) return true;
    }
  }
  return false;
}

std::string Text(const CVectorArray& a) {
  std::string s;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) {
    // std::to_string prints six decimals, so two points that Near tells apart can look the same in
    // a failure message.
    s += "(" + std::to_string(a.GetAt(i).x) + "," + std::to_string(a.GetAt(i).y) + ") ";
  }
  return s;
}

const CVectorArray kSquare = Outline({CVector(0, 0, 0), CVector(1, 0, 0), CVector(1, 1, 0), CVector(0, 1, 0)});
const CVectorArray kCorner =
    Outline({CVector(0.5, 0.5, 0), CVector(1.5, 0.5, 0), CVector(1.5, 1.5, 0), CVector(0.5, 1.5, 0)});

TEST(EntityPolygons, CutLeavesTheLShape) {
  // The stray point must be gone afterwards: kept, it would make seven points and fail the count
  // in SameRing.
  CVectorArray out = Outline({CVector(9, 9, 9)});
  ASSERT_TRUE(CQzEntityObj::PolygonCut(kSquare, kCorner, out));
  EXPECT_TRUE(SameRing(out, {CVector(0, 0, 0), CVector(1, 0, 0), CVector(1, 0.5, 0), CVector(0.5, 0.5, 0),
                             CVector(0.5, 1, 0), CVector(0, 1, 0)}))
      << Text(out);
}

TEST(EntityPolygons, MergeInsertsTheOtherOutlineAtAnEdgeItTouches) {
  // The triangle's first point lies on the square's first edge: the
  // triangle goes in after (0, 0), round the other way, ending with that point.
  const CVectorArray tri = Outline({CVector(0.5, 0, 0), CVector(0.7, -1, 0), CVector(0.3, -1, 0)});
  CVectorArray out;
  ASSERT_TRUE(CQzEntityObj::PolygonMerge(kSquare, tri, out));
  const std::vector<CVector> want = {CVector(0, 0, 0),   CVector(0.3, -1, 0), CVector(0.7, -1, 0),
                                     CVector(0.5, 0, 0), CVector(1, 0, 0),    CVector(1, 1, 0),
                                     CVector(0, 1, 0)};
  ASSERT_EQ(out.GetSize(), static_cast<INT_PTR>(want.size())) << Text(out);
  // Order and start point matter here, so the points are compared index by index, not with
  // SameRing.
  for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(out.GetAt(static_cast<INT_PTR>(i)) == want[i]) << Text(out);

  // Far away: nothing touches, out is a.
  const CVectorArray far = Outline({CVector(5, 5, 0), CVector(6, 5, 0), CVector(5, 6, 0)});
  EXPECT_FALSE(CQzEntityObj::PolygonMerge(kSquare, far, out));
  // out still held the seven points of the merge above, so this also shows that a FALSE result
  // overwrites it.
  EXPECT_TRUE(SameRing(out, {CVector(0, 0, 0), CVector(1, 0, 0), CVector(1, 1, 0), CVector(0, 1, 0)}));
}

TEST(EntityPolygons, UnionIsTheMergeOfTheCut) {
  CVectorArray cut;
  ASSERT_TRUE(CQzEntityObj::PolygonCut(kSquare, kCorner, cut));
  CVectorArray merged;
  const BOOL expected = CQzEntityObj::PolygonMerge(cut, kCorner, merged);
  CVectorArray out;
  EXPECT_EQ(CQzEntityObj::PolygonUnin(kSquare, kCorner, out, 7), expected);
  ASSERT_EQ(out.GetSize(), merged.GetSize());
  for (INT_PTR i = 0; i < out.GetSize(); ++i) EXPECT_TRUE(Near(out.GetAt(i), merged.GetAt(i))) << i;
  EXPECT_TRUE(expected);
  // The corner (0.5, 0.5) belongs to both outlines and is not folded into one: only nine of the
  // ten points are distinct.
  EXPECT_EQ(out.GetSize(), 10) << "the six corners of the cut and the four of the square over them";

  // With an empty second outline the ten points from before must be cleared, not left in out.
  EXPECT_FALSE(CQzEntityObj::PolygonUnin(kSquare, CVectorArray(), out, 0));
  EXPECT_EQ(out.GetSize(), 0);
}

}  // namespace
