// Making, saving and loading a model document of n members, each on two
// nodes of its own (AddBeam), on ten sections, against baselines in the
// same run:
//   - RawWrite / RawRead: the document's bytes written with one
//     CFile::Write, read with one Read, through a memory file (second
//     argument 0) and through a real file (1);
//   - RawReadConstruct: the raw read plus constructing as many empty
//     entities as the document holds (what a load cannot do without).
// Goals: a save within 2x of the raw write, a load within 2x of the raw
// read with construction, both on a real file at 10^5 members; per member,
// making, saving and loading at 10^5 within 1.2x of 10^4.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/MemFile.h"
#include "render/document/QzManage.h"

namespace {

constexpr int kSections = 10;
constexpr int kMemoryFile = 0;

void AddSections(CQzManage& model) {
  for (int i = 0; i < kSections; ++i) {
    CString name;
    name.Format("H-%dX%d", 200 + 50 * i, 100 + 25 * i);
    model.AddSection(name);
  }
}

// n members in rows of 300, every member on two new nodes.
void AddMembers(CQzManage& model, int n) {
  for (int i = 0; i < n; ++i) {
    const double x = (i % 300) * 6.0;
    const double y = (i / 300) * 6.0;
    model.AddBeam(-1, i % 5, CVector(x, y, 0.0), CVector(x + 5.0, y, 0.5 * (i % 3)), CDPoint(0.0, 1.0), i % kSections,
                  "FRAME/LEVEL-1");
  }
}

std::unique_ptr<CQzManage> MakeModel(int n) {
  auto model = std::make_unique<CQzManage>(0, 0, 0);
  AddSections(*model);
  AddMembers(*model, n);
  return model;
}

std::vector<BYTE> Save(CQzManage& model) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store, CQzManage::kArchiveBufferSize);
    model.Serialize(ar, 0);
  }
  std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

// The document of n members, made once per size.
const std::vector<BYTE>& DocumentBytes(int n) {
  static std::vector<std::pair<int, std::vector<BYTE>>> made;
  for (const auto& [size, bytes] : made) {
    if (size == n) return bytes;
  }
  made.emplace_back(n, Save(*MakeModel(n)));
  return made.back().second;
}

std::string ScratchPath() { return "/tmp/qz-manage-bench-" + std::to_string(getpid()) + ".model"; }

void WriteFile(const std::string& path, const std::vector<BYTE>& bytes) {
  CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

const int kSmall = std::getenv("QZ_BENCH_SMOKE") != nullptr ? 1000 : 10000;

// Items are members: 1 / items_per_second is the time per member.
void PerMember(benchmark::State& state, int n) { state.SetItemsProcessed(state.iterations() * n); }

void MakeDocument(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto model = std::make_unique<CQzManage>(0, 0, 0);
    AddSections(*model);
    state.ResumeTiming();
    AddMembers(*model, n);
    state.PauseTiming();
    model.reset();
    state.ResumeTiming();
  }
  PerMember(state, n);
}

void SaveDocument(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto model = MakeModel(n);
  const std::string path = ScratchPath();
  for (auto _ : state) {
    if (state.range(1) == kMemoryFile) {
      CMemFile file(1 << 20);
      CArchive ar(&file, CArchive::store, CQzManage::kArchiveBufferSize);
      model->Serialize(ar, 0);
      ar.Close();
      benchmark::DoNotOptimize(file.GetLength());
    } else {
      CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
      CArchive ar(&file, CArchive::store, CQzManage::kArchiveBufferSize);
      model->Serialize(ar, 0);
      ar.Close();
    }
  }
  unlink(path.c_str());
  PerMember(state, n);
}

void LoadDocument(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<BYTE>& bytes = DocumentBytes(n);
  const std::string path = ScratchPath();
  WriteFile(path, bytes);
  for (auto _ : state) {
    // Into a new document: freeing the model read before is not loading.
    state.PauseTiming();
    auto model = std::make_unique<CQzManage>(0, 0, 0);
    state.ResumeTiming();
    if (state.range(1) == kMemoryFile) {
      CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
      CArchive ar(&file, CArchive::load, CQzManage::kArchiveBufferSize);
      model->Serialize(ar);
    } else {
      CFile file(path.c_str(), CFile::modeRead);
      CArchive ar(&file, CArchive::load, CQzManage::kArchiveBufferSize);
      model->Serialize(ar);
    }
    state.PauseTiming();
    if (model->GetCountAllEtt() != 3 * n) state.SkipWithError("entities lost");
    model.reset();
    state.ResumeTiming();
  }
  unlink(path.c_str());
  PerMember(state, n);
}

void RawWrite(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<BYTE>& bytes = DocumentBytes(n);
  const std::string path = ScratchPath();
  for (auto _ : state) {
    if (state.range(1) == kMemoryFile) {
      CMemFile file(1 << 20);
      file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
      benchmark::DoNotOptimize(file.GetLength());
    } else {
      WriteFile(path, bytes);
    }
  }
  unlink(path.c_str());
  PerMember(state, n);
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

// One read of the whole document into a buffer; with construct, as many
// empty entities as the document holds are made too (freed untimed).
void ReadRaw(benchmark::State& state, bool construct) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<BYTE>& bytes = DocumentBytes(n);
  std::vector<BYTE> back(bytes.size());
  const std::string path = ScratchPath();
  WriteFile(path, bytes);
  CQzManage factory(0, 0, 0);
  std::vector<CQzEntityObj*> made;
  made.reserve(static_cast<size_t>(3 * n));
  for (auto _ : state) {
    if (state.range(1) == kMemoryFile) {
      CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
      benchmark::DoNotOptimize(file.Read(back.data(), static_cast<UINT>(back.size())));
    } else {
      CFile file(path.c_str(), CFile::modeRead);
      benchmark::DoNotOptimize(file.Read(back.data(), static_cast<UINT>(back.size())));
    }
    if (!construct) continue;
    for (int i = 0; i < n; ++i) {
      made.push_back(factory.CreateEntityObj(ENT_JOINT));
      made.push_back(factory.CreateEntityObj(ENT_JOINT));
      made.push_back(factory.CreateEntityObj(ENT_ELEMENT));
    }
    state.PauseTiming();
    for (CQzEntityObj* e : made) delete e;
    made.clear();
    state.ResumeTiming();
  }
  unlink(path.c_str());
  PerMember(state, n);
}

void RawRead(benchmark::State& state) { ReadRaw(state, false); }
void RawReadConstruct(benchmark::State& state) { ReadRaw(state, true); }

// Appending a changed-model file of m modified members (range(1)) into a
// model of n members (range(0)), through a real file. The members update
// in place, so one receiving model serves every run.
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

const std::vector<int64_t> kFiles = {kMemoryFile, 1};

BENCHMARK(MakeDocument)->Arg(kSmall)->Arg(kSmall * 10)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveDocument)->ArgsProduct({{kSmall, kSmall * 10}, kFiles})->Unit(benchmark::kMillisecond);
BENCHMARK(RawWrite)->ArgsProduct({{kSmall, kSmall * 10}, kFiles})->Unit(benchmark::kMillisecond);
BENCHMARK(LoadDocument)->ArgsProduct({{kSmall, kSmall * 10}, kFiles})->Unit(benchmark::kMillisecond);
BENCHMARK(RawRead)->ArgsProduct({{kSmall, kSmall * 10}, kFiles})->Unit(benchmark::kMillisecond);
BENCHMARK(RawReadConstruct)->ArgsProduct({{kSmall, kSmall * 10}, kFiles})->Unit(benchmark::kMillisecond);
BENCHMARK(AppendChangedModel)->Args({kSmall, kSmall})->Args({kSmall * 10, kSmall})->Unit(benchmark::kMillisecond);

}  // namespace
