// Composing connections asks the model for the connection of a member pair
// once per neighbour slot: the cost of one GetConnection should stay the
// same (within a factor of 2) whether the model holds 10^4 or 10^5
// connections. A second case measures one schedule look-up, which opens and
// closes the shipped schedule file each time (no goal).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "frame/component/QzEttCompConnect.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"

namespace {

// A connection whose composition looks up the connections of its main
// member with each of its neighbours, as the connection classes do.
class NeighbourConnection : public CQzEttCompConnect {
 public:
  explicit NeighbourConnection(CQzEttManage* m) : CQzEttCompConnect(m) {}
  void ComposeComponent() override {
    auto* main = dynamic_cast<CQzEttElement*>(GetEntityOfReference(0));
    for (int slot = 1; slot <= 3; ++slot) {
      auto* other = dynamic_cast<CQzEttElement*>(GetEntityOfReference(slot));
      if (main != nullptr && other != nullptr) m_nFound += GetConnection(main, other) != nullptr ? 1 : 0;
    }
  }
  int m_nFound = 0;
};

void Compose(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  CQzEttManage model(0, 0);
  // Columns i and beams i; connection i joins column i to beam i and names
  // the beams i + 1 and i + 2 as its neighbours.
  std::vector<CQzEttElement*> columns, beams;
  for (int i = 0; i < count + 2; ++i) {
    auto* column = new CQzEttElement(&model);
    column->SetPosStt(CVector(i, 0, 0));
    column->SetPosEnd(CVector(i, 0, 3));
    model.AddEtt(column, 0, 0);
    columns.push_back(column);
    auto* beam = new CQzEttElement(&model);
    beam->SetPosStt(CVector(i, 0, 3));
    beam->SetPosEnd(CVector(i + 1, 0, 3));
    model.AddEtt(beam, 0, 0);
    beams.push_back(beam);
  }
  std::vector<NeighbourConnection*> connections;
  for (int i = 0; i < count; ++i) {
    auto* c = new NeighbourConnection(&model);
    model.AddEtt(c, 0, 0);
    c->SetEntityOfReference(columns[i], 0);
    for (int slot = 1; slot <= 3; ++slot) c->SetEntityOfReference(beams[i + slot - 1], slot);
    connections.push_back(c);
  }
  for (auto _ : state) {
    for (NeighbourConnection* c : connections) c->ComposeComponent();
  }
  for (NeighbourConnection* c : connections) {
    if (c->m_nFound == 0) state.SkipWithError("every connection must find itself");
  }
  state.SetItemsProcessed(state.iterations() * count * 3);
}

void ScheduleLookUp(benchmark::State& state) {
  CQzSection section;
  section.SetName(0, "H-300X300X10X15");
  CQzEttElement member;
  member.m_pSection = &section;
  CString value;
  for (auto _ : state) {
    value = CQzEttCompConnect::GetConnectionSchedule("DIA", &member, DB_BASEPLATE);
    benchmark::DoNotOptimize(value);
  }
  if (value != "24") state.SkipWithError("the shipped schedule file beside the program must answer 24");
  member.m_pSection = nullptr;
  state.SetItemsProcessed(state.iterations());
}

// The sizes; the test command's smoke run (QZ_BENCH_SMOKE set) takes the smallest.
std::vector<int64_t> Sizes() {
  if (std::getenv("QZ_BENCH_SMOKE") != nullptr) return {10000};
  return {10000, 100000};
}

}  // namespace

BENCHMARK(Compose)->ArgsProduct({Sizes()})->ArgNames({"connections"})->Unit(benchmark::kMillisecond);
BENCHMARK(ScheduleLookUp)->Unit(benchmark::kMicrosecond);
