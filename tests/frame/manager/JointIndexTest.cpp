// The index of node positions on its own: after many adds, moves and
// removals over thousands of cells (the table grows, and freed buckets
// shift their probe runs back), every node within reach of a point is
// visited, at the position it was last given.
#include "frame/manager/JointIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"

namespace {

TEST(JointIndex, VisitsEveryNodeWithinReachAfterRandomChanges) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(-1.0, 1.0);
  auto place = [&] { return CVector(coordinate(random), coordinate(random), coordinate(random) * 0.1); };
  std::vector<std::unique_ptr<CQzEttJoint>> joints;
  std::vector<CQzEttJoint*> held;
  qz::JointIndex index;
  for (int step = 0; step < 20000; ++step) {
    const int action = static_cast<int>(random() % 10);
    if (action < 5 || held.empty()) {
      joints.push_back(std::make_unique<CQzEttJoint>(step, place()));
      index.Add(joints.back().get(), step);
      held.push_back(joints.back().get());
    } else {
      const size_t k = random() % held.size();
      CQzEttJoint* j = held[k];
      if (action < 8) {
        j->SetPoint(place());  // a node outside a model: the index is told here
        index.Move(j, j->GetPoint());
      } else {
        index.Remove(j);
        held[k] = held.back();
        held.pop_back();
      }
    }
  }
  ASSERT_EQ(index.GetCount(), held.size());
  ASSERT_GT(held.size(), 5000u);
  for (CQzEttJoint* j : held) ASSERT_TRUE(index.Contains(j));

  // Queries at nodes and anywhere, with a reach of 0.01 and of 0.05.
  for (int q = 0; q < 400; ++q) {
    const CVector p = q % 2 == 0 ? held[random() % held.size()]->GetPoint() + CVector(0.004, -0.003, 0.002) : place();
    const double reach = q % 3 == 0 ? 0.05 : 0.01;
    std::set<CQzEttJoint*> visited;
    index.VisitNear(p, reach, [&](CQzEttJoint* j, const CVector& at, LONG) {
      EXPECT_TRUE(at == j->GetPoint()) << "the position last given";
      visited.insert(j);
    });
    for (CQzEttJoint* j : held) {
      if ((j->GetPoint() - p).GetLength() < reach) {
        ASSERT_EQ(visited.count(j), 1u) << q;
      }
    }
    for (CQzEttJoint* j : visited) ASSERT_NE(std::find(held.begin(), held.end(), j), held.end()) << "only nodes held";
  }

  index.Clear();
  EXPECT_EQ(index.GetCount(), 0u);
  int visits = 0;
  index.VisitNear(CVector(), 10.0, [&](CQzEttJoint*, const CVector&, LONG) { ++visits; });
  EXPECT_EQ(visits, 0);
}

TEST(JointIndex, FarAndUndefinedPositionsStayFindableOrHarmless) {
  CQzEttJoint far(1, 1e17, -3e20, 5);
  CQzEttJoint undefined(2, std::nan(""), 0, 0);
  CQzEttJoint near(3, 0, 0, 0);
  qz::JointIndex index;
  for (CQzEttJoint* j : {&far, &undefined, &near}) index.Add(j, j->m_nIndex);
  std::vector<CQzEttJoint*> visited;
  index.VisitNear(far.GetPoint(), 0.01, [&](CQzEttJoint* j, const CVector&, LONG) { visited.push_back(j); });
  EXPECT_NE(std::find(visited.begin(), visited.end(), &far), visited.end());
  visited.clear();
  index.VisitNear(CVector(0.005, 0, 0), 0.01, [&](CQzEttJoint* j, const CVector&, LONG) { visited.push_back(j); });
  EXPECT_EQ(visited, std::vector<CQzEttJoint*>{&near});
  index.Remove(&undefined);
  index.Remove(&undefined);  // a node no longer held
  EXPECT_EQ(index.GetCount(), 2u);
}

}  // namespace
