/*
 * Tests the model's searches over its entities and the index lists built from them. The fixture
 * holds a fresh model for each test, fills it through Add and drains a search into a vector, which
 * is then compared with the order of the map the search walks. The searches share one cursor: a
 * Domain call sets it for the whole model, the selection or one kind, and the Next call of that
 * same search must follow. Several list tests start from arrays that already hold values, to show
 * that new indices are sorted in among them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "geometry/LongArray.h"
#include "platform/afx/MapEntries.h"
#include "support/CountedEntity.h"

namespace {

using qztest::CountedEntity;

class ModelSearchTest : public testing::Test {
 protected:
  // The entity is selected only after it is in the model, so the model's selection map can be
  // checked for it.
  CountedEntity* Add(TYPE_ENTITY_OBJ kind, LONG index = -1, bool selected = false) {
    CountedEntity* e = new CountedEntity(kind, index);
    model->AddEtt(e, 0, 0);
    if (selected) e->SetSelection(1);
    return e;
  }

  // What a next operation hands out until it answers null.
  template <class Next>
  static std::vector<CQzEntityObj*> Drain(Next next) {
    // Stops at the first null, so a search that did not come to an end would hang here and not
    // fail.
    std::vector<CQzEntityObj*> out;
    while (CQzEntityObj* e = next()) out.push_back(e);
    return out;
  }

  static std::vector<CQzEntityObj*> MapValues(const CMapPtrToPtr& map) {
    std::vector<CQzEntityObj*> out;
    for (auto [key, value] : qz::Entries(map)) out.push_back(static_cast<CQzEntityObj*>(value));
    return out;
  }

  static std::vector<int32_t> Values(const CLongArray& a) {
    std::vector<int32_t> out;
    for (int i = 0; i < a.GetSize(); ++i) out.push_back(*static_cast<const int32_t*>(a.GetAt(i)));
    return out;
  }

  // Each value is its own heap object because the array holds pointers, and the joint list frees
  // the repeats it drops.
  static void Fill(CLongArray& a, std::vector<int32_t> values) {
    for (int32_t v : values) a.Add(new int32_t(v));
  }

  std::unique_ptr<CQzEttManage> model = std::make_unique<CQzEttManage>(0, 0);
};

TEST_F(ModelSearchTest, EachIterationWalksItsMapInMapOrderThenAnswersNull) {
  for (int i = 0; i < 6; ++i) Add(ENT_ELEMENT, -1, i % 2 == 0);
  Add(ENT_JOINT, 7, true);
  Add(ENT_PLATE);
  CQzEttManage& m = *model;

  m.SearchAllDomain();
  EXPECT_EQ(Drain([&] { return m.SearchAllNext(); }), MapValues(m.m_mapEtt));
  EXPECT_EQ(m.SearchAllNext(), nullptr);  // again after the end

  m.SearchSelectionDomain();
  const std::vector<CQzEntityObj*> selected = Drain([&] { return m.SearchSelectionNext(); });
  EXPECT_EQ(selected, MapValues(m.m_mapSelection));
  // Members 0, 2 and 4 and the joint; the plate and the odd members are not selected.
  EXPECT_EQ(selected.size(), 4u);

  m.SearchDomain(ENT_ELEMENT);
  EXPECT_EQ(Drain([&] { return m.SearchNext(); }), MapValues(m.m_mapEttType[ENT_ELEMENT]));
  EXPECT_EQ(m.SearchNext(), nullptr);
}

TEST_F(ModelSearchTest, EmptyKindsAndKindsWithoutAMapGiveNothing) {
  Add(ENT_ELEMENT);
  // The kind codes hold 0 to 127 (no negative code is a kind value at all):
  // 86 is the first code without a map, 127 the last the type holds.
  for (TYPE_ENTITY_OBJ kind : {ENT_PLATE, static_cast<TYPE_ENTITY_OBJ>(86), static_cast<TYPE_ENTITY_OBJ>(127)}) {
    // A code without a map has nothing to walk, so the very first Next must already answer null.
    model->SearchDomain(kind);
    EXPECT_EQ(model->SearchNext(), nullptr) << kind;
  }
  model->SearchSelectionDomain();  // nothing selected
  EXPECT_EQ(model->SearchSelectionNext(), nullptr);
}

TEST_F(ModelSearchTest, StartingAnotherIterationEndsTheOneUnderWay) {
  for (int i = 0; i < 5; ++i) Add(ENT_ELEMENT, -1, i == 3);
  Add(ENT_JOINT);
  CQzEttManage& m = *model;

  m.SearchAllDomain();
  ASSERT_NE(m.SearchAllNext(), nullptr);
  m.SearchSelectionDomain();
  EXPECT_EQ(m.SearchAllNext(), nullptr);  // the cursor walks the selection now
  EXPECT_EQ(m.SearchNext(), nullptr);
  EXPECT_EQ(Drain([&] { return m.SearchSelectionNext(); }), MapValues(m.m_mapSelection));

  m.SearchDomain(ENT_ELEMENT);
  ASSERT_NE(m.SearchNext(), nullptr);
  m.SearchAllDomain();
  EXPECT_EQ(m.SearchNext(), nullptr);
  // One entity was handed out before the first walk was cut short, yet the new walk gives all six:
  // a Domain call starts from the beginning.
  EXPECT_EQ(Drain([&] { return m.SearchAllNext(); }).size(), 6u);
}

TEST_F(ModelSearchTest, EmptyingTheModelEndsTheSearchUnderWay) {
  for (int i = 0; i < 3; ++i) Add(ENT_ELEMENT);
  model->SearchAllDomain();
  ASSERT_NE(model->SearchAllNext(), nullptr);
  model->RemoveAllData(0);
  EXPECT_EQ(model->SearchAllNext(), nullptr);  // no walk into freed map nodes
}

TEST_F(ModelSearchTest, IndexListsAppendThenSortTheWholeArray) {
  for (LONG index : {40, 3, 17}) Add(ENT_JOINT, index);
  Add(ENT_ELEMENT, 9, true);
  Add(ENT_ELEMENT, 2);
  Add(ENT_ELEMENT, 30, true);
  Add(ENT_PLATE, 1, true);

  CLongArray joints;
  Fill(joints, {20, 3});
  model->GetJointIndexArray(joints);
  EXPECT_EQ(Values(joints), (std::vector<int32_t>{3, 3, 17, 20, 40}));  // repeats stay

  CLongArray members;
  model->GetElementIndexArray(members);
  EXPECT_EQ(Values(members), (std::vector<int32_t>{2, 9, 30}));

  CLongArray selected;
  Fill(selected, {10});
  model->GetSelectedElementIndexArray(selected);
  // Index 2 is missing because that member is not selected, and 1 because the selected entity is a
  // plate.
  EXPECT_EQ(Values(selected), (std::vector<int32_t>{9, 10, 30}));

  CLongArray empty;
  CQzEttManage(0, 0).GetJointIndexArray(empty);
  EXPECT_EQ(empty.GetSize(), 0);
}

TEST_F(ModelSearchTest, SelectedJointListKeepsEveryIndexOnce) {
  // What the array already holds is sorted with the rest and every repeat freed.
  CLongArray joints;
  // Seven values with two spare 5s and one spare 1 leave four. Nothing is selected in the model,
  // so this works on the array alone.
  Fill(joints, {5, 1, 5, 5, -2, 1, 8});
  model->GetSelectedJointIndexArray(joints);
  EXPECT_EQ(Values(joints), (std::vector<int32_t>{-2, 1, 5, 8}));
}

TEST_F(ModelSearchTest, SelectedJointListTakesTheSelectedMembersJoints) {
  CQzEttManage& m = *model;
  auto joint = [&](LONG index) {
    CQzEttJoint* j = new CQzEttJoint(index, CVector(index, 0, 0));
    m.AddEtt(j, 0, 0);
    return j;
  };
  auto member = [&](CQzEttJoint* stt, CQzEttJoint* end, bool selected) {
    CQzEttElement* e = new CQzEttElement(-1, stt, end);
    m.AddEtt(e, 0, 0);
    if (selected) e->SetSelection(1);
    return e;
  };
  CQzEttJoint* shared = joint(7);
  member(joint(9), shared, true);
  member(shared, joint(3), true);         // 7 is listed once
  member(joint(30), nullptr, true);       // only a start joint: nothing
  member(joint(20), joint(21), false);    // not selected
  CQzEttElement* merged = member(nullptr, nullptr, true);
  // A merged member is read joint by joint, so 11 is listed though its end joint is null; an
  // ordinary member such as the one with joint 30 needs both.
  merged->AddMergedElement(new CQzEttElement(-1, joint(11), nullptr), TRUE);  // each joint on its own
  merged->AddMergedElement(new CQzEttElement(-1, joint(12), joint(13)), TRUE);
  merged->AddMergedElement(new CQzEttElement(-1, nullptr, nullptr), TRUE);
  Add(ENT_ELEMENT, 40, true);             // kind 2 but no member

  CLongArray joints;
  Fill(joints, {3});
  m.GetSelectedJointIndexArray(joints);
  // 3 was in the array already and is also the end joint of the second member, yet it comes once.
  EXPECT_EQ(Values(joints), (std::vector<int32_t>{3, 7, 9, 11, 12, 13}));
}

}  // namespace
