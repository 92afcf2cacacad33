// The changed-model file: the bytes are read through a memory file into a
// new document, which is freed again. A damaged file must end in
// CArchiveException with the document emptied; anything else is a finding.
#include <memory>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/MapEntries.h"
#include "render/document/QzManage.h"
#include "tests/fuzz/FuzzDocument.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/render/document/ChangedModelFixture.h"

namespace {

qzfuzz::Bytes Changes(CQzManage& model) {
  return qzfuzz::StoreWith([&](CArchive& ar) { model.SerializeChangedModel(ar); });
}

// The sample edited the ways a changed-model file records: a member added
// on new nodes, one member's colour changed, the text changed, the plate
// deleted.
qzfuzz::Bytes EditedSample() {
  std::unique_ptr<CQzManage> model = qztest::LoadSample();
  model->AddBeam(-1, 0, CVector(0, 8, 0), CVector(6, 8, 0), CDPoint(0, 1), 0, "NEW");
  CQzEntityObj* member = model->GetEtt(qztest::kSampleMember1);
  member->m_vDrawColor = CVector(0, 1, 0);
  member->m_bModify = TRUE;
  for (auto [handle, value] : qz::Entries(model->m_mapEtt)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    if (e->is(ENT_TEXT)) e->m_bModify = TRUE;
  }
  model->DeleteEtt(model->GetEtt(qztest::kSamplePlate), 0, 1, 0);
  return Changes(*model);
}

// One new entity of every class the factory makes.
qzfuzz::Bytes EveryKindNew() {
  static const char* const kNames[] = {
      "CQzEttJoint",   "CQzEttElement",   "CQzEttPlate",       "CQzEttGridInfo",     "CQzEttFace",
      "CQzEttEdge",    "CQzEttRebar",     "CQzEttRebarBundle", "CQzEttWire",         "CQzEttSolid",
      "CQzEttText",    "CQzEttDimension", "CQzEttComponent",   "CQzEttTin",          "CQzEttShell",
      "CQzEttBSplineSurface", "CQzEttOsnapNode", "CQzEttLinkNode", "CQzEttElementArc", "CQzEttWeld",
      "CQzEttExtrudeSolid", "CQzEttRefLine", "CQzEttElementMulti", "CQzEttElementPoly", "CQzEttRange",
      "CQzEttPolygonBar", "CQzEttCompAny",  "CQzEttBolts"};
  CQzManage model(0, 0, 0);
  model.AddSection("H-300X300");
  for (const char* name : kNames) model.AddEtt(model.CreateEntityObj(CString(name)), 0, 0);
  return Changes(model);
}

}  // namespace

QZ_FUZZ_ENTRY(data, size) {
  qzfuzz::ReadIntoNewDocument(data, size, [](CQzManage& model, CArchive& ar) { model.SerializeChangedModel(ar); });
  return 0;
}

QZ_FUZZ_SEEDS(out) {
  out.Add("fixture", qztest::ChangedModelFixtureBytes());
  out.Add("edited-sample", EditedSample());
  out.Add("every-kind-new", EveryKindNew());
}
