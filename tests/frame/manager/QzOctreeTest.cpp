#include "frame/manager/QzOctree.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <vector>

namespace {

using Cell = std::array<int, 3>;

std::vector<CQzOctree*> Nodes(CQzOctree& root, LONG level) {
  CPtrList list;
  root.GetList(list, level);
  std::vector<CQzOctree*> out;
  for (POSITION p = list.GetHeadPosition(); p != nullptr;) out.push_back(static_cast<CQzOctree*>(list.GetNext(p)));
  return out;
}

// The level-3 boxes flagged by the latest registration, by their minimum corner.
std::set<Cell> Flagged(CQzOctree& root) {
  std::set<Cell> out;
  for (CQzOctree* n : Nodes(root, 3)) {
    if (n->m_bObject) {
      out.insert({static_cast<int>(std::floor(n->m_vMin.x)), static_cast<int>(std::floor(n->m_vMin.y)),
                  static_cast<int>(std::floor(n->m_vMin.z))});
    }
  }
  return out;
}

std::vector<void*> Exist(CQzOctree& root) {
  CPtrList list;
  root.GetListEttExist(list);
  std::vector<void*> out;
  for (POSITION p = list.GetHeadPosition(); p != nullptr;) out.push_back(list.GetNext(p));
  return out;
}

// (0, 0, 0)-(8, 8, 8) to depth 3: level-3 boxes of side 1.
class Octree : public ::testing::Test {
 protected:
  void SetUp() override {
    root.SetNormalize(CVector(8, 8, 8), CVector(0, 0, 0));
    root.BuildOctree(3);
  }
  CQzOctree root;
  int a = 1, b = 2;  // objects
};

TEST(QzOctree, BoxesAreOrderedAndSquared) {
  CQzOctree t;
  EXPECT_EQ(t.m_nLevel, 0);
  EXPECT_EQ(t.m_pParent, nullptr);
  EXPECT_FALSE(t.m_bObject);
  EXPECT_TRUE(t.m_vMin.IsZero() && t.m_vMax.IsZero());
  for (CQzOctree* c : t.m_pChild) EXPECT_EQ(c, nullptr);

  t.SetNormalize(CVector(5, 0, 3), CVector(1, 2, 3));
  EXPECT_TRUE(t.m_vMin == CVector(1, 0, 3));
  EXPECT_TRUE(t.m_vMax == CVector(5, 2, 3));
  t.SetNormalize(CVector(-10, 0, 0), CVector(3, 2, 1));
  t.NormalizeSquare();
  EXPECT_TRUE(t.m_vMin == CVector(-10, -10, -10));
  EXPECT_TRUE(t.m_vMax == CVector(10, 10, 10));
}

TEST(QzOctree, BuildsEightChildrenALevelInCornerOrder) {
  CQzOctree t;
  t.SetNormalize(CVector(0, 0, 0), CVector(4, 4, 4));
  t.BuildOctree(0);
  EXPECT_EQ(t.m_pChild[0], nullptr);
  t.BuildOctree(2);
  for (CQzOctree* c : t.m_pChild) {
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_nLevel, 1);
    EXPECT_EQ(c->m_pParent, &t);
    for (CQzOctree* g : c->m_pChild) {
      ASSERT_NE(g, nullptr);
      EXPECT_EQ(g->m_nLevel, 2);
      EXPECT_EQ(g->m_pChild[0], nullptr);
    }
  }
  // Child k spans the centre and corner k: 0 (min x, min y, max z), 1 (min x,
  // max y, max z), 2 (max, max, max), 3 (max x, min y, max z), 4 .. 7 the same at min z.
  const CVector mins[8] = {{0, 0, 2}, {0, 2, 2}, {2, 2, 2}, {2, 0, 2}, {0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}};
  for (int k = 0; k < 8; ++k) {
    EXPECT_TRUE(t.m_pChild[k]->m_vMin == mins[k]) << k;
    EXPECT_TRUE(t.m_pChild[k]->m_vMax == mins[k] + CVector(2, 2, 2)) << k;
  }
  // Building again replaces the children.
  t.BuildOctree(3);
  EXPECT_EQ(Nodes(t, 3).size(), 512u);
  EXPECT_EQ(Nodes(t, 2).size(), 64u);
  EXPECT_EQ(Nodes(t, 1).size(), 8u);
  EXPECT_EQ(Nodes(t, 0).size(), 1u);
  EXPECT_EQ(Nodes(t, 4).size(), 0u);
  t.RemoveChildOctree();
  EXPECT_EQ(Nodes(t, 1).size(), 0u);
}

TEST_F(Octree, SegmentIsFiledInTheBoxesWhoseFacesItCrosses) {
  root.SetCrossSeg(CVector(0.5, 0.5, 0.5), CVector(3.5, 0.5, 0.5), &a);
  EXPECT_EQ(Flagged(root), (std::set<Cell>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
  EXPECT_EQ(Exist(root), std::vector<void*>(4, &a));
  // A segment inside one box crosses none of its faces.
  root.SetCrossSeg(CVector(5.2, 5.2, 5.2), CVector(5.8, 5.7, 5.3), &b);
  EXPECT_TRUE(Flagged(root).empty());
  EXPECT_TRUE(Exist(root).empty());
}

TEST_F(Octree, TriangleIsFiledInTheBoxesItPasses) {
  // In the plane z = 0.5, under x + y = 3.1.
  root.SetCrossTriangle(CVector(0.5, 0.5, 0.5), CVector(2.6, 0.5, 0.5), CVector(0.5, 2.6, 0.5), &a);
  EXPECT_EQ(Flagged(root), (std::set<Cell>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0},
                                           {0, 2, 0}, {1, 2, 0}}));
  // Upright across z: the same footprint in two layers.
  root.SetCrossTriangle(CVector(6.5, 6.5, 0.5), CVector(6.5, 6.5, 1.5), CVector(7.4, 6.5, 1.5), &b);
  EXPECT_EQ(Flagged(root), (std::set<Cell>{{6, 6, 0}, {6, 6, 1}, {7, 6, 1}}));
  // Inside a single box: no face is crossed.
  root.SetCrossTriangle(CVector(4.1, 4.1, 4.5), CVector(4.9, 4.1, 4.5), CVector(4.1, 4.9, 4.5), &b);
  EXPECT_TRUE(Flagged(root).empty());
}

TEST_F(Octree, TriangleWithTwoEqualCornersIsItsSegment) {
  const CVector p(0.5, 0.5, 0.5), q(2.5, 1.5, 0.7);
  root.SetCrossSeg(p, q, &a);
  const std::set<Cell> segment = Flagged(root);
  ASSERT_EQ(segment.size(), 4u);
  root.SetCrossTriangle(p, p, q, &b);
  EXPECT_EQ(Flagged(root), segment);
  root.SetCrossTriangle(q, p, p, &b);
  EXPECT_EQ(Flagged(root), segment);
  root.SetCrossTriangle(p, q, p, &b);
  EXPECT_EQ(Flagged(root), segment);
}

TEST_F(Octree, ListsGrowUntilEmptiedAndFlagsFollowTheLatestCall) {
  root.SetCrossSeg(CVector(0.5, 0.5, 0.5), CVector(1.5, 0.5, 0.5), &a);
  root.SetCrossSeg(CVector(0.5, 0.5, 0.5), CVector(0.5, 1.5, 0.5), &b);
  // Box (0, 0, 0) holds both; only the boxes of the latest call are flagged.
  EXPECT_EQ(Exist(root), (std::vector<void*>{&a, &b, &b}));
  root.RemoveListAll();
  EXPECT_EQ(Exist(root).size(), 0u);
  EXPECT_EQ(Flagged(root).size(), 2u);
}

TEST(QzOctree, OnlyTheThirdLevelTakesObjects) {
  CQzOctree shallow;
  shallow.SetNormalize(CVector(0, 0, 0), CVector(8, 8, 8));
  shallow.BuildOctree(2);
  int a = 0;
  shallow.SetCrossSeg(CVector(0.5, 0.5, 0.5), CVector(7.5, 7.5, 7.5), &a);
  shallow.SetCrossTriangle(CVector(0.5, 0.5, 0.5), CVector(7.5, 0.5, 0.5), CVector(0.5, 7.5, 7.5), &a);
  CPtrList list;
  shallow.GetListEttExist(list);
  EXPECT_EQ(list.GetCount(), 0);
}

}  // namespace
