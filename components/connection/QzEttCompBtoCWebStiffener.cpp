// The beam-to-column-web connection's stiffeners: the vertical far one, the
// horizontal ones at the beam flange levels on both sides of the column
// web, the upper-down and side pairs and the haunch bracket; and the
// adjustment against the other connections at the same point of the
// column.
#include <algorithm>

#include "components/base/BaseConnectionSteps.h"
#include "components/connection/ConnectionSteps.h"
#include "components/connection/QzEttCompBtoCWeb.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/plate/PlacePiece.h"
#include "frame/plate/QzEttPlate.h"
#include "frame/plate/QzPieceObject.h"

namespace {

const CVector kOrigin;
const CVector kAxisX(1, 0, 0);
const CVector kAxisY(0, 1, 0);

// Neighbours closer than this clash with a far stiffener.
constexpr double kCollisionTolerance = 0.01;
// Depth differences below which a pinned connection follows a neighbour
// on the other side of the web, or on its own side.
constexpr double kHingeFarThreshold = 0.2;
constexpr double kHingeSideThreshold = 0.1;

using qz::GetSectionDims;

// The four corners (x0, 0), (x1, 0), (x1, y), (x0, y) of a plain
// rectangle, closed or not.
void Rectangle(CQzPieceObject& piece, double x0, double x1, double y, int closed) {
  for (const CDPoint& p : {CDPoint(x0, 0), CDPoint(x1, 0), CDPoint(x1, y), CDPoint(x0, y)}) {
    piece.AddElement(p, PT_LINE, -1, 0.0);
  }
  piece.SetClockWise(closed);
  piece.RegenVertex();
}

double Depth(CQzEntityObj* member) { return GetSectionDims(qz::AsMember(member)).h; }

}  // namespace

// A 2D routine can refuse a stiffener by leaving its outline empty, and such a piece ends here
// without a plate. With a mark the plate can later be found by GetEntityObj for moving or
// deleting; without one it is attached directly and its call list is built here.
void CQzEttCompBtoCWeb::AttachStiffener(CQzPieceObject& piece, double thickness, const char* mark) {
  if (piece.GetPiecePointArray()->GetSize() == 0) return;
  CQzEttPlate* plate = qz::NewFacePlate(piece, thickness);
  if (mark != nullptr) {
    qz::AttachPart(*this, plate, mark);
    return;
  }
  AttachEtt(plate, 1, 1);
  plate->CreateCallList(-1);
}

void CQzEttCompBtoCWeb::CreateStiffner() {
  if (GetColumn() == nullptr || GetBeam() == nullptr) return;
  if (m_bVStiffFar) CreateStiffnerSubVert();
  if (m_bHStiffUpNear) CreateStiffnerSubHorz(1, 1);
  if (m_bHStiffDnNear) CreateStiffnerSubHorz(1, 0);
  if (m_bHStiffUpFar) CreateStiffnerSubHorz(0, 1);
  if (m_bHStiffDnFar) CreateStiffnerSubHorz(0, 0);
  if (m_bUpperDnStiff) CreateStiffnerUpperDnAdd();
  if (m_bSideStiffUpper) CreateStiffnerSideAdd(1);
  if (m_bSideStiffLower) CreateStiffnerSideAdd(0);
}

// ---------------------------------------------------------------------------
// The vertical far stiffener: in the plane of the shear plate, behind the
// column web.

void CQzEttCompBtoCWeb::CreateStiffnerSubVert() {
  CQzPieceObject piece(nullptr, 0, 0, 1);
  CreatePieceObjStiffnerVert3D(&piece);
  AttachStiffener(piece, m_dThickStiff, "BTCW_VSTIFF_FAR");
}

// x = 0 is the web face on the beam's side, so the outline begins at the far face, -c.tw, and
// leads away from the beam. With c.b 0.200 and c.tw 0.010 it spans x from -0.010 to -0.095.
void CQzEttCompBtoCWeb::CreatePieceObjStiffnerVert2D(CQzPieceObject* piece) const {
  if (piece == nullptr) return;
  const qz::SectionDims c = GetSectionDims(GetColumn());
  double s = GetHeightSplice();
  if (s == 0.0) s = GetSectionDims(GetBeam()).h - 2.0 * m_dThickStiffNear;
  const double outer = -(c.b - c.tw) / 2.0;
  piece->AddElement(CDPoint(-c.tw, 0), PT_SCALLOP, -1, m_dRadiusScallop);
  piece->AddElement(CDPoint(-c.tw, -s), PT_SCALLOP, -1, m_dRadiusScallop);
  piece->AddElement(CDPoint(outer, -s), PT_LINE, -1, 0.0);
  piece->AddElement(CDPoint(outer, 0), PT_LINE, -1, 0.0);
  piece->SetClockWise(1);
  piece->RegenVertex();
}

void CQzEttCompBtoCWeb::CreatePieceObjStiffnerVert3D(CQzPieceObject* piece) const {
  if (piece == nullptr) return;
  CreatePieceObjStiffnerVert2D(piece);
  qz::PlacePiece(*piece, kOrigin, m_vWorkingPoint, kAxisY, m_vDirPlate, kAxisX, m_vDirMember, false);
}

// ---------------------------------------------------------------------------
// Horizontal stiffeners: across the clear web depth, from the web face to
// the flange tips less the clearance.

void CQzEttCompBtoCWeb::CreateStiffnerSubHorz(int near, int upper) {
  // Indexed by near, then upper. The marks have to agree with those in DetachAllStiffner,
  // ModifyConnectionStart and the MoveChild calls, which find the plates by name.
  static const char* const kMarks[2][2] = {{"BTCW_HSTIFF_DN_FAR", "BTCW_HSTIFF_UP_FAR"},
                                           {"BTCW_HSTIFF_DN_NEAR", "BTCW_HSTIFF_UP_NEAR"}};
  CQzPieceObject piece(nullptr, 0, 0, 1);
  // The arguments change places here: this method takes near first, the 3D routine takes upper
  // first. Both are ints, so a swap would compile unnoticed.
  CreatePieceObjStiffnerHorz3D(&piece, upper, near);
  AttachStiffener(piece, m_dThickStiff, kMarks[near != 0][upper != 0]);
}

// x runs across the clear depth between the column flanges, y = 0 is the web face and negative y
// leads outward. With c.h 0.300, c.tf 0.015, c.b 0.300, c.tw 0.010 and an edge gap of 0.010 the
// plate is 0.270 wide and reaches y = 0.010 - 0.145 = -0.135.
void CQzEttCompBtoCWeb::CreatePieceObjStiffnerHorz2D(CQzPieceObject* piece, int near) const {
  if (piece == nullptr) return;
  const qz::SectionDims c = GetSectionDims(GetColumn());
  const double h = c.h - 2.0 * c.tf;
  const double o = c.b - c.tw;
  const bool setBack = m_nSubType == 2 && near != 0;
  const double s = setBack ? m_dSetbackStiffWeb : 0.0;
  const __int64 kind = setBack ? PT_LINE : PT_SCALLOP;
  const double radius = setBack ? 0.0 : m_dRadiusScallop;
  piece->AddElement(CDPoint(h / 2.0, -s), kind, -1, radius);
  piece->AddElement(CDPoint(-h / 2.0, -s), kind, -1, radius);
  piece->AddElement(CDPoint(-h / 2.0, m_dGapEdge - o / 2.0), PT_LINE, -1, 0.0);
  piece->AddElement(CDPoint(h / 2.0, m_dGapEdge - o / 2.0), PT_LINE, -1, 0.0);
  piece->SetClockWise(0);
  piece->RegenVertex();
}

void CQzEttCompBtoCWeb::CreatePieceObjStiffnerHorz3D(CQzPieceObject* piece, int upper, int near) const {
  if (piece == nullptr) return;
  CreatePieceObjStiffnerHorz2D(piece, near);
  const qz::SectionDims b = GetSectionDims(GetBeam());
  const qz::SectionDims c = GetSectionDims(GetColumn());
  const CVector d = m_vDirMember;
  const CVector up = m_vDirPlate;
  const CVector n = GetNormalVector();
  const double t = near != 0 ? m_dThickStiffNear : m_dThickStiffFar;
  const double k = near != 0 ? 1.0 : -1.0;
  const CVector q = near != 0 ? m_vWorkingPoint : m_vWorkingPoint - d * c.tw;
  CVector origin;
  if (m_nSubType == 2) {
    // For sub-type 2, k puts the near plates outside the beam's depth and the far ones within it.
    // With b.h 0.400, b.tf 0.013 and t 0.012 the near outlines lie at +0.019 and -0.393 from the
    // working point, the far ones at +0.007 and -0.381.
    origin = upper != 0 ? q + up * (k * t / 2.0 + b.tf) : q - up * ((b.h - b.tf) + k * t / 2.0);
  } else {
    // Takes back the sideways shift that SetWorkingPointAndDirection gave the working point for
    // the shear plate, so the stiffener is centred on the section point's line again.
    const CVector web = q - n * ((b.tw + m_dThickPlate) / 2.0);
    // These plates go against the ends of the shear plate: half a thickness above its top edge, or
    // half a thickness below its lowest edge, which is the sum of the three heights down.
    origin = upper != 0 ? web + up * (t / 2.0)
                        : web - up * (t / 2.0 + GetHeight2() + GetHeight1() + GetHeight1upper());
  }
  // The outlines have their outer edge at negative y, so the local Y axis is turned against the
  // direction in which the plate is to reach: -d near, d far.
  qz::PlacePiece(*piece, kOrigin, origin, kAxisX, -n, kAxisY, near != 0 ? -d : d, false);
}

// ---------------------------------------------------------------------------
// Upper-down and side stiffeners, in pairs either side of the beam.

void CQzEttCompBtoCWeb::CreateStiffnerUpperDnAdd() {
  for (int first : {1, 0}) {
    CQzPieceObject piece(nullptr, 0, 0, 1);
    CreatePieceObjStiffnerUpperDnAdd3D(&piece, first);
    // Only the first of the pair carries a mark.
    AttachStiffener(piece, GetSectionDims(GetBeam()).tf, first != 0 ? "BTCW_UPPER_DN_STIFF_L" : nullptr);
  }
}

void CQzEttCompBtoCWeb::CreatePieceObjStiffnerUpperDnAdd2D(CQzPieceObject* piece) const {
  if (piece == nullptr) return;
  const qz::SectionDims c = GetSectionDims(GetColumn());
  const double g = c.h / 2.0 - c.tf - m_dGapUpperDnStiff;
  Rectangle(*piece, g / 2.0, -g / 2.0, -(c.b - c.tw) / 2.0, 0);
}

void CQzEttCompBtoCWeb::CreatePieceObjStiffnerUpperDnAdd3D(CQzPieceObject* piece, int first) const {
  if (piece == nullptr) return;
  CreatePieceObjStiffnerUpperDnAdd2D(piece);
  const qz::SectionDims c = GetSectionDims(GetColumn());
  const qz::SectionDims b = GetSectionDims(GetBeam());
  const CVector n = GetNormalVector();
  const double k = first != 0 ? 1.0 : -1.0;
  const double g = c.h / 2.0 - c.tf - m_dGapUpperDnStiff;
  // With c.h 0.300, c.tf 0.015 and a gap of 0.010, g is 0.125 and the centre lies 0.0725 to the
  // side, so the plate covers 0.010 to 0.135: the gap stays open at the middle and the outer edge
  // meets the column flange. g must match the width used by the 2D routine.
  const CVector origin = m_vWorkingPoint - m_vDirPlate * (b.tf / 2.0) + n * (k * (c.h / 2.0 - c.tf - g / 2.0));
  qz::PlacePiece(*piece, kOrigin, origin, kAxisX, -n, kAxisY, -m_vDirMember, false);
}

void CQzEttCompBtoCWeb::CreateStiffnerSideAdd(int upper) {
  static const char* const kMarks[2][2] = {{"BTCW_LOWER_SIDE_STIFF_R", "BTCW_LOWER_SIDE_STIFF_L"},
                                           {"BTCW_UPPER_SIDE_STIFF_R", "BTCW_UPPER_SIDE_STIFF_L"}};
  for (int first : {1, 0}) {
    CQzPieceObject piece(nullptr, 0, 0, 1);
    CreatePieceObjStiffnerSideAdd3D(&piece, first, upper);
    AttachStiffener(piece, GetSectionDims(GetBeam()).tf, kMarks[upper != 0][first != 0]);
  }
}

void CQzEttCompBtoCWeb::CreatePieceObjStiffnerSideAdd2D(CQzPieceObject* piece) const {
  if (piece == nullptr) return;
  const qz::SectionDims c = GetSectionDims(GetColumn());
  // The space between the beam flange's tip and the column flange: (0.270 - 0.150) / 2 = 0.060 for
  // a clear depth of 0.270 and a beam 0.150 wide. A space of exactly m_dMinWidthStiff still gets
  // its plate.
  const double w = ((c.h - 2.0 * c.tf) - GetSectionDims(GetBeam()).b) / 2.0;
  // Too narrow a space gets no stiffener: the outline stays empty.
  if (w < m_dMinWidthStiff) return;
  Rectangle(*piece, w / 2.0, -w / 2.0, -(c.b - c.tw) / 2.0, 0);
}

void CQzEttCompBtoCWeb::CreatePieceObjStiffnerSideAdd3D(CQzPieceObject* piece, int first, int upper) const {
  if (piece == nullptr) return;
  CreatePieceObjStiffnerSideAdd2D(piece);
  const qz::SectionDims c = GetSectionDims(GetColumn());
  const qz::SectionDims b = GetSectionDims(GetBeam());
  const CVector up = m_vDirPlate;
  const CVector n = GetNormalVector();
  const double k = first != 0 ? 1.0 : -1.0;
  const double w = ((c.h - 2.0 * c.tf) - b.b) / 2.0;
  // In sub-type 2 the working point is one flange thickness below the section point, so both
  // levels are the middle of a beam flange. With b.h 0.400 and b.tf 0.013 the lower one is 0.0065
  // + 0.374 = 0.3805 down.
  const CVector level = upper != 0 ? up * (b.tf / 2.0) : -up * (b.tf / 2.0 + (b.h - 2.0 * b.tf));
  const CVector origin = m_vWorkingPoint + level + n * (k * (b.b + w) / 2.0);
  qz::PlacePiece(*piece, kOrigin, origin, kAxisX, -n, kAxisY, -m_vDirMember, false);
}

// ---------------------------------------------------------------------------
// The haunch bracket under the beam, down to a deeper neighbour's level.

void CQzEttCompBtoCWeb::CreateStiffnerBracket(double height) {
  // Builds three plates between the beam's underside and a level l below it, where l is the height
  // less one plate thickness: a horizontal one at the column web, a sloping one from its outer
  // edge up to the beam, and an upright one in the middle plane of both.
  CQzEttElement* column = GetColumn();
  CQzEttElement* beam = GetBeam();
  if (column == nullptr || beam == nullptr) return;
  const qz::SectionDims c = GetSectionDims(column);
  const qz::SectionDims b = GetSectionDims(beam);
  const CVector d = m_vDirMember;
  const CVector up = m_vDirPlate;
  const CVector n = GetNormalVector();
  const double t = m_dThickStiffNear;
  const double l = height - t;
  const double clear = c.h - 2.0 * c.tf;
  const double o = (c.b - c.tw) / 2.0;
  const CVector p0 = GetPosSectionPoint(beam, m_bConnectedAtStt, -1, 0, 0) + d * (c.tw / 2.0);
  const CVector g1 = p0 - up * l + n * (clear / 2.0);
  const CVector g2 = p0 - up * l - n * (clear / 2.0);
  const CVector g3 = g1 + d * o;
  const CVector g4 = g2 + d * o;
  // Going out by l as well as up by l gives the sloping plate 45 degrees. A height of 0.100 and t
  // of 0.012 make l 0.088. The plate's width changes on the way from the column's clear depth to
  // the beam's width.
  const CVector g5 = p0 + n * (b.b / 2.0) + d * (o + l);
  const CVector g6 = p0 - n * (b.b / 2.0) + d * (o + l);
  auto attach = [this](const CVectorArray& outline, double thickness, bool offsetMode, const char* mark) {
    auto* plate = new CQzEttPlate();
    if (offsetMode) {
      plate->SetArray(outline, thickness, 1);
    } else {
      plate->SetArray(outline, thickness, -outline.GetNormal(0));
    }
    qz::AttachPart(*this, plate, mark);
  };
  CVectorArray lower;
  for (const CVector& p : {g1, g3, g4, g2}) lower.Add(p);
  attach(lower, t, false, "BTCW_BRACKET_LOWER");
  CVectorArray gusset;
  for (const CVector& p : {g3, g5, g6, g4}) gusset.Add(p);
  attach(gusset, t, false, "BTCW_BRACKET_GUSSET");
  CVectorArray stiff;
  for (const CVector& p : {p0, (g5 + g6) / 2.0, (g3 + g4) / 2.0, (g1 + g2) / 2.0}) stiff.Add(p);
  attach(stiff, t, true, "BTCW_BRACKET_STIFF");
}

// ---------------------------------------------------------------------------
// Removal and adjustment

void CQzEttCompBtoCWeb::DeleteChild(const char* mark) {
  if (m_pManage == nullptr) return;
  if (CQzEntityObj* child = GetEntityObj(mark)) m_pManage->DeleteEtt(child, 0, 0, 1);
}

void CQzEttCompBtoCWeb::MoveChild(const char* mark, double dz) {
  CQzEntityObj* child = GetEntityObj(mark);
  if (child == nullptr) return;
  child->Move(CVector(0, 0, dz));
  child->RecreateCallList(-1);
}

void CQzEttCompBtoCWeb::RecreatePlate() {
  DeleteChild("BTCW_PLATE");
  CreatePlate();
}

void CQzEttCompBtoCWeb::DetachAllStiffner() {
  for (const char* mark : {"BTCW_VSTIFF_NEAR", "BTCW_VSTIFF_FAR", "BTCW_HSTIFF_UP_NEAR", "BTCW_HSTIFF_DN_NEAR",
                           "BTCW_HSTIFF_UP_FAR", "BTCW_HSTIFF_DN_FAR"}) {
    DeleteChild(mark);
  }
}

void CQzEttCompBtoCWeb::ModifyConnection() {
  if (m_nSubType == 2) {
    ModifyConnectionFix();
  } else {
    ModifyConnectionHinge();
  }
}

// Has to run while the old far stiffeners still stand, that is before DetachAllStiffner: they are
// tested against the connections at the frame vertex, and a hit clears the flag from which
// CreateStiffner works. The three depths are handed back to the caller.
void CQzEttCompBtoCWeb::ModifyConnectionStart(double& beam, double& second, double& side) {
  CConnectArray around;
  GetArrConnectAtPos(&around, GetVertexAtFrame());
  beam = Depth(GetBeam());
  second = Depth(GetEntityOfReference(2));
  // Of slots 3 and 4 the deeper one; slot 4 on equal depths.
  const double third = Depth(GetEntityOfReference(3));
  const double fourth = Depth(GetEntityOfReference(4));
  side = std::max(third, fourth);
  struct FarStiffener {
    const char* mark;
    BOOL* flag;
    int horizontal;
  };
  const FarStiffener far[] = {{"BTCW_HSTIFF_UP_FAR", &m_bHStiffUpFar, 1},
                              {"BTCW_HSTIFF_DN_FAR", &m_bHStiffDnFar, 1},
                              {"BTCW_VSTIFF_FAR", &m_bVStiffFar, 0}};
  for (const FarStiffener& f : far) {
    auto* plate = dynamic_cast<CQzEttPlate*>(GetEntityObj(f.mark));
    if (plate == nullptr) continue;
    double overlap = 0;
    if (CheckCollision(&around, plate, kCollisionTolerance, overlap, f.horizontal, 1 - f.horizontal, nullptr) != 0) {
      *f.flag = FALSE;
    }
  }
}

void CQzEttCompBtoCWeb::ModifyConnectionFix() {
  double hb = 0, h2r = 0, hs = 0;
  ModifyConnectionStart(hb, h2r, hs);
  m_bHStiffUpNear = m_bHStiffDnNear = TRUE;
  const bool second = GetEntityOfReference(2) != nullptr;
  if (second) {
    // With a member in slot 2 these lines replace what the collision test left. The lower far
    // stiffener is wanted when this beam is the deeper one by at least m_dMinWidthStiff: 0.500
    // against 0.400 with a minimum of 0.050 sets it.
    m_bHStiffUpFar = FALSE;
    m_bHStiffDnFar = hb > h2r && hb - h2r >= m_dMinWidthStiff ? TRUE : FALSE;
  }
  DetachAllStiffner();
  CreateStiffner();
  // What goes on is the case of a neighbour deeper by less than m_dMinWidthStiff, such as 0.430
  // against 0.400 with a minimum of 0.050. In sub-type 2 the near lower stiffener then goes, and
  // with m_bBracket set a bracket 0.030 high is built.
  if (!second || !(hb < h2r) || !(h2r - hb < m_dMinWidthStiff)) return;
  if (m_nSubType == 2) {
    if (m_bBracket) CreateStiffnerBracket(h2r - hb);
    DeleteChild("BTCW_HSTIFF_DN_NEAR");
  } else {
    RecreatePlate();
    MoveChild("BTCW_HSTIFF_DN_NEAR", -(h2r - hb));
  }
}

void CQzEttCompBtoCWeb::ModifyConnectionHinge() {
  double hb = 0, h2r = 0, hs = 0;
  ModifyConnectionStart(hb, h2r, hs);
  if (IsCutLowerFlangeOfHType()) hb += GetHeight2();
  CQzEttElement* secondMember = qz::AsMember(GetEntityOfReference(2));
  auto* other = dynamic_cast<CQzEttCompBtoCWeb*>(GetConnection(GetColumn(), secondMember));
  if (other != nullptr && other->IsCutLowerFlangeOfHType()) h2r += GetHeight2();
  const bool second = secondMember != nullptr;
  if (second) {
    m_bHStiffUpFar = FALSE;
    m_bHStiffDnFar = hb > h2r && hb - h2r >= kHingeFarThreshold ? TRUE : FALSE;
  }
  DetachAllStiffner();
  CreateStiffner();
  if (second && hb < h2r && h2r - hb < kHingeFarThreshold) {
    RecreatePlate();
    // The near lower stiffener goes down to the deeper neighbour's level: 0.400 against 0.450
    // moves it by -0.050. This has to follow CreateStiffner, which builds the plate being moved.
    MoveChild("BTCW_HSTIFF_DN_NEAR", -(h2r - hb));
  }
  if (GetEntityOfReference(3) == nullptr && GetEntityOfReference(4) == nullptr) return;
  double dz = 0;
  // Both cases move the plates down. A beam of 0.500 beside one of 0.450 gives 0.050 - 0.100 =
  // -0.050, which widens the step between the two levels to the full 0.100; a beam of 0.450 beside
  // one of 0.500 gives -0.050 and comes level with it.
  if (hb > hs && hb - hs < kHingeSideThreshold) dz = (hb - hs) - kHingeSideThreshold;
  if (hb < hs && hs - hb < kHingeSideThreshold) dz = -(hs - hb);
  if (dz == 0.0) return;
  RecreatePlate();
  MoveChild("BTCW_HSTIFF_DN_NEAR", dz);
  MoveChild("BTCW_HSTIFF_DN_FAR", dz);
}
