// The stair's part builders. Record fields carry the style library's names;
// the stair's names for them stand beside each use.
#include "components/stair/QzEttCompStair.h"
#include "components/stair/StairPartBuilder.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/plate/QzEttPlate.h"
#include "platform/afx/WinApp.h"

// Each call copies the stair's current axes and offsets, so it has to follow the reference
// derivation; a builder kept across a new derivation would still place parts by the old frame. It
// also refers to the stair itself, both directly and through the node callback, so it must not
// outlive it.
qz::StairPartBuilder CQzEttCompStair::PartBuilder() {
  qz::StairPartBuilder::Frame f;
  f.x = m_vDirX;
  f.y = m_vDirY;
  f.z = m_vDirZ;
  f.width = m_vWidth;
  f.edgeL = m_vEdgeStringer_L;
  // The width is added on this side only, because Stringers adds both edges to points on the left
  // reference line.
  f.edgeR = m_vEdgeStringer_R + m_vWidth;
  f.offset = m_vOffset;
  f.depth = m_dDepthStringer;
  f.slope = m_dSlopeAngle;
  return qz::StairPartBuilder(*this, f, [this](int side, const CVector& point) { InsertOsnapNode(side, point); });
}

// Without a footing section t and w stay 0, so no plate is made and volume and weight become 0.
// The size text is still written, because the builder sets length before it gives up. With the
// footing switched off, the quantity record keeps its previous values.
void CQzEttCompStair::InsertComponent_ST_A_Footing() {
  const _stair_type1& r1 = m_stStairType1;
  if (r1.footing_on == 0) return;  // bFooting
  const double t = m_pSectionFooting != nullptr ? m_pSectionFooting->JW1 : 0.0;
  const double w = m_pSectionFooting != nullptr ? m_pSectionFooting->JW2 : 0.0;
  const double overhang = r1.footing_size_2 * 0.001;  // fFootingInset
  double length = 0.0;
  CQzEttPlate* plate = PartBuilder().Footing(CString("STAIR/FOOTING"), m_vVerStringerStt, t, w, overhang, length);
  double width = 0.0;
  double height = 0.0;
  m_stMTOInfo.m_dVolumeFooting = plate != nullptr ? plate->GetArea(width, height) * t : 0.0;
  m_stMTOInfo.m_dWeightFooting = m_stMTOInfo.m_dVolumeFooting * 2.5;
  m_stMTOInfo.m_sSizeFooting.Format("%.3f x %.3f x %.3f", length, w, t);
}

// This pair stands upright, so its rotations follow the plan direction instead of the fixed 180
// and 0 of the other pairs: a plan angle of 30 gives 120 and -60. The two stay half a turn apart,
// which mirrors the sections.
void CQzEttCompStair::InsertComponent_ST_A_VerStringer() {
  if (m_stStairType1.vertical_stringer_on == 0) return;  // bVerStringer
  const qz::StairPair pair = PartBuilder().Stringers(m_pSectionStringer, CString("STAIR/VERTICAL"), m_vVerStringerStt,
                                                     m_vVerStringerEnd, m_dPlanAngle + 90, m_dPlanAngle - 90, {});
  m_pPrevStringer_L = pair.left;
  m_pPrevStringer_R = pair.right;
}

void CQzEttCompStair::InsertComponent_ST_A_LandingStringer() {
  if (m_stStairType2.landing_1_on == 0) return;  // bLanding
  const qz::StairPair pair = PartBuilder().Stringers(m_pSectionStringer, CString("STAIR/LANDING"),
                                                     m_vLandingStringerStt, m_vLandingStringerEnd, 180, 0,
                                                     {m_vLandingStt});
  // The pair is kept twice: as the landing's own members and as the previous pair, which the main
  // stringers join to. The landing therefore has to be built before them.
  m_pPrevStringer_L = m_pLandingStringer_L = pair.left;
  m_pPrevStringer_R = m_pLandingStringer_R = pair.right;
}

void CQzEttCompStair::InsertComponent_ST_A_MainStringer() {
  const qz::StairPair pair = PartBuilder().Stringers(m_pSectionStringer, CString("STAIR/MAIN"), m_vMainStringerStt,
                                                     m_vMainStringerEnd, 180, 0, {m_vFlightStt, m_vFlightEnd});
  // The previous pair is copied before the members are overwritten below, since the join needs the
  // old pair and the nosing stringers later need this one.
  const qz::StairPair previous{m_pPrevStringer_L, m_pPrevStringer_R};
  qz::StairPartBuilder::JoinPairs(previous, pair,
                                  GetVrkType() == 6 ? &CQzEttComponent::JoinElementsByCutbackForStair
                                                    : &CQzEttComponent::JoinElementsByCutback);
  m_pPrevStringer_L = pair.left;
  m_pPrevStringer_R = pair.right;
  // These are references into the style's record, so the measured flight is written back in
  // millimetres: 3 m in plan and 2 m up store 3000 and 2000. Direction modes 1 to 4 read the same
  // fields as input at the next derivation. Without a right stringer they keep their values.
  double& length = GetVrkType() == 6 ? m_stStairType1.stringer_leg_2 : m_stStairType2.stringer_leg_2;  // fLength
  double& height = GetVrkType() == 6 ? m_stStairType1.stringer_leg_1 : m_stStairType2.stringer_leg_1;  // fHeight
  qz::StairPartBuilder::PlanLengthAndHeight(pair, length, height);
  ApplyMainStringerCutback(pair.left, pair.right);
}

void CQzEttCompStair::InsertComponent_ST_A_NosingStringer() {
  int nosing = 0;  // bNosing
  if (GetVrkType() == 6) {
    nosing = m_stStairType1.landing_on;
  } else if (GetVrkType() == 7) {
    nosing = m_stStairType2.landing_2_on;
  } else {
    AfxMessageBox("Error in CQzEttCompStair::InsertComponent_ST_A_NosingStringer() !", MB_OK);
    return;
  }
  if (nosing == 0) return;
  const qz::StairPair pair = PartBuilder().Stringers(m_pSectionStringer, CString("STAIR/NOSING"),
                                                     m_vNosingStringerStt, m_vNosingStringerEnd, 180, 0,
                                                     {m_vNosingEnd});
  m_pNosingStringer_L = pair.left;
  m_pNosingStringer_R = pair.right;
  // The previous pair is the main one here, so this step has to follow the main stringers. Unlike
  // the main join, it uses the same join function for both styles.
  qz::StairPartBuilder::JoinPairs({m_pPrevStringer_L, m_pPrevStringer_R}, pair,
                                  &CQzEttComponent::JoinElementsByCutbackForStair);
}

void CQzEttCompStair::InsertComponent_ST_A_Treads() {
  _stair_type3& r3 = m_stStairType3;
  const _stair_type1& r1 = m_stStairType1;
  const _stair_type2& r2 = m_stStairType2;
  const LONG style = GetVrkType();
  qz::StairPartBuilder::Treads treads;
  treads.count = r3.tread_count;                     // nCountTread
  treads.firstRise = r3.first_tread_height * 0.001;  // fFirstTread
  if (style == 6) treads.topExtra = r1.tread_top_allowance * 0.001;  // fTreadTopExtra
  if (style == 7) {
    treads.topExtra = r2.tread_top_allowance * 0.001;
    treads.bottomExtra = r2.tread_bottom_allowance * 0.001;  // fTreadBottomExtra
    treads.landing = r2.landing_1_on != 0;                    // bLanding
    treads.landingLength = r2.landing_1_length * 0.001;       // fLengthLanding
  }
  treads.flightTop = m_vFlightEnd.z;
  // The tread section's depth needs both sections; without either it is 0.
  treads.depth = m_pSectionStringer != nullptr && m_pSectionTreads != nullptr ? m_pSectionTreads->JW2 : 0.0;
  double going = 0.0;
  double rise = 0.0;
  // Going, rise and tread count are recorded only after a successful build; a refused one leaves
  // the earlier values in the record and the quantities.
  if (!PartBuilder().BuildTreads(m_pSectionTreads, CString("STAIR/TREAD"), treads, going, rise)) return;
  r3.tread_going = going * 1000;  // fTreadGoing
  r3.tread_rise = rise * 1000;    // fTreadRise
  m_stMTOInfo.m_nCountTread = r3.tread_count;
}
