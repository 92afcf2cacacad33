// The sample model the changed-model tests share (two sections, four nodes,
// two members, a plate and a text, as read from a document, so that nothing
// is new or modified), and a hand-written changed-model file for it. The
// file's own items are written here field by field; the section and entity
// records come from their classes' writers.
#pragma once

#include <memory>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/auxiliary/QzEttText.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/plate/QzEttPlate.h"
#include "render/document/QzManage.h"
#include "support/RecordBytes.h"
#include "tests/render/document/DocumentFixture.h"

namespace qztest {

// Handles of the sample's entities (the text's is the one its reader gives).
constexpr DWORD kSampleNodeA = 0x11110001u;
constexpr DWORD kSampleMember1 = 0x11110005u;
constexpr DWORD kSampleMember2 = 0x11110006u;
constexpr DWORD kSamplePlate = 0x11110007u;

inline Bytes SampleDocumentBytes() {
  CQzManage model(0, 0, 0);
  CQzSection* h300 = model.AddSection("H-300X300");
  CQzSection* h200 = model.AddSection("H-200X200");
  CQzEttJoint* nodes[4];
  const CVector points[4] = {{0, 0, 0}, {6, 0, 0}, {0, 4, 0}, {6, 4, 0}};
  for (int i = 0; i < 4; ++i) {
    nodes[i] = new CQzEttJoint(i + 1, points[i]);
    model.AddEtt(nodes[i], 0, 0);
  }
  auto* m1 = new CQzEttElement(1, nodes[0], nodes[1]);
  auto* m2 = new CQzEttElement(2, nodes[2], nodes[3]);
  m1->m_pManage = m2->m_pManage = &model;
  m1->SetSection(h300, 0);
  m2->SetSection(h200, 0);
  model.AddEtt(m1, 0, 0);
  model.AddEtt(m2, 0, 0);
  model.AddEtt(new CQzEttPlate(&model), 0, 0);
  auto* text = new CQzEttText(&model);
  text->SetText("NOTE");
  model.AddEtt(text, 0, 0);
  return SaveDocument(model);
}

inline std::unique_ptr<CQzManage> LoadSample() {
  auto model = std::make_unique<CQzManage>(0, 0, 0);
  LoadDocument(*model, SampleDocumentBytes());
  return model;
}

// Schema 0, the section "H-400X400", one new node (index 9 at (1, 2, 3), a
// handle the sample does not use), member 1 modified (draw colour
// (0, 1, 0)), and the deleted handles of the plate and of 0x7777 (absent).
inline Bytes ChangedModelFixtureBytes() {
  CQzManage scratch(0, 0, 0);
  CQzSection section;
  section.SetName(0, "H-400X400");
  auto node = std::make_unique<CQzEttJoint>(9, CVector(1, 2, 3));
  node->m_nHandle = 0x11110100u;
  std::unique_ptr<CQzManage> sample = LoadSample();
  CQzEntityObj* member = sample->GetEtt(kSampleMember1);
  member->m_vDrawColor = CVector(0, 1, 0);
  RecordBytes r;
  r.Put<int>(0).Put<int>(1).Append({StoreBytes(section)});
  r.Put<int>(1).Text("CQzEttJoint").Append({StoreBytes(*node)});
  r.Put<int>(1).Text("CQzEttElement").Append({StoreBytes(*member)});
  r.Put<int>(2).Put<DWORD>(kSamplePlate).Put<DWORD>(0x7777u);
  return r.b;
}

}  // namespace qztest
