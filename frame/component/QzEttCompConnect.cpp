/*
 * Holds a connection between members as handles in five slots, slot 0 for the main member and slot
 * 1 for the connected one, with its points, directions and bolt layout. Handles are turned into
 * entities through the model each time they are asked for. Two setters keep others in step:
 * SetReferenceHandle tells the model when the member pair changes, and SetVertexAtFrame tells the
 * open query index when the frame vertex moves. Loading, copying, moving and rotating all go
 * through them, and new code that writes these fields must do so too.
 */
#include "frame/component/QzEttCompConnect.h"

#include "frame/component/OptimizingQuery.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/Archive.h"
#include "platform/afx/MapEntries.h"

IMPLEMENT_DYNAMIC(CQzEttCompConnect, CQzEttComponent)

namespace {

constexpr int kConnectSchema = 2;

}  // namespace

namespace qz {

void WritePoints(CArchive& ar, const CDPointArray& points) {
  ar << static_cast<int>(points.GetSize());
  for (INT_PTR i = 0; i < points.GetSize(); ++i) ar << points.GetAt(i).x << points.GetAt(i).y;
}

void ReadPoints(CArchive& ar, CDPointArray& points) {
  int count = 0;
  ar >> count;
  // Each point takes 16 bytes, two doubles; the count is checked against that before the old
  // points are dropped.
  ar.CheckCount(count, 2 * sizeof(double));
  points.RemoveAll();
  for (int i = 0; i < count; ++i) {
    CDPoint p;
    ar >> p.x >> p.y;
    points.Add(p);
  }
}

void CopyPoints(CDPointArray& to, const CDPointArray& from) {
  // The target is emptied first, so the two arrays must not be the same one; the assignment
  // operator's self test sees to that.
  to.RemoveAll();
  for (INT_PTR i = 0; i < from.GetSize(); ++i) to.Add(from.GetAt(i));
}

}  // namespace qz

CQzEttCompConnect::CQzEttCompConnect() { CQzEttCompConnect::Init(); }

CQzEttCompConnect::CQzEttCompConnect(CQzEttManage* pManage) : CQzEttComponent(pManage) {
  CQzEttCompConnect::Init();
}

// The model takes a connection out of its index before it frees it.
CQzEttCompConnect::~CQzEttCompConnect() = default;

void CQzEttCompConnect::Init() {
  m_nSubType = 0;
  m_sTypeName = "USER";
  // Cleared through the setter, so that a model which knows this connection hears that its member
  // pair is gone.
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
  // The handles and the frame vertex go through their setters because the target may belong to a
  // model that looks it up by them. The base's assignment is not called, so the component part of
  // the target is left as it was.
  for (int slot = 0; slot < kReferenceCount; ++slot) SetReferenceHandle(slot, src.m_nEntityRef[slot]);
  m_vWorkingPoint = src.m_vWorkingPoint;
  SetVertexAtFrame(src.m_vVertexAtFrame);
  m_bFixType = src.m_bFixType;
  m_bConnectedAtStt = src.m_bConnectedAtStt;
  m_dRadiusScallop = src.m_dRadiusScallop;
  m_dRadiusScallopCorner = src.m_dRadiusScallopCorner;
  m_dGapEdge = src.m_dGapEdge;
  qz::CopyPoints(m_arrBoltArrangeX, src.m_arrBoltArrangeX);
  qz::CopyPoints(m_arrBoltArrangeY, src.m_arrBoltArrangeY);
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
  // An unchanged handle is not reported, so setting the same references again costs the model
  // nothing.
  if (m_nEntityRef[slot] == handle) return;
  m_nEntityRef[slot] = handle;
  // Connections are looked up by the pair in slots 0 and 1, so changes in the other slots need no
  // report. The new handle is stored first, since the model is given only the connection.
  if (slot <= 1 && m_pManage != nullptr) m_pManage->ConnectionReferencesChanged(this);
}

void CQzEttCompConnect::Serialize(CArchive& ar) {
  CQzEttComponent::Serialize(ar);
  if (ar.IsStoring()) {
    // The number of slots is written with the handles, so a reader with a different number can
    // still find the fields after them.
    ar << kConnectSchema << static_cast<int>(kReferenceCount);
    for (LONG handle : m_nEntityRef) ar << static_cast<int>(handle);
    ar << static_cast<int>(m_nSubType) << m_bFixType << m_vWorkingPoint << m_vVertexAtFrame << m_vDirPlate
       << m_vDirMember << static_cast<int>(m_nTypeConnectDB) << m_bConnectedAtStt << static_cast<int>(m_nValueD);
    ar << m_dRadiusScallop << m_dRadiusScallopCorner << m_dGapEdge << m_dGapMember << m_dOffsetSplice;
    ar << static_cast<int>(m_nCountBoltRow) << m_dPitchBoltRow << m_dDistFirstBolt << m_dLengthBolt << m_dDiaBolt;
    ar << static_cast<int>(m_nBoltOption);
    qz::WritePoints(ar, m_arrBoltArrangeX);
    qz::WritePoints(ar, m_arrBoltArrangeY);
    ar << m_sTypeName << m_stMTOInfo.m_sCategory << m_stMTOInfo.m_sMark << m_stMTOInfo.m_sSectionMain
       << m_stMTOInfo.m_sSectionConnect;
    return;
  }
  int schema = 0;
  int count = 0;
  ar >> schema >> count;
  ar.CheckCount(count, sizeof(int));
  // A record may hold fewer handles than there are slots: with 3 stored, slots 3 and 4 must end at
  // -1 and not keep old references.
  for (int slot = 0; slot < kReferenceCount; ++slot) SetReferenceHandle(slot, -1);
  for (int i = 0; i < count; ++i) {
    int handle = -1;
    ar >> handle;
    // Handles beyond the slots are still read, though not kept, because the fields after them
    // would otherwise be read from the wrong place.
    if (i < kReferenceCount) SetReferenceHandle(i, handle);
  }
  if (count > kReferenceCount) ar.NoteRepair("connection: references past the fifth slot dropped");
  int value = 0;
  // Schema 0 has neither the subtype nor the fix flag, so both keep the values they had.
  if (schema > 0) {
    ar >> value >> m_bFixType;
    m_nSubType = value;
  }
  // Read into a local, so that the stored vertex changes only through the setter that reports it.
  CVector vertex;
  ar >> m_vWorkingPoint >> vertex >> m_vDirPlate >> m_vDirMember >> value;
  SetVertexAtFrame(vertex);
  m_nTypeConnectDB = value;
  // The value is dropped, but without this read every later field of a schema 0 or 1 record would
  // be shifted.
  if (schema <= 1) ar >> value;  // a value older records kept here
  ar >> m_bConnectedAtStt >> value;
  m_nValueD = value;
  ar >> m_dRadiusScallop >> m_dRadiusScallopCorner >> m_dGapEdge >> m_dGapMember >> m_dOffsetSplice;
  ar >> value >> m_dPitchBoltRow >> m_dDistFirstBolt >> m_dLengthBolt >> m_dDiaBolt;
  m_nCountBoltRow = value;
  ar >> value;
  m_nBoltOption = value;
  qz::ReadPoints(ar, m_arrBoltArrangeX);
  qz::ReadPoints(ar, m_arrBoltArrangeY);
  ar >> m_sTypeName >> m_stMTOInfo.m_sCategory >> m_stMTOInfo.m_sMark >> m_stMTOInfo.m_sSectionMain >>
      m_stMTOInfo.m_sSectionConnect;
}

void CQzEttCompConnect::Move(const CVector& move) {
  // The points of this class are shifted here; the rest of the move is left to the base.
  m_vWorkingPoint += move;
  SetVertexAtFrame(m_vVertexAtFrame + move);
  CQzEttComponent::Move(move);
}

void CQzEttCompConnect::Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) {
  m_vWorkingPoint = m_vWorkingPoint.Rotate(centre, axis, cosSin);
  SetVertexAtFrame(m_vVertexAtFrame.Rotate(centre, axis, cosSin));
  // Directions turn about the origin, since turning them about centre would add an offset. The
  // children are turned here one by one, as the base's Rotate is not called.
  const CVector origin;
  m_vDirPlate = m_vDirPlate.Rotate(origin, axis, cosSin);
  m_vDirMember = m_vDirMember.Rotate(origin, axis, cosSin);
  ForEachChild([&centre, &axis, cosSin](CQzEntityObj* child) { child->Rotate(centre, axis, cosSin); });
}

void CQzEttCompConnect::ComposeComponent() {
  auto* main = dynamic_cast<CQzEttElement*>(GetEntityOfReference(0));
  auto* connected = dynamic_cast<CQzEttElement*>(GetEntityOfReference(1));
  // If either slot is empty or holds something other than a member, the flag keeps its last value.
  if (main == nullptr || connected == nullptr) return;
  m_bConnectedAtStt = connected->GetNearSttPoint(*main);
}

void CQzEttCompConnect::SetEntityOfReference(CQzEntityObj* entity, int slot) {
  // A null entity is ignored and does not clear the slot; to clear one, set its handle to -1.
  if (entity == nullptr || slot < 0 || slot >= kReferenceCount) return;
  SetReferenceHandle(slot, static_cast<LONG>(entity->m_nHandle));
}

void CQzEttCompConnect::SetVertexAtFrame(const CVector& p) {
  // Stored before the report: the index receives only the pointer and has to read the new point
  // from the connection. Without a model or an open index there is no one to tell.
  m_vVertexAtFrame = p;
  if (m_pManage == nullptr) return;
  if (qz::OptimizingQueryIndex* index = qz::OptimizingQueryIndex::Of(*m_pManage)) index->Changed(this);
}

CQzEntityObj* CQzEttCompConnect::GetEntityOfReference(int slot) const {
  // The empty mark -1 is caught before the cast, which would turn it into the largest DWORD and
  // look up a handle nobody set.
  if (m_pManage == nullptr || slot < 0 || slot >= kReferenceCount || m_nEntityRef[slot] == -1) return nullptr;
  return m_pManage->GetEtt(static_cast<DWORD>(m_nEntityRef[slot]));
}

LONG CQzEttCompConnect::GetReferenceHandle(int slot) const {
  return slot >= 0 && slot < kReferenceCount ? m_nEntityRef[slot] : -1;
}

// The order of the product sets the side: member direction (1, 0, 0) and plate direction (0, 1, 0)
// give (0, 0, 1), and swapping them gives the opposite.
CVector CQzEttCompConnect::GetNormalVector() const { return m_vDirMember.Cross(m_vDirPlate).Unit(); }

double CQzEttCompConnect::GetDistBoltToEdge(int group) const {
  // Non-zero picks the X arrangement, zero the Y one. The distance is the y of the first point
  // only, or 0.04 when the chosen list is empty.
  const CDPointArray& points = group != 0 ? m_arrBoltArrangeX : m_arrBoltArrangeY;
  return points.GetSize() > 0 ? points.GetAt(0).y : 0.04;
}

CQzEttCompConnect* CQzEttCompConnect::GetConnection(CQzEttElement* main, CQzEttElement* connected) const {
  // A connection outside any model borrows the main member's model; the connected member's is not
  // tried.
  const CQzEttManage* model = m_pManage != nullptr ? m_pManage : main != nullptr ? main->m_pManage : nullptr;
  return model != nullptr ? model->FindConnection(main, connected) : nullptr;
}

CQzEttCompConnect* CQzEttCompConnect::FindConnectionByWalk(const CQzEttManage* model, const CQzEntityObj* main,
                                                           const CQzEntityObj* connected) {
  if (model == nullptr || main == nullptr || connected == nullptr) return nullptr;
  // The pair is ordered, so a connection from A to B is not found when asked for B and A. If
  // several match, the first in map order is returned. A slot that resolves to null cannot match,
  // because both arguments are known to be non-null here.
  for (auto [key, value] : qz::Entries(model->m_mapEtt)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    if (!e->IsComponent() || !e->IsConnection()) continue;
    auto* c = dynamic_cast<CQzEttCompConnect*>(e);
    if (c != nullptr && c->GetEntityOfReference(0) == main && c->GetEntityOfReference(1) == connected) return c;
  }
  return nullptr;
}

