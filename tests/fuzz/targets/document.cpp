// The model document: the bytes are loaded through a memory file into a new
// document, which is freed again. A damaged document must end in
// CArchiveException with the document emptied; anything else is a finding.
#include <string>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/member/QzEttElement.h"
#include "render/document/QzManage.h"
#include "tests/fuzz/FuzzDocument.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/render/document/DocumentFixture.h"

namespace {

// Every class the factory makes, one entity each, and two members on a
// section between nodes.
qzfuzz::Bytes EveryKindDocument() {
  static const char* const kNames[] = {
      "CQzEttJoint",   "CQzEttElement",   "CQzEttPlate",       "CQzEttGridInfo",     "CQzEtt3DSObject",
      "CQzEttFace",    "CQzEttEdge",      "CQzEttRebar",       "CQzEttRebarBundle",  "CQzEttWire",
      "CQzEttSolid",   "CQzEttText",      "CQzEttDimension",   "CQzEttComponent",    "CQzEttTin",
      "CQzEttShell",   "CQzEttBSplineSurface", "CQzEttOsnapNode", "CQzEttLinkNode",  "CQzEttElementArc",
      "CQzEttWeld",    "CQzEttExtrudeSolid", "CQzEttRefLine",  "CQzEttElementMulti", "CQzEttElementPoly",
      "CQzEttRange",   "CQzEttPolygonBar", "CQzEttCompAny"};
  CQzManage model(0, 0, 0);
  CQzSection* h = model.AddSection("H-300X300");
  auto* a = new CQzEttJoint(1, CVector(0, 0, 0));
  auto* b = new CQzEttJoint(2, CVector(6, 0, 3));
  model.AddEtt(a, 0, 0);
  model.AddEtt(b, 0, 0);
  auto* m = new CQzEttElement(1, a, b);
  m->m_pManage = &model;
  m->SetSection(h, 0);
  model.AddEtt(m, 0, 0);
  for (const char* name : kNames) model.AddEtt(model.CreateEntityObj(CString(name)), 0, 0);
  return qzfuzz::StoreWith([&](CArchive& ar) { model.Serialize(ar, 0); });
}

}  // namespace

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
  out.Add("every-kind", EveryKindDocument());
}
