// The table of every fuzz target, for the programs that link them all (the
// replay test and the corpus generator). FuzzTargetList.inc is written by
// CMake from the list of targets in tests/fuzz/CMakeLists.txt.
#pragma once

#include "tests/fuzz/FuzzTarget.h"

#define QZ_FUZZ_TARGET(name)                                                      \
  extern "C" int QzFuzzEntry_##name(const uint8_t* data, size_t size); \
  void QzFuzzSeeds_##name(qzfuzz::SeedWriter& out);
#include "FuzzTargetList.inc"
#undef QZ_FUZZ_TARGET

namespace qzfuzz {

struct Target {
  const char* name;
  int (*entry)(const uint8_t* data, size_t size);
  void (*seeds)(SeedWriter& out);
};

inline constexpr Target kTargets[] = {
#define QZ_FUZZ_TARGET(name) {#name, QzFuzzEntry_##name, QzFuzzSeeds_##name},
#include "FuzzTargetList.inc"
#undef QZ_FUZZ_TARGET
};

}  // namespace qzfuzz
