// The clip-angle connection composed in the frame: the beam's cutback, the
// working point and axes, the clip members checked with Open CASCADE, the
// bolt groups by their model points, the other clips and supports, and undo
// and redo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/component/QzEttBolts.h"
#include "frame/plate/QzEttPlate.h"
#include "support/ClipAngleFixture.h"
#include "support/HistoryReplay.h"
#include "support/ModelFingerprint.h"

namespace {

using qztest::ClipAngleTest;
using qztest::Volume;

// Lengths are in metres: an H-300 section has a depth of 0.3. The same tolerance serves points and
// unit direction vectors.
constexpr double kTol = 1e-9;

// Measures the distance between the two points, so the tolerance covers all three coordinates
// together. It returns a bare bool, which is why point checks stream Text beside it to show the
// value on failure.
bool Near(const CVector& a, const CVector& b, double tol = kTol) { return (a - b).GetLength() < tol; }

// std::to_string prints six decimals, so a point that misses by less than 1e-6 fails against kTol
// and still prints like the expected one.
std::string Text(const CVector& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Adds reading of child entities and bolt positions to the fixture. Expected points are written
// along the beam (d), across its web (n) and up (z), so the numbers can be derived from plate
// thicknesses and leg widths whatever the frame's orientation.
class ClipAngleCompose : public ClipAngleTest {
 protected:
  // Finds the connection's children of class T that carry the mark; a null mark takes the children
  // whatever their mark, as the copy test does. Several children can share a mark, so callers
  // check the size before they index.
  template <class T>
  std::vector<T*> Of(const CQzEttComponent& c, const char* mark) const {
    return qztest::Children<T>(*model, c, mark);
  }
  // The group's positions in (d, n, z).
  std::vector<CVector> LocalPositions(const CQzEttBolts& b) const {
    std::vector<CVector> out;
    for (INT_PTR i = 0; i < b.m_arrPosBolt.GetSize(); ++i) out.push_back(Local(b.m_arrPosBolt.GetAt(i)));
    return out;
  }
  // Compares index by index, so the order in which the bolts are laid out is part of what is
  // checked. A wrong count ends only this helper and not the calling test, and it keeps the loop
  // from reading past the end of the positions.
  void ExpectPositions(const CQzEttBolts& b, const std::vector<CVector>& want) const {
    const std::vector<CVector> got = LocalPositions(b);
    ASSERT_EQ(got.size(), want.size()) << b.GetEntityMark();
    for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(Near(got[i], want[i], 1e-9)) << i << " " << Text(got[i]);
  }
};

TEST_F(ClipAngleCompose, DefaultsOnAColumnWeb) {
  // The volume and the outline must be read before Placed, because composing shortens the beam
  // itself.
  const double beamVolume = Volume(*beam);
  const CVectorArray outline = beam->GetSectionVertexArr(TRUE);
  CQzEttCompClipBase* c = Placed(column, beam);
  // Half the column's 0.010 web: the beam's axis starts on the column axis and its end moves back
  // to the web's face.
  EXPECT_NEAR(beam->GetLengthCutback(TRUE), 0.005, 1e-15);
  EXPECT_TRUE(Near(beam->GetOvCutback(TRUE), d));
  // The cut is square to the beam, so the lost volume is the section area times the cutback.
  EXPECT_NEAR(beamVolume - Volume(*beam), qztest::Area(outline) * 0.005, 1e-9);
  EXPECT_TRUE(Near(Local(c->GetWorkingPoint()), CVector(0.005, 0, 3.85))) << Text(Local(c->GetWorkingPoint()));
  EXPECT_TRUE(Near(c->m_vDirPlate, CVector(0, 0, 1)));
  EXPECT_TRUE(Near(c->m_vDirMember, d));

  const auto clips = Of<CQzEttElement>(*c, "CLIP_BASE_NEAR");
  ASSERT_EQ(clips.size(), 1u);
  CQzEttElement& clip = *clips[0];
  EXPECT_EQ(clip.GetSection(), angle);
  // The clip's axis is the centre of its section: 0.005 + 0.15 / 2 = 0.08 along the beam and
  // 0.00325 + 0.1 / 2 = 0.05325 from the middle of the beam web. Either end may be the start, so
  // the two checks below fix the middle height and the length without regard to direction.
  EXPECT_TRUE(Near(clip.GetPosStt(FALSE, FALSE), At(0.08, -0.05325, 3.775)) ||
              Near(clip.GetPosStt(FALSE, FALSE), At(0.08, -0.05325, 3.925)));
  EXPECT_NEAR(clip.GetPosStt(FALSE, FALSE).z + clip.GetPosEnd(FALSE, FALSE).z, 2 * 3.85, 1e-12);
  EXPECT_NEAR(std::fabs(clip.GetPosStt(FALSE, FALSE).z - clip.GetPosEnd(FALSE, FALSE).z), 0.15, 1e-12);
  // The area of two plain rectangles without fillets: (0.15 + 0.1 - 0.009) * 0.009 = 0.002169.
  EXPECT_NEAR(Volume(clip), 0.002169 * 0.15, 1e-10);
  // The member builder centres the section's box on the axis and lays the
  // angle's first dimension along the second axis of the user coordinate
  // system (N for the far clip), its second dimension along the first (D).
  const qztest::Bounds box = qztest::BoxOf(clip);
  const CVector lo = Local(box.low), hi = Local(box.high);
  // The box corners are turned into local axes first, which can swap low and high on an axis; fmin
  // and fmax put them back in order.
  EXPECT_NEAR(std::fmin(lo.x, hi.x), 0.08 - 0.05, 1e-6);
  EXPECT_NEAR(std::fmax(lo.x, hi.x), 0.08 + 0.05, 1e-6);
  EXPECT_NEAR(std::fmax(-lo.y, -hi.y) - std::fmin(-lo.y, -hi.y), 0.15, 1e-6) << "N = -n";
  EXPECT_NEAR((-lo.y - hi.y) / 2, 0.05325, 1e-4);

  const auto flange = Of<CQzEttBolts>(*c, "CLIP_BASE_FLANGE_BOLT");
  const auto web = Of<CQzEttBolts>(*c, "CLIP_BASE_WEB_BOLT");
  ASSERT_EQ(flange.size(), 1u);
  ASSERT_EQ(web.size(), 1u);
  // (d, n, z) with N = -n.
  ExpectPositions(*flange[0], {CVector(0.014, -0.02325, 3.895),
                               CVector(0.014, -0.02325, 3.805), CVector(0.014, -0.08325, 3.895),
                               CVector(0.014, -0.08325, 3.805)});
  EXPECT_TRUE(Near(flange[0]->m_vecNormal, d));
  // The grip is the clip leg and the column web, 0.009 + 0.010. The bolt length on the next line
  // is 0.02 more, as it is for the web group below.
  EXPECT_NEAR(flange[0]->m_dLengthNut, 0.019, 1e-15);
  EXPECT_NEAR(flange[0]->m_dLengthBolt, 0.039, 1e-15);
  EXPECT_NEAR(flange[0]->GetDiaBolt(), 0.022, 1e-15);
  // Along the beam the bolts lie 0.03 and 0.12 from the column web's face at 0.005. Across, they
  // start on the leg's outer face, 0.00325 + 0.009 = 0.01225.
  ExpectPositions(*web[0], {CVector(0.125, -0.01225, 3.895), CVector(0.125, -0.01225, 3.805),
                            CVector(0.035, -0.01225, 3.895), CVector(0.035, -0.01225, 3.805)});
  EXPECT_TRUE(Near(web[0]->m_vecNormal, n * -1.0));
  // Clip leg and beam web: 0.009 + 0.0065.
  EXPECT_NEAR(web[0]->m_dLengthNut, 0.0155, 1e-15);
  EXPECT_NEAR(web[0]->m_dLengthBolt, 0.0355, 1e-15);
  // The nut ends on the far face of the column web and of the beam web.
  for (const CVector& p : LocalPositions(*flange[0])) EXPECT_NEAR(p.x - 0.019, -0.005, 1e-12);
  for (const CVector& p : LocalPositions(*web[0])) EXPECT_NEAR(-p.y - 0.0155, -0.00325, 1e-12);
  EXPECT_EQ(c->CheckValidStatus(), 1);
  CString mark;
  mark.Format("CBLT_%d", static_cast<int>(c->m_nIndex));
  EXPECT_EQ(c->m_stMTOInfo.m_sMark, mark);
}

}  // namespace

namespace {

// A row is a pair of a count (x) and a spacing (y). The first spacing runs from the edge and the
// later ones from the bolt before, so {0.03, 0.09} puts bolts at 0.03 and 0.12.
void ExpectRows(const CDPointArray& rows, const std::vector<double>& spacings, const char* what) {
  ASSERT_EQ(rows.GetSize(), static_cast<INT_PTR>(spacings.size())) << what;
  for (size_t i = 0; i < spacings.size(); ++i) {
    EXPECT_EQ(rows.GetAt(i).x, 1.0) << what;
    EXPECT_NEAR(rows.GetAt(i).y, spacings[i], 1e-15) << what << " " << i;
  }
}

// Each arrangement spans the leg its bolts pass through: 0.2 and 0.8 of the
// leg's width across, of the clip's length along.
TEST_F(ClipAngleCompose, DefaultArrangementsFollowTheirLegs) {
  // Defaulted does not compose, so these are the values the defaults alone give; the other tests
  // change them before they call ComposeComponent.
  CQzEttCompClipBase* c = Defaulted(column, beam);
  EXPECT_EQ(c->GetSecAtWeb(), angle);
  EXPECT_EQ(c->GetSecAtFlange(), angle);
  EXPECT_EQ(c->IsConnectedAtSttSubElm(), TRUE);
  EXPECT_EQ(c->IsFarMid(), 1);
  // Only the far clip is on by default. Tests that want another clip alone must switch the far one
  // off.
  EXPECT_EQ(c->IsNearMid() + c->IsTopMid() + c->IsBottomMid(), 0);
  EXPECT_EQ(c->GetLengthClipWeb(), 0.15);
  EXPECT_EQ(c->GetLengthClipFlange(), 0.15);
  EXPECT_EQ(c->m_dDiaBolt, 0.022);
  EXPECT_EQ(c->m_dBoltDiaAtWeb, 0.022);
  EXPECT_EQ(c->IsFixType(), TRUE);
  // Across the 0.1 leg, 0.2 and 0.8 of the width are 0.02 and 0.08, stored as 0.02 and a further
  // 0.06. For 0.15 they are 0.03 and 0.12, stored as 0.03 and 0.09.
  ExpectRows(c->m_arrBoltHorzFlangeAtWeb, {0.02, 0.06}, "flange at web, across");
  ExpectRows(c->m_arrBoltVertFlangeAtWeb, {0.03, 0.09}, "flange at web, along");
  ExpectRows(c->m_arrBoltHorzWebAtWeb, {0.03, 0.09}, "web at web, across");
  ExpectRows(c->m_arrBoltVertWebAtWeb, {0.03, 0.09}, "web at web, along");
  ExpectRows(c->m_arrBoltArrangeX, {0.03, 0.09}, "flange at flange, across the leg against the support");
  ExpectRows(c->m_arrBoltArrangeY, {0.03, 0.09}, "flange at flange, along");
  ExpectRows(c->m_arrBoltHorzWebAtFlange, {0.02, 0.06}, "web at flange, across the leg on the flange");
  ExpectRows(c->m_arrBoltVertWebAtFlange, {0.03, 0.09}, "web at flange, along");
}

// Only the outer ring of a grid is bolted.
TEST_F(ClipAngleCompose, AGridKeepsItsOuterRing) {
  struct Case {
    std::vector<double> across, along;
    INT_PTR bolts;
  };
  // Three by three gives nine points less the centre. With only two rows in one direction each
  // point lies on the ring, so both six-point grids stay whole.
  for (const Case& k : {Case{{0.03, 0.045, 0.045}, {0.03, 0.045, 0.045}, 8}, Case{{0.03, 0.09}, {0.02, 0.04, 0.04}, 6},
                        Case{{0.03, 0.03, 0.03}, {0.03, 0.09}, 6}}) {
    CQzEttCompClipBase* c = Defaulted(column, beam);
    CDPointArray across, along;
    for (double s : k.across) across.Add(CDPoint(1, s));
    for (double s : k.along) along.Add(CDPoint(1, s));
    // The lists must be replaced after the defaults have filled them and before composing, which
    // reads them to place the bolts.
    c->SetArrBoltHorzWebAtWeb(across);
    c->SetArrBoltVertWebAtWeb(along);
    c->ComposeComponent();
    const auto web = Of<CQzEttBolts>(*c, "CLIP_BASE_WEB_BOLT");
    ASSERT_EQ(web.size(), 1u);
    EXPECT_EQ(web[0]->m_arrPosBolt.GetSize(), k.bolts);
    if (k.bolts == 8) {
      for (const CVector& p : LocalPositions(*web[0])) {
        // The middle of the grid is 0.03 + 0.045 = 0.075 from both edges, which gives 0.005 +
        // 0.075 = 0.08 along the beam and 3.85 in height.
        EXPECT_FALSE(Near(p, CVector(0.155 - 0.075, -0.01225, 3.925 - 0.075))) << "the centre is skipped";
      }
    }
    // Takes this case's connection out of the model before the next case makes its own between the
    // same column and beam.
    model->DeleteEtt(c, 1, 0, 1);
  }
}

// The section is looked up by its exact catalogue name.
class ClipAngleWithoutSection : public ClipAngleCompose {
 protected:
  // GoogleTest runs SetUp after the constructor, so the flag is already in place when the frame is
  // set up.
  ClipAngleWithoutSection() { withAngle = false; }
};

TEST_F(ClipAngleWithoutSection, NoSectionNoArrangementNoClip) {
  // An angle with the same leg sizes is in the model, but under a name the lookup does not accept,
  // so both section getters stay null.
  model->AddSection("L-150X100X9", SECTION_L1, 0.1, 0.15, 0.009, 0.009);
  CQzEttCompClipBase* c = Placed(column, beam);
  EXPECT_EQ(c->GetSecAtWeb(), nullptr);
  EXPECT_EQ(c->GetSecAtFlange(), nullptr);
  EXPECT_EQ(c->m_arrBoltArrangeX.GetSize() + c->m_arrBoltHorzWebAtWeb.GetSize() + c->m_arrBoltVertFlangeAtWeb.GetSize(),
            0);
  EXPECT_EQ(c->GetEntityCount(), 0);
  // A connection that built no clip and no bolts still reports the same status as a complete one.
  EXPECT_EQ(c->CheckValidStatus(), 1);
  EXPECT_NEAR(beam->GetLengthCutback(TRUE), 0.005, 1e-15) << "the cutback is made";
}

// An equal angle of 0.1 x 0.1 x 0.01.
TEST_F(ClipAngleCompose, AnEqualAngleBoltsItsLegs) {
  // The section is changed before Placed because the default arrangements are worked out from its
  // legs. The leg along the beam shrinks from 0.15 to 0.1, so its bolts move to 0.02 and 0.08:
  // 0.025 and 0.085 from the column axis.
  angle->JW1 = 0.1;
  angle->JW3 = angle->JW4 = 0.01;
  CQzEttCompClipBase* c = Placed(column, beam);
  const auto flange = Of<CQzEttBolts>(*c, "CLIP_BASE_FLANGE_BOLT");
  const auto web = Of<CQzEttBolts>(*c, "CLIP_BASE_WEB_BOLT");
  ASSERT_EQ(flange.size(), 1u);
  ASSERT_EQ(web.size(), 1u);
  ExpectPositions(*flange[0], {CVector(0.015, -0.02325, 3.895), CVector(0.015, -0.02325, 3.805),
                               CVector(0.015, -0.08325, 3.895), CVector(0.015, -0.08325, 3.805)});
  ExpectPositions(*web[0], {CVector(0.085, -0.01325, 3.895), CVector(0.085, -0.01325, 3.805),
                            CVector(0.025, -0.01325, 3.895), CVector(0.025, -0.01325, 3.805)});
  // The thicker leg and the beam web: 0.01 + 0.0065.
  EXPECT_NEAR(web[0]->m_dLengthNut, 0.0165, 1e-15);
}

TEST_F(ClipAngleCompose, FarAndNearClips) {
  CQzEttCompClipBase* c = Defaulted(column, beam);
  c->SetIsNearMid(1);
  c->ComposeComponent();
  // Both clips carry the same mark, so only their order tells them apart: the far one first, the
  // near one second.
  EXPECT_EQ(Of<CQzEttElement>(*c, "CLIP_BASE_NEAR").size(), 2u);
  const auto flange = Of<CQzEttBolts>(*c, "CLIP_BASE_FLANGE_BOLT");
  const auto web = Of<CQzEttBolts>(*c, "CLIP_BASE_WEB_BOLT");
  ASSERT_EQ(flange.size(), 2u);
  ASSERT_EQ(web.size(), 1u) << "the near clip has no web-leg group";
  // One group goes through both clips and the beam web between them, so the grip counts the leg's
  // thickness twice: 0.0245.
  EXPECT_NEAR(web[0]->m_dLengthNut, 0.0065 + 2 * 0.009, 1e-15);
  EXPECT_NEAR(web[0]->m_dLengthBolt, 0.0445, 1e-15);
  // The near group mirrors the far one about the beam web, but its rows run upward from the clip's
  // lower end at 3.775 where the far ones run downward.
  ExpectPositions(*flange[1], {CVector(0.014, 0.02325, 3.805), CVector(0.014, 0.02325, 3.895),
                               CVector(0.014, 0.08325, 3.805), CVector(0.014, 0.08325, 3.895)});
  EXPECT_TRUE(Near(flange[1]->m_vecNormal, d));
  const auto clips = Of<CQzEttElement>(*c, "CLIP_BASE_NEAR");
  EXPECT_TRUE(Near(Local(clips[1]->GetPosStt(FALSE, FALSE)), CVector(0.08, 0.05325, 3.775)));
  // Alone, the near clip has its web-leg group on the other side of the web.
  CQzEttCompClipBase* alone = Defaulted(column, Beam(At(0, 0, 2.5), At(5, 0, 2.5)));
  alone->SetIsFarMid(0);
  alone->SetIsNearMid(1);
  alone->ComposeComponent();
  const auto nearWeb = Of<CQzEttBolts>(*alone, "CLIP_BASE_WEB_BOLT");
  ASSERT_EQ(nearWeb.size(), 1u);
  EXPECT_TRUE(Near(nearWeb[0]->m_vecNormal, n));
  EXPECT_NEAR(nearWeb[0]->m_dLengthNut, 0.0155, 1e-15);
  ExpectPositions(*nearWeb[0], {CVector(0.125, 0.01225, 2.425 + 0.03), CVector(0.125, 0.01225, 2.425 + 0.12),
                                CVector(0.035, 0.01225, 2.425 + 0.03), CVector(0.035, 0.01225, 2.425 + 0.12)});
}

TEST_F(ClipAngleCompose, TopAndBottomClips) {
  CQzEttCompClipBase* c = Defaulted(column, beam);
  c->SetIsFarMid(0);
  c->SetIsTopMid(1);
  c->SetIsBottomMid(1);
  c->ComposeComponent();
  const auto top = Of<CQzEttElement>(*c, "CLIP_BASE_TOP");
  const auto bottom = Of<CQzEttElement>(*c, "CLIP_BASE_BOTTOM");
  ASSERT_EQ(top.size(), 1u);
  ASSERT_EQ(bottom.size(), 1u);
  // The top flange is at 3.85 + 0.15 = 4.0, and half of the 0.15 leg puts the axis at 4.075. Along
  // the beam the centre is 0.005 + 0.1 / 2 = 0.055; the start at 0.075 is half the clip's length
  // to one side of the web.
  EXPECT_TRUE(Near(Local(top[0]->GetPosStt(FALSE, FALSE)), CVector(0.055, 0.075, 4.075)));
  EXPECT_TRUE(Near(Local(bottom[0]->GetPosStt(FALSE, FALSE)), CVector(0.055, 0.075, 3.625)));
  // The bottom clip's box is the top one's mirrored about the beam's
  // mid-plane. The member builder does not mirror the section for the
  // reversed second axis: both clips keep their horizontal leg at the low
  // end of the leg against the column.
  const qztest::Bounds upper = qztest::BoxOf(*top[0]);
  const qztest::Bounds lower = qztest::BoxOf(*bottom[0]);
  EXPECT_NEAR(upper.low.z, 2 * 3.85 - lower.high.z, 1e-7);
  EXPECT_NEAR(upper.high.z, 2 * 3.85 - lower.low.z, 1e-7);
  // Taking each corner's own height away leaves the horizontal position, which must be the same
  // for both clips.
  EXPECT_TRUE(Near(upper.low - CVector(0, 0, upper.low.z), lower.low - CVector(0, 0, lower.low.z), 1e-7));
  EXPECT_NEAR(qztest::BoxOf(*top[0]).low.z, 4.0, 1e-7) << "on the top flange";
  EXPECT_NEAR(qztest::BoxOf(*bottom[0]).high.z, 3.7, 1e-7) << "under the bottom flange";

  const auto flange = Of<CQzEttBolts>(*c, "CLIP_BASE_FLANGE_BOLT");
  const auto web = Of<CQzEttBolts>(*c, "CLIP_BASE_WEB_BOLT");
  ASSERT_EQ(flange.size(), 2u);
  ASSERT_EQ(web.size(), 2u);
  // Web legs through the leg on the flange (0.1 long), axes +U and -U.
  ExpectPositions(*web[0], {CVector(0.085, 0.045, 4.009), CVector(0.085, -0.045, 4.009),
                            CVector(0.025, 0.045, 4.009), CVector(0.025, -0.045, 4.009)});
  ExpectPositions(*web[1], {CVector(0.085, 0.045, 3.691), CVector(0.085, -0.045, 3.691),
                            CVector(0.025, 0.045, 3.691), CVector(0.025, -0.045, 3.691)});
  EXPECT_TRUE(Near(web[0]->m_vecNormal, kZ));
  EXPECT_TRUE(Near(web[1]->m_vecNormal, kZ * -1.0));
  // The clip leg and the beam flange, which are equally thick here.
  for (const CQzEttBolts* b : web) EXPECT_NEAR(b->m_dLengthNut, 0.009 + 0.009, 1e-15);
  // Flange legs within the leg against the column, 0.03 and 0.12 from its end.
  ExpectPositions(*flange[0], {CVector(0.014, 0.045, 4.039), CVector(0.014, -0.045, 4.039),
                               CVector(0.014, 0.045, 4.129), CVector(0.014, -0.045, 4.129)});
  ExpectPositions(*flange[1], {CVector(0.014, 0.045, 3.58), CVector(0.014, -0.045, 3.58),
                               CVector(0.014, 0.045, 3.67), CVector(0.014, -0.045, 3.67)});
}

TEST_F(ClipAngleCompose, ABeamConnectedAtItsEnd) {
  // The beam runs toward the column, so its end is the one that is joined. The member direction
  // must then be turned round to point away from the support, and the cutback goes to the end and
  // leaves the start at zero.
  CQzEttElement* reversed = Beam(At(5, 0, 2.5), At(0, 0, 2.5));
  CQzEttCompClipBase* c = Placed(column, reversed);
  EXPECT_EQ(c->IsConnectedAtSttSubElm(), FALSE);
  EXPECT_TRUE(Near(c->m_vDirMember, reversed->GetDirection(FALSE) * -1.0));
  EXPECT_NEAR(reversed->GetLengthCutback(FALSE), 0.005, 1e-15);
  EXPECT_EQ(reversed->GetLengthCutback(TRUE), 0.0);
  EXPECT_TRUE(Near(Local(c->GetWorkingPoint()), CVector(0.005, 0, 2.5)));
}

// The beam meets the column's flange: the cutback is half the column's
// depth and the flange-leg bolts grip the column flange.
TEST_F(ClipAngleCompose, ABeamOnTheSupportsFlange) {
  // The column's web direction leads out through its flange, so the beam meets the flange face 0.3
  // / 2 = 0.15 from the column axis.
  const CVector web = column->GetDirectionWeb();
  CQzEttElement* onFlange = Beam(CVector(0, 0, 2.5), web * 5 + CVector(0, 0, 2.5));
  CQzEttCompClipBase* c = Placed(column, onFlange);
  EXPECT_NEAR(onFlange->GetLengthCutback(TRUE), 0.15, 1e-15);
  const auto flange = Of<CQzEttBolts>(*c, "CLIP_BASE_FLANGE_BOLT");
  ASSERT_EQ(flange.size(), 1u);
  EXPECT_NEAR(flange[0]->m_dLengthNut, 0.009 + 0.015, 1e-15);
}

// A plate square to the beam, 0.3 beyond its end and 0.3 inside it.
TEST_F(ClipAngleCompose, APlateSupport) {
  for (double at : {0.7, 1.3}) {
    // The height moves with the plate's position, which keeps the second pass's beam clear of the
    // one the first pass left in the model.
    CQzEttElement* b = Beam(At(1, 0, 2.0 + at), At(5, 0, 2.0 + at));
    CVectorArray outline;
    for (const CVector& q : {CVector(-0.5, 0, 0), CVector(0.5, 0, 0), CVector(0.5, 0, 0.8), CVector(-0.5, 0, 0.8)}) {
      // The outline is 1.0 wide and 0.8 high and centred on the beam's axis, at 1.6 + 0.4 = 2.0
      // above the offset.
      outline.Add(At(at, q.x, 1.6 + at + q.z));
    }
    auto* plate = new CQzEttPlate(model.get());
    plate->SetArray(outline, 0.02, d * -1.0);
    plate->RegenVertex();
    model->AddEtt(plate, 0, 0);
    CQzEttCompClipBase* c = Placed(plate, b);
    EXPECT_EQ(c->IsConnectedAtSttSubElm(), TRUE);
    // The cutback is signed: the beam starts at 1, so a plate at 0.7 lengthens it by 0.3 and a
    // plate at 1.3 shortens it by 0.3.
    EXPECT_NEAR(b->GetLengthCutback(TRUE), at < 1 ? -0.3 : 0.3, 1e-12) << at;
    const auto flange = Of<CQzEttBolts>(*c, "CLIP_BASE_FLANGE_BOLT");
    ASSERT_EQ(flange.size(), 1u);
    // The clip leg and the whole plate: 0.009 + 0.02.
    EXPECT_NEAR(flange[0]->m_dLengthNut, 0.029, 1e-15);
    EXPECT_NEAR(flange[0]->m_dLengthBolt, 0.049, 1e-15);
  }
}

// A channel keeps the up vector the defaults give.
TEST_F(ClipAngleCompose, AChannelBeamKeepsItsUpVector) {
  CQzEttElement* channel =
      Beam(At(0, 0, 2.5), At(5, 0, 2.5), "C-300X90X10X15.5", SECTION_C1, 0.3, 0.09, 0.0155, 0.01);
  CQzEttCompClipBase* c = Placed(column, channel);
  // The H beam in the first test ends with (0, 0, 1) here; the channel keeps (0, 1, 0) and still
  // gets its clip.
  EXPECT_TRUE(Near(c->m_vDirPlate, CVector(0, 1, 0)));
  EXPECT_EQ(Of<CQzEttElement>(*c, "CLIP_BASE_NEAR").size(), 1u);
}

TEST_F(ClipAngleCompose, ACopyHasNoReferencesAndCopiesOfTheChildren) {
  CQzEttCompClipBase* c = Placed(column, beam);
  // Set after composing, so the flag changes but no top clip is built. The copy must carry the new
  // values and still have only the three existing children.
  c->SetIsTopMid(1);
  c->SetBoltArrangeWebAtFlange(7);
  const LONG entities = model->GetCountAllEtt();
  CQzEttCompClipBase* copy = c->Copy();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(model->GetEtt(copy->m_nHandle), copy);
  // The copy itself and its three children: the clip and the two bolt groups.
  EXPECT_EQ(model->GetCountAllEtt(), entities + 1 + 3);
  // The copy is tied to no support or beam, yet it keeps the section and the arrangements that
  // were worked out from them.
  for (int slot = 0; slot < CQzEttCompConnect::kReferenceCount; ++slot) EXPECT_EQ(copy->GetReferenceHandle(slot), -1);
  EXPECT_EQ(copy->GetSecAtWeb(), angle);
  EXPECT_EQ(copy->IsTopMid(), 1);
  EXPECT_EQ(copy->m_nBoltArrangeWebAtFlange, 7);
  ExpectRows(copy->m_arrBoltHorzFlangeAtWeb, {0.02, 0.06}, "copied list");
  std::vector<std::string> marks, copied;
  // The classes: a bolt group's copy does not take the entity part (its
  // mark among it).
  for (CQzEntityObj* e : Of<CQzEntityObj>(*c, nullptr)) marks.push_back(e->GetRuntimeClass()->m_lpszClassName);
  for (CQzEntityObj* e : Of<CQzEntityObj>(*copy, nullptr)) {
    copied.push_back(e->GetRuntimeClass()->m_lpszClassName);
    // Each copied child must name the copy as its parent and not the connection it came from.
    EXPECT_EQ(e->m_nParent, copy->m_nHandle);
  }
  EXPECT_EQ(copied, marks);
  EXPECT_EQ(static_cast<CQzEntityObj*>(c)->Copy(1), nullptr) << "the entity's copy makes nothing";
  EXPECT_EQ(model->GetCountAllEtt(), entities + 4);
}

// The connection's working point and axes stay as the composition set
// them; everything else comes back.
TEST_F(ClipAngleCompose, OneUndoTakesTheCompositionBack) {
  CQzEttCompClipBase* c = Defaulted(column, beam);
  // Leaves the connection itself out, since undo does not restore its working point and axes and
  // the comparison with the earlier state would fail on them.
  auto prints = [&] {
    qztest::ModelFingerprint out;
    for (const qztest::EntityFingerprint& f : qztest::Fingerprint(*model)) {
      if (f.handle != c->m_nHandle) out.push_back(f);
    }
    return out;
  };
  const qztest::ModelFingerprint before = prints();
  c->ComposeComponent();
  ASSERT_EQ(c->GetEntityCount(), 3);
  // This one includes the connection: undo and redo leave its working point and axes as composed,
  // so the whole model can be compared after the redo.
  const qztest::ModelFingerprint after = qztest::Fingerprint(*model);
  qztest::UndoReplay replay(*model);
  replay.Undo();
  EXPECT_EQ(beam->GetLengthCutback(TRUE), 0.0);
  EXPECT_EQ(c->GetEntityCount(), 0);
  EXPECT_EQ(prints(), before);
  replay.Redo();
  qztest::LinkReAdded(*model);
  EXPECT_EQ(qztest::Fingerprint(*model), after);
}

}  // namespace
