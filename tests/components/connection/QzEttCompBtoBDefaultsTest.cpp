// The beam-to-beam connection's defaults from the shipped schedule and from
// schedules of the tests' own, its bolt-row and skew rules, the stair's
// calls and the joint attributes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/BeamToBeamFixture.h"
#include "components/connection/ConnectionSteps.h"
#include "frame/entity/JointAttributes.h"

namespace {

using qztest::BeamToBeamTest;
using qztest::Rows;
using qztest::RowsOf;

// Checks the values a beam-to-beam connection works out before its parts are built. Defaulted
// fills the fields from the schedule row of the beam's section; a test then reads them, or changes
// some and calls SetDataDefaultBoltArrange, which rebuilds lists A and B from the edge distance,
// pitch and bolt count. Each list entry is a count and a spacing, and crossing the two lists gives
// the bolt positions. The joint attributes are then derived from the same fields and lists.
void SetRows(CDPointArray& a, const Rows& rows) {
  a.RemoveAll();
  for (const auto& r : rows) a.Add(CDPoint(r.first, r.second));
}

TEST(ConnectionSteps, BoltRowLengthAndPositions) {
  CDPointArray a, b;
  EXPECT_EQ(qz::GetLengthBoltArrange(a), 0.0);
  SetRows(a, {{1, 0.04}, {2, 0.06}});
  SetRows(b, {{1, 0.03}, {1, 0.05}});
  // The length is the sum of count times spacing, plus the first spacing again for the far edge: 1
  // x 0.04 + 2 x 0.06 + 0.04 = 0.2.
  EXPECT_DOUBLE_EQ(qz::GetLengthBoltArrange(a), 0.04 + 0.12 + 0.04);
  CDPointArray p;
  p.Add(CDPoint(9, 9));
  qz::GetBoltsPosition2D(a, b, p);
  // Offsets add up along each list: A gives 0.04, 0.1 and 0.16, B gives 0.03 and 0.08, so 3 x 2
  // positions follow the one already in the array.
  const Rows want{{9, 9}, {0.04, 0.03}, {0.04, 0.08}, {0.1, 0.03}, {0.1, 0.08}, {0.16, 0.03}, {0.16, 0.08}};
  ASSERT_EQ(p.GetSize(), 7) << "appended, list A outermost";
  for (INT_PTR i = 0; i < 7; ++i) {
    EXPECT_DOUBLE_EQ(p.GetAt(i).x, want[i].first) << i;
    EXPECT_DOUBLE_EQ(p.GetAt(i).y, want[i].second) << i;
  }
  // One zero count in B leaves no positions at all, although A still has three offsets and B's
  // first entry one.
  SetRows(b, {{1, 0.03}, {0, 0.05}});
  CDPointArray none;
  qz::GetBoltsPosition2D(a, b, none);
  EXPECT_EQ(none.GetSize(), 0) << "an entry of count 0 stands for no offset";
}

TEST_F(BeamToBeamTest, TheFramesWebsAreVertical) {
  for (CQzEttElement* m : {girder, beam}) EXPECT_TRUE(m->GetDirectionWeb() == CVector(0, 0, 1) ||
                                                      m->GetDirectionWeb() == CVector(0, 0, -1));
}

// The defaults from the shipped row of the beam's section, hinged and
// fixed, by subtype.
TEST_F(BeamToBeamTest, DefaultsFromTheShippedRow) {
  struct Case {
    const char* what;
    bool hinged;
    LONG subtype;
    double gap, height2;
    Rows a, b;
    BOOL front, horizontal;
    double added;
  } cases[] = {
      {"hinged", true, 0, 0.005, 0.05, {{1, 0.04}}, {{1, 0.04}, {3, 0.06}}, FALSE, FALSE, 0},
      {"fixed", false, 0, 0, 0, {{1, 0.04}}, {{1, 0.04}, {3, 0.06}}, FALSE, FALSE, 0},
      {"double splice", true, 1, 0.005, 0.05, {{1, 0.04}, {1, 0.085}}, {{1, 0.04}, {3, 0.06}}, TRUE, FALSE, 0},
      {"filler plate", true, 2, 0.005, 0.05, {{1, 0.04}}, {{1, 0.04}, {3, 0.06}}, FALSE, FALSE, 0.05},
      {"lower stiffener", true, 3, 0.005, 0.05, {{1, 0.04}}, {{1, 0.04}, {3, 0.06}}, TRUE, TRUE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CQzEttElement* b = Beam(CVector(3, 5, 4.05));
    // The beam's start is the end that meets the girder, as IsConnectedAtSttSubElm confirms below,
    // so its release decides the type. Clearing it makes the joint fixed, which takes both the gap
    // and m_dHeight2 to 0.
    if (!c.hinged) b->m_nReleaseStt[5] = 0;
    CQzEttCompBtoB* x = Defaulted(girder, b, c.subtype);
    EXPECT_EQ(x->IsFixType(), c.hinged ? FALSE : TRUE);
    EXPECT_EQ(x->IsConnectedAtSttSubElm(), TRUE);
    EXPECT_EQ(x->m_dGapMember, c.gap);
    EXPECT_EQ(x->m_dHeight2, c.height2);
    EXPECT_EQ(x->m_dRadiusScallop, 0.025);
    EXPECT_EQ(x->m_dRadiusScallopCorner, 0.005);
    EXPECT_EQ(x->m_dPitchBoltRow, 0.06);
    EXPECT_DOUBLE_EQ(x->m_dThickPlate, 0.009);
    EXPECT_DOUBLE_EQ(x->m_dThickVStiff, 0.009);
    EXPECT_DOUBLE_EQ(x->m_dThickHStiff, 0.009) << "tr, ts or the beam's tf: all 9 here";
    EXPECT_DOUBLE_EQ(x->m_dDistFirstBolt, 0.04);
    EXPECT_EQ(x->m_nCountBoltRow, 4);
    EXPECT_DOUBLE_EQ(x->m_dDiaBolt, 0.02);
    EXPECT_DOUBLE_EQ(x->m_dLengthBolt, 0.05);
    const Rows a = RowsOf(x->m_arrBoltArrangeX);
    ASSERT_EQ(a.size(), c.a.size());
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].first, c.a[i].first) << i;
      EXPECT_DOUBLE_EQ(a[i].second, c.a[i].second) << i;
    }
    EXPECT_EQ(RowsOf(x->m_arrBoltArrangeY), c.b);
    EXPECT_EQ(x->m_bBackVStiff, TRUE);
    EXPECT_EQ(x->m_bFrontVStiff, c.front);
    EXPECT_EQ(x->m_bHStiff, c.horizontal);
    EXPECT_EQ(x->m_dWidthAddPlate, c.added);
  }
}

// Rows of the tests' own: "td" 0 takes the plate thickness, empty values
// 0.01, a bolt text of 7 characters sets no bolt, an empty one the M20.
TEST_F(BeamToBeamTest, DefaultsFromRowsOfOurOwn) {
  struct Case {
    const char* what;
    const char* set;
    double tv, tp, th, edge;
    LONG count;
    double diameter, length;
  } cases[] = {
      {"td 0", "td = '0'", 0.009, 0.009, 0.009, 0.04, 4, 0.02, 0.05},
      {"td empty", "td = ''", 0.01, 0.009, 0.009, 0.04, 4, 0.02, 0.05},
      {"all empty", "nws = '', tr = '', tg = '', td = '', ts = '', d = ''", 0.01, 0.01, 0.01, 0.01, 1, 0.02, 0.05},
      {"short bolt text", "nws = '4-M20X5'", 0.009, 0.009, 0.009, 0.04, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The clause changes only the columns it names; the others keep the row's values. Sizes are
    // millimetre text, so '40' becomes 0.04, and '4-M20X50' reads as 4 bolts of diameter 0.02 and
    // length 0.05.
    RunSql(std::string("UPDATE [DB_HINGE] SET ") + c.set + " WHERE NAME = 'H-300X150X6.5X9';");
    CQzEttCompBtoB* x = Defaulted(girder, Beam(CVector(3, 5, 4.05)));
    EXPECT_DOUBLE_EQ(x->m_dThickVStiff, c.tv);
    EXPECT_DOUBLE_EQ(x->m_dThickPlate, c.tp);
    EXPECT_DOUBLE_EQ(x->m_dThickHStiff, c.th);
    EXPECT_DOUBLE_EQ(x->m_dDistFirstBolt, c.edge);
    EXPECT_EQ(x->m_nCountBoltRow, c.count);
    EXPECT_DOUBLE_EQ(x->m_dDiaBolt, c.diameter);
    EXPECT_DOUBLE_EQ(x->m_dLengthBolt, c.length);
    CDPointArray positions;
    x->GetBoltsPosition2D(positions);
    EXPECT_EQ(positions.GetSize(), c.count) << "one position per bolt";
    // Puts back all six columns the cases change; the next case would otherwise inherit this one's
    // zero or empty values.
    RunSql("UPDATE [DB_HINGE] SET nws = '4-M20X50', tr = '9', tg = '9', td = '9', ts = '9', d = '40' "
           "WHERE NAME = 'H-300X150X6.5X9';");
  }
}

TEST_F(BeamToBeamTest, DefaultsNeedBothMembers) {
  auto* x = new CQzEttCompBtoB(model.get());
  model->AddEtt(x, 0, 0);
  x->SetEntityOfReference(girder, 0);
  // A recognisable row, so the size check and the 1.5 below (2 x 0.5 plus the first spacing 0.5)
  // show that the list was not rebuilt.
  x->m_arrBoltArrangeX.Add(CDPoint(2, 0.5));
  x->SetDataDefault();
  x->SetDataDefaultBoltArrange();
  EXPECT_EQ(x->m_dGapMember, 0.0);
  EXPECT_EQ(x->m_dThickPlate, 0.0);
  EXPECT_EQ(x->m_arrBoltArrangeX.GetSize(), 1) << "left as it was";
  EXPECT_EQ(x->GetWidth1(), 0.0);
  EXPECT_EQ(x->GetHeight1upper(), 0.0);
  EXPECT_EQ(x->GetHeightVStiff(0), 0.0);
  EXPECT_DOUBLE_EQ(x->GetWidth2(), 1.5) << "the connection's own fields only";
  EXPECT_DOUBLE_EQ(x->GetLengthBoltArrange(1), 1.5);
  EXPECT_FALSE(x->IsBoltArrangeHorz());
  EXPECT_FALSE(x->IsSkewSubMember());
}

// Shallow sections put the pitch entry into list A, the others into B.
TEST_F(BeamToBeamTest, ShallowSectionsArrangeTheirBoltsAlongTheBeam) {
  // The depth limit depends on the section type: an H 0.15 deep still arranges its bolts along the
  // beam and one of 0.151 does not, whereas a channel does at 0.125 but not at 0.15.
  struct Case {
    const char* section;
    int type;
    double depth;
    bool alongA;
  } cases[] = {
      {"H-150X75X5X7", SECTION_HB, 0.15, true},     {"C-125X65X6X8", SECTION_C1, 0.125, true},
      {"C-150X75X6.5X10", SECTION_C1, 0.15, false}, {"L-100X100X10", SECTION_L1, 0.1, false},
      {"H-151", SECTION_HB, 0.151, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    CQzEttElement* b = Beam(CVector(3, 5, 4.05), c.section, c.type, c.depth, 0.075, 0.007, 0.005);
    CQzEttCompBtoB* x = Defaulted(girder, b);
    // A single bolt, which the schedule gives the H-150, has no pitch entry. Three bolts make one,
    // and the list that then has two entries shows the direction.
    x->m_nCountBoltRow = 3;
    x->SetDataDefaultBoltArrange();
    EXPECT_EQ(x->IsBoltArrangeHorz(), c.alongA ? TRUE : FALSE);
    EXPECT_EQ(x->m_arrBoltArrangeX.GetSize(), c.alongA ? 2 : 1);
    EXPECT_EQ(x->m_arrBoltArrangeY.GetSize(), c.alongA ? 1 : 2);
  }
}

// Within 5 degrees of a right or straight angle a beam is square; a beam
// pointing back along the girder is not skew either.
TEST_F(BeamToBeamTest, SkewBeyondFiveDegreesOfASquareOrStraightAngle) {
  // The reported angle is the beam's own up to 90, 180 less it up to 180 (174.9 gives 5.1), and it
  // less 180 beyond that (300 gives 120). The limit itself still counts as square: 85 is 5 away
  // from 90 and not skew, 84.9 is.
  struct Case {
    double degrees;
    bool skew;
    double angle;
  } cases[] = {{90, false, 90},   {85, false, 85},   {95, false, 85},   {84.9, true, 84.9}, {30, true, 30},
               {180, false, 0},   {176, false, 4},   {174.9, true, 5.1}, {184, false, 4},   {270, false, 90},
               {4, false, 4},     {356, false, 176}, {300, true, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    CQzEttCompBtoB* x = Defaulted(girder, BeamAt(c.degrees));
    ASSERT_EQ(x->IsConnectedAtSttSubElm(), TRUE);
    EXPECT_EQ(x->IsSkewSubMember(), c.skew ? TRUE : FALSE);
    double angle = -1;
    EXPECT_EQ(x->IsSkewSubMember(angle), c.skew ? TRUE : FALSE);
    EXPECT_NEAR(angle, c.angle, 1e-9);
  }
}

// The stair sets the edge distance, pitch, count and gap after the defaults
// and then rebuilds the bolt rows.
TEST_F(BeamToBeamTest, TheStairsSequence) {
  CQzEttCompBtoB* x = Defaulted(girder, beam);
  x->m_dDistFirstBolt = 0.035;
  x->m_dPitchBoltRow = 0.07;
  x->m_nCountBoltRow = 3;
  x->m_dGapMember = 0.01;
  // Setting the fields alone leaves the lists as the defaults made them. Three bolts become one at
  // the edge distance and two more at the pitch.
  x->SetDataDefaultBoltArrange();
  EXPECT_EQ(RowsOf(x->m_arrBoltArrangeX), (Rows{{1, 0.035}}));
  EXPECT_EQ(RowsOf(x->m_arrBoltArrangeY), (Rows{{1, 0.035}, {2, 0.07}}));
  x->ComposeComponent();
  // The gap goes straight into the cutback: 0.1 + 0.01 here, against 0.105 with the default gap of
  // 0.005.
  EXPECT_DOUBLE_EQ(beam->GetLengthCutback(TRUE), 0.11);
}

TEST_F(BeamToBeamTest, JointAttributes) {
  CQzEttCompBtoB* x = Placed(girder, beam);
  joint_attributes fresh;
  joint_attributes j;
  x->SetTekla_joint_attributes(&j);
  EXPECT_TRUE(j == fresh) << "the default rows are too short";
  EXPECT_EQ(j.extralen, 0.0);

  // Three entries stand for edge, pitch and far edge. Lengths go out in millimetres, the middle
  // spacing as text, and the last entry adds no bolts: nw is 1 + 2 = 3 and nb is 1 + 3 = 4.
  SetRows(x->m_arrBoltArrangeX, {{1, 0.04}, {2, 0.06}, {1, 0.04}});
  SetRows(x->m_arrBoltArrangeY, {{1, 0.04}, {3, 0.06}, {1, 0.04}});
  x->SetTekla_joint_attributes(&j);
  EXPECT_DOUBLE_EQ(j.rw1, 40);
  EXPECT_EQ(j.lwd, "60.000000");
  EXPECT_EQ(j.nw, 3);
  EXPECT_DOUBLE_EQ(j.lwa, 40);
  EXPECT_DOUBLE_EQ(j.rb1, 40);
  EXPECT_EQ(j.lbd, "60.000000");
  EXPECT_EQ(j.nb, 4);
  EXPECT_DOUBLE_EQ(j.rb2, 40);
  EXPECT_DOUBLE_EQ(j.extralen, 50);
  EXPECT_EQ(j.longholey, 0) << "no slotted holes";
  // The .j184 branch.
  EXPECT_EQ(j.btab3, 2);
  EXPECT_EQ(j.btab5, 3);
  EXPECT_DOUBLE_EQ(j.tpl1, 9);
  EXPECT_DOUBLE_EQ(j.tj3, 9);
  EXPECT_DOUBLE_EQ(j.bj3, 96);
  EXPECT_DOUBLE_EQ(j.bpl1, 96);
  EXPECT_DOUBLE_EQ(j.hj3, 374);
  EXPECT_EQ(j.dtab, 0);

  // Two entries in list A: one bolt across, the second spacing last.
  joint_attributes two;
  SetRows(x->m_arrBoltArrangeX, {{1, 0.04}, {1, 0.05}});
  x->SetTekla_joint_attributes(&two);
  EXPECT_EQ(two.nw, 1);
  EXPECT_DOUBLE_EQ(two.lwa, 50);
  EXPECT_EQ(two.lwd, "");

  // Hunched: the .j129 branch; slotted holes give their length.
  joint_attributes hunched;
  // Nonzero starting values prove that the hunched branch writes these zeros itself; fields left
  // at a default of 0 would look the same.
  hunched.btab5 = hunched.atab3 = 7;
  hunched.et = hunched.epr1 = hunched.hpl9 = 7;
  x->m_bHunched = TRUE;
  x->m_bSlottedHole = TRUE;
  // 0.0227 m is 22.7 mm; longholey drops the fraction and gives 22, where rounding would give 23.
  x->m_dSlotLength = 0.0227;
  x->SetTekla_joint_attributes(&hunched);
  EXPECT_EQ(hunched.dtab, 1);
  EXPECT_DOUBLE_EQ(hunched.ddist2, 0);
  EXPECT_EQ(hunched.btab5, 0);
  EXPECT_EQ(hunched.atab3, 0);
  EXPECT_EQ(hunched.et, 0.0);
  EXPECT_EQ(hunched.epr1, 0.0);
  EXPECT_EQ(hunched.hpl9, 0.0);
  EXPECT_EQ(hunched.btab3, 0);
  EXPECT_EQ(hunched.bpl1, 0.0);
  EXPECT_DOUBLE_EQ(hunched.tj3, 9);
  EXPECT_DOUBLE_EQ(hunched.hj3, 374);
  EXPECT_EQ(hunched.longholey, 22);
  // A double splice is never hunched.
  joint_attributes splice;
  // m_bHunched is still TRUE here, so the subtype alone switches the result back to the other
  // branch.
  x->m_nSubType = 1;
  x->SetTekla_joint_attributes(&splice);
  EXPECT_EQ(splice.dtab, 0);
  EXPECT_EQ(splice.btab3, 2);
}

}  // namespace
