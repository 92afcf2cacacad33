// The steel frame the handrail and ladder tests place their components on,
// built into a given model (a CQzEttManage or the document): three columns
// H-200X200X8X12 6 m high at x = 0, 5 and 10 on y = 0 and two beams of that
// section on their tops; then the style section database, and the data
// centre with the factory set current and, in its current component-to-
// section list, the factory entries of the style under test (as a per-style
// file gives them).
#pragma once

#include <initializer_list>
#include <vector>

#include "components/style/VrkDataCenter.h"
#include "frame/member/QzEttElement.h"
#include "frame/auxiliary/QzEttJoint.h"
#include "frame/manager/QzEttManage.h"

namespace qztest {

struct AccessFrame {
  std::vector<CQzEttElement*> columns;
  std::vector<CQzEttElement*> beams;
};

// A run along the frame: 0.5 m in front of the first bay, 0.1 m above the
// beam tops.
inline CVector AccessRunStart() { return CVector(0, -0.5, 6.1); }
inline CVector AccessRunEnd() { return CVector(5, -0.5, 6.1); }

// The current style becomes style, and its factory section entries join
// the current list.
inline void UseAccessStyle(CVrkDataCenter& dc, LONG style) {
  for (int i = 0; i < dc.m_cVrkDefault.m_arrCompSection.GetSize(); ++i)
    if (static_cast<LONG>(dc.m_cVrkDefault.m_arrCompSection[i].style) == style)
      dc.AddCurCompSectionData(&dc.m_cVrkDefault.m_arrCompSection[i]);
  dc.m_nCurWorkingComponentType = style;
}

// The frame members into model; dc (the model's data centre) gets the
// factory set and the factory section list of style.
inline AccessFrame BuildAccessFrame(CQzEttManage& model, CVrkDataCenter& dc, LONG style) {
  AccessFrame frame;
  // The catalogue's row of DEFAULT.SECQDB: depth 200, width 200, flange 12,
  // web 8 (millimetres).
  CQzSection* h = model.AddSection("H-200X200X8X12");
  h->SetSectionType(SECTION_HB);
  h->JW1 = 0.2;
  h->JW2 = 0.2;
  h->JW3 = 0.012;
  h->JW4 = 0.008;
  const auto member = [&](CVector a, CVector b) {
    auto* ja = new CQzEttJoint(0, a);
    auto* jb = new CQzEttJoint(0, b);
    model.AddEtt(ja, 0, 0);
    model.AddEtt(jb, 0, 0);
    auto* m = new CQzEttElement(0, ja, jb);
    m->m_pManage = &model;
    m->SetSection(h, 0);
    model.AddEtt(m, 0, 0);
    return m;
  };
  for (double x : {0.0, 5.0, 10.0}) frame.columns.push_back(member(CVector(x, 0, 0), CVector(x, 0, 6)));
  for (double x : {0.0, 5.0}) frame.beams.push_back(member(CVector(x, 0, 6), CVector(x + 5, 0, 6)));
  model.m_sSectionDBPath = "STYLE.SECQDB";
  dc.m_cVrkDefault.SetMyDefault();
  dc.m_cVrkDefault.SetMyDefaultCompSection();
  dc.CopyVrkDefaultInfoToVrkCurInfo();
  dc.RemoveAllCurCompSectionData();
  UseAccessStyle(dc, style);
  return frame;
}

// Style sections into the model through the data centre (the style classes
// look only in the model).
inline void AddStyleSections(CVrkDataCenter& dc, std::initializer_list<const char*> names) {
  for (const char* name : names) dc.CreateSection(name);
}

}  // namespace qztest
