/*
 * Keeps the beam splice's stored state: its start values, assignment, archive record, duplication
 * and access to the two joined members. Both constructors go through Init, and Copy goes through
 * the assignment operator, so a new field needs a line in each, plus one at the same place in both
 * branches of Serialize if it is to be stored. The members are not cached: they are looked up from
 * the reference slots on each call and can be null, which is why the defaults and the composition
 * ask HasReferences first.
 */
#include "components/bracing/QzEttCompBeamSplice.h"

#include <cmath>

#include "components/connection/ConnectionSteps.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/Archive.h"

IMPLEMENT_DYNAMIC(CQzEttCompBeamSplice, CQzEttCompConnect)

namespace {

constexpr int kSpliceSchema = 0;
constexpr LONG kSpliceCategory = 4;
// Depths this close are one section.
constexpr double kSameDepth = 0.0001;

double Depth(const CQzEttElement* member) { return member != nullptr ? member->GetHeightSection() : 0.0; }

}  // namespace

// The web lists start empty with the point lists' grow step of 16.
CQzEttCompBeamSplice::CQzEttCompBeamSplice() { CQzEttCompBeamSplice::Init(); }

// Init is called by its qualified name because a constructor can't reach a derived override; a
// derived class has to run its own Init.
CQzEttCompBeamSplice::CQzEttCompBeamSplice(CQzEttManage* pManage) : CQzEttCompConnect(pManage) {
  CQzEttCompBeamSplice::Init();
}

CQzEttCompBeamSplice::~CQzEttCompBeamSplice() = default;

// The connection part was reset by the base constructor; Init resets only
// what this class adds to it.
void CQzEttCompBeamSplice::Init() {
  m_nEttType = ENT_COMPBEAMSPLICE;
  // Only a start value: the default sizes and bolt lists pass the beam or column table code
  // themselves, according to whether the main member is vertical.
  m_nTypeConnectDB = DB_SPLICE_BEAM;
  m_bUpperFlangePlate = 1;
  m_bLowerFlangePlate = 1;
  m_bWebPlate = 1;
  m_nSpliceType = 0;
  m_dWidthFlangePlate = 0;
  m_dLengthFlangePlate = 0;
  m_dWidthInnerPlate = 0;
  m_dWidthWebPlate = 0;
  m_dLengthWebPlate = 0;
  m_dThickOuterPlate = 0;
  m_dThickInnerPlate = 0;
  m_dThickWebPlate = 0;
  m_dThickBasePlate = 0;
  m_dMarginBasePlate = 0;
  m_dPosTobeCreated = 0;
  m_bPosFromStt = 1;
  m_nCountRib = 0;
  m_dThickRib = 0;
  m_dWidthRib = 0;
  // Init can also run on an object already in use, so the lists have to be emptied explicitly,
  // like the numbers above.
  m_arrBoltArrangeWebX.RemoveAll();
  m_arrBoltArrangeWebY.RemoveAll();
  m_dDiaBoltWeb = 0;
  m_dLengthBoltWeb = 0;
  m_bStaggerBolt = 0;
  m_nCountBoltWeb = 0;
  m_nCountBoltWebRow = 0;
  m_nCountBoltWebCol = 0;
  m_dGaugeBoltFlange = 0;
  m_dEdgeBoltFlange = 0;
  m_dGaugeBoltFlange2 = 0;
}

CQzEttCompBeamSplice& CQzEttCompBeamSplice::operator=(const CQzEttCompBeamSplice& src) {
  if (this == &src) return *this;
  // The connection part goes first; the lines below cover only what this class adds.
  CQzEttCompConnect::operator=(src);
  m_bUpperFlangePlate = src.m_bUpperFlangePlate;
  m_bLowerFlangePlate = src.m_bLowerFlangePlate;
  m_bWebPlate = src.m_bWebPlate;
  m_nSpliceType = src.m_nSpliceType;
  m_dWidthFlangePlate = src.m_dWidthFlangePlate;
  m_dLengthFlangePlate = src.m_dLengthFlangePlate;
  m_dWidthInnerPlate = src.m_dWidthInnerPlate;
  m_dWidthWebPlate = src.m_dWidthWebPlate;
  m_dLengthWebPlate = src.m_dLengthWebPlate;
  m_dThickOuterPlate = src.m_dThickOuterPlate;
  m_dThickInnerPlate = src.m_dThickInnerPlate;
  m_dThickWebPlate = src.m_dThickWebPlate;
  m_dThickBasePlate = src.m_dThickBasePlate;
  m_dMarginBasePlate = src.m_dMarginBasePlate;
  m_dPosTobeCreated = src.m_dPosTobeCreated;
  m_bPosFromStt = src.m_bPosFromStt;
  m_nCountRib = src.m_nCountRib;
  m_dThickRib = src.m_dThickRib;
  m_dWidthRib = src.m_dWidthRib;
  qz::CopyPoints(m_arrBoltArrangeWebX, src.m_arrBoltArrangeWebX);
  qz::CopyPoints(m_arrBoltArrangeWebY, src.m_arrBoltArrangeWebY);
  m_dDiaBoltWeb = src.m_dDiaBoltWeb;
  m_dLengthBoltWeb = src.m_dLengthBoltWeb;
  m_bStaggerBolt = src.m_bStaggerBolt;
  m_nCountBoltWeb = src.m_nCountBoltWeb;
  m_nCountBoltWebRow = src.m_nCountBoltWebRow;
  m_nCountBoltWebCol = src.m_nCountBoltWebCol;
  m_dGaugeBoltFlange = src.m_dGaugeBoltFlange;
  m_dEdgeBoltFlange = src.m_dEdgeBoltFlange;
  m_dGaugeBoltFlange2 = src.m_dGaugeBoltFlange2;
  return *this;
}

void CQzEttCompBeamSplice::Serialize(CArchive& ar) {
  CQzEttCompConnect::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kSpliceSchema;
    ar << m_bUpperFlangePlate << m_bLowerFlangePlate << m_bWebPlate << m_nSpliceType;
    // The record holds bare values without names, so the order here is the format: the loading
    // branch must read the same types in the same sequence.
    ar << m_dWidthFlangePlate << m_dLengthFlangePlate << m_dWidthInnerPlate << m_dWidthWebPlate << m_dLengthWebPlate
       << m_dThickOuterPlate << m_dThickInnerPlate << m_dThickWebPlate << m_dThickBasePlate << m_dMarginBasePlate
       << m_dPosTobeCreated;
    ar << m_bPosFromStt << m_nCountRib << m_dThickRib << m_dWidthRib;
    qz::WritePoints(ar, m_arrBoltArrangeWebX);
    qz::WritePoints(ar, m_arrBoltArrangeWebY);
    // The web bolt counts are left out, but the web lists already carry their effect: 4 web bolts
    // in a deep beam were stored as the row (3, 0.06). After loading, the count fields keep
    // whatever the object held before.
    ar << m_dDiaBoltWeb << m_dLengthBoltWeb << m_bStaggerBolt;
    return;
  }
  int schema = 0;
  ar >> schema;
  m_bUpperFlangePlate = qz::ReadFlag(ar);
  m_bLowerFlangePlate = qz::ReadFlag(ar);
  m_bWebPlate = qz::ReadFlag(ar);
  // Taken as stored, with no range check; ComposeComponent builds no parts for a type other than
  // 0, 1 or 2.
  ar >> m_nSpliceType;
  ar >> m_dWidthFlangePlate >> m_dLengthFlangePlate >> m_dWidthInnerPlate >> m_dWidthWebPlate >> m_dLengthWebPlate >>
      m_dThickOuterPlate >> m_dThickInnerPlate >> m_dThickWebPlate >> m_dThickBasePlate >> m_dMarginBasePlate >>
      m_dPosTobeCreated;
  m_bPosFromStt = qz::ReadFlag(ar);
  ar >> m_nCountRib >> m_dThickRib >> m_dWidthRib;
  qz::ReadPoints(ar, m_arrBoltArrangeWebX);
  qz::ReadPoints(ar, m_arrBoltArrangeWebY);
  ar >> m_dDiaBoltWeb >> m_dLengthBoltWeb;
  m_bStaggerBolt = qz::ReadFlag(ar);
}

CQzEntityObj* CQzEttCompBeamSplice::Copy(int add) {
  auto* copy = new CQzEttCompBeamSplice(m_pManage);
  // With add at 0, or without a model, the new object is handed to nobody but the caller, who then
  // has to keep track of it.
  if (add != 0 && m_pManage != nullptr) m_pManage->AddEtt(copy, 1, 1);
  *copy = *this;
  return copy;
}

CQzEttElement* CQzEttCompBeamSplice::GetMainMember() const { return qz::AsMember(GetEntityOfReference(0)); }

CQzEttElement* CQzEttCompBeamSplice::GetSubMember() const { return qz::AsMember(GetEntityOfReference(1)); }

// Also true when both slots name the same member, which SetWorkingPointAndDirection treats as a
// cut inside that member.
bool CQzEttCompBeamSplice::HasReferences() const { return GetMainMember() != nullptr && GetSubMember() != nullptr; }

// Decides the default splice type: depths 0.3 and 0.30005 count as equal and give bolted plates,
// 0.3 and 0.3002 give a base plate. Two missing members both have depth 0 and so compare equal, so
// SetDataDefault checks the references before asking.
BOOL CQzEttCompBeamSplice::IsSameSection() const {
  return std::fabs(Depth(GetMainMember()) - Depth(GetSubMember())) <= kSameDepth ? TRUE : FALSE;
}

void CQzEttCompBeamSplice::SetMTOInfo() {
  qz::SetTakeOffMark(*this, kSpliceCategory, "BSPC_%d");
  // Either member may be null here; the mark above is set regardless, and only the section names
  // need both.
  qz::SetTakeOffSections(*this, GetMainMember(), GetSubMember());
}
