// The beam-to-column-web tests' frame: a column H-300X300X10X15 from (0, 0,
// 0) to (0, 0, 4), restrained at its base, and a beam H-300X150X6.5X9 from
// the column axis at (0, 0, 3.85) 5 m along the column's flange direction,
// so that it meets the web, hinged at its start, its top level with the
// column's; the shipped connection schedules beside the executable; and the
// placing steps.
#pragma once

#include <string>
#include <vector>

#include "components/connection/QzEttCompBtoCWeb.h"
#include "frame/auxiliary/QzEttJoint.h"
#include "support/ConnectionFixture.h"
#include "support/TestConnection.h"

namespace qztest {

class BeamToColumnWebTest : public ConnectionTest {
 protected:
  static constexpr LONG kColumnShape = 1, kPostShape = 2, kBeamShape = 5;

  BeamToColumnWebTest() : ConnectionTest("qz-beam-to-column-web") {}
  void SetUp() override {
    ConnectionTest::SetUp();
    UseShippedSchedules();
    Frame();
  }

  // The column, its restrained base and the beam in the current model.
  void Frame() {
    column = Member("H-300X300X10X15", SECTION_HB, 0.3, 0.3, 0.015, 0.01, CVector(0, 0, 0), CVector(0, 0, 4));
    column->m_nShapeType = kColumnShape;
    auto* base = new CQzEttJoint(-1, CVector(0, 0, 0));
    base->m_nBC[0] = base->m_nBC[1] = base->m_nBC[2] = 1;
    model->AddEtt(base, 0, 0);
    flange = column->GetDirectionFlange();
    beam = Beam(1.0);
  }

  // A beam from the column axis, 5 m along the flange direction times
  // side, hinged at its start unless not, of the frame's section unless
  // given, its top at 4.0.
  CQzEttElement* Beam(double side, bool hinged = true, const char* section = "H-300X150X6.5X9",
                      int type = SECTION_HB, double depth = 0.3, double width = 0.15, double tf = 0.009,
                      double tw = 0.0065) {
    const CVector start(0, 0, 4.0 - depth / 2.0);
    CQzEttElement* b = Member(section, type, depth, width, tf, tw, start, start + flange * (5.0 * side));
    b->m_nShapeType = kBeamShape;
    if (hinged) b->SetEndRelease(TRUE, 5);
    return b;
  }

  // Steps 1 to 5 of the placing order: added, referenced, defaulted.
  CQzEttCompBtoCWeb* Defaulted(CQzEttElement* main, CQzEttElement* connected) {
    auto* c = new CQzEttCompBtoCWeb(model.get());
    model->AddEtt(c, 1, 1);
    c->SetEntityOfReference(main, 0);
    c->SetEntityOfReference(connected, 1);
    c->m_nTypeConnectDB = DB_HINGE;
    c->SetDataDefault();
    return c;
  }
  // The whole placing order, kept with its display lists.
  CQzEttCompBtoCWeb* Placed(CQzEttElement* main, CQzEttElement* connected) {
    auto* c = new CQzEttCompBtoCWeb(model.get());
    EXPECT_TRUE(PlaceConnection(*model, c, main, connected, DB_HINGE));
    return c;
  }
  std::vector<std::string> Marks(const CQzEttComponent& c) const {
    std::vector<std::string> marks;
    for (CQzEntityObj* e : Children<CQzEntityObj>(c, nullptr)) marks.push_back(e->GetEntityMark().GetString());
    return marks;
  }

  CQzEttElement* column = nullptr;
  CQzEttElement* beam = nullptr;
  CVector flange;
};

}  // namespace qztest
