// The member's answers to the model-wide questions: its box, its volume,
// surface and weight for the material take-off, the pick ray, the
// elevation band, the window rectangle and the fence line.
#include "frame/entity/CubeRange.h"
#include "frame/entity/FireProofing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "geometry/PlanLines.h"
#include "geometry/SpaceLines.h"

// Takes in both end section outlines as well as the two axis ends, so the box covers the body's
// width; an empty outline adds nothing.
void CQzEttElement::GetRange(CCubeRange& range) {
  range.Apply(GetPosStt(FALSE, FALSE));
  range.Apply(GetPosEnd(FALSE, FALSE));
  for (const CVectorArray* outline : {&m_vArrSectionStt, &m_vArrSectionEnd}) {
    for (INT_PTR i = 0; i < outline->GetSize(); ++i) range.Apply(outline->GetAt(i));
  }
}

double CQzEttElement::GetVolume(int flag) {
  if (m_pSection == nullptr) return 0.0;
  // A non-zero flag asks for the fire-proofed figure, with its own length from GetLengthFP; a
  // member without fire proofing falls through to the bare section instead of giving 0.
  if (flag != 0 && m_pFireProofing != nullptr) {
    return GetLengthFP() * m_pSection->GetArea(m_pFireProofing->m_nType, m_pFireProofing->m_dThickness);
  }
  return m_pSection->GetArea(0, 0.0) * GetLength(TRUE, TRUE);
}

double CQzEttElement::GetSurfaceArea(int flag) {
  if (m_pSection == nullptr) return 0.0;
  if (flag != 0 && m_pFireProofing != nullptr) {
    return GetLengthFP() * m_pSection->GetGirth(m_pFireProofing->m_nType, m_pFireProofing->m_dThickness);
  }
  return m_pSection->GetGirth(0, 0.0) * GetLength(TRUE, TRUE);
}

// Based on GetVolume(0), so fire proofing is not weighed. A volume of 0.02 at density 7850 gives
// 157, or 39.25 per unit length for a length of 4.
double CQzEttElement::GetWeight(int perLength, double density) {
  const double weight = GetVolume(0) * density;
  if (perLength == 0) return weight;
  const double length = GetLength(TRUE, TRUE);
  // A member without length gives 0 here instead of a division by zero.
  return length > 0.0 ? weight / length : 0.0;
}

BOOL CQzEttElement::GetPickPoint(CVector origin, CVector direction, CVector& pick) {
  const CVector s = GetPosStt(FALSE, FALSE);
  // The axis is passed as a point and a unit direction, and nothing here checks that the pick lies
  // between the two ends.
  const CVector d = (GetPosEnd(FALSE, FALSE) - s).Unit();
  CVector onRay;
  return GetNearestLineToLine(s, d, origin, direction, &pick, &onRay);
}

BOOL CQzEttElement::IsElevationBetween(double elevation, double tolerance) {
  const double low = elevation - tolerance;
  const double high = elevation + tolerance;
  const double bottom = GetElevationBottom();
  const double top = GetElevationTop();
  // Limits count as inside, and only the two extremes are tested: for elevation 3.0 and tolerance
  // 0.5 a top at 3.5 matches, but a member from 0 to 10 does not.
  return (bottom >= low && bottom <= high) || (top >= low && top <= high) ? TRUE : FALSE;
}

namespace {

// The window pixel of a model point in the model's current view.
CPoint InWindow(const CQzEttManage& model, const CVector& p) {
  return model.ExtToClient(p - model.GetcbCenterVector(-1), -1);
}

}  // namespace

BOOL CQzEttElement::IsInRect(CRect rect) {
  if (m_pManage == nullptr) return FALSE;
  return rect.PtInRect(InWindow(*m_pManage, GetPosStt(FALSE, FALSE))) &&
                 rect.PtInRect(InWindow(*m_pManage, GetPosEnd(FALSE, FALSE)))
             ? TRUE
             : FALSE;
}

BOOL CQzEttElement::IsFence(CPoint p1, CPoint p2) {
  if (m_pManage == nullptr) return FALSE;
  // Both segments must be in window pixels before they are crossed, so depth plays no part in the
  // answer.
  const CPoint e = InWindow(*m_pManage, GetPosEnd(FALSE, FALSE));
  const CPoint s = InWindow(*m_pManage, GetPosStt(FALSE, FALSE));
  CDPoint crossing;
  return GetCrossSegToSeg(CDPoint(p1.x, p1.y), CDPoint(p2.x, p2.y), CDPoint(e.x, e.y), CDPoint(s.x, s.y), &crossing);
}
