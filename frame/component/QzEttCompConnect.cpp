#include "frame/component/QzEttCompConnect.h"

#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/Archive.h"

IMPLEMENT_DYNAMIC(CQzEttCompConnect, CQzEttComponent)

namespace {

constexpr int kConnectSchema = 2;

void CopyPoints(CDPointArray& to, const CDPointArray& from) {
  to.RemoveAll();
  for (INT_PTR i = 0; i < from.GetSize(); ++i) to.Add(from.GetAt(i));
}

}  // namespace

CQzEttCompConnect::CQzEttCompConnect() { CQzEttCompConnect::Init(); }

CQzEttCompConnect::CQzEttCompConnect(CQzEttManage* pManage) : CQzEttComponent(pManage) {
  CQzEttCompConnect::Init();
}

CQzEttCompConnect::~CQzEttCompConnect() {
  for (int slot = 0; slot < kReferenceCount; ++slot) SetReferenceHandle(slot, -1);
}

void CQzEttCompConnect::Init() {
  m_nSubType = 0;
  m_sTypeName = "USER";
  for (int slot = 0; slot < kReferenceCount; ++slot) SetReferenceHandle(slot, -1);
  m_stMTOInfo = CONNECT_MTO_INFO();
  m_bFixType = FALSE;
  m_bConnectedAtStt = FALSE;
  m_dRadiusScallop = 0;
  m_dRadiusScallopCorner = 0;
  m_dGapEdge = 0;
  m_sMarkBolt.Empty();
  m_arrBoltArrangeX.RemoveAll();
  m_arrBoltArrangeY.RemoveAll();
  m_dPitchBoltRow = 0;
  m_dDistFirstBolt = 0;
  m_nCountBoltRow = 0;
  m_dLengthBolt = 0;
  m_dDiaBolt = 0;
  m_nBoltOption = 0;
  m_nValueD = 0;
  m_dGapMember = 0;
  m_dOffsetSplice = 0;
}

CQzEttCompConnect& CQzEttCompConnect::operator=(const CQzEttCompConnect& src) {
  if (this == &src) return *this;
  m_nSubType = src.m_nSubType;
  m_sTypeName = src.m_sTypeName;
  for (int slot = 0; slot < kReferenceCount; ++slot) SetReferenceHandle(slot, src.m_nEntityRef[slot]);
  m_vWorkingPoint = src.m_vWorkingPoint;
  m_vVertexAtFrame = src.m_vVertexAtFrame;
  m_bFixType = src.m_bFixType;
  m_bConnectedAtStt = src.m_bConnectedAtStt;
  m_dRadiusScallop = src.m_dRadiusScallop;
  m_dRadiusScallopCorner = src.m_dRadiusScallopCorner;
  m_dGapEdge = src.m_dGapEdge;
  CopyPoints(m_arrBoltArrangeX, src.m_arrBoltArrangeX);
  CopyPoints(m_arrBoltArrangeY, src.m_arrBoltArrangeY);
  m_dPitchBoltRow = src.m_dPitchBoltRow;
  m_dDistFirstBolt = src.m_dDistFirstBolt;
  m_nCountBoltRow = src.m_nCountBoltRow;
  m_dLengthBolt = src.m_dLengthBolt;
  m_dDiaBolt = src.m_dDiaBolt;
  m_nBoltOption = src.m_nBoltOption;
  m_nTypeConnectDB = src.m_nTypeConnectDB;
  m_nValueD = src.m_nValueD;
  m_vDirPlate = src.m_vDirPlate;
  m_vDirMember = src.m_vDirMember;
  m_dGapMember = src.m_dGapMember;
  m_dOffsetSplice = src.m_dOffsetSplice;
  m_stMTOInfo = src.m_stMTOInfo;
  return *this;
}

void CQzEttCompConnect::SetReferenceHandle(int slot, LONG handle) {
  // Deferred: telling the model's connection index about the slot change, completed by issue 46.
  m_nEntityRef[slot] = handle;
}

void CQzEttCompConnect::Serialize(CArchive& ar) {
  // Deferred: the connection record, completed by issue 46.
  CQzEttComponent::Serialize(ar);
  (void)kConnectSchema;
}

void CQzEttCompConnect::Move(const CVector& move) {
  m_vWorkingPoint += move;
  m_vVertexAtFrame += move;
  CQzEttComponent::Move(move);
}

void CQzEttCompConnect::Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) {
  m_vWorkingPoint = m_vWorkingPoint.Rotate(centre, axis, cosSin);
  m_vVertexAtFrame = m_vVertexAtFrame.Rotate(centre, axis, cosSin);
  const CVector origin;
  m_vDirPlate = m_vDirPlate.Rotate(origin, axis, cosSin);
  m_vDirMember = m_vDirMember.Rotate(origin, axis, cosSin);
  ForEachChild([&centre, &axis, cosSin](CQzEntityObj* child) { child->Rotate(centre, axis, cosSin); });
}

void CQzEttCompConnect::ComposeComponent() {
  auto* main = dynamic_cast<CQzEttElement*>(GetEntityOfReference(0));
  auto* connected = dynamic_cast<CQzEttElement*>(GetEntityOfReference(1));
  if (main == nullptr || connected == nullptr) return;
  m_bConnectedAtStt = connected->GetNearSttPoint(*main);
}

void CQzEttCompConnect::SetEntityOfReference(CQzEntityObj* entity, int slot) {
  if (entity == nullptr || slot < 0 || slot >= kReferenceCount) return;
  SetReferenceHandle(slot, static_cast<LONG>(entity->m_nHandle));
}

CQzEntityObj* CQzEttCompConnect::GetEntityOfReference(int slot) const {
  if (m_pManage == nullptr || slot < 0 || slot >= kReferenceCount || m_nEntityRef[slot] == -1) return nullptr;
  return m_pManage->GetEtt(static_cast<DWORD>(m_nEntityRef[slot]));
}

LONG CQzEttCompConnect::GetReferenceHandle(int slot) const {
  return slot >= 0 && slot < kReferenceCount ? m_nEntityRef[slot] : -1;
}

CVector CQzEttCompConnect::GetNormalVector() const { return m_vDirMember.Cross(m_vDirPlate).Unit(); }

double CQzEttCompConnect::GetDistBoltToEdge(int group) const {
  const CDPointArray& points = group != 0 ? m_arrBoltArrangeX : m_arrBoltArrangeY;
  return points.GetSize() > 0 ? points.GetAt(0).y : 0.04;
}

CQzEttCompConnect* CQzEttCompConnect::GetConnection(CQzEttElement* main, CQzEttElement* connected) const {
  // Deferred: the walk over the model and its index, completed by issue 46.
  (void)main;
  (void)connected;
  return nullptr;
}

CString CQzEttCompConnect::GetConnectionSchedule(CString, CQzEttElement*, LONG) {
  // Deferred: the schedule look-up, completed by issue 46.
  return CString();
}

void CQzEttCompConnect::GetJewonBolt(CString, LONG&, double&, double&) {}
void CQzEttCompConnect::GetJewonBoltHSB(CString, LONG&, double&) {}
void CQzEttCompConnect::GetJewonBoltLN(CString, LONG&, LONG&, double&, double&) {}
void CQzEttCompConnect::GetJewonRibPL(CString, LONG&, double&, double&) {}
void CQzEttCompConnect::GetJewonAnchor(CString, LONG&, double&) {}
