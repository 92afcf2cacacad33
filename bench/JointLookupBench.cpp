// Finding analysis nodes by position: the cost of one look-up should stay
// the same in models of 10^4 and 10^5 nodes, whether 10^4 or 10^5 positions
// are looked up. The nodes stand on a grid one metre apart, as the nodes of
// a frame do; every second position lies within 0.005 of a node, the others
// between nodes, where nothing is found.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/manager/QzEttManage.h"

namespace {

CVector GridPoint(int i) { return CVector(i % 50, (i / 50) % 50, i / 2500); }

void LookUp(benchmark::State& state) {
  const int nodes = static_cast<int>(state.range(0));
  const int lookups = static_cast<int>(state.range(1));
  CQzEttManage model(0, 0);
  for (int i = 0; i < nodes; ++i) model.AddEtt(new CQzEttJoint(i, GridPoint(i)), 0, 0);
  std::mt19937 random(26);
  std::uniform_int_distribution<int> node(0, nodes - 1);
  std::uniform_real_distribution<double> jitter(-0.005, 0.005);
  std::vector<CVector> positions;
  positions.reserve(static_cast<size_t>(lookups));
  for (int i = 0; i < lookups; ++i) {
    const CVector off = i % 2 == 0 ? CVector(jitter(random), jitter(random), jitter(random)) : CVector(0.5, 0.5, 0.5);
    positions.push_back(GridPoint(node(random)) + off);
  }
  int found = 0;
  for (auto _ : state) {
    found = 0;
    for (const CVector& p : positions) found += model.GetJoint(p) != nullptr ? 1 : 0;
    benchmark::DoNotOptimize(found);
  }
  if (found != (lookups + 1) / 2) state.SkipWithError("the look-ups near a node must find it, the others nothing");
  state.SetItemsProcessed(state.iterations() * lookups);
}

// The sizes; the test command's smoke run (QZ_BENCH_SMOKE set) takes the smallest.
std::vector<int64_t> Sizes() {
  if (std::getenv("QZ_BENCH_SMOKE") != nullptr) return {10000};
  return {10000, 100000};
}

}  // namespace

BENCHMARK(LookUp)->ArgsProduct({Sizes(), Sizes()})->ArgNames({"nodes", "lookups"})->Unit(benchmark::kMillisecond);
