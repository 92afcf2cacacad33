// Loading 3D Studio files of one mesh of n vertices (10^4 and 6 x 10^4, near
// the format's 16-bit limit) with a face per three vertices and a material
// group over every face. The reader makes one pass over the file and a group
// walks the material list once, so the time per vertex at 6 x 10^4 stays
// within 1.5 times that at 10^4 (compare the items-per-second figures).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/exchange/drawing/Qz3DSFileManage.h"
#include "frame/exchange/drawing/QzEtt3DSObject.h"
#include "tests/support/StudioChunks.h"

namespace {

struct Files {
  std::map<int, std::string> paths;
  ~Files() {
    for (const auto& file : paths) std::filesystem::remove(file.second);
  }
};

const std::string& FileOf(int vertices) {
  static Files files;
  std::string& path = files.paths[vertices];
  if (!path.empty()) return path;
  path = (std::filesystem::temp_directory_path() /
          ("qzstudiobench-" + std::to_string(getpid()) + "-" + std::to_string(vertices) + ".3ds"))
             .string();
  std::vector<qztest::Vertex> points(static_cast<size_t>(vertices));
  std::vector<qztest::Face> faces;
  std::vector<uint16_t> all;
  for (int i = 0; i < vertices; ++i) points[static_cast<size_t>(i)] = {i * 0.5f, (i % 100) * 0.25f, (i % 7) * 1.0f};
  for (int i = 0; i + 2 < vertices; i += 3) {
    all.push_back(static_cast<uint16_t>(faces.size()));
    faces.push_back({static_cast<uint16_t>(i), static_cast<uint16_t>(i + 1), static_cast<uint16_t>(i + 2)});
  }
  std::vector<qztest::StudioChunk> editor;
  for (int m = 0; m < 8; ++m) editor.push_back(qztest::Material("M" + std::to_string(m), 0.5f, 0.5f, 0.5f));
  editor.push_back(qztest::MeshObject("Mesh", qztest::Vertices(points),
                                      qztest::Faces(faces).Add(qztest::MaterialGroup("M7", all))));
  std::ofstream(path, std::ios::binary) << qztest::StudioFile(editor);
  return path;
}

void Load(benchmark::State& state) {
  const int vertices = static_cast<int>(state.range(0));
  std::string path = FileOf(vertices);
  char name[] = "";
  for (auto _ : state) {
    CQz3DSFileManage reader;
    float box[6], colour[3];
    std::unique_ptr<CQzEtt3DSObject> root(reader.Load3dsFile(nullptr, name, path.data(), &box[0], &box[1], &box[2],
                                                             &box[3], &box[4], &box[5], &colour[0], &colour[1],
                                                             &colour[2]));
    if (root == nullptr || root->m_pNext == nullptr || root->m_pNext->GetVerticesNum() != vertices) {
      state.SkipWithError("the file was not read");
      break;
    }
    benchmark::DoNotOptimize(root->m_pNext->m_pVertices);
  }
  state.SetItemsProcessed(state.iterations() * vertices);
}

}  // namespace

BENCHMARK(Load)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);
