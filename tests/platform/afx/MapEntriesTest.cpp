#include "platform/afx/MapEntries.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/afx/Map.h"
#include "platform/afx/MapPtrToPtr.h"
#include "platform/afx/MapStringToPtr.h"
#include "platform/afx/MapStringToString.h"
#include "platform/afx/TypedPtrMap.h"

namespace {

void* Ptr(std::intptr_t v) { return reinterpret_cast<void*>(v); }

// The walk the hand-written loop makes.
template <class M, class K, class V>
std::vector<std::pair<K, V>> Walk(const M& map) {
  std::vector<std::pair<K, V>> out;
  for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
    K key{};
    V value{};
    map.GetNextAssoc(pos, key, value);
    out.emplace_back(key, value);
  }
  return out;
}

template <class M>
auto Collect(const M& map) {
  std::vector<typename qz::MapEntries<M>::Entry> out;
  for (auto [key, value] : qz::Entries(map)) out.emplace_back(key, value);
  return out;
}

TEST(MapEntries, EmptyMapsGiveNoEntries) {
  CMapPtrToPtr pointers;
  CMapStringToString texts;
  int seen = 0;
  for (auto entry : qz::Entries(pointers)) seen += entry.first != nullptr ? 1 : 2;
  for (auto entry : qz::Entries(texts)) seen += entry.first.IsEmpty() ? 1 : 2;
  EXPECT_EQ(seen, 0);
  // Emptied again after use: the walk starts from the map's state now.
  pointers.SetAt(Ptr(1), Ptr(2));
  pointers.RemoveKey(Ptr(1));
  EXPECT_TRUE(Collect(pointers).empty());
}

// Keys that share buckets and wrap round the table, so that the walk order
// (ascending buckets, newest first within one) differs from the adding order.
TEST(MapEntries, WalkInTheMapsOwnOrder) {
  CMapPtrToPtr pointers;
  for (std::intptr_t k : {0x110, 0x10, 0x220, 0x1100, 0x20, 0x330, 0x11110010}) pointers.SetAt(Ptr(k), Ptr(k + 1));
  EXPECT_EQ((Collect(pointers)), (Walk<CMapPtrToPtr, void*, void*>(pointers)));

  CMap<int, int, double, double> numbers;
  numbers.InitHashTable(5);
  for (int k : {3, -7, 80, 16, 33, 0, -1}) numbers.SetAt(k, k * 0.5);
  EXPECT_EQ((Collect(numbers)), (Walk<decltype(numbers), int, double>(numbers)));

  CMapStringToString texts;
  for (const char* k : {"B", "A", "LENGTH", "가", "WIDTH", ""}) texts.SetAt(k, CString(k) + "!");
  std::vector<std::string> walked;
  std::vector<std::string> ranged;
  for (const auto& [key, value] : Walk<CMapStringToString, CString, CString>(texts)) {
    walked.push_back(std::string(key) + "=" + std::string(value));
  }
  for (auto [key, value] : qz::Entries(texts)) ranged.push_back(std::string(key) + "=" + std::string(value));
  EXPECT_EQ(ranged, walked);
  EXPECT_EQ(ranged.size(), 6u);
}

// Typed maps hand out their own key and value types.
TEST(MapEntries, TypedMapsGiveTypedEntries) {
  CTypedPtrMap<CMapStringToPtr, CString, int*> typed;
  int a = 1;
  int b = 2;
  typed.SetAt("a", &a);
  typed.SetAt("b", &b);
  int sum = 0;
  for (auto [name, value] : qz::Entries(typed)) {
    static_assert(std::is_same_v<decltype(value), int*>);
    sum += *value * (name == "a" ? 10 : 100);
  }
  EXPECT_EQ(sum, 210);
}

// The walk has moved on before the body runs, so the body may take out the
// entry it was given, down to the last one.
TEST(MapEntries, BodyMayRemoveItsEntry) {
  CMapPtrToPtr map;
  for (std::intptr_t k = 1; k <= 40; ++k) map.SetAt(Ptr(k * 16), Ptr(k));
  const auto before = Walk<CMapPtrToPtr, void*, void*>(map);
  std::vector<std::pair<void*, void*>> seen;
  for (auto [key, value] : qz::Entries(map)) {
    seen.emplace_back(key, value);
    if (reinterpret_cast<std::intptr_t>(value) % 3 != 0) map.RemoveKey(key);
  }
  EXPECT_EQ(seen, before);
  EXPECT_EQ(map.GetCount(), 13);
  for (auto [key, value] : qz::Entries(map)) map.RemoveKey(key);
  EXPECT_TRUE(map.IsEmpty());
}

}  // namespace
