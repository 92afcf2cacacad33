// The drawing range's elevation marks on a grid of 50 x 50 lines and the
// whole-model clash check of merged members, on generated frames of about
// 10^4 and 10^5 members: square bays of 6 m, girders along both grid
// directions and a column at every crossing on each level. For the clash
// check every girder along x is made of two merged sub-members, and one bay
// in about 2000 members holds a level H member crossing a girder through its
// web at its middle (the pairs that reach the solid kernel; CrashPairsOnly measures them
// alone, for the kernel's share). The cost per member should stay flat
// from one size to the next.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "frame/auxiliary/QzEttGridInfo.h"
#include "frame/component/QzOptimizing.h"
#include "frame/entity/QzDrawingRange.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"

namespace {

constexpr double kBay = 6.0;
constexpr double kStorey = 4.0;
constexpr int kCrossingEvery = 2000;

struct Frame {
  CQzSection section;  // outlives the members that point to it
  CQzEttManage model{0, 0};
  CQzEttGridInfo* grid = nullptr;
  CQzDrawingRange* range = nullptr;
  std::vector<std::pair<CQzEttElement*, CQzEttElement*>> crossings;
  ~Frame() {
    delete range;
  }
};

CQzEttElement* Add(Frame& f, CVector a, CVector b, bool merged) {
  auto* e = new CQzEttElement(-1, a, b);
  e->m_pSection = &f.section;
  e->m_nMarkLevel1 = 1;
  e->CreateSection3D();
  if (merged) {
    const CVector mid = (a + b) / 2.0;
    for (auto [s, t] : {std::pair{a, mid}, std::pair{mid, b}}) {
      auto* sub = new CQzEttElement(-1, s, t);
      sub->m_pSection = &f.section;
      sub->CreateSection3D();
      e->AddMergedElement(sub, TRUE);
    }
  }
  f.model.AddEtt(e, 0, 0);
  return e;
}

// levels storeys on a grid of lines x lines: about 7400 members a level
// for 50 lines.
void Fill(Frame& f, int lines, int levels) {
  f.model.SetOption(1, qz::OPTION_NO_HISTORY);
  f.section.SetSectionType(SECTION_HB);
  f.section.JW1 = 0.4;
  f.section.JW2 = 0.2;
  f.section.JW3 = 0.02;
  f.section.JW4 = 0.01;
  f.grid = new CQzEttGridInfo();
  f.model.AddEtt(f.grid, 0, 0);
  const double far = (lines - 1) * kBay;
  for (int i = 0; i < lines; ++i) {
    f.grid->m_arrYLineStart.Add(CVector(0, i * kBay, 0));
    f.grid->m_arrYLineEnd.Add(CVector(far, i * kBay, 0));
    f.grid->m_arrXLineStart.Add(CVector(i * kBay, 0, 0));
    f.grid->m_arrXLineEnd.Add(CVector(i * kBay, far, 0));
    CString label;
    label.Format("%d", i + 1);
    f.grid->m_arrLabel[0].Add(label);
    f.grid->m_arrLabel[1].Add(label);
  }
  f.range = new CQzDrawingRange(&f.model);
  f.range->m_nGridHandle = f.grid->m_nHandle;
  f.range->m_nGroupID = 1;
  int girders = 0;
  for (int level = 1; level <= levels; ++level) {
    const double z = level * kStorey;
    for (int y = 0; y < lines; ++y)
      for (int x = 0; x < lines; ++x) {
        const CVector p(x * kBay, y * kBay, z);
        Add(f, p - CVector(0, 0, kStorey), p, false);
        if (x + 1 < lines) {
          CQzEttElement* girder = Add(f, p, p + CVector(kBay, 0, 0), true);
          if (++girders % (kCrossingEvery / 2) == 0) {
            // Through the girder's web at a sub-member's end.
            const CVector mid = p + CVector(kBay / 2, 0, 0);
            f.crossings.emplace_back(girder, Add(f, mid - CVector(0, 1.0, 0), mid + CVector(0, 1.0, 0), false));
          }
        }
        if (y + 1 < lines) Add(f, p, p + CVector(0, kBay, 0), false);
      }
  }
}

// Lines and levels: about 10^4 and 10^5 members on 50 x 50 lines; the
// smoke run of the test command (QZ_BENCH_SMOKE set) takes a small grid.
bool Smoke() { return std::getenv("QZ_BENCH_SMOKE") != nullptr; }
std::vector<std::vector<int64_t>> Sizes() {
  if (Smoke()) return {{10, 1}};
  return {{50, 1}, {50, 13}};
}
void AllSizes(benchmark::internal::Benchmark* b) {
  for (const std::vector<int64_t>& size : Sizes()) b->Args(size);
}
void Fill(Frame& f, const benchmark::State& state) {
  Fill(f, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

void ElevationMarks(benchmark::State& state) {
  Frame f;
  Fill(f, state);
  for (auto _ : state) f.model.m_pOptimizing->CreateDrawingMarkDataEL(f.range);
  state.SetItemsProcessed(state.iterations() * f.model.GetCount(ENT_ELEMENT));
  state.counters["members"] = f.model.GetCount(ENT_ELEMENT);
}

void CrashedElement(benchmark::State& state) {
  Frame f;
  Fill(f, state);
  CStringArray report;
  for (auto _ : state) {
    report.RemoveAll();
    f.model.m_pOptimizing->FindCrashedElement(report);
  }
  state.SetItemsProcessed(state.iterations() * f.model.GetCount(ENT_ELEMENT));
  state.counters["members"] = f.model.GetCount(ENT_ELEMENT);
  state.counters["clashes"] = static_cast<double>(report.GetSize() - 2);
}

// The pairs whose boxes reach the solid kernel, alone.
void CrashPairsOnly(benchmark::State& state) {
  Frame f;
  Fill(f, state);
  for (auto _ : state) {
    for (auto [a, b] : f.crossings) benchmark::DoNotOptimize(f.model.m_pOptimizing->IsCrashed(a, b));
  }
  state.SetItemsProcessed(state.iterations() * f.model.GetCount(ENT_ELEMENT));
  state.counters["pairs"] = static_cast<double>(f.crossings.size());
}

}  // namespace

BENCHMARK(ElevationMarks)->Apply(AllSizes)->ArgNames({"lines", "levels"})->Unit(benchmark::kMillisecond);
BENCHMARK(CrashedElement)->Apply(AllSizes)->ArgNames({"lines", "levels"})->Unit(benchmark::kMillisecond);
BENCHMARK(CrashPairsOnly)->Apply(AllSizes)->ArgNames({"lines", "levels"})->Unit(benchmark::kMillisecond);
