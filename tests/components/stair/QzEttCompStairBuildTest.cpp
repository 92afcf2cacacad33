// The stair's part builders run in the composition's order on both styles:
// the children they make, where they are (every point shifted by the
// offset), what goes back into the records and the footing's take-off, and
// the parts a missing section or a bad flight leaves out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "components/stair/QzEttCompStair.h"
#include "frame/auxiliary/QzEttOsnapNode.h"
#include "frame/member/QzEttElement.h"
#include "frame/plate/QzEttPlate.h"
#include "tests/components/stair/StairFixture.h"
#include "tests/support/ConnectionFixture.h"
#include "tests/support/HistoryReplay.h"

namespace {

using qztest::ExpectNear;

// The derived vectors are relative to the bottom point and leave the offset out, so expectations
// add bottom and offset to them. Left parts lie on the reference line's side, right parts one
// m_vWidth further across.
class StairBuildTest : public qztest::StairTest {
 protected:
  // A stair of the style from bottom along +X, its flight 3 by 2.7 (plus
  // the style's landings), offset by (100, 200, 50) mm.
  CQzEttCompStair* Make(LONG style, const char* stringer = "TEST150") {
    // Style 6 has only the 0.5 m nosing beyond its flight, style 7 also a 0.5 m landing before it.
    // The plan length is therefore 3.5 or 4 m, and the flight itself comes out 3 m long in both.
    const double landings = style == 6 ? 0.5 : 1.0;
    CQzEttCompStair* s = Stair(style, bottom, bottom + CVector(3 + landings, 0, 2.7), stringer);
    // The record holds millimetres; the member "offset" below is the same shift in metres, so the
    // two must change together.
    s->m_stStairType3.reference_point = CVector(100, 200, 50);
    return s;
  }

  // Has to run before any builder, because the builders read the section pointers and vectors it
  // sets. Changes to the records made after it don't reach those vectors.
  static void Derive(CQzEttCompStair* s) { s->ResetPosInfo(); }

  // The builders in the composition's order.
  static void Build(CQzEttCompStair* s) {
    // This order also fixes the child order that Marks compares. The verticals or landing
    // stringers precede the mains, and the mains precede the nosing stringers, so each corner's
    // earlier member exists when the later one is made.
    if (s->GetVrkType() == 6) {
      s->InsertComponent_ST_A_Footing();
      s->InsertComponent_ST_A_VerStringer();
    } else {
      s->InsertComponent_ST_A_LandingStringer();
    }
    s->InsertComponent_ST_A_MainStringer();
    s->InsertComponent_ST_A_Treads();
    s->InsertComponent_ST_A_NosingStringer();
  }

  // The children's marks in child order, a snap node as "node".
  std::vector<std::string> Marks(const CQzEttCompStair& s) const {
    std::vector<std::string> out;
    // A null mark selects the children of every mark. Snap nodes are recognised by class rather
    // than by mark.
    for (CQzEntityObj* e : qztest::Children<CQzEntityObj>(*model, s, nullptr))
      out.push_back(dynamic_cast<CQzEttOsnapNode*>(e) != nullptr ? "node" : std::string(e->GetEntityMark()));
    return out;
  }

  // Keeps child order, so of a pair of stringers index 0 is the left one and index 1 the right
  // one.
  std::vector<CQzEttElement*> Members(const CQzEttCompStair& s, const char* mark) const {
    return qztest::Children<CQzEttElement>(*model, s, mark);
  }

  const CVector bottom{1, 2, 0.5};
  const CVector offset{0.1, 0.2, 0.05};
};

// Takes the list by value, so the caller's list changes only if the result is assigned back to it.
std::vector<std::string> Repeat(std::vector<std::string> v, const std::string& item, int n) {
  v.insert(v.end(), n, item);
  return v;
}

// The full style-6 build, and the yardstick for the variations further down: child order,
// positions, joints, snap nodes and the values written back.
TEST_F(StairBuildTest, StyleSixBuildsEveryPartInOrderShiftedByTheOffset) {
  CQzEttCompStair* s = Make(6);
  Derive(s);
  ASSERT_TRUE(Boxes().empty());
  Build(s);
  // Each main stringer is followed by its foot and top nodes and each nosing stringer by one node,
  // while the verticals have none. Left comes before right.
  std::vector<std::string> want = {"STAIR/FOOTING", "STAIR/VERTICAL", "STAIR/VERTICAL", "STAIR/MAIN", "node", "node",
                                   "STAIR/MAIN",    "node",           "node"};
  want = Repeat(want, "STAIR/TREAD", 10);
  for (const char* m : {"STAIR/NOSING", "node", "STAIR/NOSING", "node"}) want.push_back(m);
  EXPECT_EQ(Marks(*s), want);
  EXPECT_TRUE(Boxes().empty());

  // Treads: 10 treads and no first rise cut (5 mm + 2.7) into 11 rises.
  const double theta = std::atan2(2.7, 3.0);
  // Ten treads make 11 rises, because the last rise leads from the top tread to the upper level:
  // 2.705 / 11 = 0.2459 m. The going follows from the slope: 0.2459 / (2.7 / 3) = 0.2732 m.
  const double r = 2.705 / 11;
  const double g = r / std::tan(theta);
  // The results go back into the record in millimetres, about 245.9 and 273.2.
  EXPECT_NEAR(s->m_stStairType3.tread_rise, r * 1000, 1e-9);
  EXPECT_NEAR(s->m_stStairType3.tread_going, g * 1000, 1e-9);
  EXPECT_EQ(s->m_stMTOInfo.m_nCountTread, 10);
  const std::vector<CQzEttElement*> treads = Members(*s, "STAIR/TREAD");
  ASSERT_EQ(treads.size(), 10u);
  const double t = 0.005;  // PL200X5's JW2
  for (int k = 0; k < 10; ++k) {
    // 0.075 / sin(theta) = 0.1121 m is the stringer's half depth measured level instead of square
    // to the slope. Half the plate thickness comes off the height so that the tread's top, not its
    // axis, is at the rise. The first tread is thus 0.1121 + 0.2732 = 0.3853 m along and 0.2459 -
    // 0.0025 = 0.2434 m up.
    const CVector p = bottom + offset + CVector(0.075 / std::sin(theta) + (k + 1) * g, 0, (k + 1) * r - t / 2);
    ExpectNear(treads[k]->GetPosStt(FALSE, FALSE), p, "tread start");
    ExpectNear(treads[k]->GetPosEnd(FALSE, FALSE), p + s->m_vWidth, "tread end");
  }

  // The main stringers' plan length and height go back into the record.
  EXPECT_NEAR(s->m_stStairType1.stringer_leg_2, 3000, 1e-9);
  EXPECT_NEAR(s->m_stStairType1.stringer_leg_1, 2700, 1e-9);
  const std::vector<CQzEttElement*> mains = Members(*s, "STAIR/MAIN");
  const std::vector<CQzEttElement*> verticals = Members(*s, "STAIR/VERTICAL");
  ASSERT_EQ(mains.size(), 2u);
  ASSERT_EQ(verticals.size(), 2u);
  // The edge vector moves the left stringer half its width outward from the reference line; the
  // right one gets its own edge vector and the stair width.
  ExpectNear(mains[0]->GetPosStt(FALSE, FALSE),
             bottom + offset + s->m_vMainStringerStt + s->m_vEdgeStringer_L, "left main start");
  ExpectNear(mains[1]->GetPosEnd(FALSE, FALSE),
             bottom + offset + s->m_vMainStringerEnd + s->m_vEdgeStringer_R + s->m_vWidth, "right main end");
  EXPECT_DOUBLE_EQ(verticals[0]->GetBetaAngleDegree(), 90);
  EXPECT_DOUBLE_EQ(verticals[1]->GetBetaAngleDegree(), -90);
  // Joined at the corner: the verticals' tops and the mains' feet are cut.
  for (int i = 0; i < 2; ++i) {
    // FALSE asks for a member's end and TRUE for its start. The verticals run upward and the mains
    // run up the flight, so these are the two members' ends at the lower corner.
    EXPECT_NE(verticals[i]->GetLengthCutback(FALSE), 0.0);
    EXPECT_NE(mains[i]->GetLengthCutback(TRUE), 0.0);
  }
  // The nosing stringers are kept and joined to the mains' tops.
  const std::vector<CQzEttElement*> nosings = Members(*s, "STAIR/NOSING");
  ASSERT_EQ(nosings.size(), 2u);
  // The stair keeps pointers to the nosing stringers it has made; they are the same objects as its
  // children.
  EXPECT_EQ(s->m_pNosingStringer_L, nosings[0]);
  EXPECT_EQ(s->m_pNosingStringer_R, nosings[1]);
  EXPECT_NE(mains[0]->GetLengthCutback(FALSE), 0.0);

  // Snap nodes (mode 0, on the reference line).
  std::vector<CVector> at;
  // In child order, indices 0 and 1 are the left main's foot and top, 2 and 3 the right main's, 4
  // and 5 the left and right nosing nodes.
  for (CQzEntityObj* e : qztest::Children<CQzEntityObj>(*model, *s, nullptr))
    if (auto* n = dynamic_cast<CQzEttOsnapNode*>(e)) at.push_back(n->m_vecPoint);
  ASSERT_EQ(at.size(), 6u);
  ExpectNear(at[0], bottom + offset + s->m_vFlightStt + s->m_vEdgeStringer_L, "left foot node");
  ExpectNear(at[3], bottom + offset + s->m_vFlightEnd + s->m_vEdgeStringer_R + s->m_vWidth, "right top node");
  ExpectNear(at[5], bottom + offset + s->m_vNosingEnd + s->m_vEdgeStringer_R + s->m_vWidth, "right nosing node");

  // The footing: 0.6 + 2 x 0.125 across, 0.35 along, 0.33 deep, its top at
  // the verticals' feet; its take-off.
  const std::vector<CQzEttPlate*> footing = qztest::Children<CQzEttPlate>(*model, *s, "STAIR/FOOTING");
  ASSERT_EQ(footing.size(), 1u);
  EXPECT_EQ(footing[0]->m_nMaterial, CQzEttPlate::MATERIAL_CONCRETE);
  EXPECT_NEAR(qztest::Volume(*footing[0]), 0.85 * 0.35 * 0.33, 1e-9 * 0.1);
  CCubeRange range;
  footing[0]->GetRange(range);
  // The top is 0.1 m under the shifted bottom point, the length of the verticals: 0.5 + 0.05 - 0.1
  // = 0.45.
  EXPECT_NEAR(range.m_vMax.z, bottom.z + offset.z - 0.1, 1e-12);
  // 0.85 x 0.35 x 0.33 = 0.098175, and the weight is 2.5 times that.
  EXPECT_NEAR(s->m_stMTOInfo.m_dVolumeFooting, 0.098175, 1e-12);
  EXPECT_NEAR(s->m_stMTOInfo.m_dWeightFooting, 0.2454375, 1e-12);
  EXPECT_EQ(std::string(s->m_stMTOInfo.m_sSizeFooting), "0.850 x 0.350 x 0.330");
}

// Style 7 has landing stringers in place of the footing and verticals, so its flight starts 0.5 m
// along X and the treads are counted from there.
TEST_F(StairBuildTest, StyleSevenStartsOnItsLandingAndJoinsItWithTheGeneralJoin) {
  CQzEttCompStair* s = Make(7);
  Derive(s);
  Build(s);
  // Unlike the verticals of style 6, each landing stringer brings a snap node of its own.
  std::vector<std::string> want = {"STAIR/LANDING", "node", "STAIR/LANDING", "node", "STAIR/MAIN",
                                   "node",          "node", "STAIR/MAIN",    "node", "node"};
  want = Repeat(want, "STAIR/TREAD", 10);
  for (const char* m : {"STAIR/NOSING", "node", "STAIR/NOSING", "node"}) want.push_back(m);
  EXPECT_EQ(Marks(*s), want);

  const std::vector<CQzEttElement*> landings = Members(*s, "STAIR/LANDING");
  ASSERT_EQ(landings.size(), 2u);
  EXPECT_EQ(s->m_pLandingStringer_L, landings[0]);
  EXPECT_EQ(s->m_pLandingStringer_R, landings[1]);
  // 0.5 along X, half the stringer depth below the start level.
  ExpectNear(landings[0]->GetPosStt(FALSE, FALSE), bottom + offset + CVector(0, 0, -0.075) + s->m_vEdgeStringer_L,
             "landing start");
  ExpectNear(landings[0]->GetPosEnd(FALSE, FALSE), bottom + offset + CVector(0.5, 0, -0.075) + s->m_vEdgeStringer_L,
             "landing end");
  // The landing stringer's far end meets the main stringer's foot, so that is the end with a
  // cutback.
  EXPECT_NE(landings[0]->GetLengthCutback(FALSE), 0.0);
  EXPECT_NEAR(s->m_stStairType2.stringer_leg_2, 3000, 1e-9);
  EXPECT_NEAR(s->m_stStairType2.stringer_leg_1, 2700, 1e-9);

  // The first step starts from 0.5 along X and 5 mm up; the height less
  // both allowances is cut into 11 rises.
  const double theta = std::atan2(2.7, 3.0);
  // The 5 mm at the start and the 5 mm at the top cancel: (2.7 + 0.005 - 0.005) / 11 = 0.24545 m,
  // slightly less than in style 6, where only the top allowance counts.
  const double r = 2.7 / 11;
  const double g = r / std::tan(theta);
  const std::vector<CQzEttElement*> treads = Members(*s, "STAIR/TREAD");
  ASSERT_EQ(treads.size(), 10u);
  // Worked out, the first tread is 0.5 + 0.1121 + 0.2727 = 0.8848 m along and 0.005 + 0.2455 -
  // 0.0025 = 0.2480 m up.
  ExpectNear(treads[0]->GetPosStt(FALSE, FALSE),
             bottom + offset + CVector(0.5 + 0.075 / std::sin(theta) + g, 0, 0.005 + r - 0.0025), "first tread");
  EXPECT_NEAR(s->m_stStairType3.tread_rise, r * 1000, 1e-9);
}

// Variations on style 6, each against the full build's marks.
TEST_F(StairBuildTest, FlagsAndCountsLeaveOutTheirOwnParts) {
  // The integers are the expected numbers of children of each kind, and boxes holds the messages
  // the case itself should raise.
  struct Case {
    const char* name;
    void (*tweak)(CQzEttCompStair&);
    int footing, verticals, mains, treads, nosings;
    std::vector<std::string> boxes;
  };
  // Zero treads raises a message, while a flat flight leaves the treads out silently. Leaving out
  // one part must not change the count of another.
  const Case cases[] = {
      {"no footing", [](CQzEttCompStair& s) { s.m_stStairType1.footing_on = 0; }, 0, 2, 2, 10, 2, {}},
      {"no verticals", [](CQzEttCompStair& s) { s.m_stStairType1.vertical_stringer_on = 0; }, 1, 0, 2, 10, 2, {}},
      {"no nosing", [](CQzEttCompStair& s) { s.m_stStairType1.landing_on = 0; }, 1, 2, 2, 10, 0, {}},
      {"nosing of length 0", [](CQzEttCompStair& s) { s.m_stStairType1.landing_length = 0; }, 1, 2, 2, 10, 0, {}},
      {"no treads",
       [](CQzEttCompStair& s) { s.m_stStairType3.tread_count = 0; },
       1,
       2,
       2,
       0,
       2,
       {"Can't create the treads. Number of Treads shall be over zero!"}},
      {"flat flight",
       [](CQzEttCompStair& s) { s.m_vEndPoint.z = s.m_vSttPoint.z; },
       1,
       2,
       2,
       0,
       2,
       {}},
  };
  // The tweak comes before Derive, so that the reference data already reflects the flag, length or
  // end point it changes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CQzEttCompStair* s = Make(6);
    c.tweak(*s);
    // Messages pile up over the cases, so only those after this count belong to the current one.
    const size_t shown = Boxes().size();
    Derive(s);
    // A marker the builder would overwrite with a real going. It is set after Derive, so that only
    // Build could change it; it must survive where no treads are made.
    s->m_stStairType3.tread_going = -1;
    Build(s);
    EXPECT_EQ(qztest::Children<CQzEttPlate>(*model, *s, "STAIR/FOOTING").size(), size_t(c.footing));
    EXPECT_EQ(Members(*s, "STAIR/VERTICAL").size(), size_t(c.verticals));
    EXPECT_EQ(Members(*s, "STAIR/MAIN").size(), size_t(c.mains));
    EXPECT_EQ(Members(*s, "STAIR/TREAD").size(), size_t(c.treads));
    EXPECT_EQ(Members(*s, "STAIR/NOSING").size(), size_t(c.nosings));
    const std::vector<std::string> all = Boxes();
    EXPECT_EQ(std::vector<std::string>(all.begin() + shown, all.end()), c.boxes);
    if (c.treads == 0) {
      EXPECT_EQ(s->m_stStairType3.tread_going, -1) << "nothing written back";
    }
    const std::vector<CQzEttElement*> mains = Members(*s, "STAIR/MAIN");
    ASSERT_EQ(mains.size(), 2u);
    // Unjoined ends keep no cutback.
    EXPECT_EQ(mains[0]->GetLengthCutback(TRUE) != 0.0, c.verticals == 2);
    // A flat flight's nosing stringers run on along the mains: no corner.
    EXPECT_EQ(mains[1]->GetLengthCutback(FALSE) != 0.0, c.nosings == 2 && std::string(c.name) != "flat flight");
    // With no nosing, whether switched off or of length 0, nothing is taken off the plan length.
    // The flight then reaches the end point itself, 3.5 m along instead of 3.
    if (c.nosings == 0) {
      EXPECT_EQ(s->m_pNosingStringer_L, nullptr);
      ExpectNear(s->m_vFlightEnd, s->m_vEndPoint - bottom, "the flight ends at the end point");
      ExpectNear(mains[1]->GetPosEnd(FALSE, FALSE),
                 s->m_vEndPoint + offset + s->m_vOffsetStringer + s->m_vEdgeStringer_R + s->m_vWidth, "right main end");
    }
    model->DeleteEtt(s, 0, 0, 1);
  }
}

// The plate thickness is taken off a tread's height only when both the tread and stringer sections
// are there. A first rise given in the record replaces the first of the equal rises, and the rest
// of the height is divided again.
TEST_F(StairBuildTest, TreadDepthNeedsBothSectionsAndTheFirstRiseComesFirst) {
  // sectioned says whether the treads get a section; depth is the thickness, in metres, expected
  // to lower them. Without a stringer section the treads keep their section, but the depth counts
  // as 0.
  struct Case {
    const char* name;
    const char* stringer;
    const char* treads;
    double firstRise;  // mm
    bool sectioned;
    double depth;
  };
  const Case cases[] = {
      {"both sections", "TEST150", "PL200X5", 0, true, 0.005},
      {"no tread section", "TEST150", "", 0, false, 0},
      {"no stringer section", "", "PL200X5", 0, true, 0},
      {"first rise 300", "TEST150", "PL200X5", 300, true, 0.005},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CQzEttCompStair* s = Make(7, c.stringer);
    s->m_sSectionName[1] = c.treads;
    s->m_stStairType3.first_tread_height = c.firstRise;
    s->m_stStairType2.landing_1_on = 0;
    Derive(s);
    // Only this builder runs: the treads need the derived data but no stringers among the
    // children.
    s->InsertComponent_ST_A_Treads();
    const std::vector<CQzEttElement*> treads = Members(*s, "STAIR/TREAD");
    ASSERT_EQ(treads.size(), 10u);
    EXPECT_EQ(treads[0]->GetSection() != nullptr, c.sectioned);
    const double first = c.firstRise * 0.001;
    const double height = 0.005 + s->m_vFlightEnd.z - (first + 0.005);
    // With no first rise, 2.7 / 11 = 0.2455 m. With 300 mm, 2.4 m remain for 10 rises of 0.24 m:
    // the tenth tread is at 0.3 + 9 x 0.24 = 2.46 m and one more rise reaches 2.7.
    const double r = height / (first > 0 ? 10 : 11);
    EXPECT_NEAR(s->m_stStairType3.tread_rise, r * 1000, 1e-9);
    const double z0 = bottom.z + offset.z - c.depth / 2;
    // The first tread is one first rise up, or one equal rise if none is given; every later step
    // adds the equal rise.
    EXPECT_NEAR(treads[0]->GetPosStt(FALSE, FALSE).z, z0 + (first > 0 ? first : r), 1e-12);
    EXPECT_NEAR(treads[1]->GetPosStt(FALSE, FALSE).z, z0 + (first > 0 ? first : r) + r, 1e-12);
    model->DeleteEtt(s, 0, 0, 1);
  }
}

// The first build leaves real take-off values in the record, so the zeros checked at the end must
// have been written by the second call.
TEST_F(StairBuildTest, AFootingWithoutItsSectionIsNotMadeButItsTakeOffIsWritten) {
  CQzEttCompStair* s = Make(6);
  Derive(s);
  s->InsertComponent_ST_A_Footing();
  ASSERT_EQ(qztest::Children<CQzEttPlate>(*model, *s, "STAIR/FOOTING").size(), 1u);
  s->m_sSectionName[2] = "GONE";
  Derive(s);  // keeps the reference data, loses the footing section
  ASSERT_EQ(s->m_pSectionFooting, nullptr);
  // Clears the first footing away, so that the child count below shows only what the second call
  // makes.
  s->DeleteChildEtts(0);
  s->InsertComponent_ST_A_Footing();
  EXPECT_EQ(s->GetEntityCount(), 0);
  EXPECT_EQ(s->m_stMTOInfo.m_dVolumeFooting, 0.0);
  EXPECT_EQ(s->m_stMTOInfo.m_dWeightFooting, 0.0);
  // The width comes from the stair, 0.6 + 2 x 0.125, and survives; the other two dimensions come
  // from the section and drop to zero.
  EXPECT_EQ(std::string(s->m_stMTOInfo.m_sSizeFooting), "0.850 x 0.000 x 0.000");
}

TEST_F(StairBuildTest, AnotherStyleBuildsNoNosing) {
  CQzEttCompStair* s = Make(6);
  Derive(s);
  // The style changes after Derive, so valid style-6 data is in place and the style alone makes
  // the builder refuse.
  s->SetVrkType(5);
  s->InsertComponent_ST_A_NosingStringer();
  EXPECT_EQ(s->GetEntityCount(), 0);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Error in CQzEttCompStair::InsertComponent_ST_A_NosingStringer() !"});
}

// The ground at z = 0 and an H-300X150X6.5X9 beam with its top face at
// z = 2.7, 3.5 m along x; a style-6 stair of C200X90 from the origin to the
// beam's top face.
class StairFrameBuildTest : public StairBuildTest {
 protected:
  // The beam's axis is half its 0.3 m depth below its top face: 2.7 - 0.15 = 2.55. Its section is
  // set before CreateSection3D, which needs it to make the solid. The stair is derived here, so a
  // test can call Build straight away.
  StairFrameBuildTest() {
    CQzSection* h = model->AddSection("H-300X150X6.5X9", SECTION_HB, 0.15, 0.3, 0.009, 0.0065);
    auto* beam = new CQzEttElement(-1, CVector(3.5, -1, 2.55), CVector(3.5, 1, 2.55));
    model->AddEtt(beam, 0, 0);
    beam->m_pSection = h;
    beam->CreateSection3D();
    stair = Stair(6, CVector(0, 0, 0), CVector(3.5, 0, 2.7), "C200X90");
    stair->ResetPosInfo();
  }

  CQzEttCompStair* stair = nullptr;
};

TEST_F(StairFrameBuildTest, EverySolidIsValidAndHasItsVolume) {
  // Start and end bracket the whole build as one history step, so a single Undo has to remove
  // every child.
  model->SetHistoryStart();
  Build(stair);
  model->SetHistoryEnd();
  ASSERT_TRUE(Boxes().empty());
  EXPECT_NEAR(stair->m_stStairType1.stringer_leg_2, 3000, 1e-9);
  EXPECT_NEAR(stair->m_stStairType1.stringer_leg_1, 2700, 1e-9);
  const std::vector<CQzEttPlate*> footing = qztest::Children<CQzEttPlate>(*model, *stair, "STAIR/FOOTING");
  ASSERT_EQ(footing.size(), 1u);
  EXPECT_NEAR(qztest::Volume(*footing[0]), 0.85 * 0.35 * 0.33, 1e-9 * 0.85 * 0.35 * 0.33);
  const std::vector<CQzEttElement*> treads = Members(*stair, "STAIR/TREAD");
  ASSERT_EQ(treads.size(), 10u);
  // An uncut plate, 0.2 wide and 0.005 thick over the 0.6 m stair width. The stringers are cut at
  // their joints, so they are only checked for a positive volume.
  for (CQzEttElement* t : treads) EXPECT_NEAR(qztest::Volume(*t), 0.2 * 0.005 * 0.6, 1e-9 * 0.0006);
  for (const char* mark : {"STAIR/VERTICAL", "STAIR/MAIN", "STAIR/NOSING"})
    for (CQzEttElement* m : Members(*stair, mark)) EXPECT_GT(qztest::Volume(*m), 0.0) << mark;

  // The build undoes to nothing and redoes to the same children.
  const std::vector<std::string> built = Marks(*stair);
  qztest::Undo(*model);
  EXPECT_EQ(Marks(*stair), std::vector<std::string>{});
  qztest::Redo(*model);
  qztest::LinkReAdded(*model);
  EXPECT_EQ(Marks(*stair), built);
}

// Mode 1 with no flight: the main stringers' ends coincide, so none is
// made and the record keeps its length and height.
TEST_F(StairBuildTest, NoMainStringerWritesNothingBack) {
  CQzEttCompStair* s = Make(6);
  // Mode 1 takes the flight from the record's legs instead of the two points, so zero legs bring
  // start and end together.
  s->m_stStairType3.reference_mode = 1;
  s->m_stStairType1.stringer_leg_1 = 0;  // fHeight
  s->m_stStairType1.stringer_leg_2 = 0;  // fLength
  Derive(s);
  // A marker set after Derive: it doesn't affect the geometry and would be overwritten if the
  // builder wrote a height back.
  s->m_stStairType1.stringer_leg_1 = 1234;
  s->InsertComponent_ST_A_MainStringer();
  // The foot and top nodes of both sides, 2 x 2, are made even though the stringers are not.
  EXPECT_EQ(s->GetEntityCount(), 4) << "only the snap nodes";
  EXPECT_EQ(Members(*s, "STAIR/MAIN").size(), 0u);
  EXPECT_EQ(s->m_stStairType1.stringer_leg_1, 1234);
}

}  // namespace
