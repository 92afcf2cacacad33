// Reading a STAAD file: n + 1 joints on a grid, n members between them and a
// member property line for each 100 members (two catalogue sections,
// alternating). The joints and members are found by index through the
// model's maps and the sections by name inside one section-name scope, so
// the time per entity stays flat as n grows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frame/manager/QzEttManage.h"
#include "platform/win/ModalDialog.h"
#include "platform/win/OsPath.h"

namespace {

std::string MakeFile(int n) {
  std::string text = "STAAD SPACE\nUNIT METER KN\nJOINT COORDINATES\n";
  const int side = 300;
  for (int j = 1; j <= n + 1; ++j) {
    text += std::to_string(j) + " " + std::to_string(j % side) + " " + std::to_string(j / side) + " 0\n";
  }
  text += "MEMBER INCIDENCES\n";
  for (int m = 1; m <= n; ++m) text += std::to_string(m) + " " + std::to_string(m) + " " + std::to_string(m + 1) + "\n";
  text += "MEMBER PROPERTY AMERICAN\n";
  for (int m = 1; m <= n; m += 100) {
    text += std::to_string(m) + " TO " + std::to_string(m + 99) + (m / 100 % 2 == 0 ? " TABLE ST W12X26\n" : " TABLE ST W10X12\n");
  }
  return text + "FINISH\n";
}

void Import(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const char* tmp = std::getenv("TMPDIR");
  const std::string path = std::string(tmp != nullptr ? tmp : "/tmp") + "/qz-staad-bench-" + std::to_string(n) + ".std";
  std::ofstream(path, std::ios::binary) << MakeFile(n);
  const CString file(qz::FromOsPath(path).c_str());
  for (auto _ : state) {
    state.PauseTiming();
    auto model = std::make_unique<CQzEttManage>(1, 0);
    state.ResumeTiming();
    if (model->ImportSTAAD(file, 0, nullptr) != 1) state.SkipWithError("import failed");
    state.PauseTiming();
    model.reset();
    qz::TakeUnansweredDialogs();  // the first look-up of each name asks, unanswered
    state.ResumeTiming();
  }
  std::remove(path.c_str());
  state.SetItemsProcessed(state.iterations() * 2 * n);
}

// The sizes; the test command's smoke run (QZ_BENCH_SMOKE set) takes the smallest.
std::vector<int64_t> Sizes() {
  if (std::getenv("QZ_BENCH_SMOKE") != nullptr) return {10000};
  return {10000, 100000};
}

}  // namespace

BENCHMARK(Import)->ArgsProduct({Sizes()})->ArgNames({"members"})->Unit(benchmark::kMillisecond)->Iterations(2);
