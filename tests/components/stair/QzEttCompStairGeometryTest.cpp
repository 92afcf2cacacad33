// The stair's reference derivation (a table of cases worked out by hand),
// its snap nodes, the cut of its main stringers on a small frame, and its
// moves, turns and copies.
#include <gtest/gtest.h>

#include <BRepAdaptor_Surface.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <functional>
#include <vector>

#include "components/stair/QzEttCompStair.h"
#include "frame/auxiliary/QzEttOsnapNode.h"
#include "frame/member/QzEttElement.h"
#include "tests/components/stair/StairFixture.h"
#include "tests/support/ConnectionFixture.h"
#include "tests/support/HistoryReplay.h"

namespace {

using qztest::ExpectNear;

constexpr double kPi = 3.141592653589793;

// ---------------------------------------------------------------------------
// Derivation

struct DerivationCase {
  // One row of the table. The mode is set first, then tweak runs if there is one, then the
  // derivation, then check. In the modes that don't read the top point, top holds a value that
  // must not show in the result.
  const char* name;
  LONG style;
  int mode;
  CVector bottom, top;
  std::function<void(CQzEttCompStair&)> tweak;  // before the derivation
  std::function<void(const CQzEttCompStair&)> check;
};

class StairDerivationTest : public qztest::StairTest {};

// Flight, nosing and stringer vectors are relative to the bottom point, while m_vEndPoint is a
// model position. Most rows start at the origin, where the two agree; the mode 1 row starts at (1,
// 1, 1) and tells them apart.
TEST_F(StairDerivationTest, TheReferenceDataOfEachCase) {
  const CVector o;
  const double h = 0.075;  // half the test stringer's depth
  const DerivationCase cases[] = {
      {"style 6, mode 0, nosing 500", 6, 0, o, CVector(3, 0, 2.7), nullptr,
       [&](const CQzEttCompStair& s) {
         ExpectNear(s.m_vDirX, CVector(1, 0, 0), "X");
         ExpectNear(s.m_vDirY, CVector(0, 1, 0), "Y");
         // 1 when the direction comes from the two points, as in mode 0; the mode 1 row expects 0.
         EXPECT_EQ(s.m_bDirByPoints, 1);
         // The 0.5 m nosing is taken off the end of the plan length: 3 - 0.5 = 2.5.
         ExpectNear(s.m_vFlightEnd, CVector(2.5, 0, 2.7), "flight end");
         ExpectNear(s.m_vNosingEnd, CVector(3, 0, 2.7), "nosing end");
         ExpectNear(s.m_vEndPoint, CVector(3, 0, 2.7), "end point kept");
         EXPECT_DOUBLE_EQ(s.m_dPlanAngle, 0);
         // Measured along the slope, not in plan: the root of 2.5² + 2.7², about 3.68 m.
         EXPECT_DOUBLE_EQ(s.m_dLengthFlight, std::hypot(2.5, 2.7));
         EXPECT_NEAR(s.m_dSlopeAngle, std::atan2(2.7, 2.5), 1e-12);
         EXPECT_DOUBLE_EQ(s.m_dDepthStringer, 0.15);
         EXPECT_DOUBLE_EQ(s.m_dWidthStringer, 0.075);
         // Square to the flight, since (2.7, 0, -2.5) and (2.5, 0, 2.7) have a dot product of 0,
         // and pointing down. Half a depth long, it puts the stringer's upper edge on the
         // reference line.
         ExpectNear(s.m_vOffsetStringer, CVector(2.7, 0, -2.5).Unit() * h, "stringer offset");
         ExpectNear(s.m_vMainStringerEnd, CVector(2.5, 0, 2.7) + s.m_vOffsetStringer, "main stringer end");
         // Half the 0.075 section width to either side. Left is +Y for a stair going along +X, and
         // the stair's width runs toward -Y.
         ExpectNear(s.m_vEdgeStringer_L, CVector(0, 0.0375, 0), "left edge");
         ExpectNear(s.m_vEdgeStringer_R, CVector(0, -0.0375, 0), "right edge");
         ExpectNear(s.m_vWidth, CVector(0, -0.6, 0), "width");
         ExpectNear(s.m_vVerStringerDrop, CVector(0, 0, -0.1), "vertical drop");
         // The vertical stands half a depth in from the bottom point and rises the 0.1 m from the
         // drop to the start level.
         ExpectNear(s.m_vVerStringerStt, CVector(h, 0, -0.1), "vertical start");
         ExpectNear(s.m_vVerStringerEnd, CVector(h, 0, 0), "vertical end");
         // Half a depth below the upper level, so the nosing stringer's top face is flush with it.
         ExpectNear(s.m_vNosingStringerStt, CVector(2.5, 0, 2.7 - h), "nosing stringer start");
         ExpectNear(s.m_vNosingStringerEnd, CVector(3, 0, 2.7 - h), "nosing stringer end");
         ExpectNear(s.m_vDirection, CVector(1, 0, 0), "direction");
         EXPECT_EQ(s.m_nOsnapMode, 0);
       }},
      {"style 6, mode 1, factory values", 6, 1, CVector(1, 1, 1), CVector(9, 9, 9), nullptr,
       [](const CQzEttCompStair& s) {
         // The given top (9, 9, 9) is replaced: 1 + 3 of flight + 0.5 of nosing = 4.5 along X and
         // 1 + 2.7 = 3.7 up.
         ExpectNear(s.m_vEndPoint, CVector(4.5, 1, 3.7), "end point");
         ExpectNear(s.m_vFlightEnd, CVector(3, 0, 2.7), "flight end");
         ExpectNear(s.m_vNosingEnd, CVector(3.5, 0, 2.7), "nosing end");
         EXPECT_EQ(s.m_bDirByPoints, 0);
       }},
      {"style 6, mode 2", 6, 2, o, CVector(1, 0, 1), nullptr,
       [](const CQzEttCompStair& s) {
         // Modes 1 to 4 fix the direction along an axis: +X, -X, +Y and -Y, so the plan angles are
         // 0, 180, 90 and 270 degrees in that order.
         EXPECT_NEAR(s.m_dPlanAngle, 180, 1e-9);
         ExpectNear(s.m_vEndPoint, CVector(-3.5, 0, 2.7), "end point");
         // Y is X turned a quarter to the left, so it turns round with X and the left side stays
         // left.
         ExpectNear(s.m_vDirY, CVector(0, -1, 0), "Y");
       }},
      {"style 6, mode 4", 6, 4, o, CVector(1, 0, 1), nullptr,
       [](const CQzEttCompStair& s) {
         EXPECT_NEAR(s.m_dPlanAngle, 270, 1e-9);
         ExpectNear(s.m_vEndPoint, CVector(0, -3.5, 2.7), "end point");
       }},
      {"style 6, mode 7", 6, 7, o, CVector(3, 0, 2.7),
       [](CQzEttCompStair& s) { s.m_vDirX = CVector(0, 1, 0); },
       [](const CQzEttCompStair& s) {
         // Mode 7 uses the X direction already in the stair, here set by the tweak, even though
         // the two points lie along another one.
         ExpectNear(s.m_vDirX, CVector(0, 1, 0), "X kept");
         EXPECT_EQ(s.m_dLengthFlight, 0);
         ExpectNear(s.m_vEndPoint, CVector(3, 0, 2.7), "end point kept");
         // The 0.5 m nosing goes back along the kept direction, (3, 0, 2.7) - 0.5 x (0, 1, 0), not
         // along the line between the points.
         ExpectNear(s.m_vFlightEnd, CVector(3, -0.5, 2.7), "flight end = T - N");
       }},
      {"style 6, top straight above the bottom", 6, 0, o, CVector(0, 0, 2.7), nullptr,
       [](const CQzEttCompStair& s) {
         // With no plan distance there is no direction to find. The axes become zero vectors and
         // both angles 0 instead of a division by zero.
         ExpectNear(s.m_vDirX, CVector(), "X");
         ExpectNear(s.m_vDirY, CVector(), "Y");
         EXPECT_EQ(s.m_dSlopeAngle, 0);
         EXPECT_EQ(s.m_dPlanAngle, 0);
       }},
      {"style 7, mode 0, both landings", 7, 0, o, CVector(4, 0, 2.7), nullptr,
       [&](const CQzEttCompStair& s) {
         // The landing takes the first 0.5 m and the nosing the last, which leaves 4 - 0.5 - 0.5 =
         // 3 m of flight.
         ExpectNear(s.m_vFlightStt, CVector(0.5, 0, 0), "flight start");
         ExpectNear(s.m_vFlightEnd, CVector(3.5, 0, 2.7), "flight end");
         ExpectNear(s.m_vNosingEnd, CVector(4, 0, 2.7), "nosing end");
         ExpectNear(s.m_vLandingEnd, CVector(0.5, 0, 0), "landing end");
         ExpectNear(s.m_vLandingStringerStt, CVector(0, 0, -h), "landing stringer start");
         ExpectNear(s.m_vLandingStringerEnd, CVector(0.5, 0, -h), "landing stringer end");
         // Style 7 has no verticals, so the drop has to be zero.
         ExpectNear(s.m_vVerStringerDrop, CVector(), "no vertical stringer");
         EXPECT_NEAR(s.m_dSlopeAngle, std::atan2(2.7, 3), 1e-12);
         ExpectNear(s.m_vEdgeStringer_L, CVector(0, 0.0375, 0), "left edge");
       }},
      {"style 7, mode 3", 7, 3, o, CVector(1, 0, 1), nullptr,
       [](const CQzEttCompStair& s) {
         ExpectNear(s.m_vDirX, CVector(0, 1, 0), "X");
         ExpectNear(s.m_vDirY, CVector(-1, 0, 0), "Y");
         // Landing, flight and nosing along +Y: 0.5 + 3 + 0.5 = 4. The width, which runs against
         // the stair's Y, then points to +X.
         ExpectNear(s.m_vEndPoint, CVector(0, 4, 2.7), "end point");
         ExpectNear(s.m_vWidth, CVector(0.6, 0, 0), "width");
         ExpectNear(s.m_vEdgeStringer_R, CVector(0.0375, 0, 0), "right edge");
         EXPECT_NEAR(s.m_dPlanAngle, 90, 1e-9);
       }},
  };
  for (const DerivationCase& c : cases) {
    SCOPED_TRACE(c.name);
    CQzEttCompStair* s = Stair(c.style, c.bottom, c.top);
    s->m_stStairType3.reference_mode = c.mode;
    // An empty std::function tests false, so rows with nullptr go straight to the derivation.
    if (c.tweak) c.tweak(*s);
    s->ResetPosInfo();
    c.check(*s);
  }
  EXPECT_TRUE(Boxes().empty());
}

// Style 6 gives up with a message and keeps its old reference data when a section is missing.
// Style 7 goes on with zero section sizes and no message.
TEST_F(StairDerivationTest, MissingSectionsStopStyleSixAndZeroStyleSeven) {
  CQzEttCompStair* six = Stair(6, CVector(), CVector(3, 0, 2.7));
  six->ResetPosInfo();
  const CVector before = six->m_vFlightEnd;
  six->m_sSectionName[2] = "FT999";
  // This would move the flight end from 2.5 to 2.1 if the derivation went on, so an unchanged end
  // shows that it stopped.
  six->m_stStairType1.landing_length = 900;
  six->ResetPosInfo();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"A section has null pointer!"});
  EXPECT_EQ(six->m_pSectionFooting, nullptr);
  ExpectNear(six->m_vFlightEnd, before, "previous reference data kept");

  CQzEttCompStair* seven = Stair(7, CVector(), CVector(4, 0, 2.7), "");
  seven->m_sSectionName[1] = seven->m_sSectionName[3] = "";
  seven->ResetPosInfo();
  // Still the one message from the style-6 stair.
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(seven->m_dDepthStringer, 0);
  EXPECT_EQ(seven->m_dWidthStringer, 0);
  ExpectNear(seven->m_vEdgeStringer_L, CVector(), "left edge");
  ExpectNear(seven->m_vEdgeStringer_R, CVector(), "right edge");
  ExpectNear(seven->m_vFlightEnd, CVector(3.5, 0, 2.7), "derived all the same");
}

// ---------------------------------------------------------------------------
// Snap nodes

TEST_F(StairDerivationTest, SnapNodesByMode) {
  // Covers the switch that turns nodes off, the side shift of the outer-face mode and a mode that
  // makes no node.
  CQzEttCompStair* s = Stair(6, CVector(1, 1, 0), CVector(4, 1, 2.7));
  s->m_stStairType3.reference_option_1 = 0;  // bOsnapNode
  s->ResetPosInfo();
  EXPECT_EQ(s->InsertOsnapNode(0, CVector()), nullptr);
  EXPECT_EQ(s->InsertOsnapNode(1, CVector()), nullptr);
  s->m_stStairType3.reference_option_1 = 1;
  s->m_stStairType3.reference_option_2 = 1;  // nOsnapNodeMode: outer face
  // The options reach InsertOsnapNode through the derivation, which has to run again after they
  // change.
  s->ResetPosInfo();
  CQzEttOsnapNode* left = s->InsertOsnapNode(0, CVector(0.5, 0, 0.5));
  CQzEttOsnapNode* right = s->InsertOsnapNode(3, CVector(0.5, -0.6, 0.5));
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  // The node is placed at the bottom point plus the given vector, then half the stringer width
  // outward: 1 + 0.0375 on the left and 1 - 0.6 - 0.0375 on the right.
  ExpectNear(left->m_vecPoint, CVector(1.5, 1.0375, 0.5), "left node");
  ExpectNear(right->m_vecPoint, CVector(1.5, 1 - 0.6375, 0.5), "right node");
  EXPECT_EQ(left->m_nParent, s->m_nHandle);
  EXPECT_EQ(s->GetEntityCount(), 2);
  // Set directly on the stair, so it takes effect without another derivation.
  s->m_nOsnapMode = 2;
  EXPECT_EQ(s->InsertOsnapNode(0, CVector()), nullptr);
}

// ---------------------------------------------------------------------------
// The main stringer cut, on two H-300X150X6.5X9 beams 3.5 m apart, one at
// z = 0 and one at z = 2.7

class StairCutTest : public qztest::StairTest {
 protected:
  // Each beam's axis is 0.15 m below its top face, which puts the faces at 0 and 2.7, the stair's
  // two levels. The beams go in before any stair, so the history count taken in Build already
  // includes them.
  StairCutTest() {
    CQzSection* h = model->AddSection("H-300X150X6.5X9", SECTION_HB, 0.15, 0.3, 0.009, 0.0065);
    for (const auto& [a, b] : {std::pair{CVector(0, -1, -0.15), CVector(0, 1, -0.15)},
                               std::pair{CVector(3.5, -1, 2.55), CVector(3.5, 1, 2.55)}}) {
      auto* beam = new CQzEttElement(-1, a, b);
      model->AddEtt(beam, 0, 0);
      beam->m_pSection = h;
      beam->CreateSection3D();
    }
  }

  // A stair of the style between the beams' top faces along top - bottom,
  // with its two main stringers of C200X90 along the flight.
  void Build(LONG style, CVector top, int type, int mode = 0) {
    stair = Stair(style, CVector(0, 0, 0), top, "C200X90");
    // 3.5 - 0.8 = 2.7 m of plan against 2.7 m of height.
    stair->m_stStairType1.landing_length = 800;  // a 45° flight up to the upper beam
    stair->m_stStairType3.reference_mode = mode;
    stair->m_stStairType3.stringer_cutback_on = 1;  // bMainCutback
    stair->m_stStairType3.stringer_cutback_kind = type;
    // Comes after all the settings, because SetBeam below uses the section and vectors it derives.
    stair->ResetPosInfo();
    const CVector l = stair->m_vEdgeStringer_L;
    const CVector r = stair->m_vWidth + stair->m_vEdgeStringer_R;
    left = stair->SetBeam(stair->m_pSectionStringer, "ST/STRINGER", stair->m_vMainStringerStt + l,
                          stair->m_vMainStringerEnd + l, 0, 0, 0);
    right = stair->SetBeam(stair->m_pSectionStringer, "ST/STRINGER", stair->m_vMainStringerStt + r,
                           stair->m_vMainStringerEnd + r, 0, 0, 0);
    // A failed ASSERT leaves only this helper, and the calling test runs on.
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // The history size with the stringers already made, so later comparisons count only what the
    // cutback call adds.
    records = model->m_arrHistory.GetSize();
  }

  // Every end: (cutback length, cut-plane vector), left start, left end,
  // right start, right end.
  std::vector<std::pair<double, CVector>> Ends() const {
    std::vector<std::pair<double, CVector>> out;
    for (CQzEttElement* m : {left, right})
      for (BOOL start : {TRUE, FALSE}) out.emplace_back(m->GetLengthCutback(start), m->GetOvCutback(start));
    return out;
  }

  CQzEttCompStair* stair = nullptr;
  CQzEttElement* left = nullptr;
  CQzEttElement* right = nullptr;
  int records = 0;
};

// Types 0 and 1 cut the lower end, level and upright in turn; type 2 cuts the upper end upright;
// types 3 and 4 join type 2 to types 0 and 1.
TEST_F(StairCutTest, EachTypeAddsItsLengthsAndPlanesLeftFirst) {
  const CVector top(3.5, 0, 2.7);
  const CVector z(0, 0, 1), x(1, 0, 0);
  // A zero plane means that end is not cut and has to keep the plane it had before the call.
  struct Case {
    int type;
    double lower;
    CVector lowerPlane;
    double upper;
    CVector upperPlane;
  };
  // The section is 0.2 m deep and the flight at 45°, so type 0 gives 0.2 / (2 x tan 45°) = 0.1. At
  // this slope the other cuts have the same size, and type 1's is negative.
  const Case cases[] = {{0, 0.1, z, 0, CVector()},   {1, -0.1, x, 0, CVector()}, {2, 0, CVector(), 0.1, -x},
                        {3, 0.1, z, 0.1, -x},          {4, -0.1, x, 0.1, -x}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Build(6, top, c.type);
    const std::vector<std::pair<double, CVector>> before = Ends();
    stair->ApplyMainStringerCutback(left, right);
    EXPECT_NEAR(stair->m_dSlopeAngle, kPi / 4, 1e-12);
    const std::vector<std::pair<double, CVector>> after = Ends();
    // Ends lists start and end of the left stringer, then of the right, so 0 and 2 are the lower
    // ends, and 1 and 3 the upper ones.
    for (int i : {0, 2}) {
      EXPECT_NEAR(after[i].first, c.lower, 1e-9);
      ExpectNear(after[i].second, c.lowerPlane.IsZero() ? before[i].second : c.lowerPlane, "lower plane");
    }
    for (int i : {1, 3}) {
      EXPECT_NEAR(after[i].first, c.upper, 1e-9);
      ExpectNear(after[i].second, c.upperPlane.IsZero() ? before[i].second : c.upperPlane, "upper plane");
    }
    // Two records per stringer and cut end: the length (15), then the plane
    // (14); the left stringer first.
    const int ends = (c.lower != 0 ? 1 : 0) + (c.upper != 0 ? 1 : 0);
    // Two stringers with two records each make 4 per cut end: type 0 adds 4, type 3 adds 8.
    ASSERT_EQ(model->m_arrHistory.GetSize(), records + 4 * ends);
    EXPECT_EQ(qztest::HistoryAt(*model, records)->m_nHandle, left->m_nHandle);
    EXPECT_EQ(qztest::HistoryAt(*model, records)->m_nAction, CQzHistory::ACTION_CHANGECUTBACKLENGTH);
    EXPECT_EQ(qztest::HistoryAt(*model, records + 1)->m_nAction, CQzHistory::ACTION_CHANGECUTBACK);
    EXPECT_EQ(qztest::HistoryAt(*model, records + 2)->m_nHandle, right->m_nHandle);
  }
}

// The solid of a cut stringer is its section's prism between its two end
// planes: the area across the axis times the distance between the end
// faces' centroids, and each end face lies in its cut plane.
void ExpectPrismCutByPlanes(CQzEttElement& m) {
  SCOPED_TRACE(m.GetLengthCutback(TRUE));
  const double volume = qztest::Volume(m);
  const CVector axis = (m.GetPosEnd(FALSE, FALSE) - m.GetPosStt(FALSE, FALSE)).Unit();
  std::vector<CVector> centroids, normals;
  double across = 0;
  for (TopExp_Explorer ex(m.GetSolidSection(), TopAbs_FACE); ex.More(); ex.Next()) {
    const TopoDS_Face face = TopoDS::Face(ex.Current());
    BRepAdaptor_Surface surface(face);
    // Curved faces, such as a rolled section's fillets, can't be end faces.
    if (surface.GetType() != GeomAbs_Plane) continue;
    const gp_Dir n = surface.Plane().Axis().Direction();
    // The cosine of the angle between the face's normal and the member's axis. Side faces run
    // along the axis and give 0, so the check below drops them and leaves the two ends.
    const double cosine = std::fabs(n.X() * axis.x + n.Y() * axis.y + n.Z() * axis.z);
    if (cosine < 1e-9) continue;
    GProp_GProps props;
    BRepGProp::SurfaceProperties(face, props);
    // Projects a slanted end back to the true cross-section: a 45° end has 1.414 times the area
    // and a cosine of 0.707. Either end gives the same result, so keeping the last one is enough.
    across = props.Mass() * cosine;
    centroids.emplace_back(props.CentreOfMass().X(), props.CentreOfMass().Y(), props.CentreOfMass().Z());
    normals.emplace_back(n.X(), n.Y(), n.Z());
  }
  ASSERT_EQ(centroids.size(), 2u);
  // The centroids of both ends lie on one line parallel to the axis, so their distance is the
  // prism's mean length however the ends are slanted.
  EXPECT_NEAR(volume, across * (centroids[1] - centroids[0]).GetLength(), 1e-9 * volume);
  for (int end = 0; end < 2; ++end) {
    const CVector plane = m.GetOvCutback(end == 0 ? TRUE : FALSE);
    if (plane.IsZero()) continue;
    bool found = false;
    // The cross product vanishes for parallel and for opposite vectors, so it doesn't matter which
    // way a face's normal points.
    for (const CVector& n : normals) found = found || n.Cross(plane.Unit()).GetLength() < 1e-9;
    EXPECT_TRUE(found) << "an end face in the plane of end " << end;
  }
}

TEST_F(StairCutTest, TheCutStringersArePrismsCutByTheirPlanes) {
  for (int type : {0, 1, 2, 3, 4}) {
    // Each round makes a new stair with uncut stringers, so the cuts of one type don't add to
    // those of the next.
    Build(6, CVector(3.5, 0, 2.7), type);
    stair->ApplyMainStringerCutback(left, right);
    ExpectPrismCutByPlanes(*left);
    ExpectPrismCutByPlanes(*right);
  }
}

// Each call has one reason not to cut, on a 45° flight where types 0 to 4 would: an unknown type,
// the flag off, or one of the two stringers null. A single null leaves the other stringer uncut
// too.
TEST_F(StairCutTest, NoCutWithoutTheFlagForTypeFiveOrWithoutAStringer) {
  Build(6, CVector(3.5, 0, 2.7), 5);
  const auto before = Ends();
  stair->ApplyMainStringerCutback(left, right);
  stair->m_stStairType3.stringer_cutback_kind = 0;
  stair->m_stStairType3.stringer_cutback_on = 0;
  stair->ApplyMainStringerCutback(left, right);
  stair->m_stStairType3.stringer_cutback_on = 1;
  stair->ApplyMainStringerCutback(left, nullptr);
  stair->ApplyMainStringerCutback(nullptr, right);
  EXPECT_EQ(Ends(), before);
  EXPECT_EQ(model->m_arrHistory.GetSize(), records);
}

// At the limits of the slope a cut's length grows past the member. Such a cut is dropped whole,
// with no length, plane or history record, while a usable cut at the other end still goes in.
TEST_F(StairCutTest, ACutThatWouldLeaveNoStringerIsNotApplied) {
  // A flat flight: type 0 would add d / (2 tan 0).
  Build(6, CVector(3.5, 0, 0), 0);
  EXPECT_EQ(stair->m_dSlopeAngle, 0);
  stair->ApplyMainStringerCutback(left, right);
  for (const auto& [length, plane] : Ends()) {
    EXPECT_EQ(length, 0);
    EXPECT_TRUE(plane.IsZero());
  }
  EXPECT_EQ(model->m_arrHistory.GetSize(), records);
  ExpectPrismCutByPlanes(*left);

  // A vertical style-7 flight (mode 1, no length): types 2 and 3 would add
  // about 10^12 m at the upper ends; type 3's lower cut, d / (2 tan(pi/2)),
  // is tiny and applied.
  dc->m_stCurStairType2.stringer_leg_2 = 0;  // fLength
  for (int type : {2, 3}) {
    SCOPED_TRACE(type);
    Build(7, CVector(1, 0, 2.7), type, 1);
    ASSERT_NEAR(stair->m_dSlopeAngle, kPi / 2, 1e-12);
    stair->ApplyMainStringerCutback(left, right);
    const auto ends = Ends();
    // Indices 1 and 3 are the upper ends of the left and right stringers.
    EXPECT_EQ(ends[1].first, 0);
    EXPECT_EQ(ends[3].first, 0);
    EXPECT_TRUE(ends[1].second.IsZero());
    if (type == 3) {
      // In floating point tan(pi/2) is about 1.6 x 10^16 rather than infinite, so the cut is some
      // 6 x 10^-18 m.
      EXPECT_NEAR(ends[0].first, 0.5 * stair->m_dDepthStringer / std::tan(kPi / 2), 1e-15);
    }
    EXPECT_TRUE(qztest::Volume(*left) > 0);
  }
}

TEST_F(StairCutTest, UndoRestoresTheCutbacksAndRedoRepeatsThem) {
  Build(6, CVector(3.5, 0, 2.7), 3);
  const auto before = Ends();
  // The history step opens after Build, so one Undo takes back the cutbacks and leaves the
  // stringers in place to compare.
  model->SetHistoryStart();
  stair->ApplyMainStringerCutback(left, right);
  model->SetHistoryEnd();
  const auto cut = Ends();
  // Makes sure there was a cut at all; otherwise the comparisons after Undo and Redo would pass
  // without showing anything.
  ASSERT_NE(cut, before);
  qztest::Undo(*model);
  EXPECT_EQ(Ends(), before);
  qztest::Redo(*model);
  EXPECT_EQ(Ends(), cut);
}

// ---------------------------------------------------------------------------
// Moves, turns and copies

TEST_F(StairDerivationTest, MoveMovesThePointsAndEveryChildAndDerivesAgain) {
  CQzEttCompStair* s = Stair(6, CVector(), CVector(3, 0, 2.7));
  s->ResetPosInfo();
  CQzEttOsnapNode* node = s->InsertOsnapNode(0, CVector(1, 0, 1));
  ASSERT_NE(node, nullptr);
  const CVector flightEnd = s->m_vFlightEnd;
  // Changed without a derivation, so the new nosing can only show if Move derives again: the
  // flight end goes from 2.5 to 3 - 1 = 2. Being relative to the bottom point, it doesn't take
  // part in the move itself.
  s->m_stStairType1.landing_length = 1000;
  s->Move(CVector(1, 0, 0));
  ExpectNear(s->m_vSttPoint, CVector(1, 0, 0), "start");
  ExpectNear(s->m_vLocalOrigin, CVector(1, 0, 0), "origin");
  ExpectNear(s->m_vEndPoint, CVector(4, 0, 2.7), "end");
  // The node was at (1, 0, 1); a second shift by the derivation or by the child list would put it
  // at 3.
  ExpectNear(node->m_vecPoint, CVector(2, 0, 1), "child moved once");
  ExpectNear(s->m_vFlightEnd, flightEnd - CVector(0.5, 0, 0), "derived again");
}

TEST_F(StairDerivationTest, RotateTurnsThePointsAndChildrenAndModeOnePinsTheEndPoint) {
  CQzEttCompStair* s = Stair(6, CVector(1, 0, 0), CVector(4, 0, 2.7));
  s->ResetPosInfo();
  CQzEttOsnapNode* node = s->InsertOsnapNode(0, CVector(1, 0, 1));
  // The cosine and sine of the angle, here a quarter turn to the left about +Z.
  const CDPoint quarter(0, 1);
  s->Rotate(CVector(1, 0, 0), CVector(0, 0, 1), quarter);
  ExpectNear(s->m_vDirX, CVector(0, 1, 0), "X turned");
  // The end is 3 m along X from the centre and swings to 3 m along Y: (4, 0, 2.7) becomes (1, 3,
  // 2.7).
  ExpectNear(s->m_vEndPoint, CVector(1, 3, 2.7), "end turned");
  ExpectNear(node->m_vecPoint, CVector(1, 1, 1), "child turned once");

  s->m_stStairType3.reference_mode = 1;
  // The start point is the centre and stays put. Mode 1 then sets the direction back to +X and
  // rebuilds the end from the record: 1 + 3 + 0.5 = 4.5.
  s->Rotate(CVector(1, 0, 0), CVector(0, 0, 1), quarter);
  ExpectNear(s->m_vDirX, CVector(1, 0, 0), "mode 1 keeps +X");
  ExpectNear(s->m_vEndPoint, CVector(4.5, 0, 2.7), "end point back along +X");
}

TEST_F(StairDerivationTest, CopiesHaveTheRecordsNamesAndCopiedChildren) {
  CQzEttCompStair* s = Stair(6, CVector(), CVector(3, 0, 2.7));
  s->m_bLoadedFromFile = 1;  // keeps its own records through the copy's refresh
  s->m_stStairType1.stair_width = 800;
  s->ResetPosInfo();
  s->InsertOsnapNode(0, CVector(1, 0, 1));
  const int entities = model->m_mapEtt.GetCount();

  // Copy(0) gives a stair that is not in the model, so the test has to own and delete it. Copy(1)
  // enters its copy in the model, and the test must not delete that one.
  std::unique_ptr<CQzEntityObj> loose(s->Copy(0));
  auto* free = dynamic_cast<CQzEttCompStair*>(loose.get());
  ASSERT_NE(free, nullptr);
  EXPECT_EQ(model->GetEtt(free->m_nHandle), nullptr);
  auto* copy = dynamic_cast<CQzEttCompStair*>(s->Copy(1));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(model->GetEtt(copy->m_nHandle), copy);
  EXPECT_EQ(copy->m_stStairType1.stair_width, 800);
  // Compares the whole record byte by byte, so a field added to it later is covered as well.
  EXPECT_EQ(std::memcmp(&copy->m_stStairConn1, &s->m_stStairConn1, sizeof s->m_stStairConn1), 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(copy->m_sSectionName[i], s->m_sSectionName[i]);
  ASSERT_EQ(copy->GetEntityCount(), 1);
  EXPECT_NE(copy->GetEntityList().GetHead(), s->GetEntityList().GetHead()) << "a copy of the child";
  // More than one new entity: the copied stair and at least its copied child.
  EXPECT_GT(model->m_mapEtt.GetCount(), entities + 1);
  ExpectNear(copy->m_vWidth, CVector(0, -0.8, 0), "derived");
  // Changing and deriving the copy must leave the source's 0.8 m width alone, which shows that the
  // two share neither records nor derived data.
  copy->m_stStairType1.stair_width = 500;
  copy->ResetPosInfo();
  ExpectNear(s->m_vWidth, CVector(0, -0.8, 0), "the source's own");
}

}  // namespace
