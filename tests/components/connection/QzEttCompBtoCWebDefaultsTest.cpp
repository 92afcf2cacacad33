// The beam-to-column-web connection's defaults from the shipped schedules,
// hinged and fixed; its presets, bolt-row rule and neighbour rule; the
// derived dimensions and the joint attributes.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "components/connection/ConnectionSteps.h"
#include "frame/entity/JointAttributes.h"
#include "support/BeamToColumnWebFixture.h"

namespace {

using qztest::BeamToColumnWebTest;
using qztest::Rows;
using qztest::RowsOf;

// Gathers the flags in one fixed order, so that a single comparison also catches a stiffener that
// should be off. Entries 3 to 5 are the far side.
std::vector<BOOL> StiffenerFlags(const CQzEttCompBtoCWeb& c) {
  return {c.m_bHStiffUpNear, c.m_bHStiffDnNear,   c.m_bHStiffUpFar,    c.m_bHStiffDnFar, c.m_bVStiffFar,
          c.m_bSideStiffUpper, c.m_bUpperDnStiff, c.m_bSideStiffLower, c.m_bBracket};
}

TEST_F(BeamToColumnWebTest, TheBeamMeetsTheColumnWeb) {
  CQzEttCompBtoCWeb* c = Defaulted(column, beam);
  c->ComposeComponent();
  // The normal may point either way along the column's web direction, but the member direction
  // below must match in sign too.
  EXPECT_TRUE(c->GetNormalVector() == column->GetDirectionWeb() || c->GetNormalVector() == -column->GetDirectionWeb());
  EXPECT_TRUE(c->m_vDirMember == flange);
}

TEST_F(BeamToColumnWebTest, AHingedEndTakesThePinDefaultsFromDbHinge) {
  CQzEttCompBtoCWeb* c = Defaulted(column, beam);
  EXPECT_EQ(c->m_nSubType, 0);
  EXPECT_EQ(c->IsFixType(), FALSE);
  EXPECT_EQ(c->IsConnectedAtSttSubElm(), TRUE);
  for (double t : {c->m_dThickStiffNear, c->m_dThickStiffFar, c->m_dThickStiff, c->m_dThickPlate}) {
    EXPECT_DOUBLE_EQ(t, 0.009);
  }
  EXPECT_DOUBLE_EQ(c->m_dDistFirstBolt, 0.04);
  EXPECT_EQ(c->m_nCountBoltRow, 4);
  EXPECT_DOUBLE_EQ(c->m_dDiaBolt, 0.02);
  EXPECT_DOUBLE_EQ(c->m_dLengthBolt, 0.05);
  EXPECT_EQ(RowsOf(c->m_arrBoltArrangeX), (Rows{{1, 0.04}}));
  // Each row is a count and a distance. One bolt at 0.04 and three more at 0.06 make the 4 of
  // m_nCountBoltRow, which is therefore not the size of the list.
  EXPECT_EQ(RowsOf(c->m_arrBoltArrangeY), (Rows{{1, 0.04}, {3, 0.06}}));
  EXPECT_EQ(StiffenerFlags(*c), (std::vector<BOOL>{1, 1, 1, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(c->m_bBoltInOneRow, FALSE);
  EXPECT_NEAR(c->m_dHeightSplice, 0.282, 1e-12);
  // The pin preset.
  EXPECT_EQ(c->m_dRadiusScallop, 0.025);
  EXPECT_EQ(c->m_dRadiusScallopCorner, 0.005);
  EXPECT_EQ(c->m_dGapEdge, 0.0);
  EXPECT_EQ(c->m_dGapMember, 0.005);
  EXPECT_EQ(c->m_dSlotLength, 0.022);

  // The two widths add up to 0.145 + 0.085 = 0.23, the plate width that the joint attributes
  // report as 230.
  EXPECT_NEAR(c->GetWidth1(), 0.145, 1e-12);
  EXPECT_NEAR(c->GetWidth2(), 0.085, 1e-12);
  EXPECT_NEAR(c->GetHeight1upper(), 0.011, 1e-12);
  // 0.26 equals 0.04 + 3 x 0.06 + 0.04. With 0.011 above and 0.011 below it gives the splice
  // height of 0.282.
  EXPECT_NEAR(c->GetHeight1(), 0.26, 1e-12);
  EXPECT_NEAR(c->GetHeight2(), 0.011, 1e-12);
  EXPECT_NEAR(c->GetHeightSplice(), 0.282, 1e-12);
  // This connection has only the beam as reference 1 and is never added to the model. The width
  // must come back as 0 when there is no column to measure.
  CQzEttCompBtoCWeb lone(model.get());
  lone.SetEntityOfReference(beam, 1);
  EXPECT_EQ(lone.GetWidth1(), 0.0) << "without the column";
}

TEST_F(BeamToColumnWebTest, AFixedEndTakesTheWeldOnlyDefaultsFromDbBtcFix) {
  CQzEttElement* fixed = Beam(-1.0, false);
  CQzEttCompBtoCWeb* c = Defaulted(column, fixed);
  EXPECT_EQ(c->m_nSubType, 2);
  EXPECT_EQ(c->IsFixType(), TRUE);
  EXPECT_DOUBLE_EQ(c->m_dThickStiffNear, 0.009) << "t3";
  EXPECT_DOUBLE_EQ(c->m_dThickStiffFar, 0.009);
  EXPECT_DOUBLE_EQ(c->m_dThickPlate, 0.009) << "tg";
  EXPECT_DOUBLE_EQ(c->m_dThickStiff, c->m_dThickPlate) << "tg, no td there";
  EXPECT_DOUBLE_EQ(c->m_dDistFirstBolt, 0.04);
  // A weld-only end keeps a bolt distance and a count of 4 although both lists below are empty, so
  // the count must not be used to index them.
  EXPECT_EQ(c->m_nCountBoltRow, 4);
  EXPECT_EQ(c->m_arrBoltArrangeX.GetSize(), 0);
  EXPECT_EQ(c->m_arrBoltArrangeY.GetSize(), 0);
  // Compared with the hinged end, only the sixth flag, the upper side stiffener, is added.
  EXPECT_EQ(StiffenerFlags(*c), (std::vector<BOOL>{1, 1, 1, 1, 1, 1, 0, 0, 0}));
  EXPECT_EQ(c->m_dSetbackStiffWeb, 0.05);
  EXPECT_EQ(c->m_dMinWidthStiff, 0.01);
  EXPECT_EQ(c->m_dReservedSize, 0.1);
  EXPECT_EQ(c->m_dGapUpperDnStiff, 0.03);
  EXPECT_EQ(c->m_dPitchBoltRow, 0.0);
}

TEST_F(BeamToColumnWebTest, PresetsBySubtype) {
  CQzEttCompBtoCWeb* c = Defaulted(column, beam);
  c->SetDataDefaultByJointType(1);
  EXPECT_EQ(c->m_dGapEdge, 0.005);
  EXPECT_EQ(c->m_dOffsetCorner, 0.015);
  // The widths follow the preset at once, without composing: the first shrinks by 0.005 + 0.015 =
  // 0.02, the edge gap plus the corner offset.
  EXPECT_NEAR(c->GetWidth1(), 0.145 - 0.02, 1e-12);
  EXPECT_NEAR(c->GetWidth2(), 0.08 + 0.015 + 0.005 + 0.005, 1e-12);
  // A marker that matches none of the presets' values expected here, so a preset applied by
  // mistake would overwrite it.
  c->m_dOffsetCorner = 0.077;
  c->SetDataDefaultByJointType(7);
  EXPECT_EQ(c->m_dOffsetCorner, 0.077) << "an unknown subtype applies no preset";
  c->SetDataDefaultEndPlate();
  EXPECT_EQ(c->m_dOffsetCorner, 0.0);
  EXPECT_EQ(c->m_dRadiusScallopCorner, 0.0);
  EXPECT_EQ(c->m_dPitchBoltRow, 0.06);
  CQzEttCompBtoCWeb lone(model.get());
  lone.SetEntityOfReference(beam, 1);
  lone.SetDataDefaultByJointType(0);
  // The pin preset would have set 0.025, so 0 shows that it was not applied.
  EXPECT_EQ(lone.m_dRadiusScallop, 0.0) << "nothing without both references";
}

// H 0.15 deep stands its bolts in one row (list A); 0.151 in a column; an
// angle to 0.125; a channel never (not the beam-to-beam rule). No row and
// so an empty "nws": one bolt, no position.
TEST_F(BeamToColumnWebTest, ShallowBeamsArrangeTheirBoltsInOneRow) {
  CQzEttElement* shallow = Beam(-1.0, true, "H-150X75X5X7", SECTION_HB, 0.15, 0.075, 0.007, 0.005);
  CQzEttCompBtoCWeb* one = Defaulted(column, shallow);
  EXPECT_EQ(one->m_bBoltInOneRow, TRUE);
  EXPECT_EQ(one->IsCutLowerFlangeOfHType(), TRUE);
  // The long list changes sides with the arrangement: two entries in X for one row, two in Y for a
  // column.
  EXPECT_EQ(one->m_arrBoltArrangeX.GetSize(), 2);
  EXPECT_EQ(one->m_arrBoltArrangeY.GetSize(), 1);
  CQzEttElement* deeper = Beam(-1.0, true, "H-151X75X5X7", SECTION_HB, 0.151, 0.075, 0.007, 0.005);
  CQzEttCompBtoCWeb* column2 = Defaulted(column, deeper);
  EXPECT_EQ(column2->m_bBoltInOneRow, FALSE);
  EXPECT_EQ(column2->m_arrBoltArrangeX.GetSize(), 1);
  ASSERT_EQ(column2->m_arrBoltArrangeY.GetSize(), 2);
  EXPECT_EQ(column2->m_nCountBoltRow, 1) << "no row: one bolt";
  EXPECT_EQ(column2->m_dDiaBolt, 0.02);
  EXPECT_EQ(column2->m_dLengthBolt, 0.05);
  // In an entry x is the count, so this one adds 0 bolts to the first, which agrees with the count
  // of 1 above.
  EXPECT_EQ(column2->m_arrBoltArrangeY.GetAt(1).x, 0.0);
  CDPointArray positions;
  column2->GetBoltsPosition2D(positions);
  EXPECT_EQ(positions.GetSize(), 0);

  struct Case {
    int type;
    double depth;
    BOOL horz;
  };
  // The angle is tried on both sides of its limit. The channel and the tube are shallower than
  // that and still give FALSE, so the section type decides before the depth does.
  for (const Case& k : {Case{SECTION_L1, 0.125, TRUE}, Case{SECTION_L1, 0.126, FALSE},
                        Case{SECTION_C1, 0.1, FALSE}, Case{SECTION_PP, 0.1, FALSE}}) {
    CQzEttElement* m = Beam(-1.0, true, "X", k.type, k.depth, 0.1, 0.01, 0.01);
    EXPECT_EQ(qz::IsBoltArrangeHorz(m), k.horz) << k.type << " " << k.depth;
  }
  EXPECT_EQ(qz::IsBoltArrangeHorz(nullptr), FALSE);
}

// A connection already joins the column and the beam on the far side: no
// far stiffeners.
TEST_F(BeamToColumnWebTest, AConnectionOnTheFarSideLeavesNoFarStiffeners) {
  CQzEttElement* far = Beam(-1.0);
  // The far connection has to be in place before the defaults are taken, since they look for it
  // and keep its beam as reference 2.
  Placed(column, far);
  CQzEttCompBtoCWeb* c = Defaulted(column, beam);
  EXPECT_EQ(c->GetEntityOfReference(2), far);
  EXPECT_EQ(StiffenerFlags(*c), (std::vector<BOOL>{1, 1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(BeamToColumnWebTest, JointAttributesOfTheDefaultPin) {
  CQzEttCompBtoCWeb* c = Placed(column, beam);
  joint_attributes j;
  // Markers for fields that must stay untouched when their list entry is absent; dv is set too,
  // but has to be reset to 0.
  j.lwa = j.rb2 = 7;
  j.dv = 3;
  c->SetTekla_joint_attributes(&j);
  EXPECT_EQ(j.dv, 0.0);
  // The attributes are in millimetres while the model is in metres: the bolt length 0.05 becomes
  // 50.
  EXPECT_DOUBLE_EQ(j.extralen, 50);
  EXPECT_DOUBLE_EQ(j.rw1, 40);
  EXPECT_EQ(j.nw, 1);
  EXPECT_EQ(j.lwa, 7.0) << "list A has no second entry";
  EXPECT_DOUBLE_EQ(j.rb1, 40);
  EXPECT_EQ(j.lbd, "60.000000");
  // Counts are summed over the first two entries, here 1 + 3 = 4, while lbd takes the distance of
  // the second as text.
  EXPECT_EQ(j.nb, 4);
  EXPECT_EQ(j.rb2, 7.0) << "list B has no third entry";
  EXPECT_EQ(j.longholey, 0);
  for (double b : {j.bj1, j.bj2, j.bj3, j.bj4}) EXPECT_DOUBLE_EQ(b, 145);
  for (double t : {j.tj1, j.tj2, j.tj3, j.tj4}) EXPECT_DOUBLE_EQ(t, 9);
  for (double h : {j.hj1, j.hj2, j.hj3, j.hj4}) EXPECT_DOUBLE_EQ(h, 270);
  EXPECT_DOUBLE_EQ(j.tpl1, 9);
  EXPECT_DOUBLE_EQ(j.bpl1, 230);
  EXPECT_DOUBLE_EQ(j.hpl1, 282);

  // Two entries in list A: minus the second distance; three: the full set.
  c->m_arrBoltArrangeX.Add(CDPoint(2, 0.05));
  c->m_bSlottedHole = TRUE;
  c->SetTekla_joint_attributes(&j);
  // The lists are changed directly and the same struct is filled again, so the marker 7 now gives
  // way to -50, from the second distance 0.05.
  EXPECT_DOUBLE_EQ(j.lwa, -50);
  EXPECT_EQ(j.longholey, 22);
  c->m_arrBoltArrangeX.Add(CDPoint(1, 0.03));
  c->SetTekla_joint_attributes(&j);
  EXPECT_EQ(j.lwd, "50.000000");
  // 1 + 2 = 3: the third entry adds nothing to the count and only supplies lwa, now positive, from
  // its distance 0.03.
  EXPECT_EQ(j.nw, 3);
  EXPECT_DOUBLE_EQ(j.lwa, 30);

  CQzEttCompBtoCWeb* weld = Placed(column, Beam(-1.0, false));
  // A new struct is needed because j still holds the pin's bolt and plate values, which would hide
  // that a weld-only joint writes none. The stiffener widths are written all the same.
  joint_attributes w;
  weld->SetTekla_joint_attributes(&w);
  EXPECT_EQ(w.extralen, 0.0) << "no bolt attribute";
  EXPECT_EQ(w.nw, 0);
  EXPECT_EQ(w.tpl1, 0.0) << "no plate attribute";
  EXPECT_DOUBLE_EQ(w.bj1, 145);
}

}  // namespace
