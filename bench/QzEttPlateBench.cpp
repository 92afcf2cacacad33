// The cut solid of a plate with 1, 10, 24 and 50 attached box holes:
// DrawSolid (the plate's solid, one Boolean cut with all holes, the faces
// meshed and drawn), against the same work with the holes cut one after
// another, and against Open CASCADE's own multi-tool cut of the same boxes
// made here as prisms (the same solid, meshing and drawing). Goals at 24
// holes: the one cut at least twice as fast as one by one, and within 1.5
// times Open CASCADE's. Drawn into an off-screen OpenGL context.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/HolePrisms.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/SolidCut.h"
#include "frame/plate/QzEttExtrudeSolid.h"
#include "frame/plate/QzEttPlate.h"
#include "tests/support/GlWindow.h"

namespace {

CVectorArray Rect(double x0, double y0, double x1, double y1, double z) {
  CVectorArray a;
  for (const CVector& p : {CVector(x0, y0, z), CVector(x1, y0, z), CVector(x1, y1, z), CVector(x0, y1, z)}) a.Add(p);
  return a;
}

// A 10 m x 1 m plate 20 mm thick with the holes in a row, 50 mm square.
struct PlateWithHoles {
  explicit PlateWithHoles(int holes) {
    plate = new CQzEttPlate(&model);
    plate->SetArray(Rect(0, 0, 10, 1, 0), 0.02, 1);
    model.AddEtt(plate, 0, 0);
    for (int i = 0; i < holes; ++i) {
      const double x = 0.1 + 0.19 * i;
      outlines.push_back(Rect(x, 0.45, x + 0.05, 0.55, -1));
      auto* hole = new CQzEttExtrudeSolid(outlines.back(), CVector(0, 0, 2));
      hole->m_pManage = &model;
      model.AddEtt(hole, 0, 0);
      plate->AttachHole(hole);
    }
  }
  std::vector<TopoDS_Shape> Tools() {
    std::vector<TopoDS_Shape> tools;
    for (INT_PTR i = 0; i < plate->m_arrHole.GetSize(); ++i)
      tools.push_back(model.GetEtt(static_cast<DWORD>(*static_cast<int32_t*>(plate->m_arrHole.GetAt(i))))->GetSolidSection());
    return tools;
  }
  CQzEttManage model{0, 0};
  CQzEttPlate* plate = nullptr;
  std::vector<CVectorArray> outlines;
};

void DrawSolidOneCut(benchmark::State& state) {
  qztest::GlWindow window(64, 64);
  window.MakeCurrent();
  PlateWithHoles p(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    p.plate->m_bSolidBuilt = 0;
    benchmark::DoNotOptimize(p.plate->DrawSolid(CALL_LIST_FACE, 0, 0));
  }
  state.counters["faces"] = p.plate->GetFaceSize();
  wglMakeCurrent(nullptr, nullptr);
}

// DrawSolid's steps with the one-by-one cut.
void DrawSolidOneByOne(benchmark::State& state) {
  qztest::GlWindow window(64, 64);
  window.MakeCurrent();
  PlateWithHoles p(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    p.plate->RemoveAll();
    const TopoDS_Shape solid = p.plate->GetSolidSection();
    p.plate->SetTopoDS_Shape(qz::CutSolid(solid, p.Tools(), true));
    p.plate->ExcuteMain(CALL_LIST_FACE, 0, 0);
  }
  state.counters["faces"] = p.plate->GetFaceSize();
  wglMakeCurrent(nullptr, nullptr);
}

// DrawSolid's steps with Open CASCADE's multi-tool cut of prisms made here.
void DrawSolidOccCut(benchmark::State& state) {
  qztest::GlWindow window(64, 64);
  window.MakeCurrent();
  PlateWithHoles p(static_cast<int>(state.range(0)));
  const std::vector<TopoDS_Shape> prisms = qzbench::Prisms(p.outlines, CVector(0, 0, 2));
  for (auto _ : state) {
    p.plate->RemoveAll();
    p.plate->SetTopoDS_Shape(qz::CutByAllTools(p.plate->GetSolidSection(), prisms));
    p.plate->ExcuteMain(CALL_LIST_FACE, 0, 0);
  }
  state.counters["faces"] = p.plate->GetFaceSize();
  wglMakeCurrent(nullptr, nullptr);
}

// The hole counts; the test command's smoke run (QZ_BENCH_SMOKE set) takes the smallest.
std::vector<int64_t> HoleCounts() {
  if (std::getenv("QZ_BENCH_SMOKE") != nullptr) return {1};
  return {1, 10, 24, 50};
}

}  // namespace

BENCHMARK(DrawSolidOneCut)->ArgsProduct({HoleCounts()})->Unit(benchmark::kMillisecond);
BENCHMARK(DrawSolidOneByOne)->ArgsProduct({HoleCounts()})->Unit(benchmark::kMillisecond);
BENCHMARK(DrawSolidOccCut)->ArgsProduct({HoleCounts()})->Unit(benchmark::kMillisecond);
