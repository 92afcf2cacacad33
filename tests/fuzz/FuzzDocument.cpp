/*
 * Runs whole-document input through a CQzManage and builds the seed bytes for it. Both readers
 * follow one path: they hand a newly made model to the caller's callback, delete a caught
 * CArchiveException, free the model and then drop the pending message boxes. The seed builders
 * fill a model by class name, or edit the sample, and return what the model's own serializers
 * store.
 */
#include "tests/fuzz/FuzzDocument.h"

#include <memory>
#include <string>

#include "platform/afx/ArchiveException.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/MemFile.h"
#include "platform/win/OsPath.h"
#include "render/document/QzManage.h"
#include "tests/render/document/ChangedModelFixture.h"

namespace qzfuzz {

void ReadIntoNewDocument(const std::uint8_t* data, std::size_t size, void (*read)(CQzManage&, CArchive&)) {
  // Declared before the file and so destroyed after it, because the file reads from this block.
  Bytes bytes(data, data + size);
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  auto model = std::make_unique<CQzManage>(0, 0, 0);
  try {
    CArchive ar(&file, CArchive::load);
    read(*model, ar);
  } catch (CArchiveException* e) {
    e->Delete();
  }
  // Freed by hand, not at the end of the scope, so that a message box raised during destruction is
  // dropped too.
  model.reset();
  ForgetMessageBoxes();
}

void MergeIntoSample(const std::uint8_t* data, std::size_t size, const char* extension,
                     void (*merge)(CQzManage&, const CString& path)) {
  // Made once per process; each input loads its own model from these bytes, so no merge carries
  // over into the next.
  static const Bytes sample = qztest::SampleDocumentBytes();
  const std::string& path = WriteScratchFile(data, size, extension);
  auto model = std::make_unique<CQzManage>(0, 0, 0);
  // Outside the try block: an archive exception here would mean a broken sample, and is not
  // swallowed as a damaged input.
  qztest::LoadDocument(*model, sample);
  try {
    merge(*model, CString(qz::FromOsPath(path).c_str()));
    // Reached only when the merge did not throw; the stored bytes are discarded, since only the
    // writing is exercised.
    StoreWith([&](CArchive& ar) { model->Serialize(ar, 0); });
  } catch (CArchiveException* e) {
    e->Delete();
  }
  model.reset();
  ForgetMessageBoxes();
}

namespace {

const char* const kFactoryClasses[] = {
    "CQzEttJoint",   "CQzEttElement",   "CQzEttPlate",       "CQzEttGridInfo",     "CQzEttFace",
    "CQzEttEdge",    "CQzEttRebar",     "CQzEttRebarBundle", "CQzEttWire",         "CQzEttSolid",
    "CQzEttText",    "CQzEttDimension", "CQzEttComponent",   "CQzEttTin",          "CQzEttShell",
    "CQzEttBSplineSurface", "CQzEttOsnapNode", "CQzEttLinkNode", "CQzEttElementArc", "CQzEttWeld",
    "CQzEttExtrudeSolid", "CQzEttRefLine", "CQzEttElementMulti", "CQzEttElementPoly", "CQzEttRange",
    "CQzEttPolygonBar", "CQzEttCompAny"};

Bytes Changes(CQzManage& model) {
  return StoreWith([&](CArchive& ar) { model.SerializeChangedModel(ar); });
}

}  // namespace

Bytes EveryKindDocument() {
  CQzManage model(0, 0, 0);
  qztest::AddFixtureMember(model);
  for (const char* name : kFactoryClasses) {
    model.AddEtt(model.CreateEntityObj(CString(name)), 0, 0);
    // The 3D Studio object after the grid, where the document seed has always had it.
    if (CString(name) == "CQzEttGridInfo") model.AddEtt(model.CreateEntityObj(CString("CQzEtt3DSObject")), 0, 0);
  }
  // A handrail with its four type-A parameter records (written as zeros).
  model.AddEtt(model.CreateEntityObj(CString("CQzEttCompHandrail")), 0, 0);
  return StoreWith([&](CArchive& ar) { model.Serialize(ar, 0); });
}

Bytes EditedSampleChanges() {
  std::unique_ptr<CQzManage> model = qztest::LoadSample();
  model->AddBeam(-1, 0, CVector(0, 8, 0), CVector(6, 8, 0), CDPoint(0, 1), 0, "NEW");
  CQzEntityObj* member = model->GetEtt(qztest::kSampleMember1);
  member->m_vDrawColor = CVector(0, 1, 0);
  member->m_bModify = TRUE;
  // The text is found by its kind, by walking the whole entity map, as no handle for it is used
  // here.
  for (auto [handle, value] : qz::Entries(model->m_mapEtt)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    if (e->is(ENT_TEXT)) e->m_bModify = TRUE;
  }
  // Deleted after the walk, so that the map does not change under the iteration.
  model->DeleteEtt(model->GetEtt(qztest::kSamplePlate), 0, 1, 0);
  return Changes(*model);
}

Bytes EveryKindNewChanges() {
  CQzManage model(0, 0, 0);
  model.AddSection("H-300X300");
  for (const char* name : kFactoryClasses) model.AddEtt(model.CreateEntityObj(CString(name)), 0, 0);
  // Bolts are not in the class table, so they are added on their own.
  model.AddEtt(model.CreateEntityObj(CString("CQzEttBolts")), 0, 0);
  return Changes(model);
}

}  // namespace qzfuzz
