/*
 * Checks the hash maps against walk orders worked out by hand and against independent models. The
 * order of a walk is part of what is tested: buckets in ascending order and, within one bucket,
 * the newest key first. Walk and WalkTexts turn a map into a plain vector of keys, which small
 * tests compare with literal lists and large ones with BucketModel, while look-ups are compared
 * with std::unordered_map. Random rounds start from fixed seeds, so a failure repeats on the next
 * run.
 */
#include "platform/afx/Map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/afx/MapEntries.h"
#include "platform/afx/MapPtrToPtr.h"
#include "platform/afx/MapPtrToWord.h"
#include "platform/afx/MapStringToOb.h"
#include "platform/afx/MapStringToPtr.h"
#include "platform/afx/MapStringToString.h"
#include "platform/afx/MapWordToOb.h"
#include "platform/afx/MapWordToPtr.h"
#include "platform/afx/TypedPtrMap.h"

namespace {

// Makes pointer keys and values out of numbers; they are hashed and compared but not followed. A
// negative number is sign-extended to pointer width, so Ptr(-1) has its bits all set.
void* Ptr(std::intptr_t v) { return reinterpret_cast<void*>(v); }

// The caller has to name K and V, since the argument reveals just M, and they must fit the
// references that GetNextAssoc writes to. An empty map has a null start position and so gives an
// empty vector.
template <class M, class K, class V>
std::vector<K> Walk(const M& map) {
  std::vector<K> keys;
  POSITION pos = map.GetStartPosition();
  while (pos != nullptr) {
    K key{};
    V value{};
    // Fills key and value and moves pos on to the following entry, or to null after the last one,
    // which ends the loop.
    map.GetNextAssoc(pos, key, value);
    keys.push_back(key);
  }
  return keys;
}

// Copies the keys into std::string so that the result compares directly with the expected lists.
std::vector<std::string> WalkTexts(const CMapStringToPtr& map) {
  std::vector<std::string> keys;
  for (const CString& k : Walk<CMapStringToPtr, CString, void*>(map)) keys.push_back(k.GetString());
  return keys;
}

// Hash values worked out by hand from h = h * 33 + signed byte and key >> 4.
TEST(HashKey, MfcValues) {
  EXPECT_EQ(HashKey<LPCTSTR>(""), 0u);
  EXPECT_EQ(HashKey<LPCTSTR>("A"), 65u);
  EXPECT_EQ(HashKey<LPCTSTR>("ID"), 73u * 33 + 68);
  EXPECT_EQ(HashKey<LPCTSTR>("LENGTH"), 3059001666u);  // wraps modulo 2^32
  EXPECT_EQ(HashKey<LPCTSTR>("가"), 0xFFFFF551u);      // B0 A1: -80 * 33 - 95
  // 65 * 33 - 80 = 2065, then 2065 * 33 - 95 = 68050.
  EXPECT_EQ(HashKey<LPCTSTR>("A가"), 68050u);
  // -2735 * 33 + 65 = -90190, which is 4294877106 as an unsigned 32-bit number.
  EXPECT_EQ(HashKey<const CString&>(CString("가A")), 4294877106u);
  EXPECT_EQ(HashKey<int>(17), 1u);
  // The shift works on the unsigned form, so zeros enter at the top: 0xFFFFFFFF >> 4 = 0x0FFFFFFF.
  // A signed shift would leave -1.
  EXPECT_EQ(HashKey<int>(-1), 0x0FFFFFFFu);
  EXPECT_EQ(HashKey<int>(-17), 0x0FFFFFFEu);
  EXPECT_EQ(HashKey<WORD>(0xFFFF), 0x0FFFu);
  EXPECT_EQ(HashKey<void*>(Ptr(0x11110010)), 0x01111001u);
  EXPECT_EQ(HashKey<void*>(Ptr(0x123400000010)), 1u);  // only the low 32 bits count
}

// Walk orders for keys added in the listed order, worked out by hand from the
// buckets: ascending buckets, newest first within one.
struct TextOrder {
  // The bucket of a key is its hash modulo this size, so the same keys walk differently for each
  // size.
  UINT buckets;
  std::vector<std::string> walk;
};

TEST(CMapStringToPtr, WalkOrderOfAsciiKeys) {
  const std::vector<std::string> added = {"ID", "NAME", "TYPE", "X", "Y", "Z", "LENGTH", "WIDTH", "A", "B"};
  // With 17 buckets "X" (88) falls in bucket 3, "ID" (2477) in 12 and "A" (65) in 14. With 7,
  // "ID", "NAME", "TYPE" and "Z" share bucket 6 and so come out newest first. A single bucket
  // gives the exact reverse of the order of adding.
  const TextOrder cases[] = {
      {17, {"WIDTH", "X", "Y", "Z", "LENGTH", "TYPE", "ID", "NAME", "A", "B"}},
      {1, {"B", "A", "WIDTH", "LENGTH", "Z", "Y", "X", "TYPE", "NAME", "ID"}},
      {7, {"LENGTH", "A", "B", "WIDTH", "X", "Y", "Z", "TYPE", "NAME", "ID"}},
      {101, {"NAME", "LENGTH", "WIDTH", "ID", "TYPE", "A", "B", "X", "Y", "Z"}},
  };
  for (const TextOrder& c : cases) {
    CMapStringToPtr map;
    // The size 17 is left unset on purpose: that row also proves that 17 is the default.
    if (c.buckets != 17) map.InitHashTable(c.buckets);
    for (const std::string& k : added) map.SetAt(k.c_str(), nullptr);
    EXPECT_EQ(map.GetHashTableSize(), c.buckets);
    EXPECT_EQ(WalkTexts(map), c.walk) << c.buckets << " buckets";
  }
}

TEST(CMapStringToPtr, WalkOrderOfCodePage949Keys) {
  // Bytes above 0x7F count as negative: "A가" and "보" share bucket 16 of 17.
  const std::vector<std::string> added = {"가", "나다", "부재", "기둥", "보", "A가", "가A", "철골", "판"};
  // The modulo is taken on the unsigned hash: "가" is 4294964561, which is bucket 3 of 17 and
  // bucket 1 of 5.
  const TextOrder cases[] = {
      {17, {"판", "철골", "가", "부재", "나다", "가A", "기둥", "A가", "보"}},
      {5, {"판", "A가", "기둥", "가A", "나다", "가", "철골", "보", "부재"}},
  };
  for (const TextOrder& c : cases) {
    CMapStringToPtr map;
    map.InitHashTable(c.buckets);
    // Keys enter through [] here and through SetAt in the test above; both have to put a new key
    // at the front of its bucket.
    for (const std::string& k : added) map[k.c_str()] = nullptr;
    EXPECT_EQ(WalkTexts(map), c.walk) << c.buckets << " buckets";
  }
}

// Integer and pointer keys of the same value must walk alike. Of 17 buckets, 272 goes to bucket 0,
// as 272 >> 4 = 17, and joins 0, 1 and 15. Both -1 and -16 shift to 0x0FFFFFFF and share bucket
// 15, while -17 lands in 14.
TEST(CMap, WalkOrderOfIntegerAndPointerKeys) {
  const std::vector<int> added = {0, 1, 15, 16, 17, -1, -16, -17, 272, 0x11110000, 0x11110001, 0x11110010, 100};
  struct Case {
    UINT buckets;
    std::vector<int> walk;
  };
  const Case cases[] = {
      {17, {0x11110001, 0x11110000, 272, 15, 1, 0, 0x11110010, 17, 16, 100, -17, -16, -1}},
      {3, {100, -16, -1, 15, 1, 0, 0x11110001, 0x11110000, 17, 16, 0x11110010, 272, -17}},
      {64, {0x11110001, 0x11110000, 15, 1, 0, 0x11110010, 17, 16, 100, 272, -17, -16, -1}},
  };
  for (const Case& c : cases) {
    CMap<int, int, int, int> ints;
    CMapPtrToPtr ptrs;
    ints.InitHashTable(c.buckets);
    ptrs.InitHashTable(c.buckets);
    for (int k : added) {
      ints[k] = k;
      // A negative k fills the upper half of a 64-bit pointer with ones. The hash ignores that
      // half, so the bucket stays the one of the int key.
      ptrs[Ptr(k)] = Ptr(k);
    }
    EXPECT_EQ((Walk<CMap<int, int, int, int>, int, int>(ints)), c.walk) << c.buckets << " buckets";
    std::vector<int> fromPtrs;
    // Narrowing to int drops the sign-extended upper half and gives back the number that was
    // added.
    for (void* p : Walk<CMapPtrToPtr, void*, void*>(ptrs)) fromPtrs.push_back(static_cast<int>(reinterpret_cast<std::intptr_t>(p)));
    EXPECT_EQ(fromPtrs, c.walk) << c.buckets << " buckets";
  }
  // WORD keys are never negative: 0xFFFF lands in bucket 4095 % 17 = 15.
  CMapWordToPtr words;
  for (WORD k : {0, 16, 0xFFFF, 0xFFF0, 17, 1}) words[k] = nullptr;
  EXPECT_EQ((Walk<CMapWordToPtr, WORD, void*>(words)), (std::vector<WORD>{1, 0, 17, 16, 0xFFF0, 0xFFFF}));
}

TEST(CMapStringToPtr, OrderAfterRemovalsAndReplacements) {
  const std::vector<std::string> added = {"ID", "NAME", "TYPE", "X", "Y", "Z", "LENGTH", "WIDTH", "A", "B"};
  // "X" shows the difference. With 17 buckets it is alone in bucket 3 and returns to the same
  // place. With 7 it shares bucket 4 with "WIDTH", which was newer before and comes second after
  // "X" is added again. With 1 it moves to the very front.
  const TextOrder cases[] = {
      {17, {"WIDTH", "X", "Y", "Z", "LENGTH", "TYPE", "NAME", "A"}},
      {7, {"LENGTH", "A", "X", "WIDTH", "Y", "Z", "TYPE", "NAME"}},
      {1, {"X", "A", "WIDTH", "LENGTH", "Z", "Y", "TYPE", "NAME"}},
  };
  for (const TextOrder& c : cases) {
    CMapStringToPtr map;
    map.InitHashTable(c.buckets);
    for (const std::string& k : added) map.SetAt(k.c_str(), nullptr);
    EXPECT_TRUE(map.RemoveKey("X"));
    EXPECT_TRUE(map.RemoveKey("ID"));
    EXPECT_TRUE(map.RemoveKey("B"));
    // Removing an absent key reports FALSE and changes nothing.
    EXPECT_FALSE(map.RemoveKey("B"));
    map.SetAt("X", nullptr);      // added again: now the newest of its bucket
    map.SetAt("TYPE", Ptr(1));    // replaced: stays where it was
    EXPECT_EQ(WalkTexts(map), c.walk) << c.buckets << " buckets";
    void* value = nullptr;
    EXPECT_TRUE(map.Lookup("TYPE", value));
    EXPECT_EQ(value, Ptr(1));
  }
}

TEST(CMap, LookupInsertAndEmpty) {
  CMapStringToString map;
  CString value("untouched");
  EXPECT_FALSE(map.Lookup("a", value));
  // A failed look-up leaves the output argument as it was, so callers may preset a default.
  EXPECT_STREQ(value, "untouched");
  EXPECT_EQ(map.GetStartPosition(), nullptr);
  EXPECT_STREQ(map["a"], "");  // a look-up through [] adds the key
  EXPECT_EQ(map.GetCount(), 1);
  map["a"] += "x";
  map.SetAt("b", "y");
  EXPECT_TRUE(map.Lookup("a", value));
  EXPECT_STREQ(value, "x");
  EXPECT_FALSE(map.Lookup("A", value));  // keys compare byte for byte

  CMapPtrToWord counts;
  // The entry that [] adds starts at zero, which makes counting work without a prior SetAt.
  EXPECT_EQ(counts[Ptr(8)]++, 0);
  EXPECT_EQ(counts[Ptr(8)], 1);

  // The map still holds "a" and "b" here, so this call has to file them again before RemoveAll
  // drops them.
  map.InitHashTable(31);
  map.RemoveAll();
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(map.GetHashTableSize(), 31u);  // the size outlives RemoveAll
  map.SetAt("c", "z");
  EXPECT_EQ(map.GetCount(), 1);

  // A null position means the end of a walk; asking for an entry there throws instead of returning
  // one.
  POSITION none = nullptr;
  CString k, v;
  EXPECT_THROW(map.GetNextAssoc(none, k, v), CInvalidArgException*);
}

// Entries are moved in walk order, each to the front of its new bucket, so a single bucket
// reverses the walk: X, TYPE, ID, NAME becomes NAME, ID, TYPE, X. Code that resizes a filled map
// therefore changes its order.
TEST(CMap, InitHashTableWithEntriesFilesThemAgainInWalkOrder) {
  CMapStringToPtr map;
  for (const char* k : {"ID", "NAME", "TYPE", "X"}) map.SetAt(k, nullptr);
  std::vector<std::string> before = WalkTexts(map);
  map.InitHashTable(1);
  std::vector<std::string> after = WalkTexts(map);
  EXPECT_EQ(std::vector<std::string>(before.rbegin(), before.rend()), after);
}

TEST(CMap, RemovingTheVisitedEntryDuringAWalk) {
  CMapPtrToPtr map;
  for (int i = 0; i < 100; ++i) map.SetAt(Ptr(0x1000 + i), Ptr(i));
  int visited = 0;
  for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
    void* key;
    void* value;
    map.GetNextAssoc(pos, key, value);
    // The position already stands on the next entry, so removing the one just returned must not
    // disturb it. Removing another entry, one that pos stands on, is not covered by this test.
    if (reinterpret_cast<std::intptr_t>(value) % 2 == 0) map.RemoveKey(key);
    ++visited;
  }
  EXPECT_EQ(visited, 100);
  EXPECT_EQ(map.GetCount(), 50);
  // Removes each entry as it is visited, down to an empty map; the final walk then proves that no
  // stale key is left in a bucket.
  for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
    void* key;
    void* value;
    map.GetNextAssoc(pos, key, value);
    map.RemoveKey(key);
  }
  EXPECT_TRUE(map.IsEmpty());
  map.SetAt(Ptr(1), Ptr(2));  // an emptied map takes new entries
  EXPECT_EQ((Walk<CMapPtrToPtr, void*, void*>(map)), std::vector<void*>{Ptr(1)});
}

// An independent model of the bucket order: one list per bucket, new keys in front.
class BucketModel {
 public:
  explicit BucketModel(UINT buckets) : m_lists(buckets) {}
  // Takes the hash from the caller, so the model doesn't depend on the hashing of the map. A key
  // already present keeps its place, as a replaced value does in the map.
  void Add(std::uint64_t key, UINT hash) {
    if (m_where.count(key) != 0) return;
    std::list<std::uint64_t>& l = m_lists[hash % m_lists.size()];
    l.push_front(key);
    m_where[key] = {&l, l.begin()};
  }
  // Goes straight to the stored list node, without a search. The node is erased first because its
  // iterator lives in the m_where entry that goes next.
  void Remove(std::uint64_t key) {
    auto it = m_where.find(key);
    if (it == m_where.end()) return;
    it->second.first->erase(it->second.second);
    m_where.erase(it);
  }
  std::vector<std::uint64_t> Walk() const {
    std::vector<std::uint64_t> keys;
    for (const auto& l : m_lists) keys.insert(keys.end(), l.begin(), l.end());
    return keys;
  }

 private:
  // Sized once in the constructor and not resized after that: m_where keeps pointers to these
  // lists, which a reallocation would leave dangling.
  std::vector<std::list<std::uint64_t>> m_lists;
  // For each key, its list and its node there. Iterators of std::list stay valid while other nodes
  // come and go, so the entries need no upkeep.
  std::unordered_map<std::uint64_t, std::pair<std::list<std::uint64_t>*, std::list<std::uint64_t>::iterator>> m_where;
};

// 200 000 entity handles, as the model's handle map holds them; one bucket
// makes a single chain of them all, which only constant-time removal survives.
TEST(CMapPtrToPtr, LargeMapKeepsTheBucketOrder) {
  for (UINT buckets : {17u, 1u, 1009u}) {
    CMapPtrToPtr map;
    map.InitHashTable(buckets);
    BucketModel model(buckets);
    const std::uint64_t first = 0x11110000;
    const int count = 200000;
    void* value = nullptr;
    for (int i = 0; i < count; ++i) {
      const std::uint64_t key = first + static_cast<std::uint64_t>(i);
      map.SetAt(Ptr(static_cast<std::intptr_t>(key)), Ptr(i));
      // The same hash as the map's for a pointer key: the low 32 bits shifted right by 4.
      model.Add(key, static_cast<UINT>(key) >> 4);
    }
    for (int i = 0; i < count; i += 3) {
      const std::uint64_t key = first + static_cast<std::uint64_t>(i);
      ASSERT_TRUE(map.RemoveKey(Ptr(static_cast<std::intptr_t>(key))));
      model.Remove(key);
    }
    // Multiples of 9 are multiples of 3, so these keys were all removed by the loop above and
    // count as new ones now.
    for (int i = 0; i < count; i += 9) {  // some come back, newest in their buckets
      const std::uint64_t key = first + static_cast<std::uint64_t>(i);
      map[Ptr(static_cast<std::intptr_t>(key))] = nullptr;
      model.Add(key, static_cast<UINT>(key) >> 4);
    }
    // Steps through offsets that leave 4 when divided by 5. Some were removed and did not come
    // back, such as 24; for them MoveToFront must report FALSE and add nothing.
    for (int i = count - 1; i >= 0; i -= 5) {  // some move to the front of their buckets
      const std::uint64_t key = first + static_cast<std::uint64_t>(i);
      const BOOL held = map.Lookup(Ptr(static_cast<std::intptr_t>(key)), value);
      ASSERT_EQ(map.MoveToFront(Ptr(static_cast<std::intptr_t>(key))), held);
      if (!held) continue;
      // Removing and adding again is how the model expresses a move to the front.
      model.Remove(key);
      model.Add(key, static_cast<UINT>(key) >> 4);
    }
    std::vector<std::uint64_t> walk;
    for (void* p : Walk<CMapPtrToPtr, void*, void*>(map)) walk.push_back(reinterpret_cast<std::uintptr_t>(p));
    ASSERT_EQ(walk, model.Walk()) << buckets << " buckets";
    // Offset 1 was neither removed nor moved and keeps its value. Offset 3 was removed, and as no
    // multiple of 9 it stayed away.
    EXPECT_TRUE(map.Lookup(Ptr(static_cast<std::intptr_t>(first + 1)), value));
    EXPECT_EQ(value, Ptr(1));
    EXPECT_FALSE(map.Lookup(Ptr(static_cast<std::intptr_t>(first + 3)), value));
  }
}

// The order comparison agrees with the walk after adds, removals, keys that
// come back, moves to the front, value replacements and a new hash table size.
TEST(CMap, CompareWalkOrderAgreesWithTheWalk) {
  for (UINT buckets : {17u, 1u, 5u}) {
    SCOPED_TRACE(buckets);
    CMap<int, int, int, int> map;
    map.InitHashTable(buckets);
    std::uint64_t state = 12345;
    auto next = [&] {
      state = state * 6364136223846793005ULL + 1442695040888963407ULL;
      // The shift leaves 31 bits, so the result fits an int and is not negative; the keys made
      // from it lie between -50 and 249.
      return static_cast<int>(state >> 33);
    };
    for (int round = 0; round < 400; ++round) {
      const int key = next() % 300 - 50;
      // Cases 2 and 3 both reach the default, so SetAt runs about twice as often as each other
      // operation and the map stays well filled.
      switch (next() % 5) {
        case 0:
          map.RemoveKey(key);
          break;
        case 4:
          map.MoveToFront(key);
          break;
        case 1:
          map[key] += 1;  // a replaced value keeps its place
          break;
        default:
          map.SetAt(key, round);
          break;
      }
      // Resizes with entries present, from 17 to 23 buckets for example, so the comparison must
      // also hold for entries that were filed again.
      if (round == 250) map.InitHashTable(buckets + 6);
    }
    const std::vector<int> walk = Walk<CMap<int, int, int, int>, int, int>(map);
    ASSERT_GT(walk.size(), 20u);
    for (size_t i = 0; i < walk.size(); ++i) {
      for (size_t j = 0; j < walk.size(); ++j) {
        // Negative if the first key is walked earlier, zero for the same key, positive otherwise;
        // checked for each ordered pair.
        const int c = map.CompareWalkOrder(walk[i], walk[j]);
        ASSERT_EQ(c < 0, i < j) << walk[i] << " " << walk[j];
        ASSERT_EQ(c == 0, i == j);
      }
    }
    // The key lies outside the generated range and is never in the map, and an absent key has no
    // place to compare.
    EXPECT_THROW(map.CompareWalkOrder(walk[0], 100000), CInvalidArgException*);
  }
}

// Look-ups after adds, removals and writes through [] agree with a plain
// map for the key patterns the models make: handles and indexes in
// sequence, strides that share low bits, aligned pointers, negative keys.
TEST(CMap, LookupsAgreeWithAPlainMapForEveryKeyPattern) {
  struct Pattern {
    const char* name;
    std::uint64_t first;
    std::uint64_t stride;
  };
  // The "negative" keys start at 2^64 - 5001 and wrap around: index 1667 gives 0, a null pointer
  // as key, and the last index, 2999, gives 3996.
  const Pattern patterns[] = {
      {"handles", 0x11110001, 1}, {"indexes", 0, 1},          {"stride 16", 0x1000, 16},
      {"stride 4096", 0x10000, 4096}, {"pointers", 0x7f0000001230, 48}, {"negative", ~std::uint64_t{0} - 5000, 3},
  };
  for (const Pattern& p : patterns) {
    SCOPED_TRACE(p.name);
    CMapPtrToPtr map;
    std::unordered_map<std::uint64_t, std::uint64_t> plain;
    std::uint64_t state = 99;
    auto next = [&] {
      state = state * 6364136223846793005ULL + 1442695040888963407ULL;
      return state >> 33;
    };
    const int keys = 3000;
    auto key = [&](std::uint64_t i) { return p.first + i * p.stride; };
    for (int round = 0; round < 20000; ++round) {
      const std::uint64_t k = key(next() % keys);
      const std::uint64_t v = next();
      switch (next() % 5) {
        case 0:
          EXPECT_EQ(map.RemoveKey(Ptr(static_cast<std::intptr_t>(k))) != FALSE, plain.erase(k) == 1);
          break;
        case 1: {
          // A value written through the reference, then replaced by SetAt
          // while the reference is still held.
          void*& ref = map[Ptr(static_cast<std::intptr_t>(k))];
          ref = Ptr(static_cast<std::intptr_t>(v));
          if (v % 2 == 0) {
            map.SetAt(Ptr(static_cast<std::intptr_t>(k)), Ptr(1));
            // The reference must still name the live value after SetAt on the same key, so this
            // last write wins and the look-up has to find v + 1, not 1.
            ref = Ptr(static_cast<std::intptr_t>(v + 1));
            plain[k] = v + 1;
          } else {
            plain[k] = v;
          }
          break;
        }
        default:
          map.SetAt(Ptr(static_cast<std::intptr_t>(k)), Ptr(static_cast<std::intptr_t>(v)));
          plain[k] = v;
          break;
      }
    }
    ASSERT_EQ(map.GetCount(), static_cast<int>(plain.size()));
    // Goes over the whole range of possible keys, so absent ones are checked as well as present
    // ones.
    for (int i = 0; i < keys; ++i) {
      void* value = nullptr;
      const auto found = plain.find(key(static_cast<std::uint64_t>(i)));
      ASSERT_EQ(map.Lookup(Ptr(static_cast<std::intptr_t>(key(static_cast<std::uint64_t>(i)))), value) != FALSE,
                found != plain.end())
          << i;
      if (found != plain.end()) {
        ASSERT_EQ(value, Ptr(static_cast<std::intptr_t>(found->second))) << i;
      }
    }
    // The walk must not yield a key unknown to the plain map: at() would throw. With the counts
    // equal, both hold the same entries.
    for (auto [k, v] : qz::Entries(map)) {
      ASSERT_EQ(plain.at(reinterpret_cast<std::uintptr_t>(k)), reinterpret_cast<std::uintptr_t>(v));
    }
  }
}

TEST(CMapStringToString, LargeMapOfTextsKeepsTheBucketOrder) {
  CMapStringToString map;
  // Has to equal the default table size, since the map below is not given one.
  BucketModel model(17);
  std::vector<CString> names;
  for (int i = 0; i < 50000; ++i) {
    CString name;
    // Even numbers get a name with bytes above 0x7F and odd ones plain ASCII; the number keeps the
    // names distinct.
    name.Format(i % 2 == 0 ? "부재-%d" : "MEMBER-%d", i);
    names.push_back(name);
  }
  for (size_t i = 0; i < names.size(); ++i) {
    map.SetAt(names[i], names[i]);
    // The model stores the index in place of the text, and names[] turns it back for the
    // comparison at the end.
    model.Add(i, qz::HashText(names[i]));
  }
  for (size_t i = 0; i < names.size(); i += 4) {
    map.RemoveKey(names[i]);
    model.Remove(i);
  }
  std::vector<std::uint64_t> expected = model.Walk();
  std::vector<CString> walk = Walk<CMapStringToString, CString, CString>(map);
  // Has to stop the test on a mismatch, because the loop below indexes expected by positions in
  // walk.
  ASSERT_EQ(walk.size(), expected.size());
  for (size_t i = 0; i < walk.size(); ++i) ASSERT_STREQ(walk[i], names[expected[i]]) << i;
}

struct Item {
  int id;
};

TEST(CTypedPtrMap, KeysAndValuesAreTyped) {
  Item one{1}, two{2};
  // The typed map takes Item* where its base deals in void*, so the calls below need no casts. It
  // holds plain pointers to the two local items.
  CTypedPtrMap<CMapStringToPtr, CString, Item*> byName;
  byName.SetAt("one", &one);
  byName["two"] = &two;
  Item* found = nullptr;
  EXPECT_TRUE(byName.Lookup("two", found));
  EXPECT_EQ(found->id, 2);
  POSITION pos = byName.GetStartPosition();
  int sum = 0;
  while (pos != nullptr) {
    CString key;
    Item* item = nullptr;
    byName.GetNextAssoc(pos, key, item);
    sum += item->id;
  }
  EXPECT_EQ(sum, 3);
  // Here the key is a pointer too, compared by address and not by the contents of the item.
  CTypedPtrMap<CMapPtrToPtr, Item*, Item*> self;
  self.SetAt(&one, &one);
  EXPECT_TRUE(self.RemoveKey(&one));
  EXPECT_FALSE(self.Lookup(&one, found));
}

}  // namespace
