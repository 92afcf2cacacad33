// The member's fire-proofing: whether it is installed, its mark, the
// set-backs and protected length that the take-off reads, and the two
// outlines that the drawing lofts.
//
// The take-off's set-backs are the stored values as they are; the outlines
// clamp them (set-back lengths to 0 .. L, the percentage to at most 50).
#include <algorithm>

#include "frame/entity/FireProofing.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"

namespace {

// The H outline's vertex count, and the vertices each offset moves.
const int kHVertices = 13;
const int kFlangeMinus[] = {1, 2, 3, 4, 5, 6};
const int kFlangePlus[] = {0, 7, 8, 9, 10, 11, 12};
const int kWebPlus[] = {2, 3, 6, 7, 10, 11};
const int kWebMinus[] = {0, 1, 4, 5, 8, 9};
const double kMaxPercentage = 50.0;

// Covering kinds with the top face left open, and the boxed ones.
BOOL IsOpenTop(int kind) { return kind == 2 || kind == 4 ? TRUE : FALSE; }
BOOL IsBoxed(int kind) { return kind == 3 || kind == 4 ? TRUE : FALSE; }

void MoveVertex(CVectorArray& outline, int i, const CVector& shift) { outline.SetAt(i, outline.GetAt(i) + shift); }

// The H contour offset outwards by the thickness, then opened or boxed.
void CoverOutline(CVectorArray& outline, const CVector& flange, const CVector& web, double t, int kind) {
  for (int i : kFlangeMinus) MoveVertex(outline, i, flange * -t);
  for (int i : kFlangePlus) MoveVertex(outline, i, flange * t);
  for (int i : kWebPlus) MoveVertex(outline, i, web * t);
  for (int i : kWebMinus) MoveVertex(outline, i, web * -t);
  outline.SetAt(12, outline.GetAt(0));
  if (IsOpenTop(kind)) {
    MoveVertex(outline, 6, web * -t);
    MoveVertex(outline, 7, web * -t);
  }
  if (IsBoxed(kind)) {
    outline.SetAt(4, outline.GetAt(5));
    outline.SetAt(3, outline.GetAt(2));
    outline.SetAt(9, outline.GetAt(8));
    outline.SetAt(10, outline.GetAt(11));
  }
}

}  // namespace

BOOL CQzEttElement::IsInstallFireProofing() const {
  if (m_pSection == nullptr || m_pSection->GetSectionType() != SECTION_HB) return FALSE;
  return m_pFireProofing != nullptr && m_pFireProofing->m_nType != 0 ? TRUE : FALSE;
}

CString CQzEttElement::GetStringMarkFireProofing() const {
  if (m_pFireProofing == nullptr) return CString();
  switch (m_pFireProofing->m_nType) {
    case 1:
    case 3:
      return "[F]";
    case 2:
    case 4:
      return "(F)";
    default:
      return CString();
  }
}

double CQzEttElement::GetLengthSetBackFP(BOOL start) const {
  if (m_pFireProofing == nullptr) return 0.0;
  switch (m_pFireProofing->m_nSetbackMode) {
    case 0:
      return GetLength(FALSE, FALSE);
    case 1:
      return GetLengthCutback(start);
    case 2:
      return start ? m_pFireProofing->m_dSetbackLength1 : m_pFireProofing->m_dSetbackLength2;
    case 3:
      return GetLength(FALSE, FALSE) * m_pFireProofing->m_dSetbackRatio * 0.01;
    default:
      return 0.0;
  }
}

CVector CQzEttElement::GetPosFP(BOOL start) const {
  const CVector d = GetDirection(FALSE);
  if (start) return GetPosStt(FALSE, FALSE) + d * GetLengthSetBackFP(TRUE);
  return GetPosEnd(FALSE, FALSE) - d * GetLengthSetBackFP(FALSE);
}

double CQzEttElement::GetLengthFP() const {
  if (m_pFireProofing == nullptr) return 0.0;
  return (GetPosFP(FALSE) - GetPosFP(TRUE)).GetLength();
}

void CQzEttElement::CreateSectionFP3D() {
  if (m_pFireProofing == nullptr) return;
  m_vArrSectionFPStt = m_vArrSectionStt;
  m_vArrSectionFPEnd = m_vArrSectionEnd;
  if (m_vArrSectionFPStt.GetSize() < kHVertices || m_vArrSectionFPEnd.GetSize() < kHVertices) {
    m_vArrSectionFPStt.RemoveAll();
    m_vArrSectionFPEnd.RemoveAll();
    return;
  }
  const CVector flange = GetDirectionFlange();
  const CVector web = GetDirectionWeb();
  const double t = m_pFireProofing->m_dThickness;
  const int kind = m_pFireProofing->m_nType;
  CoverOutline(m_vArrSectionFPStt, flange, web, t, kind);
  CoverOutline(m_vArrSectionFPEnd, flange, web, t, kind);

  double s0 = 0.0;
  double s1 = 0.0;
  const double length = GetLength(TRUE, TRUE);
  switch (m_pFireProofing->m_nSetbackMode) {
    case 1:
      s0 = GetLengthCutback(TRUE);
      s1 = GetLengthCutback(FALSE);
      break;
    case 2:
      s0 = std::clamp(m_pFireProofing->m_dSetbackLength1, 0.0, std::max(length, 0.0));
      s1 = std::clamp(m_pFireProofing->m_dSetbackLength2, 0.0, std::max(length, 0.0));
      break;
    case 3: {
      const double r = std::min(m_pFireProofing->m_dSetbackRatio, kMaxPercentage);
      s0 = s1 = r > 0.0 ? r * 0.01 * length : 0.0;
      break;
    }
    default:
      break;
  }
  const CVector d = GetDirection(TRUE);
  if (s0 != 0.0) m_vArrSectionFPStt.Move(d * s0);
  if (s1 != 0.0) m_vArrSectionFPEnd.Move(d * -s1);
  // A vertical member's outlines were turned by the plan rotation angle
  // before they were placed, and the copies above carry that turn: turning
  // them again would set the cladding off its steel.
}
