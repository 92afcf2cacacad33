// Poly members from the selection: 10^4 selected straight members in 100
// open chains of 100, selected in shuffled order, turned into 100 poly
// members (pieces kept). Model building and selecting are not timed.
//   build/bin/PolyBeamBench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"

namespace {

void BM_MakePolyBeamOnSelect(benchmark::State& state) {
  const int chains = 100, length = 100;
  for (auto _ : state) {
    state.PauseTiming();
    auto model = std::make_unique<CQzEttManage>(0, 0);
    std::vector<CQzEttElement*> pieces;
    for (int c = 0; c < chains; ++c)
      for (int k = 0; k < length; ++k) {
        auto* e = new CQzEttElement(-1, CVector(k, 3.0 * c, 0), CVector(k + 1, 3.0 * c, 0));
        model->AddElement(-1, e);
        pieces.push_back(e);
      }
    std::shuffle(pieces.begin(), pieces.end(), std::mt19937(5));
    for (CQzEttElement* e : pieces) e->SetSelection(1);
    state.ResumeTiming();
    model->MakePolyBeamOnSelect(0);
    state.PauseTiming();
    model.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MakePolyBeamOnSelect)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
