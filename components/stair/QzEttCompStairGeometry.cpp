// The stair's sections, reference geometry, snap nodes and the cut of its
// main stringers. Record fields carry the style library's names; the
// stair's names for them stand beside each use.
#include <cmath>

#include "components/stair/QzEttCompStair.h"
#include "frame/auxiliary/QzEttOsnapNode.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "geometry/Angles.h"
#include "platform/afx/WinApp.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
// Not quite a quarter turn: a vertical flight's cut stays finite (and huge).
constexpr double kQuarterTurn = 1.570796326795;

// The result is not normalised; callers that need a direction call Unit themselves.
CVector Horizontal(CVector v) {
  v.z = 0.0;
  return v;
}

// The angle of the turn between a and b, from its cosine and sine.
double AngleBetween(const CVector& a, const CVector& b) { return qz::TurnAngle(a.GetBetweenAngle(b)); }

// The steps both styles share before their own points: stringer-free
// quantities from the direction mode. length and height are the record's
// flight length and height (millimetres).
struct Flight {
  CVector dirX;
  CVector flight;  // F
  bool byPoints = false;
};

// Mode 0 takes the direction from the two points and removes the landings from the span: a span of
// (5, 0, 2) with 1 m of landing along X leaves a flight of (4, 0, 2). Modes 1 to 4 ignore the
// points and use the record's length and height, so mode 4 with 3000 and 2000 gives (0, -3, 2).
// Another mode keeps the given X and a zero flight.
Flight FlightOf(int mode, const CVector& span, const CVector& landings, const CVector& dirX, double length,
                double height) {
  const double l = length * 0.001;
  const double h = height * 0.001;
  Flight f;
  f.dirX = dirX;
  switch (mode) {
    case 0:
      f.dirX = Horizontal(span).Unit();
      f.flight = span - landings;
      f.byPoints = true;
      break;
    case 1:
      f.dirX = CVector(1, 0, 0);
      f.flight = CVector(l, 0, h);
      break;
    case 2:
      f.dirX = CVector(-1, 0, 0);
      f.flight = CVector(-l, 0, h);
      break;
    case 3:
      f.dirX = CVector(0, 1, 0);
      f.flight = CVector(0, l, h);
      break;
    case 4:
      f.dirX = CVector(0, -1, 0);
      f.flight = CVector(0, -l, h);
      break;
    default:
      break;
  }
  return f;
}

// The finite test comes first because a flat flight divides by a zero tangent. The length test
// then refuses the huge but finite cut of a vertical flight. The sign is ignored, and a cut
// exactly as long as the member still passes.
bool CutFits(double length, const CQzEttElement& member) {
  return std::isfinite(length) && std::fabs(length) <= member.GetLength(FALSE, FALSE);
}

}  // namespace

// ---------------------------------------------------------------------------
// Section look-up

void CQzEttCompStair::Init_TypeA(CVector& bottom, CVector& top) {
  LookUpSections(true);
  // All four sections are required before anything is derived; if one is missing, the reference
  // geometry and top keep their previous values. The other style makes no such check and derives
  // with a stringer depth and width of 0.
  if (m_pSectionStringer == nullptr || m_pSectionTreads == nullptr || m_pSectionFooting == nullptr ||
      m_pSectionConnection == nullptr) {
    AfxMessageBox("A section has null pointer!", MB_OK);
    return;
  }
  InitReferenceVars_TypeA(bottom, top);
}

void CQzEttCompStair::Init_TypeB(CVector& bottom, CVector& top) {
  LookUpSections(false);
  InitReferenceVars_TypeB(bottom, top);
}

// ---------------------------------------------------------------------------
// Derivation

void CQzEttCompStair::DeriveFlight(const CVector& flight, bool slopeFromDirX) {
  m_dLengthFlight = flight.GetLength();
  m_vDirFlight = flight.Unit();
  m_dSlopeAngle = AngleBetween(m_vDirFlight, slopeFromDirX ? m_vDirX : Horizontal(m_vDirFlight));
  // Y cross the flight direction points down and square to the flight, so the stringer's axis runs
  // half a depth below the reference line. With a depth of 0.2 and a 30 degree rise along X, the
  // offset is (0.05, 0, -0.087).
  m_vOffsetStringer = m_vDirY.Cross(m_vDirFlight).Unit() * (m_dDepthStringer * 0.5);
  // Measured in plan about Z from the X axis and kept in degrees, unlike the slope, which stays in
  // radians for the tangents and sines taken from it.
  m_dPlanAngle = qz::TurnAngle(CVector(1, 0, 0).GetBetweenAngle(Horizontal(m_vDirFlight).Unit(), m_vDirZ)) *
                 kDegreesPerRadian;
}

void CQzEttCompStair::FinishDerivation() {
  const _stair_type3& r3 = m_stStairType3;
  m_vDirection = m_vDirX;
  m_vOffset = r3.reference_point * 0.001;                                      // vOffset
  // With nodes switched off the mode becomes -1, which InsertOsnapNode answers with null, so the
  // builders can request nodes without testing the switch.
  m_nOsnapMode = r3.reference_option_1 != 0 ? r3.reference_option_2 : -1;  // bOsnapNode, nOsnapNodeMode
  // These members are cleared because a switched-off landing or nosing returns before storing a
  // pair, and would otherwise leave pointers from an earlier build.
  m_pNosingStringer_L = m_pNosingStringer_R = nullptr;
  m_pLandingStringer_L = m_pLandingStringer_R = nullptr;
}

void CQzEttCompStair::InitReferenceVars_TypeA(CVector& bottom, CVector& top) {
  const _stair_type1& r1 = m_stStairType1;
  const _stair_type3& r3 = m_stStairType3;
  if (m_pSectionStringer != nullptr) {
    m_dDepthStringer = m_pSectionStringer->JW1;
    m_dWidthStringer = m_pSectionStringer->JW2;
  }
  m_bDirByPoints = 0;
  m_nDirMode = r3.reference_mode;  // nDirMode
  // N: the top landing along X, nosing_on / fLengthNosing; X is known only
  // after the mode, so mode 0 takes it from the points first.
  const CVector span = top - bottom;
  const CVector modeZeroX = Horizontal(span).Unit();
  const auto nosing = [&r1](const CVector& x) {
    return r1.landing_on != 0 ? x * (r1.landing_length * 0.001) : CVector();  // bNosing, fLengthNosing
  };
  // The nosing passed here matters only in mode 0; the other modes ignore it, and it is worked out
  // again below along the final X.
  const Flight f = FlightOf(m_nDirMode, span, nosing(modeZeroX), m_vDirX, r1.stringer_leg_2,
                            r1.stringer_leg_1);  // fLength, fHeight
  m_vDirX = f.dirX;
  m_bDirByPoints = f.byPoints ? 1 : 0;
  const CVector flight = f.flight;
  m_vDirZ = CVector(0, 0, 1);
  m_vDirY = m_vDirZ.Cross(m_vDirX);
  DeriveFlight(flight, false);
  if (m_pSectionStringer != nullptr) {
    m_vEdgeStringer_L = CVector();
    MoveToEdgeOfSection(m_pSectionStringer, 0, m_vEdgeStringer_L, m_vDirY);
    m_vEdgeStringer_R = CVector();
    MoveToEdgeOfSection(m_pSectionStringer, 0, m_vEdgeStringer_R, -m_vDirY);
  }
  // Y points to the left when looking along X, so the right reference line lies on the negative
  // side.
  m_vWidth = -m_vDirY * (r1.stair_width * 0.001);  // fWidth
  const CVector n = nosing(m_vDirX);
  // In the fixed directions bottom stays and the caller's top is moved to fit the record. Mode 1
  // with 3000, 2000 and a 1000 nosing puts top at bottom + (4, 0, 2). This has to come before t is
  // taken, or the local points would end at the old top.
  if (m_nDirMode >= 1 && m_nDirMode <= 4) top = bottom + m_vDirFlight * m_dLengthFlight + n;

  const double h = m_dDepthStringer * 0.5;
  // From here on all points are local, with bottom as the origin.
  const CVector t = top - bottom;
  m_vPosBottom = CVector();
  m_vFlightStt = CVector();
  m_vVerStringerTop = CVector();
  if (r1.vertical_stringer_on != 0) {  // bVerStringer
    m_vVerStringerDrop = -m_vDirZ * (r1.vertical_stringer_length * 0.001);  // fLengthVerStringer
    m_vVerStringerStt = m_vVerStringerDrop + m_vDirX * h;
  } else {
    // Without the vertical stringer its start falls on its end, half a depth along X from the
    // origin. The point is still needed, because the footing is placed under it either way.
    m_vVerStringerStt = m_vDirX * h;
  }
  m_vVerStringerEnd = m_vDirX * h;
  m_vLandingStt = CVector();
  m_vLandingEnd = CVector();
  m_vLandingStringerStt = CVector();
  m_vLandingStringerEnd = CVector();
  m_vFlightEnd = t - n;
  m_vNosingStt = m_vFlightEnd;
  m_vNosingEnd = t;
  m_vMainStringerStt = m_vFlightStt + m_vOffsetStringer;
  m_vMainStringerEnd = m_vFlightEnd + m_vOffsetStringer;
  if (r1.landing_on != 0) {  // bNosing
    // A level stringer is lowered straight down by half its depth, which brings its upper edge to
    // the landing line. The sloping main stringer gets its offset square to the flight instead.
    m_vNosingStringerStt = m_vNosingStt - m_vDirZ * h;
    m_vNosingStringerEnd = m_vNosingEnd - m_vDirZ * h;
  } else {
    m_vNosingStringerStt = CVector();
    m_vNosingStringerEnd = CVector();
  }

  FinishDerivation();
}

void CQzEttCompStair::InitReferenceVars_TypeB(CVector& bottom, CVector& top) {
  const _stair_type2& r2 = m_stStairType2;
  const _stair_type3& r3 = m_stStairType3;
  m_dDepthStringer = m_pSectionStringer != nullptr ? m_pSectionStringer->JW1 : 0.0;
  m_dWidthStringer = m_pSectionStringer != nullptr ? m_pSectionStringer->JW2 : 0.0;
  m_bDirByPoints = 0;
  m_nDirMode = r3.reference_mode;  // nDirMode
  const CVector span = top - bottom;
  // B, the bottom landing (bLanding, fLengthLanding), and N, the top one
  // (bNosing, fLengthNosing), along X.
  const auto landing = [&r2](const CVector& x) {
    return r2.landing_1_on != 0 ? x * (r2.landing_1_length * 0.001) : CVector();
  };
  const auto nosing = [&r2](const CVector& x) {
    return r2.landing_2_on != 0 ? x * (r2.landing_2_length * 0.001) : CVector();
  };
  const CVector modeZeroX = Horizontal(span).Unit();
  // Both landings come off the span in mode 0: (6, 0, 2) with two landings of 1 m leaves a flight
  // of (4, 0, 2).
  const Flight f = FlightOf(m_nDirMode, span, landing(modeZeroX) + nosing(modeZeroX), m_vDirX, r2.stringer_leg_2,
                            r2.stringer_leg_1);  // fLength, fHeight
  m_vDirX = f.dirX;
  m_bDirByPoints = f.byPoints ? 1 : 0;
  const CVector flight = f.flight;
  m_vDirZ = CVector(0, 0, 1);
  m_vDirY = m_vDirZ.Cross(m_vDirX).Unit();
  DeriveFlight(flight, true);
  // Half a section width to each side, so these edges depend on the stringer section and collapse
  // to zero without one.
  m_vEdgeStringer_L = m_vDirY * (m_dWidthStringer * 0.5);
  m_vEdgeStringer_R = -m_vEdgeStringer_L;
  m_vWidth = -m_vDirY * (r2.stair_width * 0.001);  // fWidth
  const CVector b = landing(m_vDirX);
  const CVector n = nosing(m_vDirX);
  if (m_nDirMode >= 1 && m_nDirMode <= 4) top = bottom + b + m_vDirFlight * m_dLengthFlight + n;

  const double h = m_dDepthStringer * 0.5;
  m_vPosBottom = CVector();
  // The flight starts where the bottom landing ends, still at the origin's height; with no landing
  // b is zero and it starts at the origin.
  m_vFlightStt = b;
  m_vVerStringerTop = CVector();
  m_vVerStringerDrop = CVector();
  m_vVerStringerStt = CVector();
  m_vVerStringerEnd = CVector();
  m_vLandingStt = CVector();
  if (r2.landing_1_on != 0) {  // bLanding
    m_vLandingEnd = b;
    m_vLandingStringerStt = -m_vDirZ * h;
    m_vLandingStringerEnd = b - m_vDirZ * h;
  }
  m_vFlightEnd = m_vFlightStt + flight;
  m_vNosingStt = m_vFlightEnd;
  m_vNosingEnd = m_vNosingStt + n;
  m_vMainStringerStt = m_vFlightStt + m_vOffsetStringer;
  m_vMainStringerEnd = m_vFlightEnd + m_vOffsetStringer;
  if (r2.landing_2_on != 0) {  // bNosing
    m_vNosingStringerStt = m_vNosingStt - m_vDirZ * h;
    m_vNosingStringerEnd = m_vNosingEnd - m_vDirZ * h;
  }

  FinishDerivation();
}

// ---------------------------------------------------------------------------
// Snap nodes and the main stringer cut

CQzEttOsnapNode* CQzEttCompStair::InsertOsnapNode(int side, CVector point) {
  switch (m_nOsnapMode) {
    case 0:
      return CreateOsnapNode(point);
    case 1:
      return CreateOsnapNode(point + (side == 0 ? m_vEdgeStringer_L : m_vEdgeStringer_R));
    default:
      return nullptr;
  }
}

// This runs after the joins and after the flight has been measured, and does nothing unless both
// members exist.
void CQzEttCompStair::ApplyMainStringerCutback(CQzEttElement* left, CQzEttElement* right) {
  if (left == nullptr || right == nullptr) return;
  const _stair_type3& r3 = m_stStairType3;
  if (r3.stringer_cutback_on == 0) return;  // bMainCutback
  const int type = r3.stringer_cutback_kind;  // nMainCutbackType
  if (type < 0 || type > 4) return;
  const double d = m_dDepthStringer;
  const double s = m_dSlopeAngle;
  const double a = kQuarterTurn - s;
  // Types 0 and 3 cut the lower end square to Z, 1 and 4 to X; 2 to 4 cut
  // the upper end to -X.
  const bool lowerToZ = type == 0 || type == 3;
  const bool lowerToX = type == 1 || type == 4;
  const bool upper = type >= 2;
  const auto cut = [](CQzEttElement* member, BOOL start, double length, const CVector& plane) {
    // Each member is tested against its own length, so one side can be cut while the other is left
    // alone.
    if (!CutFits(length, *member)) return;
    member->AddLengthCutback(start, length, 1);
    member->SetOvCutback(start, plane, 1);
  };
  if (lowerToZ || lowerToX) {
    // Half the depth over the tangent of the angle between axis and cutting plane is how far the
    // cut runs along the axis. For a depth of 0.2 and a slope of 30 degrees that is 0.173 for the
    // cut square to Z, and -0.058 for the one square to X.
    const double length = lowerToZ ? 0.5 * d / std::tan(s) : -0.5 * d / std::tan(a);
    const CVector plane = lowerToZ ? m_vDirZ : m_vDirX;
    cut(left, TRUE, length, plane);
    cut(right, TRUE, length, plane);
  }
  if (upper) {
    const double length = 0.5 * d / std::tan(a);
    cut(left, FALSE, length, -m_vDirX);
    cut(right, FALSE, length, -m_vDirX);
  }
  // The solids are rebuilt last, once both ends have their cutbacks.
  left->CreateSection3D();
  right->CreateSection3D();
}
