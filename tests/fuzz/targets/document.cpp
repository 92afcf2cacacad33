// The model document: the bytes are loaded through a memory file into a new
// document, which is freed again. A damaged document must end in
// CArchiveException with the document emptied; anything else is a finding.
#include <string>

#include "components/pipe/QzEttCompManhole.h"
#include "components/pipe/QzEttCompPipe.h"
#include "frame/member/QzSectionPipe.h"
#include "platform/afx/Archive.h"
#include "render/document/QzManage.h"
#include "tests/fuzz/FuzzDocument.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/render/document/DocumentFixture.h"

QZ_FUZZ_ENTRY(data, size) {
  qzfuzz::ReadIntoNewDocument(data, size, [](CQzManage& model, CArchive& ar) { model.Serialize(ar); });
  return 0;
}

namespace {

// A pipe with both ends at manholes (two manhole blocks), a plain ditch run
// and a manhole listing both runs.
qztest::Bytes PipesDocument() {
  CQzManage model(0, 0, 0);
  CQzEttCompManhole* manhole = model.AddManhole("900x900");
  manhole->m_strName = "MH-1";
  CQzEttCompPipe* pipe = model.AddPipe();
  pipe->m_strNodeUp = "MH-1";
  pipe->m_nTypeUp = 1;
  pipe->m_nTypeDown = 1;
  pipe->SetPosDown(CVector(6, 0, -1));
  CQzEttCompPipe* ditch = model.AddPipe();
  ditch->m_pSectionDown->m_nKind = 1;
  ditch->m_strNodeDown = "MH-1";
  manhole->m_arrPipe.Add(pipe);
  manhole->m_arrPipe.Add(ditch);
  return qztest::StoreWith([&](CArchive& ar) { model.Serialize(ar, 0); });
}

}  // namespace

QZ_FUZZ_SEEDS(out) {
  for (int version = 0; version <= 9; ++version) {
    qztest::DocumentFixture f;
    f.layout = version;
    f.values = version;
    out.Add("version-" + std::to_string(version), qztest::MakeDocument(f));
  }
  out.Add("every-kind", qzfuzz::EveryKindDocument());
  out.Add("pipes", PipesDocument());
}
