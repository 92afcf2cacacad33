// Model tree at model size: placing 100 000 entities in one item and taking
// them out again, oldest first and newest first, should each stay well under
// a microsecond per entity (no search of the item's list).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "frame/entity/CubeRange.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/entity/QzEntityObjTreeItem.h"

namespace {

constexpr int kEntities = 100000;

class PointEntity : public CQzEntityObj {
 public:
  void GetRange(CCubeRange&) override {}
};

std::vector<std::unique_ptr<PointEntity>> MakeEntities() {
  std::vector<std::unique_ptr<PointEntity>> v;
  for (int i = 0; i < kEntities; ++i) v.push_back(std::make_unique<PointEntity>());
  return v;
}

void BM_PlaceAndRemove(benchmark::State& state) {
  const bool newestFirst = state.range(0) != 0;
  std::vector<std::unique_ptr<PointEntity>> entities = MakeEntities();
  for (auto _ : state) {
    CQzEntityObjTreeItem root;
    for (auto& e : entities) {
      e->m_sItemPathName.Empty();
      root.AddEntityObj(e.get(), "");
    }
    if (newestFirst) {
      for (auto it = entities.rbegin(); it != entities.rend(); ++it) root.RemoveEntityObj(it->get());
    } else {
      for (auto& e : entities) root.RemoveEntityObj(e.get());
    }
    benchmark::DoNotOptimize(root.GetObjectByPath(""));
  }
  state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_PlaceAndRemove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
