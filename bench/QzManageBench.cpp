// Saving and loading a model document of n members on n nodes with 10^3
// sections, through a memory file and through a real file, against the
// same bytes written with one CFile::Write and read with one Read. The
// goal: each within twice the raw figure, with a flat cost per entity from
// 10^4 to 10^5.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/MemFile.h"
#include "render/document/QzManage.h"

namespace {

constexpr int kSections = 1000;

std::unique_ptr<CQzManage> MakeModel(int n) {
  auto model = std::make_unique<CQzManage>(0, 0, 0);
  for (int i = 0; i < kSections; ++i) {
    CString name;
    name.Format("H-%dX%d", 100 + i, 50 + i % 7);
    model->AddSection(name);
  }
  std::vector<CQzEttJoint*> joints;
  joints.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    auto* j = new CQzEttJoint(i + 1, CVector(i % 100 * 6.0, i / 100 * 6.0, 0.0));
    model->AddEtt(j, 0, 0);
    joints.push_back(j);
  }
  for (int i = 0; i < n; ++i) {
    auto* e = new CQzEttElement(i + 1, joints[static_cast<size_t>(i)], joints[static_cast<size_t>((i + 1) % n)]);
    e->m_pManage = model.get();
    e->SetSection(static_cast<CQzSection*>(model->m_arrSection.GetAt((i * 7919) % kSections)), 0);
    model->AddEtt(e, 0, 0);
  }
  return model;
}

std::vector<BYTE> Save(CQzManage& model) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store, 4096);
    model.Serialize(ar, 0);
  }
  std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

std::string ScratchPath() { return "/tmp/qz-manage-bench-" + std::to_string(getpid()) + ".model"; }

const int kSmall = std::getenv("QZ_BENCH_SMOKE") != nullptr ? 1000 : 10000;

// range(1): 0 memory file, 1 real file.
void SaveDocument(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto model = MakeModel(n);
  const std::string path = ScratchPath();
  for (auto _ : state) {
    if (state.range(1) == 0) {
      CMemFile file(1 << 20);
      CArchive ar(&file, CArchive::store, 4096);
      model->Serialize(ar, 0);
      ar.Close();
      benchmark::DoNotOptimize(file.GetLength());
    } else {
      CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
      CArchive ar(&file, CArchive::store, 4096);
      model->Serialize(ar, 0);
      ar.Close();
    }
  }
  unlink(path.c_str());
  state.SetItemsProcessed(state.iterations() * 2 * n);
}

void LoadDocument(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<BYTE> bytes = Save(*MakeModel(n));
  const std::string path = ScratchPath();
  {
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  }
  for (auto _ : state) {
    // Into a new document: freeing the model read before is not loading.
    state.PauseTiming();
    auto model = std::make_unique<CQzManage>(0, 0, 0);
    state.ResumeTiming();
    if (state.range(1) == 0) {
      CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
      CArchive ar(&file, CArchive::load, 4096);
      model->Serialize(ar);
    } else {
      CFile file(path.c_str(), CFile::modeRead);
      CArchive ar(&file, CArchive::load, 4096);
      model->Serialize(ar);
    }
    state.PauseTiming();
    model.reset();
    state.ResumeTiming();
  }
  unlink(path.c_str());
  state.SetItemsProcessed(state.iterations() * 2 * n);
}

// The raw figure: the document's bytes in one Write and one Read.
void RawBytes(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<BYTE> bytes = Save(*MakeModel(n));
  std::vector<BYTE> back(bytes.size());
  const std::string path = ScratchPath();
  for (auto _ : state) {
    if (state.range(1) == 0) {
      CMemFile file(1 << 20);
      file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
      file.SeekToBegin();
      benchmark::DoNotOptimize(file.Read(back.data(), static_cast<UINT>(back.size())));
    } else {
      {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
      }
      CFile file(path.c_str(), CFile::modeRead);
      benchmark::DoNotOptimize(file.Read(back.data(), static_cast<UINT>(back.size())));
    }
  }
  unlink(path.c_str());
  state.SetItemsProcessed(state.iterations() * 2 * n);
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

// Appending a changed-model file of m modified members (range(1)) into a
// model of n members on n nodes (range(0)), through a real file. The
// members update in place, so one receiving model serves every run.
void AppendChangedModel(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int modified = static_cast<int>(state.range(1));
  const std::string path = ScratchPath();
  {
    auto editing = MakeModel(n);
    int marked = 0;
    for (auto [handle, value] : qz::Entries(editing->m_mapEtt)) {
      auto* e = static_cast<CQzEntityObj*>(value);
      e->m_bNew = FALSE;
      if (e->is(ENT_ELEMENT) && marked < modified) {
        e->m_bModify = TRUE;
        e->m_vDrawColor = CVector(0.5, 0.5, 0.5);
        ++marked;
      }
    }
    editing->SaveChangedModel(path.c_str());
  }
  auto model = MakeModel(n);
  for (auto _ : state) model->AppendChangedModel(path.c_str());
  unlink(path.c_str());
  state.SetItemsProcessed(state.iterations() * modified);
}

BENCHMARK(SaveDocument)->ArgsProduct({{kSmall, kSmall * 10}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(LoadDocument)->ArgsProduct({{kSmall, kSmall * 10}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(RawBytes)->ArgsProduct({{kSmall, kSmall * 10}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(AppendChangedModel)->Args({kSmall, kSmall})->Args({kSmall * 10, kSmall})->Unit(benchmark::kMillisecond);

}  // namespace
