/*
 * Checks the lattice that a map lays over a rectangle, the ownership of its cells, and its sort.
 * The cells exist once MakeGridLine has run with two positive counts, and go again with
 * ClearMapGrid. Cell a * j + i lies j steps along x and i steps along y.
 */
#include "ground/QzMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

TEST(QzMap, SquareLatticeRunsAlongYFastest) {
  CQzMap map(3, 3);
  EXPECT_EQ(map.GetMapGrid(), nullptr);
  map.MakeGridLine(CDRect(0, 0, 10, 20));
  ASSERT_EQ(map.GetCellCount(), 9);
  struct Cell {
    int k;
    double x, y;
  };
  // Cell 3 has j = 1 and i = 0, so it starts the second column at (5, 0).
  for (const Cell& c : {Cell{0, 0, 0}, Cell{1, 0, 10}, Cell{2, 0, 20}, Cell{3, 5, 0}, Cell{8, 10, 20}}) {
    EXPECT_EQ(map.GetCell(c.k).x, c.x) << c.k;
    EXPECT_EQ(map.GetCell(c.k).y, c.y) << c.k;
    EXPECT_EQ(map.GetCell(c.k).z, 0.0) << c.k;
  }
}

// Unequal counts: a points along y, b along x, every cell written once
// and inside the a * b cells.
TEST(QzMap, UnequalCountsFillExactlyTheirCells) {
  struct Case {
    int a, b;
  };
  for (const Case& c : {Case{2, 5}, Case{5, 2}, Case{1, 4}, Case{4, 1}, Case{1, 1}}) {
    CQzMap map(c.a, c.b);
    map.MakeGridLine(CDRect(-4, 1, 4, 3));
    ASSERT_EQ(map.GetCellCount(), c.a * c.b) << c.a << "x" << c.b;
    // A count of one has no gap to divide by, so its step is 0 and the points stay on the lower
    // edge. For 2x5 both steps are 2, and cell 7 (j = 3, i = 1) lies at (2, 3).
    double stepX = c.b > 1 ? 8.0 / (c.b - 1) : 0.0;
    double stepY = c.a > 1 ? 2.0 / (c.a - 1) : 0.0;
    for (int j = 0; j < c.b; ++j)
      for (int i = 0; i < c.a; ++i) {
        const CVector& v = map.GetCell(c.a * j + i);
        // The comparison is exact, so the lattice must round as start plus index times step does;
        // a running sum could differ.
        EXPECT_EQ(v.x, -4 + j * stepX) << c.a << "x" << c.b << " cell " << c.a * j + i;
        EXPECT_EQ(v.y, 1 + i * stepY) << c.a << "x" << c.b << " cell " << c.a * j + i;
      }
    // The far corner is reached exactly whenever a count allows it.
    const CVector& last = map.GetCell(c.a * c.b - 1);
    EXPECT_EQ(last.x, c.b > 1 ? 4.0 : -4.0);
    EXPECT_EQ(last.y, c.a > 1 ? 3.0 : 1.0);
  }

  // The product of -2 and -2 is positive, so each count has to be checked by itself.
  for (const Case& c : {Case{0, 3}, Case{3, 0}, Case{-2, -2}}) {
    CQzMap map(c.a, c.b);
    map.MakeGridLine(CDRect(0, 0, 1, 1));
    EXPECT_EQ(map.GetMapGrid(), nullptr) << c.a << "x" << c.b;
  }
}

TEST(QzMap, CopiesOwnTheirCellsAndClearingIsRepeatable) {
  CQzMap map(2, 2);
  map.MakeGridLine(CDRect(0, 0, 1, 1));
  CQzMap copy(map);
  // A copy that shared its cells would change the first map too.
  copy.GetCell(3).z = 5;
  EXPECT_EQ(map.GetCell(3).z, 0.0);
  CQzMap assigned;
  assigned = copy;
  EXPECT_EQ(assigned.GetA(), 2);
  EXPECT_EQ(assigned.GetCell(3).z, 5.0);
  map.ClearMapGrid();
  map.ClearMapGrid();
  EXPECT_EQ(map.GetMapGrid(), nullptr);
  EXPECT_EQ(copy.GetCellCount(), 4);
}

TEST(QzMap, QuickSortSortsAscendingInPlace) {
  std::vector<double> v = {3, 1, 2, 1};
  CQzMap::QuickSort(v.data(), 4);
  EXPECT_EQ(v, (std::vector<double>{1, 1, 2, 3}));
  double one = 7;
  CQzMap::QuickSort(&one, 1);
  // An empty run must return without touching the pointer.
  CQzMap::QuickSort(nullptr, 0);
  EXPECT_EQ(one, 7);

  // Random, sorted, reversed and constant runs against the standard sort.
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> d(-100, 100);
  std::vector<std::vector<double>> inputs(4);
  // Rounding leaves at most 201 distinct values among 5000, so this run is full of duplicates.
  for (int i = 0; i < 5000; ++i) inputs[0].push_back(std::round(d(rng)));
  inputs[1] = inputs[0];
  std::sort(inputs[1].begin(), inputs[1].end());
  inputs[2].assign(inputs[1].rbegin(), inputs[1].rend());
  inputs[3].assign(3000, 2.5);
  for (auto& in : inputs) {
    auto expected = in;
    std::sort(expected.begin(), expected.end());
    CQzMap map;
    map.QuickSort(in.data(), static_cast<int>(in.size()));
    EXPECT_EQ(in, expected);
  }
}

}  // namespace
