// The beam-to-column-web connection's composition: working point and axes,
// the beam's cutback (and a post's, where the beam meets its lower end),
// the channel beam's end offset, the shear plate with its holes and the
// bolt group. Each part is drawn as a piece in its own plane and placed
// rigidly into the model.
#include "components/base/BaseConnectionSteps.h"
#include "components/base/BasePlatePiece.h"
#include "components/connection/ConnectionSteps.h"
#include "components/connection/QzEttCompBtoCWeb.h"
#include "frame/component/QzEttBolts.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/plate/PlacePiece.h"
#include "frame/plate/QzEttPlate.h"
#include "frame/plate/QzHole.h"
#include "frame/plate/QzPieceObject.h"
#include "geometry/SpaceLines.h"

namespace {

const CVector kOrigin;
const CVector kAxisX(1, 0, 0);
const CVector kAxisY(0, 1, 0);
const CVector kAxisZ(0, 0, 1);

// The catalogue classification of a post.
constexpr LONG kPost = 2;

using qz::GetSectionDims;

// The section-point look-up places H sections and channels only.
bool SectionPointPlaced(int type) { return type == SECTION_HB || type == SECTION_C1; }

void Rebuild(CQzEttElement& member) {
  member.CreateSection3D();
  member.RecreateCallList(-1);
}

}  // namespace

// The early return comes before SetHistoryStart, so a history step opened here is also closed at
// the end. The working point and axes come first because the plate, bolts and stiffeners are
// placed from them; the beam is cut back and offset before the parts are built.
void CQzEttCompBtoCWeb::ComposeComponent() {
  CQzEttElement* column = GetColumn();
  CQzEttElement* beam = GetBeam();
  if (column == nullptr || beam == nullptr || m_pManage == nullptr) return;
  m_pManage->SetHistoryStart();
  CQzEttCompConnect::ComposeComponent();
  SetWorkingPointAndDirection();
  CreateCutback();
  ChangeElementWorkingPoint();
  // A beam whose section has no section point would put every part at the
  // model origin: it is cut back and moved, but no part is built.
  if (SectionPointPlaced(GetSectionDims(beam).type)) {
    if (m_nSubType != 2) {
      CreatePlate();
      CreateBolt();
    }
    CreateStiffner();
  }
  SetMTOInfo();
  SetPropChild();
  m_pManage->SetHistoryEnd();
}

void CQzEttCompBtoCWeb::SetWorkingPointAndDirection() {
  CQzEttElement* column = GetColumn();
  CQzEttElement* beam = GetBeam();
  if (column == nullptr || beam == nullptr) return;
  const CVector along = beam->GetDirection(TRUE);
  // Reversed when the beam joins by its end, so the vector leads from the column into the beam
  // whichever end is connected.
  m_vDirMember = m_bConnectedAtStt ? along : -along;
  m_vDirPlate = kAxisZ;
  const CVector d = m_vDirMember;
  const CVector up = m_vDirPlate;
  const CVector n = GetNormalVector();
  const qz::SectionDims c = GetSectionDims(column);
  const qz::SectionDims b = GetSectionDims(beam);
  CVector p;
  if (b.type == SECTION_HB) p = GetPosSectionPoint(beam, m_bConnectedAtStt, 1, 0, 0);
  if (b.type == SECTION_C1) p = GetPosSectionPoint(beam, m_bConnectedAtStt, 1, -1, 0);
  if (m_nSubType == 2) {
    SetWorkingPoint(p + d * (c.tw / 2.0) - up * b.tf);
  } else {
    // From the section point the working point goes out to the column web's face, sideways to the
    // middle of the shear plate beside the beam web, and down by the near stiffener's thickness.
    // With c.tw 0.010, b.tw 0.008 and a plate of 0.010 that is 0.005 along d and 0.009 along n.
    SetWorkingPoint(p + d * (c.tw / 2.0) + n * ((b.tw + m_dThickPlate) / 2.0) - up * m_dThickStiffNear);
  }
  const CVector columnAxis = column->GetDirection(FALSE);
  const CVector beamAxis = beam->GetDirection(FALSE);
  if (columnAxis.GetLength() == 0.0 || beamAxis.GetLength() == 0.0) return;
  CVector onColumn, onBeam;
  if (GetNearestLineToLine(column->GetPosStt(FALSE, FALSE), columnAxis, beam->GetPosStt(FALSE, FALSE), beamAxis,
                           &onColumn, &onBeam)) {
    // The point on the column's axis is taken, not the one on the beam's: ModifyConnectionStart
    // looks for neighbouring connections from it.
    SetVertexAtFrame(onColumn);
  }
}

void CQzEttCompBtoCWeb::CreateCutback() {
  CQzEttElement* column = GetColumn();
  CQzEttElement* beam = GetBeam();
  if (column == nullptr || beam == nullptr) return;
  const qz::SectionDims c = GetSectionDims(column);
  // Sub-type 2 runs the beam up to the web face; otherwise it stops clear of the column flanges. A
  // flange 0.200 wide and a gap of 0.010 give a cutback of 0.110.
  qz::CutBack(m_pManage, *beam, m_bConnectedAtStt, m_nSubType == 2 ? c.tw / 2.0 : c.b / 2.0 + m_dGapMember);
  if (column->GetShapeType() != kPost || !beam->IsHorz()) return;
  const BOOL columnAtStart = column->GetNearSttPoint(*beam);
  const BOOL beamAtStart = beam->GetNearSttPoint(*column);
  CQzOptimizing* optimizer = m_pManage != nullptr ? m_pManage->m_pOptimizing : nullptr;
  const bool connected =
      optimizer != nullptr && (optimizer->GetElementConnected(column, columnAtStart, 0, 0) != nullptr ||
                               optimizer->GetElementConnected(beam, beamAtStart, 0, 0) != nullptr);
  const double nearZ = (columnAtStart ? column->GetPosStt(FALSE, FALSE) : column->GetPosEnd(FALSE, FALSE)).z;
  const double otherZ = (columnAtStart ? column->GetPosEnd(FALSE, FALSE) : column->GetPosStt(FALSE, FALSE)).z;
  // The upper end of the post, or a connected one, gets no cutback. Equal heights fail the strict
  // comparison, so an unconnected post then takes the branch for a lower end.
  if (nearZ > otherZ || connected) {
    column->SetLengthCutback(columnAtStart, 0, 1);
    Rebuild(*column);
  } else {
    // The beam meets the lower end of a free-standing post: the post
    // reaches down through the beam.
    qz::CutBack(m_pManage, *column, columnAtStart, -GetSectionDims(beam).h);
  }
}

void CQzEttCompBtoCWeb::ChangeElementWorkingPoint() {
  CQzEttElement* beam = GetBeam();
  if (beam == nullptr) return;
  const qz::SectionDims b = GetSectionDims(beam);
  if (b.type == SECTION_C1) {
    // The back of the channel web lies against the plate.
    const CVector offset = -beam->GetDirectionFlange() * (b.b / 2.0 - m_dThickPlate / 2.0 - b.tw);
    // A flange width of 0.075, a plate of 0.010 and a web of 0.007 shift the beam by 0.0375 -
    // 0.005 - 0.007 = 0.0255 against its flange direction. The working point was set before this
    // and does not move with it.
    qz::RecordAndSetOffset(m_pManage, *beam, m_bConnectedAtStt, offset);
  }
  Rebuild(*beam);
}

// ---------------------------------------------------------------------------
// The shear plate and the bolts

void CQzEttCompBtoCWeb::GetBoltsPosition2D(CDPointArray& positions) const {
  qz::GetBoltsPosition2D(m_arrBoltArrangeX, m_arrBoltArrangeY, positions);
}

// Draws the plate with x leading from the column web into the beam and y = 0 at the working point,
// negative going down. Up to w1 the plate has its full height; beyond that it starts u lower and
// ends h2 higher. With w1 0.10, w2 0.08, u 0.05, h1 0.20 and h2 0.05, the outer edge runs at x =
// 0.18 from y = -0.05 to -0.25, and the inner part goes down to -0.30.
void CQzEttCompBtoCWeb::CreatePieceObjPlate2D(CQzPieceObject* piece, int holes) const {
  if (piece == nullptr) return;
  const double w1 = GetWidth1();
  const double w2 = GetWidth2();
  const double u = GetHeight1upper();
  const double h1 = GetHeight1();
  const double h2 = GetHeight2();
  const double y5 = -(u + h1);
  const double y7 = -(u + h1 + h2);
  const bool weldOnly = m_nSubType == 2;
  const double big = m_dRadiusScallop;
  const double corner = weldOnly ? u : m_dRadiusScallopCorner;
  auto add = [piece](double x, double y, bool scallop, double radius) {
    piece->AddElement(CDPoint(x, y), scallop ? PT_SCALLOP : PT_LINE, -1, scallop ? radius : 0.0);
  };
  add(0, 0, true, big);
  add(w1, 0, false, 0);
  add(w1, -u, weldOnly || u > 0, corner);
  add(w1 + w2, -u, false, 0);
  add(w1 + w2, y5, false, 0);
  // With one bolt row the lower notch is left out: the edge slants from the outer corner at y5
  // straight to (w1, y7).
  if (!weldOnly && m_bBoltInOneRow) {
    add(w1, y7, false, 0);
  } else {
    add(w1, y5, true, corner);
  }
  add(w1, y7, false, 0);
  add(0, y7, true, big);
  if (holes != 0) {
    CDPointArray positions;
    GetBoltsPosition2D(positions);
    // CreatePlate and CreateBolt take the presence of this child as the sign that there are bolts,
    // so a sub-type 2 plate without positions must not get an empty one.
    if (!weldOnly || positions.GetSize() > 0) {
      auto* holePiece = new CQzPieceObject();
      for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
        const CDPoint p = positions.GetAt(i);
        // Bolt positions are counted from the upper outer corner, inward and down: with w1 + w2 =
        // 0.18 and u = 0.05, (0.04, 0.06) becomes (0.14, -0.11).
        holePiece->AddCircle(CDPoint(w1 + w2 - p.x, -u - p.y), m_dDiaBolt / 2.0);
      }
      holePiece->SetSolid(0);
      piece->AddChildObj(holePiece);
    }
  }
  piece->SetClockWise(1);
  piece->RegenVertex();
}

void CQzEttCompBtoCWeb::CreatePieceObjPlate3D(CQzPieceObject* piece, int holes) const {
  if (piece == nullptr) return;
  CreatePieceObjPlate2D(piece, holes);
  qz::PlacePiece(*piece, kOrigin, m_vWorkingPoint, kAxisY, m_vDirPlate, kAxisX, m_vDirMember, holes != 0);
}

void CQzEttCompBtoCWeb::CreatePlate() {
  CQzPieceObject piece(nullptr, 0, 0, 1);
  CreatePieceObjPlate3D(&piece, 1);
  const CVectorArray centres = qz::HoleCentres(piece);
  CQzEttPlate* plate = qz::NewFacePlate(piece, m_dThickPlate);
  const bool holes = (m_pManage != nullptr && m_pManage->IsMakeBoltHole()) || m_bSlottedHole;
  if (holes && piece.GetChildCount() > 0) {
    CVectorArray outline;
    piece.GetPiecePointArray()->GetVectorArray(outline, qz::kPieceOutline);
    const CVector m = outline.GetNormal(0);
    const double r = m_dDiaBolt / 2.0;
    for (INT_PTR i = 0; i < centres.GetSize(); ++i) {
      const CVector centre = plate->GetHalfPosHole(centres.GetAt(i), m);
      CQzHole hole;
      if (m_bSlottedHole) {
        hole.SetExpansionCircleHole(centre, m, m_vDirMember, r, m_dSlotLength);
      } else {
        hole.SetCircleHole(centre, m, r);
      }
      plate->m_arrPlateHole.Add(hole);
    }
  }
  qz::AttachPart(*this, plate, "BTCW_PLATE");
}

void CQzEttCompBtoCWeb::CreateBolt() {
  CQzEttElement* beam = GetBeam();
  if (beam == nullptr) return;
  CQzPieceObject piece(nullptr, 0, 0, 1);
  // The piece is drawn again just to get its hole centres and is not attached, which keeps the
  // bolts on the same positions as the plate's holes.
  CreatePieceObjPlate3D(&piece, 1);
  if (piece.GetChildCount() == 0) return;
  const CVector n = GetNormalVector();
  CVectorArray positions = qz::HoleCentres(piece);
  positions.Move(n * (m_dThickPlate / 2.0));
  CQzEttBolts* bolts =
      qz::NewBolts(positions, n, m_dDiaBolt, m_dLengthBolt, GetSectionDims(beam).tw + m_dThickPlate, 0);
  qz::AttachPart(*this, bolts, "BTCW_BOLT");
}
