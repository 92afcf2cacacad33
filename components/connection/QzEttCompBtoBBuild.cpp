// The beam-to-beam connection's composition: the two members' cutbacks, the
// working point and axes, the shear plate or splice pair with its bolt
// holes, the bolt group, the stiffeners and the filler plate. Each part is
// drawn as a piece in its own plane and placed rigidly into the model.
#include <cmath>

#include "components/base/BaseConnectionSteps.h"
#include "components/base/BasePlatePiece.h"
#include "components/connection/ConnectionSteps.h"
#include "components/connection/QzEttCompBtoB.h"
#include "frame/component/QzEttBolts.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/plate/PlacePiece.h"
#include "frame/plate/QzEttPlate.h"
#include "frame/plate/QzPieceObject.h"
#include "geometry/SpaceLines.h"

namespace {

const double kPi = std::acos(-1.0);

// The axes of the drawing plane. PlacePiece takes them in pairs with model directions, and each
// pair says where a drawn axis ends up.
const CVector kOrigin;
const CVector kAxisX(1, 0, 0);
const CVector kAxisY(0, 1, 0);
const CVector kAxisZ(0, 0, 1);

// The catalogue classification of a cantilever.
constexpr LONG kCantilever = 4;
// The extra cutback of a skew beam beyond half the main member's width.
constexpr double kSkewCutbackClearance = 0.005;

using qz::GetSectionDims;

// Used as a divisor only after the skew test has passed, so the angle is more than 5 degrees from
// a straight line and the result is not near zero.
double SinDegrees(double angle) { return std::sin(angle * kPi / 180.0); }

// The section-point look-up places H sections, channels and angles only.
bool SectionPointPlaced(int type) { return type == SECTION_HB || type == SECTION_C1 || type == SECTION_L1; }

}  // namespace

void CQzEttCompBtoB::ComposeComponent() {
  CQzEttElement* main = GetMainMember();
  CQzEttElement* sub = GetSubMember();
  // Returns before the history group is opened, so a failed check cannot leave a group without its
  // end.
  if (main == nullptr || sub == nullptr || m_pManage == nullptr) return;
  m_pManage->SetHistoryStart();
  CQzEttCompConnect::ComposeComponent();
  // The cutbacks come first because some working points are taken from the cut end of the beam.
  // The working point and axes follow, since the parts below are placed by them.
  CreateCutback();
  SetWorkingPointAndDirection();
  // A beam whose section has no section point would put every part at the
  // model origin: it is cut back, but no part is built.
  if (SectionPointPlaced(GetSectionDims(sub).type)) {
    CreatePlate();
    CreateBolt();
    CreateStiffner();
    if (m_nSubType == 2) CreateAddPlate();
  }
  // Also reached when no part was built, so the take-off texts are set for a beam that was merely
  // cut back. The children's properties come after the parts are attached.
  SetMTOInfo();
  SetPropChild();
  m_pManage->SetHistoryEnd();
}

void CQzEttCompBtoB::CreateCutback() {
  CQzEttElement* main = GetMainMember();
  CQzEttElement* sub = GetSubMember();
  if (main == nullptr || sub == nullptr) return;
  const qz::SectionDims m = GetSectionDims(main);
  double angle = 0;
  // Measured from the main member's axis: b 0.2 and gap 0.005 give 0.105, and a filler of 0.05
  // makes it 0.155.
  double length = m.b / 2.0 + m_dGapMember + (m_nSubType == 2 ? m_dWidthAddPlate : 0.0);
  // A skew beam uses the fixed clearance in place of gap and filler, and the slant lengthens the
  // way: at 60 degrees 0.105 / 0.866 = 0.121.
  if (IsSkewSubMember(angle)) length = (m.b / 2.0 + kSkewCutbackClearance) / SinDegrees(angle);
  if (main->GetShapeType() == kCantilever && m_pManage != nullptr && m_pManage->m_pOptimizing != nullptr) {
    // The cantilever reaches past the beam at its free end.
    const CVector start = main->GetPosStt(FALSE, FALSE);
    // A column at the start means the free end is the other one, so the flag is inverted in the
    // call. The negative length extends that end by half the beam's width, 0.075 for a beam 0.15
    // wide.
    const BOOL restrainedAtStart = m_pManage->m_pOptimizing->IsColumnPos(CDPoint(start.x, start.y));
    qz::CutBack(m_pManage, *main, restrainedAtStart ? FALSE : TRUE, -GetSectionDims(sub).b / 2.0);
  }
  qz::CutBack(m_pManage, *sub, m_bConnectedAtStt, length);
}

void CQzEttCompBtoB::SetWorkingPointAndDirection() {
  CQzEttElement* main = GetMainMember();
  CQzEttElement* sub = GetSubMember();
  if (main == nullptr || sub == nullptr) return;
  // Both axes have to be stored before GetNormalVector is called, because it is built from them.
  m_vDirMember = SubDirectionAway();
  m_vDirPlate = kAxisZ;
  const CVector al = m_vDirMember;
  const CVector up = m_vDirPlate;
  const CVector l = GetNormalVector();
  const qz::SectionDims m = GetSectionDims(main);
  const qz::SectionDims c = GetSectionDims(sub);
  const bool mainH = m.type == SECTION_HB;
  const bool subH = c.type == SECTION_HB;
  // The arguments change with the two section types, and the branches below depend on that: for an
  // H main member the point is moved forward by half the web, for other types back over the gap.
  const CVector p = GetPosSectionPoint(sub, m_bConnectedAtStt, 1, subH ? 0 : -1, mainH ? 0 : 1);
  const CVectorArray outline = sub->GetSectionVertexArr(m_bConnectedAtStt);
  // Unit vector along one edge of the beam's section outline, used as the sideways direction for
  // beams that are not H sections. An outline of fewer than three points leaves it zero, so the
  // plate is not moved sideways.
  const CVector e = outline.GetSize() > 2 ? (outline.GetAt(1) - outline.GetAt(2)).Unit() : CVector();
  const double tp = m_dThickPlate;
  CVector wp;
  if (mainH && subH) {
    double angle = 0;
    if (IsSkewSubMember(angle)) {
      const bool along = (angle > 0 && angle < 90) || (angle > 270 && angle < 360);
      const CVector n = along ? main->GetDirection(TRUE) : -main->GetDirection(TRUE);
      // The way through half the web is longer along a slanted beam: 0.004 / sin 60 = 0.0046. The
      // sideways shift runs along the main member instead of the beam's normal, so the plate's
      // edge stays on the web face.
      wp = p + al * ((m.tw / 2.0) / SinDegrees(angle)) + n * ((c.tw + tp) / 2.0) - up * m.tf;
    } else {
      // Half of both thicknesses puts the plate's middle plane beside the beam web with the faces
      // touching: web 0.006 and plate 0.01 give 0.008. Going down by the flange thickness sets y =
      // 0 at the flange's underside, from which the height rules count.
      wp = p + al * (m.tw / 2.0) + l * ((c.tw + tp) / 2.0) - up * m.tf;
    }
  } else if (mainH) {
    wp = p + al * (m.tw / 2.0) + e * (tp / 2.0) - up * m.tf;
  } else if (subH) {
    wp = p - al * m_dGapMember + l * (tp / 2.0) - up * m.tf;
  } else {
    wp = p - al * m_dGapMember + e * (tp / 2.0) - up * m.tf;
  }
  SetWorkingPoint(wp);
  CVector onMain, onSub;
  // When no nearest points are found, the frame vertex keeps its earlier value.
  if (GetNearestLineToLine(main->GetPosStt(TRUE, FALSE), main->GetDirection(TRUE), sub->GetPosStt(TRUE, FALSE),
                           sub->GetDirection(TRUE), &onMain, &onSub)) {
    SetVertexAtFrame(onMain);
  }
}

// ---------------------------------------------------------------------------
// Plates and bolts

void CQzEttCompBtoB::CreatePlate() {
  CreatePlateSub(0);
  if (IsDoubleSplice()) CreatePlateSub(1);
}

void CQzEttCompBtoB::CreatePlateSub(int index) {
  // The index travels inside the piece: CreatePieceObjPlate3D reads it back as m_nValue1 to tell
  // the second splice plate from the first.
  CQzPieceObject piece(nullptr, index, 0, 1);
  CreatePieceObjPlate3D(&piece, 1);
  auto* plate = new CQzEttPlate(m_pManage);
  plate->m_bSlottedHole = m_bSlottedHole;
  // Slots run along the beam, so the slot direction needs the axis set in
  // SetWorkingPointAndDirection.
  plate->m_vSlotDirection = m_vDirMember;
  plate->m_dSlotLength = m_dSlotLength;
  plate->SetArray(&piece, m_dThickPlate);
  qz::AttachPart(*this, plate, index == 0 ? "BTB_PLATE_MAIN" : "BTB_PLATE_DOUBLE");
}

void CQzEttCompBtoB::GetBoltsPosition2D(CDPointArray& positions) const {
  qz::GetBoltsPosition2D(m_arrBoltArrangeX, m_arrBoltArrangeY, positions);
}

// Draws the outline from the web face outwards and down. With w1 0.086, w2 0.095, heights 0.007,
// 0.28 and 0.087 and no filler, it runs (0, 0), (0.086, 0), (0.086, -0.007), (0.181, -0.007),
// (0.181, -0.287), (0.086, -0.287), (0.086, -0.374), (0, -0.374). For a splice w2 and the two
// lower heights are zero, so with no filler width the points collapse into a rectangle of w1 by u.
void CQzEttCompBtoB::CreatePieceObjPlate2D(CQzPieceObject* piece, int holes) const {
  CQzEttElement* main = GetMainMember();
  if (piece == nullptr || main == nullptr || GetSubMember() == nullptr) return;
  const bool mainH = GetSectionDims(main).type == SECTION_HB;
  const double w1 = GetWidth1();
  const double w2 = GetWidth2();
  const double u = GetHeight1upper();
  const double h1 = GetHeight1();
  const double h2 = GetHeight2();
  const double a = m_dWidthAddPlate;
  const double y5 = -u - h1;
  const double y7 = y5 - h2;
  // A double splice has square corners throughout.
  const bool scallops = !IsDoubleSplice();
  auto add = [piece](double x, double y, bool scallop, double radius) {
    piece->AddElement(CDPoint(x, y), scallop ? PT_SCALLOP : PT_LINE, -1, scallop ? radius : 0.0);
  };
  const double big = m_dRadiusScallop;
  const double small = m_dRadiusScallopCorner;
  add(0, 0, scallops && mainH, big);
  add(w1 + a, 0, false, 0);
  // At u = 0 this point falls on the one before it, and there is no inner corner to round.
  add(w1 + a, -u, scallops && u > 0, small);
  add(w1 + a + w2, -u, false, 0);
  add(w1 + a + w2, y5, false, 0);
  // The hunched shapes differ in where the taper starts. With a filler it runs across the filler's
  // width; without one this point coincides with the next, so the edge slopes straight from the
  // outer lower corner to the foot of the web plate.
  if (m_bHunched && a > 0) {
    add(w1 + a, y5, false, 0);
  } else if (m_bHunched) {
    add(w1, y7, false, 0);
  } else {
    add(w1, y5, scallops, small);
  }
  add(w1, y7, false, 0);
  // The lower corner at the web is rounded only where the plate ends on something: the bottom
  // flange or the horizontal stiffener.
  add(0, y7, scallops && mainH && (m_bHeight2ToBottomFlange || m_bHStiff), big);
  if (holes != 0) {
    CDPointArray positions;
    GetBoltsPosition2D(positions);
    // Rows count from the top of the bolted part, which lies u below the origin; in a splice u is
    // the whole plate height, so they count from 0.
    const double y0 = IsDoubleSplice() ? 0.0 : -u;
    auto* holePiece = new CQzPieceObject();
    for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
      const CDPoint p = positions.GetAt(i);
      // Offsets run back from the plate's outer edge, where the beam's bolts are: offset (0.04,
      // 0.04) in the outline above gives the hole centre (0.141, -0.047).
      holePiece->AddCircle(CDPoint(w1 + a + w2 - p.x, y0 - p.y), m_dDiaBolt / 2.0);
    }
    holePiece->SetSolid(0);
    // The holes are a child piece made on the heap, since the plate piece still uses it after this
    // method returns. CreateBolt reads its bolt positions from there.
    piece->AddChildObj(holePiece);
  }
  // Orientation and vertices are settled after the last point is added, because placing and plate
  // building read the finished outline.
  piece->SetClockWise(1);
  piece->RegenVertex();
}

void CQzEttCompBtoB::CreatePieceObjPlate3D(CQzPieceObject* piece, int holes) const {
  CQzEttElement* main = GetMainMember();
  CQzEttElement* sub = GetSubMember();
  if (piece == nullptr || main == nullptr || sub == nullptr) return;
  CreatePieceObjPlate2D(piece, holes);
  CVector origin = m_vWorkingPoint;
  if (IsDoubleSplice()) {
    const qz::SectionDims m = GetSectionDims(main);
    const qz::SectionDims c = GetSectionDims(sub);
    // The splice is centred on the joint instead of starting at the web. For an outstand of 0.096,
    // gap 0.005 and width 0.175 the shift is 0.096 + 0.0025 - 0.0875 = 0.011, so the plate's
    // middle lies at 0.0985, halfway across the gap. Vertically it is centred on the beam's depth,
    // with the flange thickness taken off because the origin already lies that far down.
    const double lv = GetLengthBoltArrange(0);
    origin += m_vDirMember * ((m.b - m.tw) / 2.0 + m_dGapMember / 2.0 - GetWidth1() / 2.0) -
              m_vDirPlate * ((c.h - lv) / 2.0 - m.tf);
    // The second plate goes to the other side of the beam web: one web and one plate thickness
    // between middle planes, 0.016 for 0.006 and 0.01.
    if (piece->m_nValue1 == 1) origin = origin - GetNormalVector() * (c.tw + m_dThickPlate);
  }
  qz::PlacePiece(*piece, kOrigin, origin, kAxisY, m_vDirPlate, kAxisX, m_vDirMember, holes != 0);
}

void CQzEttCompBtoB::CreateBolt() {
  CQzEttElement* sub = GetSubMember();
  if (sub == nullptr) return;
  CQzPieceObject piece(nullptr, 0, 0, 1);
  // The plate is drawn again with its holes, so bolts and holes come from the same calculation and
  // cannot drift apart. The hole child is missing only when the drawing stopped early for want of
  // a member.
  CreatePieceObjPlate3D(&piece, 1);
  if (piece.GetChildCount() == 0) return;
  const CVector l = GetNormalVector();
  // The bolts stand on the plate's face away from the beam web.
  CVector axis = l;
  // For beams other than H sections the plate's side depends on which way the flange points. If
  // that is not along the normal, the bolt axis is reversed.
  if (GetSectionDims(sub).type != SECTION_HB && !EQUAL_Vec(sub->GetDirectionFlange(), l, 0.01)) axis = -l;
  CVectorArray positions = qz::HoleCentres(piece);
  // The hole centres lie in the plate's middle plane, so half the thickness brings them to its
  // face.
  positions.Move(axis * (m_dThickPlate / 2.0));
  CQzEttBolts* bolts =
      qz::NewBolts(positions, axis, m_dDiaBolt, m_dLengthBolt, GetSectionDims(sub).tw + m_dThickPlate, 0);
  qz::AttachPart(*this, bolts, "BTB_BOLT");
}

// ---------------------------------------------------------------------------
// Stiffeners and the filler plate

void CQzEttCompBtoB::CreateStiffner() {
  // The flags alone decide here, not the subtype, so a flag changed after the defaults takes
  // effect at the next composition.
  if (m_bFrontVStiff) CreateStiffnerSubVert(1);
  if (m_bBackVStiff) CreateStiffnerSubVert(0);
  if (m_bHStiff) CreateStiffnerSubHorz();
}

void CQzEttCompBtoB::CreateStiffnerSubVert(int front) {
  CQzPieceObject piece(nullptr, front, 0, 1);
  CreatePieceObjStiffnerVert3D(&piece, front);
  qz::AttachPart(*this, qz::NewOutlinePlate(piece, m_dThickVStiff), front != 0 ? "BTB_FRONT_VSTIFF" : "BTB_BACK_VSTIFF");
}

void CQzEttCompBtoB::CreatePieceObjStiffnerVert2D(CQzPieceObject* piece, int front) const {
  CQzEttElement* main = GetMainMember();
  if (piece == nullptr || main == nullptr || GetSubMember() == nullptr) return;
  const qz::SectionDims m = GetSectionDims(main);
  const double h = GetHeightVStiff(front);
  const double r = m_dRadiusScallop;
  if (front != 0) {
    // The same strip as the web plate's width for a square beam: outstand less edge gap, 0.086 in
    // the example.
    const double xo = (m.b - m.tw) / 2.0 - m_dGapEdge;
    piece->AddElement(CDPoint(0, 0), PT_SCALLOP, -1, r);
    piece->AddElement(CDPoint(0, -h), PT_SCALLOP, -1, r);
    piece->AddElement(CDPoint(xo, -h), PT_LINE, -1, 0.0);
    piece->AddElement(CDPoint(xo, 0), PT_LINE, -1, 0.0);
  } else {
    // The back stiffener is drawn in the same frame at negative x, beyond the web. It runs from
    // -0.008 at the far web face to 0.01 - 0.104 = -0.094, so it is as wide as the front one.
    const double xb = m_dGapEdge - (m.b + m.tw) / 2.0;
    const bool lowScallop = m_bHeight2ToBottomFlange || (m_nSubType == 3 && m_bFrontVStiff);
    piece->AddElement(CDPoint(-m.tw, 0), PT_SCALLOP, -1, r);
    piece->AddElement(CDPoint(xb, 0), PT_LINE, -1, 0.0);
    // This point and the next form the corner cut. With both cut lengths at zero they coincide and
    // the corner stays square.
    piece->AddElement(CDPoint(xb, m_dCutHeightBackVStiff - h), PT_LINE, -1, 0.0);
    piece->AddElement(CDPoint(m_dCutWidthBackVStiff + xb, -h), PT_LINE, -1, 0.0);
    piece->AddElement(CDPoint(-m.tw, -h), lowScallop ? PT_SCALLOP : PT_LINE, -1, lowScallop ? r : 0.0);
  }
  piece->SetClockWise(0);
  piece->RegenVertex();
}

void CQzEttCompBtoB::CreatePieceObjStiffnerVert3D(CQzPieceObject* piece, int front) const {
  CQzEttElement* main = GetMainMember();
  CQzEttElement* sub = GetSubMember();
  if (piece == nullptr || main == nullptr || sub == nullptr) return;
  CreatePieceObjStiffnerVert2D(piece, front);
  const qz::SectionDims m = GetSectionDims(main);
  const qz::SectionDims c = GetSectionDims(sub);
  CVector origin = m_vWorkingPoint;
  // The working point lies in the first splice plate's middle plane; half a web and half a plate
  // lead back to the middle of the beam web.
  if (IsDoubleSplice()) origin = origin - GetNormalVector() * ((c.tw + m_dThickPlate) / 2.0);
  if (m_nSubType == 3 && front != 0) {
    // Starts under the plate and the whole thickness of the horizontal stiffener, the same amount
    // GetHeightVStiff takes off this stiffener's height.
    origin = origin - m_vDirPlate * (GetHeight1upper() + GetHeight1() + GetHeight2() + m_dThickHStiff);
  }
  CVector reference = m_vDirMember;
  if (IsSkewSubMember()) {
    // Square to the main member, not to the beam.
    const double angle = PlanAngleInMainFrame(SubDirectionAway());
    const CVector d = main->GetDirection(TRUE);
    reference = angle <= 0 || angle >= 180 ? CVector(-d.y, d.x, 0) : CVector(d.y, -d.x, 0);
    origin = origin - reference * (m.tw / 2.0);
  }
  qz::PlacePiece(*piece, kOrigin, origin, kAxisY, kAxisZ, kAxisX, reference, false);
}

void CQzEttCompBtoB::CreateStiffnerSubHorz() {
  CQzPieceObject piece(nullptr, 0, 0, 1);
  CreatePieceObjStiffnerHorz3D(&piece);
  qz::AttachPart(*this, qz::NewOutlinePlate(piece, m_dThickHStiff), "BTB_FRONT_LOWER_HSTIFF");
}

void CQzEttCompBtoB::CreatePieceObjStiffnerHorz2D(CQzPieceObject* piece) const {
  CQzEttElement* main = GetMainMember();
  CQzEttElement* sub = GetSubMember();
  if (piece == nullptr || main == nullptr || sub == nullptr) return;
  const qz::SectionDims m = GetSectionDims(main);
  const double half = GetSectionDims(sub).b / 2.0;
  // Negative on purpose: placement turns the drawn y axis against the beam direction, so the plate
  // ends up reaching outwards from the web.
  const double depth = -(m.b - m.tw) / 2.0;
  piece->AddElement(CDPoint(half, 0), PT_LINE, -1, 0.0);
  piece->AddElement(CDPoint(-half, 0), PT_LINE, -1, 0.0);
  piece->AddElement(CDPoint(-half, depth), PT_LINE, -1, 0.0);
  piece->AddElement(CDPoint(half, depth), PT_LINE, -1, 0.0);
  piece->SetClockWise(0);
  piece->RegenVertex();
}

void CQzEttCompBtoB::CreatePieceObjStiffnerHorz3D(CQzPieceObject* piece) const {
  CQzEttElement* sub = GetSubMember();
  if (piece == nullptr || sub == nullptr || GetMainMember() == nullptr) return;
  CreatePieceObjStiffnerHorz2D(piece);
  const CVector l = GetNormalVector();
  // Moves from the plate's middle plane to the beam's, then down to the plate's lower edge and a
  // further half thickness, so that the stiffener's upper face meets that edge.
  const CVector origin = m_vWorkingPoint - l * ((GetSectionDims(sub).tw + m_dThickPlate) / 2.0) -
                         m_vDirPlate * (GetHeight1upper() + GetHeight1() + GetHeight2() + m_dThickHStiff / 2.0);
  qz::PlacePiece(*piece, kOrigin, origin, kAxisX, l, kAxisY, -m_vDirMember, false);
}

void CQzEttCompBtoB::CreateAddPlate() {
  CQzEttElement* main = GetMainMember();
  CQzEttElement* sub = GetSubMember();
  if (main == nullptr || sub == nullptr) return;
  const qz::SectionDims m = GetSectionDims(main);
  const double half = GetSectionDims(sub).b / 2.0;
  const double a = m_dWidthAddPlate;
  CQzPieceObject piece(nullptr, 0, 0, 1);
  // The first corner is repeated at the end, so this outline is closed explicitly. It is centred
  // on its origin, and the placement below therefore aims at the filler's middle.
  for (const CDPoint& p : {CDPoint(half, a / 2.0), CDPoint(half, -a / 2.0), CDPoint(-half, -a / 2.0),
                           CDPoint(-half, a / 2.0), CDPoint(half, a / 2.0)}) {
    piece.AddElement(p, PT_LINE, -1, 0.0);
  }
  piece.SetClockWise(1);
  piece.RegenVertex();
  const CVector top = GetPosSectionPoint(sub, m_bConnectedAtStt, 1, 0, 0);
  // Half of both widths from the main member's axis: 0.1 + 0.025 = 0.125, so a filler 0.05 wide
  // covers 0.1 to 0.15 and the beam, cut at 0.155, keeps its gap. Half a flange thickness down
  // makes it flush with the top flange, whose thickness it shares.
  const CVector origin = top + m_vDirMember * ((m.b + a) / 2.0) - m_vDirPlate * (m.tf / 2.0);
  // The drawing's normal is turned to the vertical, so the filler lies flat, with its width a
  // along the beam.
  qz::PlacePiece(piece, kOrigin, origin, kAxisZ, m_vDirPlate, kAxisY, m_vDirMember, false);
  auto* plate = new CQzEttPlate(m_pManage);
  plate->SetArray(&piece, m.tf);
  qz::AttachPart(*this, plate, "ADDED_PLATE");
}
