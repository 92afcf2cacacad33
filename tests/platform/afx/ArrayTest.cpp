#include "platform/afx/Array.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/afx/ByteArray.h"
#include "platform/afx/DWordArray.h"
#include "platform/afx/PtrArray.h"
#include "platform/afx/StringArray.h"
#include "platform/afx/TypedPtrArray.h"
#include "platform/afx/UIntArray.h"
#include "platform/afx/WordArray.h"

namespace {

template <class A>
std::vector<int> Values(const A& a) {
  std::vector<int> v;
  for (int i = 0; i < a.GetSize(); ++i) v.push_back(static_cast<int>(a[i]));
  return v;
}

// Longer than any small-string buffer, so a dangling element is not hidden.
const char kLong[] = "a text long enough to live on the heap, not inside the string";

TEST(CArray, ElementsOfTheArrayMayBeAddedWhileItGrows) {
  CStringArray a;
  a.Add(kLong);
  for (int i = 0; i < 200; ++i) a.Add(a[0]);
  a.SetAtGrow(400, a[a.GetUpperBound()]);
  a.InsertAt(0, a[400], 3);
  a.InsertAt(1, &a);  // an array inserted into itself
  ASSERT_EQ(a.GetSize(), 404 * 2);
  // Before the self-insert: 204 texts, 199 empty slots (204..402), a text.
  for (int i = 0; i < a.GetSize(); ++i) {
    const bool gap = (i >= 205 && i <= 403) || (i >= 608 && i <= 806);
    EXPECT_STREQ(a[i], gap ? "" : kLong) << i;
  }
}

TEST(CArray, SizeChangesValueInitialiseNewElements) {
  CDWordArray a;
  a.SetSize(4);
  EXPECT_EQ(Values(a), (std::vector<int>{0, 0, 0, 0}));
  for (int i = 0; i < 4; ++i) a[i] = 7;
  a.SetSize(2);
  a.SetSize(4);  // regrown within the old capacity: no stale values
  EXPECT_EQ(Values(a), (std::vector<int>{7, 7, 0, 0}));
  a.SetAtGrow(6, 5);
  EXPECT_EQ(Values(a), (std::vector<int>{7, 7, 0, 0, 0, 0, 5}));
  a.SetSize(0);
  EXPECT_EQ(a.GetData(), nullptr);
  EXPECT_EQ(a.GetUpperBound(), -1);
  EXPECT_TRUE(a.IsEmpty());
}

// Growth as MFC's: the first allocation is max(size, grow-by); later ones add
// the grow-by, or with grow-by 0 an eighth of the size clamped to 4..1024.
TEST(CArray, BufferGrowsInMfcSteps) {
  struct Case {
    int growBy;
    std::vector<int> reallocatedAtSize;  // sizes whose Add moved the buffer
  };
  const Case cases[] = {
      {0, {1, 2, 6, 10, 14, 18, 22, 26, 30, 34, 38, 42, 47, 52}},
      {10, {1, 11, 21, 31, 41, 51}},
  };
  for (const Case& c : cases) {
    CWordArray a;
    a.SetSize(0, c.growBy);
    std::vector<int> moved;
    const WORD* data = nullptr;
    for (int n = 1; n <= 52; ++n) {
      a.Add(static_cast<WORD>(n));
      if (a.GetData() != data) moved.push_back(n);
      data = a.GetData();
    }
    EXPECT_EQ(moved, c.reallocatedAtSize) << "grow-by " << c.growBy;
  }
  // A large array grows by at most 1024 elements at a time.
  CByteArray big;
  big.SetSize(20000);
  big.Add(1);
  const BYTE* data = big.GetData();
  for (int i = 0; i < 1023; ++i) big.Add(1);
  EXPECT_EQ(big.GetData(), data);
  big.Add(1);
  EXPECT_NE(big.GetData(), data);
}

TEST(CArray, InsertRemoveAppendCopy) {
  CUIntArray a;
  a.Add(1);
  a.Add(2);
  a.InsertAt(4, 9, 2);  // past the end: the array grows, default elements between
  EXPECT_EQ(Values(a), (std::vector<int>{1, 2, 0, 0, 9, 9}));
  a.InsertAt(1, 5);
  EXPECT_EQ(Values(a), (std::vector<int>{1, 5, 2, 0, 0, 9, 9}));
  a.RemoveAt(2, 3);
  EXPECT_EQ(Values(a), (std::vector<int>{1, 5, 9, 9}));
  a.RemoveAt(3);
  EXPECT_EQ(a.Append(a), 3);
  EXPECT_EQ(Values(a), (std::vector<int>{1, 5, 9, 1, 5, 9}));

  CUIntArray b;
  b.Add(3);
  a.InsertAt(6, &b);
  a.InsertAt(0, &b);
  EXPECT_EQ(Values(a), (std::vector<int>{3, 1, 5, 9, 1, 5, 9, 3}));
  b.Copy(a);
  EXPECT_EQ(Values(b), Values(a));
  b.Copy(b);
  EXPECT_EQ(Values(b), Values(a));
  b.RemoveAll();
  EXPECT_EQ(b.GetSize(), 0);
}

TEST(CArray, FaultsThrowInsteadOfTouchingMemory) {
  CByteArray a;
  a.SetSize(3);
  const CByteArray& c = a;
  EXPECT_THROW(a.GetAt(3), CInvalidArgException*);
  EXPECT_THROW(c[-1], CInvalidArgException*);
  EXPECT_THROW(a.ElementAt(3), CInvalidArgException*);
  EXPECT_THROW(a.SetAt(3, 1), CInvalidArgException*);
  EXPECT_THROW(a.RemoveAt(2, 2), CInvalidArgException*);
  EXPECT_THROW(a.RemoveAt(-1), CInvalidArgException*);
  EXPECT_THROW(a.InsertAt(-1, 1), CInvalidArgException*);
  EXPECT_THROW(a.SetSize(-1), CInvalidArgException*);
  EXPECT_THROW(a.SetAtGrow(-1, 1), CInvalidArgException*);
  EXPECT_EQ(a.GetSize(), 3);
}

struct Item {
  int id;
};

TEST(CTypedPtrArray, ElementsAreTyped) {
  Item one{1}, two{2};
  CTypedPtrArray<CPtrArray, Item*> a;
  a.Add(&one);
  a.SetAtGrow(2, &two);
  EXPECT_EQ(a.GetAt(0)->id, 1);
  EXPECT_EQ(a[1], nullptr);
  a[1] = &two;
  a.ElementAt(0) = &two;
  EXPECT_EQ(a[0]->id + a[1]->id + a[2]->id, 6);
  CTypedPtrArray<CPtrArray, Item*> b;
  b.Copy(a);
  b.InsertAt(0, &one, 2);
  EXPECT_EQ(b.Append(a), 5);
  EXPECT_EQ(b.GetSize(), 8);
  EXPECT_EQ(b[1]->id, 1);
}

}  // namespace
