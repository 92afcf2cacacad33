// The structural member record with its cutbacks, outlines, fire-proofing
// and merged sub-members, read into the model as the document reads an
// entity: bound to the model's nodes and sections by the stored indexes,
// then its ends, length and local frame worked out as the views do. A
// member may also come after two section records of its own (start and
// end), as the document reads the section list before the entities: it is
// put on them, and its outlines, body, quantities and take-off are worked
// out from the stored outlines and again from the outlines rebuilt.
#include <iterator>
#include <memory>
#include <string>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/entity/FireProofing.h"
#include "frame/member/QzCutback.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "tests/fuzz/FuzzModel.h"

namespace {

void LoadElement(CArchive& ar) {
  CQzEttElement member(&qzfuzz::Model());
  member.Serialize(ar);
  member.InitAfterSerialize();
  CCubeRange range;
  member.GetRange(range);
  for (BOOL offset : {FALSE, TRUE}) {
    member.GetPosStt(offset, offset);
    member.GetPosEnd(offset, offset);
    member.GetLength(offset, offset);
  }
  CVector x, y, z;
  member.GetLocalAxis(x, y, z);
  qzfuzz::StoreWith([&](CArchive& out) { member.Serialize(out); });
}

// What the views, the clash test and the take-off ask of a member's
// outlines, with the placed outlines (flag 0) and the fire-proofing or the
// bounding rectangles (flag 1).
void UseOutlines(CQzEttElement& member) {
  CCubeRange range;
  member.GetRange(range);
  for (int flag : {0, 1}) {
    member.GetVolume(flag);
    member.GetSurfaceArea(flag);
    member.GetWeight(flag, 7.85);
    QzPolygonArray polygons;
    member.GetPolygonArray(polygons, flag);
    QzLinePairArray lines;
    member.GetBoundLineArray(lines, flag);
  }
}

void LoadElementOnSections(CArchive& ar) {
  // Declared first: the member points at them and goes first.
  CQzSection start;
  CQzSection end;
  start.Serialize(ar);
  end.Serialize(ar);
  CQzEttElement member(&qzfuzz::Model());
  member.Serialize(ar);
  member.InitAfterSerialize();
  member.SetSection(&start, 0);
  // A tapered member (an end section on the model's list) takes the second.
  if (member.GetSectionVar() != nullptr) member.SetSectionVar(&end);
  UseOutlines(member);
  member.CreateSection3D();
  member.CreateSectionFP3D();
  UseOutlines(member);
  member.SetMTOInfo();
  qzfuzz::StoreWith([&](CArchive& out) { member.Serialize(out); });
}

const qzfuzz::RecordKind kKinds[] = {
    {"element", LoadElement},
    {"cutback", qzfuzz::LoadAndStore<CQzCutback>},
    {"element-on-sections", LoadElementOnSections},
};

// A member of the model between nodes a and b with the first section, its
// stored fields away from their defaults.
CQzEttElement* MakeMember(LONG index, LONG a, LONG b) {
  CQzEttManage& model = qzfuzz::Model();
  auto* e = new CQzEttElement(index, model.GetJoint(a), model.GetJoint(b));
  e->m_pManage = &model;
  e->SetSection(static_cast<CQzSection*>(model.m_arrSection.GetAt(0)), 0);
  e->SetSectionVar(static_cast<CQzSection*>(model.m_arrSection.GetAt(1)));
  e->SetEndRelease(TRUE, 3);
  for (int i = 0; i < 3; ++i) {
    e->m_vArrSectionStt.Add(CVector(i * 0.1, 0, 0));
    e->m_vArrSectionEnd.Add(CVector(i * 0.1, 0, 6));
  }
  e->SetAttrName("GIRDER");
  e->SetAttrProfile("\xB1\xE2\xB5\xD5");  // code page 949 text
  e->SetOrientationVector(CVector(0, -1, 0));
  e->m_vOffsetStt = CVector(0.05, 0, 0);
  e->m_dBetaAngle = 30.0;
  e->m_pFireProofing = new CFireProofing;
  e->m_pFireProofing->m_nType = 2;
  e->m_pFireProofing->SetMark(0, "FP");
  e->m_CutbackStt.SetLength(0.1);
  e->m_CutbackStt.SetCutOv(CVector(1, 0, 1));
  e->SetMarkElement("G1");
  return e;
}

}  // namespace

QZ_FUZZ_ENTRY(data, size) { return qzfuzz::LoadRecord(kKinds, std::size(kKinds), data, size); }

QZ_FUZZ_SEEDS(out) {
  std::unique_ptr<CQzEttElement> member(MakeMember(7, 0, 1));
  out.Add("element", qzfuzz::RecordSeed(0, [&](CArchive& ar) { member->Serialize(ar); }));
  std::unique_ptr<CQzEttElement> merged(MakeMember(8, 0, 2));
  merged->AddMergedElement(MakeMember(9, 0, 1), TRUE);
  merged->AddMergedElement(MakeMember(10, 1, 2), TRUE);
  out.Add("element-merged", qzfuzz::RecordSeed(0, [&](CArchive& ar) { merged->Serialize(ar); }));
  CQzEttElement loose(3, CVector(0, 0, 0), CVector(0, 0, 4));
  out.Add("element-loose", qzfuzz::RecordSeed(0, [&](CArchive& ar) { loose.Serialize(ar); }));

  // Every outline generator: H (with each fire-proofing kind), channel, tee,
  // angle, pipe, solid rectangle and circle, deck sheet, a tapered cone and
  // a user outline; dimensions in metres.
  struct OnSection {
    const char* name;
    int type;
    double jw[4];
    int fireProofing;
  };
  const OnSection onSections[] = {
      {"h", SECTION_HB, {0.3, 0.3, 0.015, 0.01}, 0},      {"h-fp1", SECTION_HB, {0.3, 0.3, 0.015, 0.01}, 1},
      {"h-fp2", SECTION_HB, {0.4, 0.2, 0.013, 0.008}, 2}, {"h-fp3", SECTION_HB, {0.3, 0.3, 0.015, 0.01}, 3},
      {"h-fp4", SECTION_HB, {0.3, 0.3, 0.015, 0.01}, 4},  {"channel", SECTION_C1, {0.2, 0.08, 0.011, 0.0075}, 0},
      {"tee", SECTION_CT, {0.15, 0.3, 0.015, 0.01}, 0},   {"angle", SECTION_L1, {0.1, 0.1, 0.01, 0.01}, 0},
      {"pipe", SECTION_PP, {0.2, 0.008, 0, 0}, 0},        {"rect", SECTION_RT, {0.1, 0.05, 0, 0}, 0},
      {"circle", SECTION_CC, {0.05, 0.05, 0, 0}, 0},      {"sheet", SECTION_SHEET, {0.075, 0.2, 0.0012, 0}, 0},
      {"cone", SECTION_CONE, {0.3, 0.01, 0.008, 0.2}, 0}, {"user", SECTION_USER, {0, 0, 0, 0}, 0},
  };
  for (const OnSection& s : onSections) {
    CQzSection section;
    section.SetNameAll(s.name);
    section.SetSectionType(s.type);
    section.JW1 = s.jw[0];
    section.JW2 = s.jw[1];
    section.JW3 = s.jw[2];
    section.JW4 = s.jw[3];
    if (s.type == SECTION_USER) {
      for (CVector p : {CVector(0.1, 0, 0), CVector(0, 0.1, 0), CVector(-0.1, 0, 0), CVector(0.1, 0, 0)}) {
        section.m_vArrUser1.Add(p);
        section.m_vArrUser2.Add(p * 0.5);
      }
    }
    std::unique_ptr<CQzEttElement> m(MakeMember(11, 0, s.type == SECTION_CONE ? 2 : 1));
    if (s.type != SECTION_CONE) m->SetSectionVar(nullptr);
    m->m_pFireProofing->m_nType = s.fireProofing;
    m->m_pFireProofing->m_nSetbackMode = s.fireProofing % 4;
    m->m_pFireProofing->m_dThickness = 0.02;
    m->m_pFireProofing->m_dSetbackLength1 = 0.3;
    m->m_pFireProofing->m_dSetbackRatio = 10.0;
    out.Add(std::string("element-on-") + s.name, qzfuzz::RecordSeed(2, [&](CArchive& ar) {
              section.Serialize(ar);
              section.Serialize(ar);
              m->Serialize(ar);
            }));
  }

  CQzCutback cutback;
  cutback.SetLength(0.25);
  cutback.SetCutOv(CVector(0, 1, 1));
  out.Add("cutback", qzfuzz::RecordSeed(1, [&](CArchive& ar) { cutback.Serialize(ar); }));
}
