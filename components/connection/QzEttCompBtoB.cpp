/*
 * Holds the state of a bolted beam-to-beam joint and derives its dimensions from the two
 * referenced members. The defaults run in a chain: the end release decides gap and fixity, the
 * schedule gives thicknesses and bolts, and the bolt rows and stiffener flags follow from those.
 * The width and height rules then calculate from these fields and the current sections on each
 * call, so a changed section shows up without a reset. The composition code reads the same rules,
 * which keeps plate, holes and stiffeners in step. Saving, copying and exporting work on the
 * stored fields, and the last two methods remove stiffeners already built.
 */
#include "components/connection/QzEttCompBtoB.h"

#include <cmath>

#include "components/connection/ConnectionSteps.h"
#include "frame/component/QzOptimizing.h"
#include "frame/entity/JointAttributes.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/plate/QzEttPlate.h"
#include "platform/afx/Archive.h"

IMPLEMENT_DYNAMIC(CQzEttCompBtoB, CQzEttCompConnect)

namespace {

// Written in front of the own fields; Serialize picks its reading path by it, so a change to the
// field order needs a new number and a new branch.
constexpr int kBtoBSchema = 2;
constexpr LONG kBtoBCategory = 1;
// Within this many degrees of a right or straight angle a beam is square.
constexpr double kSkewTolerance = 5.0;
// In metres, so an empty schedule cell reads as 10 mm.
constexpr double kEmptyScheduleValue = 0.01;

const double kPi = std::acos(-1.0);

// These have to match the marks the stiffeners are attached with during composition, or
// DetachAllStiffner will not find them.
const char* const kStiffenerMarks[] = {"BTB_FRONT_VSTIFF", "BTB_BACK_VSTIFF", "BTB_FRONT_LOWER_HSTIFF"};

}  // namespace

// The qualified call names this class's own Init, because virtual dispatch inside a constructor
// does not reach a derived class.
CQzEttCompBtoB::CQzEttCompBtoB() { CQzEttCompBtoB::Init(); }

CQzEttCompBtoB::CQzEttCompBtoB(CQzEttManage* pManage) : CQzEttCompConnect(pManage) { CQzEttCompBtoB::Init(); }

CQzEttCompBtoB::~CQzEttCompBtoB() = default;

// The connection part was reset by the base constructor; Init resets only
// what this class adds to it.
void CQzEttCompBtoB::Init() {
  m_nEttType = ENT_COMPBTOB;
  m_nTypeConnectDB = DB_HINGE;
  m_nSubType = 0;
  m_dThickHStiff = 0;
  m_dThickVStiff = 0;
  m_dThickPlate = 0;
  m_bSlottedHole = FALSE;
  m_dSlotLength = 0;
  m_bFrontVStiff = FALSE;
  m_bBackVStiff = FALSE;
  m_bHStiff = FALSE;
  m_dCutHeightBackVStiff = 0;
  m_dCutWidthBackVStiff = 0;
  m_dHeight1 = 0;
  m_dHeight2 = 0;
  m_dWidthAddPlate = 0.05;
  m_dDistTopToFirstBolt = 0.06;
  m_bHunched = FALSE;
  // With this flag and the next set, heights 1 and 2 are derived from the sections and the stored
  // m_dHeight1 and m_dHeight2 are not used.
  m_bHeight1BySubMember = TRUE;
  m_bHeight2ToBottomFlange = TRUE;
}

// Fields are copied one by one, so a new field has to be added here as well as in Init and in both
// halves of Serialize.
CQzEttCompBtoB& CQzEttCompBtoB::operator=(const CQzEttCompBtoB& src) {
  if (this == &src) return *this;
  CQzEttCompConnect::operator=(src);
  m_dThickHStiff = src.m_dThickHStiff;
  m_dThickVStiff = src.m_dThickVStiff;
  m_dThickPlate = src.m_dThickPlate;
  m_bSlottedHole = src.m_bSlottedHole;
  m_dSlotLength = src.m_dSlotLength;
  m_bFrontVStiff = src.m_bFrontVStiff;
  m_bBackVStiff = src.m_bBackVStiff;
  m_bHStiff = src.m_bHStiff;
  m_dCutHeightBackVStiff = src.m_dCutHeightBackVStiff;
  m_dCutWidthBackVStiff = src.m_dCutWidthBackVStiff;
  m_dHeight1 = src.m_dHeight1;
  m_dHeight2 = src.m_dHeight2;
  m_dWidthAddPlate = src.m_dWidthAddPlate;
  m_dDistTopToFirstBolt = src.m_dDistTopToFirstBolt;
  m_bHunched = src.m_bHunched;
  m_bHeight1BySubMember = src.m_bHeight1BySubMember;
  m_bHeight2ToBottomFlange = src.m_bHeight2ToBottomFlange;
  return *this;
}

void CQzEttCompBtoB::Serialize(CArchive& ar) {
  CQzEttCompConnect::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kBtoBSchema;
    ar << m_dThickHStiff << m_dThickVStiff << m_dThickPlate << m_bSlottedHole << m_dSlotLength;
    ar << m_bFrontVStiff << m_bBackVStiff << m_bHStiff << m_dCutHeightBackVStiff << m_dCutWidthBackVStiff;
    ar << m_dHeight2 << m_bHunched << m_bHeight2ToBottomFlange << m_bHeight1BySubMember << m_dWidthAddPlate
       << m_dDistTopToFirstBolt << m_dHeight1;
    return;
  }
  int schema = 0;
  ar >> schema;
  int droppedInt = 0;
  double dropped = 0;
  // Records before schema 2 carry one more int here. It is read and dropped, since skipping it
  // would shift all the fields that follow.
  if (schema < 2) ar >> droppedInt;
  ar >> m_dThickHStiff >> m_dThickVStiff >> m_dThickPlate;
  m_bSlottedHole = qz::ReadFlag(ar);
  ar >> m_dSlotLength;
  m_bFrontVStiff = qz::ReadFlag(ar);
  m_bBackVStiff = qz::ReadFlag(ar);
  m_bHStiff = qz::ReadFlag(ar);
  // Schema 0 has six more doubles at this point and another one before the cut width; they are
  // consumed only to keep the stream in step.
  if (schema == 0) {
    for (int i = 0; i < 6; ++i) ar >> dropped;
  }
  ar >> m_dCutHeightBackVStiff;
  if (schema == 0) ar >> dropped;
  ar >> m_dCutWidthBackVStiff >> m_dHeight2;
  m_bHunched = qz::ReadFlag(ar);
  if (schema == 0) {
    // What the oldest record lacks keeps the value Init gives it.
    m_bHeight2ToBottomFlange = TRUE;
    m_bHeight1BySubMember = TRUE;
    m_dWidthAddPlate = 0.05;
    m_dDistTopToFirstBolt = 0.06;
    m_dHeight1 = 0;
    return;
  }
  m_bHeight2ToBottomFlange = qz::ReadFlag(ar);
  m_bHeight1BySubMember = qz::ReadFlag(ar);
  ar >> m_dWidthAddPlate >> m_dDistTopToFirstBolt >> m_dHeight1;
}

CQzEntityObj* CQzEttCompBtoB::Copy(int add) {
  auto* copy = new CQzEttCompBtoB(m_pManage);
  // The copy enters the model only on request; otherwise this method registers it nowhere and the
  // returned pointer is the caller's to look after.
  if (add != 0 && m_pManage != nullptr) m_pManage->AddEtt(copy, 1, 1);
  *copy = *this;
  return copy;
}

// The reference is resolved on each call and may give null, so the methods that need a member test
// for it first.
CQzEttElement* CQzEttCompBtoB::GetMainMember() const { return qz::AsMember(GetEntityOfReference(0)); }

CQzEttElement* CQzEttCompBtoB::GetSubMember() const { return qz::AsMember(GetEntityOfReference(1)); }

void CQzEttCompBtoB::SetMTOInfo() {
  qz::SetTakeOffMark(*this, kBtoBCategory, "BTOB_%d");
  qz::SetTakeOffSections(*this, GetMainMember(), GetSubMember());
}

// ---------------------------------------------------------------------------
// Defaults

void CQzEttCompBtoB::SetDataDefault() {
  CQzEttElement* main = GetMainMember();
  CQzEttElement* sub = GetSubMember();
  if (main == nullptr || sub == nullptr || m_pManage == nullptr || m_pManage->m_pOptimizing == nullptr) return;
  // The connected end has to be known first, because the end release is looked up for that end of
  // the beam.
  m_bConnectedAtStt = sub->GetNearSttPoint(*main);
  const bool hinged = m_pManage->m_pOptimizing->IsEndReleaseHinge(sub, m_bConnectedAtStt) != FALSE;
  m_bFixType = hinged ? FALSE : TRUE;
  m_dRadiusScallop = 0.025;
  m_dRadiusScallopCorner = 0.005;
  // A hinged end leaves a 5 mm gap to the main member and a 0.05 lower zone; a fixed end closes
  // both to zero.
  m_dGapMember = hinged ? 0.005 : 0.0;
  m_dPitchBoltRow = 0.06;
  m_dHeight2 = hinged ? 0.05 : 0.0;
  m_bConnectedAtStt = sub->GetNearSttPoint(*main);
  // The order matters: this step sets the edge distance and the bolt count from which the next one
  // builds the rows, together with the gap and pitch set above.
  SetDataDefaultDim();
  SetDataDefaultBoltArrange();
  SetDataDefaultConnection();
}

void CQzEttCompBtoB::SetDataDefaultDim() {
  CQzEttElement* main = GetMainMember();
  CQzEttElement* sub = GetSubMember();
  if (main == nullptr || sub == nullptr) return;
  auto value = [sub](const char* column) { return qz::ScheduleMetres(column, sub, DB_HINGE, kEmptyScheduleValue); };
  const double tr = value("tr");
  const double ts = value("ts");
  const double tg = value("tg");
  const double td = value("td");
  const double d = value("d");
  // Subtype 1 takes its thickness from another column than the rest, and subtype 3 then replaces
  // it with the beam's own flange thickness.
  m_dThickHStiff = m_nSubType == 1 ? tr : ts;
  if (m_nSubType == 3) m_dThickHStiff = qz::GetSectionDims(sub).tf;
  m_dThickPlate = tg;
  // An empty cell has already become 0.01, so zero means the cell held 0 or a text that is no
  // number. The stiffener then gets the plate's thickness: tg 9 and td 0 give 0.009 for both.
  m_dThickVStiff = td == 0.0 ? m_dThickPlate : td;
  m_dDistFirstBolt = d;
  qz::SetScheduleBolt(*this, GetConnectionSchedule("nws", sub, DB_HINGE));
}

// Rebuilds both lists from scratch, so calling it again does not add rows twice. For edge distance
// 0.04, pitch 0.06 and three bolts in a column, X becomes (1, 0.04) and Y becomes (1, 0.04), (2,
// 0.06), which puts the bolts at 0.04, 0.10 and 0.16.
void CQzEttCompBtoB::SetDataDefaultBoltArrange() {
  if (GetMainMember() == nullptr || GetSubMember() == nullptr) return;
  m_arrBoltArrangeX.RemoveAll();
  m_arrBoltArrangeY.RemoveAll();
  const double e = m_dDistFirstBolt;
  m_arrBoltArrangeX.Add(CDPoint(1, e));
  // The second column of a splice sits in the other member, so the spacing spans an edge distance
  // on both sides plus the two gaps: with 0.04, 0.005 and 0.01 it is 0.095.
  if (IsDoubleSplice()) m_arrBoltArrangeX.Add(CDPoint(1, 2.0 * e + m_dGapMember + m_dGapEdge));
  m_arrBoltArrangeY.Add(CDPoint(1, e));
  // A single bolt takes no pitch entry: an entry of count 0 would make its
  // list stand for no offset at all, and the connection would have no bolt.
  if (m_nCountBoltRow == 1) return;
  // One less than the count, because the edge entry already places the first bolt.
  const CDPoint pitch(m_nCountBoltRow - 1, m_dPitchBoltRow);
  // A splice keeps its pitch in Y even for a shallow beam, since its X list already holds the two
  // columns across the joint.
  if (!IsDoubleSplice() && IsBoltArrangeHorz()) {
    m_arrBoltArrangeX.Add(pitch);
  } else {
    m_arrBoltArrangeY.Add(pitch);
  }
}

void CQzEttCompBtoB::SetDataDefaultConnection() {
  if (GetMainMember() == nullptr || GetSubMember() == nullptr) return;
  m_bBackVStiff = TRUE;
  m_bFrontVStiff = m_nSubType == 1 || m_nSubType == 3 ? TRUE : FALSE;
  m_bHStiff = m_nSubType == 3 ? TRUE : FALSE;
  m_dCutHeightBackVStiff = 0;
  m_dCutWidthBackVStiff = 0;
  // Must be zero outside subtype 2: the plate outline adds this width whatever the subtype, and
  // would otherwise grow by a filler that is not built.
  m_dWidthAddPlate = m_nSubType == 2 ? 0.05 : 0.0;
}

// ---------------------------------------------------------------------------
// Dimension rules

BOOL CQzEttCompBtoB::IsBoltArrangeHorz() const {
  CQzEttElement* sub = GetSubMember();
  const CQzSection* section = sub != nullptr ? sub->GetSection() : nullptr;
  if (section == nullptr) return FALSE;
  const double depth = sub->GetHeightSection();
  switch (section->GetSectionType()) {
    case SECTION_HB:
      return depth <= 0.15 ? TRUE : FALSE;
    case SECTION_C1:
      return depth <= 0.125 ? TRUE : FALSE;
    default:
      return FALSE;
  }
}

CVector CQzEttCompBtoB::SubDirectionAway() const {
  CQzEttElement* sub = GetSubMember();
  if (sub == nullptr) return CVector();
  const CVector d = sub->GetDirection(TRUE);
  // The member's own direction leads away from the joint when its start is connected, and towards
  // it when its end is, hence the sign change. The result is right only once m_bConnectedAtStt is
  // set.
  return m_bConnectedAtStt ? d : -d;
}

double CQzEttCompBtoB::PlanAngleInMainFrame(const CVector& direction) const {
  CQzEttElement* main = GetMainMember();
  if (main == nullptr) return 0.0;
  const CVector m = main->GetDirection(TRUE);
  const CDPoint axis = CDPoint(m.x, m.y).Unit();
  // Dot and cross product with the main member's plan axis turn the direction into that member's
  // frame; z is ignored. A main member along +Y and a direction along +X give (0, -1), which is
  // 270 degrees.
  const CDPoint local(direction.x * axis.x + direction.y * axis.y, direction.y * axis.x - direction.x * axis.y);
  return local.GetAngle() * 180.0 / kPi;
}

BOOL CQzEttCompBtoB::IsSkewAngle(double f) {
  // 360 is listed beside 0 so that angles just below a full turn count as straight: 357 is square,
  // 94 is square, 96 is skew.
  for (double square : {0.0, 90.0, 180.0, 270.0, 360.0}) {
    if (std::fabs(f - square) <= kSkewTolerance) return FALSE;
  }
  return TRUE;
}

BOOL CQzEttCompBtoB::IsSkewSubMember() const {
  if (GetMainMember() == nullptr || GetSubMember() == nullptr) return FALSE;
  return IsSkewAngle(PlanAngleInMainFrame(SubDirectionAway()));
}

BOOL CQzEttCompBtoB::IsSkewSubMember(double& angle) const {
  CQzEttElement* sub = GetSubMember();
  if (GetMainMember() == nullptr || sub == nullptr) return FALSE;
  const double f = PlanAngleInMainFrame(sub->GetDirection(TRUE));
  // The fold keeps the size of the sine: 240 becomes 60, and 300 becomes 120. The angle is also
  // written for a square beam, but stays untouched when a member is missing. Turning the direction
  // by 180 degrees does not change the skew result, so both overloads agree.
  angle = f <= 90.0 ? f : std::fabs(180.0 - f);
  return IsSkewAngle(f);
}

double CQzEttCompBtoB::GetLengthBoltArrange(int listA) const {
  return qz::GetLengthBoltArrange(listA != 0 ? m_arrBoltArrangeX : m_arrBoltArrangeY);
}

double CQzEttCompBtoB::GetWidth1() const {
  CQzEttElement* main = GetMainMember();
  if (main == nullptr || GetSubMember() == nullptr) return 0.0;
  if (IsDoubleSplice()) return GetLengthBoltArrange(1);
  const qz::SectionDims m = qz::GetSectionDims(main);
  // The clear flange outstand less the edge gap: for b 0.2, web 0.008 and gap 0.01 it is 0.086. A
  // skew beam crosses that strip at a slant, so at 60 degrees the width grows to 0.0993. The skew
  // test keeps the sine well away from zero.
  double width = (m.b - m.tw) / 2.0 - m_dGapEdge;
  double angle = 0;
  if (IsSkewSubMember(angle)) width /= std::sin(angle * kPi / 180.0);
  return width;
}

double CQzEttCompBtoB::GetWidth2() const {
  if (IsDoubleSplice()) return 0.0;
  // The part of the plate beyond the main member's flange. A single column at edge distance 0.04
  // has the length 0.08, and gaps of 0.005 and 0.01 make it 0.095.
  return GetLengthBoltArrange(1) + m_dGapMember + m_dGapEdge;
}

double CQzEttCompBtoB::GetHeight1upper() const {
  CQzEttElement* main = GetMainMember();
  if (main == nullptr || GetSubMember() == nullptr) return 0.0;
  if (IsDoubleSplice()) return GetLengthBoltArrange(0);
  // Measured from the underside of the top flange down to the upper edge of the bolted part: 0.06
  // - 0.04 - 0.013 = 0.007. A thick flange can bring it to zero or below, so the outline tests the
  // sign before it rounds that corner.
  return m_dDistTopToFirstBolt - GetDistBoltToEdge(0) - qz::GetSectionDims(main).tf;
}

double CQzEttCompBtoB::GetHeight1() const {
  CQzEttElement* sub = GetSubMember();
  if (GetMainMember() == nullptr || sub == nullptr || IsDoubleSplice()) return 0.0;
  if (!m_bHeight1BySubMember) return m_dHeight1;
  // Brings the lower edge level with the beam's underside: a beam 0.3 deep whose bolted part
  // starts 0.02 below the top gets 0.28.
  return qz::GetSectionDims(sub).h - (m_dDistTopToFirstBolt - GetDistBoltToEdge(0));
}

double CQzEttCompBtoB::GetHeight2() const {
  CQzEttElement* main = GetMainMember();
  if (main == nullptr || GetSubMember() == nullptr || IsDoubleSplice()) return 0.0;
  if (!m_bHeight2ToBottomFlange) return m_dHeight2;
  const qz::SectionDims m = qz::GetSectionDims(main);
  // The remainder, so the three heights add up to the clear web: 0.374 - 0.007 - 0.28 = 0.087.
  return (m.h - 2.0 * m.tf) - GetHeight1upper() - GetHeight1();
}

double CQzEttCompBtoB::GetHeightVStiff(int front) const {
  CQzEttElement* main = GetMainMember();
  if (main == nullptr || GetSubMember() == nullptr) return 0.0;
  const qz::SectionDims m = qz::GetSectionDims(main);
  const double inner = m.h - 2.0 * m.tf;
  const double plate = GetHeight1upper() + GetHeight1() + GetHeight2();
  if (front != 0) {
    if (m_nSubType == 1) return inner;
    // This stiffener stands beneath the horizontal one, so it gets what the plate and that
    // stiffener's thickness leave of the clear web.
    if (m_nSubType == 3) return inner - plate - m_dThickHStiff;
    return 0.0;
  }
  switch (m_nSubType) {
    case 1:
    case 2:
      return inner;
    case 3:
      return m_bBackVStiff ? inner : plate;
    default:
      return m_bHeight2ToBottomFlange ? inner : plate;
  }
}

// ---------------------------------------------------------------------------
// Joint attributes, neighbours and stiffeners

void CQzEttCompBtoB::SetTekla_joint_attributes(joint_attributes* j) const {
  CQzEttElement* main = GetMainMember();
  if (j == nullptr || main == nullptr || main->GetSection() == nullptr) return;
  const CDPointArray& a = m_arrBoltArrangeX;
  const CDPointArray& b = m_arrBoltArrangeY;
  if (a.GetSize() < 2 || b.GetSize() < 3) return;
  auto mm = [](double metres) { return metres * 1000.0; };
  j->rw1 = mm(a.GetAt(0).y);
  // Two entries mean a single bolt column. With three, the middle entry is the pitch, and its
  // count plus one gives the number of columns because the first is placed by the edge entry.
  if (a.GetSize() == 2) {
    j->nw = 1;
    j->lwa = mm(a.GetAt(1).y);
  } else {
    j->lwd.Format("%lf", mm(a.GetAt(1).y));
    j->nw = static_cast<int>(a.GetAt(1).x) + 1;
    j->lwa = mm(a.GetAt(2).y);
  }
  j->rb1 = mm(b.GetAt(0).y);
  j->lbd.Format("%lf", mm(b.GetAt(1).y));
  j->nb = static_cast<int>(b.GetAt(1).x) + 1;
  j->rb2 = mm(b.GetAt(2).y);
  j->extralen = mm(m_dLengthBolt);
  if (m_bSlottedHole) j->longholey = static_cast<int>(mm(m_dSlotLength));
  const qz::SectionDims m = qz::GetSectionDims(main);
  const double outstand = mm((m.b - m.tw) / 2.0);
  const double inner = mm(m.h - 2.0 * m.tf);
  j->tpl1 = j->tj3 = mm(m_dThickPlate);
  j->bj3 = outstand;
  j->hj3 = inner;
  if (m_bHunched && !IsDoubleSplice()) {
    j->btab5 = 0;
    j->hpl9 = j->epr1 = j->et = 0;
    j->atab3 = 0;
    j->dtab = 1;
    // What the plate's three heights leave of the clear web, in millimetres.
    j->ddist2 = inner - mm(GetHeight1upper() + GetHeight1() + GetHeight2());
  } else {
    j->btab3 = 2;
    j->btab5 = 3;
    j->bpl1 = outstand;
  }
}

void CQzEttCompBtoB::ModifyConnection() {
  if (m_pManage == nullptr) return;
  // The cast gives null both for a missing child and for one that is not a plate, and either way
  // there is nothing to test.
  auto* stiffener = dynamic_cast<CQzEttPlate*>(GetEntityObj("BTB_BACK_VSTIFF"));
  if (stiffener == nullptr) return;
  CConnectArray around;
  // Neighbours are searched at the frame vertex that SetWorkingPointAndDirection stores, so this
  // belongs after composition.
  GetArrConnectAtPos(&around, GetVertexAtFrame());
  double overlap = 0;
  // Only the other connections' horizontal plates are tested.
  if (CheckCollision(&around, stiffener, 0.05, overlap, 1, 0, nullptr) != 0) m_pManage->DeleteEtt(stiffener, 0, 0, 1);
}

void CQzEttCompBtoB::DetachAllStiffner() {
  if (m_pManage == nullptr) return;
  // Marks without a child are skipped. The stiffener flags stay as they are, so the next
  // composition builds the flagged stiffeners again.
  for (const char* mark : kStiffenerMarks) {
    if (CQzEntityObj* child = GetEntityObj(mark)) m_pManage->DeleteEtt(child, 0, 0, 1);
  }
}
