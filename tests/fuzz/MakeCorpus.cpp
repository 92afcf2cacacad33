// Writes the seed corpus of the fuzz targets, made with the system's own
// writers: OUTDIR/<target>/<seed name> for every target, or for the one
// named.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tests/fuzz/FuzzTargetTable.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s OUTDIR [TARGET]\n", argv[0]);
    return 2;
  }
  namespace fs = std::filesystem;
  int written = 0;
  for (const qzfuzz::Target& target : qzfuzz::kTargets) {
    if (argc == 3 && std::strcmp(argv[2], target.name) != 0) continue;
    qzfuzz::SeedWriter seeds;
    target.seeds(seeds);
    const fs::path dir = fs::path(argv[1]) / target.name;
    fs::create_directories(dir);
    for (const auto& seed : seeds.Seeds()) {
      std::ofstream out(dir / ("seed-" + seed.name), std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(seed.bytes.data()), static_cast<std::streamsize>(seed.bytes.size()));
      if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], (dir / seed.name).c_str());
        return 1;
      }
      ++written;
    }
  }
  if (written == 0) {
    std::fprintf(stderr, "%s: no target named %s\n", argv[0], argc == 3 ? argv[2] : "");
    return 1;
  }
  return 0;
}
