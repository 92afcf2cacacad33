/*
 * Fills, stores and measures a bolted or welded joint between a beam and a column web, and hands
 * its sizes to a detailing program. SetDataDefault picks the subtype from the beam's end release,
 * then a preset, the schedule values, the bolt rows and the stiffener flags are filled in that
 * order, since each step reads what earlier ones wrote. The width and height rules derive the
 * plate size from those fields and the current member sections on each call, and
 * SetTekla_joint_attributes exports the results. Lengths are metres until that export turns them
 * into millimetres.
 */
#include "components/connection/QzEttCompBtoCWeb.h"

#include "components/connection/ConnectionSteps.h"
#include "frame/component/QzOptimizing.h"
#include "frame/entity/JointAttributes.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/afx/Archive.h"

IMPLEMENT_DYNAMIC(CQzEttCompBtoCWeb, CQzEttCompConnect)

namespace {

// Raise this when the record gains or loses a value, and gate the new read in Serialize so that
// older records still line up.
constexpr int kBtoCWebSchema = 3;
constexpr LONG kBtoCWebCategory = 2;
// Fallbacks in metres for schedule columns: 10 mm for a thickness, 35 mm for the first bolt's edge
// distance.
constexpr double kEmptyScheduleValue = 0.01;
constexpr double kEmptyEdgeDistance = 0.035;

// Reads and discards doubles that old records hold but no field takes, so that the next read
// starts at the right place in the archive.
void Skip(CArchive& ar, int doubles) {
  double dropped = 0;
  for (int i = 0; i < doubles; ++i) ar >> dropped;
}

}  // namespace

CQzEttCompBtoCWeb::CQzEttCompBtoCWeb() { CQzEttCompBtoCWeb::Init(); }

CQzEttCompBtoCWeb::CQzEttCompBtoCWeb(CQzEttManage* pManage) : CQzEttCompConnect(pManage) {
  CQzEttCompBtoCWeb::Init();
}

CQzEttCompBtoCWeb::~CQzEttCompBtoCWeb() = default;

void CQzEttCompBtoCWeb::Init() {
  m_nEttType = ENT_COMPBTOCWEB;
  m_nTypeConnectDB = DB_HINGE;
  m_nSubType = 0;
  m_bFixType = FALSE;
  m_dThickStiffNear = m_dThickStiffFar = m_dThickStiff = m_dThickPlate = 0;
  m_dOffsetCorner = m_dSetbackStiffWeb = m_dMinWidthStiff = m_dReservedSize = m_dGapUpperDnStiff = 0;
  m_dSlotLength = m_dHeightSplice = m_dHeight1 = 0;
  // This and m_bHeight1BySubMember differ from the zero and FALSE the class declaration gives
  // them; the schema 0 branch of Serialize repeats both values and must change with them.
  m_dDistTopToFirstBolt = 0.06;
  m_bSlottedHole = FALSE;
  m_bHeight1BySubMember = TRUE;
  m_bHStiffUpNear = m_bHStiffDnNear = m_bHStiffUpFar = m_bHStiffDnFar = m_bVStiffFar = FALSE;
  m_bSideStiffUpper = m_bUpperDnStiff = m_bSideStiffLower = m_bBracket = m_bBoltInOneRow = FALSE;
}

// Copy relies on this list for the class's own fields, so a new field has to be added here as well
// as in Init and Serialize.
CQzEttCompBtoCWeb& CQzEttCompBtoCWeb::operator=(const CQzEttCompBtoCWeb& src) {
  if (this == &src) return *this;
  CQzEttCompConnect::operator=(src);
  m_dThickStiffNear = src.m_dThickStiffNear;
  m_dThickStiffFar = src.m_dThickStiffFar;
  m_dThickStiff = src.m_dThickStiff;
  m_dThickPlate = src.m_dThickPlate;
  m_dOffsetCorner = src.m_dOffsetCorner;
  m_dSetbackStiffWeb = src.m_dSetbackStiffWeb;
  m_dMinWidthStiff = src.m_dMinWidthStiff;
  m_dReservedSize = src.m_dReservedSize;
  m_dGapUpperDnStiff = src.m_dGapUpperDnStiff;
  m_dSlotLength = src.m_dSlotLength;
  m_dHeightSplice = src.m_dHeightSplice;
  m_dHeight1 = src.m_dHeight1;
  m_dDistTopToFirstBolt = src.m_dDistTopToFirstBolt;
  m_bSlottedHole = src.m_bSlottedHole;
  m_bHeight1BySubMember = src.m_bHeight1BySubMember;
  m_bHStiffUpNear = src.m_bHStiffUpNear;
  m_bHStiffDnNear = src.m_bHStiffDnNear;
  m_bHStiffUpFar = src.m_bHStiffUpFar;
  m_bHStiffDnFar = src.m_bHStiffDnFar;
  m_bVStiffFar = src.m_bVStiffFar;
  m_bSideStiffUpper = src.m_bSideStiffUpper;
  m_bUpperDnStiff = src.m_bUpperDnStiff;
  m_bSideStiffLower = src.m_bSideStiffLower;
  m_bBracket = src.m_bBracket;
  m_bBoltInOneRow = src.m_bBoltInOneRow;
  return *this;
}

void CQzEttCompBtoCWeb::Serialize(CArchive& ar) {
  CQzEttCompConnect::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kBtoCWebSchema;
    ar << m_dThickStiffNear << m_dThickStiff << m_dThickPlate << m_dOffsetCorner << m_dSetbackStiffWeb
       << m_dMinWidthStiff << m_dReservedSize << m_dGapUpperDnStiff << m_dSlotLength << m_bSlottedHole;
    ar << m_bHStiffUpNear << m_bHStiffDnNear << m_bHStiffUpFar << m_bHStiffDnFar << m_bVStiffFar << m_bSideStiffUpper
       << m_bUpperDnStiff << m_bSideStiffLower << m_bBracket;
    // m_bSlottedHole goes out a second time here. The reader expects both, so dropping either one
    // shifts every value after it.
    ar << m_dThickStiffFar << m_dHeight1 << m_dHeightSplice << m_dDistTopToFirstBolt << m_bSlottedHole
       << m_bHeight1BySubMember << m_bBoltInOneRow;
    return;
  }
  int schema = 0;
  ar >> schema;
  // A record from a newer schema is read with the layout of schema 3; whatever it holds beyond
  // that is not read here.
  if (schema > kBtoCWebSchema) schema = kBtoCWebSchema;
  ar >> m_dThickStiffNear >> m_dThickStiff >> m_dThickPlate >> m_dOffsetCorner >> m_dSetbackStiffWeb >>
      m_dMinWidthStiff >> m_dReservedSize >> m_dGapUpperDnStiff;
  // From here the gates follow the stored order exactly: schema 0 has one extra double before the
  // slot length, schemas 0 and 1 an extra int after it, and schema 0 five more doubles after the
  // slotted flag.
  if (schema == 0) Skip(ar, 1);
  ar >> m_dSlotLength;
  if (schema < 2) {
    int dropped = 0;
    ar >> dropped;
  }
  m_bSlottedHole = qz::ReadFlag(ar);
  if (schema == 0) Skip(ar, 5);
  // The order of this list is the record's order and must match the flags written in the storing
  // branch.
  for (BOOL* flag : {&m_bHStiffUpNear, &m_bHStiffDnNear, &m_bHStiffUpFar, &m_bHStiffDnFar, &m_bVStiffFar,
                     &m_bSideStiffUpper, &m_bUpperDnStiff, &m_bSideStiffLower, &m_bBracket}) {
    *flag = qz::ReadFlag(ar);
  }
  if (schema == 0) {
    // What the oldest record lacks keeps the value Init gives it.
    m_dThickStiffFar = m_dHeight1 = m_dHeightSplice = 0;
    m_dDistTopToFirstBolt = 0.06;
    m_bHeight1BySubMember = TRUE;
    m_bBoltInOneRow = FALSE;
    return;
  }
  ar >> m_dThickStiffFar >> m_dHeight1 >> m_dHeightSplice >> m_dDistTopToFirstBolt;
  // For schemas 1 to 3 this second stored flag replaces the one read earlier.
  m_bSlottedHole = qz::ReadFlag(ar);
  if (schema < 3) {
    int dropped = 0;
    ar >> dropped;
  }
  m_bHeight1BySubMember = qz::ReadFlag(ar);
  m_bBoltInOneRow = qz::ReadFlag(ar);
}

CQzEntityObj* CQzEttCompBtoCWeb::Copy(int add) {
  auto* copy = new CQzEttCompBtoCWeb(m_pManage);
  // With add zero or no manager the copy stays outside the model, and the caller holds the only
  // pointer to it.
  if (add != 0 && m_pManage != nullptr) m_pManage->AddEtt(copy, 1, 1);
  *copy = *this;
  return copy;
}

CQzEttElement* CQzEttCompBtoCWeb::GetColumn() const { return qz::AsMember(GetEntityOfReference(0)); }

CQzEttElement* CQzEttCompBtoCWeb::GetBeam() const { return qz::AsMember(GetEntityOfReference(1)); }

void CQzEttCompBtoCWeb::SetMTOInfo() {
  qz::SetTakeOffMark(*this, kBtoCWebCategory, "BTCW_%d");
  qz::SetTakeOffSections(*this, GetColumn(), GetBeam());
}

CString CQzEttCompBtoCWeb::GetTeklaConnectCode() const { return CString(qz::kMomentJointCode); }

// ---------------------------------------------------------------------------
// Defaults

void CQzEttCompBtoCWeb::SetDataDefault() {
  CQzEttElement* column = GetColumn();
  CQzEttElement* beam = GetBeam();
  if (column == nullptr || beam == nullptr || m_pManage == nullptr || m_pManage->m_pOptimizing == nullptr) return;
  // The connected end must be known first, because the release is looked up at that end of the
  // beam.
  m_bConnectedAtStt = beam->GetNearSttPoint(*column);
  const bool hinged = m_pManage->m_pOptimizing->IsEndReleaseHinge(beam, m_bConnectedAtStt) != FALSE;
  // m_bFixType decides which schedule table SetDataDefaultDim reads, so it is set before the
  // defaults run. A hinged end gives subtype 0, any other subtype 2; the splice-weld subtype 1 is
  // not chosen here.
  m_bFixType = hinged ? FALSE : TRUE;
  m_nSubType = hinged ? 0 : 2;
  SetDataDefaultByJointType(m_nSubType);
}

// The argument selects the preset only. The later steps read m_nSubType and m_bFixType, so a
// caller has to set those two to matching values beforehand.
void CQzEttCompBtoCWeb::SetDataDefaultByJointType(LONG subtype) {
  if (GetColumn() == nullptr || GetBeam() == nullptr) return;
  switch (subtype) {
    case 0:
      SetDataDefaultPinConnect();
      break;
    case 1:
      SetDataDefaultSpliceWeld();
      break;
    case 2:
      SetDataDefaultWeldOnly();
      break;
    default:
      break;
  }
  // The order matters: the bolt rows need the edge distance set by SetDataDefaultDim and the pitch
  // from the preset, and the splice height in SetDataDefaultConnection needs the thicknesses.
  SetDataDefaultDim();
  SetElementReferenceAround();
  SetDataDefaultBoltArrange();
  SetDataDefaultConnection();
}

namespace {

// One column of the presets table.
struct Preset {
  // The presets are filled by position, so reordering these fields silently changes the meaning of
  // every ApplyPreset call. All values are metres.
  double scallopCorner, clearance, pitch, cornerOffset, setback, minWidth, reserved, upperDnGap;
};

// Writes the values that vary by subtype along with those shared by all presets, such as the 25 mm
// scallop radius and the 22 mm slot length, and switches slotted holes off.
void ApplyPreset(CQzEttCompBtoCWeb& c, const Preset& p) {
  c.m_dRadiusScallop = 0.025;
  c.m_dRadiusScallopCorner = p.scallopCorner;
  c.m_dGapEdge = p.clearance;
  c.m_dGapMember = 0.005;
  c.m_dPitchBoltRow = p.pitch;
  c.m_dOffsetCorner = p.cornerOffset;
  c.m_dSetbackStiffWeb = p.setback;
  c.m_dMinWidthStiff = p.minWidth;
  c.m_dReservedSize = p.reserved;
  c.m_dGapUpperDnStiff = p.upperDnGap;
  c.m_dSlotLength = 0.022;
  c.m_bSlottedHole = FALSE;
}

}  // namespace

void CQzEttCompBtoCWeb::SetDataDefaultPinConnect() { ApplyPreset(*this, {0.005, 0, 0.06, 0, 0, 0, 0, 0}); }

void CQzEttCompBtoCWeb::SetDataDefaultSpliceWeld() {
  ApplyPreset(*this, {0.005, 0.005, 0.06, 0.015, 0, 0, 0, 0});
}

void CQzEttCompBtoCWeb::SetDataDefaultWeldOnly() {
  // No bolt rows are arranged for this subtype, hence the zero pitch; instead it sets a 50 mm
  // stiffener setback, 10 mm minimum width, 100 mm reserved size and 30 mm upper-down gap.
  ApplyPreset(*this, {0, 0.005, 0, 0, 0.05, 0.01, 0.1, 0.03});
}

void CQzEttCompBtoCWeb::SetDataDefaultEndPlate() { ApplyPreset(*this, {0, 0.005, 0.06, 0, 0, 0, 0, 0}); }

void CQzEttCompBtoCWeb::SetDataDefaultDim() {
  CQzEttElement* beam = GetBeam();
  if (beam == nullptr) return;
  const LONG code = m_bFixType ? DB_BTC_FIX : DB_HINGE;
  auto value = [beam, code](const char* column, double fallback) {
    return qz::ScheduleMetres(column, beam, code, fallback);
  };
  // Each table is asked only for the columns it has and this end uses.
  const double tg = value("tg", kEmptyScheduleValue);
  // A fixed end takes its near and far thickness from "t3" and shares "tg" between the stiffeners
  // and the shear plate. A hinged end uses "tr" and "td" for the stiffeners and keeps "tg" for the
  // plate alone.
  if (m_bFixType) {
    m_dThickStiffNear = m_dThickStiffFar = value("t3", kEmptyScheduleValue);
    m_dThickStiff = tg;
  } else {
    m_dThickStiffNear = m_dThickStiffFar = value("tr", kEmptyScheduleValue);
    m_dThickStiff = value("td", kEmptyScheduleValue);
  }
  m_dThickPlate = tg;
  m_dDistFirstBolt = value("d", kEmptyEdgeDistance);
  qz::SetScheduleBolt(*this, GetConnectionSchedule("nws", beam, code));
}

void CQzEttCompBtoCWeb::SetDataDefaultBoltArrange() {
  // Returns before the lists are cleared, so a weld-only joint keeps any rows it already had.
  if (m_nSubType == 2) return;
  m_arrBoltArrangeX.RemoveAll();
  m_arrBoltArrangeY.RemoveAll();
  m_arrBoltArrangeX.Add(CDPoint(1, m_dDistFirstBolt));
  m_arrBoltArrangeY.Add(CDPoint(1, m_dDistFirstBolt));
  // Each entry holds a number of spaces in x and their size in y. With an edge distance of 0.035,
  // four bolts and a 0.06 pitch down the plate, X becomes {(1, 0.035)} and Y {(1, 0.035), (3,
  // 0.06)}.
  const CDPoint pitch(m_nCountBoltRow - 1, m_dPitchBoltRow);
  if (IsBoltArrangeHorz()) {
    m_arrBoltArrangeX.Add(pitch);
  } else {
    m_arrBoltArrangeY.Add(pitch);
  }
  m_nBoltOption = 0;
}

void CQzEttCompBtoCWeb::SetDataDefaultConnection() {
  CQzEttElement* column = GetColumn();
  const bool joined = GetConnection(column, qz::AsMember(GetEntityOfReference(2))) != nullptr;
  m_bHStiffUpNear = m_bHStiffDnNear = TRUE;
  m_bHStiffUpFar = m_bHStiffDnFar = m_bVStiffFar = joined ? FALSE : TRUE;
  m_bSideStiffUpper = m_nSubType == 2 ? TRUE : FALSE;
  m_bUpperDnStiff = m_bSideStiffLower = FALSE;
  // Set before the height is computed, because GetHeight1 and GetHeight2 both branch on it.
  m_bBoltInOneRow = IsBoltArrangeHorz();
  m_dHeightSplice = GetHeightSplice();
}

// ---------------------------------------------------------------------------
// Dimension rules

BOOL CQzEttCompBtoCWeb::IsBoltArrangeHorz() const { return qz::IsBoltArrangeHorz(GetBeam()); }

BOOL CQzEttCompBtoCWeb::IsCutLowerFlangeOfHType() const {
  return m_nSubType != 2 && qz::GetSectionDims(GetBeam()).type == SECTION_HB && IsBoltArrangeHorz() ? TRUE : FALSE;
}

double CQzEttCompBtoCWeb::GetLengthBoltArrange(int listA) const {
  return qz::GetLengthBoltArrange(listA != 0 ? m_arrBoltArrangeX : m_arrBoltArrangeY);
}

double CQzEttCompBtoCWeb::GetWidth1() const {
  CQzEttElement* column = GetColumn();
  if (column == nullptr || GetBeam() == nullptr) return 0.0;
  const qz::SectionDims c = qz::GetSectionDims(column);
  return (c.b - c.tw) / 2.0 - m_dOffsetCorner - m_dGapEdge;
}

double CQzEttCompBtoCWeb::GetWidth2() const {
  return GetLengthBoltArrange(1) + m_dOffsetCorner + m_dGapMember + m_dGapEdge;
}

// Height of the plate zone above the bolted one. With the first bolt at 0.06, GetDistBoltToEdge(0)
// giving 0.035 and a near stiffener of 0.01, it is 0.015.
double CQzEttCompBtoCWeb::GetHeight1upper() const {
  return m_dDistTopToFirstBolt - GetDistBoltToEdge(0) - m_dThickStiffNear;
}

double CQzEttCompBtoCWeb::GetHeight1() const {
  if (!m_bHeight1BySubMember) return m_dHeight1;
  const double h = qz::GetSectionDims(GetBeam()).h;
  if (m_bBoltInOneRow) return h - (m_dDistTopToFirstBolt - GetDistBoltToEdge(0));
  // The upper zone is taken off at both ends of the depth left between the stiffener thicknesses.
  // For h = 0.4, a stiffener of 0.01 and an upper zone of 0.015 this gives 0.38 - 0.03 = 0.35.
  return (h - 2.0 * m_dThickStiffNear) - 2.0 * GetHeight1upper();
}

double CQzEttCompBtoCWeb::GetHeight2() const {
  if (GetBeam() == nullptr) return 0.0;
  // When the zones follow the beam and the bolts are not in one row, the plate is symmetric, so
  // the lower zone equals the upper. Otherwise it is what the other two zones leave of the stored
  // m_dHeightSplice.
  if (m_bHeight1BySubMember && !m_bBoltInOneRow) return GetHeight1upper();
  return m_dHeightSplice - GetHeight1() - GetHeight1upper();
}

double CQzEttCompBtoCWeb::GetHeightSplice() const { return GetHeight1upper() + GetHeight1() + GetHeight2(); }

// ---------------------------------------------------------------------------
// Joint attributes

void CQzEttCompBtoCWeb::SetTekla_joint_attributes(joint_attributes* j) const {
  if (j == nullptr) return;
  auto mm = [](double metres) { return metres * 1000.0; };
  j->dv = 0;
  // The weld-only subtype has no shear plate, so its bolt and plate attributes are left as the
  // caller passed them.
  const bool plated = m_nSubType != 2;
  if (plated) {
    const CDPointArray& a = m_arrBoltArrangeX;
    const CDPointArray& b = m_arrBoltArrangeY;
    j->extralen = mm(m_dLengthBolt);
    if (m_bSlottedHole) j->longholey = static_cast<int>(mm(m_dSlotLength));
    if (a.GetSize() > 0) j->rw1 = mm(a.GetAt(0).y);
    if (a.GetSize() >= 3) {
      j->lwd.Format("%lf", mm(a.GetAt(1).y));
      j->nw = static_cast<int>(a.GetAt(1).x) + 1;
      j->lwa = mm(a.GetAt(2).y);
    } else {
      j->nw = 1;
      if (a.GetSize() == 2) j->lwa = -mm(a.GetAt(1).y);
    }
    if (b.GetSize() > 0) j->rb1 = mm(b.GetAt(0).y);
    if (b.GetSize() > 1) {
      j->lbd.Format("%lf", mm(b.GetAt(1).y));
      // The second entry counts spaces, so one is added to get bolts: an entry of (3, 0.06)
      // exports four bolts at a spacing of 60.
      j->nb = static_cast<int>(b.GetAt(1).x) + 1;
    }
    if (b.GetSize() > 2) j->rb2 = mm(b.GetAt(2).y);
  }
  CQzEttElement* column = GetColumn();
  if (column != nullptr && column->GetSection() != nullptr) {
    const qz::SectionDims c = qz::GetSectionDims(column);
    // The stiffener fills one side of the column between web and flanges. For h = b = 0.4, tw =
    // 0.013 and tf = 0.021 it is 193.5 wide and 358 high.
    const double width = mm((c.b - c.tw) / 2.0);
    const double height = mm(c.h - 2.0 * c.tf);
    const double t = mm(m_dThickStiffNear);
    // A cleared flag writes nothing, so the attributes of an absent stiffener keep their earlier
    // values.
    auto set = [&](BOOL flag, double& bj, double& tj, double& hj) {
      if (!flag) return;
      bj = width;
      tj = t;
      hj = height;
    };
    set(m_bHStiffUpNear, j->bj1, j->tj1, j->hj1);
    set(m_bHStiffUpFar, j->bj2, j->tj2, j->hj2);
    set(m_bHStiffDnNear, j->bj3, j->tj3, j->hj3);
    set(m_bHStiffDnFar, j->bj4, j->tj4, j->hj4);
  }
  if (plated) {
    j->tpl1 = mm(m_dThickPlate);
    // The corner offset and edge gap cancel in this sum, leaving half the clear flange width, the
    // bolt row length and m_dGapMember. Moving the plate's corner therefore does not change its
    // total width.
    j->bpl1 = mm(GetWidth1() + GetWidth2());
    j->hpl1 = mm(GetHeight1upper() + GetHeight1() + GetHeight2());
  }
}
