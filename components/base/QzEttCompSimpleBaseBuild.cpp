// The simple base plate's children: the plate on the mounting plane with
// its round holes, and the bolt group standing on the plate's top face.
#include "components/base/BaseConnectionSteps.h"
#include "components/base/BasePlatePiece.h"
#include "components/base/QzEttCompSimpleBase.h"
#include "frame/component/QzEttBolts.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/plate/PlacePiece.h"
#include "frame/plate/QzEttPlate.h"
#include "frame/plate/QzPieceObject.h"

namespace {

// The plate's own frame, in which the flat piece is drawn; PlacePiece carries it to the working
// point and the two plate axes.
const CVector kOrigin;
const CVector kAxisX(1, 0, 0);
const CVector kAxisY(0, 1, 0);

}  // namespace

void CQzEttCompSimpleBase::GetBoltsPosition2D(CDPointArray& positions) const {
  // The default runs give two positions each way, so 2 × 2 = 4 bolts, all of them on the perimeter
  // of the grid.
  qz::AppendBoltGridPerimeter(m_arrBoltArrangeX, m_arrBoltArrangeY, positions);
}

void CQzEttCompSimpleBase::CreatePieceObjPlate2D(CQzPieceObject* piece, int holes) const {
  if (piece == nullptr) return;
  CDPointArray positions;
  if (holes != 0) GetBoltsPosition2D(positions);
  qz::FillRectanglePlatePiece(*piece, m_dLengthBasePlate, m_dWidthBasePlate, holes != 0 ? &positions : nullptr,
                              m_dDiaBolt / 2.0);
}

void CQzEttCompSimpleBase::CreatePieceObjPlate3D(CQzPieceObject* piece) const {
  if (piece == nullptr) return;
  CreatePieceObjPlate2D(piece, 1);
  qz::PlacePiece(*piece, kOrigin, m_vWorkingPoint, kAxisX, m_vDirMember, kAxisY, m_vDirPlate, false);
  // A piece without holes may have no child to place. The circles are lifted by the thickness, so
  // the hole centres read from this piece later lie on the top face, while the outline stays on
  // the mounting plane.
  if (piece->GetChildCount() > 0) {
    qz::PlacePiece(*piece->GetChild(0), kOrigin, m_vWorkingPoint + PlateNormal() * m_dThickBasePlate, kAxisX,
                   m_vDirMember, kAxisY, m_vDirPlate, false);
  }
}

void CQzEttCompSimpleBase::CreatePlate() {
  if (!HasReferences()) return;
  CQzPieceObject piece;
  CreatePieceObjPlate3D(&piece);
  CVectorArray outline;
  piece.GetPiecePointArray()->GetVectorArray(outline, qz::kPieceOutline);
  CVectorArray centres = qz::HoleCentres(piece);
  const double t = m_dThickBasePlate;
  const CVector n = PlateNormal();
  auto* plate = new CQzEttPlate();
  // The outline lies on the mounting plane and the thickness is laid off along n, towards the
  // post.
  plate->SetArray(outline, t, n);
  // Leaving the holes out does not move the bolts: CreateBolt takes its positions from a piece of
  // its own, which has the circles in either case.
  if (m_pManage != nullptr && m_pManage->IsMakeBoltHole() != FALSE)
    qz::AddBoltHoles(*plate, outline, centres, n * (t / 2.0), m_dDiaBolt / 2.0);
  qz::AttachPart(*this, plate, "SIMPLE_BASEPLATE");
}

void CQzEttCompSimpleBase::CreateBolt() {
  if (!HasReferences()) return;
  CQzPieceObject piece;
  // Builds the same piece as CreatePlate from the same fields, so bolts and holes share their
  // centres without the plate entity being consulted.
  CreatePieceObjPlate3D(&piece);
  CVectorArray positions = qz::HoleCentres(piece);
  const double t = m_dThickBasePlate;
  double mainThickness = 0;
  CQzEntityObj* main = GetMainPart();
  if (CQzEttElement* member = qz::AsMember(main)) {
    // A member without a section adds nothing, and the thickness passed on is then that of the
    // base plate alone.
    if (member->GetSection() != nullptr) mainThickness = member->GetSection()->JW3;
  } else if (auto* plate = dynamic_cast<CQzEttPlate*>(main)) {
    mainThickness = plate->m_dThickness;
  }
  // Anchors use the stored length, bolts follow the plate: a thickness of 0.005 gives 0.025.
  const double length = m_bAnchor != 0 ? m_dLengthBolt : t + 0.02;
  CQzEttBolts* bolts = qz::NewBolts(positions, PlateNormal(), m_dDiaBolt, length, t + mainThickness, m_bAnchor);
  qz::AttachPart(*this, bolts, m_bAnchor != 0 ? "SIMPLE_BASEPLATE_ANCHOR" : "SIMPLE_BASEPLATE_BOLT");
}
