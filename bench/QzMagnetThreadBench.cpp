// Cursor snapping: one search over 10^5 snap points must fit the 10 ms tick
// of the dialog control that starts the workers. No point is near the
// cursor, so the whole model is walked (the worst case). The points sit on
// 10^5 entities of one point each, or on 10^4 entities of ten points each
// (argument: points per entity). MagnetSearch runs the search on the calling
// thread; MagnetWorker makes a worker as the host does (a thread at idle
// priority) and waits for it. FlatProjection is the floor to compare with:
// the same points in one flat array, projected with the same matrices and
// tested against the same square, with nothing else done.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "frame/entity/CubeRange.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzIterator.h"
#include "frame/manager/QzMagnetThread.h"
#include "platform/afx/Rect.h"
#include "platform/afx/Wnd.h"
#include "platform/gl/OpenGL.h"
#include "platform/win/Clock.h"

namespace {

constexpr int kPoints = 100000;
constexpr int kSize = 1024;
const int kViewport[4] = {0, 0, kSize, kSize};
const double kModelView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const double kProjection[16] = {2.0 / kSize, 0, 0, 0, 0, 2.0 / kSize, 0, 0, 0, 0, -0.001, 0, -1, -1, 0, 1};

class SnapEtt : public CQzEntityObj {
 public:
  SnapEtt() { m_nEttType = ENT_ELEMENT; }
  void GetRange(CCubeRange&) override {}
  void GetIterator(CQzIterator& iterator, int) override {
    for (CVector& p : m_points) iterator.m_list.AddTail(&p);
  }
  std::vector<CVector> m_points;
};

// 10^5 points spread over the view, none within 20 pixels of (5, 5).
std::unique_ptr<CQzEttManage> MakeModel(int perEntity) {
  auto model = std::make_unique<CQzEttManage>(0, 0);
  for (int i = 0; i < kPoints / perEntity; ++i) {
    auto* e = new SnapEtt;
    for (int k = 0; k < perEntity; ++k) {
      const int n = i * perEntity + k;
      e->m_points.emplace_back(100 + n % 900, 100 + (n / 900) % 900, 0);
    }
    model->AddEtt(e, 0, 0);
  }
  return model;
}

class View : public CWnd {};

void MagnetSearch(benchmark::State& state) {
  auto model = MakeModel(static_cast<int>(state.range(0)));
  View view;
  view.Create("View", "", 0, RECT{0, 0, kSize, kSize}, nullptr, 0);
  CQzMagnetThread worker(&view, CPoint(5, 5), model.get(), view.m_hWnd, kViewport, kModelView, kProjection);
  while (worker.m_pThread.load() != nullptr) Sleep(1);  // its own search first
  for (auto _ : state) {
    if (worker.DoWork() != 1) state.SkipWithError("a point was found");
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}

void MagnetWorker(benchmark::State& state) {
  auto model = MakeModel(static_cast<int>(state.range(0)));
  View view;
  view.Create("View", "", 0, RECT{0, 0, kSize, kSize}, nullptr, 0);
  for (auto _ : state) {
    CQzMagnetThread worker(&view, CPoint(5, 5), model.get(), view.m_hWnd, kViewport, kModelView, kProjection);
  }  // the destructor waits for the search
  state.SetItemsProcessed(state.iterations() * kPoints);
}

void FlatProjection(benchmark::State& state) {
  std::vector<double> xyz;
  for (int n = 0; n < kPoints; ++n) {
    xyz.push_back(100 + n % 900);
    xyz.push_back(100 + (n / 900) % 900);
    xyz.push_back(0);
  }
  CRect square(5 - 10, 5 - 10, 5 + 10, 5 + 10);
  for (auto _ : state) {
    int found = 0;
    for (size_t i = 0; i < xyz.size(); i += 3) {
      GLdouble wx = 0, wy = 0, wz = 0;
      if (gluProject(xyz[i], xyz[i + 1], xyz[i + 2], kModelView, kProjection, kViewport, &wx, &wy, &wz) != GL_TRUE)
        continue;
      const CPoint screen(static_cast<int>(wx), static_cast<int>(2 * kViewport[1] + kViewport[3] - wy));
      if (square.PtInRect(screen)) ++found;
    }
    if (found != 0) state.SkipWithError("a point was found");
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}

}  // namespace

BENCHMARK(FlatProjection)->Unit(benchmark::kMillisecond);
BENCHMARK(MagnetSearch)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(MagnetWorker)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
