// The optimiser's rows across a line (plan points and nodes) and its list
// of restrained nodes.
#include <gtest/gtest.h>

#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/MapEntries.h"

namespace {

using Rows = std::vector<std::vector<double>>;

// Each row as its points' x values.
Rows Xs(const std::vector<CDPointArray>& rows) {
  // For rows of nodes the x values are node numbers, so this helper serves both kinds of row.
  Rows out;
  for (const CDPointArray& row : rows) {
    out.emplace_back();
    for (INT_PTR i = 0; i < row.GetSize(); ++i) out.back().push_back(row.GetAt(i).x);
  }
  return out;
}

CDPointArray Points(const std::vector<CDPoint>& points) {
  CDPointArray out;
  for (const CDPoint& p : points) out.Add(p);
  return out;
}

// Each point gets a position along the direction, the points are sorted by it, and a row ends
// where the step to the next one is too wide.
TEST(OptimizingRows, PointsGroupedAcrossTheLine) {
  CQzEttManage model(0, 0);
  CQzOptimizing* optimizing = model.m_pOptimizing;
  ASSERT_NE(optimizing, nullptr) << "the model makes its optimiser";
  EXPECT_EQ(optimizing->m_pManage, &model);
  struct Case {
    const char* what;
    std::vector<CDPoint> points;
    CDPoint origin;
    CDPoint dir;
    Rows rows;
  } cases[] = {
      {"gaps of at most 0.01 join", {{2.0, 0}, {0.012, 5}, {0.0, 0}, {0.005, -3}}, {0, 0}, {1, 0},
       {{0.0, 0.005, 0.012}, {2.0}}},
      {"a step above 0.01 splits", {{0.0, 0}, {0.0101, 0}}, {0, 0}, {1, 0}, {{0.0}, {0.0101}}},
      {"a single point gives no row", {{3, 4}}, {0, 0}, {1, 0}, {}},
      {"repeated points reduce first", {{0, 0}, {0, 0}}, {0, 0}, {1, 0}, {}},
      {"(0, 0), (0, 0), (1, 0): two points", {{0, 0}, {0, 0}, {1, 0}}, {0, 0}, {1, 0}, {{0.0}, {1.0}}},
      // Compared with the points kept: the second lies within 1e-10 of the
      // first, the third does not (nor does a point exactly 1e-10 away).
      {"reduced against the points kept", {{0, 0}, {0.6e-10, 0}, {1.2e-10, 0}, {0, 1e-10}}, {0, 0}, {1, 0},
       {{0.0, 0.0, 1.2e-10}}},
      {"ties keep their order", {{5, 1}, {5, 9}, {5, 3}}, {0, 0}, {1, 0}, {{5.0, 5.0, 5.0}}},
      // Along y from (0, 10): positions are unsigned distances of the feet.
      {"feet measured from the origin, unsigned", {{7, 12}, {1, 8}, {2, 10}}, {0, 10}, {0, 1},
       {{2.0}, {7.0, 1.0}}},
      {"no points, no rows", {}, {0, 0}, {1, 0}, {}},
  };
  // In the first case the steps are 0.005 and 0.007, so 0.012 joins although it lies more than
  // 0.01 from the row's first point: only neighbours are compared. In the unsigned case (7, 12)
  // and (1, 8) lie 2 on either side of the origin and share a row.
  for (const Case& c : cases) {
    EXPECT_EQ(Xs(optimizing->SortPointArrByDir(Points(c.points), c.origin, c.dir)), c.rows) << c.what;
  }
  // The rows hold the points themselves, not their positions.
  const std::vector<CDPointArray> rows = optimizing->SortPointArrByDir(Points({{1, 1}, {1.6, 1.8}}), {1, 1}, {0.6, 0.8});
  // The second point's position is 0.6 * 0.6 + 0.8 * 0.8 = 1, a row of its own, yet its y has to
  // come back as 1.8.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].GetAt(0).y, 1.8);
}

TEST(OptimizingRows, NodesGroupedByNumberAndRestrainedNodes) {
  CQzEttManage model(0, 0);
  CQzOptimizing& optimizing = *model.m_pOptimizing;
  std::vector<CQzEttJoint*> nodes;
  const double xs[] = {2.0, 0.012, 0.0, 0.005};
  for (int i = 0; i < 4; ++i) {
    // The y and z values differ from node to node and must not affect the grouping, which runs
    // along x.
    auto* j = new CQzEttJoint(10 + i, xs[i], 1.0 + i, 3.0 * i);
    model.AddEtt(j, 0, 0);
    nodes.push_back(j);
  }
  // Nodes 10 and 11 are given twice. The call changes this list, which is checked after the rows.
  std::vector<CQzEttJoint*> input = {nodes[0], nodes[1], nodes[0], nodes[2], nodes[3], nodes[1]};
  const std::vector<CDPointArray> rows = optimizing.SortJointArrByDir(input, CVector(0, 0, 7), CVector(1, 0, 0));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(Xs(rows), (Rows{{12, 13, 11}, {10}})) << "rows of node numbers";
  // In a node row y holds the position along the direction, here that of node 13, and not the
  // node's own y of 4.
  EXPECT_EQ(rows[0].GetAt(1).y, 0.005) << "with their positions";
  EXPECT_EQ(input, (std::vector<CQzEttJoint*>{nodes[2], nodes[3], nodes[1], nodes[0]}))
      << "duplicates gone, refilled in order";
  std::vector<CQzEttJoint*> single = {nodes[0], nodes[0]};
  EXPECT_TRUE(optimizing.SortJointArrByDir(single, CVector(), CVector(1, 0, 0)).empty()) << "a single node";
  // The list is reduced even when no row comes out of it.
  EXPECT_EQ(single.size(), 1u);

  nodes[3]->SetSupportType(2, "");
  nodes[1]->SetSupportType(1, "");
  CQzOptimizing::CJointArray restrained;
  // An unrestrained node is already in the list, which shows that the call adds to the list and
  // doesn't clear it.
  restrained.Add(nodes[0]);
  optimizing.GetJointArrRestraint(restrained);
  ASSERT_EQ(restrained.GetSize(), 3) << "appended";
  // The handle map's order, whatever the numbers.
  std::vector<CQzEttJoint*> expected;
  // The expected order is read from the same map the model uses, so the test holds however the map
  // arranges its handles.
  for (auto [handle, value] : qz::Entries(model.m_mapEtt)) {
    auto* j = static_cast<CQzEttJoint*>(value);
    if (j == nodes[1] || j == nodes[3]) expected.push_back(j);
  }
  EXPECT_EQ(restrained.GetAt(1), expected[0]);
  EXPECT_EQ(restrained.GetAt(2), expected[1]);
}

}  // namespace
