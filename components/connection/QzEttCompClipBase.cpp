/*
 * Keeps the data of a connection made with clips between a beam and its support: clip sections and
 * lengths, the sides that carry a clip, and the bolt arrangements of the legs. Far and near clips
 * share one section, length and set of bolt lists, top and bottom clips another. SetDataDefault
 * finds the connected beam end and sets sections and lengths, from which SetDataDefaultBoltArrange
 * fills the lists; GetBoltsPosition2D turns the lists for one kind and leg into positions. Init,
 * the assignment and both branches of Serialize name their fields one by one, so a new field has
 * to be considered in each.
 */
#include "components/connection/QzEttCompClipBase.h"

#include "components/connection/ConnectionSteps.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/plate/QzEttPlate.h"
#include "geometry/SpaceLines.h"
#include "platform/afx/Archive.h"

IMPLEMENT_DYNAMIC(CQzEttCompClipBase, CQzEttCompConnect)

namespace {

constexpr int kClipSchema = 0;
constexpr LONG kClipCategory = 9;
// The model section the defaults look for, by its exact catalogue name.
const char* const kDefaultClipSection = "L150X100X9";
constexpr double kDefaultClipLength = 0.15;
constexpr double kDefaultBoltDiameter = 0.022;

}  // namespace

// The six own lists start empty with the point lists' grow step of 16.
CQzEttCompClipBase::CQzEttCompClipBase() { CQzEttCompClipBase::Init(); }

CQzEttCompClipBase::CQzEttCompClipBase(CQzEttManage* pManage) : CQzEttCompConnect(pManage) {
  CQzEttCompClipBase::Init();
}

CQzEttCompClipBase::~CQzEttCompClipBase() = default;

// The connection part was reset by the base constructor; Init resets the
// frame and what this class adds.
void CQzEttCompClipBase::Init() {
  m_nEttType = ENT_COMPCLIPBASE;
  m_vWorkingPoint = CVector(0, 0, 0);
  m_vDirPlate = CVector(0, 1, 0);
  m_vDirMember = CVector(1, 0, 0);
  // While both sections are null, ClipSection has nothing to return and SetDataDefaultBoltArrange
  // leaves the lists as they are, here empty.
  m_pSecAtWeb = nullptr;
  m_pSecAtFlange = nullptr;
  m_dLengthClipWeb = 0;
  m_dLengthClipFlange = 0;
  m_bIsFarMid = 0;
  m_bIsNearMid = 0;
  m_bIsTopMid = 0;
  m_bIsBottomMid = 0;
  m_arrBoltHorzWebAtFlange.RemoveAll();
  m_arrBoltVertWebAtFlange.RemoveAll();
  m_nBoltArrangeWebAtFlange = 0;
  m_bBoltZigZagWebAtFlange = 0;
  m_arrBoltHorzFlangeAtWeb.RemoveAll();
  m_arrBoltVertFlangeAtWeb.RemoveAll();
  m_arrBoltHorzWebAtWeb.RemoveAll();
  m_arrBoltVertWebAtWeb.RemoveAll();
  m_nBoltArrangeFlangeAtWeb = 0;
  m_nBoltArrangeWebAtWeb = 0;
  m_bBoltZigZagFlangeAtWeb = 0;
  m_bBoltZigZagWebAtWeb = 0;
  m_dBoltDiaAtWeb = 0;
  m_dDiaBolt = 0;
  m_nBoltOption = 0;
  m_bFixType = TRUE;
}

CQzEttCompClipBase& CQzEttCompClipBase::operator=(const CQzEttCompClipBase& src) {
  if (this == &src) return *this;
  CQzEttComponent::operator=(src);
  // The section pointers are shared with the source, not duplicated; the bolt lists are copied.
  m_pSecAtWeb = src.m_pSecAtWeb;
  m_pSecAtFlange = src.m_pSecAtFlange;
  m_dLengthClipWeb = src.m_dLengthClipWeb;
  m_dLengthClipFlange = src.m_dLengthClipFlange;
  m_bIsFarMid = src.m_bIsFarMid;
  m_bIsNearMid = src.m_bIsNearMid;
  m_bIsTopMid = src.m_bIsTopMid;
  m_bIsBottomMid = src.m_bIsBottomMid;
  qz::CopyPoints(m_arrBoltHorzWebAtFlange, src.m_arrBoltHorzWebAtFlange);
  qz::CopyPoints(m_arrBoltVertWebAtFlange, src.m_arrBoltVertWebAtFlange);
  m_nBoltArrangeWebAtFlange = src.m_nBoltArrangeWebAtFlange;
  m_bBoltZigZagWebAtFlange = src.m_bBoltZigZagWebAtFlange;
  qz::CopyPoints(m_arrBoltHorzFlangeAtWeb, src.m_arrBoltHorzFlangeAtWeb);
  qz::CopyPoints(m_arrBoltVertFlangeAtWeb, src.m_arrBoltVertFlangeAtWeb);
  qz::CopyPoints(m_arrBoltHorzWebAtWeb, src.m_arrBoltHorzWebAtWeb);
  qz::CopyPoints(m_arrBoltVertWebAtWeb, src.m_arrBoltVertWebAtWeb);
  m_nBoltArrangeFlangeAtWeb = src.m_nBoltArrangeFlangeAtWeb;
  m_nBoltArrangeWebAtWeb = src.m_nBoltArrangeWebAtWeb;
  m_bBoltZigZagFlangeAtWeb = src.m_bBoltZigZagFlangeAtWeb;
  m_bBoltZigZagWebAtWeb = src.m_bBoltZigZagWebAtWeb;
  m_dBoltDiaAtWeb = src.m_dBoltDiaAtWeb;
  return *this;
}

void CQzEttCompClipBase::Serialize(CArchive& ar) {
  // The base part comes first, and the reading branch below repeats the order of the writes, field
  // by field. An item put into one branch alone would shift whatever follows it in the stream.
  CQzEttCompConnect::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kClipSchema;
    ar << m_dLengthClipWeb << m_dLengthClipFlange << m_bIsFarMid << m_bIsNearMid << m_bIsTopMid << m_bIsBottomMid;
    qz::WritePoints(ar, m_arrBoltHorzWebAtFlange);
    qz::WritePoints(ar, m_arrBoltVertWebAtFlange);
    ar << m_nBoltArrangeWebAtFlange << m_bBoltZigZagWebAtFlange;
    qz::WritePoints(ar, m_arrBoltHorzFlangeAtWeb);
    qz::WritePoints(ar, m_arrBoltVertFlangeAtWeb);
    qz::WritePoints(ar, m_arrBoltHorzWebAtWeb);
    qz::WritePoints(ar, m_arrBoltVertWebAtWeb);
    ar << m_nBoltArrangeFlangeAtWeb << m_nBoltArrangeWebAtWeb << m_bBoltZigZagFlangeAtWeb << m_bBoltZigZagWebAtWeb
       << m_dBoltDiaAtWeb;
    return;
  }
  int schema = 0;
  ar >> schema;
  ar >> m_dLengthClipWeb >> m_dLengthClipFlange;
  m_bIsFarMid = qz::ReadFlag(ar);
  m_bIsNearMid = qz::ReadFlag(ar);
  m_bIsTopMid = qz::ReadFlag(ar);
  m_bIsBottomMid = qz::ReadFlag(ar);
  qz::ReadPoints(ar, m_arrBoltHorzWebAtFlange);
  qz::ReadPoints(ar, m_arrBoltVertWebAtFlange);
  ar >> m_nBoltArrangeWebAtFlange;
  m_bBoltZigZagWebAtFlange = qz::ReadFlag(ar);
  qz::ReadPoints(ar, m_arrBoltHorzFlangeAtWeb);
  qz::ReadPoints(ar, m_arrBoltVertFlangeAtWeb);
  qz::ReadPoints(ar, m_arrBoltHorzWebAtWeb);
  qz::ReadPoints(ar, m_arrBoltVertWebAtWeb);
  ar >> m_nBoltArrangeFlangeAtWeb >> m_nBoltArrangeWebAtWeb;
  m_bBoltZigZagFlangeAtWeb = qz::ReadFlag(ar);
  m_bBoltZigZagWebAtWeb = qz::ReadFlag(ar);
  ar >> m_dBoltDiaAtWeb;
}

CQzEttCompClipBase* CQzEttCompClipBase::Copy() {
  auto* copy = new CQzEttCompClipBase();
  // The copy is registered while it still holds Init's values and is filled by the assignment
  // after that. Without a manager it is returned unregistered.
  if (m_pManage != nullptr) m_pManage->AddEtt(copy, 1, 1);
  *copy = *this;
  return copy;
}

CQzEttElement* CQzEttCompClipBase::GetBeam() const { return qz::AsMember(GetEntityOfReference(1)); }

CQzSection* CQzEttCompClipBase::ClipSection(LONG kind) const {
  if (kind == kFar || kind == kNear) return m_pSecAtWeb;
  if (kind == kTop || kind == kBottom) return m_pSecAtFlange;
  return nullptr;
}

void CQzEttCompClipBase::SetMTOInfo() { qz::SetTakeOffMark(*this, kClipCategory, "CBLT_%d"); }

// ---------------------------------------------------------------------------
// Defaults

void CQzEttCompClipBase::SetDataDefault() {
  CQzEntityObj* support = GetEntityOfReference(0);
  CQzEttElement* beam = GetBeam();
  if (support == nullptr || beam == nullptr) return;
  if (CQzEttElement* member = qz::AsMember(support)) {
    m_bConnectedAtStt = beam->GetNearSttPoint(*member);
  } else if (auto* plate = dynamic_cast<CQzEttPlate*>(support)) {
    const CVector start = GetPosSectionPoint(beam, TRUE, 0, 0, 1);
    const CVector end = GetPosSectionPoint(beam, FALSE, 0, 0, 1);
    CVector point, normal, cross;
    // For a plate, the beam's line is crossed with the plate's plane and the nearer end is the
    // connected one: a crossing 0.1 from the start and 5.9 from the end gives TRUE. Equal
    // distances give the end, and without a crossing the flag keeps its value.
    if (SupportPlane(*plate, point, normal) && GetCrossLineToPlane(point, normal, start, end - start, &cross)) {
      m_bConnectedAtStt = (cross - start).GetLength() < (cross - end).GetLength() ? TRUE : FALSE;
    }
  }
  m_vWorkingPoint = CVector(0, 0, 0);
  m_vDirMember = CVector(1, 0, 0);
  m_vDirPlate = CVector(0, 1, 0);
  // Without a manager both sections become null; the bolt lists are then not refilled at the end
  // of this method.
  CQzSection* section = m_pManage != nullptr ? m_pManage->GetSectionBySectionName(kDefaultClipSection, 0) : nullptr;
  m_pSecAtWeb = section;
  m_pSecAtFlange = section;
  m_dLengthClipWeb = kDefaultClipLength;
  m_dLengthClipFlange = kDefaultClipLength;
  m_dDiaBolt = kDefaultBoltDiameter;
  m_dBoltDiaAtWeb = kDefaultBoltDiameter;
  // The defaults start with a single clip, the far one at the web.
  m_bIsFarMid = 1;
  m_bIsNearMid = 0;
  m_bIsTopMid = 0;
  m_bIsBottomMid = 0;
  m_nBoltOption = 0;
  m_nBoltArrangeWebAtFlange = 0;
  m_nBoltArrangeFlangeAtWeb = 0;
  m_nBoltArrangeWebAtWeb = 0;
  m_bBoltZigZagWebAtFlange = 0;
  m_bBoltZigZagFlangeAtWeb = 0;
  m_bBoltZigZagWebAtWeb = 0;
  m_bFixType = TRUE;
  // Last, because the arrangement is worked out from the sections and lengths set above.
  SetDataDefaultBoltArrange();
}

void CQzEttCompClipBase::SetDataDefaultBoltArrange() {
  if (m_pSecAtWeb == nullptr && m_pSecAtFlange == nullptr) return;
  // kTop stands for the bottom clip too and kFar for the near one, as the two share their lists.
  // The pairing of lists with kind and leg has to stay the same as in GetBoltsPosition2D, or a
  // group would be laid out with another leg's values.
  SetBoltArrange(m_arrBoltArrangeX, m_arrBoltArrangeY, kTop, 1);
  SetBoltArrange(m_arrBoltHorzWebAtFlange, m_arrBoltVertWebAtFlange, kTop, 0);
  SetBoltArrange(m_arrBoltHorzFlangeAtWeb, m_arrBoltVertFlangeAtWeb, kFar, 1);
  SetBoltArrange(m_arrBoltHorzWebAtWeb, m_arrBoltVertWebAtWeb, kFar, 0);
}

// Each width is that of the leg the group passes through. A web clip's
// first dimension runs along the beam on its web and its second across the
// support; a flange clip stands with its first dimension against the
// support and lays its second on the beam flange.
void CQzEttCompClipBase::SetBoltArrange(CDPointArray& horizontal, CDPointArray& vertical, LONG kind, int flangeLeg) {
  horizontal.RemoveAll();
  vertical.RemoveAll();
  // Stays zero without a section, so both horizontal values are then zero while the vertical ones
  // still follow from the length; another kind leaves width and length at zero.
  double w = 0;
  double length = 0;
  const CQzSection* section = ClipSection(kind);
  if (kind == kFar || kind == kNear) {
    length = m_dLengthClipWeb;
    if (section != nullptr) w = flangeLeg != 0 ? section->JW2 : section->JW1;
  } else if (kind == kTop || kind == kBottom) {
    length = m_dLengthClipFlange;
    if (section != nullptr) w = flangeLeg != 0 ? section->JW1 : section->JW2;
  }
  // The values are fifths of the leg: a width of 0.100 gives 0.020 and 0.060, the default length
  // of 0.15 gives 0.03 and 0.09.
  horizontal.Add(CDPoint(1, 0.2 * w));
  horizontal.Add(CDPoint(1, 0.6 * w));
  vertical.Add(CDPoint(1, 0.2 * length));
  vertical.Add(CDPoint(1, 0.6 * length));
}

void CQzEttCompClipBase::GetBoltsPosition2D(CDPointArray& positions, LONG kind, int flangeLeg) const {
  const bool web = kind == kFar || kind == kNear;
  const CDPointArray* horizontal = nullptr;
  const CDPointArray* vertical = nullptr;
  if (web) {
    horizontal = flangeLeg != 0 ? &m_arrBoltHorzFlangeAtWeb : &m_arrBoltHorzWebAtWeb;
    vertical = flangeLeg != 0 ? &m_arrBoltVertFlangeAtWeb : &m_arrBoltVertWebAtWeb;
  } else if (kind == kTop || kind == kBottom) {
    horizontal = flangeLeg != 0 ? &m_arrBoltArrangeX : &m_arrBoltHorzWebAtFlange;
    vertical = flangeLeg != 0 ? &m_arrBoltArrangeY : &m_arrBoltVertWebAtFlange;
  } else {
    // Another kind returns with positions untouched, so the caller keeps what it passed in.
    return;
  }
  qz::GetBoltsPosition2D(*horizontal, *vertical, positions, true);
}
