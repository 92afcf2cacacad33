// The post-to-beam connection's defaults from the shipped DB_PTB rows by
// column set, the bolt rows of both arrangements (a channel post's too),
// a post without a row, and the joint attributes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frame/entity/JointAttributes.h"
#include "support/PostToBeamFixture.h"

namespace {

using qztest::PostToBeamTest;
using qztest::Rows;
using qztest::RowsOf;

// Counts have to match exactly, distances within 1e-12. A wrong length ends this helper before the
// loop can read past the shorter list.
void ExpectRows(const CDPointArray& a, const Rows& want, const char* list) {
  const Rows got = RowsOf(a);
  ASSERT_EQ(got.size(), want.size()) << list;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].first, want[i].first) << list << " " << i;
    EXPECT_NEAR(got[i].second, want[i].second, 1e-12) << list << " " << i;
  }
}

TEST_F(PostToBeamTest, TheBetaAngleTurnsThePostsWebAlongOrAcrossTheBeam) {
  EXPECT_TRUE(CQzEntityObj::EQUAL_BothDirVec(Post(kWebAlong)->GetDirectionWeb(), CVector(1, 0, 0), 1e-9));
  EXPECT_TRUE(CQzEntityObj::EQUAL_BothDirVec(Post(kWebAcross)->GetDirectionWeb(), CVector(0, 1, 0), 1e-9));
}

// The shipped row of H-150X150X7X10: M16, C = D = 310, g1 = g2 = 230, counts
// 2, 4 and 4, plate 16, ribs 12; and a channel post's row of its own set.
TEST_F(PostToBeamTest, DefaultsByColumnSet) {
  // A case names a post and what its defaults should be. The rows a and b stand for lists A and B
  // in metres; the first distance runs from the plate's edge, a later one from the bolt line
  // before it.
  struct Case {
    const char* what;
    bool channel;
    double beta;
    bool hinged;
    BOOL across;
    LONG count;
    Rows a, b;
  } cases[] = {
      {"hinged, web along: set A", false, kWebAlong, true, FALSE, 2, {{1, 0.155}}, {{1, 0.04}, {1, 0.23}}},
      {"fixed, web along: set B", false, kWebAlong, false, FALSE, 4, {{1, 0.04}, {1, 0.23}}, {{1, 0.04}, {1, 0.23}}},
      {"hinged, web across: set C", false, kWebAcross, true, TRUE, 4, {{1, 0.04}, {1, 0.23}}, {{1, 0.04}, {1, 0.23}}},
      // C-150X75X6.5X10 set C: C 240, D 310, g1 230, g2 160.
      {"channel, hinged: one column", true, kWebAcross, true, TRUE, 4, {{1, 0.04}}, {{1, 0.04}, {1, 0.23}}},
      {"channel, fixed: two columns", true, kWebAcross, false, TRUE, 4, {{1, 0.04}, {1, 0.16}}, {{1, 0.04}, {1, 0.23}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CQzEttElement* post = c.channel ? PostOf("C-150X75X6.5X10", SECTION_C1, 0.15, 0.075, 0.01, 0.0065, c.beta, c.hinged)
                                    : Post(c.beta, c.hinged);
    // The edge distance follows from plate and gauge: (0.31 - 0.23) / 2 = 0.04, and for the
    // channel's list A (0.24 - 0.16) / 2 = 0.04. A hinged post with its web along the beam has its
    // one column at mid-plate, 0.31 / 2 = 0.155.
    CQzEttCompPostToBeam* x = Defaulted(beam, post);
    EXPECT_EQ(x->m_nSubType, 0);
    EXPECT_EQ(x->IsConnectedAtSttSubElm(), TRUE);
    EXPECT_EQ(x->IsFixType(), c.hinged ? FALSE : TRUE);
    EXPECT_EQ(x->m_bFixedEnd, x->IsFixType());
    EXPECT_EQ(x->m_bWebAcrossBeam, c.across);
    EXPECT_EQ(x->m_bStiffnerInMain, TRUE);
    EXPECT_EQ(x->m_dRadiusScallop, 0.02);
    EXPECT_EQ(x->GetRowQty(), c.count);
    EXPECT_DOUBLE_EQ(x->m_dDiaBolt, 0.016);
    EXPECT_EQ(x->m_dLengthBolt, 0.08);
    // The row holds millimetres, the connection metres: 16 becomes 0.016.
    EXPECT_DOUBLE_EQ(x->GetThick(), 0.016);
    EXPECT_DOUBLE_EQ(x->m_dThickRib, 0.012);
    EXPECT_DOUBLE_EQ(x->m_dThickStiffInMain, 0.012);
    EXPECT_DOUBLE_EQ(x->GetWidth(), c.channel ? 0.24 : 0.31);
    EXPECT_DOUBLE_EQ(x->GetHeight(), 0.31);
    ExpectRows(x->m_arrBoltArrangeX, c.a, "list A");
    ExpectRows(x->m_arrBoltArrangeY, c.b, "list B");
    EXPECT_NEAR(x->m_dOutstandMain, 0.096, 1e-12);
    // The clear depth is the beam's 0.4 less two flanges of 0.013.
    EXPECT_NEAR(x->m_dClearDepthMain, 0.374, 1e-12);
    EXPECT_EQ(x->m_dHeightRibTop, 0.2);
    EXPECT_EQ(x->m_dHeightRibOuter, 0.05);
    EXPECT_EQ(x->m_dSetbackRibTop, 0.02);
    CDPointArray positions;
    x->GetBoltsPosition2D(positions);
    // List B has two rows in each case, so the positions are twice the columns. They need not
    // equal the count: the hinged channel has a count of 4 but two positions.
    EXPECT_EQ(positions.GetSize(), static_cast<INT_PTR>(c.a.size() * 2));
  }
}

// A post without a row gets zeros, its bolt lists filled from them; the
// subtype and the splice sizes stay.
TEST_F(PostToBeamTest, APostWithoutARowTakesZeros) {
  // No row bears this section's name, so the lookup finds nothing.
  CQzEttCompPostToBeam* x = Defaulted(beam, PostOf("H-151X151", SECTION_HB, 0.15, 0.15, 0.01, 0.007, kWebAlong), 1);
  EXPECT_EQ(x->m_nSubType, 1);
  EXPECT_EQ(x->m_dDiaBolt, 0.0);
  EXPECT_EQ(x->GetRowQty(), 0);
  EXPECT_EQ(x->m_dWidthPlate, 0.0);
  EXPECT_EQ(x->m_dHeightPlate, 0.0);
  EXPECT_EQ(x->m_dThickBasePlate, 0.0);
  EXPECT_EQ(x->m_dThickRib, 0.0);
  EXPECT_EQ(x->m_dGauge1, 0.0);
  // With subtype 1 the thickness comes from the splice, although the base plate's is zero.
  EXPECT_EQ(x->GetThick(), 0.012) << "the splice's";
  // The splice sizes with zero gauges.
  ExpectRows(x->m_arrBoltArrangeX, {{1, 0.1}}, "list A");
  ExpectRows(x->m_arrBoltArrangeY, {{1, 0.05}, {1, 0.0}}, "list B");
}

// A text without its thread letter loses its first digit; the count only
// chooses the arrangement.
TEST_F(PostToBeamTest, ScheduleTextsOfOurOwn) {
  // The rows are changed before Defaulted reads them. '24' loses its 2 and becomes 4 mm. The count
  // -7 is taken over as it is and, not being 2, puts the column at 0.04 instead of the middle.
  RunSql("UPDATE [DB_PTB] SET DIA = '24', PBA_QTY = '-7' WHERE NAME = 'H-150X150X7X10';");
  CQzEttCompPostToBeam* x = Defaulted(beam, Post(kWebAlong));
  EXPECT_DOUBLE_EQ(x->m_dDiaBolt, 0.004);
  EXPECT_EQ(x->GetRowQty(), -7);
  ExpectRows(x->m_arrBoltArrangeX, {{1, 0.04}}, "list A");
}

TEST_F(PostToBeamTest, DefaultsNeedBothMembers) {
  auto* x = new CQzEttCompPostToBeam();
  model->AddEtt(x, 1, 1);
  // With only the beam referenced, the call returns without setting anything: the scallop radius
  // and the lists stay as constructed, and so does the fixed end.
  x->SetEntityOfReference(beam, 0);
  x->SetDataDefault();
  EXPECT_EQ(x->m_dRadiusScallop, 0.0);
  EXPECT_EQ(x->m_arrBoltArrangeX.GetSize(), 0);
  EXPECT_EQ(x->m_bFixedEnd, TRUE);
}

TEST_F(PostToBeamTest, JointAttributes) {
  {
    SCOPED_TRACE("hinged");
    joint_attributes j;
    // Two markers: lwd is to be overwritten, rw1 is to stay.
    j.lwd = "kept";
    j.rw1 = 5;
    Defaulted(beam, Post(kWebAlong))->SetTekla_joint_attributes(&j);
    EXPECT_EQ(j.nw, 1);
    // Distances go out as text in millimetres with six decimals: 0.155 becomes "155.000000".
    EXPECT_EQ(j.lwd, "155.000000");
    // This is the second distance of list B, the gauge; the edge distance of 40 is not the one
    // written.
    EXPECT_EQ(j.lbd, "230.000000");
    EXPECT_EQ(j.nb, 2);
    EXPECT_DOUBLE_EQ(j.extralen, 80);
    EXPECT_EQ(j.lwtyp, 2);
    EXPECT_EQ(j.lbtyp, 2);
    EXPECT_EQ(j.support_condition, 21);
    EXPECT_EQ(j.restraint_comb, 14);
    EXPECT_EQ(j.atab4, 1);
    EXPECT_EQ(j.atab3, 0);
    EXPECT_EQ(j.atab5, 0);
    EXPECT_EQ(j.lcon, "7,8");
    EXPECT_DOUBLE_EQ(j.tpl1, 16);
    EXPECT_DOUBLE_EQ(j.bpl1, 310);
    EXPECT_DOUBLE_EQ(j.hpl1, 310);
    EXPECT_DOUBLE_EQ(j.hpl4, 374);
    EXPECT_DOUBLE_EQ(j.tpl4, 12);
    EXPECT_DOUBLE_EQ(j.bpl4, 96);
    EXPECT_EQ(j.tpl2, 0.0) << "two bolts: no ribs";
    EXPECT_EQ(j.bpl2, 0.0);
    EXPECT_EQ(j.w4, 0.0);
    EXPECT_EQ(j.rw1, 5) << "not written";
  }
  {
    SCOPED_TRACE("fixed");
    joint_attributes j;
    Defaulted(beam, Post(kWebAlong, false))->SetTekla_joint_attributes(&j);
    EXPECT_EQ(j.nw, 1);
    // With two entries in list A the first one is written, 0.04.
    EXPECT_EQ(j.lwd, "40.000000");
    EXPECT_DOUBLE_EQ(j.tpl2, 12);
    EXPECT_DOUBLE_EQ(j.bpl2, 151.5);
    EXPECT_DOUBLE_EQ(j.hpl2, 200);
    // The rib's width less its setback at the top, 151.5 - 20.
    EXPECT_DOUBLE_EQ(j.w4, 131.5);
    // The rib's height at the post less that at its outer edge, 200 - 50.
    EXPECT_DOUBLE_EQ(j.l4, 150);
  }
  {
    SCOPED_TRACE("web across, three entries in list A, empty list B");
    CQzEttCompPostToBeam* x = Defaulted(beam, Post(kWebAcross));
    // With a third entry in list A the second distance, 0.23, is written and nw becomes 2.
    x->m_arrBoltArrangeX.Add(CDPoint(2, 0.07));
    x->m_arrBoltArrangeY.RemoveAll();
    joint_attributes j;
    // List B is empty, so both of its attributes have to keep these values.
    j.lbd = "kept";
    j.nb = 9;
    x->SetTekla_joint_attributes(&j);
    EXPECT_EQ(j.atab3, 1);
    EXPECT_EQ(j.atab5, 1);
    EXPECT_EQ(j.lwd, "230.000000");
    EXPECT_EQ(j.nw, 2);
    EXPECT_EQ(j.lbd, "kept");
    EXPECT_EQ(j.nb, 9);
  }
  {
    SCOPED_TRACE("empty list A");
    CQzEttCompPostToBeam* x = Defaulted(beam, Post(kWebAlong));
    // The same holds for an empty list A: nw and lwd stay as the caller set them.
    x->m_arrBoltArrangeX.RemoveAll();
    joint_attributes j;
    j.nw = 7;
    j.lwd = "kept";
    x->SetTekla_joint_attributes(&j);
    EXPECT_EQ(j.nw, 7);
    EXPECT_EQ(j.lwd, "kept");
  }
}

}  // namespace
