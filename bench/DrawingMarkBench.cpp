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

#include <utility>
#include <vector>

#include "frame/auxiliary/QzEttGridInfo.h"
#include "frame/component/QzOptimizing.h"
#include "frame/entity/QzDrawingRange.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"

namespace {

constexpr int kLines = 50;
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

// levels storeys of the 50 x 50 grid: about 7400 members a level.
void Fill(Frame& f, int levels) {
  f.model.SetOption(1, qz::OPTION_NO_HISTORY);
  f.section.SetSectionType(SECTION_HB);
  f.section.JW1 = 0.4;
  f.section.JW2 = 0.2;
  f.section.JW3 = 0.02;
  f.section.JW4 = 0.01;
  f.grid = new CQzEttGridInfo();
  f.model.AddEtt(f.grid, 0, 0);
  const double far = (kLines - 1) * kBay;
  for (int i = 0; i < kLines; ++i) {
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
    for (int y = 0; y < kLines; ++y)
      for (int x = 0; x < kLines; ++x) {
        const CVector p(x * kBay, y * kBay, z);
        Add(f, p - CVector(0, 0, kStorey), p, false);
        if (x + 1 < kLines) {
          CQzEttElement* girder = Add(f, p, p + CVector(kBay, 0, 0), true);
          if (++girders % (kCrossingEvery / 2) == 0) {
            // Through the girder's web at a sub-member's end.
            const CVector mid = p + CVector(kBay / 2, 0, 0);
            f.crossings.emplace_back(girder, Add(f, mid - CVector(0, 1.0, 0), mid + CVector(0, 1.0, 0), false));
          }
        }
        if (y + 1 < kLines) Add(f, p, p + CVector(0, kBay, 0), false);
      }
  }
}

int LevelsOf(int64_t size) { return size == 0 ? 1 : 13; }

void ElevationMarks(benchmark::State& state) {
  Frame f;
  Fill(f, LevelsOf(state.range(0)));
  for (auto _ : state) f.model.m_pOptimizing->CreateDrawingMarkDataEL(f.range);
  state.SetItemsProcessed(state.iterations() * f.model.GetCount(ENT_ELEMENT));
  state.counters["members"] = f.model.GetCount(ENT_ELEMENT);
}

void CrashedElement(benchmark::State& state) {
  Frame f;
  Fill(f, LevelsOf(state.range(0)));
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
  Fill(f, LevelsOf(state.range(0)));
  for (auto _ : state) {
    for (auto [a, b] : f.crossings) benchmark::DoNotOptimize(f.model.m_pOptimizing->IsCrashed(a, b));
  }
  state.SetItemsProcessed(state.iterations() * f.model.GetCount(ENT_ELEMENT));
  state.counters["pairs"] = static_cast<double>(f.crossings.size());
}

}  // namespace

BENCHMARK(ElevationMarks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CrashedElement)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CrashPairsOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
