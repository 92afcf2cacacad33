/*
 * Holds the parameters of a connection between a beam in reference slot 0 and a post in slot 1:
 * their defaults, their stored record, their copies and their export as joint attributes.
 * SetDataDefault drives the defaults in a fixed order: it first settles the connected end, the
 * fixity and the web's direction, then reads the schedule columns those flags select, and only
 * then derives the bolt arrangement from the plate sizes and gauges just read. Lengths are kept in
 * metres and turned into millimetres only in the export. A new field has to be carried through
 * Init, the assignment and, if it is to be stored, both halves of Serialize.
 */
#include "components/connection/QzEttCompPostToBeam.h"

#include <cmath>
#include <cstdlib>

#include "components/connection/ConnectionSteps.h"
#include "frame/component/QzOptimizing.h"
#include "frame/entity/JointAttributes.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/afx/Archive.h"

IMPLEMENT_DYNAMIC(CQzEttCompPostToBeam, CQzEttCompConnect)

namespace {

// The number written with each record. Serialize compares it on reading to know which trailing
// fields are present, so a field added to the record needs a higher number and its own test.
constexpr int kPostToBeamSchema = 3;
constexpr LONG kPostToBeamCategory = 5;
// Directions within this of each other (or of the reverse) are parallel.
constexpr double kParallelTolerance = 0.01;

}  // namespace

// The qualified call names this class's Init, which is also the one a virtual call would reach
// while this constructor runs.
CQzEttCompPostToBeam::CQzEttCompPostToBeam() { CQzEttCompPostToBeam::Init(); }

CQzEttCompPostToBeam::CQzEttCompPostToBeam(CQzEttManage* pManage) : CQzEttCompConnect(pManage) {
  CQzEttCompPostToBeam::Init();
}

CQzEttCompPostToBeam::~CQzEttCompPostToBeam() = default;

// The base plate, rib and gauge sizes start at zero and get their values from SetDataDefault; the
// splice plate starts at 12 mm thick, 200 mm wide and 100 mm high.
void CQzEttCompPostToBeam::Init() {
  m_nEttType = ENT_COMPPOSTTOBEAM;
  m_nTypeConnectDB = DB_PTB;
  m_nSubType = 0;
  m_bStiffnerInMain = TRUE;
  m_bPostAboveBeam = TRUE;
  m_bWebAcrossBeam = FALSE;
  m_bSlottedSplice = FALSE;
  m_dSlotLengthSplice = 0;
  m_dWidthPlate = m_dHeightPlate = m_dThickBasePlate = 0;
  m_dThickRib = m_dThickStiffInMain = 0;
  m_dHeightRibTop = m_dHeightRibOuter = m_dSetbackRibTop = 0;
  m_dOffsetSpliceV = 0;
  m_dThickSplice = 0.012;
  m_dWidthSplice = 0.2;
  m_dHeightSplice = 0.1;
  m_dOutstandMain = m_dReserved1 = m_dReserved2 = m_dClearDepthMain = m_dReserved3 = 0;
  m_dGauge1 = m_dGauge2 = 0;
  m_bFixedEnd = TRUE;
}

// Copy relies on this assignment, so a field left out here would keep its Init value in every
// copy.
CQzEttCompPostToBeam& CQzEttCompPostToBeam::operator=(const CQzEttCompPostToBeam& src) {
  if (this == &src) return *this;
  CQzEttCompConnect::operator=(src);
  m_bStiffnerInMain = src.m_bStiffnerInMain;
  m_bPostAboveBeam = src.m_bPostAboveBeam;
  m_bWebAcrossBeam = src.m_bWebAcrossBeam;
  m_bSlottedSplice = src.m_bSlottedSplice;
  m_dSlotLengthSplice = src.m_dSlotLengthSplice;
  m_dWidthPlate = src.m_dWidthPlate;
  m_dHeightPlate = src.m_dHeightPlate;
  m_dThickBasePlate = src.m_dThickBasePlate;
  m_dThickRib = src.m_dThickRib;
  m_dThickStiffInMain = src.m_dThickStiffInMain;
  m_dHeightRibTop = src.m_dHeightRibTop;
  m_dHeightRibOuter = src.m_dHeightRibOuter;
  m_dSetbackRibTop = src.m_dSetbackRibTop;
  m_dOffsetSpliceV = src.m_dOffsetSpliceV;
  m_dThickSplice = src.m_dThickSplice;
  m_dWidthSplice = src.m_dWidthSplice;
  m_dHeightSplice = src.m_dHeightSplice;
  m_dOutstandMain = src.m_dOutstandMain;
  m_dReserved1 = src.m_dReserved1;
  m_dReserved2 = src.m_dReserved2;
  m_dClearDepthMain = src.m_dClearDepthMain;
  m_dReserved3 = src.m_dReserved3;
  m_dGauge1 = src.m_dGauge1;
  m_dGauge2 = src.m_dGauge2;
  m_bFixedEnd = src.m_bFixedEnd;
  return *this;
}

void CQzEttCompPostToBeam::Serialize(CArchive& ar) {
  CQzEttCompConnect::Serialize(ar);
  if (ar.IsStoring()) {
    // The order of the writes is the file format. It must match the reads below field by field,
    // and later additions belong at the end.
    ar << kPostToBeamSchema << m_bPostAboveBeam << m_bFixedEnd << m_bStiffnerInMain;
    ar << m_dWidthPlate << m_dHeightPlate << m_dThickBasePlate << m_dThickRib << m_dThickStiffInMain << m_dGauge1
       << m_dGauge2;
    ar << m_dOutstandMain << m_dReserved1 << m_dReserved2 << m_dClearDepthMain << m_dReserved3 << m_dHeightRibTop
       << m_dHeightRibOuter;
    ar << m_dSetbackRibTop << m_bWebAcrossBeam << m_bSlottedSplice << m_dSlotLengthSplice << m_dOffsetSpliceV;
    return;
  }
  int schema = 0;
  ar >> schema;
  m_bPostAboveBeam = qz::ReadFlag(ar);
  m_bFixedEnd = qz::ReadFlag(ar);
  m_bStiffnerInMain = qz::ReadFlag(ar);
  ar >> m_dWidthPlate >> m_dHeightPlate >> m_dThickBasePlate >> m_dThickRib >> m_dThickStiffInMain >> m_dGauge1 >>
      m_dGauge2;
  ar >> m_dOutstandMain >> m_dReserved1 >> m_dReserved2 >> m_dClearDepthMain >> m_dReserved3 >> m_dHeightRibTop >>
      m_dHeightRibOuter;
  // Each schema only appends: 0 ends with m_dHeightRibOuter, 1 adds the rib setback, 2 the web
  // flag, 3 the three slot and offset fields. A schema 1 record thus stops after the setback, and
  // the later fields keep what the object held before.
  if (schema >= 1) ar >> m_dSetbackRibTop;
  if (schema >= 2) m_bWebAcrossBeam = qz::ReadFlag(ar);
  if (schema >= 3) {
    m_bSlottedSplice = qz::ReadFlag(ar);
    ar >> m_dSlotLengthSplice >> m_dOffsetSpliceV;
  }
}

CQzEntityObj* CQzEttCompPostToBeam::Copy(int add) {
  auto* copy = new CQzEttCompPostToBeam(m_pManage);
  // With add at zero the copy is not entered in the model, and the returned pointer is the
  // caller's to look after.
  if (add != 0 && m_pManage != nullptr) m_pManage->AddEtt(copy, 1, 1);
  *copy = *this;
  return copy;
}

// SetDataDefault tests this and GetSubMember for null before it touches any field, so a connection
// lacking either member keeps its values.
CQzEttElement* CQzEttCompPostToBeam::GetMainMember() const { return qz::AsMember(GetEntityOfReference(0)); }

CQzEttElement* CQzEttCompPostToBeam::GetSubMember() const { return qz::AsMember(GetEntityOfReference(1)); }

void CQzEttCompPostToBeam::SetMTOInfo() {
  qz::SetTakeOffMark(*this, kPostToBeamCategory, "PTOB_%d");
  qz::SetTakeOffSections(*this, GetMainMember(), GetSubMember());
}

// ---------------------------------------------------------------------------
// Defaults

void CQzEttCompPostToBeam::SetDataDefault() {
  CQzEttElement* beam = GetMainMember();
  CQzEttElement* post = GetSubMember();
  if (beam == nullptr || post == nullptr || m_pManage == nullptr || m_pManage->m_pOptimizing == nullptr) return;
  // Must come first: the hinge query below asks about this very end of the post.
  m_bConnectedAtStt = post->GetNearSttPoint(*beam);
  const bool hinged = m_pManage->m_pOptimizing->IsEndReleaseHinge(post, m_bConnectedAtStt) != FALSE;
  m_dRadiusScallop = 0.02;
  // A hinged end clears both flags. m_bFixedEnd then steers the choice of schedule columns and of
  // the bolt arrangement.
  m_bFixType = m_bFixedEnd = hinged ? FALSE : TRUE;
  m_bStiffnerInMain = TRUE;
  // A post web running along the beam, in either sense, gives FALSE; a web turned away by more
  // than the tolerance gives TRUE.
  m_bWebAcrossBeam =
      EQUAL_BothDirVec(post->GetDirectionWeb(), beam->GetDirection(FALSE), kParallelTolerance) ? FALSE : TRUE;
  // Has to follow the flags above and precede the bolt arrangement, which divides up the plate
  // size and gauges read here.
  SetDataDefaultDim();
  if (m_bFixedEnd) {
    SetDataDefaultBoltArrangeOutside();
  } else {
    SetDataDefaultBoltArrangeInside();
  }
  SetDataDefaultConnection();
}

void CQzEttCompPostToBeam::SetDataDefaultDim() {
  CQzEttElement* post = GetSubMember();
  if (GetMainMember() == nullptr || post == nullptr) return;
  auto value = [post](const CString& column) { return qz::ScheduleMetres(column.GetString(), post, DB_PTB, 0.0); };
  // The text's first character is the thread letter ("M20").
  const CString dia = GetConnectionSchedule("DIA", post, DB_PTB);
  // "M20" becomes 20 and then 0.02 m. The empty test is needed because skipping the first
  // character of an empty text would read past its end.
  m_dDiaBolt = dia.IsEmpty() ? 0.0 : std::atof(dia.GetString() + 1) * 0.001;
  m_dLengthBolt = 0.08;
  // A web across the beam takes the PBC_ columns whatever the fixity; otherwise fixed takes PBB_
  // and hinged PBA_. A hinged post with its web along the beam reads PBA_QTY, PBA_C, PBA_D, PBA_g1
  // and PBA_g2.
  const char* set = m_bWebAcrossBeam ? "PBC_" : (m_bFixedEnd ? "PBB_" : "PBA_");
  const CString prefix(set);
  // A text without a number counts as 0 here, which SetBoltArrange handles like any count other
  // than 2 or 4.
  m_nCountBoltRow = std::atol(GetConnectionSchedule(prefix + "QTY", post, DB_PTB).GetString());
  m_dWidthPlate = value(prefix + "C");
  m_dHeightPlate = value(prefix + "D");
  m_dGauge1 = value(prefix + "g1");
  m_dGauge2 = value(prefix + "g2");
  m_dThickBasePlate = value("BASE_THK");
  m_dThickRib = m_dThickStiffInMain = value("RIB_THK");
}

void CQzEttCompPostToBeam::SetBoltArrange(bool outside) {
  m_arrBoltArrangeX.RemoveAll();
  m_arrBoltArrangeY.RemoveAll();
  // Two bolts share one column at mid-width; otherwise the first column sits half of m_dGauge2 off
  // the middle. A width of 200 mm with a 100 mm gauge gives 100 mm for two bolts, and 50 mm
  // followed by a step of 100 mm for four.
  const double w = m_nCountBoltRow == 2 ? GetWidth() : GetWidth() - m_dGauge2;
  m_arrBoltArrangeX.Add(CDPoint(1, w / 2.0));
  // For four bolts the second column is left out only in the inside arrangement of a C1 post.
  if (m_nCountBoltRow == 4 && (outside || qz::GetSectionDims(GetSubMember()).type != SECTION_C1)) {
    m_arrBoltArrangeX.Add(CDPoint(1, m_dGauge2));
  }
  // Centres two rows on the height: 300 mm with a 180 mm gauge gives an edge distance of 60 mm and
  // then the 180 mm step.
  m_arrBoltArrangeY.Add(CDPoint(1, (GetHeight() - m_dGauge1) / 2.0));
  m_arrBoltArrangeY.Add(CDPoint(1, m_dGauge1));
}

void CQzEttCompPostToBeam::SetDataDefaultBoltArrangeInside() { SetBoltArrange(false); }

void CQzEttCompPostToBeam::SetDataDefaultBoltArrangeOutside() { SetBoltArrange(true); }

void CQzEttCompPostToBeam::SetDataDefaultConnection() {
  const qz::SectionDims beam = qz::GetSectionDims(GetMainMember());
  // The flange's projection beyond the web on one side, less the edge gap. A 200 mm flange, an 8
  // mm web and a 10 mm gap leave 86 mm.
  m_dOutstandMain = (beam.b - beam.tw) / 2.0 - m_dGapEdge;
  m_dReserved1 = m_dReserved2 = 0;
  m_dClearDepthMain = beam.h - 2.0 * beam.tf;
  m_dReserved3 = 0;
  m_dHeightRibTop = 0.2;
  m_dHeightRibOuter = 0.05;
  m_dSetbackRibTop = 0.02;
}

void CQzEttCompPostToBeam::GetBoltsPosition2D(CDPointArray& positions) const {
  qz::GetBoltsPosition2D(m_arrBoltArrangeX, m_arrBoltArrangeY, positions);
}

// ---------------------------------------------------------------------------
// Joint attributes

void CQzEttCompPostToBeam::SetTekla_joint_attributes(joint_attributes* j) const {
  if (j == nullptr) return;
  auto mm = [](double metres) { return metres * 1000.0; };
  const CDPointArray& a = m_arrBoltArrangeX;
  const CDPointArray& b = m_arrBoltArrangeY;
  if (a.GetSize() > 0 && a.GetSize() < 3) {
    j->nw = 1;
    j->lwd.Format("%lf", mm(a.GetAt(0).y));
  } else if (a.GetSize() >= 3) {
    j->lwd.Format("%lf", mm(a.GetAt(1).y));
    j->nw = static_cast<int>(a.GetAt(1).x) + 1;
  }
  // The first entry is the edge distance, so the spacing comes from the second. Its count is of
  // steps, hence one more row: a step of 1 at 0.18 m gives nb = 2 and "180.000000". A shorter list
  // leaves both fields as they were.
  if (b.GetSize() >= 2) {
    j->lbd.Format("%lf", mm(b.GetAt(1).y));
    j->nb = static_cast<int>(b.GetAt(1).x) + 1;
  }
  j->extralen = mm(m_dLengthBolt);
  j->lba = 0;
  j->lwa = 0;
  j->lwtyp = 2;
  j->lbtyp = 2;
  j->support_condition = 21;
  j->restraint_comb = 14;
  j->atab4 = 1;
  j->atab3 = j->atab5 = m_bWebAcrossBeam ? 1 : 0;
  j->lcon = "7,8";
  const qz::SectionDims beam = qz::GetSectionDims(GetMainMember());
  const qz::SectionDims post = qz::GetSectionDims(GetSubMember());
  j->tpl1 = mm(m_dThickBasePlate);
  j->bpl1 = mm(GetWidth());
  j->hpl1 = mm(GetHeight());
  // Worked out from the beam's present section, not from the stored m_dClearDepthMain; likewise
  // bpl4 is the full outstand, with no edge gap taken off.
  j->hpl4 = mm(beam.h - 2.0 * beam.tf);
  j->tpl4 = mm(m_dThickRib);
  j->bpl4 = mm((beam.b - beam.tw) / 2.0);
  // The remaining fields are left as the caller had them unless the post is an HB section and the
  // rib is thicker than 10 mm; exactly 10 mm still returns.
  if (post.type != SECTION_HB || std::fabs(m_dThickRib) <= 0.01) return;
  // A two-bolt plate writes these sizes as zero instead of skipping them.
  const double f = m_nCountBoltRow != 2 ? 1.0 : 0.0;
  const double l = m_bWebAcrossBeam ? GetWidth() : GetHeight();
  // Plate beyond the post web on one side, less the edge gap. For l = 300 mm, a 10 mm web and a 10
  // mm gap, u is 135 mm; with the default rib, w4 is then 115 and l4 is 150.
  const double u = (l - post.tw) / 2.0 - m_dGapEdge;
  j->tpl2 = f * mm(m_dThickRib);
  j->bpl2 = f * mm(u);
  j->hpl2 = f * mm(m_dHeightRibTop);
  j->w4 = f * mm(u - m_dSetbackRibTop);
  j->l4 = f * mm(m_dHeightRibTop - m_dHeightRibOuter);
}
