/*
 * Handles the life, copying, movement, section look-up and document record of a stair. The start
 * and end points are the input, and Init_TypeA or Init_TypeB derives the reference geometry from
 * them, so each change to the points ends in a new derivation. The four style records normally
 * come from the data centre at every refresh. Loading sets m_bLoadedFromFile to keep the file's
 * records through the refreshes that follow, until ComposeComponent clears it.
 */
#include "components/stair/QzEttCompStair.h"

#include "components/style/VrkDataCenter.h"
#include "components/style/VrkRecordArchive.h"
#include "frame/manager/QzEttManage.h"
#include "geometry/VectorArray.h"
#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveExchange.h"

// The stair's run-time record names CObject as its base.
IMPLEMENT_DYNAMIC(CQzEttCompStair, CObject)

namespace {

// The position is the index into m_sSectionName. LookUpSections uses 0 to 3 as literals, with 2
// for the footing, so the order cannot change alone.
const char* const kSectionParts[CQzEttCompStair::kSectionCount] = {"Stringer", "Treads", "Footing", "Connection"};

}  // namespace

CQzEttCompStair::CQzEttCompStair() { CQzEttCompStair::Init(); }

CQzEttCompStair::CQzEttCompStair(CQzEttManage* pManage) : CQzEttComponent(pManage) { CQzEttCompStair::Init(); }

// Init runs first to take the current style. Only the points and the origin are set after it; the
// reference geometry waits for RefreshAll or ResetPosInfo.
CQzEttCompStair::CQzEttCompStair(CQzEttManage* pManage, CVector bottom, CVector top) : CQzEttComponent(pManage) {
  CQzEttCompStair::Init();
  SetVectorsAboutPos(bottom, top);
}

CQzEttCompStair::~CQzEttCompStair() = default;

void CQzEttCompStair::Init() {
  m_nEttType = ENT_COMPSTAIR;
  m_bLoadedFromFile = 0;
  m_bSectionNameReady = 0;
  // Without a manager or data centre the style stays as the component base set it.
  if (m_pManage != nullptr && m_pManage->GetVrkDataCenter() != nullptr)
    SetVrkType(m_pManage->GetVrkDataCenter()->m_nCurWorkingComponentType);
}

CQzEttCompStair& CQzEttCompStair::operator=(const CQzEttCompStair& src) {
  if (this == &src) return *this;
  CQzEttComponent::operator=(src);
  SetVrkType(src.GetVrkType());
  // Copied so that a copy of a freshly loaded stair also keeps the file's records at its next
  // refresh.
  m_bLoadedFromFile = src.m_bLoadedFromFile;
  m_bDirByPoints = src.m_bDirByPoints;
  m_nDirMode = src.m_nDirMode;
  m_dPlanAngle = src.m_dPlanAngle;
  m_dLengthFlight = src.m_dLengthFlight;
  m_dSlopeAngle = src.m_dSlopeAngle;
  m_dDepthStringer = src.m_dDepthStringer;
  m_dWidthStringer = src.m_dWidthStringer;
  m_vVerStringerStt = src.m_vVerStringerStt;
  m_vVerStringerEnd = src.m_vVerStringerEnd;
  m_vMainStringerStt = src.m_vMainStringerStt;
  m_vMainStringerEnd = src.m_vMainStringerEnd;
  m_vNosingStringerStt = src.m_vNosingStringerStt;
  m_vNosingStringerEnd = src.m_vNosingStringerEnd;
  m_vLandingStringerStt = src.m_vLandingStringerStt;
  m_vLandingStringerEnd = src.m_vLandingStringerEnd;
  m_vVerStringerDrop = src.m_vVerStringerDrop;
  m_vVerStringerTop = src.m_vVerStringerTop;
  m_vFlightStt = src.m_vFlightStt;
  m_vFlightEnd = src.m_vFlightEnd;
  m_vNosingStt = src.m_vNosingStt;
  m_vNosingEnd = src.m_vNosingEnd;
  m_vLandingStt = src.m_vLandingStt;
  m_vLandingEnd = src.m_vLandingEnd;
  m_vPosBottom = src.m_vPosBottom;
  m_vOffsetStringer = src.m_vOffsetStringer;
  m_vDirFlight = src.m_vDirFlight;
  m_vDirX = src.m_vDirX;
  m_vDirY = src.m_vDirY;
  m_vDirZ = src.m_vDirZ;
  m_vEdgeStringer_L = src.m_vEdgeStringer_L;
  m_vEdgeStringer_R = src.m_vEdgeStringer_R;
  m_vWidth = src.m_vWidth;
  m_vOffset = src.m_vOffset;
  m_nOsnapMode = src.m_nOsnapMode;
  m_pPrevStringer_L = src.m_pPrevStringer_L;
  m_pPrevStringer_R = src.m_pPrevStringer_R;
  m_pNosingStringer_L = src.m_pNosingStringer_L;
  m_pNosingStringer_R = src.m_pNosingStringer_R;
  m_pLandingStringer_L = src.m_pLandingStringer_L;
  m_pLandingStringer_R = src.m_pLandingStringer_R;
  m_bSectionNameReady = src.m_bSectionNameReady;
  for (int i = 0; i < kSectionCount; ++i) m_sSectionName[i] = src.m_sSectionName[i];
  // Only the addresses are copied: the sections were found through the source's manager, and the
  // stair does not own them. LookUpSections finds them again by name in this stair's own model.
  m_pSectionStringer = src.m_pSectionStringer;
  m_pSectionTreads = src.m_pSectionTreads;
  m_pSectionFooting = src.m_pSectionFooting;
  m_pSectionConnection = src.m_pSectionConnection;
  m_stMTOInfo = src.m_stMTOInfo;
  m_stStairType1 = src.m_stStairType1;
  m_stStairType2 = src.m_stStairType2;
  m_stStairType3 = src.m_stStairType3;
  m_stStairConn1 = src.m_stStairConn1;
  return *this;
}

CQzEntityObj* CQzEttCompStair::Copy(int add) {
  auto* copy = new CQzEttCompStair(m_pManage);
  if (add != 0 && m_pManage != nullptr) m_pManage->AddEtt(copy, 1, 1);
  *copy = *this;
  // Unless the source was just loaded, this refresh replaces the four style records copied a
  // moment ago with the data centre's current ones.
  copy->RefreshAll();
  return copy;
}

// ---------------------------------------------------------------------------
// Lifecycle

void CQzEttCompStair::SetVectorsAboutPos(CVector& bottom, CVector& top) {
  m_vSttPoint = bottom;
  m_vLocalOrigin = bottom;
  m_vEndPoint = top;
}

void CQzEttCompStair::Rederive() {
  if (GetVrkType() == 6) {
    // The members themselves are passed, so in direction modes 1 to 4 the computed top point lands
    // in m_vEndPoint.
    Init_TypeA(m_vSttPoint, m_vEndPoint);
  } else {
    Init_TypeB(m_vSttPoint, m_vEndPoint);
  }
}

void CQzEttCompStair::ResetPosInfo() {
  // Copies: the arguments alias the fields being set.
  CVector bottom = m_vSttPoint;
  CVector top = m_vEndPoint;
  SetVectorsAboutPos(bottom, top);
  Rederive();
}

void CQzEttCompStair::HandStyleToDataCentre() {
  if (m_pManage == nullptr) return;
  if (CVrkDataCenter* dc = m_pManage->GetVrkDataCenter()) dc->m_nCurWorkingComponentType = GetVrkType();
}

void CQzEttCompStair::RefreshAll() {
  CQzEttComponent::RefreshAll();
  // With the flag at 1 the records read from the document stay; at 0 they are overwritten here, so
  // a change meant to last must also be in the data centre.
  if (m_bLoadedFromFile == 0 && m_pManage != nullptr) {
    if (const CVrkDataCenter* dc = m_pManage->GetVrkDataCenter()) {
      m_stStairType1 = dc->m_stCurStairType1;
      m_stStairType2 = dc->m_stCurStairType2;
      m_stStairType3 = dc->m_stCurStairType3;
      m_stStairConn1 = dc->m_stCurStairConn1;
    }
  }
  // Unlike Rederive, which treats every style but 6 as style 7, this leaves the geometry of any
  // other style as it was.
  if (GetVrkType() == 6) {
    Init_TypeA(m_vSttPoint, m_vEndPoint);
  } else if (GetVrkType() == 7) {
    Init_TypeB(m_vSttPoint, m_vEndPoint);
  }
}

void CQzEttCompStair::ComposeComponent(int /*history*/) {
  // The style is handed over before the flag drops, since the next refresh will read the current
  // records from the data centre.
  if (m_bLoadedFromFile == 1) HandStyleToDataCentre();
  m_bLoadedFromFile = 0;
  // The first stringer pair of a new composition must find no previous pair, or it would join to a
  // child of an earlier one.
  m_pPrevStringer_L = nullptr;
  m_pPrevStringer_R = nullptr;
}

void CQzEttCompStair::SetMTOInfo() {}

// Points and children move separately and nothing is composed again. ResetPosInfo then puts the
// local origin on the moved start point and derives the reference geometry anew, so it agrees with
// the children.
void CQzEttCompStair::Move(const CVector& move) {
  m_vSttPoint = MoveAPoint(m_vSttPoint, move);
  m_vEndPoint = MoveAPoint(m_vEndPoint, move);
  ForEachChild([&move](CQzEntityObj* child) { child->Move(move); });
  ResetPosInfo();
}

void CQzEttCompStair::Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) {
  m_vSttPoint = m_vSttPoint.Rotate(centre, axis, cosSin);
  m_vEndPoint = m_vEndPoint.Rotate(centre, axis, cosSin);
  ForEachChild([&](CQzEntityObj* child) { child->Rotate(centre, axis, cosSin); });
  ResetPosInfo();
}

void CQzEttCompStair::GetSnapMoveAllPointArray(CVectorArray& points) {
  points.Add(m_vSttPoint);
  points.Add(m_vEndPoint);
}

// ---------------------------------------------------------------------------
// Section names

CString CQzEttCompStair::GetSectionNameByComponent(CString part) {
  for (int i = 0; i < kSectionCount; ++i)
    if (part == kSectionParts[i]) return m_sSectionName[i];
  return CString("Unknown");
}

// Leaves m_bSectionNameReady alone: while that is 1, LookUpSections does not ask for the names
// again and the emptied ones find no section.
void CQzEttCompStair::InitSectionNamaArray() {
  for (CString& name : m_sSectionName) name.Empty();
}

void CQzEttCompStair::SetSectionName(LONG index, CString name) {
  // The name lasts only if m_bSectionNameReady is 1; at 0 the next look-up with a data centre may
  // replace it.
  if (index >= 0 && index < kSectionCount) m_sSectionName[index] = name;
}

// Works in two stages: names are asked of the data centre only while not ready, but the section
// pointers are found from the names on every call, so they follow the manager's present sections.
void CQzEttCompStair::LookUpSections(bool withFooting) {
  CVrkDataCenter* dc = m_pManage != nullptr ? m_pManage->GetVrkDataCenter() : nullptr;
  if (m_bSectionNameReady == 0 && dc != nullptr) {
    for (int i = 0; i < kSectionCount; ++i) {
      if (i == 2 && !withFooting) continue;
      m_sSectionName[i] = dc->GetComponentSectionName(GetVrkType(), kSectionParts[i]);
    }
  }
  // Also drops a footing name that came from a file or a copy, so a style without a footing does
  // not keep one.
  if (!withFooting) m_sSectionName[2].Empty();
  const auto find = [this](int i) -> CQzSection* {
    if (m_pManage == nullptr || m_sSectionName[i].IsEmpty()) return nullptr;
    return m_pManage->GetSectionBySectionName(m_sSectionName[i]);
  };
  m_pSectionStringer = find(0);
  m_pSectionTreads = find(1);
  m_pSectionFooting = withFooting ? find(2) : nullptr;
  m_pSectionConnection = find(3);
  // Set even when no data centre answered; Init puts it back to 0.
  m_bSectionNameReady = 1;
}

// ---------------------------------------------------------------------------
// Document record

void CQzEttCompStair::Serialize(CArchive& ar) {
  CQzEttComponent::Serialize(ar);
  int schema = kSchema;
  if (!ar.IsStoring()) HandStyleToDataCentre();
  qz::Exchange(ar, schema);
  // A later schema reads as the newest one known here: a stored 3 becomes 1, and the connection
  // record is still read.
  if (schema > kSchema) schema = kSchema;
  CQzCompTextInfoST& t = m_stMTOInfo;
  // Category, type, style and mark are the base record's four texts; the
  // weight per length comes before the steel weight here.
  qz::Exchange(ar, t.object_name, t.mto_category, t.type_code, t.mark, t.m_sSectionStringer, t.m_dLengthStringer,
               t.m_dWidth, t.m_nCountTread, t.m_dLengthVerStringer, t.m_dHeight, t.m_dLengthLanding, t.m_dLength,
               t.m_dLengthNosing, t.m_dWeightPerLength, t.m_dWeightSteel, t.m_sSizeFooting, t.m_dVolumeFooting,
               t.m_dWeightFooting, t.m_dWeightTotal, m_bSectionNameReady);
  // The names follow their ready flag, so a stair stored with the flag at 1 looks up its sections
  // by these names after loading.
  for (CString& name : m_sSectionName) qz::Exchange(ar, name);
  SerializeSTVars(ar, ar.IsStoring() ? 1 : 0, schema);
  if (ar.IsStoring()) return;
  // Must precede RefreshAll, which would otherwise replace the records just read with the data
  // centre's current ones.
  m_bLoadedFromFile = 1;
  RefreshAll();
}

void CQzEttCompStair::SerializeSTVars(CArchive& ar, int storing, LONG schema) {
  // This order is the stored layout. The connection record comes last, so a schema 0 record simply
  // ends before it.
  SerializeST_Type1(ar, storing, schema);
  SerializeST_Type2(ar, storing, schema);
  SerializeST_Type3(ar, storing, schema);
  SerializeST_Conn1(ar, storing, schema);
}

// The style records' field lists, without the version their style-file form
// stores.
void CQzEttCompStair::SerializeST_Type1(CArchive& ar, int storing, LONG schema) {
  qz::ArchiveRecordFields(ar, m_stStairType1, storing != 0, schema);
}

void CQzEttCompStair::SerializeST_Type2(CArchive& ar, int storing, LONG schema) {
  qz::ArchiveRecordFields(ar, m_stStairType2, storing != 0, schema);
}

void CQzEttCompStair::SerializeST_Type3(CArchive& ar, int storing, LONG schema) {
  qz::ArchiveRecordFields(ar, m_stStairType3, storing != 0, schema);
}

void CQzEttCompStair::SerializeST_Conn1(CArchive& ar, int storing, LONG schema) {
  // Reading schema 0 returns without touching the archive, and m_stStairConn1 keeps its value,
  // which is all zero in a new stair. Storing always writes the record.
  if (storing == 0 && schema < 1) return;
  qz::ArchiveRecordFields(ar, m_stStairConn1, storing != 0, schema);
}
