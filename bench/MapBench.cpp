// Map speed at model size: inserts, look-ups and removals of 200 000 entries
// should each average well under a microsecond, with 17 buckets (MFC's
// default, so ~12 000 entries per bucket) and with a single bucket.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/afx/MapEntries.h"
#include "platform/afx/MapPtrToPtr.h"
#include "platform/afx/MapStringToPtr.h"

namespace {

constexpr int kEntries = 200000;
// The low four bits are zero, so the handles fall into whole runs of 16 that share a value once
// the hash shifts them right by 4.
constexpr std::uintptr_t kFirstHandle = 0x11110000;

// The pointers are only keys and values made from numbers; nothing may dereference them.
void* Handle(int i) { return reinterpret_cast<void*>(kFirstHandle + static_cast<std::uintptr_t>(i)); }

// Built on the first call and kept, so a benchmark that fetches the names before its timing loop
// does not time the formatting. The index in each name keeps all keys distinct, and even ones
// start with non-ASCII text.
const std::vector<CString>& Names() {
  static const std::vector<CString> names = [] {
    std::vector<CString> v;
    for (int i = 0; i < kEntries; ++i) {
      CString s;
      s.Format(i % 2 == 0 ? "부재-%06d" : "MEMBER-%06d", i);
      v.push_back(s);
    }
    return v;
  }();
  return names;
}

// The walk of handles added in ascending order: buckets ascending, and
// within a bucket the newest (largest) handle first.
bool WalkIsMfcOrder(const CMapPtrToPtr& map) {
  const UINT size = map.GetHashTableSize();
  UINT lastBucket = 0;
  std::uintptr_t lastKey = 0;
  int seen = 0;
  for (auto [key, value] : qz::Entries(map)) {
    const std::uintptr_t k = reinterpret_cast<std::uintptr_t>(key);
    // Must match the map's own hash. With 17 buckets, handles 0 to 15 land in bucket 0, 16 to 31
    // in bucket 1, and 272 is back in bucket 0.
    const UINT bucket = (static_cast<UINT>(k) >> 4) % size;
    // The first entry has no predecessor: compared with the initial zeros, it would fail in bucket
    // 0. Using >= also rejects a key that is walked twice.
    if (seen > 0 && (bucket < lastBucket || (bucket == lastBucket && k >= lastKey))) return false;
    lastBucket = bucket;
    lastKey = k;
    ++seen;
  }
  // An ordered walk that skips entries still fails here.
  return seen == map.GetCount();
}

void HandleInsert(benchmark::State& state) {
  const UINT buckets = static_cast<UINT>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    {
      // The inner scope destroys the map while the clock is paused, so only the SetAt calls are
      // timed.
      CMapPtrToPtr map;
      map.InitHashTable(buckets);
      state.ResumeTiming();
      for (int i = 0; i < kEntries; ++i) map.SetAt(Handle(i), Handle(i));
      state.PauseTiming();
      if (!WalkIsMfcOrder(map)) state.SkipWithError("walk order is not MFC's");
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}

// Look-ups leave the map unchanged, so one map filled before the loop serves every iteration, and
// every key is found.
void HandleLookup(benchmark::State& state) {
  CMapPtrToPtr map;
  map.InitHashTable(static_cast<UINT>(state.range(0)));
  for (int i = 0; i < kEntries; ++i) map.SetAt(Handle(i), Handle(i));
  for (auto _ : state) {
    void* value = nullptr;
    for (int i = 0; i < kEntries; ++i) benchmark::DoNotOptimize(map.Lookup(Handle(i), value));
    benchmark::DoNotOptimize(value);
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}

void HandleRemove(benchmark::State& state) {
  const UINT buckets = static_cast<UINT>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    {
      CMapPtrToPtr map;
      map.InitHashTable(buckets);
      // Removal empties the map, so each iteration refills it off the clock.
      for (int i = 0; i < kEntries; ++i) map.SetAt(Handle(i), Handle(i));
      state.ResumeTiming();
      // Every other handle first, so that removals hit the middle of the buckets.
      for (int i = 0; i < kEntries; i += 2) map.RemoveKey(Handle(i));
      for (int i = 1; i < kEntries; i += 2) map.RemoveKey(Handle(i));
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}

void TextInsertLookupRemove(benchmark::State& state) {
  const std::vector<CString>& names = Names();
  const UINT buckets = static_cast<UINT>(state.range(0));
  for (auto _ : state) {
    // Here construction, table set-up and destruction are timed too, along with the three passes
    // that the item count's factor of 3 stands for.
    CMapStringToPtr map;
    map.InitHashTable(buckets);
    for (int i = 0; i < kEntries; ++i) map.SetAt(names[static_cast<size_t>(i)], nullptr);
    void* value = nullptr;
    for (int i = 0; i < kEntries; ++i) benchmark::DoNotOptimize(map.Lookup(names[static_cast<size_t>(i)], value));
    for (int i = 0; i < kEntries; ++i) map.RemoveKey(names[static_cast<size_t>(i)]);
  }
  state.SetItemsProcessed(state.iterations() * kEntries * 3);
}

}  // namespace

// The argument is the bucket count.
BENCHMARK(HandleInsert)->Arg(17)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(HandleLookup)->Arg(17)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(HandleRemove)->Arg(17)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TextInsertLookupRemove)->Arg(17)->Arg(1)->Unit(benchmark::kMillisecond);
