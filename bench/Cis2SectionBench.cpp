// The sections of a CIS/2 import: each profile looks its name up in the
// model's section list and, when no section has it, appends a new one, so
// without the model's scoped name index an import of n new names costs n²/2
// comparisons. The import opens a qz::SectionNameScope, and inside it each
// look-up is one map probe: the time per profile at 10^5 profiles should stay
// within 1.5 times that at 10^4. I profiles with distinct names, scoped
// (second argument 1) and, for comparison at the smaller size, not.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "frame/exchange/analysis/ImpExpSTEP.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/SectionNameScope.h"
#include "frame/member/QzEttElement.h"
#include "platform/step/Cis2Schema.h"
#include "platform/step/Library.h"
#include "platform/step/RoseDesign.h"

namespace {

class Importer : public CImpExpSTEP {
 public:
  using CImpExpSTEP::CImpExpSTEP;
  using CImpExpSTEP::ImpSubSubElementSectionProfile;
};

cis2::positive_length_measure_with_unit* Measure(RoseDesign& d, double value) {
  auto* m = d.New<cis2::positive_length_measure_with_unit>();
  m->value_component()._positive_length_measure(value);
  return m;
}

void Import(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool scoped = state.range(1) != 0;
  cis2::RegisterSchema();
  RoseDesign* design = RoseDesign::Create("bench.stp");
  std::vector<cis2::section_profile*> profiles;
  for (int i = 0; i < count; ++i) {
    auto* p = design->New<cis2::section_profile_i_type>();
    CString name;
    name.Format("H-%dX%dX%d", 100 + i % 900, 50 + i / 900, 6 + i % 7);
    p->item_name(name);
    p->cardinal_point(5);
    p->overall_depth(Measure(*design, 300.0 + i % 900));
    p->overall_width(Measure(*design, 150.0));
    p->web_thickness(Measure(*design, 6.5));
    p->flange_thickness(Measure(*design, 10.0));
    profiles.push_back(p);
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto model = std::make_unique<CQzEttManage>(0, 0);
    CQzEttElement member(model.get());
    Importer exchange(model.get(), 0);
    state.ResumeTiming();
    {
      std::unique_ptr<qz::SectionNameScope> scope;
      if (scoped) scope = std::make_unique<qz::SectionNameScope>(*model);
      for (cis2::section_profile* p : profiles) exchange.ImpSubSubElementSectionProfile(&member, p, nullptr);
    }
    state.PauseTiming();
    benchmark::DoNotOptimize(model->m_arrSection.GetSize());
    model.reset();
    state.ResumeTiming();
  }
  step::Release();
  state.SetItemsProcessed(state.iterations() * count);
}

// The sizes; the test command's smoke run (QZ_BENCH_SMOKE set) takes small ones.
void Sizes(benchmark::internal::Benchmark* b) {
  const bool smoke = std::getenv("QZ_BENCH_SMOKE") != nullptr;
  if (smoke) {
    b->Args({1000, 1})->Args({1000, 0});
  } else {
    b->Args({10000, 1})->Args({100000, 1})->Args({10000, 0});
  }
  b->ArgNames({"profiles", "scoped"});
}

}  // namespace

BENCHMARK(Import)->Apply(Sizes)->Unit(benchmark::kMillisecond);
