// Every input the fuzzers were seeded with or stopped on goes once more
// through the same entry, in the normal and the sanitizer builds: the seeds
// as the generator makes them now, every file of tests/fuzz/corpus/<target>/
// (seeds and the inputs of faults mended) and every crash scripts/fuzz kept
// in tests/fuzz/crashes/<target>/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzTargetTable.h"

namespace qzfuzz {

// gtest names a target by its name, not its bytes.
void PrintTo(const Target& target, std::ostream* os) { *os << target.name; }

}  // namespace qzfuzz

namespace {

namespace fs = std::filesystem;

const fs::path kFuzzDir = QZ_FUZZ_DIR;

std::vector<fs::path> FilesIn(const fs::path& dir) {
  std::vector<fs::path> files;
  if (!fs::is_directory(dir)) return files;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.is_regular_file() && e.path().filename().string()[0] != '.') files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

qzfuzz::Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return qzfuzz::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FuzzReplay : public testing::TestWithParam<qzfuzz::Target> {};

TEST_P(FuzzReplay, SeedsCorpusAndKeptCrashesLoadCleanly) {
  const qzfuzz::Target& target = GetParam();
  qzfuzz::SeedWriter seeds;
  target.seeds(seeds);
  ASSERT_FALSE(seeds.Seeds().empty());
  for (const auto& seed : seeds.Seeds()) {
    SCOPED_TRACE("seed " + seed.name);
    EXPECT_EQ(target.entry(seed.bytes.data(), seed.bytes.size()), 0);
  }
  std::vector<fs::path> corpus = FilesIn(kFuzzDir / "corpus" / target.name);
  EXPECT_FALSE(corpus.empty()) << "no corpus: run scripts/fuzz " << target.name;
  std::vector<fs::path> crashes = FilesIn(kFuzzDir / "crashes" / target.name);
  corpus.insert(corpus.end(), crashes.begin(), crashes.end());
  for (const fs::path& file : corpus) {
    SCOPED_TRACE(file.string());
    const qzfuzz::Bytes bytes = ReadFile(file);
    EXPECT_EQ(target.entry(bytes.data(), bytes.size()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(qzfuzz::kTargets),
                         [](const testing::TestParamInfo<qzfuzz::Target>& info) { return std::string(info.param.name); });

// A folder whose name matches no target would never be replayed.
TEST(FuzzReplayFolders, EveryFolderNamesATarget) {
  std::set<std::string> names;
  for (const qzfuzz::Target& t : qzfuzz::kTargets) names.insert(t.name);
  for (const char* kind : {"corpus", "crashes"}) {
    const fs::path dir = kFuzzDir / kind;
    if (!fs::is_directory(dir)) continue;
    for (const auto& e : fs::directory_iterator(dir)) {
      if (e.is_directory()) {
        EXPECT_EQ(names.count(e.path().filename().string()), 1u) << e.path();
      }
    }
  }
}

}  // namespace
