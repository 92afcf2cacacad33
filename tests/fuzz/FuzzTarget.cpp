/*
 * Carries bytes between the fuzz targets and the archives or files that the readers need.
 * LoadRecord and RecordSeed are two sides of one layout, a kind byte followed by the record, so a
 * change to one needs the same change in the other.
 */
#include "tests/fuzz/FuzzTarget.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/afx/ArchiveException.h"
#include "platform/afx/MemFile.h"
#include "platform/win/MessageBox.h"
#include "tests/support/ArchiveBytes.h"

namespace qzfuzz {

Bytes StoreWith(const std::function<void(CArchive&)>& write) { return qztest::StoreWith(write); }

int LoadRecord(const RecordKind* kinds, size_t kindCount, const uint8_t* data, size_t size) {
  // An empty input has no kind byte to read, and an empty table would make the modulo divide by
  // zero.
  if (size == 0 || kindCount == 0) return 0;
  // With seven kinds, a first byte of 9 picks kind 2.
  const RecordKind& kind = kinds[data[0] % kindCount];
  // The memory file reads a block of its own, so the bytes are copied.
  Bytes record(data + 1, data + size);
  CMemFile file(record.data(), static_cast<UINT>(record.size()));
  try {
    CArchive ar(&file, CArchive::load);
    kind.loadAndStore(ar);
  } catch (CArchiveException* e) {
    e->Delete();  // a damaged record: the expected way out
  }
  ForgetMessageBoxes();
  return 0;
}

Bytes RecordSeed(size_t kindIndex, const std::function<void(CArchive&)>& write) {
  // The index must fit one byte: 256 would be stored as 0 and pick another kind.
  Bytes out{static_cast<uint8_t>(kindIndex)};
  Bytes record = StoreWith(write);
  out.insert(out.end(), record.begin(), record.end());
  return out;
}

namespace {

// One scratch file per extension, removed at exit.
struct ScratchFiles {
  std::map<std::string, std::string> paths;
  ~ScratchFiles() {
    for (const auto& e : paths) std::remove(e.second.c_str());
  }
};

}  // namespace

const std::string& WriteScratchFile(const uint8_t* data, size_t size, const char* extension) {
  static ScratchFiles scratch;
  // The first use of an extension inserts an empty path, filled in below. Adding other extensions
  // does not move map elements, so references returned earlier stay valid.
  std::string& path = scratch.paths[extension];
  if (path.empty()) {
    // The process id keeps fuzzers running side by side from overwriting each other's file.
    path = (std::filesystem::temp_directory_path() /
            ("qzfuzz-" + std::to_string(static_cast<long long>(getpid())) + extension))
               .string();
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();  // no scratch file, no fuzzing
  // A size of zero skips the write, so data may then be null and the file is left empty.
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  if (std::fclose(f) != 0) std::abort();
  return path;
}

Bytes ReadWholeFile(const std::string& path) {
  Bytes out;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  // A file that cannot be opened gives the same empty result as an empty file.
  if (f == nullptr) return out;
  uint8_t buf[4096];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + got);
  std::fclose(f);
  return out;
}

void ForgetMessageBoxes() { qz::TakeUnansweredMessageBoxes(); }

}  // namespace qzfuzz
