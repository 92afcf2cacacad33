// The post-to-beam tests' frame: a beam H-400X200X8X13 from (0, 0, 4) to
// (6, 0, 4) and a post H-150X150X7X10 standing on its top from (3, 0, 4.2)
// to (3, 0, 5.2), its web along the beam (beta 270) or across it (beta 0),
// hinged at its foot or fixed; the shipped connection schedules beside the
// executable; and the placing steps.
#pragma once

#include <vector>

#include "components/connection/QzEttCompPostToBeam.h"
#include "support/ConnectionFixture.h"
#include "support/TestConnection.h"

namespace qztest {

class PostToBeamTest : public ConnectionTest {
 protected:
  static constexpr LONG kBeamShape = 5;
  static constexpr double kWebAlong = 270;
  static constexpr double kWebAcross = 0;

  PostToBeamTest() : ConnectionTest("qz-post-to-beam") {}
  void SetUp() override {
    ConnectionTest::SetUp();
    UseShippedSchedules();
    beam = Member("H-400X200X8X13", SECTION_HB, 0.4, 0.2, 0.013, 0.008, CVector(0, 0, 4), CVector(6, 0, 4));
    beam->m_nShapeType = kBeamShape;
  }

  // The frame's post, hinged at its foot unless fixed.
  CQzEttElement* Post(double beta, bool hinged = true) {
    return PostOf("H-150X150X7X10", SECTION_HB, 0.15, 0.15, 0.01, 0.007, beta, hinged);
  }
  CQzEttElement* PostOf(const char* section, int type, double depth, double width, double tf, double tw, double beta,
                        bool hinged = true, const CVector& foot = CVector(3, 0, 4.2),
                        const CVector& head = CVector(3, 0, 5.2)) {
    CQzEttElement* p = Member(section, type, depth, width, tf, tw, foot, head, beta);
    if (hinged) p->SetEndRelease(TRUE, 5);
    return p;
  }

  // Steps 1 to 5 of the placing order: added, referenced, defaulted.
  CQzEttCompPostToBeam* Defaulted(CQzEttElement* main, CQzEttElement* post, LONG subtype = 0) {
    auto* c = new CQzEttCompPostToBeam();
    c->m_nSubType = subtype;
    model->AddEtt(c, 1, 1);
    c->SetEntityOfReference(main, 0);
    c->SetEntityOfReference(post, 1);
    c->m_nTypeConnectDB = DB_PTB;
    c->SetDataDefault();
    return c;
  }
  // The whole placing order, kept with its display lists.
  CQzEttCompPostToBeam* Placed(CQzEttElement* main, CQzEttElement* post, LONG subtype = 0) {
    auto* c = new CQzEttCompPostToBeam();
    c->m_nSubType = subtype;
    EXPECT_TRUE(PlaceConnection(*model, c, main, post, DB_PTB));
    return c;
  }

  CQzEttElement* beam = nullptr;
};

}  // namespace qztest
