// The splice's composition: the splice frame and point, the cutbacks of the
// base-plate and tapered kinds, the tapered member and the section outline
// edges of the plate splice.
#include "components/bracing/QzEttCompBeamSplice.h"
#include "components/connection/ConnectionSteps.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/plate/QzEttEdge.h"
#include "platform/afx/WinApp.h"

namespace {

constexpr double kMinTaperLength = 0.3;
// The taper runs 1 in 6 over half the depth difference.
constexpr double kTaperSlope = 6.0;

}  // namespace

void CQzEttCompBeamSplice::ComposeComponent() {
  if (m_pManage == nullptr) return;
  m_pManage->SetHistoryStart();
  if (!HasReferences()) {
    m_pManage->SetHistoryEnd();
    return;
  }
  CQzEttCompConnect::ComposeComponent();
  if (SetWorkingPointAndDirection() == 0) {
    AfxMessageBox("SetWorkingPointAndDirection() Failed!!!", MB_OK);
    m_pManage->SetHistoryEnd();
    return;
  }
  switch (m_nSpliceType) {
    case 1:
      CreateTaperType();
      break;
    case 2:
      CreatePlate();
      CreateBolt();
      CreateEdgeLine();
      break;
    case 0:
      CutBackAtJoint(m_dThickBasePlate * 0.5);
      CreateBasePlateType();
      break;
    default:
      break;
  }
  SetMTOInfo();
  SetPropChild();
  m_pManage->SetHistoryEnd();
}

int CQzEttCompBeamSplice::SetWorkingPointAndDirection() {
  CQzEttElement* a = GetMainMember();
  CQzEttElement* b = GetSubMember();
  if (a == nullptr || b == nullptr) return 0;
  const double length = a->GetLength(0, 0);
  const CVector x = a->GetDirection(0);
  m_vDirMember = x;
  m_vDirPlate = x.Cross(a->GetDirectionWeb()).Unit() * -1.0;
  CVector point;
  if (a == b) {
    // A cut inside one member, at the distance from the start or the end.
    point = GetPosSectionPoint(b, m_bConnectedAtStt, 0, 0, 0);
    point = m_bPosFromStt != 0 ? point - x * (length - m_dPosTobeCreated) : point - x * m_dPosTobeCreated;
  } else if (GetMidPos(a, b, point) == 0) {
    // Two members meet at their shared joint, whatever their depths.
    return 0;
  }
  SetWorkingPoint(point);
  SetVertexAtFrame(point);
  return 1;
}

void CQzEttCompBeamSplice::CutBackAtJoint(double length) {
  CQzEttElement* a = GetMainMember();
  CQzEttElement* b = GetSubMember();
  if (a == nullptr || b == nullptr) return;
  CVector joint;
  // GetMidPos: 1 start-start, 2 start-end, 3 end-start, 4 end-end.
  const long meet = GetMidPos(a, b, joint);
  if (meet >= 1 && meet <= 4) {
    a->SetLengthCutback(meet <= 2 ? TRUE : FALSE, length, 1);
    b->SetLengthCutback(meet % 2 == 1 ? TRUE : FALSE, length, 1);
  }
  for (CQzEttElement* member : {a, b}) {
    member->CreateSection3D();
    member->RecreateCallList(-1);
  }
}

void CQzEttCompBeamSplice::CreateTaperType() {
  CQzEttElement* a = GetMainMember();
  CQzEttElement* b = GetSubMember();
  if (a == nullptr || b == nullptr) return;
  double length = (qz::GetSectionDims(a).h - qz::GetSectionDims(b).h) * 0.5 * kTaperSlope;
  if (length < kMinTaperLength) length = kMinTaperLength;
  CutBackAtJoint(length / 2);
  const CVector half = m_vDirMember * (length / 2);
  SetTaperedHBeam(a, b, m_vWorkingPoint - half, m_vWorkingPoint + half);
}

void CQzEttCompBeamSplice::CreateEdgeLine() {
  const qz::SectionDims s = qz::GetSectionDims(GetMainMember());
  const double h = s.h / 2, b = s.b / 2, t = s.h / 2 - s.tf, w = s.tw / 2;
  // The outline of the H section, clockwise from the upper flange's left tip.
  const double uv[12][2] = {{-b, h}, {b, h},   {b, t},   {w, t},   {w, -t},  {b, -t},
                            {b, -h}, {-b, -h}, {-b, -t}, {-w, -t}, {-w, t}, {-b, t}};
  const CVector n = m_vDirPlate;
  const CVector v = m_vDirMember.Cross(m_vDirPlate);
  CVector q[12];
  for (int k = 0; k < 12; ++k) q[k] = m_vWorkingPoint + n * uv[k][0] + v * uv[k][1];
  for (int k = 0; k < 12; ++k) {
    auto* edge = new CQzEttEdge(q[k], q[(k + 1) % 12], 0);
    edge->SetDrawColor(1.0, 1.0, 1.0);
    AttachEtt(edge, 1, 1);
    edge->CreateCallList(-1);
  }
}

// Empty until the plates and bolts are built (see their declarations).
void CQzEttCompBeamSplice::CreatePlate() {}

void CQzEttCompBeamSplice::CreateBolt() {}

void CQzEttCompBeamSplice::CreateBasePlateType() {}
