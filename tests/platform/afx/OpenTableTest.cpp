// The map over the open-addressing table: the same answers as a plain map
// through adds, insertions, replacements and removals that move slots back.
#include "platform/afx/OpenTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_map>

namespace {

TEST(OpenMap, AgreesWithAPlainMap) {
  qz::OpenMap<std::uint64_t, int> map;
  std::unordered_map<std::uint64_t, int> plain;
  std::uint64_t state = 7;
  auto next = [&] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 33;
  };
  for (int round = 0; round < 50000; ++round) {
    // Few keys, many collisions in a table that grows and empties again.
    const std::uint64_t key = (next() % 2000) * (round < 25000 ? 1 : 4096);
    const std::uint64_t op = next() % 4;
    if (op == 0) {
      ASSERT_EQ(map.Remove(key), plain.erase(key) == 1);
    } else if (op == 1) {
      const auto added = map.Insert(key, round);
      const auto expected = plain.emplace(key, round);
      ASSERT_EQ(added.second, expected.second);
      ASSERT_EQ(*added.first, expected.first->second);
    } else {
      map.Set(key, round);
      plain[key] = round;
    }
    if (round % 1000 == 0) {
      ASSERT_EQ(map.GetCount(), plain.size());
      for (std::uint64_t k = 0; k < 2000; ++k) {
        const std::uint64_t probe = k * (round < 25000 ? 1 : 4096);
        const int* value = map.Find(probe);
        const auto found = plain.find(probe);
        ASSERT_EQ(value != nullptr, found != plain.end()) << probe;
        if (value != nullptr) {
          ASSERT_EQ(*value, found->second);
        }
      }
    }
  }
  map.Clear();
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_FALSE(map.Contains(0));
}

}  // namespace
