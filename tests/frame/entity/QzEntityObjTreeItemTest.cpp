// The model tree: paths, placing entities, pruning, the two walks, sorting
// and taking an entity out again.
#include "frame/entity/QzEntityObjTreeItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frame/manager/QzTreeInfoObj.h"
#include "platform/afx/MapPtrToPtr.h"
#include "support/TestEntity.h"

namespace {

using qztest::TestEntity;

// Place makes an entity and hangs it under the root by its path, and the callbacks record what a
// walk hands them. They are static, so the fixture travels through the walk as an integer context
// and is cast back inside.
struct Tree : ::testing::Test {
  // The root's name is the first component of full path names such as "P/A/B".
  Tree() { root.SetName("P"); }

  TestEntity* Entity(const char* path) {
    entities.push_back(std::make_unique<TestEntity>());
    // The path is written to the field, not through SetItemPathName, so m_bModify stays clear and
    // a later TRUE must come from the tree.
    entities.back()->m_sItemPathName = path;
    return entities.back().get();
  }
  TestEntity* Place(const char* path) {
    TestEntity* e = Entity(path);
    root.AddEntityObj(e, "default");
    return e;
  }
  static BOOL Collect(DWORD_PTR context, CQzEntityObj* e) {
    reinterpret_cast<Tree*>(context)->visited.push_back(e);
    // TRUE tells the level walk to go on.
    return TRUE;
  }
  static BOOL StopAtSecond(DWORD_PTR context, CQzEntityObj* e) {
    auto* t = reinterpret_cast<Tree*>(context);
    t->visited.push_back(e);
    // The answer is TRUE after the first entity and FALSE after the second, which ends the walk
    // there.
    return t->visited.size() < 2 ? TRUE : FALSE;
  }
  std::vector<CQzEntityObj*> Visit() {
    visited.clear();
    // The walk reports TRUE when no callback stopped it.
    EXPECT_TRUE(root.LoopDrawObject(reinterpret_cast<DWORD_PTR>(this), Collect));
    return visited;
  }
  static bool ListHolds(const CQzEntityObjTreeItem* item, const void* e) {
    return item->GetObjectList().Find(const_cast<void*>(e)) != nullptr;
  }

  // Entities outlive the tree, as in the model.
  std::vector<std::unique_ptr<TestEntity>> entities;
  CQzEntityObjTreeItem root;
  std::vector<CQzEntityObj*> visited;
};

TEST_F(Tree, PathsAreTakenBelowTheRootWithEmptyComponentsKept) {
  CQzEntityObjTreeItem* b = root.GetMakeItem("A/B");
  EXPECT_EQ(root.GetMakeItem("A/B"), b);
  // The path starts at the root even when the call is made on a deeper item; otherwise this would
  // create A/B below b.
  EXPECT_EQ(b->GetMakeItem("A/B"), b) << "relative to the root from anywhere";
  EXPECT_EQ(root.GetChildItem("A")->GetChildItem("B"), b);

  // An empty path is one component with an empty name, so it makes a child called "" and does not
  // answer the root itself.
  CQzEntityObjTreeItem* empty = root.GetMakeItem("");
  EXPECT_EQ(root.GetChildItem(""), empty);
  CQzEntityObjTreeItem* underEmpty = root.GetMakeItem("/A");
  EXPECT_EQ(underEmpty, empty->GetChildItem("A"));
  // "A//B" splits into "A", "" and "B", so B's parent is the nameless item between them.
  CQzEntityObjTreeItem* middle = root.GetMakeItem("A//B")->GetParentItem();
  EXPECT_EQ(middle->GetName(), "");
  EXPECT_EQ(middle->GetParentItem(), root.GetChildItem("A"));
  EXPECT_EQ(root.GetChildItem("a"), nullptr) << "names compare exactly";

  EXPECT_EQ(root.GetPathName(), "P");
  EXPECT_EQ(b->GetPathName(), "P/A/B");
  // GetItem wants the full path with the root's name in front, whereas GetMakeItem leaves that
  // name out. Mixing the two forms finds nothing here, and in GetMakeItem would create a stray
  // branch.
  EXPECT_EQ(root.GetItem("A"), nullptr);
  EXPECT_EQ(root.GetItem("P/A"), root.GetChildItem("A"));
  EXPECT_EQ(root.GetItem("P/A/B"), b);
  EXPECT_EQ(root.GetItemType(), 2u);
}

TEST_F(Tree, AnEntityWithoutAPathTakesTheDefault) {
  TestEntity* e = Place("");
  // The default is written into the entity itself, which is why it then counts as modified.
  EXPECT_EQ(e->GetItemPathName(), "default");
  EXPECT_TRUE(e->m_bModify);
  EXPECT_TRUE(ListHolds(root.GetChildItem("default"), e));
  EXPECT_EQ(root.GetObjectByPath("default"), e);

  TestEntity* later = Place("default");
  EXPECT_EQ(root.GetObjectByPath("default"), later) << "a later object of the path replaces the entry";
}

TEST_F(Tree, DeleteWithSelectKeepsTheListedItemsAndTheirPaths) {
  CQzEntityObjTreeItem* x = root.GetMakeItem("A/X");
  root.GetMakeItem("B/Y");
  CPtrArray keep;
  keep.Add(x);
  // The answer tells the caller what to do with the item: 2 means it is listed itself, 1 that
  // something below it is, and 0 that nothing is. Branch B answers 0 and is deleted by its parent,
  // while A stays because of X.
  EXPECT_EQ(root.DeleteWithSelect(&keep), 1);
  EXPECT_EQ(root.GetChildItem("B"), nullptr);
  EXPECT_EQ(root.GetItem("P/A/X"), x);

  CPtrArray self;
  self.Add(&root);
  EXPECT_EQ(root.DeleteWithSelect(&self), 2);
  CPtrArray none;
  // With nothing to keep, the root answers 0 and leaves its children in place, since deleting it
  // would take them along.
  EXPECT_EQ(root.DeleteWithSelect(&none), 0);
  EXPECT_NE(root.GetChildItem("A"), nullptr) << "the caller deletes an item that answers 0";
}

TEST_F(Tree, WalksVisitEveryEntityAndTheLevelWalkStops) {
  TestEntity* a1 = Place("A");
  TestEntity* a2 = Place("A");
  TestEntity* deep = Place("A/C");
  TestEntity* b1 = Place("B");
  TestEntity* b2 = Place("B");
  // Tree-information objects share the lists but are no entities.
  root.AddTreeInfoObj(new CQzTreeInfoObj, "A");

  std::vector<CQzEntityObj*> order = Visit();
  // Five entities, although the lists hold six objects: the walk must pass over the
  // tree-information object before calling back.
  ASSERT_EQ(order.size(), 5u);
  EXPECT_EQ(order.back(), deep) << "level by level";
  // The order of A and B among themselves is left open, so the four are counted, not compared by
  // position.
  EXPECT_EQ(std::count(order.begin(), order.end(), a1) + std::count(order.begin(), order.end(), a2) +
                std::count(order.begin(), order.end(), b1) + std::count(order.begin(), order.end(), b2),
            4);

  visited.clear();
  EXPECT_FALSE(root.LoopDrawObject(reinterpret_cast<DWORD_PTR>(this), StopAtSecond));
  EXPECT_EQ(visited.size(), 2u);

  std::vector<CQzEntityObj*> depthFirst;
  // This walk's callback returns nothing, so it cannot stop the walk early.
  root.LoopDrawObject2(reinterpret_cast<DWORD_PTR>(&depthFirst),
                       [](DWORD_PTR context, CQzEntityObj* e) {
                         reinterpret_cast<std::vector<CQzEntityObj*>*>(context)->push_back(e);
                       });
  EXPECT_EQ(depthFirst.size(), 5u);
  auto at = [&](CQzEntityObj* e) { return std::find(depthFirst.begin(), depthFirst.end(), e) - depthFirst.begin(); };
  // a2 is the last entity in A's own list, so the entity of child C must follow directly. In the
  // level walk B's entities may come between them.
  EXPECT_EQ(at(deep), at(a2) + 1) << "an item's own entities, then its children";

  CMapPtrToPtr all;
  root.GetEntityObjAll(&all);
  // Five entities plus the tree-information object.
  EXPECT_EQ(all.GetCount(), 6) << "every object, one entry each";
}

TEST_F(Tree, RemovedEntityIsInNeitherTheItemListNorThePathMap) {
  TestEntity* first = Place("A");
  TestEntity* second = Place("A");
  TestEntity* moved = Place("B");
  // Removal has to find the entity where it actually sits; a lookup by its present path would miss
  // it and leave a stale pointer under B.
  moved->SetItemPathName("elsewhere");  // its item no longer matches its path

  EXPECT_TRUE(root.RemoveEntityObj(second));
  EXPECT_FALSE(ListHolds(root.GetChildItem("A"), second));
  // Placing second had replaced first as the entry for "A".
  EXPECT_EQ(root.GetObjectByPath("A"), first) << "the entry falls back to the object still there";
  EXPECT_TRUE(root.RemoveEntityObj(moved));
  EXPECT_FALSE(ListHolds(root.GetChildItem("B"), moved));
  EXPECT_EQ(root.GetObjectByPath("B"), nullptr);
  EXPECT_FALSE(root.RemoveEntityObj(moved));
  // Placed twice, it goes out with both entries.
  TestEntity* twice = Place("A");
  root.AddEntityObj(twice, "default");
  // first once and twice two times. A removal that stopped at the first match would leave a
  // pointer behind.
  EXPECT_EQ(root.GetChildItem("A")->GetObjectList().GetCount(), 3);
  EXPECT_TRUE(root.RemoveEntityObj(twice));
  EXPECT_FALSE(ListHolds(root.GetChildItem("A"), twice));
  EXPECT_EQ(root.GetChildItem("A")->GetObjectList().GetCount(), 1);

  // Freed, they are never handed out again.
  for (auto& e : entities) {
    // These are freed before the next walk, so an entry left behind would be a dangling pointer
    // that the walk hands out.
    if (e.get() == second || e.get() == moved || e.get() == twice) e.reset();
  }
  EXPECT_EQ(Visit(), std::vector<CQzEntityObj*>{first});
  EXPECT_TRUE(root.RemoveEntityObj(first));
  EXPECT_EQ(root.GetObjectByPath("A"), nullptr);
  EXPECT_TRUE(Visit().empty());
}

// Placing a whole list at once gives the tree that placing one at a time gives.
TEST_F(Tree, PlacingAListIsPlacingEachInTurn) {
  // Repeated and interleaved paths, with two empty ones, exercise the order within an item and the
  // choice of the last object for a path.
  std::vector<CQzEntityObj*> list;
  for (const char* path : {"A/X", "A/X", "B", "A/X", "", "", "B", "C"}) list.push_back(Entity(path));
  CQzEntityObjTreeItem each;
  each.SetName("P");
  for (CQzEntityObj* e : list) each.AddEntityObj(e, "default");
  root.AddEntityObjs(list, "default");
  std::vector<CQzEntityObj*> walkEach;
  visited.clear();
  // Visit walks the root alone, so this second tree is walked by hand and its result swapped out
  // before Visit clears the shared vector.
  each.LoopDrawObject(reinterpret_cast<DWORD_PTR>(this), Collect);
  walkEach.swap(visited);
  EXPECT_EQ(Visit(), walkEach);
  ASSERT_EQ(walkEach.size(), list.size());
  for (const char* path : {"A/X", "B", "default", "C"}) {
    EXPECT_EQ(root.GetObjectByPath(path), each.GetObjectByPath(path)) << path;
    EXPECT_NE(root.GetObjectByPath(path), nullptr) << path;
  }
  // Entries 2 and 6 both have path "B", and the later one holds the map entry.
  EXPECT_EQ(root.GetObjectByPath("B"), list[6]);
  // Entries 0, 1 and 3 share this path.
  EXPECT_EQ(root.GetItem("P/A/X")->GetObjectList().GetCount(), 3);
}

TEST_F(Tree, ClearTreeInfoLeavesNoPointerToWhatItFreed) {
  auto* info = new CQzTreeInfoObj;
  root.AddTreeInfoObj(info, "I");
  TestEntity* e = Place("I");
  CQzEntityObjTreeItem* item = root.GetChildItem("I");
  EXPECT_EQ(item->GetObjectList().GetCount(), 2);
  // Frees the information object and drops its list entry, while the entity in the same list
  // stays.
  item->ClearTreeInfo();
  EXPECT_EQ(item->GetObjectList().GetCount(), 1);
  EXPECT_TRUE(ListHolds(item, e));
  EXPECT_EQ(root.GetObjectByPath("I"), e);

  root.AddTreeInfoObj(new CQzTreeInfoObj, "J");
  item = root.GetChildItem("J");
  // Here the information object is itself the path's entry, so the map must lose it too or a
  // lookup would return freed memory.
  item->ClearTreeInfo();
  EXPECT_EQ(root.GetObjectByPath("J"), nullptr);

  // Clear empties the tree without deleting e, which the fixture still owns.
  root.Clear();
  EXPECT_EQ(root.GetChildItem("I"), nullptr);
  EXPECT_EQ(root.GetObjectByPath("I"), nullptr);
}

TEST_F(Tree, DetachingAChildKeepsIt) {
  CQzEntityObjTreeItem* b = root.GetMakeItem("A/B");
  // The root finds and detaches an item two levels down, and a second try answers FALSE because it
  // is no longer in the tree.
  EXPECT_TRUE(root.RemoveMapOnlyPointer(b));
  EXPECT_EQ(root.GetChildItem("A")->GetChildItem("B"), nullptr);
  EXPECT_FALSE(root.RemoveMapOnlyPointer(b));
  delete b;  // the caller owns it now
}

TEST(TreeItemSort, ByNameWithTheShellGaps) {
  auto item = [](const char* name) {
    auto* i = new CQzEntityObjTreeItem;
    i->SetName(name);
    return i;
  };
  std::unique_ptr<CQzEntityObjTreeItem> a(item("A")), b(item("B"));
  EXPECT_EQ(a->CompareShellSortName(b.get()), -1);
  EXPECT_EQ(b->CompareShellSortName(a.get()), 1);
  EXPECT_EQ(a->CompareShellSortName(a.get()), 0);

  CPtrArray empty, one;
  // Lists of zero and one item have nothing to compare, and the sort must leave them alone.
  CQzEntityObjTreeItem::ShellSortRebarList(empty, &CQzEntityObjTreeItem::CompareShellSortName);
  one.Add(a.get());
  CQzEntityObjTreeItem::ShellSortRebarList(one, &CQzEntityObjTreeItem::CompareShellSortName);
  EXPECT_EQ(one[0], a.get());

  // Fifteen different letters, so there is a single correct order and the test says nothing about
  // how equal names are arranged.
  const std::vector<std::string> names = {"M", "C", "Z", "A", "Q", "B", "K", "D", "Y", "E", "X", "F", "W", "G", "N"};
  std::vector<std::unique_ptr<CQzEntityObjTreeItem>> owned;
  // The sort rearranges these borrowed pointers; `owned` keeps the items and frees them.
  CPtrArray items;
  for (const std::string& n : names) {
    owned.emplace_back(item(n.c_str()));
    items.Add(owned.back().get());
  }
  CQzEntityObjTreeItem::ShellSortRebarList(items, &CQzEntityObjTreeItem::CompareShellSortName);
  std::string sorted;
  for (int i = 0; i < items.GetSize(); ++i) sorted += static_cast<CQzEntityObjTreeItem*>(items[i])->GetName();
  EXPECT_EQ(sorted, "ABCDEFGKMNQWXYZ");
}

}  // namespace
