// The child list of the component base, and the entity destructor's
// detaching from a parent that is a component (and only from one).
#include "frame/component/QzEttComponent.h"

#include <gtest/gtest.h>

#include <vector>

#include "frame/entity/CubeRange.h"
#include "frame/manager/QzEttManage.h"
#include "support/TestEntity.h"

namespace {

using qztest::TestEntity;

std::vector<DWORD> Handles(const CQzEttComponent& c) {
  std::vector<DWORD> handles;
  const CPtrList& list = c.GetEntityList();
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    handles.push_back(qz::KeyHandle(list.GetNext(pos)));
  }
  return handles;
}

struct Component : ::testing::Test {
  Component() {
    component = new CQzEttComponent(&model);
    model.AddEtt(component, 0, 0);
  }
  TestEntity* Child(CVector at = CVector()) {
    auto* e = new TestEntity(&model, at);
    model.AddEtt(e, 0, 0);
    return e;
  }
  // Takes an entity out of the model so that the test frees it.
  void Disown(CQzEntityObj* e) { model.DisconnectEtt(e); }

  CQzEttManage model{0, 0};
  CQzEttComponent* component;
};

TEST_F(Component, IsAComponentOfKind17) {
  EXPECT_TRUE(component->IsComponent());
  EXPECT_EQ(component->m_nEttType, ENT_COMPONENT);
  EXPECT_EQ(CQzEttComponent().m_nIndex, -1);
  EXPECT_TRUE(component->IsKindOf(RUNTIME_CLASS(CQzEntityObj)));
}

TEST_F(Component, AttachingTwiceKeepsOneEntry) {
  TestEntity* a = Child();
  TestEntity* b = Child();
  component->AttachEtt(a, 0, 0);
  component->AttachEtt(b, 0, 0);
  component->AttachEtt(a, 0, 0);
  EXPECT_EQ(Handles(*component), (std::vector<DWORD>{a->m_nHandle, b->m_nHandle}));
  EXPECT_EQ(a->m_nParent, component->m_nHandle);
  EXPECT_EQ(component->GetEntityCount(), 2);
}

TEST_F(Component, AttachCanAddTheChildToTheModel) {
  auto* e = new TestEntity;
  component->AttachEtt(e, 0, 1);
  EXPECT_NE(e->m_nHandle, 0u);
  EXPECT_EQ(model.GetEtt(e->m_nHandle), e);
  EXPECT_EQ(e->m_pManage, &model);
  EXPECT_EQ(Handles(*component), std::vector<DWORD>{e->m_nHandle});
}

TEST_F(Component, DetachRemovesEveryEntryOfTheHandle) {
  TestEntity* a = Child();
  TestEntity* b = Child();
  component->AttachEtt(a, 0, 0);
  component->AttachEtt(b, 0, 0);
  // A list read from a file may hold a handle twice.
  component->GetEntityList().AddTail(qz::HandleKey(a->m_nHandle));

  component->DetachEtt(a, 0);
  EXPECT_EQ(Handles(*component), std::vector<DWORD>{b->m_nHandle});
  EXPECT_EQ(a->m_nParent, component->m_nHandle) << "the child keeps its parent handle";
  component->DetachEtt(b, 1);
  EXPECT_EQ(b->m_nParent, 0u);
  EXPECT_EQ(component->GetEntityCount(), 0);
  component->DetachEtt(nullptr, 1);
}

TEST_F(Component, RangeIsTheUnionOfTheChildrenThatExist) {
  TestEntity* a = Child(CVector(1, 5, -2));
  TestEntity* b = Child(CVector(-3, 2, 4));
  component->AttachEtt(a, 0, 0);
  component->AttachEtt(b, 0, 0);
  component->GetEntityList().AddTail(reinterpret_cast<void*>(DWORD_PTR{0x7777}));  // a stale handle
  CCubeRange range(&model);
  component->GetRange(range);
  EXPECT_TRUE(range.m_vMin == CVector(-3, 2, -2));
  EXPECT_TRUE(range.m_vMax == CVector(1, 5, 4));
}

TEST_F(Component, AFreedChildLeavesItsComponentsList) {
  TestEntity* a = Child();
  TestEntity* b = Child();
  component->AttachEtt(a, 0, 0);
  component->AttachEtt(b, 0, 0);
  Disown(a);
  delete a;
  EXPECT_EQ(Handles(*component), std::vector<DWORD>{b->m_nHandle});
}

// A parent handle read from a file may name an entity that keeps no child
// list; freeing the child must not treat that entity as a component (under
// AddressSanitizer such a use reads past the smaller object).
TEST_F(Component, AFreedChildOfAParentThatIsNoComponentTouchesNothing) {
  TestEntity* member = Child();
  TestEntity* part = Child();
  part->m_nParent = member->m_nHandle;
  TestEntity* self = Child();
  self->m_nParent = self->m_nHandle;
  Disown(part);
  delete part;
  Disown(self);
  delete self;
  EXPECT_EQ(model.GetEtt(member->m_nHandle), member);
}

}  // namespace
