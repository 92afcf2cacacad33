// The member's placed section outlines and the points read from them: the
// outlines built from the section and placed at the two cut ends, the
// cardinal point shift, the characteristic points, elevations, web and
// flange directions, and the direction from the working point to the
// outer face.
//
// RepositSection, in order:
//  1. nothing without a section;
//  2. with an end section, its outline into a scratch array and its inner
//     outline into the end inner outline, both shifted by the cardinal point;
//  3. the start outline and start inner outline shifted by the cardinal point;
//  4. a vertical member's start and end outlines (and the end section's
//     scratch outline) turned about z through the origin by the model's
//     plan rotation angle;
//  5. S and E the ends with offsets and cutbacks, rounded to the plant
//     rounding level; d = unit(E - S); the outlines are placed at S;
//  6. the frame: section x along unit((0, 0, -1) × d) and section y along
//     unit(x × d); a vertical member keeps x (1, 0, 0) and its y is
//     unit((0, 1, 0) × d), which leaves the placement a translation;
//  7. cone rings: all four placed and turned by the beta angle about the
//     axis, the end pair then moved along d by the length;
//  8. other sections: the start outline (and the scratch outline) placed and
//     turned, the end outline the scratch or the start outline moved along d
//     by the length; for pipes and round bars the inner outline likewise;
//  9. and 10. each end's outlines projected along the axis onto that end's
//     cut plane, where it has one;
// 11. the fire-proofing outlines, when the member carries fire-proofing.
#include <algorithm>
#include <cmath>

#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "geometry/LocalFrame.h"
#include "geometry/PointArrayOps.h"
#include "geometry/Rounding.h"
#include "geometry/SpaceLines.h"
#include "platform/karto/DRect.h"

namespace {

const CVector kUp(0.0, 0.0, 1.0);
// The beta angle tests of GetVectorFrWPtoOut, in degrees.
const double kAngleTolerance = 0.01;

// Turns the outline about the line through centre along axis by degrees;
// exactly nothing for 0, so that an unturned outline keeps its bits.
void TurnOutline(CVectorArray& outline, const CVector& centre, const CVector& axis, double degrees) {
  if (degrees == 0.0) return;
  outline.Rotate(centre, axis, CDPoint::FromDegree(degrees));
}

// Places an outline from section coordinates at origin in the frame (x, y)
// and turns it by the beta angle about the axis through origin along d.
void PlaceOutline(CVectorArray& outline, const CVector& origin, const CVector& x, const CVector& y, const CVector& d,
                  double beta) {
  RepositVectorArray(outline, CVector(), origin, CVector(1.0, 0.0, 0.0), x, CVector(0.0, 1.0, 0.0), y);
  TurnOutline(outline, origin, d, beta);
}

// out becomes a copy of source moved by shift; source and out may be the same array.
void MovedCopy(const CVectorArray& source, CVectorArray& out, const CVector& shift) {
  const CVectorArray copy(source);
  GetOffsetVectorArray(copy, out, shift, 1.0);
}

// Every vertex moved along d onto the plane through c with normal n. A
// vertex whose line does not meet the plane (a plane that holds the axis
// direction) stays where it is.
void ProjectOntoCut(CVectorArray& outline, const CVector& c, const CVector& n, const CVector& d) {
  for (INT_PTR i = 0; i < outline.GetSize(); ++i) {
    CVector crossing;
    if (GetCrossLineToPlane(c, n, outline.GetAt(i), d, &crossing)) outline.SetAt(i, crossing);
  }
}

BOOL AngleIs(double degrees, double target) {
  return std::fabs(degrees - target) <= kAngleTolerance ? TRUE : FALSE;
}

}  // namespace

void CQzEttElement::CreateSection3D() {
  for (CVectorArray* outline : {&m_vArrSectionStt, &m_vArrSectionEnd, &m_vArrSectionInStt, &m_vArrSectionInEnd}) {
    outline->RemoveAll();
  }
  if (m_pSection == nullptr) return;
  const int type = m_pSection->GetSectionType();
  // The facets of round sections are not outlined over the shaded body.
  if (type == SECTION_PP || type == SECTION_CC) m_bDrawLine = FALSE;
  if (m_pSection->IsCone()) {
    m_pSection->GetSectionPointArray(m_vArrSectionStt, m_vArrSectionInStt, m_vArrSectionEnd, m_vArrSectionInEnd);
  } else {
    m_pSection->GetSectionPointArray(m_vArrSectionStt, m_vArrSectionInStt, 0);
  }
  RepositSection(m_vArrSectionStt, m_vArrSectionEnd, m_vArrSectionInStt, m_vArrSectionInEnd);
}

void CQzEttElement::RepositSection(CVectorArray& stt, CVectorArray& end, CVectorArray& sttInner,
                                   CVectorArray& endInner) {
  if (m_pSection == nullptr) return;
  CVectorArray scratch;
  if (m_pSectionEnd != nullptr) {
    m_pSectionEnd->GetSectionPointArray(scratch, endInner, 0);
    SetSectonByCardinalPoint(scratch, endInner);
  }
  SetSectonByCardinalPoint(stt, sttInner);

  if (IsVert()) {
    const double plan = m_pManage != nullptr ? m_pManage->GetPlanRotationAngle() : 0.0;
    TurnOutline(stt, CVector(), kUp, plan);
    TurnOutline(end, CVector(), kUp, plan);
    // A tapered column's end outline comes from the scratch outline: it
    // turns with the start, or the body between them would twist.
    TurnOutline(scratch, CVector(), kUp, plan);
  }

  const CVector s = RoundVector(GetPosStt(TRUE, TRUE), m_nToleranceLevel);
  const CVector e = RoundVector(GetPosEnd(TRUE, TRUE), m_nToleranceLevel);
  const CVector d = (e - s).Unit();
  CVector x;
  CVector y;
  if (GetShapeTypeSimple() == 0) {
    x = CVector(1.0, 0.0, 0.0);
    y = CVector(0.0, 1.0, 0.0).Cross(d).Unit();
  } else {
    x = CVector(0.0, 0.0, -1.0).Cross(d).Unit();
    y = x.Cross(d).Unit();
  }
  const CVector along = d * GetLength(TRUE, TRUE);

  if (m_pSection->IsCone()) {
    for (CVectorArray* outline : {&stt, &end, &sttInner, &endInner}) PlaceOutline(*outline, s, x, y, d, m_dBetaAngle);
    MovedCopy(end, end, along);
    MovedCopy(endInner, endInner, along);
  } else {
    PlaceOutline(stt, s, x, y, d, m_dBetaAngle);
    if (m_pSectionEnd != nullptr) PlaceOutline(scratch, s, x, y, d, m_dBetaAngle);
    MovedCopy(m_pSectionEnd != nullptr ? scratch : stt, end, along);
    const int type = m_pSection->GetSectionType();
    if (type == SECTION_PP || type == SECTION_CC) {
      PlaceOutline(sttInner, s, x, y, d, m_dBetaAngle);
      MovedCopy(sttInner, endInner, along);
    }
  }

  const CVector axis = GetDirection(TRUE);
  const CVector cutStt = m_CutbackStt.GetCutOv();
  if (!cutStt.IsZero()) {
    const CVector c = GetCutbackPlanPos(TRUE);
    ProjectOntoCut(stt, c, cutStt, axis);
    ProjectOntoCut(sttInner, c, cutStt, axis);
  }
  const CVector cutEnd = m_CutbackEnd.GetCutOv();
  if (!cutEnd.IsZero()) {
    const CVector c = GetCutbackPlanPos(FALSE);
    ProjectOntoCut(end, c, cutEnd, axis);
    ProjectOntoCut(endInner, c, cutEnd, axis);
  }

  if (IsInstallFireProofing()) CreateSectionFP3D();
}

void CQzEttElement::GetVertexRectangleSection(CVectorArray& stt, CVectorArray& end) {
  if (m_pSection == nullptr) return;
  m_pSection->GetArrSoildRect(stt);
  CVectorArray sttInner;
  CVectorArray endInner;
  RepositSection(stt, end, sttInner, endInner);
}

void CQzEttElement::SetSectonByCardinalPoint(CVectorArray& outline, CVectorArray& inner) {
  if (outline.GetSize() <= 2) return;
  const CDRect r = GetRect2DRange(outline);
  const CVector centre((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0, 0.0);
  const CVector m = GetMoveByCardinalPoint(r) - centre;
  outline.Move(m);
  inner.Move(m);
  m_bModify = TRUE;
}

CDRect CQzEttElement::GetRect2DRange(const CVectorArray& outline) const {
  if (outline.GetSize() == 0) return CDRect();
  const CVector first = outline.GetAt(0);
  CDRect r(first.x, first.y, first.x, first.y);
  for (INT_PTR i = 1; i < outline.GetSize(); ++i) {
    const CVector p = outline.GetAt(i);
    r.left = std::min(r.left, p.x);
    r.right = std::max(r.right, p.x);
    r.top = std::max(r.top, p.y);
    r.bottom = std::min(r.bottom, p.y);
  }
  return r;
}

CVector CQzEttElement::GetMoveByCardinalPoint(const CDRect& rect) const {
  const double hw = (rect.right - rect.left) / 2.0;
  const double hh = (rect.top - rect.bottom) / 2.0;
  LONG k = m_nCardinalPoint;
  if (IsVert() && GetDirection(FALSE).z > 0.0) k = 10 - k;
  // Columns of the keypad: left, centre, right; rows: lower, middle, upper.
  double sx = 0.0;
  double sy = 0.0;
  switch (k) {
    case 1:
    case 4:
    case 7:
      sx = hw;
      break;
    case 3:
    case 6:
    case 9:
      sx = -hw;
      break;
    default:
      break;
  }
  switch (k) {
    case 1:
    case 2:
    case 3:
      sy = hh;
      break;
    case 7:
    case 8:
    case 9:
      sy = -hh;
      break;
    default:
      break;
  }
  return CVector(sx, sy, 0.0);
}

CVector CQzEttElement::GetMoveByCardinalPoint() const {
  CVectorArray outline;
  CVectorArray inner;
  if (m_pSection != nullptr) m_pSection->GetSectionPointArray(outline, inner, 0);
  return GetMoveByCardinalPoint(GetRect2DRange(outline));
}

CVector CQzEttElement::GetPointAtvArrSecRange(BOOL start, int code) const {
  const CVectorArray& p = start ? m_vArrSectionStt : m_vArrSectionEnd;
  const INT_PTR n = p.GetSize();
  if (n == 0 || m_pSection == nullptr || code < 0 || code > 5) return CVector();
  auto mid = [&p](int a, int b) { return (p.GetAt(a) + p.GetAt(b)) / 2.0; };
  switch (m_pSection->GetSectionType()) {
    case SECTION_HB: {
      if (n < 8) return p.GetAt(0);
      const CVector points[6] = {p.GetAt(6), mid(6, 7), p.GetAt(7), p.GetAt(0), mid(0, 1), p.GetAt(1)};
      return points[code];
    }
    case SECTION_C1: {
      if (n < 8) return p.GetAt(0);
      const CVector points[6] = {p.GetAt(1), mid(1, 2), p.GetAt(2), p.GetAt(7), mid(7, 0), p.GetAt(0)};
      return points[code];
    }
    case SECTION_CT: {
      if (n < 8) return p.GetAt(0);
      const CVector points[6] = {p.GetAt(3), mid(3, 4), p.GetAt(4), p.GetAt(7), mid(0, 7), p.GetAt(0)};
      return points[code];
    }
    case SECTION_L1: {
      if (n < 6) return p.GetAt(0);
      // The top of an angle ends where the leg's thickness does.
      const CVector q = p.GetAt(5) + (p.GetAt(0) - p.GetAt(5)).Unit() * (p.GetAt(3) - p.GetAt(4)).GetLength();
      const CVector points[6] = {p.GetAt(5), (p.GetAt(5) + q) / 2.0, q, p.GetAt(3), mid(4, 3), p.GetAt(4)};
      return points[code];
    }
    case SECTION_RT: {
      if (n < 4) return p.GetAt(0);
      const CVector points[6] = {p.GetAt(2), mid(2, 3), p.GetAt(3), p.GetAt(0), mid(0, 1), p.GetAt(1)};
      return points[code];
    }
    default:
      return CVector();
  }
}

CVector CQzEttElement::GetCutbackPlanPos(BOOL start) const {
  const CVector end = start ? GetPosStt(TRUE, TRUE) : GetPosEnd(TRUE, TRUE);
  if (m_pSection == nullptr) return end;
  switch (m_pSection->GetSectionType()) {
    case SECTION_HB:
    case SECTION_C1:
    case SECTION_CT:
    case SECTION_L1:
      return (GetPointAtvArrSecRange(start, 4) + GetPointAtvArrSecRange(start, 1)) / 2.0;
    default:
      // Round sections, flat bars and every type without characteristic
      // points are cut through the end point itself.
      return end;
  }
}

namespace {

// The top and bottom vertices of the outline of a section type; FALSE for
// types without them.
BOOL TopBottomVertices(int type, int& a, int& b) {
  switch (type) {
    case SECTION_HB:
      a = 6;
      b = 0;
      return TRUE;
    case SECTION_C1:
    case SECTION_CT:
      a = 1;
      b = 0;
      return TRUE;
    case SECTION_L1:
      a = 4;
      b = 0;
      return TRUE;
    case SECTION_RT:
      a = 1;
      b = 2;
      return TRUE;
    default:
      return FALSE;
  }
}

// The z of the section's top and bottom vertices of the outline; FALSE
// without a section, for types without them, or when the outline has not both.
BOOL TopBottomHeights(const CQzSection* section, const CVectorArray& outline, double& za, double& zb) {
  int a = 0;
  int b = 0;
  if (section == nullptr || !TopBottomVertices(section->GetSectionType(), a, b)) return FALSE;
  if (outline.GetSize() <= std::max(a, b)) return FALSE;
  za = outline.GetAt(a).z;
  zb = outline.GetAt(b).z;
  return TRUE;
}

// Unit(p[a] - p[b]) when the outline has more than min points, else zero.
CVector Along(const CVectorArray& p, int min, int a, int b) {
  if (p.GetSize() <= min) return CVector();
  return (p.GetAt(a) - p.GetAt(b)).Unit();
}

}  // namespace

double CQzEttElement::GetElevationTop() const {
  double za = 0.0;
  double zb = 0.0;
  if (!TopBottomHeights(m_pSection, m_vArrSectionStt, za, zb)) return 0.0;
  return std::max(za, zb);
}

double CQzEttElement::GetElevationBottom() const {
  double za = 0.0;
  double zb = 0.0;
  if (!TopBottomHeights(m_pSection, m_vArrSectionStt, za, zb)) return 0.0;
  return std::min(za, zb);
}

CVector CQzEttElement::GetDirectionWeb() const {
  if (m_pSection == nullptr) return CVector();
  const CVectorArray& p = m_vArrSectionStt;
  switch (m_pSection->GetSectionType()) {
    case SECTION_HB:
      return Along(p, 10, 9, 10);
    case SECTION_CT:
    case SECTION_L1:
      return Along(p, 1, 0, 1);
    case SECTION_C1:
      return Along(p, 1, 1, 0);
    case SECTION_RT:
      return Along(p, 2, 2, 1);
    default:
      return CVector();
  }
}

CVector CQzEttElement::GetDirectionFlange() const {
  if (m_pSection == nullptr) return CVector();
  const CVectorArray& p = m_vArrSectionStt;
  switch (m_pSection->GetSectionType()) {
    case SECTION_HB:
      return Along(p, 7, 7, 6);
    case SECTION_CT:
      return Along(p, 4, 3, 4);
    case SECTION_L1:
    case SECTION_L2:
      return Along(p, 4, 4, 3);
    case SECTION_C1:
    case SECTION_C2:
      return Along(p, 2, 1, 2);
    case SECTION_RT:
      return Along(p, 2, 0, 1);
    default:
      return CVector();
  }
}

namespace {

// The normal of the face between start vertices i, j and end vertex j.
CVector FaceNormal(const CVectorArray& stt, const CVectorArray& end, int i, int j) {
  if (stt.GetSize() <= std::max(i, j) || end.GetSize() <= j) return CVector();
  return GetTriangleNormal(stt.GetAt(i), stt.GetAt(j), end.GetAt(j), TRUE);
}

}  // namespace

CVector CQzEttElement::GetDirectionWebNormal() const {
  if (m_pSection == nullptr || m_pSection->GetSectionType() != SECTION_HB || m_vArrSectionStt.GetSize() <= 10) {
    return CVector();
  }
  return FaceNormal(m_vArrSectionStt, m_vArrSectionEnd, 9, 10);
}

CVector CQzEttElement::GetDirectionFlangeNormal() const {
  if (m_pSection == nullptr) return CVector();
  const INT_PTR n = m_vArrSectionStt.GetSize();
  switch (m_pSection->GetSectionType()) {
    case SECTION_HB:
      return n > 10 ? FaceNormal(m_vArrSectionStt, m_vArrSectionEnd, 6, 7) : CVector();
    case SECTION_C1:
      return n > 6 ? FaceNormal(m_vArrSectionStt, m_vArrSectionEnd, 1, 2) : CVector();
    case SECTION_CT:
      return n >= 7 ? FaceNormal(m_vArrSectionStt, m_vArrSectionEnd, 3, 4) : CVector();
    default:
      return CVector();
  }
}

CVector CQzEttElement::GetVectorFrWPtoOut(BOOL start) const {
  if (m_pSection == nullptr) return CVector();
  const CVectorArray p = GetSectionVertexArr(start);
  const double beta = m_dBetaAngle;
  const BOOL level = AngleIs(beta, 0.0) || AngleIs(beta, 180.0) || AngleIs(beta, 360.0);
  const BOOL upright = AngleIs(beta, 90.0) || AngleIs(beta, 270.0);
  switch (m_pSection->GetSectionType()) {
    case SECTION_HB:
      if (level) return Along(p, 7, 7, 6);
      if (upright) return Along(p, 4, 4, 3);
      return CVector();
    case SECTION_L1:
      if (level) return Along(p, 4, 3, 4);
      if (upright) return Along(p, 5, 5, 4);
      return CVector();
    case SECTION_CT:
      return Along(p, 1, 0, 1);
    case SECTION_C1:
      return Along(p, 2, 2, 1);
    default:
      return CVector();
  }
}
