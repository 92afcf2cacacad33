// Model size: adding, looking up and deleting entities should cost about
// the same per entity at 10^4, 10^5 and 3·10^5 entities. The entities are of
// one kind, in one block and one model-tree item, added with index -1 (the
// largest index plus one). Look-ups and deletes run in the order the
// entities were made (second argument 0) and in a shuffled order (1).
// Goals: look-ups in order within 2x per entity at 3·10^5 of 10^4; shuffled
// look-ups within 2x of RandomReads, the same keys in the same order each
// read from a random place of a plain array of as many entries of a
// look-up slot's size (in a table larger than the caches every structure
// waits on memory).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "frame/entity/CubeRange.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"

namespace {

class BenchEtt : public CQzEntityObj {
 public:
  BenchEtt() { m_nEttType = ENT_ELEMENT; }
  void GetRange(CCubeRange& range) override { range.Apply(m_vAttr); }
};

// A model filled with n entities, returned in the order they were made or shuffled.
std::vector<CQzEntityObj*> Fill(CQzEttManage& model, int n, bool shuffled) {
  std::vector<CQzEntityObj*> all;
  all.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    CQzEntityObj* e = new BenchEtt;
    model.AddEtt(e, 0, 0);
    all.push_back(e);
  }
  if (shuffled) std::shuffle(all.begin(), all.end(), std::mt19937(5));
  return all;
}

void Add(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto model = std::make_unique<CQzEttManage>(0, 0);
    std::vector<CQzEntityObj*> fresh;
    fresh.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) fresh.push_back(new BenchEtt);
    state.ResumeTiming();
    for (CQzEntityObj* e : fresh) model->AddEtt(e, 0, 0);
    state.PauseTiming();
    if (model->GetMaxIndex(ENT_ELEMENT) != n) state.SkipWithError("indexes are not 1 to n");
    model.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// The keys of the entities, as a caller holding handles and indexes has
// them: the look-ups read the maps, not the entities.
struct Key {
  DWORD handle;
  LONG kind;
  LONG index;
};

std::vector<Key> Keys(const std::vector<CQzEntityObj*>& all) {
  std::vector<Key> keys;
  keys.reserve(all.size());
  for (const CQzEntityObj* e : all) keys.push_back(Key{e->m_nHandle, e->m_nEttType, e->m_nIndex});
  return keys;
}

void Lookup(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CQzEttManage model(0, 0);
  const std::vector<Key> keys = Keys(Fill(model, n, state.range(1) != 0));
  for (auto _ : state) {
    for (const Key& k : keys) {
      benchmark::DoNotOptimize(model.GetEtt(k.handle));
      benchmark::DoNotOptimize(model.GetObjectByIndex(k.kind, k.index));
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// A slot of the maps' look-up index: key, value and the entry.
struct Slot {
  void* key;
  void* value;
  void* entry;
};

// The same keys in the same order, each read once from a plain array at a
// place its value scatters it to: with second argument 1 one array of n
// slots (the goal's baseline), with 2 one array per map as large as the
// maps' index makes it (a power of two at least 2n), to show what the
// index's own size costs once it outgrows the caches.
void RandomReads(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CQzEttManage model(0, 0);
  const std::vector<Key> keys = Keys(Fill(model, n, true));
  std::uint64_t size = static_cast<std::uint64_t>(n);
  if (state.range(1) == 2) {
    size = 8;
    while (size < 2 * static_cast<std::uint64_t>(n)) size *= 2;
  }
  std::vector<Slot> handles(static_cast<size_t>(size), Slot{nullptr, nullptr, nullptr});
  std::vector<Slot> indexes(state.range(1) == 2 ? static_cast<size_t>(size) : 0, Slot{nullptr, nullptr, nullptr});
  std::vector<Slot>& second = state.range(1) == 2 ? indexes : handles;
  auto place = [size](std::uint64_t v) {
    v *= 0x9e3779b97f4a7c15ULL;
    return static_cast<size_t>(((v >> 32) * size) >> 32);
  };
  for (auto _ : state) {
    // Summed, so that every read is made: handed to DoNotOptimize as it
    // stands, a slot's value may be passed by its address unread.
    std::uintptr_t sum = 0;
    for (const Key& k : keys) {
      sum += reinterpret_cast<std::uintptr_t>(handles[place(k.handle)].value);
      sum += reinterpret_cast<std::uintptr_t>(second[place(static_cast<std::uint64_t>(k.index))].value);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void Delete(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto model = std::make_unique<CQzEttManage>(0, 0);
    const std::vector<CQzEntityObj*> all = Fill(*model, n, state.range(1) != 0);
    state.ResumeTiming();
    for (CQzEntityObj* e : all) model->DeleteEtt(e, 0, 0, 1);
    state.PauseTiming();
    if (model->GetCountAllEtt() != 0) state.SkipWithError("entities left behind");
    model.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

namespace {

// The model sizes; the test command's smoke run (QZ_BENCH_SMOKE set) takes the smallest.
std::vector<int64_t> ModelSizes() {
  if (std::getenv("QZ_BENCH_SMOKE") != nullptr) return {10000};
  return {10000, 100000, 300000};
}

}  // namespace

BENCHMARK(Add)->ArgsProduct({ModelSizes()})->Unit(benchmark::kMillisecond);
BENCHMARK(Lookup)->ArgsProduct({ModelSizes(), {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(RandomReads)->ArgsProduct({ModelSizes(), {1, 2}})->Unit(benchmark::kMillisecond);
BENCHMARK(Delete)->ArgsProduct({ModelSizes(), {0, 1}})->Unit(benchmark::kMillisecond);
