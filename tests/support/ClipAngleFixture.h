// The clip-angle tests' frame: a column H-300X300X10X15 from (0, 0, 0) to
// (0, 0, 4) and a beam H-300X150X6.5X9 from the column axis at (0, 0,
// 3.85) 5 m along the column's flange direction, meeting its web; the model
// holds the angle "L150X100X9" (legs 0.15 and 0.1, 0.009 thick). Points
// are written along d (the beam), n = d x z and z.
#pragma once

#include "components/connection/QzEttCompClipBase.h"
#include "support/ConnectionFixture.h"
#include "support/TestConnection.h"

namespace qztest {

class ClipAngleTest : public ConnectionTest {
 protected:
  ClipAngleTest() : ConnectionTest("qz-clip-angle") {}
  void SetUp() override {
    ConnectionTest::SetUp();
    column = Member("H-300X300X10X15", SECTION_HB, 0.3, 0.3, 0.015, 0.01, CVector(0, 0, 0), CVector(0, 0, 4));
    column->m_nShapeType = 1;
    d = column->GetDirectionWeb().Cross(kZ).Unit();
    n = d.Cross(kZ);
    beam = Beam(At(0, 0, 3.85), At(5, 0, 3.85));
    if (withAngle) angle = model->AddSection("L150X100X9", SECTION_L1, 0.1, 0.15, 0.009, 0.009);
  }

  CQzEttElement* Beam(const CVector& a, const CVector& b, const char* section = "H-300X150X6.5X9",
                      int type = SECTION_HB, double depth = 0.3, double width = 0.15, double tf = 0.009,
                      double tw = 0.0065) {
    CQzEttElement* e = Member(section, type, depth, width, tf, tw, a, b);
    e->m_nShapeType = 5;
    return e;
  }
  CVector At(double along, double across, double z) const { return d * along + n * across + CVector(0, 0, z); }
  // The point's (d, n, z) coordinates.
  CVector Local(const CVector& p) const { return CVector(p.Dot(d), p.Dot(n), p.z); }

  // Added, referenced, with table code 12 and the defaults.
  CQzEttCompClipBase* Defaulted(CQzEntityObj* support, CQzEttElement* connected) {
    auto* c = new CQzEttCompClipBase(model.get());
    model->AddEtt(c, 1, 1);
    c->SetEntityOfReference(support, 0);
    c->SetEntityOfReference(connected, 1);
    c->m_nTypeConnectDB = 12;
    c->SetDataDefault();
    return c;
  }
  // The whole placing order.
  CQzEttCompClipBase* Placed(CQzEntityObj* support, CQzEttElement* connected) {
    auto* c = new CQzEttCompClipBase(model.get());
    EXPECT_TRUE(PlaceConnection(*model, c, support, connected, 12));
    return c;
  }

  bool withAngle = true;  // the model holds "L150X100X9"
  const CVector kZ{0, 0, 1};
  CVector d, n;
  CQzEttElement* column = nullptr;
  CQzEttElement* beam = nullptr;
  CQzSection* angle = nullptr;
};

}  // namespace qztest
