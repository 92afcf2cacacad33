// Section records and members for the member tests: an H shape, a solid
// rectangle, a channel, a cone and a member between two points with one.
#pragma once

#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"

namespace qztest {

// Type code and JW1 to JW4 (JW1 the depth, JW2 the width for the shapes).
inline void SetSection(CQzSection& s, int type, double jw1, double jw2, double jw3 = 0, double jw4 = 0) {
  s.SetSectionType(type);
  s.JW1 = jw1;
  s.JW2 = jw2;
  s.JW3 = jw3;
  s.JW4 = jw4;
}

// The H shape the tests use: depth 0.4, width 0.2, flanges 0.02, web 0.01.
struct HShape {
  static constexpr double D = 0.4, B = 0.2, tf = 0.02, tw = 0.01;
  HShape() { SetSection(section, SECTION_HB, D, B, tf, tw); }
  // Vertex i of the generator's outline in section coordinates.
  static CVector Vertex(int i) {
    const CVector v[13] = {{B / 2, -D / 2, 0},       {-B / 2, -D / 2, 0},      {-B / 2, -D / 2 + tf, 0},
                           {-tw / 2, -D / 2 + tf, 0}, {-tw / 2, D / 2 - tf, 0},  {-B / 2, D / 2 - tf, 0},
                           {-B / 2, D / 2, 0},       {B / 2, D / 2, 0},        {B / 2, D / 2 - tf, 0},
                           {tw / 2, D / 2 - tf, 0},  {tw / 2, -D / 2 + tf, 0}, {B / 2, -D / 2 + tf, 0},
                           {B / 2, -D / 2, 0}};
    return v[i];
  }
  CQzSection section;
};

// A member of the model (which may be null) from a to b with the section,
// its outlines built.
inline void Place(CQzEttElement& e, const CVector& a, const CVector& b, CQzSection* section) {
  e.SetPosStt(a);
  e.SetPosEnd(b);
  e.m_pSection = section;
  e.CreateSection3D();
}

}  // namespace qztest
