// Changed-model merges: the bytes are a changed-model file that
// CQzManage::AppendChangedModel reads into a document of its own, merges
// into the sample model and whose deleted handles it deletes there; the
// model is then written again. A damaged file must end in
// CArchiveException with the model as it was; anything else is a finding.
#include "render/document/QzManage.h"
#include "tests/fuzz/FuzzDocument.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/render/document/ChangedModelFixture.h"

QZ_FUZZ_ENTRY(data, size) {
  qzfuzz::MergeIntoSample(data, size, ".changes", [](CQzManage& model, const CString& path) {
    model.AppendChangedModel(path);
  });
  return 0;
}

QZ_FUZZ_SEEDS(out) {
  out.Add("fixture", qztest::ChangedModelFixtureBytes());
  out.Add("edited-sample", qzfuzz::EditedSampleChanges());
  out.Add("every-kind-new", qzfuzz::EveryKindNewChanges());
}
