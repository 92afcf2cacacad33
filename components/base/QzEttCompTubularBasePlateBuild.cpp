// The tubular base plate's children: the 32-sided plate with its hole
// piece, the anchor group and the radial stiffeners. Each part is drawn as
// a piece in its own plane and placed rigidly into the model.
#include <cmath>

#include "components/base/BaseConnectionSteps.h"
#include "components/base/BasePlatePiece.h"
#include "components/base/QzEttCompTubularBasePlate.h"
#include "frame/component/QzEttBolts.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/plate/PlacePiece.h"
#include "frame/plate/QzEttPlate.h"
#include "frame/plate/QzPieceObject.h"

namespace {

// Corner count and step must change together: 32 x 11.25 = 360, so the last corner stops one step
// short of the first and none is doubled.
constexpr int kPlateCorners = 32;
constexpr double kPlateStepDegrees = 11.25;

const CVector kOrigin;
const CVector kAxisX(1, 0, 0);
const CVector kAxisY(0, 1, 0);
const CVector kAxisZ(0, 0, 1);

CVector TurnAboutZ(const CVector& p, double degrees) {
  const double r = degrees * M_PI / 180.0;
  return p.Rotate(CVector(), kAxisZ, CDPoint(std::cos(r), std::sin(r)));
}

}  // namespace

// ---------------------------------------------------------------------------
// Plate and anchors

void CQzEttCompTubularBasePlate::GetBoltsPosition2D(CDPointArray& positions) const {
  // Appends without clearing, so the caller passes an empty array. Each entry is used as one
  // finished plane position, unlike the (count, spacing) rows that the beam splice keeps in its
  // lists.
  for (INT_PTR i = 0; i < m_arrBoltArrangeX.GetSize(); ++i) positions.Add(m_arrBoltArrangeX.GetAt(i));
}

// The corners lie on the circle of the plate diameter, so the flat sides fall slightly inside it:
// for a diameter of 1.0 the corners are 0.5 from the centre and the side midpoints 0.5 x
// cos(5.625°), about 0.498.
void CQzEttCompTubularBasePlate::CreatePieceObjPlate2D(CQzPieceObject* piece, int holes) const {
  if (piece == nullptr) return;
  const CVector first = m_vDirMember * (m_dDiaBasePlate / 2.0);
  piece->AddElement(CDPoint(first.x, first.y), PT_LINE, -1, 0.0);
  for (int k = 1; k < kPlateCorners; ++k) {
    const CVector p = TurnAboutZ(first, -kPlateStepDegrees * k);
    piece->AddElement(CDPoint(p.x, p.y), PT_LINE, -1, 0.0);
  }
  // The holes become circles of one non-solid child piece, kept apart from the outline;
  // CreatePlate and CreateBolt later get their centres back from the placed piece. With holes at 0
  // only the outline is drawn.
  if (holes != 0) {
    CDPointArray positions;
    GetBoltsPosition2D(positions);
    auto* holePiece = new CQzPieceObject();
    for (INT_PTR i = 0; i < positions.GetSize(); ++i) holePiece->AddCircle(positions.GetAt(i), m_dDiaBolt / 2.0);
    holePiece->SetSolid(0);
    piece->AddChildObj(holePiece);
  }
  piece->SetClockWise(1);
  piece->RegenVertex();
}

void CQzEttCompTubularBasePlate::CreatePieceObjPlate3D(CQzPieceObject* piece) const {
  if (piece == nullptr) return;
  CreatePieceObjPlate2D(piece, 1);
  qz::PlacePiece(*piece, kOrigin, m_vWorkingPoint, kAxisX, m_vDirMember, kAxisY, m_vDirPlate, true);
}

void CQzEttCompTubularBasePlate::CreatePlate() {
  CQzPieceObject piece;
  CreatePieceObjPlate3D(&piece);
  CVectorArray outline;
  piece.GetPiecePointArray()->GetVectorArray(outline, qz::kPieceOutline);
  CVectorArray centres = qz::HoleCentres(piece);
  const double t = m_dThickBasePlate;
  auto* plate = new CQzEttPlate();
  plate->SetArray(outline, t, CVector(0, 0, -1));
  // The holes depend on the model's setting, but the centres are worked out either way.
  if (m_pManage != nullptr && m_pManage->IsMakeBoltHole() != FALSE)
    qz::AddBoltHoles(*plate, outline, centres, CVector(0, 0, t / 2.0), m_dDiaBolt / 2.0);
  qz::AttachPart(*this, plate, "Tubular BasePlate");
}

// Draws and places the same piece as CreatePlate instead of reading the finished plate, so the
// anchors match the hole positions even when the model makes no holes.
void CQzEttCompTubularBasePlate::CreateBolt() {
  CQzPieceObject piece;
  CreatePieceObjPlate3D(&piece);
  CVectorArray positions = qz::HoleCentres(piece);
  CQzEttBolts* bolts = qz::NewAnchorBolts(positions, m_dDiaBolt, m_dLengthBolt, m_dThickBasePlate);
  AttachEtt(bolts, 1, 1);
  bolts->CreateCallList(-1);
}

// ---------------------------------------------------------------------------
// Radial stiffeners

void CQzEttCompTubularBasePlate::CreateStiffner() {
  // A count from a record: a damaged one must not make millions of plates.
  if (m_nCountStiff < 1 || m_nCountStiff > kMaxCount) return;
  for (int i = 1; i <= m_nCountStiff; ++i) {
    CQzPieceObject piece(nullptr, i, 0, 1);
    CreatePieceObjStiff3D(&piece);
    qz::AttachPart(*this, qz::NewOutlinePlate(piece, m_dThickStiff), "TubularBasePlate_Stiffner");
  }
}

// Profile in its own plane: x runs outward from the column face, y upward, and the scallop cuts
// the inner bottom corner. The top slopes from the outer edge height to the top width.
void CQzEttCompTubularBasePlate::CreatePieceObjStiff2D(CQzPieceObject* piece) const {
  CQzEttElement* column = GetColumn();
  if (piece == nullptr || column == nullptr || column->GetSection() == nullptr) return;
  const double dc = column->GetSection()->JW1;
  // JW1 serves as the column diameter. With a plate of 0.6, a column of 0.3 and an edge gap of
  // 0.02, the length is 0.15 - 0.02 = 0.13.
  const double v = (m_dDiaBasePlate - dc) / 2.0 - m_dGapEdge;
  piece->AddElement(CDPoint(0, 0), PT_SCALLOP, -1, m_dRadiusScallop);
  piece->AddElement(CDPoint(v, 0), PT_LINE, -1, 0.0);
  piece->AddElement(CDPoint(v, m_dHeightStiffEdge), PT_LINE, -1, 0.0);
  piece->AddElement(CDPoint(m_dWidthStiffTop, m_dHeightStiff), PT_LINE, -1, 0.0);
  piece->AddElement(CDPoint(0, m_dHeightStiff), PT_LINE, -1, 0.0);
  piece->SetClockWise(1);
  piece->RegenVertex();
}

void CQzEttCompTubularBasePlate::CreatePieceObjStiff3D(CQzPieceObject* piece) const {
  CQzEttElement* column = GetColumn();
  if (piece == nullptr || column == nullptr || column->GetSection() == nullptr) return;
  CreatePieceObjStiff2D(piece);
  const int n = m_nCountStiff;
  // Guards the division below for callers that don't come through CreateStiffner; the piece then
  // stays drawn but unplaced.
  if (n < 1) return;
  // m_nValue1 picks the stiffener's angle from the model X axis. With 8 stiffeners the step is 45
  // degrees: value 1 gives -45 and value 8 gives -360, which is the X axis itself.
  const CVector u = TurnAboutZ(kAxisX, -(360.0 / n) * piece->m_nValue1);
  // Starts at the column face, so the outer end keeps the edge gap: 0.15 + 0.13 = 0.28 on a plate
  // of radius 0.3.
  const CVector origin = m_vWorkingPoint + u * (column->GetSection()->JW1 / 2.0);
  qz::PlacePiece(*piece, kOrigin, origin, kAxisY, kAxisZ, kAxisX, u, false);
}
