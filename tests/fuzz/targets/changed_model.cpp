// The changed-model file: the bytes are read through a memory file into a
// new document, which is freed again. A damaged file must end in
// CArchiveException with the document emptied; anything else is a finding.
#include "render/document/QzManage.h"
#include "tests/fuzz/FuzzDocument.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/render/document/ChangedModelFixture.h"

QZ_FUZZ_ENTRY(data, size) {
  qzfuzz::ReadIntoNewDocument(data, size, [](CQzManage& model, CArchive& ar) { model.SerializeChangedModel(ar); });
  return 0;
}

QZ_FUZZ_SEEDS(out) {
  out.Add("fixture", qztest::ChangedModelFixtureBytes());
  out.Add("edited-sample", qzfuzz::EditedSampleChanges());
  out.Add("every-kind-new", qzfuzz::EveryKindNewChanges());
}
