// A model with its data centre, the factory stair records current, the
// style sections in the model (from the style section database) and a
// stringer section of its own (depth 0.15, width 0.075); stairs on it with
// their names set.
#pragma once

#include <cmath>

#include "components/stair/QzEttCompStair.h"
#include "frame/member/QzSection.h"
#include "tests/support/AccessFrame.h"
#include "tests/components/style/StyleModelFixture.h"

namespace qztest {

inline void ExpectNear(const CVector& got, const CVector& want, const char* what) {
  EXPECT_NEAR((got - want).GetLength(), 0.0, 1e-12)
      << what << ": (" << got.x << ", " << got.y << ", " << got.z << ") want (" << want.x << ", " << want.y << ", "
      << want.z << ")";
}

class StairTest : public StyleModelTest {
 protected:
  StairTest() {
    model->m_sSectionDBPath = "STYLE.SECQDB";
    dc->m_cVrkDefault.SetMyDefault();
    dc->m_cVrkDefault.SetMyDefaultCompSection();
    dc->CopyVrkDefaultInfoToVrkCurInfo();
    AddStyleSections(*dc, {"C200X90", "PL200X5", "FT330X350", "L100X100X10"});
    model->AddSection("TEST150", SECTION_C1, 0.075, 0.15, 0.01, 0.006);
  }

  // A stair of the style in the model with the factory records and, ready,
  // the given stringer section and the style sections.
  CQzEttCompStair* Stair(LONG style, CVector bottom, CVector top, const char* stringer = "TEST150") {
    auto* s = new CQzEttCompStair(model.get(), bottom, top);
    model->AddEtt(s, 0, 0);
    s->SetVrkType(style);
    s->m_stStairType1 = dc->m_stCurStairType1;
    s->m_stStairType2 = dc->m_stCurStairType2;
    s->m_stStairType3 = dc->m_stCurStairType3;
    s->m_stStairConn1 = dc->m_stCurStairConn1;
    s->m_sSectionName[0] = stringer;
    s->m_sSectionName[1] = "PL200X5";
    s->m_sSectionName[2] = style == 6 ? "FT330X350" : "";
    s->m_sSectionName[3] = "L100X100X10";
    s->m_bSectionNameReady = 1;
    return s;
  }
};

}  // namespace qztest
