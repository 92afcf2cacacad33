// Writing a STAAD file of n selected members: a thousand sections in turn,
// one beta angle for each ten members, and every tenth member merged from
// a pair of sub-members. The property and beta blocks group the members by
// section and angle in one pass each, so the time per member stays flat as
// n grows (the goal: at 100 000 members within 1.5 times that at 10 000).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "frame/exchange/analysis/ImpExpSTADD.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/win/OsPath.h"

namespace {

std::unique_ptr<CQzEttManage> MakeModel(int n) {
  auto model = std::make_unique<CQzEttManage>(1, 0);
  std::vector<CQzSection*> sections;
  for (int s = 0; s < 1000; ++s) {
    CQzSection* section = model->AddSection(("S" + std::to_string(s)).c_str(), SECTION_HB, 0.2, 0.3, 0.01, 0.02);
    section->SetName(1, ("W" + std::to_string(s)).c_str());
    section->SetPropCode(s % 2 == 0 ? "AMERICAN" : "EUROPEAN");
    sections.push_back(section);
  }
  const int side = 300;
  for (int j = 1; j <= n + 1; ++j) model->AddJoint(j, CVector(j % side, j / side, 0), "Joint", 0);
  for (int m = 1; m <= n; ++m) {
    auto* member = new CQzEttElement(m, model->GetJoint(m), model->GetJoint(m + 1));
    model->AddEtt(member, 1, 1);
    member->SetSelection(1);
    member->SetSection(sections[static_cast<size_t>(m % 1000)], 0);
    member->SetBetaAngle(m / 10);
    if (m % 10 == 0) {
      for (int k = 0; k < 2; ++k) {
        auto* sub = new CQzEttElement(n + 2 * m + k, model->GetJoint(m), model->GetJoint(m + 1));
        sub->SetSection(sections[static_cast<size_t>((m + k) % 1000)], 0);
        sub->SetBetaAngle(m / 10);
        member->AddMergedElement(sub, TRUE);
      }
    }
  }
  return model;
}

void Export(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto model = MakeModel(n);
  const char* tmp = std::getenv("TMPDIR");
  const std::string path = std::string(tmp != nullptr ? tmp : "/tmp") + "/qz-staad-export-" + std::to_string(n) + ".std";
  CString file(qz::FromOsPath(path).c_str());
  for (auto _ : state) {
    CImpExpSTADD writer(model.get(), 0);
    if (!writer.SetFile(file, 0)) state.SkipWithError("cannot write");
    writer.ExportSTAAD(model.get());
    writer.CloseFile();
  }
  std::remove(path.c_str());
  state.SetItemsProcessed(state.iterations() * n);
}

// The sizes; the test command's smoke run (QZ_BENCH_SMOKE set) takes the smallest.
std::vector<int64_t> Sizes() {
  if (std::getenv("QZ_BENCH_SMOKE") != nullptr) return {10000};
  return {10000, 100000};
}

}  // namespace

BENCHMARK(Export)->ArgsProduct({Sizes()})->ArgNames({"members"})->Unit(benchmark::kMillisecond);
