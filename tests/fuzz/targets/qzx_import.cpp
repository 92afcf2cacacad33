// .qzx imports: the bytes are a .qzx file that CQzManage::ImportQzx reads
// into a document of its own and merges into the sample model under new
// handles, which is then written again. A damaged file must end in
// CArchiveException with the model as it was; anything else is a finding.
#include "render/document/QzManage.h"
#include "tests/fuzz/FuzzDocument.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/render/document/ChangedModelFixture.h"

QZ_FUZZ_ENTRY(data, size) {
  qzfuzz::MergeIntoSample(data, size, ".qzx", [](CQzManage& model, const CString& path) {
    model.ImportQzx(path, 1, 1);
  });
  return 0;
}

QZ_FUZZ_SEEDS(out) {
  // A .qzx file is a whole document: the sample itself, and every class.
  out.Add("sample", qztest::SampleDocumentBytes());
  out.Add("every-kind", qzfuzz::EveryKindDocument());
}
