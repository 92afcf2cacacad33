// Column grid marks on large models: marking every crossing of a 60 x 60
// grid, and fitting a grid to 10^4 selected columns, in models of 10^4 and
// 10^5 members. Every call of a pass finds its members through one index of
// the members' plan ends, so the cost grows with members plus crossings or
// columns, not with their product. The members are columns on a 100 x 100
// lattice of 3 m, with beams between neighbouring columns at several
// levels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "frame/auxiliary/QzEttGridInfo.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"

namespace {

constexpr int kSide = 100;     // columns per lattice row
constexpr double kBay = 3.0;   // metres between columns

// members: the model size; columns are the first kSide^2 (or all of them).
void FillModel(CQzEttManage& model, int members) {
  const int columns = members < kSide * kSide ? members : kSide * kSide;
  for (int i = 0; i < columns; ++i) {
    const CVector foot((i % kSide) * kBay, (i / kSide) * kBay, 0);
    auto* m = new CQzEttElement(-1, foot, foot + CVector(0, 0, 4));
    m->m_nShapeType = 1;
    model.AddEtt(m, 0, 0);
    model.m_mapSelection.SetAt(m, m);
  }
  for (int i = columns; i < members; ++i) {
    const int k = i - columns;
    const int at = k % (kSide * kSide);
    const double z = 4.0 * (1 + k / (kSide * kSide));
    const CVector s((at % kSide) * kBay, (at / kSide) * kBay, z);
    auto* m = new CQzEttElement(-1, s, s + CVector(kBay, 0, 0));
    m->m_nShapeType = 5;
    model.AddEtt(m, 0, 0);
  }
}

void MarkByGrid(benchmark::State& state) {
  CQzEttManage model(0, 0);
  FillModel(model, static_cast<int>(state.range(0)));
  auto* grid = new CQzEttGridInfo(&model);
  grid->m_strSpacingX = "0 59@3000";
  grid->m_strSpacingY = "0 59@3000";
  grid->GenerateGridPoint();
  model.AddEtt(grid, 0, 0);
  for (auto _ : state) model.SetMarkAtColumnPosByGrid(grid);
  state.SetItemsProcessed(state.iterations() * 60 * 60);
}

void FitToModel(benchmark::State& state) {
  CQzEttManage model(0, 0);
  FillModel(model, static_cast<int>(state.range(0)));
  auto* grid = new CQzEttGridInfo(&model);
  model.AddEtt(grid, 0, 0);
  for (auto _ : state) model.SetGridInfoFitToModel(grid);
  if (grid->m_strSpacingX != "0 99@3000") state.SkipWithError("the fit must find the 100 column rows");
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

// The sizes; the test command's smoke run (QZ_BENCH_SMOKE set) takes the smallest.
std::vector<int64_t> Sizes() {
  if (std::getenv("QZ_BENCH_SMOKE") != nullptr) return {10000};
  return {10000, 100000};
}

}  // namespace

BENCHMARK(MarkByGrid)->ArgsProduct({Sizes()})->ArgNames({"members"})->Unit(benchmark::kMillisecond);
BENCHMARK(FitToModel)->ArgsProduct({Sizes()})->ArgNames({"members"})->Unit(benchmark::kMillisecond);
