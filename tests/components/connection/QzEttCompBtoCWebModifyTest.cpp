// The beam-to-column-web connection against its neighbours at the same
// point of the column: the far flags, the moved lower near stiffener, the
// haunch bracket and the stiffeners that every adjustment adds again; and
// the upper-down pair.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/plate/QzEttPlate.h"
#include "support/BeamToColumnWebFixture.h"

namespace {

using qztest::BeamToColumnWebTest;
using qztest::Volume;

class BtoCWebModify : public BeamToColumnWebTest {
 protected:
  // A beam on the far side of the column web, its axis meeting the column
  // axis where this beam's does.
  CQzEttElement* FarBeam(const char* section, double depth, double width, double tf, double tw, bool hinged) {
    const CVector start(0, 0, 3.85);
    CQzEttElement* b = Member(section, SECTION_HB, depth, width, tf, tw, start, start - flange * 5.0);
    b->m_nShapeType = kBeamShape;
    if (hinged) b->SetEndRelease(TRUE, 5);
    return b;
  }
  double LowZ(const CQzEttComponent& c, const char* mark) {
    auto* e = Child<CQzEntityObj>(c, mark);
    EXPECT_NE(e, nullptr) << mark;
    return e != nullptr ? qztest::BoxOf(*e).low.z : 0.0;
  }
  int Count(const CQzEttComponent& c, const char* mark) const {
    return static_cast<int>(Children<CQzEntityObj>(c, mark).size());
  }
};

TEST_F(BtoCWebModify, APinnedNeighbourDeeperOnTheFarSide) {
  CQzEttElement* deeper = FarBeam("H-350X175X7X11", 0.35, 0.175, 0.011, 0.007, true);
  CQzEttCompBtoCWeb* c = Placed(column, beam);
  ASSERT_EQ(c->GetEntityOfReference(2), deeper);
  const double lower = LowZ(*c, "BTCW_HSTIFF_DN_NEAR");
  const LONG plate = c->GetEntityObj("BTCW_PLATE")->m_nHandle;
  c->ModifyConnection();
  EXPECT_EQ(c->m_bHStiffUpFar, FALSE);
  EXPECT_EQ(c->m_bHStiffDnFar, FALSE);
  EXPECT_EQ(c->m_bVStiffFar, TRUE) << "nothing there to clash with";
  EXPECT_EQ(Marks(*c), (std::vector<std::string>{"BTCW_BOLT", "BTCW_VSTIFF_FAR", "BTCW_HSTIFF_UP_NEAR",
                                                 "BTCW_HSTIFF_DN_NEAR", "BTCW_PLATE"}));
  EXPECT_NE(c->GetEntityObj("BTCW_PLATE")->m_nHandle, plate) << "made again";
  EXPECT_NEAR(LowZ(*c, "BTCW_HSTIFF_DN_NEAR"), lower - 0.05, 1e-9);
}

// A pinned neighbour of the same section on the other side, composed
// after this one: its shear plate lies 0.0065 from this vertical far
// stiffener, closer than 0.01.
TEST_F(BtoCWebModify, TheVerticalFarStiffenerGivesWayToTheNeighboursPlate) {
  CQzEttElement* other = FarBeam("H-300X150X6.5X9", 0.3, 0.15, 0.009, 0.0065, true);
  CQzEttCompBtoCWeb* c = Placed(column, beam);
  CQzEttCompBtoCWeb* neighbour = Placed(column, other);
  ASSERT_EQ(c->GetEntityOfReference(2), other);
  ASSERT_TRUE((neighbour->GetVertexAtFrame() - c->GetVertexAtFrame()).GetLength() < 1e-12)
      << "both beams end at the same point of the column axis";
  EXPECT_EQ(neighbour->m_bVStiffFar, FALSE) << "this connection joins its far side";
  c->ModifyConnection();
  EXPECT_EQ(c->m_bVStiffFar, FALSE);
  EXPECT_EQ(c->GetEntityObj("BTCW_VSTIFF_FAR"), nullptr);
}

TEST_F(BtoCWebModify, AWeldOnlyConnectionBuildsTheBracketForASlightlyDeeperNeighbour) {
  struct Case {
    double depth;
    bool bracket;
  };
  for (const Case& k : {Case{0.305, true}, Case{0.31, false}}) {
    SCOPED_TRACE(k.depth);
    model = std::make_unique<CQzEttManage>(0, 0);
    Frame();
    model->DeleteEtt(beam, 0, 0, 1);
    beam = Beam(1.0, false);
    FarBeam("H-DEEPER", k.depth, 0.15, 0.009, 0.0065, true);
    CQzEttCompBtoCWeb* c = Placed(column, beam);
    ASSERT_EQ(c->m_nSubType, 2);
    c->m_bBracket = TRUE;
    c->ModifyConnection();
    EXPECT_EQ(c->m_bHStiffUpFar, FALSE);
    EXPECT_EQ(c->m_bHStiffDnFar, FALSE);
    for (const char* mark : {"BTCW_BRACKET_LOWER", "BTCW_BRACKET_GUSSET", "BTCW_BRACKET_STIFF"}) {
      auto* p = Child<CQzEttPlate>(*c, mark);
      EXPECT_EQ(p != nullptr, k.bracket) << mark;
      if (p != nullptr) {
        EXPECT_GT(Volume(*p), 0.0) << mark;
      }
    }
    EXPECT_EQ(c->GetEntityObj("BTCW_HSTIFF_DN_NEAR") == nullptr, k.bracket);
  }
}

// Side stiffeners are not removed before they are built again (kept as
// the adjustment is given): every call adds a pair.
TEST_F(BtoCWebModify, EveryAdjustmentOfAWeldOnlyConnectionAddsASidePair) {
  model->DeleteEtt(beam, 0, 0, 1);
  beam = Beam(1.0, false);
  CQzEttCompBtoCWeb* c = Placed(column, beam);
  EXPECT_EQ(Count(*c, "BTCW_UPPER_SIDE_STIFF_L") + Count(*c, "BTCW_UPPER_SIDE_STIFF_R"), 2);
  c->ModifyConnection();
  EXPECT_EQ(Count(*c, "BTCW_UPPER_SIDE_STIFF_L") + Count(*c, "BTCW_UPPER_SIDE_STIFF_R"), 4);
  EXPECT_EQ(Count(*c, "BTCW_HSTIFF_UP_NEAR"), 1) << "the near and far ones are replaced";
  c->ModifyConnection();
  EXPECT_EQ(Count(*c, "BTCW_UPPER_SIDE_STIFF_L"), 3);
}

// Only the first upper-down stiffener carries a mark; the pair lies level
// with the beam's top flange, as thick as it.
TEST_F(BtoCWebModify, OnlyTheFirstUpperDownStiffenerIsMarked) {
  CQzEttCompBtoCWeb* c = Defaulted(column, beam);
  c->m_bUpperDnStiff = TRUE;
  c->ComposeComponent();
  EXPECT_EQ(Count(*c, "BTCW_UPPER_DN_STIFF_L"), 1);
  std::vector<CQzEttPlate*> unmarked = Children<CQzEttPlate>(*c, "");
  ASSERT_EQ(unmarked.size(), 1u);
  auto* first = Child<CQzEttPlate>(*c, "BTCW_UPPER_DN_STIFF_L");
  for (CQzEttPlate* p : {first, unmarked[0]}) {
    EXPECT_NEAR(p->m_dThickness, 0.009, 1e-15);
    p->RegenVertex();
    EXPECT_NEAR(Volume(*p), 0.009 * qztest::Area(p->GetVertex(1)), 1e-12);
  }
  const qztest::Bounds a = qztest::BoxOf(*first), b = qztest::BoxOf(*unmarked[0]);
  EXPECT_NEAR(a.low.z, b.low.z, 1e-12);
  EXPECT_NEAR((a.low.z + a.high.z) / 2.0, 3.991 - 0.0045, 1e-9);
}

}  // namespace
