// Members in a view whose centre is not the origin: qztest::CentredView
// (80 x 60 pixels, display x and y = window coordinates, centre (100, 200,
// 0)) with members whose section outlines are placed here from the
// section's own outline, so that the drawing, face and snap tests see the
// outlines the placement gives: section x along the member's local y,
// section y along its local z, at each end.
#pragma once

#include <memory>

#include "frame/entity/FireProofing.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/plate/QzEttExtrudeSolid.h"
#include "support/CentredView.h"

namespace qztest {

// A section of the type with JW1 to JW4 (depth, width and two thicknesses).
inline CQzSection* NewSection(int type, double d1, double d2 = 0, double d3 = 0, double d4 = 0) {
  auto* s = new CQzSection();
  s->SetSectionType(type);
  s->JW1 = d1;
  s->JW2 = d2;
  s->JW3 = d3;
  s->JW4 = d4;
  return s;
}

// outline (section coordinates) placed at p in the member's local frame.
inline CVectorArray PlaceOutline(const CQzEttElement& e, const CVectorArray& outline, const CVector& p) {
  CVector x, y, z;
  e.GetLocalAxis(x, y, z);
  CVectorArray placed;
  for (INT_PTR i = 0; i < outline.GetSize(); ++i) placed.Add(p + y * outline.GetAt(i).x + z * outline.GetAt(i).y);
  return placed;
}

// The member's start and end outlines from its section.
inline void PlaceOutlines(CQzEttElement& e) {
  CQzSection* s = e.GetSection();
  e.m_vArrSectionStt.RemoveAll();
  e.m_vArrSectionEnd.RemoveAll();
  if (s == nullptr) return;
  CVectorArray outer, inner, outerEnd, innerEnd;
  if (s->GetSectionType() == SECTION_CONE) {
    s->GetSectionPointArray(outer, inner, outerEnd, innerEnd);
  } else {
    s->GetSectionPointArray(outer, inner, 0);
    outerEnd = outer;
  }
  e.m_vArrSectionStt = PlaceOutline(e, outer, e.GetPosStt(0, 0));
  e.m_vArrSectionEnd = PlaceOutline(e, outerEnd, e.GetPosEnd(0, 0));
}

class MemberView : public CentredView {
 public:
  // A member of the model from display point a to b with the section (owned
  // by the model's list; null for none), its outlines placed.
  CQzEttElement* Member(CQzSection* section, const CVector& a, const CVector& b, LONG index = 7) {
    auto* e = new CQzEttElement(&m);
    e->SetPosStt(a + Centre());
    e->SetPosEnd(b + Centre());
    if (section != nullptr) e->SetSection(m.AddSection(section), 0);
    PlaceOutlines(*e);
    m.AddEtt(e, 0, 0);
    e->m_nIndex = index;
    return e;
  }
  // An H member along x: 6 deep, 4 wide, flanges and web 1 thick.
  CQzEttElement* HMember(const CVector& a = CVector(10, 30, 0), const CVector& b = CVector(60, 30, 0)) {
    return Member(NewSection(SECTION_HB, 6, 4, 1, 1), a, b);
  }
  // Contour fire-proofing of thickness t on an H member: its outlines are
  // the H outline of a section 2t deeper and wider.
  static void FireProof(CQzEttElement& e, double t) {
    e.m_pFireProofing = new CFireProofing();
    e.m_pFireProofing->m_nType = 1;
    e.m_pFireProofing->m_dThickness = t;
    CQzSection* s = e.GetSection();
    CQzSection big;
    big = *s;
    big.JW1 += 2 * t;
    big.JW2 += 2 * t;
    CVectorArray outer, inner;
    big.GetSectionPointArray(outer, inner, 0);
    e.m_vArrSectionFPStt = PlaceOutline(e, outer, e.GetPosStt(0, 0));
    e.m_vArrSectionFPEnd = PlaceOutline(e, outer, e.GetPosEnd(0, 0));
  }
  // A box hole entity of the model over the display box lo-hi, attached to e.
  CQzEttExtrudeSolid* BoxHole(CQzEttElement& e, const CVector& lo, const CVector& hi) {
    CVectorArray rect;
    for (const CVector& p :
         {CVector(lo.x, lo.y, lo.z), CVector(hi.x, lo.y, lo.z), CVector(hi.x, hi.y, lo.z), CVector(lo.x, hi.y, lo.z)})
      rect.Add(p + Centre());
    auto* hole = new CQzEttExtrudeSolid(rect, CVector(0, 0, hi.z - lo.z));
    hole->m_pManage = &m;
    m.AddEtt(hole, 0, 0);
    e.AttachHole(hole);
    return hole;
  }
  void Direct(bool on) { m.SetOption(on ? 1 : 0, qz::OPTION_IMMEDIATE_DRAWING); }
};

}  // namespace qztest
