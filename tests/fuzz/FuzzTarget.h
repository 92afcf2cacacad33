// What every fuzz target is made of: one entry that takes the bytes of one
// input, and one seed writer that makes the target's starting corpus with the
// system's own writers.
//
// Each target source is compiled once into its fuzzer (the entry is then
// libFuzzer's LLVMFuzzerTestOneInput) and once into the replay test and the
// corpus generator, where CMake names it through QZ_FUZZ_NAME so that all
// targets link into one program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/afx/Archive.h"

#define QZ_FUZZ_CAT2(a, b) a##b
#define QZ_FUZZ_CAT(a, b) QZ_FUZZ_CAT2(a, b)

#ifdef QZ_LIBFUZZER
#define QZ_FUZZ_ENTRY(data, size) extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
#define QZ_FUZZ_SEEDS(out) [[maybe_unused]] static void QzFuzzSeedsUnused(qzfuzz::SeedWriter& out)
#else
#define QZ_FUZZ_ENTRY(data, size) \
  extern "C" int QZ_FUZZ_CAT(QzFuzzEntry_, QZ_FUZZ_NAME)(const uint8_t* data, size_t size)
#define QZ_FUZZ_SEEDS(out) void QZ_FUZZ_CAT(QzFuzzSeeds_, QZ_FUZZ_NAME)(qzfuzz::SeedWriter & out)
#endif

namespace qzfuzz {

using Bytes = std::vector<uint8_t>;

// The bytes of a text seed, without a terminating NUL.
inline Bytes TextBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Collects the seed inputs of one target by name.
class SeedWriter {
 public:
  void Add(const std::string& name, Bytes bytes) { m_seeds.push_back({name, std::move(bytes)}); }
  struct Seed {
    std::string name;
    Bytes bytes;
  };
  const std::vector<Seed>& Seeds() const { return m_seeds; }

 private:
  std::vector<Seed> m_seeds;
};

// The bytes a storing archive on a memory file holds once write has run.
Bytes StoreWith(const std::function<void(CArchive&)>& write);

// One record kind of an archive target: its name (for the seed files) and how
// the system loads it and, loaded, stores it again.
struct RecordKind {
  const char* name;
  void (*loadAndStore)(CArchive& ar);
};

// The archive targets' input: one byte that picks the record kind (modulo the
// table), then the record's own bytes, schema prefix included. The record is
// read by a loading archive on a memory file, as the document reads it; a
// damaged record must end in CArchiveException. Always 0, as libFuzzer wants.
int LoadRecord(const RecordKind* kinds, size_t kindCount, const uint8_t* data, size_t size);

// The loadAndStore of a record with a Serialize of its own: loaded into a
// new object, which is then stored again.
template <class T>
void LoadAndStore(CArchive& ar) {
  T record;
  record.Serialize(ar);
  StoreWith([&](CArchive& out) { record.Serialize(out); });
}

// A seed for LoadRecord: the kind's index byte, then what write stores.
Bytes RecordSeed(size_t kindIndex, const std::function<void(CArchive&)>& write);

// The path of this process's scratch file for the file readers, holding the
// bytes given (replaced on every call); one file per extension, removed at
// exit.
const std::string& WriteScratchFile(const uint8_t* data, size_t size, const char* extension);

// The bytes of a file, for seeds made by a writer that writes files.
Bytes ReadWholeFile(const std::string& path);

// Drops the message boxes the readers showed, so that a long run does not
// keep every one of them.
void ForgetMessageBoxes();

}  // namespace qzfuzz
