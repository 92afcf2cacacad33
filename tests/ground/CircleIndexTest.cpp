// The circle index must name every circle that strictly holds a point,
// whatever the circle's size, place or finiteness, across layouts and
// removals; and the id map must iterate by ascending id across its table
// and the ids it keeps beside it.
#include "ground/CircleIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "ground/Circumcircle.h"
#include "ground/IdMap.h"
#include "ground/PointKeySet.h"

namespace {

struct Circle {
  double mx, my, r;
};

// Every query point is checked against the exact test on all live circles.
void ExpectSuperset(const qz::CircleIndex& index, const std::map<int, Circle>& live, double x, double y) {
  std::vector<int> ids;
  index.Candidates(x, y, ids);
  std::set<int> named(ids.begin(), ids.end());
  ASSERT_EQ(named.size(), ids.size()) << "an id named twice";
  for (const auto& [id, c] : live) {
    if (qz::GroundInCircle(x, y, c.mx, c.my, c.r)) {
      ASSERT_TRUE(named.count(id)) << id << " at " << x << ", " << y;
    }
  }
}

TEST(CircleIndex, NamesEveryCircleHoldingThePoint) {
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  qz::CircleIndex index;
  std::map<int, Circle> live;
  int next = 1;
  auto add = [&](Circle c) {
    index.Insert(next, c.mx, c.my, c.r);
    live[next++] = c;
  };
  const double w = 1000, x0 = 300000, y0 = 4100000;  // survey-sized coordinates
  for (int round = 0; round < 6; ++round) {
    for (int i = 0; i < 400; ++i) {
      double size = std::pow(10.0, -3 + 7 * unit(rng));  // from millimetres to far past the box
      add(Circle{x0 - 0.2 * w + 1.4 * w * unit(rng), y0 - 0.2 * w + 1.4 * w * unit(rng), size});
    }
    add(Circle{x0 + 10, y0 + 10, INFINITY});
    add(Circle{NAN, y0, 5});
    add(Circle{x0 + 500, y0 + 500, 0});
    // Some go again, and the layout is redone now and then.
    for (auto it = live.begin(); it != live.end();) {
      if (unit(rng) < 0.3) {
        index.Remove(it->first, it->second.mx, it->second.my, it->second.r);
        it = live.erase(it);
      } else {
        ++it;
      }
    }
    if (round % 2 == 1) {
      qz::CircleIndex::Box box{x0, y0, x0 + w, y0 + w};
      index.Rebuild(box, live.size(), [&](auto&& file) {
        for (const auto& [id, c] : live) file(id, c.mx, c.my, c.r);
      });
    }
    ASSERT_EQ(index.size(), live.size());
    for (int q = 0; q < 300; ++q) {
      ExpectSuperset(index, live, x0 - 0.5 * w + 2 * w * unit(rng), y0 - 0.5 * w + 2 * w * unit(rng));
    }
    // Points just inside circles, where rounding decides.
    for (const auto& [id, c] : live) {
      if (!std::isfinite(c.r) || c.r == 0 || c.r > 1e5) continue;
      ExpectSuperset(index, live, std::nextafter(c.mx + c.r, c.mx), c.my);
      ExpectSuperset(index, live, c.mx, std::nextafter(c.my - c.r, c.my));
      if (id % 7 == 0) break;
    }
  }
}

// A thin working box (a survey line) lays out about as many cells as a
// square box of the same circles, whatever its aspect ratio, and still names
// every circle holding a point.
TEST(CircleIndex, ThinBoxesKeepTheCellCountOfTheirCircles) {
  const std::size_t circles = 20000;
  qz::CircleIndex square;
  square.Rebuild(qz::CircleIndex::Box{0, 0, 1000, 1000}, circles, [](auto&&) {});
  const std::size_t squareCells = square.CellCount();
  for (double height : {1.0, 1e-5, 1e-7, 1e-9, 1e-13}) {
    SCOPED_TRACE(height);
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::map<int, Circle> live;
    for (int id = 1; id <= static_cast<int>(circles); ++id) {
      live[id] = Circle{1000 * unit(rng), height * unit(rng), height * std::pow(10.0, 4 * unit(rng) - 2)};
    }
    qz::CircleIndex index;
    index.Rebuild(qz::CircleIndex::Box{0, 0, 1000, height}, live.size(), [&](auto&& file) {
      for (const auto& [id, c] : live) file(id, c.mx, c.my, c.r);
    });
    EXPECT_LE(index.CellCount(), 2 * squareCells);
    for (int q = 0; q < 200; ++q) ExpectSuperset(index, live, 1000 * unit(rng), height * unit(rng));
  }
}

TEST(IdMap, IteratesByAscendingIdOverTableAndFarIds) {
  qz::IdMap<int, true> pooled;
  qz::IdMap<int, false> direct;
  std::map<int, int> expected;
  std::mt19937 rng(4);
  const int ids[] = {5, -3, 2000000000, 1, 3000, 0, -2000000000, 70000, 2, 1500000};
  // Each far id's value is half of it: twice the id would overflow an int.
  for (int id : ids) {
    EXPECT_TRUE(pooled.Insert(id, id / 2));
    EXPECT_TRUE(direct.Insert(id, id / 2));
    expected[id] = id / 2;
  }
  EXPECT_FALSE(pooled.Insert(5, 0));
  EXPECT_EQ(*pooled.Find(5), 2);
  // Growing the table pulls the far ids it now covers into it.
  for (int id = 10; id < 40000; id += 3) {
    pooled.Insert(id, id);
    direct.Insert(id, id);
    expected.emplace(id, id);
  }
  for (int id : {3000, 13, 70000}) {
    EXPECT_TRUE(pooled.Erase(id));
    EXPECT_TRUE(direct.Erase(id));
    expected.erase(id);
  }
  EXPECT_FALSE(pooled.Erase(3000));
  pooled.Insert(3000, 1);
  direct.Insert(3000, 1);
  expected[3000] = 1;
  auto check = [&](const auto& map) {
    ASSERT_EQ(map.size(), expected.size());
    auto e = expected.begin();
    for (const auto& [id, v] : map) {
      ASSERT_EQ(id, e->first);
      ASSERT_EQ(v, e->second);
      ++e;
    }
    EXPECT_EQ(map.find(-3)->second, -1);
    EXPECT_TRUE(map.find(4) == map.end());
  };
  check(pooled);
  check(direct);
}

TEST(PointKeySet, CountsPositionsThatRoundAlike) {
  qz::PointKeySet keys;
  keys.Add(1.000001, 2);
  keys.Add(1.000002, 2);  // the same key twice (as points 1 to 4 may be when replaced)
  keys.Add(NAN, 2);       // never matches, never held
  EXPECT_TRUE(keys.Contains(1.00001, 2));
  EXPECT_FALSE(keys.Contains(NAN, 2));
  keys.Remove(1.000001, 2);
  EXPECT_TRUE(keys.Contains(1.000003, 2));
  keys.Remove(1.000002, 2);
  EXPECT_FALSE(keys.Contains(1.000003, 2));
  for (int i = 0; i < 10000; ++i) keys.Add(i * 0.5, -i * 0.25);
  for (int i = 0; i < 10000; i += 2) keys.Remove(i * 0.5, -i * 0.25);
  for (int i = 0; i < 10000; ++i) ASSERT_EQ(keys.Contains(i * 0.5, -i * 0.25), i % 2 == 1) << i;
  EXPECT_FALSE(keys.Contains(0.0, 0.0));
  keys.Add(0.0, 7);
  EXPECT_TRUE(keys.Contains(-0.0, 7));
}

}  // namespace
