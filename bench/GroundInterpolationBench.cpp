// The ground resampling: inverse distance weighting of 10^4 and 10^5 random
// samples (analysis nodes) on a 100 x 100 grid, through the nearest-sample
// index.
//   build/bin/GroundInterpolationBench
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/manager/QzEttManage.h"
#include "ground/QzMap.h"

namespace {

void BM_DoInterpolation(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> at(0, 1000), z(0, 50);
  std::vector<std::unique_ptr<CQzEttJoint>> joints;
  CPtrList samples;
  for (int i = 0; i < n; ++i) {
    joints.push_back(std::make_unique<CQzEttJoint>(-1, CVector(at(rng), at(rng), z(rng))));
    samples.AddTail(joints.back().get());
  }
  CQzEttManage model(0, 0);
  CQzMap grid(100, 100);
  grid.MakeGridLine(CDRect(0, 0, 1000, 1000));
  for (auto _ : state) {
    model.DoInterpolation(&samples, &grid);
    benchmark::DoNotOptimize(grid.GetCell(0).z);
  }
}
BENCHMARK(BM_DoInterpolation)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
