// The member's seven object snaps over 10^4 H members for one cursor
// position; and the member's cut solid with 1, 10, 24 and 50 attached box
// holes: DrawSolid (loft, one Boolean cut with all holes, faces meshed and
// drawn) against the same work with the holes cut one after another, and
// against Open CASCADE's own multi-tool cut of the same boxes made here as
// prisms. Drawn into an off-screen context.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/HolePrisms.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/member/SolidCut.h"
#include "frame/plate/QzEttExtrudeSolid.h"
#include "tests/support/GlWindow.h"

namespace {

bool Smoke() { return std::getenv("QZ_BENCH_SMOKE") != nullptr; }

CQzSection* HSection() {
  auto* s = new CQzSection();
  s->SetSectionType(SECTION_HB);
  s->JW1 = 0.3;
  s->JW2 = 0.2;
  s->JW3 = 0.015;
  s->JW4 = 0.01;
  return s;
}

// A model drawn in one 256-pixel view whose window shows display x and y
// from 0 to 256 (metres), looking down -z.
struct MemberModel {
  MemberModel() : window(256, 256) {
    QZ_3DVIEW_OPTION& r = model.m_View[0];
    r.m_pRenderWnd = &window;
    r.m_hDC = window.dc;
    r.m_hRC = window.rc;
    ++model.m_nViewCount;
    model.m_nCurView = 0;
    model.m_View[0].m_rangeModel.Apply(CVector(0, 0, -1));
    model.m_View[0].m_rangeModel.Apply(CVector(256, 256, 1));
    model.OpenGLRenderStart(0, 0);
    glViewport(0, 0, 256, 256);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-128, 128, -128, 128, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    section = model.AddSection(HSection());
  }
  ~MemberModel() {
    model.OpenGLRenderEnd(0, 0);
    wglMakeCurrent(nullptr, nullptr);
  }
  CQzEttElement* Member(const CVector& a, const CVector& b) {
    auto* e = new CQzEttElement(&model);
    e->SetPosStt(a);
    e->SetPosEnd(b);
    e->SetSection(section, 0);
    e->CreateSection3D();
    model.AddEtt(e, 0, 0);
    return e;
  }
  qztest::GlWindow window;
  CQzEttManage model{0, 0};
  CQzSection* section = nullptr;
};

// 100 x 100 members 2 m long, 2.5 m apart, over the view (10 x 10 when smoke-run).
void Snaps(benchmark::State& state) {
  MemberModel mm;
  const int side = Smoke() ? 10 : 100;
  std::vector<CQzEttElement*> members;
  for (int i = 0; i < side; ++i) {
    for (int j = 0; j < side; ++j)
      members.push_back(mm.Member(CVector(2.5 * i, 2.5 * j, 0), CVector(2.5 * i + 2, 2.5 * j, 0)));
  }
  const HWND wnd = mm.window.hwnd;
  const CVector pick(1.1, 0.05, 10);
  for (auto _ : state) {
    CVector out;
    int first = 1;
    for (CQzEttElement* e : members) {
      e->GetOsnapEndPoint(pick, out, first);
      e->GetOsnapEndPointBound(pick, out, first);
      e->GetOsnapMidPoint(pick, out, first);
      e->GetOsnapNearPoint(pick, out, first, wnd);
      e->GetOsnapNearPointBound(pick, out, first, wnd);
      e->GetOsnapPerPoint(pick, out, first, CVector(1, 1, 0), wnd, 0, 0);
      e->GetOsnapCrossPoint(members.front(), pick, out, first);
    }
    benchmark::DoNotOptimize(out);
  }
  state.counters["members"] = static_cast<double>(members.size());
}

// An H member 10 m long with the holes in a row through its web, 50 mm wide.
struct MemberWithHoles {
  explicit MemberWithHoles(MemberModel& mm, int holes) : mm(mm) {
    member = mm.Member(CVector(0, 0, 0), CVector(10, 0, 0));
    for (int i = 0; i < holes; ++i) {
      const double x = 0.1 + 0.19 * i;
      CVectorArray rect;
      for (const CVector& p :
           {CVector(x, -1, -0.05), CVector(x + 0.05, -1, -0.05), CVector(x + 0.05, 1, -0.05), CVector(x, 1, -0.05)})
        rect.Add(p);
      outlines.push_back(rect);
      auto* hole = new CQzEttExtrudeSolid(rect, CVector(0, 0, 0.1));
      hole->m_pManage = &mm.model;
      mm.model.AddEtt(hole, 0, 0);
      member->AttachHole(hole);
    }
  }
  std::vector<TopoDS_Shape> Tools() {
    std::vector<TopoDS_Shape> tools;
    for (INT_PTR i = 0; i < member->m_arrHole.GetSize(); ++i)
      tools.push_back(
          mm.model.GetEtt(static_cast<DWORD>(*static_cast<int32_t*>(member->m_arrHole.GetAt(i))))->GetSolidSection());
    return tools;
  }
  MemberModel& mm;
  CQzEttElement* member = nullptr;
  std::vector<CVectorArray> outlines;
};

void DrawSolidOneCut(benchmark::State& state) {
  MemberModel mm;
  MemberWithHoles m(mm, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    m.member->m_bSolidBuilt = 0;
    benchmark::DoNotOptimize(m.member->DrawSolid(CALL_LIST_FACE, 0, 0));
  }
  state.counters["faces"] = m.member->GetFaceSize();
}

// DrawSolid's steps with the one-by-one cut.
void DrawSolidOneByOne(benchmark::State& state) {
  MemberModel mm;
  MemberWithHoles m(mm, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    m.member->RemoveAll();
    const TopoDS_Shape solid = m.member->GetSolidSection();
    m.member->SetTopoDS_Shape(qz::CutSolid(solid, m.Tools(), true));
    m.member->ExcuteMain(CALL_LIST_FACE, 0, 0);
  }
  state.counters["faces"] = m.member->GetFaceSize();
}

// DrawSolid's steps with Open CASCADE's multi-tool cut of prisms made here.
void DrawSolidOccCut(benchmark::State& state) {
  MemberModel mm;
  MemberWithHoles m(mm, static_cast<int>(state.range(0)));
  const std::vector<TopoDS_Shape> prisms = qzbench::Prisms(m.outlines, CVector(0, 0, 0.1));
  for (auto _ : state) {
    m.member->RemoveAll();
    m.member->SetTopoDS_Shape(qz::CutByAllTools(m.member->GetSolidSection(), prisms));
    m.member->ExcuteMain(CALL_LIST_FACE, 0, 0);
  }
  state.counters["faces"] = m.member->GetFaceSize();
}

std::vector<int64_t> HoleCounts() {
  if (Smoke()) return {1};
  return {1, 10, 24, 50};
}

}  // namespace

BENCHMARK(Snaps)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawSolidOneCut)->ArgsProduct({HoleCounts()})->Unit(benchmark::kMillisecond);
BENCHMARK(DrawSolidOneByOne)->ArgsProduct({HoleCounts()})->Unit(benchmark::kMillisecond);
BENCHMARK(DrawSolidOccCut)->ArgsProduct({HoleCounts()})->Unit(benchmark::kMillisecond);
