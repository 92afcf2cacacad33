// One frame of a model of n members on 2n nodes (H sections, each member on
// two nodes of its own), in the host's 1024 x 768 view framed as the host's
// render frames it; the display lists built for every entity, with the heap
// they take; and a baseline frame: the same Render with each member's two
// lists swapped for lists of the same triangles and lines written here from
// one glBegin per mode (and the edge list's lighting switch), so that the
// passes, the state changes and everything else of the frame are the view's
// own. Goals: the frame of 10^4 members within 1.5 times the baseline, and
// at most 12 KB of display lists a member.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <cstdint>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "bench/HostScene.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/member/QzEttElement.h"
#include "geometry/PointArrayOps.h"
#include "platform/afx/MapEntries.h"
#include "platform/gl/OpenGL.h"

namespace {

const bool kSmoke = std::getenv("QZ_BENCH_SMOKE") != nullptr;

size_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

using FrameScene = qzbench::HostScene<>;

// The H body's quads (caps, then sides) as triangles with the quad's normal,
// and its edges, as the member's drawing has them.
void BaselineFace(const CVectorArray& s, const CVectorArray& e, const CVector& c) {
  const int caps[3][4] = {{5, 6, 7, 8}, {0, 1, 2, 11}, {3, 4, 9, 10}};
  auto quad = [&](const CVector& n, const CVector& a, const CVector& b, const CVector& d, const CVector& f) {
    glNormal3d(n.x, n.y, n.z);
    for (const CVector* p : {&a, &b, &d, &a, &d, &f}) glVertex3d(p->x - c.x, p->y - c.y, p->z - c.z);
  };
  glBegin(GL_TRIANGLES);
  for (const auto& t : caps) {
    quad(GetTriangleNormal(s.GetAt(t[0]), s.GetAt(t[1]), s.GetAt(t[3]), TRUE), s.GetAt(t[0]), s.GetAt(t[1]),
         s.GetAt(t[2]), s.GetAt(t[3]));
    quad(GetTriangleNormal(e.GetAt(t[0]), e.GetAt(t[1]), e.GetAt(t[3]), TRUE), e.GetAt(t[3]), e.GetAt(t[2]),
         e.GetAt(t[1]), e.GetAt(t[0]));
  }
  for (int i = 0; i < 12; ++i) {
    quad(GetTriangleNormal(s.GetAt(i), s.GetAt(i + 1), e.GetAt(i), TRUE), s.GetAt(i + 1), s.GetAt(i), e.GetAt(i),
         e.GetAt(i + 1));
  }
  glEnd();
}

void BaselineEdges(const CVectorArray& s, const CVectorArray& e, const CVector& c) {
  auto vertex = [&](const CVector& p) { glVertex3d(p.x - c.x, p.y - c.y, p.z - c.z); };
  const INT_PTR n = s.GetSize();
  glDisable(GL_LIGHTING);
  glBegin(GL_LINES);
  for (const CVectorArray* outline : {&s, &e}) {
    for (INT_PTR i = 0; i < n; ++i) vertex(outline->GetAt(i)), vertex(outline->GetAt((i + 1) % n));
  }
  for (INT_PTR i = 0; i < n; ++i) vertex(s.GetAt(i)), vertex(e.GetAt(i));
  glEnd();
  glEnable(GL_LIGHTING);
}

// Each member's baseline lists, swapped with its own by Swap.
struct BaselineLists {
  explicit BaselineLists(FrameScene& s) : scene(s) {
    const LONG view = s.view->m_nViewIndex;
    s.view->OpenGLRenderStart();
    const LONG saved = s.model->m_nCurView;
    s.model->m_nCurView = view;
    const CVector c = s.model->GetcbCenterVector(-1);
    for (auto [key, value] : qz::Entries(s.model->m_mapEtt)) {
      auto* member = dynamic_cast<CQzEttElement*>(static_cast<CQzEntityObj*>(value));
      if (member == nullptr) continue;
      const CVectorArray start = member->GetSectionVertexArr(TRUE), end = member->GetSectionVertexArr(FALSE);
      if (start.GetSize() < 13 || end.GetSize() < 13) continue;
      LONG face = static_cast<LONG>(glGenLists(2));
      glNewList(static_cast<GLuint>(face), GL_COMPILE);
      BaselineFace(start, end, c);
      glEndList();
      glNewList(static_cast<GLuint>(face + 1), GL_COMPILE);
      BaselineEdges(start, end, c);
      glEndList();
      lists.push_back({member, {face, face + 1}});
    }
    s.model->m_nCurView = saved;
    s.view->OpenGLRenderEnd();
  }
  void Swap() {
    const LONG view = scene.view->m_nViewIndex;
    for (auto& [member, ids] : lists) {
      std::swap(member->m_nCallList[view][CALL_LIST_FACE], ids[0]);
      std::swap(member->m_nCallList[view][CALL_LIST_LINE], ids[1]);
    }
  }
  FrameScene& scene;
  std::vector<std::pair<CQzEntityObj*, std::array<LONG, 2>>> lists;
};

// range(0) members; range(1) 1 for the baseline lists.
void Frame(benchmark::State& state) {
  FrameScene s(static_cast<int>(state.range(0)));
  s.view->CreateAllDataCallList(0, -1, 0);
  BaselineLists baseline(s);
  if (state.range(1) != 0) baseline.Swap();
  s.view->Render();
  for (auto _ : state) s.view->Render();
  if (state.range(1) != 0) baseline.Swap();
}

void BuildLists(benchmark::State& state) {
  FrameScene s(static_cast<int>(state.range(0)));
  s.view->Render();
  size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.view->RemoveAllDataCallList(-1);
    const size_t before = HeapInUse();
    state.ResumeTiming();
    s.view->CreateAllDataCallList(0, -1, 0);
    state.PauseTiming();
    bytes = HeapInUse() - before;
    state.ResumeTiming();
  }
  state.counters["KB/member"] = static_cast<double>(bytes) / 1024.0 / static_cast<double>(state.range(0));
}

// The member counts; the test command's smoke run (QZ_BENCH_SMOKE set) takes a small one.
std::vector<int64_t> Sizes(bool large) {
  if (kSmoke) return {100};
  if (large) return {1000, 10000, 100000};
  return {1000, 10000};
}

}  // namespace

BENCHMARK(Frame)->ArgsProduct({Sizes(false), {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BuildLists)->ArgsProduct({Sizes(true)})->Unit(benchmark::kMillisecond);
