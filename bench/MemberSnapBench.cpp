// One hover tick of the view's object snap over the host's view of n
// members on 2n nodes (bench/HostScene.h), 10^4 and 10^5, with the seven
// snaps a member answers switched on: CheckOsnapSub at a random cursor
// point, which asks the members that the pick box finds (through the pick
// index) for their snaps, draws the marker and reports the position. The
// baseline, as bench/QzMagnetThreadBench.cpp's: the members' end points in
// one flat array, projected with the view's matrices and tested against
// the snap square, nothing else done. Goal: the tick at 10^5 within 3 times
// the baseline and under the 10 ms of the timer tick.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "bench/HostScene.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/Rect.h"
#include "platform/gl/OpenGL.h"

namespace {

const bool kSmoke = std::getenv("QZ_BENCH_SMOKE") != nullptr;
// End, end on the outline, perpendicular, near, near on the outline, mid, cross.
const LONG kMemberSnaps = 0x0001 | 0x0100 | 0x0008 | 0x0010 | 0x0020 | 0x0002 | 0x0040;

struct SnapScene {
  explicit SnapScene(int n) : scene(n) {
    scene.view->CreateAllDataCallList(0, -1, 0);
    scene.view->Render();
    scene.view->SetOsnapMode(kMemberSnaps);
    // A base point for the perpendicular snap.
    scene.view->m_bFirstPoint = 1;
    scene.view->m_vBasePoint = CVector(1.0, 1.0, 0.0);
    std::mt19937 rng(5);
    for (int i = 0; i < 256; ++i)
      cursors.emplace_back(static_cast<int>(rng() % qzbench::kHostWidth), static_cast<int>(rng() % qzbench::kHostHeight));
  }
  qzbench::HostScene<> scene;
  std::vector<CPoint> cursors;
};

void SnapTick(benchmark::State& state) {
  SnapScene s(static_cast<int>(state.range(0)));
  CQzRenderWnd& view = *s.scene.view;
  size_t i = 0;
  view.OpenGLRenderStart();
  view.m_ptLastMouse = s.cursors[0];
  view.CheckOsnapSub(3);  // the pick index is built here
  int64_t snapped = 0;
  for (auto _ : state) {
    view.m_ptLastMouse = s.cursors[i++ % s.cursors.size()];
    view.CheckOsnapSub(3);
    snapped += view.m_ptOsnapMarker[0].x != -1 ? 1 : 0;
  }
  view.OpenGLRenderEnd();
  state.counters["snapped"] = static_cast<double>(snapped) / static_cast<double>(state.iterations());
}

void FlatEndPoints(benchmark::State& state) {
  SnapScene s(static_cast<int>(state.range(0)));
  CQzRenderWnd& view = *s.scene.view;
  // The view's matrices as a frame leaves them.
  GLint viewport[4];
  GLdouble model[16], projection[16];
  view.OpenGLRenderStart();
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  view.OpenGLRenderEnd();
  const CVector centre = s.scene.model->GetcbCenterVector(view.m_nViewIndex);
  std::vector<double> xyz;
  for (auto [key, value] : qz::Entries(s.scene.model->m_mapEtt)) {
    auto* member = dynamic_cast<CQzEttElement*>(static_cast<CQzEntityObj*>(value));
    if (member == nullptr) continue;
    for (const CVector& p : {member->GetPosStt(FALSE, FALSE) - centre, member->GetPosEnd(FALSE, FALSE) - centre}) {
      xyz.push_back(p.x);
      xyz.push_back(p.y);
      xyz.push_back(p.z);
    }
  }
  size_t i = 0;
  int found = 0;
  for (auto _ : state) {
    const CPoint at = s.cursors[i++ % s.cursors.size()];
    const CRect square(at.x - 10, at.y - 10, at.x + 10, at.y + 10);
    for (size_t k = 0; k < xyz.size(); k += 3) {
      GLdouble wx = 0, wy = 0, wz = 0;
      if (gluProject(xyz[k], xyz[k + 1], xyz[k + 2], model, projection, viewport, &wx, &wy, &wz) != GL_TRUE) continue;
      const CPoint screen(static_cast<int>(wx), static_cast<int>(2 * viewport[1] + viewport[3] - wy));
      if (square.PtInRect(screen)) ++found;
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["points"] = static_cast<double>(xyz.size() / 3);
}

std::vector<int64_t> Counts() {
  if (kSmoke) return {300};
  return {10000, 100000};
}

}  // namespace

BENCHMARK(FlatEndPoints)->ArgsProduct({Counts()})->Unit(benchmark::kMillisecond);
BENCHMARK(SnapTick)->ArgsProduct({Counts()})->Unit(benchmark::kMillisecond);
