// Analysis nodes and the model's look-ups of them: by index, and by
// position through the index of node positions, which must answer exactly
// what the walk of kind map 1 answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/entity/CubeRange.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/MapEntries.h"
#include "support/CountedEntity.h"

namespace {

// The look-up as a walk of kind map 1 in map order.
CQzEttJoint* WalkJoint(const CQzEttManage& m, const CVector& p) {
  for (auto [key, value] : qz::Entries(m.m_mapEttType[ENT_JOINT])) {
    auto* joint = static_cast<CQzEttJoint*>(value);
    if (CQzEntityObj::EQUAL_Vec(joint->GetPoint(), p, 0.01)) return joint;
  }
  return nullptr;
}

TEST(QzEttJoint, ConstructorsAndDefaults) {
  const CQzEttJoint plain;
  EXPECT_EQ(plain.m_nEttType, ENT_JOINT);
  EXPECT_EQ(plain.m_nIndex, -1);
  EXPECT_TRUE(plain.GetPoint() == CVector());
  EXPECT_EQ(plain.m_nSupportType, 0);
  for (LONG flag : plain.m_nBC) EXPECT_EQ(flag, 0);
  EXPECT_EQ(plain.m_dPointSize, 10.0);
  EXPECT_TRUE(plain.GetDrawColor() == CVector(0.5, 0.5, 0.0));
  EXPECT_EQ(plain.m_bModify, TRUE);
  EXPECT_TRUE(plain.m_listObject.IsEmpty());

  CQzEttManage m(0, 0);
  const CQzEttJoint owned(&m);
  EXPECT_EQ(owned.m_pManage, &m);
  EXPECT_EQ(owned.m_nIndex, -1);

  const CQzEttJoint numbered(12, CVector(1, 2, 3));
  EXPECT_EQ(numbered.m_nIndex, 12);
  EXPECT_TRUE(numbered.GetPoint() == CVector(1, 2, 3));
  const CQzEttJoint byCoordinates(13, 4, 5, 6);
  EXPECT_EQ(byCoordinates.m_nIndex, 13);
  EXPECT_TRUE(byCoordinates.GetPoint() == CVector(4, 5, 6));

  CQzEttJoint moved;
  moved.m_bModify = FALSE;
  moved.SetPoint(CVector(7, 8, 9));
  EXPECT_TRUE(moved.GetPoint() == CVector(7, 8, 9));
  EXPECT_EQ(&moved.GetPointRef(), &moved.GetPointRef()) << "the stored position itself";
  EXPECT_TRUE(moved.GetPointRef() == CVector(7, 8, 9));
  EXPECT_EQ(moved.m_bModify, FALSE) << "SetPoint leaves the modified flag";
  CCubeRange range;
  moved.GetRange(range);
  EXPECT_TRUE(range.m_vMin == CVector(7, 8, 9));
  EXPECT_TRUE(range.m_vMax == CVector(7, 8, 9));
}

TEST(QzEttJoint, EqualityAsksForPlaceSupportAndEveryFlag) {
  CQzEttJoint a(1, 0, 0, 0);
  CQzEttJoint b(2, 0.009, 0, 0);
  EXPECT_TRUE(a == b) << "0.009 apart with equal supports";
  b.SetPoint(CVector(0.01, 0, 0));
  EXPECT_FALSE(a == b) << "0.01 apart";
  EXPECT_TRUE(a != b);

  // The same place, different support codes: not equal.
  CQzEttJoint c(3, 0, 0, 0);
  c.m_nSupportType = 2;
  EXPECT_FALSE(a == c);
  // The same code, one flag differing.
  CQzEttJoint d(4, 0, 0, 0);
  d.m_nBC[5] = 1;
  EXPECT_FALSE(a == d);
  d.m_nBC[5] = 0;
  EXPECT_TRUE(a == d);
}

class JointLookupTest : public testing::Test {
 protected:
  CQzEttJoint* Add(LONG index, const CVector& p) {
    auto* joint = new CQzEttJoint(index, p);
    model.AddEtt(joint, 0, 0);
    return joint;
  }

  CQzEttManage model{0, 0};
};

TEST_F(JointLookupTest, ByIndexIsTheNodeFiledUnderIt) {
  CQzEttJoint* j = Add(11, CVector(1, 1, 1));
  EXPECT_EQ(model.GetJoint(11), j);
  EXPECT_EQ(model.GetJoint(12), nullptr);
  EXPECT_EQ(model.GetJoint(-1), nullptr);
  // An entity of kind 1 that is not a node is not handed out as one.
  model.AddEtt(new qztest::CountedEntity(ENT_JOINT, 20), 0, 0);
  EXPECT_NE(model.GetObjectByIndex(ENT_JOINT, 20), nullptr);
  EXPECT_EQ(model.GetJoint(20), nullptr);
  EXPECT_EQ(model.GetJoint(CVector(0, 0, 0)), nullptr) << "and never found by position";
}

TEST_F(JointLookupTest, ByPositionStrictlyWithinTheTolerance) {
  EXPECT_EQ(model.GetJoint(CVector(0, 0, 0)), nullptr) << "an empty model";
  CQzEttJoint* j = Add(1, CVector(5, -3, 2));
  EXPECT_EQ(model.GetJoint(CVector(5.0099, -3, 2)), j);
  EXPECT_EQ(model.GetJoint(CVector(5, -3.0099, 2)), j);
  EXPECT_EQ(model.GetJoint(CVector(5.0101, -3, 2)), nullptr);
  EXPECT_EQ(model.GetJoint(CVector(5, -3, 1.9899)), nullptr);
  EXPECT_EQ(model.GetJoint(CVector(5.006, -3.006, 2.006)), nullptr) << "0.0104 away along the diagonal";
}

TEST_F(JointLookupTest, OfTwoNearNodesTheFirstInMapOrder) {
  // Indexes 1 and 2 share the kind map's first bucket (index >> 4 is 0),
  // where the newer comes first; 16 lies in the next bucket.
  CQzEttJoint* a = Add(1, CVector(0, 0, 0));
  CQzEttJoint* b = Add(2, CVector(0.004, 0, 0));
  CQzEttJoint* c = Add(16, CVector(-0.004, 0, 0));
  const CVector p(0.001, 0, 0);
  CQzEttJoint* walked = WalkJoint(model, p);
  ASSERT_NE(walked, nullptr);
  EXPECT_EQ(model.GetJoint(p), walked);
  std::vector<CQzEttJoint*> order;
  for (auto [key, value] : qz::Entries(model.m_mapEttType[ENT_JOINT]))
    order.push_back(static_cast<CQzEttJoint*>(value));
  EXPECT_EQ(walked, order.front());
  EXPECT_EQ(order.front(), b) << "2 is newer than 1 in their bucket";
  model.DeleteEtt(b, 0, 0, 1);
  EXPECT_EQ(model.GetJoint(p), a);
  model.DeleteEtt(a, 0, 0, 1);
  EXPECT_EQ(model.GetJoint(p), c);
}

TEST_F(JointLookupTest, MovesAndModelChangesKeepTheIndexCurrent) {
  CQzEttJoint* j = Add(1, CVector(0, 0, 0));
  j->SetPoint(CVector(10, 0, 0));
  EXPECT_EQ(model.GetJoint(CVector(0, 0, 0)), nullptr);
  EXPECT_EQ(model.GetJoint(CVector(10, 0, 0)), j);

  // A node of the model that is not filed (taken out, or never added)
  // moves without touching the index.
  model.DisconnectEtt(j);
  EXPECT_EQ(model.GetJoint(CVector(10, 0, 0)), nullptr);
  j->SetPoint(CVector(20, 0, 0));
  CQzEttJoint loose(&model);
  loose.SetPoint(CVector(30, 0, 0));
  EXPECT_EQ(model.GetJoint(CVector(30, 0, 0)), nullptr);
  model.AddEtt(j, 0, 0);
  EXPECT_EQ(model.GetJoint(CVector(20, 0, 0)), j);

  // A node put in another's place takes over its index entry.
  auto* replacement = new CQzEttJoint(5, CVector(40, 0, 0));
  replacement->m_nHandle = j->m_nHandle;
  model.ReplaceEtt(replacement);
  EXPECT_EQ(model.GetJoint(CVector(20, 0, 0)), nullptr);
  EXPECT_EQ(model.GetJoint(CVector(40, 0, 0)), replacement);

  model.RemoveAllData(1);
  EXPECT_EQ(model.GetJoint(CVector(40, 0, 0)), nullptr);
  CQzEttJoint* again = Add(1, CVector(40, 0, 0));
  EXPECT_EQ(model.GetJoint(CVector(40, 0, 0)), again);
}

TEST_F(JointLookupTest, IndexAgreesWithTheWalkAfterRandomChanges) {
  std::mt19937 random(26);
  // Clusters of nodes closer than 0.01 to each other about a few centres.
  std::uniform_int_distribution<int> centre(0, 5);
  std::uniform_real_distribution<double> jitter(-0.008, 0.008);
  auto place = [&] {
    const int c = centre(random);
    return CVector(0.02 * c + jitter(random), 0.013 * (c % 3) + jitter(random), jitter(random));
  };
  std::vector<CQzEttJoint*> joints;
  int candidates[3] = {0, 0, 0};
  std::uniform_int_distribution<int> action(0, 9);
  std::uniform_int_distribution<int> index(-1, 40);
  for (int step = 0; step < 3000; ++step) {
    const int a = action(random);
    if (a < 4 || joints.empty()) {
      joints.push_back(Add(index(random), place()));
    } else if (a < 7) {
      joints[random() % joints.size()]->SetPoint(place());
    } else if (a < 9) {
      const size_t k = random() % joints.size();
      model.DeleteEtt(joints[k], 0, 0, 1);
      joints.erase(joints.begin() + static_cast<std::ptrdiff_t>(k));
    } else {
      const size_t k = random() % joints.size();
      auto* replacement = new CQzEttJoint(index(random), place());
      replacement->m_nHandle = joints[k]->m_nHandle;
      model.ReplaceEtt(replacement);  // frees the old node
      joints[k] = replacement;
    }
    for (int q = 0; q < 4; ++q) {
      const CVector p = place() + CVector(jitter(random), jitter(random), jitter(random));
      ASSERT_EQ(model.GetJoint(p), WalkJoint(model, p)) << "step " << step;
      int near = 0;
      for (CQzEttJoint* j : joints) near += CQzEntityObj::EQUAL_Vec(j->GetPoint(), p, 0.01) ? 1 : 0;
      ++candidates[std::min(near, 2)];
    }
  }
  EXPECT_GT(model.GetCount(ENT_JOINT), 20);
  // Queries that find nothing, one node, and a choice among several.
  for (int n : candidates) EXPECT_GT(n, 500);
}

}  // namespace
