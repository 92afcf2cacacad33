/*
 * Checks the linked lists: CList of integers, the string list and the typed pointer list. A
 * POSITION names one element and stays good while others come and go, so the tests keep positions
 * across insertions and removals and check the order by walking the list. Null means no position:
 * a walk stops on it, a search returns it when nothing is found, and reading through it throws.
 */
#include "platform/afx/List.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/PtrList.h"
#include "platform/afx/StringList.h"
#include "platform/afx/TypedPtrList.h"

namespace {

// GetNext returns the element at pos and moves pos on, to null after the last one, which ends the
// loop.
std::vector<int> Forward(const CList<int, int>& list) {
  std::vector<int> v;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) v.push_back(list.GetNext(pos));
  return v;
}

// Follows the links towards the head, which Forward does not use, so a link set wrong in one
// direction only still shows.
std::vector<int> Backward(const CList<int, int>& list) {
  std::vector<int> v;
  for (POSITION pos = list.GetTailPosition(); pos != nullptr;) v.push_back(list.GetPrev(pos));
  return v;
}

TEST(CList, InsertionsKeepTheirPlaces) {
  CList<int, int> list;
  POSITION two = list.AddTail(2);
  list.AddHead(1);
  list.AddTail(4);
  list.InsertAfter(two, 3);
  list.InsertBefore(list.GetHeadPosition(), 0);
  list.InsertBefore(nullptr, -1);  // a null position means the head ...
  list.InsertAfter(nullptr, 5);    // ... or the tail
  EXPECT_EQ(Forward(list), (std::vector<int>{-1, 0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(Backward(list), (std::vector<int>{5, 4, 3, 2, 1, 0, -1}));
  EXPECT_EQ(list.GetCount(), 7);
  EXPECT_EQ(list.GetAt(two), 2);
  // The position still names the element holding 2 after six further insertions, so only that
  // element becomes 20.
  list.SetAt(two, 20);
  EXPECT_EQ(list.RemoveHead(), -1);
  EXPECT_EQ(list.RemoveTail(), 5);
  EXPECT_EQ(list.GetHead(), 0);
  EXPECT_EQ(list.GetTail(), 4);
  EXPECT_EQ(Forward(list), (std::vector<int>{0, 1, 20, 3, 4}));
}

TEST(CList, FindAndFindIndex) {
  CList<int, int> list;
  for (int v : {7, 8, 7, 9}) list.AddTail(v);
  POSITION first = list.Find(7);
  ASSERT_NE(first, nullptr);
  POSITION second = list.Find(7, first);  // searching starts after the given position
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(list.Find(7, second), nullptr);
  EXPECT_EQ(list.Find(6), nullptr);
  EXPECT_EQ(list.FindIndex(2), second);
  EXPECT_EQ(list.FindIndex(0), list.GetHeadPosition());
  EXPECT_EQ(list.FindIndex(4), nullptr);
  EXPECT_EQ(list.FindIndex(-1), nullptr);
}

TEST(CList, RemovingTheVisitedElementDuringAWalk) {
  CList<int, int> list(3);  // small blocks, so removals hand nodes back across blocks
  for (int i = 0; i < 10; ++i) list.AddTail(i);
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    // Kept before GetNext moves pos on, so the removal frees a node that the walk has already
    // left; 0, 3, 6 and 9 go.
    POSITION current = pos;
    if (list.GetNext(pos) % 3 == 0) list.RemoveAt(current);
  }
  EXPECT_EQ(Forward(list), (std::vector<int>{1, 2, 4, 5, 7, 8}));
  // Freed nodes are reused and every position still reads its own element.
  std::vector<POSITION> positions;
  for (int i = 0; i < 20; ++i) positions.push_back(list.AddHead(100 + i));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(list.GetAt(positions[static_cast<size_t>(i)]), 100 + i);
  EXPECT_EQ(list.GetBlockSize(), 3);
  while (!list.IsEmpty()) list.RemoveHead();
  list.AddTail(1);
  EXPECT_EQ(Forward(list), (std::vector<int>{1}));
}

TEST(CList, WholeListsAddedAtEitherEndKeepTheirOrder) {
  CList<int, int> a, b;
  for (int v : {1, 2}) a.AddTail(v);
  for (int v : {8, 9}) b.AddTail(v);
  a.AddHead(&b);
  a.AddTail(&b);
  EXPECT_EQ(Forward(a), (std::vector<int>{8, 9, 1, 2, 8, 9}));
  // Two elements become four here and eight after the next line. The copies must not be walked in
  // their turn, or the adding would not end.
  b.AddTail(&b);  // a list added to itself is doubled once
  b.AddHead(&b);
  EXPECT_EQ(Forward(b), (std::vector<int>{8, 9, 8, 9, 8, 9, 8, 9}));
}

TEST(CList, FaultsThrowInsteadOfTouchingMemory) {
  CList<int, int> list;
  POSITION none = nullptr;
  EXPECT_THROW(list.GetHead(), CInvalidArgException*);
  EXPECT_THROW(list.GetTail(), CInvalidArgException*);
  EXPECT_THROW(list.RemoveHead(), CInvalidArgException*);
  EXPECT_THROW(list.RemoveTail(), CInvalidArgException*);
  EXPECT_THROW(list.GetNext(none), CInvalidArgException*);
  EXPECT_THROW(list.RemoveAt(nullptr), CInvalidArgException*);
}

TEST(CStringList, TextsAreFoundByValue) {
  CStringList list;
  list.AddTail("보");
  list.AddTail(CString("기둥"));
  list.AddHead("");
  EXPECT_EQ(list.Find("기둥"), list.GetTailPosition());
  EXPECT_EQ(list.Find(""), list.GetHeadPosition());
  EXPECT_EQ(list.Find("기"), nullptr);
  EXPECT_STREQ(list.RemoveTail(), "기둥");
}

struct Item {
  int id;
};

TEST(CTypedPtrList, ElementsAreTyped) {
  Item one{1}, two{2};
  CTypedPtrList<CPtrList, Item*> list;
  list.AddTail(&one);
  POSITION pos = list.AddTail(&two);
  EXPECT_EQ(list.GetHead()->id, 1);
  EXPECT_EQ(list.GetAt(pos)->id, 2);
  EXPECT_EQ(list.Find(&two), pos);
  // GetHead gives a reference to the stored pointer, so this makes the head point to two and
  // leaves the object one unchanged. Both entries now have id 2, which gives the sum of 4 below.
  list.GetHead() = &two;
  CTypedPtrList<CPtrList, Item*> other;
  other.AddTail(&list);
  int sum = 0;
  for (POSITION p = other.GetHeadPosition(); p != nullptr;) sum += other.GetNext(p)->id;
  EXPECT_EQ(sum, 4);
  EXPECT_EQ(other.RemoveHead()->id, 2);
}

}  // namespace
