// Point picking through the pick index against the selection-buffer pass
// of the same scene (members of 30 triangles each on a grid, a top view of
// all of them), the same points and pick sizes; a pick right after one
// entity's lists were rebuilt; building the index for the whole model; and
// a window over about 1 % of a model of members against the full walk.
//
// Then the same in the host's view of n real members on 2n nodes
// (bench/HostScene.h), 10^4 and 10^5: the first pick (the index built for
// the whole model, then the pick) against one pick of the full
// selection-buffer pass, a warm pick, a pick right after one member's lists
// were rebuilt, with the hit records each pick confirms and the cost per
// record. Goals: the first pick at 10^5 within half the full pass; after a
// rebuild within twice a warm pick; per record at 10^5 within twice 10^4.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "bench/HostScene.h"
#include "frame/entity/CubeRange.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/DC.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/Wnd.h"
#include "platform/gl/OpenGL.h"
#include "render/view/PickIndex.h"
#include "render/view/QzRenderWnd.h"

namespace {

const bool kSmoke = std::getenv("QZ_BENCH_SMOKE") != nullptr;
const int kSmall = kSmoke ? 1000 : 10000;
const int kW = 800;
const int kH = 600;

// A member's faces: a box of 12 triangles plus a fan of 18 on its top.
class MeshEntity : public CQzEntityObj {
 public:
  MeshEntity(CQzEttManage* m, double x, double y) : CQzEntityObj(m), m_x(x), m_y(y) { m_nEttType = ENT_ELEMENT; }
  void GetRange(CCubeRange& range) override {
    range.Apply(CVector(m_x, m_y, 0));
    range.Apply(CVector(m_x + 0.8, m_y + 0.8, 0.8));
  }
  BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT, LONG view) override {
    if (type != CALL_LIST_FACE || !BeginCallList(type, view)) return TRUE;
    glBegin(GL_TRIANGLES);
    const double s = 0.8;
    const double c[8][3] = {{0, 0, 0}, {s, 0, 0}, {s, s, 0}, {0, s, 0}, {0, 0, s}, {s, 0, s}, {s, s, s}, {0, s, s}};
    const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    auto v = [&](int i) { glVertex3d(m_x + c[i][0], m_y + c[i][1], c[i][2]); };
    for (const auto& f : faces) {
      v(f[0]), v(f[1]), v(f[2]);
      v(f[0]), v(f[2]), v(f[3]);
    }
    for (int k = 0; k < 18; ++k) {
      const double a0 = k * 6.283185307179586 / 18, a1 = (k + 1) * 6.283185307179586 / 18;
      glVertex3d(m_x + s / 2, m_y + s / 2, s * 1.01);
      glVertex3d(m_x + s / 2 + 0.3 * std::cos(a0), m_y + s / 2 + 0.3 * std::sin(a0), s * 1.01);
      glVertex3d(m_x + s / 2 + 0.3 * std::cos(a1), m_y + s / 2 + 0.3 * std::sin(a1), s * 1.01);
    }
    glEnd();
    EndCallList(type, view);
    return TRUE;
  }
  double m_x, m_y;
};

class BenchView : public CQzRenderWnd {
 public:
  using CQzRenderWnd::SelectionPointFast;
  using CQzRenderWnd::SelectionRectFast;
  using CQzRenderWnd::IsRectCandidate;
  using CQzRenderWnd::SetClippingVolume;
};

// A model of n entities on a square grid, its view framing all of them.
struct Scene {
  explicit Scene(int n, bool members = false) {
    window.Create("View", "", WS_CHILD, RECT{0, 0, kW, kH}, nullptr, 0);
    model = new CQzEttManage(0, 0);
    model->SetOption(0, 12);
    model->SetOption(0, 13);
    view = std::make_unique<BenchView>();
    view->m_pManage = model;
    auto* dc = new CClientDC(&window);
    if (!view->InitializeOpenGL(window.m_hWnd, dc)) delete dc;
    side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    for (int i = 0; i < n; ++i) {
      const double x = (i % side) * 1.0, y = (i / side) * 1.0;
      CQzEntityObj* e = nullptr;
      if (members) {
        // Members without a section: their axis line only.
        auto* member = new CQzEttElement(model);
        member->SetPosStt(CVector(x, y, 0.0));
        member->SetPosEnd(CVector(x + 0.6, y + 0.3, 0.0));
        e = member;
      } else {
        e = new MeshEntity(model, x, y);
      }
      model->AddEtt(e, 0, 0);
    }
    view->m_dRotateX = view->m_dRotateY = view->m_dRotateZ = 0.0;
    view->SetSize(kW, kH);
    const double p = side * 1.0 / kH;
    view->m_dOrthoLeft = -0.1;
    view->m_dOrthoRight = -0.1 + kW * p;
    view->m_dOrthoBottom = -0.1;
    view->m_dOrthoTop = -0.1 + kH * p;
    view->OpenGLRenderStart();
    view->SetClippingVolume(0);
    view->OpenGLRenderEnd();
    view->CreateAllDataCallList(0, -1, 0);
    view->Render();
    std::mt19937 rng(7);
    for (int i = 0; i < 64; ++i) points.emplace_back(static_cast<int>(rng() % kW), static_cast<int>(rng() % kH));
  }
  CWnd window;
  CQzEttManage* model;  // the view deletes it
  std::unique_ptr<BenchView> view;
  std::vector<CPoint> points;
  int side = 0;
};

// range(0) entities, range(1) maxHits (the candidates are made as the
// view does; only the pass differs).
void PickSelectionBuffer(benchmark::State& state) {
  Scene s(static_cast<int>(state.range(0)));
  CMapPtrToPtr target;
  size_t i = 0;
  s.view->OpenGLRenderStart();
  for (auto _ : state) {
    s.view->SelectionPointReady(s.points[i++ % s.points.size()], CSize(10, 10), 1, 0, 0);
    benchmark::DoNotOptimize(glRenderMode(GL_RENDER));
  }
  s.view->OpenGLRenderEnd();
}

void PickIndexed(benchmark::State& state) {
  Scene s(static_cast<int>(state.range(0)));
  CMapPtrToPtr target;
  size_t i = 0;
  s.view->OpenGLRenderStart();
  s.view->SelectionPoint(s.points[0], CSize(10, 10), state.range(1), 0, &target, 1, 0, 0, 0);  // builds the index
  for (auto _ : state) {
    s.view->SelectionPoint(s.points[i++ % s.points.size()], CSize(10, 10), state.range(1), 0, &target, 1, 0, 0, 0);
  }
  s.view->OpenGLRenderEnd();
}

void PickAfterOneRebuild(benchmark::State& state) {
  Scene s(static_cast<int>(state.range(0)));
  CMapPtrToPtr target;
  std::vector<CQzEntityObj*> all;
  for (auto [key, value] : qz::Entries(s.model->m_mapEtt)) all.push_back(static_cast<CQzEntityObj*>(value));
  size_t i = 0;
  s.view->OpenGLRenderStart();
  s.view->SelectionPoint(s.points[0], CSize(10, 10), 1, 0, &target, 1, 0, 0, 0);
  for (auto _ : state) {
    all[(i * 7919) % all.size()]->RecreateCallList(s.view->m_nViewIndex);
    s.view->SelectionPoint(s.points[i++ % s.points.size()], CSize(10, 10), 1, 0, &target, 1, 0, 0, 0);
  }
  s.view->OpenGLRenderEnd();
}

void BuildIndex(benchmark::State& state) {
  Scene s(static_cast<int>(state.range(0)));
  qz::PickIndex index(*s.view);
  s.view->OpenGLRenderStart();
  for (auto _ : state) {
    index.Invalidate();
    index.Update();
  }
  s.view->OpenGLRenderEnd();
  state.counters["entities"] = index.GetSize();
}

// A window over about 1 % of a model of members: the full walk, then the index.
void WindowWalk(benchmark::State& state) {
  Scene s(static_cast<int>(state.range(0)), true);
  // The model fills a square of kH pixels.
  const int w = kH / 10;
  const CPoint p1(kH / 3, kH / 3), p2(kH / 3 + w, kH / 3 + w);
  CRect rect(p1, p2);
  s.view->OpenGLRenderStart();
  std::vector<CQzEntityObj*> tested;
  s.view->SelectionRectFast(rect, p1, p2, 1, tested);  // builds the index
  size_t found = 0;
  for (auto _ : state) {
    found = 0;
    if (state.range(1) != 0) {
      s.view->SelectionRectFast(rect, p1, p2, 1, tested);
    } else {
      tested.clear();
      for (auto [key, value] : qz::Entries(s.model->m_mapEtt)) tested.push_back(static_cast<CQzEntityObj*>(value));
    }
    for (CQzEntityObj* e : tested) found += s.view->IsRectCandidate(e, rect, p1, p2, 1) ? 1 : 0;
  }
  s.view->OpenGLRenderEnd();
  state.counters["found"] = static_cast<double>(found);
}

class HostPickView : public CQzRenderWnd {
 public:
  using CQzRenderWnd::SelectionPointFast;
};

// The host's scene with its lists built and a frame drawn, and random pick points.
struct MemberPicks {
  explicit MemberPicks(int n) : scene(n) {
    scene.view->CreateAllDataCallList(0, -1, 0);
    scene.view->Render();
    std::mt19937 rng(11);
    for (int i = 0; i < 64; ++i)
      points.emplace_back(static_cast<int>(rng() % qzbench::kHostWidth), static_cast<int>(rng() % qzbench::kHostHeight));
  }
  // One pick through the index (as SelectionPoint makes it); its records.
  int Pick(const CPoint& at) {
    int hits = 0;
    scene.view->SelectionPointFast(at, CSize(10, 10), 0, 0, &hits);
    return hits;
  }
  qzbench::HostScene<HostPickView> scene;
  std::vector<CPoint> points;
};

void Records(benchmark::State& state, int64_t records) {
  state.counters["records/pick"] = static_cast<double>(records) / static_cast<double>(state.iterations());
  state.counters["per_record"] =
      benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void MemberFullPass(benchmark::State& state) {
  MemberPicks m(static_cast<int>(state.range(0)));
  size_t i = 0;
  int64_t records = 0;
  m.scene.view->OpenGLRenderStart();
  for (auto _ : state) {
    m.scene.view->SelectionPointReady(m.points[i++ % m.points.size()], CSize(10, 10), 1, 0, 0);
    records += glRenderMode(GL_RENDER);
  }
  m.scene.view->OpenGLRenderEnd();
  Records(state, records);
}

// Picks at the points in turn, each after before(i) (untimed when paused);
// the records counted.
template <class Before>
void PickInTurn(benchmark::State& state, MemberPicks& m, bool paused, Before before) {
  size_t i = 0;
  int64_t records = 0;
  m.scene.view->OpenGLRenderStart();
  m.Pick(m.points[0]);  // the index is built here
  for (auto _ : state) {
    if (paused) state.PauseTiming();
    before(i);
    if (paused) state.ResumeTiming();
    records += m.Pick(m.points[i++ % m.points.size()]);
  }
  m.scene.view->OpenGLRenderEnd();
  Records(state, records);
}

void MemberFirstPick(benchmark::State& state) {
  MemberPicks m(static_cast<int>(state.range(0)));
  // The index is built again for the whole model before every pick.
  PickInTurn(state, m, false, [&](size_t) { m.scene.model->SetPickOutOfDateAll(); });
}

void MemberWarmPick(benchmark::State& state) {
  MemberPicks m(static_cast<int>(state.range(0)));
  PickInTurn(state, m, false, [](size_t) {});
}

void MemberPickAfterRebuild(benchmark::State& state) {
  MemberPicks m(static_cast<int>(state.range(0)));
  std::vector<CQzEntityObj*> members;
  for (auto [key, value] : qz::Entries(m.scene.model->m_mapEtt)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    if (e->m_nEttType == ENT_ELEMENT) members.push_back(e);
  }
  // The rebuild itself (its lists compiled) is not the pick's cost.
  PickInTurn(state, m, true,
             [&](size_t i) { members[(i * 7919) % members.size()]->RecreateCallList(m.scene.view->m_nViewIndex); });
}

std::vector<int64_t> MemberCounts() {
  if (kSmoke) return {300};
  return {10000, 100000};
}

}  // namespace

BENCHMARK(MemberFullPass)->ArgsProduct({MemberCounts()})->Unit(benchmark::kMillisecond);
BENCHMARK(MemberFirstPick)->ArgsProduct({MemberCounts()})->Unit(benchmark::kMillisecond);
BENCHMARK(MemberWarmPick)->ArgsProduct({MemberCounts()})->Unit(benchmark::kMicrosecond);
BENCHMARK(MemberPickAfterRebuild)->ArgsProduct({MemberCounts()})->Unit(benchmark::kMicrosecond);
BENCHMARK(PickSelectionBuffer)->ArgsProduct({{kSmall}, {1}})->Unit(benchmark::kMillisecond);
BENCHMARK(PickIndexed)->ArgsProduct({{kSmall, kSmall * 10}, {1, 3}})->Unit(benchmark::kMicrosecond);
BENCHMARK(PickAfterOneRebuild)->ArgsProduct({{kSmall}, {1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildIndex)->Arg(kSmall)->Arg(kSmall * 10)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowWalk)->ArgsProduct({{kSmall * 10}, {0, 1}})->Unit(benchmark::kMicrosecond);
