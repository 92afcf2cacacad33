// The optimiser's bulk classification and its members-at-node look-up for
// every node, with and without the query index, on generated frames of
// about 10^4 and 10^5 members (four storeys, 25 x 25 and 80 x 80
// column lines): square bays of columns stacked on supports,
// girders along both directions at every level, a beam across the middle of
// each bay resting on the girders, a vertical brace in each outer bay and a
// post on every fourth beam. With the index the cost per member should stay
// flat from one size to the next; the walks grow with the model.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/OptimizingQuery.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/MapEntries.h"

namespace {

constexpr double kBay = 6.0;
constexpr double kStorey = 4.0;

// side x side column lines, levels storeys: about 4 side^2 levels members.
void FillFrame(CQzEttManage& model, int side, int levels) {
  model.SetOption(1, qz::OPTION_NO_HISTORY);
  auto node = [&](double x, double y, double z) {
    auto* j = new CQzEttJoint(-1, CVector(x, y, z));
    model.AddEtt(j, 0, 0);
    return j;
  };
  auto member = [&](CQzEttJoint* a, CQzEttJoint* b) { model.AddEtt(new CQzEttElement(-1, a, b), 0, 0); };
  std::vector<CQzEttJoint*> grid(static_cast<size_t>(side * side * (levels + 1)));
  auto at = [&](int x, int y, int level) -> CQzEttJoint*& {
    return grid[static_cast<size_t>((level * side + y) * side + x)];
  };
  for (int level = 0; level <= levels; ++level)
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        at(x, y, level) = node(x * kBay, y * kBay, level * kStorey);
        if (level == 0) at(x, y, level)->SetSupportType(1, "");
      }
  int beams = 0;
  for (int level = 1; level <= levels; ++level) {
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        member(at(x, y, level - 1), at(x, y, level));
        if (x + 1 < side) member(at(x, y, level), at(x + 1, y, level));
        if (y + 1 < side) member(at(x, y, level), at(x, y + 1, level));
        if (x + 1 < side && y + 1 < side) {
          // A beam across the bay, its ends on the girders' spans.
          const double z = level * kStorey;
          CQzEttJoint* a = node((x + 0.5) * kBay, y * kBay, z);
          CQzEttJoint* b = node((x + 0.5) * kBay, (y + 1) * kBay, z);
          member(a, b);
          if (++beams % 4 == 0) member(node((x + 0.5) * kBay, (y + 0.5) * kBay, z), node((x + 0.5) * kBay, (y + 0.5) * kBay, z + 1.0));
        }
        if (y == 0 && x + 1 < side) member(at(x, y, level - 1), at(x + 1, y, level));
      }
  }
}

struct Size {
  int side;
  int levels;
};

Size SizeOf(int64_t members) {
  if (members <= 1000) return {8, 4};
  if (members <= 10000) return {25, 4};
  // As many storeys: the same frame, wider, so that a member's neighbourhood
  // stays the same.
  return {80, 4};
}

std::vector<CQzEttJoint*> Nodes(CQzEttManage& model) {
  std::vector<CQzEttJoint*> nodes;
  for (auto [key, value] : qz::Entries(model.m_mapEttType[ENT_JOINT])) nodes.push_back(static_cast<CQzEttJoint*>(value));
  return nodes;
}

void ClassifyIndexed(benchmark::State& state) {
  CQzEttManage model(0, 0);
  const Size size = SizeOf(state.range(0));
  FillFrame(model, size.side, size.levels);
  for (auto _ : state) model.m_pOptimizing->SetElementTypeTotal();
  state.SetItemsProcessed(state.iterations() * model.GetCount(ENT_ELEMENT));
  state.counters["members"] = model.GetCount(ENT_ELEMENT);
}

// The same pass by the walks (the bulk operation always opens the index).
void ClassifyWalked(benchmark::State& state) {
  CQzEttManage model(0, 0);
  const Size size = SizeOf(state.range(0));
  FillFrame(model, size.side, size.levels);
  CQzOptimizing& o = *model.m_pOptimizing;
  std::vector<CQzEttElement*> members;
  for (auto [key, value] : qz::Entries(model.m_mapEttType[ENT_ELEMENT])) members.push_back(static_cast<CQzEttElement*>(value));
  for (auto _ : state) {
    o.ResetElementShapeType();
    for (int walk = 0; walk < 2; ++walk)
      for (CQzEttElement* m : members) {
        if ((m->IsVert() != FALSE) != (walk == 0)) continue;
        o.SetElementType(m);
        m->SetDrawColorByShapeType();
      }
  }
  state.SetItemsProcessed(state.iterations() * model.GetCount(ENT_ELEMENT));
  state.counters["members"] = model.GetCount(ENT_ELEMENT);
}

void MembersAtEveryNode(benchmark::State& state, bool indexed) {
  CQzEttManage model(0, 0);
  const Size size = SizeOf(state.range(0));
  FillFrame(model, size.side, size.levels);
  const std::vector<CQzEttJoint*> nodes = Nodes(model);
  std::vector<CQzEttElement*> found;
  for (auto _ : state) {
    // Opening the scope builds the index: it is part of the cost.
    qz::OptimizingQueryScope* scope = indexed ? new qz::OptimizingQueryScope(model) : nullptr;
    size_t total = 0;
    for (CQzEttJoint* j : nodes) {
      found.clear();
      model.m_pOptimizing->GetElementArrIncludeJoint(j, found, 1);
      total += found.size();
    }
    delete scope;
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * model.GetCount(ENT_ELEMENT));
  state.counters["members"] = model.GetCount(ENT_ELEMENT);
}

void NodesIndexed(benchmark::State& state) { MembersAtEveryNode(state, true); }
void NodesWalked(benchmark::State& state) { MembersAtEveryNode(state, false); }

// The smoke run of the test command (QZ_BENCH_SMOKE set) takes a small frame.
bool Smoke() { return std::getenv("QZ_BENCH_SMOKE") != nullptr; }
std::vector<int64_t> Sizes() {
  if (Smoke()) return {1000};
  return {10000, 100000};
}

}  // namespace

BENCHMARK(ClassifyIndexed)->ArgsProduct({Sizes()})->ArgNames({"size"})->Unit(benchmark::kMillisecond);
BENCHMARK(NodesIndexed)->ArgsProduct({Sizes()})->ArgNames({"size"})->Unit(benchmark::kMillisecond);
// The walks are quadratic: one iteration each.
BENCHMARK(ClassifyWalked)->ArgsProduct({Sizes()})->ArgNames({"size"})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(NodesWalked)->ArgsProduct({Sizes()})->ArgNames({"size"})->Iterations(1)->Unit(benchmark::kMillisecond);
