// Saving members: each member record holds its section's index in the
// model's section list, found by name. Without the scoped name index every
// member searches the list, so a save costs members × sections; inside a
// qz::SectionNameScope each look-up is one map probe. 10^5 members over 10^3
// sections, written into memory, both ways (second argument 1: scoped).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "frame/manager/QzEttManage.h"
#include "frame/manager/SectionNameScope.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/afx/Archive.h"
#include "platform/afx/MemFile.h"

namespace {

void Save(benchmark::State& state) {
  const int members = static_cast<int>(state.range(0));
  const int sections = static_cast<int>(state.range(1));
  const bool scoped = state.range(2) != 0;
  CQzEttManage model(0, 0);
  for (int i = 0; i < sections; ++i) {
    CString name;
    name.Format("H-%dX%d", 100 + i, 50 + i % 7);
    model.AddSection(name);
  }
  std::vector<CQzEttElement*> all;
  all.reserve(static_cast<size_t>(members));
  for (int i = 0; i < members; ++i) {
    CQzEttElement* e = new CQzEttElement(-1, CVector(i, 0, 0), CVector(i, 6, 0));
    // Spread over the whole list, as a real model's sections are.
    e->SetSection(static_cast<CQzSection*>(model.m_arrSection.GetAt((i * 7919) % sections)), 0);
    model.AddEtt(e, 0, 0);
    all.push_back(e);
  }
  ULONGLONG bytes = 0;
  for (auto _ : state) {
    CMemFile file(1 << 20);
    {
      CArchive ar(&file, CArchive::store);
      std::unique_ptr<qz::SectionNameScope> scope;
      if (scoped) scope = std::make_unique<qz::SectionNameScope>(model);
      for (CQzEttElement* e : all) e->Serialize(ar);
    }
    bytes = file.GetLength();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * members);
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The sizes; the test command's smoke run (QZ_BENCH_SMOKE set) takes small ones.
void Sizes(benchmark::internal::Benchmark* b) {
  const bool smoke = std::getenv("QZ_BENCH_SMOKE") != nullptr;
  for (int scoped : {0, 1}) b->Args({smoke ? 1000 : 100000, smoke ? 100 : 1000, scoped});
  b->ArgNames({"members", "sections", "scoped"});
}

}  // namespace

BENCHMARK(Save)->Apply(Sizes)->Unit(benchmark::kMillisecond);
