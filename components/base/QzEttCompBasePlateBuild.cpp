// The base plate's children: the plate with its hole piece, the anchor
// group and the three stiffener families. Each part is drawn as a piece in
// its own plane and placed rigidly into the model.
#include "components/base/BaseConnectionSteps.h"
#include "components/base/BasePlatePiece.h"
#include "components/base/QzEttCompBasePlate.h"
#include "frame/component/QzEttBolts.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/plate/PlacePiece.h"
#include "frame/plate/QzEttPlate.h"
#include "frame/plate/QzPieceObject.h"
#include "geometry/DoubleArray.h"

namespace {

// The side a loop index stands for: index 0 the negative side, 1 the positive.
double Side(LONG index) { return index == 0 ? -1.0 : 1.0; }

// Pieces are drawn in their own xy plane around this origin. PlacePiece then pairs a piece axis
// with the model direction it is to take, so kAxisX and kAxisY name piece directions there, and
// kAxisZ is the model's vertical.
const CVector kOrigin;
const CVector kAxisX(1, 0, 0);
const CVector kAxisY(0, 1, 0);
const CVector kAxisZ(0, 0, 1);

// The stiffener outline of the flange and flange-side families: the
// scalloped corner at the column face, the bottom edge of length, the
// outer edge, the sloped top and the column edge.
void FillStiffenerPiece(CQzPieceObject& piece, double length, double heightEdge, double widthTop, double height,
                        double scallop) {
  // The outline lies on the negative x side, with the column face at x = 0. A length of 0.18, edge
  // height 0.05, top width 0.03 and height 0.2 give (0, 0), (-0.18, 0), (-0.18, 0.05), (-0.03,
  // 0.2) and (0, 0.2). That order runs clockwise, which the flag below must match.
  piece.AddElement(CDPoint(0, 0), PT_SCALLOP, -1, scallop);
  piece.AddElement(CDPoint(-length, 0), PT_LINE, -1, 0.0);
  piece.AddElement(CDPoint(-length, heightEdge), PT_LINE, -1, 0.0);
  piece.AddElement(CDPoint(-widthTop, height), PT_LINE, -1, 0.0);
  piece.AddElement(CDPoint(0, height), PT_LINE, -1, 0.0);
  piece.SetClockWise(1);
  piece.RegenVertex();
}

}  // namespace

// ---------------------------------------------------------------------------
// Plate and anchors

void CQzEttCompBasePlate::GetBoltsPosition2D(CDPointArray& positions) const {
  // Positions are appended, so the caller passes an empty list. They are measured from the plate
  // corner; the shift to the plate centre happens when the circles are drawn.
  qz::AppendBoltGridPerimeter(m_arrBoltArrangeX, m_arrBoltArrangeY, positions);
}

void CQzEttCompBasePlate::CreatePieceObjPlate2D(CQzPieceObject* piece, int holes) const {
  if (piece == nullptr) return;
  CDPointArray positions;
  if (holes != 0) GetBoltsPosition2D(positions);
  // A null list means a plate without a hole piece. The hole radius is exactly half the bolt
  // diameter, with no clearance added.
  qz::FillRectanglePlatePiece(*piece, m_dLengthBasePlate, m_dWidthBasePlate, holes != 0 ? &positions : nullptr,
                              m_dDiaBolt / 2.0);
}

void CQzEttCompBasePlate::CreatePieceObjPlate3D(CQzPieceObject* piece, int holes) const {
  if (piece == nullptr) return;
  CreatePieceObjPlate2D(piece, 1);
  // The piece stands for the plate's middle plane, so it goes half a thickness below the working
  // point: a plate of 0.006 is placed 0.003 lower, which puts its top face at the column's cut
  // end.
  qz::PlacePiece(*piece, kOrigin, m_vWorkingPoint - CVector(0, 0, m_dThickBasePlate / 2.0), kAxisX, m_vDirMember,
                 kAxisY, m_vDirPlate, holes != 0);
}

void CQzEttCompBasePlate::CreatePlate() {
  CQzPieceObject piece;
  CreatePieceObjPlate3D(&piece, 1);
  auto* plate = new CQzEttPlate(m_pManage);
  plate->SetArray(&piece, m_dThickBasePlate);
  // CreateWeld finds its parts by comparing such marks with the weld records, so changing a mark
  // here also changes which welds apply.
  qz::AttachPart(*this, plate, "BASEPLATE");
}

// Draws the plate piece again with the same members as CreatePlate and reads the anchor positions
// from its circles, so anchors and holes share their centres.
void CQzEttCompBasePlate::CreateBolt() {
  CQzPieceObject piece;
  CreatePieceObjPlate3D(&piece, 1);
  if (piece.GetChildCount() == 0) return;
  CVectorArray positions = qz::HoleCentres(piece);
  // From the plate's middle plane up to its top face.
  positions.Move(CVector(0, 0, m_dThickBasePlate / 2.0));
  qz::AttachPart(*this, qz::NewAnchorBolts(positions, m_dDiaBolt, m_dLengthBolt, m_dThickBasePlate),
                 "BASEPLATE_ANCHOR");
}

// ---------------------------------------------------------------------------
// Stiffeners

void CQzEttCompBasePlate::AddStiffenerPlate(CQzPieceObject& piece, double thickness, const char* mark) {
  qz::AttachPart(*this, qz::NewOutlinePlate(piece, thickness), mark);
}

// Builds one row of stiffeners on each side of the column along the web. The pass number travels
// in the piece as m_nValue2, where the 3D step reads the side from it.
void CQzEttCompBasePlate::CreateStiffnerAtFlange() {
  for (LONG pass = 0; pass < 2; ++pass) {
    CDoubleArray offsets;
    ConvertOffsetPointArrayToOffsetDoubleArray(m_arrOffsetStiffFlange, offsets, 1);
    for (INT_PTR i = 0; i < offsets.GetSize(); ++i) {
      CQzPieceObject piece(nullptr, static_cast<LONG>(i), pass, 1);
      // The array hands out untyped pointers, so each entry is cast to double and read through the
      // pointer.
      CreatePieceObjStiffnerAtFlange3D(&piece, *static_cast<double*>(offsets[i]));
      AddStiffenerPlate(piece, m_dThickStiffFlange, "BASEPLATE_STIFF_FLANGE");
    }
  }
}

void CQzEttCompBasePlate::CreatePieceObjStiffnerAtFlange2D(CQzPieceObject* piece) const {
  CQzEttElement* column = GetColumn();
  if (piece == nullptr || column == nullptr) return;
  // The bottom edge covers the plate's overhang less the edge clearance: a plate of 0.7, a column
  // of 0.3 and a gap of 0.02 give 0.18. The plate must be longer than the column plus two gaps for
  // this to stay positive.
  const double v = (m_dLengthBasePlate - column->GetHeightSection()) / 2.0 - m_dGapEdge;
  FillStiffenerPiece(*piece, v, m_dHeightStiffFlangeEdge, m_dWidthStiffFlangeTop, m_dHeightStiffFlange,
                     m_dRadiusScallop);
}

void CQzEttCompBasePlate::CreatePieceObjStiffnerAtFlange3D(CQzPieceObject* piece, double offset) const {
  CQzEttElement* column = GetColumn();
  if (piece == nullptr || column == nullptr) return;
  CreatePieceObjStiffnerAtFlange2D(piece);
  const double s = Side(piece->m_nValue2);
  const CVector web = column->GetDirectionWeb();
  const CVector flange = column->GetDirectionFlange();
  // Starts at the outer flange face on side s and counts the offset inwards from the plate edge on
  // the positive flange side. With a width of 0.8 and an offset of 0.1 the stiffener sits 0.3 from
  // the centre.
  const CVector origin = m_vWorkingPoint + web * (s * column->GetHeightSection() / 2.0) +
                         flange * (m_dWidthBasePlate / 2.0) - flange * offset;
  // Piece y becomes vertical. The outline extends along negative x, so mapping x to -s times the
  // member direction makes it run outwards on both sides.
  qz::PlacePiece(*piece, kOrigin, origin, kAxisY, kAxisZ, kAxisX, m_vDirMember * -s, false);
}

void CQzEttCompBasePlate::CreateStiffnerAtFlangeSide() {
  // Makes four stiffeners, one for each end of each flange: outer picks the flange and inner the
  // end of its width.
  for (LONG outer = 0; outer < 2; ++outer) {
    for (LONG inner = 0; inner < 2; ++inner) {
      CQzPieceObject piece(nullptr, inner, outer, 1);
      CreatePieceObjStiffnerAtFlangeSide3D(&piece);
      AddStiffenerPlate(piece, m_dThickStiffFlangeSide, "BASEPLATE_STIFF_FLANGE_SIDE");
    }
  }
}

void CQzEttCompBasePlate::CreatePieceObjStiffnerAtFlangeSide2D(CQzPieceObject* piece) const {
  CQzEttElement* column = GetColumn();
  if (piece == nullptr || column == nullptr) return;
  // Same reckoning as for the flange stiffeners, but across the plate width and with this family's
  // own gap.
  const double v = (m_dWidthBasePlate - column->GetWidthSection()) / 2.0 - m_dGapStiffFlangeSide;
  FillStiffenerPiece(*piece, v, m_dHeightStiffFlangeSideEdge, m_dWidthStiffFlangeSideTop, m_dHeightStiffFlangeSide,
                     m_dRadiusScallop);
}

void CQzEttCompBasePlate::CreatePieceObjStiffnerAtFlangeSide3D(CQzPieceObject* piece) const {
  CQzEttElement* column = GetColumn();
  if (piece == nullptr || column == nullptr) return;
  CreatePieceObjStiffnerAtFlangeSide2D(piece);
  const double s2 = Side(piece->m_nValue1);
  const double s1 = Side(piece->m_nValue2);
  // Moving in by half the thickness sets the stiffener's outer face flush with the flange's outer
  // face: with a height of 0.3 and a thickness of 0.01 its centre lies at 0.145 and it spans 0.14
  // to 0.15.
  const CVector origin = m_vWorkingPoint + column->GetDirectionFlange() * (s2 * column->GetWidthSection() / 2.0) +
                         column->GetDirectionWeb() * (s1 * (column->GetHeightSection() / 2.0 -
                                                            m_dThickStiffFlangeSide / 2.0));
  qz::PlacePiece(*piece, kOrigin, origin, kAxisY, kAxisZ, kAxisX, m_vDirPlate * s2, false);
}

void CQzEttCompBasePlate::CreatePieceObjHStiffner() {
  for (LONG index = 0; index < 2; ++index) {
    CQzPieceObject piece(nullptr, index, 0, 1);
    CreatePieceObjHStiffner3D(&piece);
    AddStiffenerPlate(piece, m_dThickHStiff, "HSTIFF");
  }
}

void CQzEttCompBasePlate::CreatePieceObjHStiffner2D(CQzPieceObject* piece) const {
  CQzEttElement* column = GetColumn();
  if (piece == nullptr || column == nullptr || column->GetSection() == nullptr) return;
  const CQzSection& section = *column->GetSection();
  // JW3 is taken off at both ends, and JW4 / 2 is where the outline starts beside the web. A
  // height of 0.3 with JW3 = 0.015 leaves 0.27, so x runs from -0.135 to 0.135.
  const double hw = column->GetHeightSection() - 2.0 * section.JW3;
  const double tw = section.JW4;
  const double e = column->GetWidthSection() / 2.0 - m_dGapEdge;
  piece->AddElement(CDPoint(hw / 2.0, tw / 2.0), PT_SCALLOP, -1, m_dRadiusScallop);
  piece->AddElement(CDPoint(hw / 2.0, e), PT_LINE, -1, 0.0);
  piece->AddElement(CDPoint(-hw / 2.0, e), PT_LINE, -1, 0.0);
  piece->AddElement(CDPoint(-hw / 2.0, tw / 2.0), PT_SCALLOP, -1, m_dRadiusScallop);
  // These points run the other way round: the scallops must still cut
  // into the plate.
  piece->SetClockWise(0);
  piece->RegenVertex();
}

void CQzEttCompBasePlate::CreatePieceObjHStiffner3D(CQzPieceObject* piece) const {
  if (piece == nullptr) return;
  CreatePieceObjHStiffner2D(piece);
  const double s = Side(piece->m_nValue1);
  // Index 0 keeps the plate axes, index 1 turns them half round.
  const double turn = -s;
  // The level is that of the top face, while the piece is the middle plane: level 0.3 and
  // thickness 0.01 place it 0.295 above the working point.
  const CVector origin = m_vWorkingPoint + CVector(0, 0, m_dLevelHStiff - m_dThickHStiff / 2.0);
  // Negating both axes is a half turn, not a mirror image. The outline is symmetric in x, so the
  // turned plate fits the other side of the web.
  qz::PlacePiece(*piece, kOrigin, origin, kAxisX, m_vDirMember * turn, kAxisY, m_vDirPlate * turn, false);
}
