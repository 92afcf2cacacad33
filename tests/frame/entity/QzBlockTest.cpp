/*
 * Tests an ordered list of entities without duplicates, and the manager that files entities into
 * such lists by block name. The first test applies the same random operations to a block and to a
 * plain vector and compares the two as it goes. The manager tests add entities through a model,
 * whose AddEtt also attaches them to their named block, and then detach, rebuild and remove.
 * Blocks and the array of block names are counted separately, so the tests check both.
 */
#include "frame/entity/QzBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "frame/entity/QzBlockManager.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/MapEntries.h"
#include "support/CountedEntity.h"

namespace {

using qztest::CountedEntity;

// Reads the block by index, so comparing the result checks the order as well as the content.
std::vector<CQzEntityObj*> Entities(CQzBlock& block) {
  std::vector<CQzEntityObj*> out;
  for (UINT i = 0; i < block.GetSizeOfEntity(); ++i) out.push_back(block.GetEntityObj(i));
  return out;
}

TEST(QzBlock, KeepsAttachOrderThroughRemovalsAsAListWould) {
  // The pool owns the entities and is declared before the block, so they outlive it.
  std::vector<std::unique_ptr<CountedEntity>> pool;
  for (int i = 0; i < 40; ++i) pool.push_back(std::make_unique<CountedEntity>());
  CQzBlock block;
  std::vector<CQzEntityObj*> expected;
  // The fixed seed gives the same sequence on each run, so a failing step can be reproduced.
  std::mt19937 rng(7);
  for (int step = 0; step < 2000; ++step) {
    CQzEntityObj* e = pool[rng() % pool.size()].get();
    switch (rng() % 4) {
      case 0:
      case 1:
        block.AddEntityObj(e);
        // Adding an entity that is already listed must keep its old place, so the vector skips it
        // too.
        if (std::find(expected.begin(), expected.end(), e) == expected.end()) expected.push_back(e);
        break;
      case 2:
        // The return value tells whether the entity was listed, so the vector is searched before
        // it is erased from.
        EXPECT_EQ(block.RemoveEntityObj(e), std::find(expected.begin(), expected.end(), e) != expected.end());
        expected.erase(std::remove(expected.begin(), expected.end(), e), expected.end());
        break;
      default:
        // An empty list has no valid index, and the modulo below would divide by zero.
        if (!expected.empty()) {
          const UINT at = static_cast<UINT>(rng() % expected.size());
          block.RemoveAt(at);
          expected.erase(expected.begin() + at);
        }
    }
    ASSERT_EQ(block.GetSizeOfEntity(), expected.size());
    // Size and membership are checked at every step, the full order only at every seventh.
    if (step % 7 == 0) {
      ASSERT_EQ(Entities(block), expected) << step;
    }
    ASSERT_EQ(block.IsExist(e), std::find(expected.begin(), expected.end(), e) != expected.end());
  }
  const CPtrArray* arr = block.GetEttArrray();
  ASSERT_EQ(arr->GetSize(), static_cast<int>(expected.size()));
  for (int i = 0; i < arr->GetSize(); ++i) EXPECT_EQ(arr->GetAt(i), expected[static_cast<size_t>(i)]);
  EXPECT_EQ(block.GetEntityObj(block.GetSizeOfEntity()), nullptr);
  block.RemoveAt(block.GetSizeOfEntity());  // past the end: nothing
  EXPECT_EQ(block.GetSizeOfEntity(), expected.size());
}

class BlockManagerTest : public testing::Test {
 protected:
  CountedEntity* Add(TYPE_ENTITY_OBJ kind, const char* blockName) {
    CountedEntity* e = new CountedEntity(kind);
    // The name has to be set before AddEtt, because attaching reads it to choose the block.
    e->m_sBlockName = blockName;
    model.AddEtt(e, 0, 0);
    return e;
  }
  // The model must stay declared before blocks, which is initialised from its manager pointer.
  CQzEttManage model{0, 0};
  CQzBlockManager& blocks = *model.m_pBlockManager;
};

TEST_F(BlockManagerTest, AttachCreatesOneBlockPerNameAndListsEachEntityOnce) {
  CountedEntity* a = Add(ENT_ELEMENT, "B");
  CountedEntity* b = Add(ENT_PLATE, "B");
  CQzBlock* block = blocks.FindABlock("B");
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->m_pManage, &model);
  EXPECT_EQ(block->GetNameOfBlock(), "B");
  EXPECT_EQ(Entities(*block), (std::vector<CQzEntityObj*>{a, b}));
  EXPECT_EQ(blocks.m_arrBlockName.GetSize(), 1);
  blocks.AttachEtt(a, TRUE);
  EXPECT_EQ(block->GetSizeOfEntity(), 2u);

  EXPECT_EQ(blocks.CreateBlock("B", TRUE), nullptr);  // exists: unchanged
  EXPECT_EQ(blocks.FindABlock("B"), block);
  EXPECT_EQ(blocks.m_arrBlockName.GetSize(), 1);
  EXPECT_EQ(blocks.FindABlock("b"), nullptr);  // names are exact

  a->m_sBlockName = "NEW";
  blocks.AttachEtt(a, FALSE);  // no such block and not asked to make one
  EXPECT_EQ(blocks.FindABlock("NEW"), nullptr);
  EXPECT_EQ(blocks.GetCountOfBlocks(), 1);
}

TEST_F(BlockManagerTest, DetachTakesTheEntityOutOfEveryBlock) {
  CountedEntity* a = Add(ENT_ELEMENT, "B");
  CountedEntity* other = Add(ENT_ELEMENT, "B");
  // Now a is in B through its name and in C by hand, so detaching by m_sBlockName alone would
  // leave it in C.
  blocks.CreateBlock("C", FALSE)->AddEntityObj(a);
  CountedEntity free;
  blocks.DetachEtt(&free);  // in no block
  EXPECT_EQ(blocks.FindABlock("B")->GetSizeOfEntity(), 2u);
  blocks.DetachEtt(a);
  EXPECT_EQ(Entities(*blocks.FindABlock("B")), (std::vector<CQzEntityObj*>{other}));
  EXPECT_EQ(blocks.FindABlock("C")->GetSizeOfEntity(), 0u);  // emptied, kept
  EXPECT_EQ(blocks.GetCountOfBlocks(), 2);
}

TEST_F(BlockManagerTest, RefreshAllRebuildsFromTheMembersBlockNames) {
  Add(ENT_ELEMENT, "B");
  // C has only this plate and no member, so the rebuild drops it. The plate in B stays because
  // members carry that name, which gives B two members and one plate.
  CountedEntity* p1 = Add(ENT_PLATE, "C");
  Add(ENT_PLATE, "B");
  Add(ENT_ELEMENT, "B");
  blocks.CreateBlock("STALE", TRUE);
  blocks.RefreshAll();
  EXPECT_EQ(blocks.GetCountOfBlocks(), 1);
  EXPECT_EQ(blocks.m_arrBlockName.GetSize(), 1);
  EXPECT_EQ(blocks.FindABlock("C"), nullptr);
  EXPECT_EQ(blocks.FindABlock("STALE"), nullptr);
  CQzBlock* b = blocks.FindABlock("B");
  ASSERT_NE(b, nullptr);
  // The model's entity order: the handle map's walk.
  std::vector<CQzEntityObj*> walk;
  // The expected order comes from the map itself, since its walk need not follow the order of the
  // Add calls.
  for (auto [handle, value] : qz::Entries(model.m_mapEtt)) {
    if (value != p1) walk.push_back(static_cast<CQzEntityObj*>(value));
  }
  EXPECT_EQ(Entities(*b), walk);
  EXPECT_EQ(b->GetSizeOfEntity(), 3u);

  // Names of members only, each once, the empty name too.
  Add(ENT_ELEMENT, "");
  // The members now carry B three times and the empty name once, which makes two names. C belongs
  // only to a plate and is not counted.
  Add(ENT_ELEMENT, "B");
  EXPECT_EQ(blocks.SetBlockNameArray(), 2);
}

TEST_F(BlockManagerTest, RemoveABlockTouchesOnlyAnExistingBlock) {
  blocks.CreateBlock("A", TRUE);
  blocks.CreateBlock("B", TRUE);
  // CreateBlock has already listed both names, so the array now reads A, B, A.
  blocks.m_arrBlockName.Add("A");
  blocks.RemoveABlock("Z");
  EXPECT_EQ(blocks.m_arrBlockName.GetSize(), 3);
  blocks.RemoveABlock("A");
  EXPECT_EQ(blocks.FindABlock("A"), nullptr);
  ASSERT_EQ(blocks.m_arrBlockName.GetSize(), 2);
  EXPECT_EQ(blocks.m_arrBlockName.GetAt(0), "B");
  EXPECT_EQ(blocks.m_arrBlockName.GetAt(1), "A");  // only the first equal name goes
}

TEST(QzBlockManagerWithoutModel, HoldsBlocksButCannotRebuild) {
  CQzBlockManager blocks;
  blocks.CreateBlock("A", TRUE);
  EXPECT_EQ(blocks.SetBlockNameArray(), 0);
  // Without a model there are no members to rebuild from, yet the existing block is still dropped.
  blocks.RefreshAll();
  EXPECT_EQ(blocks.GetCountOfBlocks(), 0);
}

}  // namespace
