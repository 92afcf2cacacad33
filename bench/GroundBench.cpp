// Ground triangulation at survey and scan sizes: 10^4, 10^5 and 10^6
// uniformly random points and a 1000 x 1000 grid (row by row, as surveyed,
// and shuffled), each inserted one point at a time into CQzSimCom, and the
// same points in CGAL's Delaunay_triangulation_2, by range insertion (which
// sorts the points along a space-filling curve first) and one point at a
// time in the same order (each located from the face of the point before).
//
// Aim: at 10^6 random points within 3 times CGAL's range insertion, with a
// cost per point ("per_point") that stays about flat from 10^4 to 10^6.
// Also 5 000 random points in a thin 1000 x 1e-5 box (Thin) against 5 000
// in a 1000 x 1000 one: within 3 times.
//   build/bin/GroundBench --benchmark_counters_tabular=true
#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <random>
#include <vector>

#include "ground/QzSimCom.h"
#include "platform/karto/DRect.h"

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Delaunay = CGAL::Delaunay_triangulation_2<Kernel>;

struct PointSet {
  double width = 0, height = 0;
  std::vector<std::array<double, 2>> xy;
  std::vector<Kernel::Point_2> cgal;
};

enum Kind { kRandom, kGridRows, kGridShuffled, kThin };

const PointSet& Points(Kind kind, int n) {
  static std::map<std::pair<int, int>, PointSet> cache;
  PointSet& set = cache[{kind, n}];
  if (!set.xy.empty()) return set;
  std::mt19937_64 rng(20240611 + n);
  if (kind == kRandom || kind == kThin) {
    set.width = 1000;
    set.height = kind == kThin ? 1e-5 : 1000;
    std::uniform_real_distribution<double> u(0.0, 1000.0), v(0.0, set.height);
    for (int i = 0; i < n; ++i) set.xy.push_back({u(rng), v(rng)});
  } else {
    int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(n))));
    set.width = set.height = side - 1;
    for (int j = 0; j < side; ++j) {
      for (int i = 0; i < side; ++i) set.xy.push_back({static_cast<double>(i), static_cast<double>(j)});
    }
    if (kind == kGridShuffled) std::shuffle(set.xy.begin(), set.xy.end(), rng);
  }
  for (const auto& p : set.xy) set.cgal.emplace_back(p[0], p[1]);
  return set;
}

void Count(benchmark::State& state, std::size_t points) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * points));
  state.counters["per_point"] = benchmark::Counter(static_cast<double>(points),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void QzSimCom(benchmark::State& state, Kind kind) {
  const PointSet& set = Points(kind, static_cast<int>(state.range(0)));
  std::size_t triangles = 0;
  for (auto _ : state) {
    CQzSimCom tin;
    tin.SetBoundryRect(CDRect(0, 0, set.width, set.height), 0, 0.1);
    tin.New();
    for (const auto& p : set.xy) tin.AddPoint(p[0], p[1], 0);
    triangles = tin.GetTriangleMap().size();
    benchmark::DoNotOptimize(triangles);
  }
  state.counters["triangles"] = static_cast<double>(triangles);
  Count(state, set.xy.size());
}

void CgalRange(benchmark::State& state, Kind kind) {
  const PointSet& set = Points(kind, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Delaunay dt;
    dt.insert(set.cgal.begin(), set.cgal.end());
    benchmark::DoNotOptimize(dt.number_of_faces());
  }
  Count(state, set.xy.size());
}

void CgalOneByOne(benchmark::State& state, Kind kind) {
  const PointSet& set = Points(kind, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Delaunay dt;
    Delaunay::Face_handle hint;
    for (const auto& p : set.cgal) hint = dt.insert(p, hint)->face();
    benchmark::DoNotOptimize(dt.number_of_faces());
  }
  Count(state, set.xy.size());
}

// The test command's smoke run (QZ_BENCH_SMOKE set) takes the smallest sizes.
bool Smoke() { return std::getenv("QZ_BENCH_SMOKE") != nullptr; }

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(10000);
  if (!Smoke()) b->Arg(100000)->Arg(1000000);
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}
void Grid(benchmark::internal::Benchmark* b) {
  b->Arg(Smoke() ? 10000 : 1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
}
void FiveThousand(benchmark::internal::Benchmark* b) {
  b->Arg(Smoke() ? 500 : 5000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK_CAPTURE(QzSimCom, Random, kRandom)->Apply(Sizes);
BENCHMARK_CAPTURE(CgalRange, Random, kRandom)->Apply(Sizes);
BENCHMARK_CAPTURE(CgalOneByOne, Random, kRandom)->Apply(Sizes);
BENCHMARK_CAPTURE(QzSimCom, GridRows, kGridRows)->Apply(Grid);
BENCHMARK_CAPTURE(CgalRange, GridRows, kGridRows)->Apply(Grid);
BENCHMARK_CAPTURE(CgalOneByOne, GridRows, kGridRows)->Apply(Grid);
BENCHMARK_CAPTURE(QzSimCom, GridShuffled, kGridShuffled)->Apply(Grid);
BENCHMARK_CAPTURE(CgalRange, GridShuffled, kGridShuffled)->Apply(Grid);
BENCHMARK_CAPTURE(CgalOneByOne, GridShuffled, kGridShuffled)->Apply(Grid);
BENCHMARK_CAPTURE(QzSimCom, Square, kRandom)->Apply(FiveThousand);
BENCHMARK_CAPTURE(QzSimCom, Thin, kThin)->Apply(FiveThousand);

}  // namespace
