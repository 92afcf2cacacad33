// The drawing export of n selected box-shaped solids of six faces each: one
// pass per kind over the selection, every face written once as a polyface
// mesh, the groups formatted straight into the file stream's buffer. The
// time per solid at 10^5 solids should stay within 1.5 times that at 10^4
// (compare the items-per-second figures). The file goes to /dev/null, so
// the figures hold the export's own work and not the disk's.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttSolid.h"
#include "geometry/VectorArray.h"

namespace {

CVectorArray Quad(const CVector& a, const CVector& b, const CVector& c, const CVector& d) {
  CVectorArray q;
  for (const CVector& p : {a, b, c, d}) q.Add(p);
  return q;
}

// A unit box at x = 2i.
void AddBox(CQzEttManage& model, int i) {
  const double x = 2.0 * i;
  const CVector p[8] = {CVector(x, 0, 0), CVector(x + 1, 0, 0), CVector(x + 1, 1, 0), CVector(x, 1, 0),
                        CVector(x, 0, 1), CVector(x + 1, 0, 1), CVector(x + 1, 1, 1), CVector(x, 1, 1)};
  auto* solid = new CQzEttSolid(&model);
  solid->AddFace(Quad(p[0], p[3], p[2], p[1]));
  solid->AddFace(Quad(p[4], p[5], p[6], p[7]));
  solid->AddFace(Quad(p[0], p[1], p[5], p[4]));
  solid->AddFace(Quad(p[1], p[2], p[6], p[5]));
  solid->AddFace(Quad(p[2], p[3], p[7], p[6]));
  solid->AddFace(Quad(p[3], p[0], p[4], p[7]));
  model.AddEtt(solid, 0, 0);
  model.m_mapSelection.SetAt(solid, solid);
}

void SaveSolids(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CQzEttManage model(0, 0);
  for (int i = 0; i < n; ++i) AddBox(model, i);
  for (auto _ : state) model.SaveAsDWG("/dev/null");
  state.SetItemsProcessed(state.iterations() * n);
}

// The selection sizes; the test command's smoke run (QZ_BENCH_SMOKE set) takes a small one.
std::vector<int64_t> Sizes() {
  if (std::getenv("QZ_BENCH_SMOKE") != nullptr) return {1000};
  return {10000, 100000};
}

}  // namespace

BENCHMARK(SaveSolids)->ArgsProduct({Sizes()})->Unit(benchmark::kMillisecond);
