#include "ground/QzSceneArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(QzSceneArray, AppendingGrowsByAnEighthOfTheSizeWithinFourTo1024) {
  CQzSceneArray<int> arr;
  int value = 0;
  std::vector<int> capacities;
  for (int i = 0; i < 80; ++i) {
    arr.Add(&value);
    if (capacities.empty() || capacities.back() != arr.GetCapacity()) capacities.push_back(arr.GetCapacity());
  }
  // 1 (first slot made exactly), then +4 while size / 8 < 4, then + size / 8.
  EXPECT_EQ(capacities, (std::vector<int>{1, 5, 9, 13, 17, 21, 25, 29, 33, 37, 41, 46, 51, 57, 64, 72, 81}));

  // Past 8192 slots the step stays at 1024.
  CQzSceneArray<int> big;
  big.SetSize(9000);
  big.SetSize(9001);
  EXPECT_EQ(big.GetCapacity(), 10024);
  big.SetSize(20000);  // a jump past capacity + step takes exactly what is asked
  EXPECT_EQ(big.GetCapacity(), 20000);
}

TEST(QzSceneArray, AGivenGrowStepIsKeptAndNewSlotsAreNull) {
  int a = 1, b = 2;
  CQzSceneArray<int> arr;
  arr.SetSize(2, 10);
  EXPECT_EQ(arr.GetCapacity(), 2);  // no storage yet: exactly n
  arr[0] = &a;
  arr[1] = &b;
  arr.Add(&a);
  EXPECT_EQ(arr.GetCapacity(), 12);
  EXPECT_EQ(arr.GetGrowBy(), 10);
  EXPECT_EQ(arr[0], &a);
  EXPECT_EQ(arr[1], &b);

  // Shrinking keeps the storage; growing again within it nulls the slots.
  arr.SetSize(1);
  EXPECT_EQ(arr.GetCapacity(), 12);
  arr.SetSize(3, -1);
  EXPECT_EQ(arr[0], &a);
  EXPECT_EQ(arr[1], nullptr);
  EXPECT_EQ(arr[2], nullptr);
  EXPECT_EQ(arr.GetGrowBy(), 10);

  // Size 0 releases the storage only.
  arr.SetSize(0, -1);
  EXPECT_EQ(arr.GetSize(), 0);
  EXPECT_EQ(arr.GetCapacity(), 0);
  EXPECT_EQ(arr.GetData(), nullptr);
  EXPECT_EQ(a, 1);
}

// Past 1024 entries a full list doubles, so that millions of adds copy
// linearly; below that the arrays' own rule holds.
TEST(QzSceneArray, AddingGrowingDoublesAFullListPast1024) {
  CQzSceneArray<int> arr;
  CQzSceneArray<int> plain;
  int value = 0;
  int reallocations = 0;
  for (int i = 0; i < 100000; ++i) {
    if (i <= 1024) plain.Add(&value);
    int* const* before = arr.GetData();
    EXPECT_EQ(qz::AddGrowing(arr, &value), i);
    if (arr.GetData() != before) ++reallocations;
    if (i == 1024) {
      EXPECT_EQ(arr.GetCapacity(), plain.GetCapacity());
    }
  }
  EXPECT_EQ(arr.GetSize(), 100000);
  EXPECT_LE(arr.GetCapacity(), 2 * arr.GetSize());
  EXPECT_LT(reallocations, 80);  // by 1024 at a time it would take more than 100
  for (int i = 0; i < arr.GetSize(); ++i) ASSERT_EQ(arr[i], &value);
}

}  // namespace
