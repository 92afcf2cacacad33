// The flat faces of a member's body as four-point polygons, from the same
// working outlines and quad tables as the shaded body.
#include <algorithm>

#include "frame/manager/QzEttManage.h"
#include "frame/member/MemberOutlines.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"

namespace {

// Turns the outlines at a member's two ends into four-point cap and side polygons. GetArrFace
// picks a method by section type; that method prepares a local set of outlines, doubles it if
// asked, and passes it with the section's quad table to BodyFaces. PairFaces then appends the
// polygons to the caller's list, which is never cleared here. Points are relative to the drawing
// centre, so model coordinates need it added back.
const int kHBeamMinPoints = 12;

CVectorArray Face(const CVectorArray& p, const std::array<int, 4>& t, bool start, const CVector& centre) {
  CVectorArray face;
  // The end cap reads the table backwards, so the two caps wind in opposite senses: entries a, b,
  // c, d become d, c, b, a.
  for (int k = 0; k < 4; ++k) face.Add(p.GetAt(t[start ? k : 3 - k]) - centre);
  return face;
}

// The caps of one pair and, when both outlines have points, its sides;
// false when an outline was empty, which ends a double section's faces.
bool PairFaces(const qz::QuadShape& shape, const CVectorArray& s, const CVectorArray& e, const CVector& centre,
               QzPolygonArray& faces) {
  for (const auto& group : shape.caps) {
    // Each end is checked separately, so one with points still gets its caps when the other is
    // empty.
    if (s.GetSize() > 0 && qz::FitsOutline(s, group)) faces.push_back(Face(s, group, true, centre));
    if (e.GetSize() > 0 && qz::FitsOutline(e, group)) faces.push_back(Face(e, group, false, centre));
  }
  if (s.GetSize() == 0 || e.GetSize() == 0) return false;
  const INT_PTR n = std::min(s.GetSize(), e.GetSize());
  // Side i needs points i and i + 1 at both ends, so the shorter outline sets the limit: with 13
  // and 12 points, at most 11 sides.
  for (int i = 0; i < shape.sides && i + 1 < n; ++i) {
    CVectorArray face;
    // Goes back along the start edge and forward along the end edge, so the four corners run round
    // the quad without crossing.
    for (const CVector& p : {s.GetAt(i + 1), s.GetAt(i), e.GetAt(i), e.GetAt(i + 1)}) face.Add(p - centre);
    faces.push_back(face);
  }
  return true;
}

void BodyFaces(const qz::QuadShape& shape, const qz::MemberOutlines& w, const CVector& centre, QzPolygonArray& faces) {
  if (!PairFaces(shape, w.s, w.e, centre, faces)) return;
  if (w.doubled) PairFaces(shape, w.s2, w.e2, centre, faces);
}

}  // namespace

void CQzEttElement::GetArrFace(QzPolygonArray& faces) {
  if (m_pSection == nullptr) return;
  // Types without a case, like a missing section, add no faces.
  switch (m_pSection->GetSectionType()) {
    case SECTION_HB:
      GetArrFaceWithPropHBeam(faces, 0);
      if (IsInstallFireProofing())
        GetArrFaceWithPropHBeam(faces, m_pManage != nullptr ? m_pManage->IsFireProofingDisplay() : 0);
      break;
    case SECTION_C1:
      GetArrFaceWithPropCBeam(faces, 0);
      break;
    case SECTION_C2:
      GetArrFaceWithPropCBeam(faces, 1);
      break;
    case SECTION_CT:
      GetArrFaceWithPropTBeam(faces);
      break;
    case SECTION_L1:
      GetArrFaceWithPropLBeam(faces, 0);
      break;
    case SECTION_L2:
      GetArrFaceWithPropLBeam(faces, 1);
      break;
    case SECTION_RT:
      GetArrFaceWithPropRect(faces);
      break;
    default:
      break;
  }
}

void CQzEttElement::GetArrFaceWithPropHBeam(QzPolygonArray& faces, int fireProofing) {
  qz::MemberOutlines w;
  qz::PrepareMemberOutlines(*this, fireProofing != 0, true, true, w);
  // Too few points at either end drops the whole body, caps included.
  if (w.s.GetSize() < kHBeamMinPoints || w.e.GetSize() < kHBeamMinPoints) return;
  BodyFaces(qz::HBeamShape(), w, qz::DrawCentre(*this), faces);
}

void CQzEttElement::GetArrFaceWithPropCBeam(QzPolygonArray& faces, int doubled) {
  qz::MemberOutlines w;
  qz::PrepareMemberOutlines(*this, false, true, true, w);
  // Comes after the preparation because it works on the outlines already in w.
  if (doubled != 0) qz::MakeDoubleSection(*this, true, w);
  BodyFaces(qz::ChannelShape(), w, qz::DrawCentre(*this), faces);
}

void CQzEttElement::GetArrFaceWithPropLBeam(QzPolygonArray& faces, int doubled) {
  qz::MemberOutlines w;
  qz::PrepareMemberOutlines(*this, false, true, true, w);
  if (doubled != 0) qz::MakeDoubleSection(*this, false, w);
  BodyFaces(qz::AngleShape(), w, qz::DrawCentre(*this), faces);
}

void CQzEttElement::GetArrFaceWithPropTBeam(QzPolygonArray& faces) {
  qz::MemberOutlines w;
  qz::PrepareMemberOutlines(*this, false, true, true, w);
  BodyFaces(qz::TeeShape(), w, qz::DrawCentre(*this), faces);
}

void CQzEttElement::GetArrFaceWithPropRect(QzPolygonArray& faces) {
  qz::MemberOutlines w;
  qz::PrepareMemberOutlines(*this, false, true, true, w);
  BodyFaces(qz::RectShape(), w, qz::DrawCentre(*this), faces);
}
