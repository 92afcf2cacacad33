// Pouring a temporary model of members into a model: by += (changed-model
// merge, every member new) and by << (import). The temporary model holds n
// members spread over 10^3 sections; the open model n entities with the
// same sections. The member sections are mapped by name through tables made
// once per merge, so the time per entity stays flat as n grows.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "frame/auxiliary/QzEttTin.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"

namespace {

constexpr int kSections = 1000;

void AddSections(CQzEttManage& model) {
  for (int i = 0; i < kSections; ++i) {
    CString name;
    name.Format("H-%dX%d", 100 + i, 50 + i % 7);
    model.AddSection(name);
  }
}

void Merge(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool import = state.range(1) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto model = std::make_unique<CQzEttManage>(0, 0);
    AddSections(*model);
    for (int i = 0; i < n; ++i) model->AddEtt(new CQzEttTin(-1, CVector(i, 0, 0)), 0, 0);
    auto temp = std::make_unique<CQzEttManage>(0, 0);
    AddSections(*temp);
    for (int i = 0; i < n; ++i) {
      auto* e = new CQzEttElement(-1, CVector(i, 0, 0), CVector(i, 6, 0));
      e->SetSection(static_cast<CQzSection*>(temp->m_arrSection.GetAt((i * 7919) % kSections)), 0);
      e->SetSectionVar(static_cast<CQzSection*>(temp->m_arrSection.GetAt((i * 104729) % kSections)));
      temp->AddEtt(e, 0, 0);
    }
    state.ResumeTiming();
    if (import) {
      *model << *temp;
    } else {
      *model += *temp;
    }
    state.PauseTiming();
    temp.reset();
    model.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// The sizes; the test command's smoke run (QZ_BENCH_SMOKE set) takes the smallest.
std::vector<int64_t> Sizes() {
  if (std::getenv("QZ_BENCH_SMOKE") != nullptr) return {10000};
  return {10000, 100000};
}

BENCHMARK(Merge)->ArgsProduct({Sizes(), {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
