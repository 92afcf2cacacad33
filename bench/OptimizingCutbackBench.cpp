// The optimiser's automatic passes on generated frames of about 10^4 and
// 10^5 members (four storeys, 25 x 25 and 80 x 80 column lines): columns
// stacked on supports, girders both ways at every level, a beam across each
// bay on the girders' spans, a post on every fourth beam, a vertical brace
// in each outer bay and a horizontal brace across every fifth bay. The
// members are classified once; each pass opens the query index itself, so
// the cost per member should stay flat from one size to the next.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"

namespace {

constexpr double kBay = 6.0;
constexpr double kStorey = 4.0;

std::unique_ptr<CQzEttManage> Frame(int side, int levels) {
  auto model = std::make_unique<CQzEttManage>(0, 0);
  model->SetOption(1, qz::OPTION_NO_HISTORY);
  CQzSection* column = model->AddSection("H-400", SECTION_HB, 0.2, 0.4, 0.02, 0.01);
  CQzSection* beam = model->AddSection("H-300", SECTION_HB, 0.15, 0.3, 0.02, 0.01);
  CQzSection* brace = model->AddSection("L-100", SECTION_L1, 0.1, 0.1, 0.01, 0.01);
  auto node = [&](double x, double y, double z) {
    auto* j = new CQzEttJoint(-1, CVector(x, y, z));
    model->AddEtt(j, 0, 0);
    return j;
  };
  auto member = [&](CQzEttJoint* a, CQzEttJoint* b, CQzSection* s) {
    auto* e = new CQzEttElement(-1, a, b);
    model->AddEtt(e, 0, 0);
    e->SetSection(s, 0);
  };
  std::vector<CQzEttJoint*> grid(static_cast<size_t>(side * side * (levels + 1)));
  auto at = [&](int x, int y, int level) -> CQzEttJoint*& {
    return grid[static_cast<size_t>((level * side + y) * side + x)];
  };
  for (int level = 0; level <= levels; ++level)
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        at(x, y, level) = node(x * kBay, y * kBay, level * kStorey);
        if (level == 0) at(x, y, level)->SetSupportType(1, "");
      }
  int bays = 0;
  for (int level = 1; level <= levels; ++level) {
    const double z = level * kStorey;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        member(at(x, y, level - 1), at(x, y, level), column);
        if (x + 1 < side) member(at(x, y, level), at(x + 1, y, level), beam);
        if (y + 1 < side) member(at(x, y, level), at(x, y + 1, level), beam);
        if (x + 1 < side && y + 1 < side) {
          CQzEttJoint* a = node((x + 0.5) * kBay, y * kBay, z);
          CQzEttJoint* b = node((x + 0.5) * kBay, (y + 1) * kBay, z);
          member(a, b, beam);
          ++bays;
          if (bays % 4 == 0)
            member(node((x + 0.5) * kBay, (y + 0.5) * kBay, z), node((x + 0.5) * kBay, (y + 0.5) * kBay, z + 1.0),
                   column);
          if (bays % 5 == 0) member(at(x, y, level), at(x + 1, y + 1, level), brace);
        }
        if (y == 0 && x + 1 < side) member(at(x, y, level - 1), at(x + 1, y, level), brace);
      }
  }
  model->m_pOptimizing->SetElementTypeTotal();
  return model;
}

int SideOf(int64_t members) {
  if (members <= 1000) return 8;
  if (members <= 10000) return 25;
  return 80;
}

void Pass(benchmark::State& state, void (CQzOptimizing::*pass)()) {
  std::unique_ptr<CQzEttManage> model = Frame(SideOf(state.range(0)), 4);
  const LONG members = model->GetCount(ENT_ELEMENT);
  for (auto _ : state) (model->m_pOptimizing->*pass)();
  state.SetItemsProcessed(state.iterations() * members);
  state.counters["members"] = members;
  state.counters["us/member"] =
      benchmark::Counter(static_cast<double>(members), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

void CutbackGeneral(benchmark::State& state) { Pass(state, &CQzOptimizing::SetCutbackGeneralAuto); }
void CutbackBracing(benchmark::State& state) { Pass(state, &CQzOptimizing::SetCutbackBracingAuto); }

// Merging replaces the members: a fresh frame for every run.
void MergeAuto(benchmark::State& state) {
  LONG members = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<CQzEttManage> model = Frame(SideOf(state.range(0)), 4);
    members = model->GetCount(ENT_ELEMENT);
    state.ResumeTiming();
    model->m_pOptimizing->MergeSectionAuto(0);
    state.PauseTiming();
    model.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * members);
  state.counters["members"] = members;
}

bool Smoke() { return std::getenv("QZ_BENCH_SMOKE") != nullptr; }
std::vector<int64_t> Sizes() {
  if (Smoke()) return {1000};
  return {10000, 100000};
}

}  // namespace

BENCHMARK(CutbackGeneral)->ArgsProduct({Sizes()})->ArgNames({"size"})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CutbackBracing)->ArgsProduct({Sizes()})->ArgNames({"size"})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MergeAuto)->ArgsProduct({Sizes()})->ArgNames({"size"})->Iterations(1)->Unit(benchmark::kMillisecond);
