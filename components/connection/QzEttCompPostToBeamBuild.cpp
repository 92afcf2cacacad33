// The post-to-beam connection's composition: the post's cutback at the beam,
// the working point and the two horizontal directions from the post's
// section, then the base plate with its bolts, ribs and beam stiffeners, or
// the splice plate with its bolts. Each plate is drawn as a piece in its own
// plane and placed rigidly into the model.
#include <algorithm>
#include <cmath>

#include "components/base/BaseConnectionSteps.h"
#include "components/base/BasePlatePiece.h"
#include "components/connection/ConnectionSteps.h"
#include "components/connection/QzEttCompPostToBeam.h"
#include "frame/component/QzEttBolts.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/plate/PlacePiece.h"
#include "frame/plate/QzEttPlate.h"
#include "frame/plate/QzHole.h"
#include "frame/plate/QzPieceObject.h"

namespace {

// kOrigin, kAxisX and kAxisY belong to the plane a piece is drawn in and form the source side of
// each PlacePiece call; kUp is the model's vertical and appears on the target side.
const CVector kOrigin;
const CVector kAxisX(1, 0, 0);
const CVector kAxisY(0, 1, 0);
const CVector kUp(0, 0, 1);

// The beam stiffener reaches its full extent this far before the flange
// next to the post.
constexpr double kStiffenerSlope = 0.05;

using qz::GetSectionDims;

// Returns the outline where the piece stands at that moment, so callers run the 3D step first to
// get model coordinates.
CVectorArray WorkingOutline(CQzPieceObject& piece) {
  CVectorArray outline;
  piece.GetPiecePointArray()->GetVectorArray(outline, qz::kPieceOutline);
  return outline;
}

}  // namespace

// Both directions are needed because the plates' drawing axes are mapped onto them; a zero vector
// would leave a plate without extent on that axis.
bool CQzEttCompPostToBeam::HasFrame() const {
  return m_vDirPlate.GetLength() > 0.0 && m_vDirMember.GetLength() > 0.0;
}

// The order of the steps matters: the side of the beam decides the length of the cutback, the
// cutback moves the end that becomes the working point, and every plate is placed from that point.
// The early return comes before SetHistoryStart, so the start and end of the history group stay
// paired. The summary info and child properties follow once the children exist.
void CQzEttCompPostToBeam::ComposeComponent() {
  CQzEttElement* beam = GetMainMember();
  CQzEttElement* post = GetSubMember();
  if (beam == nullptr || post == nullptr || m_pManage == nullptr) return;
  m_pManage->SetHistoryStart();
  const BOOL atStart = m_bConnectedAtStt;
  SetVertexAtFrame(atStart ? post->GetPosStt(TRUE, FALSE) : post->GetPosEnd(TRUE, FALSE));
  const CVectorArray atBeam = post->GetSectionVertexArr(atStart);
  const CVectorArray away = post->GetSectionVertexArr(atStart ? FALSE : TRUE);
  if (atBeam.GetSize() > 0 && away.GetSize() > 0) {
    // Compares the first outline point at the two post ends. With 3.0 at the beam and 6.0 away
    // from it the post stands above; with 6.0 and 3.0 it hangs below. Equal heights count as
    // above, and if either outline is empty the flag keeps its earlier value.
    m_bPostAboveBeam = atBeam.GetAt(0).z > away.GetAt(0).z ? FALSE : TRUE;
  }
  CreateCutback();
  SetWorkingPointAndDirection();
  // A post section that gives no directions would collapse every plate
  // onto a line: it is cut back, but nothing is built.
  if (HasFrame()) {
    // CreateBolt draws its own piece to find the hole centres, so it does not depend on the plate
    // object made just before it.
    if (m_nSubType != 0) {
      CreateSplice();
      CreateBolt();
    } else {
      CreatePlate();
      CreateBolt();
      if (GetSectionDims(post).type == SECTION_HB) {
        CreateRibPlate();
        if (m_bStiffnerInMain) CreateStiffnerInMain();
      }
    }
  }
  SetMTOInfo();
  SetPropChild();
  m_pManage->SetHistoryEnd();
}

// Shortens the post to make room for the base plate, or by the splice offset for the other
// subtypes. A hanging post also loses the depth of an H beam: with a 0.02 plate and a 0.4 deep
// beam the cutback is 0.42. For a beam of another type, or one with too few outline points,
// nothing is added for depth.
void CQzEttCompPostToBeam::CreateCutback() {
  CQzEttElement* beam = GetMainMember();
  CQzEttElement* post = GetSubMember();
  if (beam == nullptr || post == nullptr) return;
  double length = m_nSubType == 0 ? GetThick() : m_dOffsetSpliceV;
  if (!m_bPostAboveBeam) {
    double h = 0;
    const CVectorArray outline = beam->GetSectionVertexArr(TRUE);
    if (GetSectionDims(beam).type == SECTION_HB && outline.GetSize() > 7) {
      h = std::fabs(outline.GetAt(0).z - outline.GetAt(7).z);
    }
    length += h;
  }
  qz::CutBack(m_pManage, *post, m_bConnectedAtStt, length);
}

// Must run after CreateCutback, because it reads the cut end of the post. For a section that is
// neither an H nor a C1 with enough outline points, the working point is still set but the two
// directions stay as they were.
void CQzEttCompPostToBeam::SetWorkingPointAndDirection() {
  CQzEttElement* post = GetSubMember();
  if (post == nullptr || GetMainMember() == nullptr) return;
  SetWorkingPoint(m_bConnectedAtStt ? post->GetPosStt(FALSE, TRUE) : post->GetPosEnd(FALSE, TRUE));
  const CVectorArray p = post->GetSectionVertexArr(TRUE);
  CVector a, b;
  const int type = GetSectionDims(post).type;
  // The size tests cover the highest index read in each branch, 10 for the H outline and 7 for the
  // C1 outline.
  if (type == SECTION_HB && p.GetSize() > 10) {
    a = (p.GetAt(7) - p.GetAt(6)).Unit();
    b = (p.GetAt(9) - p.GetAt(10)).Unit();
  } else if (type == SECTION_C1 && p.GetSize() > 7) {
    a = (p.GetAt(7) - p.GetAt(0)).Unit();
    b = (p.GetAt(1) - p.GetAt(0)).Unit();
  } else {
    return;
  }
  // Here a points off the post web and b runs along it. Swapping them when the web crosses the
  // beam keeps D1 across the beam and D2 along it, while SpliceNormal still yields a for either
  // orientation.
  m_vDirPlate = m_bWebAcrossBeam ? b : a;
  m_vDirMember = m_bWebAcrossBeam ? a : b;
}

// ---------------------------------------------------------------------------
// Base plate and bolts

void CQzEttCompPostToBeam::CreatePieceObjPlate2D(CQzPieceObject* piece, int holes) const {
  if (piece == nullptr) return;
  CDPointArray positions;
  if (holes != 0) GetBoltsPosition2D(positions);
  // Without holes a null position list is passed, which gives the bare rectangle.
  qz::FillRectanglePlatePiece(*piece, GetWidth(), GetHeight(), holes != 0 ? &positions : nullptr, m_dDiaBolt / 2.0);
}

void CQzEttCompPostToBeam::CreatePieceObjPlate3D(CQzPieceObject* piece, int holes) const {
  if (piece == nullptr) return;
  CreatePieceObjPlate2D(piece, holes);
  // Width runs along the beam and height across it, with the rectangle's drawing origin put on the
  // working point.
  qz::PlacePiece(*piece, kOrigin, m_vWorkingPoint, kAxisX, m_vDirMember, kAxisY, m_vDirPlate, holes != 0);
}

void CQzEttCompPostToBeam::CreatePlate() {
  CQzPieceObject piece;
  CreatePieceObjPlate3D(&piece, 1);
  const CVectorArray outline = WorkingOutline(piece);
  auto* plate = new CQzEttPlate();
  // The plate lies between the post's cut end and the beam flange.
  plate->SetArray(outline, GetThick(), kUp * -Side());
  // The piece is drawn with holes in every case, but they are cut into the plate when the model's
  // bolt hole option is on; the bolts themselves do not depend on that option.
  if (m_pManage != nullptr && m_pManage->IsMakeBoltHole() != FALSE) {
    qz::AddBoltHoles(*plate, outline, qz::HoleCentres(piece), CVector(), m_dDiaBolt / 2.0);
  }
  qz::AttachPart(*this, plate, "PostToBeam_Plate");
}

void CQzEttCompPostToBeam::CreateBolt() {
  CQzEttElement* beam = GetMainMember();
  CQzEttElement* post = GetSubMember();
  if (beam == nullptr || post == nullptr) return;
  CQzPieceObject piece;
  CVector axis;
  double grip = 0;
  CVectorArray positions;
  if (m_nSubType == 0) {
    CreatePieceObjPlate3D(&piece, 1);
    positions = qz::HoleCentres(piece);
    axis = kUp * Side();
    // The bolts clamp the base plate and one beam flange: a 0.02 plate on a 0.013 flange gives a
    // grip of 0.033.
    grip = GetThick() + GetSectionDims(beam).tf;
  } else {
    CreatePieceObjSplice3D(&piece, 1);
    positions = qz::HoleCentres(piece);
    axis = SpliceNormal();
    // The splice piece is placed at its middle plane, so half a thickness brings the bolts to the
    // outer face. With a 0.012 splice and a 0.008 web, the middle plane is 0.010 from the working
    // point and the bolts start at 0.016.
    positions.Move(axis * (GetThick() / 2.0));
    grip = GetThick() + GetSectionDims(post).tw;
  }
  qz::AttachPart(*this, qz::NewBolts(positions, axis, m_dDiaBolt, m_dLengthBolt, grip, 0), "");
}

// ---------------------------------------------------------------------------
// Ribs on the post and stiffeners in the beam web

void CQzEttCompPostToBeam::CreateRibPlate() {
  // Two-bolt connections get no ribs, and neither does a rib thickness of 10 mm or less: 0.010 is
  // skipped, 0.012 is built. Otherwise k places one rib on each side of the post web.
  if (m_nCountBoltRow == 2 || std::fabs(m_dThickRib) <= 0.01) return;
  for (int k : {1, -1}) {
    CQzPieceObject piece;
    CreatePieceObjStiffner3D(&piece, k);
    qz::AttachPart(*this, qz::NewOutlinePlate(piece, m_dThickRib), "");
  }
}

void CQzEttCompPostToBeam::CreatePieceObjStiffner2D(CQzPieceObject* piece) const {
  if (piece == nullptr) return;
  const double tw = GetSectionDims(GetSubMember()).tw;
  // The plate dimension that runs square to the post web: the width if the web crosses the beam,
  // else the height.
  const double l = m_bWebAcrossBeam ? GetWidth() : GetHeight();
  const double e = tw / 2.0;
  // The half web thickness cancels out, so the rib ends m_dGapEdge inside the plate edge. With l
  // 0.3, tw 0.01 and a gap of 0.01, outer is -0.14, against a plate edge at -0.15.
  const double outer = -((l - tw) / 2.0 - m_dGapEdge) - e;
  piece->AddElement(CDPoint(-e, 0), PT_SCALLOP, -1, m_dRadiusScallop);
  piece->AddElement(CDPoint(outer, 0), PT_LINE, -1, 0.0);
  piece->AddElement(CDPoint(outer, m_dHeightRibOuter), PT_LINE, -1, 0.0);
  piece->AddElement(CDPoint(-m_dSetbackRibTop - e, m_dHeightRibTop), PT_LINE, -1, 0.0);
  piece->AddElement(CDPoint(-e, m_dHeightRibTop), PT_LINE, -1, 0.0);
  // The points run clockwise, out along the base, up the outer edge and back to the web, and the
  // flag agrees with that.
  piece->SetClockWise(1);
  piece->RegenVertex();
}

void CQzEttCompPostToBeam::CreatePieceObjStiffner3D(CQzPieceObject* piece, int k) const {
  if (piece == nullptr) return;
  CreatePieceObjStiffner2D(piece);
  const CVector across = m_bWebAcrossBeam ? m_vDirMember : m_vDirPlate;
  // The profile is drawn at negative x, so k = 1 puts it on the side opposite to across and k = -1
  // mirrors it to the other side of the web.
  qz::PlacePiece(*piece, kOrigin, m_vWorkingPoint, kAxisY, kUp * Side(), kAxisX * k, across, false);
}

void CQzEttCompPostToBeam::CreateStiffnerInMain() {
  // A web across the beam needs one stiffener on each side of the beam web, in line with the post
  // web. Otherwise each side gets two, one in line with each post flange, making four plates.
  const int perSide = m_bWebAcrossBeam ? 1 : 2;
  for (int k : {1, -1}) {
    for (int i = 0; i < perSide; ++i) {
      CQzPieceObject piece;
      CreatePieceObjStiffnerInMain3D(&piece, k, i == 0 ? 1 : -1);
      qz::AttachPart(*this, qz::NewOutlinePlate(piece, m_dThickStiffInMain), "");
    }
  }
}

void CQzEttCompPostToBeam::CreatePieceObjStiffnerInMain2D(CQzPieceObject* piece) const {
  if (piece == nullptr) return;
  const qz::SectionDims beam = GetSectionDims(GetMainMember());
  const qz::SectionDims post = GetSectionDims(GetSubMember());
  // Free width of the beam flange beside its web, against which the stiffener width is compared
  // below.
  const double outstand = (beam.b - beam.tw) / 2.0;
  double b = 0;
  if (m_bWebAcrossBeam) {
    b = (GetHeight() - beam.tw) / 2.0 + 0.02;
  } else if (m_bFixedEnd) {
    b = outstand - 0.005;
  } else {
    b = (post.b - post.tw) / 2.0;
  }
  const double e = beam.tw / 2.0;
  const double c = beam.h - 2.0 * beam.tf;
  const double r = m_dRadiusScallop;
  piece->AddElement(CDPoint(e, 0), PT_SCALLOP, -1, r);
  // With a beam 0.2 wide, a 0.008 web and a plate height of 0.3, b is 0.166 and the outstand
  // 0.096, so the far end is narrowed to 0.096. The fixed-end width is smaller than the outstand
  // and never takes this branch.
  if (b - e > outstand) {
    // Wider than the flange away from the post: narrowed towards it.
    piece->AddElement(CDPoint(outstand, 0), PT_LINE, -1, 0.0);
    piece->AddElement(CDPoint(b, c - kStiffenerSlope), PT_LINE, -1, 0.0);
  } else {
    piece->AddElement(CDPoint(b, 0), PT_LINE, -1, 0.0);
  }
  piece->AddElement(CDPoint(b, c), PT_LINE, -1, 0.0);
  piece->AddElement(CDPoint(e, c), PT_SCALLOP, -1, r);
  piece->SetClockWise(0);
  piece->RegenVertex();
}

void CQzEttCompPostToBeam::CreatePieceObjStiffnerInMain3D(CQzPieceObject* piece, int k, int u) const {
  if (piece == nullptr) return;
  CreatePieceObjStiffnerInMain2D(piece);
  const qz::SectionDims beam = GetSectionDims(GetMainMember());
  const qz::SectionDims post = GetSectionDims(GetSubMember());
  // Starts at the inner face of the flange away from the post. With a 0.02 plate, a 0.4 deep beam
  // and 0.013 flanges it lies 0.407 from the working point; the clear depth of 0.374 then ends
  // 0.033 from it, at the inner face of the near flange.
  CVector origin = m_vWorkingPoint - kUp * (Side() * (GetThick() + beam.h - beam.tf));
  // Moves the stiffener to the middle of a post flange: 0.145 either way for a post 0.3 deep with
  // 0.01 flanges.
  if (!m_bWebAcrossBeam) origin = origin - m_vDirMember * (u * (post.h - post.tf) / 2.0);
  qz::PlacePiece(*piece, kOrigin, origin, kAxisY, kUp * Side(), kAxisX * k, m_vDirPlate, false);
}

// ---------------------------------------------------------------------------
// Splice plate

void CQzEttCompPostToBeam::CreatePieceObjSplice2D(CQzPieceObject* piece, int holes) const {
  if (piece == nullptr) return;
  const double hs = GetHeight();
  const double ws = GetWidth();
  const double hp = GetSectionDims(GetSubMember()).h;
  // A splice wider than the post depth tapers to that depth at its far edge: 0.3 on a 0.2 deep
  // post gives a trapezoid from 0.3 to 0.2. A narrower one stays a rectangle.
  const double top = hs >= hp ? hp : hs;
  piece->AddElement(CDPoint(hs / 2.0, 0), PT_LINE, -1, 0.0);
  piece->AddElement(CDPoint(top / 2.0, ws), PT_LINE, -1, 0.0);
  piece->AddElement(CDPoint(-top / 2.0, ws), PT_LINE, -1, 0.0);
  piece->AddElement(CDPoint(-hs / 2.0, 0), PT_LINE, -1, 0.0);
  if (holes != 0) {
    CDPointArray positions;
    GetBoltsPosition2D(positions);
    const double a = std::min(hs, hp);
    auto* holePiece = new CQzPieceObject();
    for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
      const CDPoint p = positions.GetAt(i);
      // Bolt x counts from the edge of the narrower of splice and post, while the outline is
      // centred on x = 0. With a = 0.2, a bolt at 0.05 is drawn at -0.05.
      holePiece->AddCircle(CDPoint(-a / 2.0 + p.x, p.y), m_dDiaBolt / 2.0);
    }
    holePiece->SetSolid(0);
    piece->AddChildObj(holePiece);
  }
  piece->SetClockWise(0);
  piece->RegenVertex();
}

void CQzEttCompPostToBeam::CreatePieceObjSplice3D(CQzPieceObject* piece, int holes) const {
  if (piece == nullptr) return;
  CreatePieceObjSplice2D(piece, holes);
  const double tw = GetSectionDims(GetSubMember()).tw;
  // Steps back towards the beam by the offset that CreateCutback took off the post, so the plate's
  // edge bridges that gap, and sideways until the splice touches the web face.
  const CVector origin =
      m_vWorkingPoint - kUp * (Side() * m_dOffsetSpliceV) + SpliceNormal() * ((GetThick() + tw) / 2.0);
  const CVector along = m_bWebAcrossBeam ? m_vDirPlate : m_vDirMember;
  qz::PlacePiece(*piece, kOrigin, origin, kAxisX, along, kAxisY, kUp * Side(), holes != 0);
}

void CQzEttCompPostToBeam::CreateSplice() {
  CQzPieceObject piece;
  CreatePieceObjSplice3D(&piece, 1);
  CQzEttPlate* plate = qz::NewOutlinePlate(piece, GetThick());
  const bool makeHoles = m_pManage != nullptr && m_pManage->IsMakeBoltHole() != FALSE;
  // Slotted holes are made even when the model's bolt hole option is off; round ones follow the
  // option.
  if (makeHoles || m_bSlottedSplice) {
    const CVectorArray centres = qz::HoleCentres(piece);
    const CVector m = WorkingOutline(piece).GetNormal(0);
    const double r = m_dDiaBolt / 2.0;
    for (INT_PTR i = 0; i < centres.GetSize(); ++i) {
      CQzHole hole;
      if (m_bSlottedSplice) {
        // The slot is stretched along the vertical by m_dSlotLengthSplice, about the same centre
        // that the bolt uses.
        hole.SetExpansionCircleHole(centres.GetAt(i), m, kUp, r, m_dSlotLengthSplice);
      } else {
        hole.SetCircleHole(centres.GetAt(i), m, r);
      }
      plate->m_arrPlateHole.Add(hole);
    }
  }
  qz::AttachPart(*this, plate, "");
}
