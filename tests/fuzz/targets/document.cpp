// The model document: the bytes are loaded through a memory file into a new
// document, which is freed again. A damaged document must end in
// CArchiveException with the document emptied; anything else is a finding.
#include <string>

#include "render/document/QzManage.h"
#include "tests/fuzz/FuzzDocument.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/render/document/DocumentFixture.h"

QZ_FUZZ_ENTRY(data, size) {
  qzfuzz::ReadIntoNewDocument(data, size, [](CQzManage& model, CArchive& ar) { model.Serialize(ar); });
  return 0;
}

QZ_FUZZ_SEEDS(out) {
  for (int version = 0; version <= 9; ++version) {
    qztest::DocumentFixture f;
    f.layout = version;
    f.values = version;
    out.Add("version-" + std::to_string(version), qztest::MakeDocument(f));
  }
  out.Add("every-kind", qzfuzz::EveryKindDocument());
}
