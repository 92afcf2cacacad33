// Reading and writing SAP2000 text input files of n frames on n + 1 joints
// with 1000 frame sections, each frame naming one of them. Frames look their
// sections up by name inside one section-name scope, and the writer walks
// sorted index lists, so the time per frame stays flat as n grows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frame/entity/QzEntityObj.h"
#include "frame/exchange/analysis/ImpExpSAP2000.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/MapEntries.h"
#include "platform/win/OsPath.h"

namespace {

constexpr int kSections = 1000;

std::string MakeFile(int n) {
  std::string text = "JOINT\n";
  const int side = 300;
  for (int j = 1; j <= n + 1; ++j)
    text += std::to_string(j) + " X=" + std::to_string(j % side) + " Y=" + std::to_string(j / side) + " Z=0\n";
  text += "FRAME SECTION\n";
  for (int s = 0; s < kSections; ++s) text += "NAME=S" + std::to_string(s) + " MAT=STEEL SH=I T=0.3,0.2,0.01,0.008,0.01,0.008\n";
  text += "FRAME\n";
  for (int m = 1; m <= n; ++m)
    text += std::to_string(m) + " J=" + std::to_string(m) + "," + std::to_string(m + 1) + " SEC=S" +
            std::to_string(m * 7 % kSections) + " NSEG=2 ANG=0\n";
  return text;
}

std::string TempPath(const char* name, int n) {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp != nullptr ? tmp : "/tmp") + "/qz-sap-bench-" + name + std::to_string(n) + ".s2k";
}

void LoadData(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string path = TempPath("in", n);
  std::ofstream(path, std::ios::binary) << MakeFile(n);
  const CString file(qz::FromOsPath(path).c_str());
  for (auto _ : state) {
    state.PauseTiming();
    auto model = std::make_unique<CQzEttManage>(0, 0);
    state.ResumeTiming();
    CImpExpSAP2000 reader(model.get());
    if (reader.LoadData(file) != 1) state.SkipWithError("reading failed");
    state.PauseTiming();
    model.reset();
    state.ResumeTiming();
  }
  std::remove(path.c_str());
  state.SetItemsProcessed(state.iterations() * n);
}

void ExportSap2000(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string in = TempPath("in", n);
  const std::string out = TempPath("out", n);
  std::ofstream(in, std::ios::binary) << MakeFile(n);
  CQzEttManage model(0, 0);
  CImpExpSAP2000 exchange(&model);
  if (exchange.LoadData(qz::FromOsPath(in).c_str()) != 1) state.SkipWithError("reading failed");
  for (auto [index, value] : qz::Entries(model.m_mapEttType[ENT_ELEMENT]))
    static_cast<CQzEntityObj*>(value)->SetSelection(1);
  const CString file(qz::FromOsPath(out).c_str());
  for (auto _ : state)
    if (exchange.ExportSap2000(file) != 1) state.SkipWithError("writing failed");
  std::remove(in.c_str());
  std::remove(out.c_str());
  state.SetItemsProcessed(state.iterations() * n);
}

// The sizes; the test command's smoke run (QZ_BENCH_SMOKE set) takes the smallest.
std::vector<int64_t> Sizes() {
  if (std::getenv("QZ_BENCH_SMOKE") != nullptr) return {10000};
  return {10000, 100000};
}

}  // namespace

BENCHMARK(LoadData)->ArgsProduct({Sizes()})->ArgNames({"frames"})->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ExportSap2000)->ArgsProduct({Sizes()})->ArgNames({"frames"})->Unit(benchmark::kMillisecond)->Iterations(3);
