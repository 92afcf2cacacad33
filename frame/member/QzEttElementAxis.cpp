// The member's working geometry: ends with offsets and cutbacks, lengths
// and directions, horizontal and vertical, the local frame, the beta angle
// and the orientation vector, the top-of-steel texts, the analysis axis
// codes, and the relations to other members and to a drawing plane.
#include <cmath>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "geometry/LocalFrame.h"
#include "geometry/Rounding.h"

namespace {

// Horizontal and vertical within this much of the unit direction.
const double kAxisTolerance = 0.01;
// The local axes are handed out at this many decimals.
const int kAxisDecimals = 3;
const CVector kUp(0.0, 0.0, 1.0);

// The direction angle of (cos, sin) in degrees, 0 to below 360.
double DirectionDegrees(CDPoint angle) {
  double degrees = angle.GetAngle() * 180.0 / M_PI;
  if (degrees >= 360.0) degrees -= 360.0;
  return degrees;
}

}  // namespace

// ---------------------------------------------------------------------------
// Ends and lengths

CVector CQzEttElement::GetPosStt(BOOL offset, BOOL cutback) const {
  CVector p = m_pJointStt != nullptr ? m_pJointStt->GetPoint() : m_vStt;
  if (offset) p = p + m_vOffsetStt;
  if (cutback) p = p + GetDirection(offset) * m_CutbackStt.GetLength();
  return p;
}

CVector CQzEttElement::GetPosEnd(BOOL offset, BOOL cutback) const {
  CVector p = m_pJointEnd != nullptr ? m_pJointEnd->GetPoint() : m_vEnd;
  if (offset) p = p + m_vOffsetEnd;
  if (cutback) p = p - GetDirection(offset) * m_CutbackEnd.GetLength();
  return p;
}

namespace {

CVector AtMidHeight(CVector p, const CString& tos, double height) {
  if (tos == "Top") {
    p.z -= height / 2.0;
  } else if (tos == "Bottom") {
    p.z += height / 2.0;
  }
  return p;
}

}  // namespace

CVector CQzEttElement::GetPosSttWithTOS(BOOL offset, BOOL cutback) const {
  return AtMidHeight(GetPosStt(offset, cutback), GetStringTOS(), GetHeightSection());
}

CVector CQzEttElement::GetPosEndWithTOS(BOOL offset, BOOL cutback) const {
  return AtMidHeight(GetPosEnd(offset, cutback), GetStringTOS(), GetHeightSection());
}

double CQzEttElement::GetLength(BOOL offset, BOOL cutback) const {
  return (GetPosEnd(offset, cutback) - GetPosStt(offset, cutback)).GetLength();
}

double CQzEttElement::GetHeightSection() const { return m_pSection != nullptr ? m_pSection->GetHeight() : 0.0; }

double CQzEttElement::GetWidthSection() const { return m_pSection != nullptr ? m_pSection->GetWidth() : 0.0; }

// ---------------------------------------------------------------------------
// Directions

CVector CQzEttElement::GetDirection(BOOL offset) const {
  return (GetPosEnd(offset, FALSE) - GetPosStt(offset, FALSE)).Unit();
}

CVector CQzEttElement::GetDirEnd(BOOL offset) const {
  return (GetPosStt(offset, FALSE) - GetPosEnd(offset, FALSE)).Unit();
}

BOOL CQzEttElement::IsHorz() const { return std::fabs(GetDirection(FALSE).z) <= kAxisTolerance ? TRUE : FALSE; }

BOOL CQzEttElement::IsVert() const { return EQUAL_BothDirVec(GetDirection(FALSE), kUp, kAxisTolerance); }

int CQzEttElement::GetShapeTypeSimple() const {
  const CVector s = GetPosStt(FALSE, FALSE);
  const CVector e = GetPosEnd(FALSE, FALSE);
  if (std::fabs(s.x - e.x) <= m_dTolerancePlant && std::fabs(s.y - e.y) <= m_dTolerancePlant) return 0;
  return std::fabs(s.z - e.z) > m_dTolerancePlant ? 2 : 1;
}

// ---------------------------------------------------------------------------
// Local frame

namespace {

// Local y of a member of direction x, starting from vertical for a member
// along z, turned about x by the beta angle. A unit vector: x × z alone is
// shorter than 1 on an inclined member.
CVector LocalY(const CVector& x, const CVector& vertical, double beta) {
  CVector y = x.Cross(kUp);
  y = y.IsZero() ? vertical : y.Unit();
  if (beta != 0.0) y = y.Rotate(CVector(), x, CDPoint::FromDegree(beta));
  return y;
}

}  // namespace

void CQzEttElement::GetLocalAxis(CVector& x, CVector& y, CVector& z) const {
  x = GetDirection(FALSE);
  y = LocalY(x, CVector(0.0, 1.0, 0.0), m_dBetaAngle);
  z = y.Cross(x);
}

CVector CQzEttElement::GetLocalAxisX() const { return RoundVector(GetDirection(FALSE), kAxisDecimals); }

CVector CQzEttElement::GetLocalAxisY() const {
  return RoundVector(LocalY(GetDirection(FALSE), CVector(0.0, 1.0, 0.0), m_dBetaAngle), kAxisDecimals);
}

CVector CQzEttElement::GetLocalAxisZ(int mode) const {
  CVector vertical;
  if (mode == 0) {
    vertical = CVector(1.0, 0.0, 0.0);
  } else if (mode == 1) {
    vertical = CVector(0.0, 1.0, 0.0);
  }
  const CVector x = GetDirection(FALSE);
  return RoundVector(LocalY(x, vertical, m_dBetaAngle).Cross(x), kAxisDecimals);
}

// ---------------------------------------------------------------------------
// Beta angle and orientation vector

void CQzEttElement::SetBetaAngle(double degrees) {
  if (IsVert()) {
    const CDPoint a = CDPoint::FromDegree(degrees);
    CVector v(a.x, a.y, 0.0);
    if (m_pManage != nullptr) v = m_pManage->ChangeUCSApplyPosition(v, 1, 0, -1);
    m_dBetaAngle = (v.x == 0.0 && v.y == 0.0) ? 0.0 : DirectionDegrees(CDPoint(v.x, v.y));
  } else {
    m_dBetaAngle = degrees;
  }
  m_bModify = TRUE;
}

void CQzEttElement::SetBetaAngleByOrientationVector(int mode) {
  const CVector d = GetDirection(FALSE);
  const CVector across = d.Cross(kUp);
  double degrees = 0.0;
  if (!across.IsZero()) {
    degrees = DirectionDegrees(d.Cross(m_vOrientation).GetBetweenAngle(across));
  } else if (mode == 1) {
    degrees = DirectionDegrees(GetBetweenAngle(m_vOrientation, CVector(1.0, 0.0, 0.0), kUp));
  } else if (mode == 0) {
    degrees = DirectionDegrees(GetBetweenAngle(m_vOrientation, CVector(0.0, 1.0, 0.0), kUp));
  }
  SetBetaAngle(degrees);
  m_bModify = TRUE;
}

void CQzEttElement::SetOrientationVectorByBetaAngle(int mode) {
  m_vOrientation = GetLocalAxisZ(mode);
  m_bModify = TRUE;
}

CDPoint CQzEttElement::GetBetweenAngle(const CVector& a, const CVector& b, const CVector& n) {
  return a.GetBetweenAngle(b, n);
}

// ---------------------------------------------------------------------------
// Top of steel and axis codes

int CQzEttElement::GetIndexTOSByString(const CString& text) {
  const char* const texts[] = {"Top", "Bottom", "Center", "Centeroid"};
  for (int i = 0; i < 4; ++i) {
    if (text == texts[i]) return i;
  }
  return -1;
}

CString CQzEttElement::GetStringTOSByType(LONG code) const {
  // The beta angle that puts the section's bottom on the axis for each code.
  double bottomAt = 0.0;
  switch (code) {
    case 2:
      bottomAt = 0.0;
      break;
    case 4:
      bottomAt = 270.0;
      break;
    case 5:
      return "Center";
    case 6:
      bottomAt = 90.0;
      break;
    case 8:
      bottomAt = 180.0;
      break;
    default:
      return CString();
  }
  return m_dBetaAngle == bottomAt ? "Bottom" : "Top";
}

CVector CQzEttElement::GetAngleByString(const CString& code) const {
  if (code == "X" || code == "GX") return CVector(-1.0, 0.0, 0.0);
  if (code == "Y" || code == "GY") return CVector(0.0, 0.0, 1.0);
  if (code == "Z" || code == "GZ") return CVector(0.0, 1.0, 0.0);
  if (code != "FX" && code != "FY" && code != "FZ") return CVector();
  CVector x, y, z;
  GetLocalAxis(x, y, z);
  if (code == "FX") return x;
  return code == "FY" ? y : z;
}

// ---------------------------------------------------------------------------
// Other members and drawing planes

BOOL CQzEttElement::GetNearSttPoint(const CQzEttElement& other) const {
  const CVector s = GetPosStt(TRUE, FALSE);
  const CVector e = GetPosEnd(TRUE, FALSE);
  const CVector os = other.GetPosStt(TRUE, FALSE);
  const CVector oe = other.GetPosEnd(TRUE, FALSE);
  return (e - os).GetLength() + (e - oe).GetLength() > (s - os).GetLength() + (s - oe).GetLength() ? TRUE : FALSE;
}

CDPoint CQzEttElement::GetPosSection2D(BOOL start, BOOL offset, BOOL cutback, CVector viewDir, CVector drawX, BOOL mm,
                                       BOOL tos) const {
  CVector p;
  if (start) {
    p = tos ? GetPosSttWithTOS(offset, cutback) : GetPosStt(offset, cutback);
  } else {
    p = tos ? GetPosEndWithTOS(offset, cutback) : GetPosEnd(offset, cutback);
  }
  if (mm) p = p * 1000.0;
  RepositPoint(p, CVector(), CVector(), viewDir, kUp, drawX, CVector(1.0, 0.0, 0.0));
  return CDPoint(p.x, p.y);
}
