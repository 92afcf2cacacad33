// The member's fire-proofing: when it is installed, its mark, the four
// covering kinds of the outline, the set-backs as drawn (clamped) and as
// taken off (raw), the protected length, and vertical members.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame/entity/FireProofing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "support/ExpectVector.h"
#include "support/MemberSections.h"

namespace {

using qztest::ExpectNear;
using qztest::HShape;
using qztest::Place;

// Builds a member with a covering, places it, and compares the stored outlines and the computed
// lengths with values worked out by hand. The shared struct fills in the covering before the
// placement builds the outlines, so a test that later changes cutbacks or set-backs must rebuild
// before it reads an outline. Quantities are worked out from the fields when asked and need no
// rebuild. For a member along +x, section x runs along -y and section y along +z, and the expected
// vertices are written that way.
const double kEps = 1e-12;

// A member of the H shape along +x from the origin, protected by covering
// kind kind and set-back kind setback, thickness t.
struct Protected {
  Protected(double length, int kind, int setback, double t = 0.05) {
    e.m_pFireProofing = new CFireProofing;
    e.m_pFireProofing->m_nType = kind;
    e.m_pFireProofing->m_nSetbackMode = setback;
    e.m_pFireProofing->m_dThickness = t;
    // Placed last, because this builds the outlines from the covering fields above and tests read
    // them straight after construction.
    Place(e, CVector(0, 0, 0), CVector(length, 0, 0), &h.section);
  }
  void Rebuild() { e.CreateSection3D(); }
  // Declared before the member, so the section it points to is destroyed after it.
  HShape h;
  CQzEttElement e{1, CVector(), CVector()};
};

TEST(ElementFireProofingTest, OnlyHMembersWithACoveringKindAreInstalled) {
  Protected none(6, 0, 0);
  EXPECT_FALSE(none.e.IsInstallFireProofing());
  EXPECT_EQ(none.e.m_vArrSectionFPStt.GetSize(), 0);
  EXPECT_EQ(none.e.m_vArrSectionFPEnd.GetSize(), 0);
  // With set-back kind 0 each raw set-back is the whole length: the start lands at x = 6 and the
  // end at x = 0, so the distance is still 6.
  EXPECT_NEAR(none.e.GetLengthFP(), 6.0, kEps) << "no set-back kind: the ends swapped, still 6 apart";

  Protected channel(6, 1, 0);
  CQzSection c;
  qztest::SetSection(c, SECTION_C1, 0.3, 0.1, 0.01, 0.008);
  // Swapped without a rebuild: the answer must come from the section held at the time of the call.
  channel.e.m_pSection = &c;
  EXPECT_FALSE(channel.e.IsInstallFireProofing());

  Protected h(6, 1, 0);
  EXPECT_TRUE(h.e.IsInstallFireProofing());
  EXPECT_EQ(h.e.GetSectionFPVertexArr(TRUE).GetSize(), 13);
  // No covering object at all gives length 0, unlike the covering of kind 0 above, which still
  // reports 6.
  CQzEttElement bare(2, CVector(0, 0, 0), CVector(6, 0, 0));
  EXPECT_FALSE(bare.IsInstallFireProofing());
  EXPECT_EQ(bare.GetLengthFP(), 0.0);
  EXPECT_EQ(bare.GetLengthSetBackFP(TRUE), 0.0);
  EXPECT_EQ(bare.GetStringMarkFireProofing(), "");
}

TEST(ElementFireProofingTest, TheMarkFollowsTheCoveringKind) {
  // Indexed by covering kind. Kinds 5 and 6 lie past the known ones and must give an empty mark.
  const char* marks[] = {"", "[F]", "(F)", "[F]", "(F)", "", ""};
  for (int kind = 0; kind < 7; ++kind) {
    Protected p(6, kind, 0);
    EXPECT_EQ(p.e.GetStringMarkFireProofing(), marks[kind]) << "kind " << kind;
  }
}

TEST(ElementFireProofingTest, TheOutlineCoversTheContourOrTheBoxOnFourOrThreeSides) {
  // B, D and tw are halved here but tf is the full flange thickness. With half sizes 0.1 and 0.2,
  // vertex 0 of the covering is at (0.15, -0.25).
  const double B = HShape::B / 2, D = HShape::D / 2, tf = HShape::tf, tw = HShape::tw / 2, t = 0.05;
  // Section coordinates of the covered outline, vertex by vertex.
  const CVector contour[13] = {{B + t, -D - t, 0},           {-B - t, -D - t, 0},          {-B - t, -D + tf + t, 0},
                               {-tw - t, -D + tf + t, 0},   {-tw - t, D - tf - t, 0},    {-B - t, D - tf - t, 0},
                               {-B - t, D + t, 0},          {B + t, D + t, 0},           {B + t, D - tf - t, 0},
                               {tw + t, D - tf - t, 0},     {tw + t, -D + tf + t, 0},    {B + t, -D + tf + t, 0},
                               {B + t, -D - t, 0}};
  for (int kind = 1; kind <= 4; ++kind) {
    SCOPED_TRACE("covering kind " + std::to_string(kind));
    CVector want[13];
    for (int i = 0; i < 13; ++i) want[i] = contour[i];
    if (kind == 2 || kind == 4) {  // the top face is left open
      want[6].y = D;
      want[7].y = D;
    }
    if (kind == 3 || kind == 4) {  // the web recesses are closed
      // The web vertices collapse onto their flange neighbours instead of being dropped, so the
      // outline keeps 13 points and vertex i means the same for each kind.
      want[4] = want[5];
      want[3] = want[2];
      want[9] = want[8];
      want[10] = want[11];
    }
    Protected p(6, kind, 0, t);
    ASSERT_EQ(p.e.m_vArrSectionFPStt.GetSize(), 13);
    for (int i = 0; i < 13; ++i) {
      SCOPED_TRACE("vertex " + std::to_string(i));
      ExpectNear(p.e.m_vArrSectionFPStt.GetAt(i), CVector(0, -want[i].x, want[i].y));
      ExpectNear(p.e.m_vArrSectionFPEnd.GetAt(i), CVector(6, -want[i].x, want[i].y));
    }
  }
}

TEST(ElementFireProofingTest, ThicknessZeroCoversTheSectionOutlineExactly) {
  Protected p(6, 1, 0, 0.0);
  for (int i = 0; i < 13; ++i) {
    ExpectNear(p.e.m_vArrSectionFPStt.GetAt(i), p.e.m_vArrSectionStt.GetAt(i));
    ExpectNear(p.e.m_vArrSectionFPEnd.GetAt(i), p.e.m_vArrSectionEnd.GetAt(i));
  }
}

TEST(ElementFireProofingTest, TheOutlinesClampTheSetBacksWhileTheTakeOffKeepsThemRaw) {
  struct Case {
    const char* what;
    double length;
    int setback;
    double start, end, ratio;  // the stored set-back lengths and percentage
    double cutStart, cutEnd;   // the member's cutbacks
    // Measured inwards from the cut end and clamped: never below 0, and here at most 6 on 6 m for
    // kind 2 but half the length, 5 on 10 m, for kind 3.
    double drawnStart, drawnEnd;
    // Measured from the member's own ends without clamping, so it may be negative or longer than
    // the member.
    double rawStart, rawEnd;
    // The distance between the two raw positions, without sign. For -1 and 100 on 6 m they are x =
    // -1 and x = -94, which gives 93; for 80 % on 10 m they are 8 and 2, which gives 6.
    double protectedLength;
  } cases[] = {
      {"0x21, -1 and 100 on 6 m", 6, 2, -1, 100, 0, 0, 0, 0, 6, -1, 100, 93},
      {"0x31, 80 % on 10 m", 10, 3, 0, 0, 80, 0, 0, 5, 5, 8, 8, 6},
      {"0x31, 10 % on 5 m", 5, 3, 0, 0, 10, 0, 0, 0.5, 0.5, 0.5, 0.5, 4},
      {"0x31, a negative percentage", 5, 3, 0, 0, -10, 0, 0, 0, 0, -0.5, -0.5, 6},
      {"0x11, the cutbacks", 6, 1, 0, 0, 0, 0.5, 0.25, 0.5, 0.25, 0.5, 0.25, 5.25},
      {"0x01, none: the full length", 6, 0, 0, 0, 0, 0, 0, 0, 0, 6, 6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Protected p(c.length, 1, c.setback);
    p.e.m_pFireProofing->m_dSetbackLength1 = c.start;
    p.e.m_pFireProofing->m_dSetbackLength2 = c.end;
    p.e.m_pFireProofing->m_dSetbackRatio = c.ratio;
    p.e.m_CutbackStt.SetLength(c.cutStart);
    p.e.m_CutbackEnd.SetLength(c.cutEnd);
    // The constructor built the outlines before these values were set, so they must be built
    // again.
    p.Rebuild();
    // The outlines start at the cut ends; the set-backs move them inwards.
    EXPECT_NEAR(p.e.m_vArrSectionFPStt.GetAt(0).x, c.cutStart + c.drawnStart, kEps);
    EXPECT_NEAR(p.e.m_vArrSectionFPEnd.GetAt(5).x, c.length - c.cutEnd - c.drawnEnd, kEps);
    EXPECT_NEAR(p.e.GetLengthSetBackFP(TRUE), c.rawStart, kEps);
    EXPECT_NEAR(p.e.GetLengthSetBackFP(FALSE), c.rawEnd, kEps);
    // Unlike the drawn outline, this ignores the cut: with cutbacks as set-backs the outline
    // starts at 0.5 + 0.5 = 1, but this position is 0.5.
    ExpectNear(p.e.GetPosFP(TRUE), CVector(c.rawStart, 0, 0), kEps);
    ExpectNear(p.e.GetPosFP(FALSE), CVector(c.length - c.rawEnd, 0, 0), kEps);
    EXPECT_NEAR(p.e.GetLengthFP(), c.protectedLength, kEps);
  }
}

TEST(ElementFireProofingTest, QuantitiesOfTheCoveringUseTheProtectedLength) {
  Protected p(5, 3, 3);
  // 10 % of 5 is 0.5 at each end, which leaves the 4.0 used below.
  p.e.m_pFireProofing->m_dSetbackRatio = 10;
  const CQzSection& s = p.h.section;
  EXPECT_NEAR(p.e.GetVolume(1), 4.0 * s.GetArea(3, 0.05), kEps);
  EXPECT_NEAR(p.e.GetSurfaceArea(1), 4.0 * s.GetGirth(3, 0.05), kEps);
  // Without the flag the steel over the whole length.
  EXPECT_NEAR(p.e.GetVolume(0), 5.0 * s.GetArea(0, 0), kEps);
}

TEST(ElementFireProofingTest, AVerticalMembersCoveringStaysOnItsTurnedSteel) {
  HShape h;
  CQzEttManage model(0, 0);
  // The plan rotation in degrees, read through the model; set before the placement that uses it.
  model.m_dSetting8 = 30;
  CQzEttElement e(&model);
  e.m_pFireProofing = new CFireProofing;
  e.m_pFireProofing->m_nType = 1;
  e.m_pFireProofing->m_dThickness = 0.05;
  Place(e, CVector(2, 3, 0), CVector(2, 3, 4), &h.section);
  // The steel's flange and web directions, turned by 30 degrees.
  const CVector flange(std::cos(M_PI / 6), std::sin(M_PI / 6), 0);
  const CVector web(-std::sin(M_PI / 6), std::cos(M_PI / 6), 0);
  ExpectNear(e.GetDirectionFlange(), flange);
  ExpectNear(e.GetDirectionWeb(), web);
  // Vertex 0 is the bottom flange's right tip: out along both by t.
  for (BOOL start : {TRUE, FALSE}) {
    const CVector steel = e.GetSectionVertexArr(start).GetAt(0);
    // The covering must be offset along the turned axes, not the global ones: for 30 degrees the
    // shift is about (0.0683, -0.0183, 0).
    ExpectNear(e.GetSectionFPVertexArr(start).GetAt(0), steel + flange * 0.05 - web * 0.05);
  }
}

}  // namespace
