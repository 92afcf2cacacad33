// The beam-to-beam tests' frame: a girder H-400X200X8X13 from (0, 0, 4) to
// (6, 0, 4) between two columns and a beam H-300X150X6.5X9 from (3, 0,
// 4.05) to (3, 5, 4.05), hinged at its start, their tops level; the shipped
// connection schedules beside the executable; and the placing steps.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "components/connection/QzEttCompBtoB.h"
#include "support/ConnectionFixture.h"
#include "support/TestConnection.h"

namespace qztest {

constexpr LONG kColumn = 1, kGirder = 3, kCantilever = 4, kBeam = 5;

class BeamToBeamTest : public ConnectionTest {
 protected:
  BeamToBeamTest() : ConnectionTest("qz-beam-to-beam") {}
  void SetUp() override {
    ConnectionTest::SetUp();
    UseShippedSchedules();
    Member("H-300X300X10X15", SECTION_HB, 0.3, 0.3, 0.015, 0.01, CVector(0, 0, 0), CVector(0, 0, 3.8))->m_nShapeType =
        kColumn;
    Member("H-300X300X10X15", SECTION_HB, 0.3, 0.3, 0.015, 0.01, CVector(6, 0, 0), CVector(6, 0, 3.8))->m_nShapeType =
        kColumn;
    girder = Girder();
    beam = Beam(CVector(3, 5, 4.05));
  }

  CQzEttElement* Girder() {
    CQzEttElement* g =
        Member("H-400X200X8X13", SECTION_HB, 0.4, 0.2, 0.013, 0.008, CVector(0, 0, 4), CVector(6, 0, 4));
    g->m_nShapeType = kGirder;
    return g;
  }
  // A beam of the frame's section from (3, 0, 4.05), hinged at its start.
  CQzEttElement* Beam(const CVector& end, const char* section = "H-300X150X6.5X9", int type = SECTION_HB,
                      double depth = 0.3, double width = 0.15, double tf = 0.009, double tw = 0.0065) {
    CQzEttElement* b = Member(section, type, depth, width, tf, tw, CVector(3, 0, 4.05), end);
    b->m_nShapeType = kBeam;
    b->SetEndRelease(TRUE, 5);
    return b;
  }
  // A beam of the frame at angle degrees in plan from the girder's axis.
  CQzEttElement* BeamAt(double degrees) {
    const double a = degrees * std::acos(-1.0) / 180.0;
    return Beam(CVector(3 + 5 * std::cos(a), 5 * std::sin(a), 4.05));
  }

  // Steps 1 to 5 of the placing order: added, referenced, defaulted.
  CQzEttCompBtoB* Defaulted(CQzEttElement* main, CQzEttElement* connected, LONG subtype = 0) {
    auto* c = new CQzEttCompBtoB(model.get());
    c->m_nSubType = subtype;
    model->AddEtt(c, 1, 1);
    c->SetEntityOfReference(main, 0);
    c->SetEntityOfReference(connected, 1);
    c->m_nTypeConnectDB = DB_HINGE;
    c->SetDataDefault();
    return c;
  }
  // The whole placing order, kept with its display lists.
  CQzEttCompBtoB* Placed(CQzEttElement* main, CQzEttElement* connected, LONG subtype = 0) {
    auto* c = new CQzEttCompBtoB(model.get());
    c->m_nSubType = subtype;
    EXPECT_TRUE(PlaceConnection(*model, c, main, connected, DB_HINGE));
    return c;
  }

  CQzEttElement* girder = nullptr;
  CQzEttElement* beam = nullptr;
};

}  // namespace qztest
