// The structural member record with its cutbacks, outlines, fire-proofing
// and merged sub-members, read into the model as the document reads an
// entity: bound to the model's nodes and sections by the stored indexes,
// then its ends, length and local frame worked out as the views do.
#include <iterator>
#include <memory>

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

const qzfuzz::RecordKind kKinds[] = {
    {"element", LoadElement},
    {"cutback", qzfuzz::LoadAndStore<CQzCutback>},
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

  CQzCutback cutback;
  cutback.SetLength(0.25);
  cutback.SetCutOv(CVector(0, 1, 1));
  out.Add("cutback", qzfuzz::RecordSeed(1, [&](CArchive& ar) { cutback.Serialize(ar); }));
}
