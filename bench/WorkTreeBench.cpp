// The analysis-model tree: filling a tree control from n joints and n
// members should cost about the same per entity at 10^4 and 10^5 (at most
// 1.5 times), as should appending n children under one item of the control
// alone, the baseline of the insertion work. Compare items per second
// between the sizes of one run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/Controls.h"

namespace {

// A parent window with a tree control in it.
struct TreeWindow {
  TreeWindow() {
    parent.CreateEx(0, "Dialog", "", WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0);
    tree.Create(WS_VISIBLE, RECT{0, 0, 200, 150}, &parent, 1);
  }
  ~TreeWindow() { parent.DestroyWindow(); }
  CWnd parent;
  CTreeCtrl tree;
};

// n joints along x, every tenth one restrained, and n members between
// neighbours (the last one closing the row), every fifth one with an end offset.
void Fill(CQzEttManage& model, int n) {
  std::vector<CQzEttJoint*> joints;
  joints.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    auto* joint = new CQzEttJoint(i + 1, i * 1.5, 0.0, 0.0);
    if (i % 10 == 0) joint->SetSupportType(1, "");
    model.AddEtt(joint, 0, 0);
    joints.push_back(joint);
  }
  for (int i = 0; i < n; ++i) {
    auto* member = new CQzEttElement(&model);
    member->m_nIndex = i + 1;
    member->SetJointStt(joints[static_cast<size_t>(i)]);
    member->SetJointEnd(joints[static_cast<size_t>((i + 1) % n)]);
    if (i % 5 == 0) member->m_dRidgedOffsetStt = 0.1;
    model.AddEtt(member, 0, 0);
  }
}

void CreateWorkTree(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CQzEttManage model(0, 0);
  Fill(model, n);
  TreeWindow window;
  for (auto _ : state) {
    model.CreateWorkTree(window.tree);
    state.PauseTiming();
    if (window.tree.GetCount() < static_cast<UINT>(2 * n)) state.SkipWithError("items missing");
    window.tree.DeleteAllItems();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void AppendChildren(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TreeWindow window;
  for (auto _ : state) {
    HTREEITEM parent = window.tree.InsertItem("Nodes");
    for (int i = 0; i < n; ++i) window.tree.InsertItem("child", 0, 0, parent, TVI_LAST);
    state.PauseTiming();
    if (window.tree.GetCount() != static_cast<UINT>(n + 1)) state.SkipWithError("children missing");
    window.tree.DeleteAllItems();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// The sizes; the test command's smoke run (QZ_BENCH_SMOKE set) takes the smallest.
std::vector<int64_t> Sizes() {
  if (std::getenv("QZ_BENCH_SMOKE") != nullptr) return {10000};
  return {10000, 100000};
}

}  // namespace

BENCHMARK(CreateWorkTree)->ArgsProduct({Sizes()})->Unit(benchmark::kMillisecond);
BENCHMARK(AppendChildren)->ArgsProduct({Sizes()})->Unit(benchmark::kMillisecond);
