// The post-to-beam connection composed in the frame: the post's cutback,
// the working point and directions, the base plate, bolts, ribs and beam
// stiffeners checked with Open CASCADE and by their model points; a hanging
// post, a splice, channel and tube posts; undo and redo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/component/QzEttBolts.h"
#include "frame/plate/QzEttPlate.h"
#include "frame/plate/QzHole.h"
#include "support/HistoryReplay.h"
#include "support/ModelFingerprint.h"
#include "support/PostToBeamFixture.h"

namespace {

using qztest::Area;
using qztest::ExpectBox;
using qztest::PostToBeamTest;
using qztest::Volume;

// The sense counts: a direction and its opposite are 2 apart and fail. Tests that accept both have
// to ask twice.
bool Near(const CVector& a, const CVector& b, double tol = 1e-9) { return (a - b).GetLength() < tol; }

// Every solid valid, its volume its thickness times its working outline's
// area.
void ExpectPlateVolume(CQzEttPlate& plate) {
  // The outline is worked out anew before GetVertex reads it. Comparing the volume with the
  // outline's area also covers plates with sloped edges, where a bounding box says nothing about
  // the shape between its corners.
  plate.RegenVertex();
  EXPECT_NEAR(Volume(plate), plate.m_dThickness * Area(plate.GetVertex(1)), 1e-10);
}

// The pointers belong to the model's entities. They hold only as long as the composition they were
// taken from stands.
struct Parts {
  std::vector<CQzEttPlate*> plates;
  std::vector<CQzEttBolts*> bolts;
};

// The children in order: the first plate, the bolt group, then the other
// plates (ribs before beam stiffeners).
Parts PartsOf(const CQzEttManage& model, const CQzEttCompPostToBeam& c) {
  // Children are sorted by their dynamic type, keeping their order within each vector. A child of
  // another type would be dropped silently, which is why some tests check GetEntityCount as well.
  Parts p;
  for (CQzEntityObj* e : qztest::Children<CQzEntityObj>(model, c, nullptr)) {
    if (auto* plate = dynamic_cast<CQzEttPlate*>(e)) p.plates.push_back(plate);
    if (auto* bolts = dynamic_cast<CQzEttBolts*>(e)) p.bolts.push_back(bolts);
  }
  return p;
}

void ExpectBolts(const CQzEttBolts& b, const std::vector<CVector>& at, const CVector& axis, double grip) {
  // A wrong count ends this helper but not the calling test, and keeps the loop from reading past
  // the array.
  ASSERT_EQ(b.m_arrPosBolt.GetSize(), static_cast<INT_PTR>(at.size()));
  // Positions are compared in order, so the sequence in which the bolts are laid out is checked
  // too.
  for (size_t i = 0; i < at.size(); ++i) {
    EXPECT_TRUE(Near(b.m_arrPosBolt.GetAt(i), at[i])) << i << ": " << b.m_arrPosBolt.GetAt(i).x << " "
                                                      << b.m_arrPosBolt.GetAt(i).y << " " << b.m_arrPosBolt.GetAt(i).z;
  }
  EXPECT_TRUE(Near(b.m_vecNormal, axis));
  EXPECT_NEAR(b.m_dLengthNut, grip, 1e-12);
  EXPECT_EQ(b.m_strGrade, "HSB");
  EXPECT_EQ(b.GetEntityMark(), "");
}

TEST_F(PostToBeamTest, AHingedPostWithItsWebAlongTheBeam) {
  CQzEttElement* post = Post(kWebAlong);
  // The volume is taken before Placed, because composing shortens the post.
  const double postVolume = Volume(*post);
  CQzEttCompPostToBeam* c = Placed(beam, post);
  EXPECT_EQ(c->m_bPostAboveBeam, TRUE);
  EXPECT_NEAR(post->GetLengthCutback(TRUE), 0.016, 1e-15);
  // The lost volume is a slice of the post's section as thick as the base plate, 0.016.
  EXPECT_NEAR(Volume(*post), postVolume - Area(post->GetSectionVertexArr(TRUE)) * 0.016, 1e-9);
  // The working point lies on top of the base plate, 4.2 + 0.016, while the frame's vertex stays
  // on the beam's top face.
  EXPECT_TRUE(Near(c->GetWorkingPoint(), CVector(3, 0, 4.216)));
  EXPECT_TRUE(Near(c->GetVertexAtFrame(), CVector(3, 0, 4.2)));
  EXPECT_TRUE(Near(c->m_vDirPlate, CVector(0, -1, 0))) << "D1 across the beam";
  EXPECT_TRUE(Near(c->m_vDirMember, CVector(1, 0, 0))) << "D2 along it";

  const Parts p = PartsOf(*model, *c);
  ASSERT_EQ(c->GetEntityCount(), 6) << "plate, bolt group, four beam stiffeners, no ribs";
  ASSERT_EQ(p.plates.size(), 5u);
  ASSERT_EQ(p.bolts.size(), 1u);
  CQzEttPlate& plate = *p.plates[0];
  EXPECT_EQ(plate.GetEntityMark(), "PostToBeam_Plate");
  ExpectBox(plate, CVector(2.845, -0.155, 4.2), CVector(3.155, 0.155, 4.216));
  EXPECT_NEAR(Volume(plate), 0.31 * 0.31 * 0.016, 1e-10);
  EXPECT_EQ(plate.m_arrPlateHole.GetSize(), 0) << "the bolt-hole option is off";
  // The bolts start at the top of the base plate, 0.04 in from its edges at y = +-0.155. The grip
  // of 0.029 is the plate's 0.016 and the beam flange's 0.013.
  ExpectBolts(*p.bolts[0], {CVector(3, 0.115, 4.216), CVector(3, -0.115, 4.216)}, CVector(0, 0, 1), 0.029);
  EXPECT_NEAR(p.bolts[0]->m_arrPosBolt.GetAt(0).z - 0.029, 4.187, 1e-12) << "under the beam's top flange";
  EXPECT_DOUBLE_EQ(p.bolts[0]->GetDiaBolt(), 0.016);

  // k = +1 (u = +1, -1) on the side of D1, then k = -1 (u = +1, -1); under
  // the post flanges.
  const double xs[] = {2.93, 3.07, 2.93, 3.07};
  // D1 is (0, -1, 0) here, so the side k = +1 is the one of negative y and comes first.
  const double sides[] = {-1, -1, 1, 1};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    CQzEttPlate& s = *p.plates[1 + i];
    EXPECT_EQ(s.GetEntityMark(), "");
    EXPECT_NEAR(s.m_dThickness, 0.012, 1e-15);
    // The inner edge lies on the beam web's face, 0.004 off its axis. The height from 3.813 to
    // 4.187 is the clear 0.374 between the flanges.
    const double y0 = sides[i] > 0 ? 0.004 : -0.0715;
    const double y1 = sides[i] > 0 ? 0.0715 : -0.004;
    ExpectBox(s, CVector(xs[i] - 0.006, y0, 3.813), CVector(xs[i] + 0.006, y1, 4.187));
    ExpectPlateVolume(s);
  }
}

TEST_F(PostToBeamTest, AFixedPostGetsFourBoltsAndTwoRibs) {
  CQzEttCompPostToBeam* c = Placed(beam, Post(kWebAlong, false));
  const Parts p = PartsOf(*model, *c);
  ASSERT_EQ(p.plates.size(), 7u) << "plate, two ribs, four beam stiffeners";
  ASSERT_EQ(p.bolts.size(), 1u);
  // The order is by x first and then by y. The columns at 2.885 and 3.115 are 0.115 to either side
  // of the post's axis.
  ExpectBolts(*p.bolts[0],
              {CVector(2.885, 0.115, 4.216), CVector(2.885, -0.115, 4.216), CVector(3.115, 0.115, 4.216),
               CVector(3.115, -0.115, 4.216)},
              CVector(0, 0, 1), 0.029);
  // Across the post web (its faces at y = +-0.0035), on both sides.
  ExpectBox(*p.plates[1], CVector(2.994, 0.0035, 4.216), CVector(3.006, 0.155, 4.416));
  // The second rib mirrors the first across the post web and ends at the base plate's edge.
  ExpectBox(*p.plates[2], CVector(2.994, -0.155, 4.216), CVector(3.006, -0.0035, 4.416));
  for (int i = 1; i <= 2; ++i) {
    ExpectPlateVolume(*p.plates[i]);
    // 0.2 high at the web, 0.05 at the outer edge.
    CVectorArray top = p.plates[i]->GetVertex(1);
    // Starting from 0 makes the check below fail if no corner lies on the outer edge at all.
    double outerTop = 0;
    for (INT_PTR k = 0; k < top.GetSize(); ++k) {
      // Takes the higher of the corners at |y| = 0.155, which is the rib's upper one: 4.216 + 0.05
      // = 4.266.
      if (std::fabs(std::fabs(top.GetAt(k).y) - 0.155) < 1e-9) outerTop = std::max(outerTop, top.GetAt(k).z);
    }
    EXPECT_NEAR(outerTop, 4.266, 1e-9);
  }
  for (int i = 3; i < 7; ++i) {
    // The farther of the two y limits is the reach from the beam's axis, whichever side the plate
    // is on. Under a fixed post it is 0.091, against 0.0715 under the hinged one.
    const qztest::Bounds b = qztest::BoxOf(*p.plates[i]);
    EXPECT_NEAR(std::max(std::fabs(b.low.y), std::fabs(b.high.y)), 0.091, 1e-7) << i;
  }
}

// The edge case: the stiffener is wider than the flange away from the post
// and slopes out to its full extent 0.05 before the flange next to it.
TEST_F(PostToBeamTest, AWebAcrossTheBeamGetsTwoStiffenersInItsPlane) {
  CQzEttCompPostToBeam* c = Placed(beam, Post(kWebAcross));
  EXPECT_EQ(c->m_bWebAcrossBeam, TRUE);
  // Either sense will do for D1 and D2; what counts is that D1 now runs along the post web and D2
  // across it.
  EXPECT_TRUE(Near(c->m_vDirPlate, CVector(0, 1, 0)) || Near(c->m_vDirPlate, CVector(0, -1, 0)));
  EXPECT_TRUE(Near(c->m_vDirMember, CVector(1, 0, 0)) || Near(c->m_vDirMember, CVector(-1, 0, 0)));
  const Parts p = PartsOf(*model, *c);
  // This hinged post still gets ribs, unlike the hinged post with its web along the beam.
  ASSERT_EQ(p.plates.size(), 5u) << "plate, two ribs, two beam stiffeners";
  for (int i = 1; i <= 2; ++i) {
    // Ribs along D2, across the post web.
    const qztest::Bounds b = qztest::BoxOf(*p.plates[i]);
    EXPECT_NEAR(b.high.y - b.low.y, 0.012, 1e-7);
    // A rib runs from the post web's face, 0.0035 off the axis, to the plate's edge at 0.155.
    EXPECT_NEAR(b.high.x - b.low.x, 0.155 - 0.0035, 1e-7);
  }
  for (int i = 3; i <= 4; ++i) {
    SCOPED_TRACE(i);
    CQzEttPlate& s = *p.plates[i];
    const qztest::Bounds b = qztest::BoxOf(s);
    EXPECT_NEAR(b.low.x, 2.994, 1e-7);
    EXPECT_NEAR(b.high.x, 3.006, 1e-7);
    // The reach of 0.171 is more than the 0.096 at the lower flange, so the plate cannot be a
    // rectangle. The corners below pin down its slope.
    EXPECT_NEAR(std::max(std::fabs(b.low.y), std::fabs(b.high.y)), 0.171, 1e-7);
    ExpectPlateVolume(s);
    s.RegenVertex();
    const CVectorArray top = s.GetVertex(1);
    // The absolute y makes the same corners serve for the plates on both sides of the beam web.
    auto has = [&top](double y, double z) {
      for (INT_PTR k = 0; k < top.GetSize(); ++k) {
        if (std::fabs(std::fabs(top.GetAt(k).y) - y) < 1e-9 && std::fabs(top.GetAt(k).z - z) < 1e-9) return true;
      }
      return false;
    };
    EXPECT_TRUE(has(0.096, 3.813)) << "the slope starts at the flange outstand";
    // The clear depth is 0.374, so the slope ends 0.374 - 0.05 = 0.324 above the lower flange, at
    // z = 4.137. From there the edge runs straight up to 4.187.
    EXPECT_TRUE(has(0.171, 3.813 + 0.324)) << "and reaches b 0.05 before the flange next to the post";
    EXPECT_TRUE(has(0.171, 4.187));
  }
}

TEST_F(PostToBeamTest, AHangingPostIsCutAtItsUpperEndAndBoltedUnderTheBeam) {
  CQzEttElement* carrier =
      Member("H-300X150X6.5X9", SECTION_HB, 0.3, 0.15, 0.009, 0.0065, CVector(0, 3, 4), CVector(6, 3, 4));
  CQzEttElement* post = PostOf("H-250X250X9X14", SECTION_HB, 0.25, 0.25, 0.014, 0.009, kWebAlong, true,
                               CVector(3, 3, 4.15), CVector(3, 3, 3.15));
  CQzEttCompPostToBeam* c = Placed(carrier, post);
  EXPECT_EQ(c->m_bPostAboveBeam, FALSE);
  EXPECT_DOUBLE_EQ(c->GetThick(), 0.02);
  // The post's end starts at the beam's top face, z = 4.15. The cut takes the beam's depth and the
  // plate, 0.3 + 0.02, which brings it to 3.83.
  EXPECT_NEAR(post->GetLengthCutback(TRUE), 0.32, 1e-12);
  EXPECT_TRUE(Near(c->GetWorkingPoint(), CVector(3, 3, 3.83)));
  const Parts p = PartsOf(*model, *c);
  ASSERT_FALSE(p.plates.empty());
  ASSERT_EQ(p.bolts.size(), 1u);
  const qztest::Bounds b = qztest::BoxOf(*p.plates[0]);
  EXPECT_NEAR(b.low.z, 3.83, 1e-7);
  EXPECT_NEAR(b.high.z, 3.85, 1e-7) << "on the beam's bottom face";
  // The bolts point down, away from the beam, the reverse of a post standing on it.
  EXPECT_TRUE(Near(p.bolts[0]->m_vecNormal, CVector(0, 0, -1)));
  EXPECT_NEAR(p.bolts[0]->m_dLengthNut, 0.02 + 0.009, 1e-12);
  for (CQzEttPlate* s : p.plates) ExpectPlateVolume(*s);
}

TEST_F(PostToBeamTest, ASpliceLapsThePostWeb) {
  CQzEttElement* post = Post(kWebAlong);
  CQzEttCompPostToBeam* c = Defaulted(beam, post, 1);
  // The sizes are set after Defaulted, which fills the bolt lists itself, and before
  // ComposeComponent, which builds from them.
  c->m_dOffsetSpliceV = 0.03;
  c->m_arrBoltArrangeX.RemoveAll();
  c->m_arrBoltArrangeX.Add(CDPoint(1, 0.025));
  c->m_arrBoltArrangeX.Add(CDPoint(1, 0.05));
  c->m_arrBoltArrangeY.RemoveAll();
  c->m_arrBoltArrangeY.Add(CDPoint(1, 0.05));
  c->m_arrBoltArrangeY.Add(CDPoint(1, 0.1));
  c->m_bSlottedSplice = TRUE;
  c->m_dSlotLengthSplice = 0.03;
  c->ComposeComponent();
  // A splice has no base plate to make room for, so the offset alone decides the cut: 4.2 + 0.03 =
  // 4.23.
  EXPECT_NEAR(post->GetLengthCutback(TRUE), 0.03, 1e-15) << "by the splice offset";
  EXPECT_TRUE(Near(c->GetWorkingPoint(), CVector(3, 0, 4.23)));
  const Parts p = PartsOf(*model, *c);
  // A splice makes one plate and one bolt group, with no ribs and no beam stiffeners.
  ASSERT_EQ(p.plates.size(), 1u);
  ASSERT_EQ(p.bolts.size(), 1u);
  CQzEttPlate& splice = *p.plates[0];
  EXPECT_EQ(splice.GetEntityMark(), "");
  // Mid-plane at D1 x 0.0095: one face on the web; 0.2 up from the offset.
  ExpectBox(splice, CVector(2.95, -0.0155, 4.2), CVector(3.05, -0.0035, 4.4));
  ExpectPlateVolume(splice);
  // The distances add up from the plate's edges: x = 2.95 + 0.025 = 2.975, then + 0.05 = 3.025; z
  // = 4.2 + 0.05 = 4.25, then + 0.1 = 4.35. The grip of 0.019 is the splice's 0.012 and the post
  // web's 0.007.
  ExpectBolts(*p.bolts[0],
              {CVector(2.975, -0.0155, 4.25), CVector(2.975, -0.0155, 4.35), CVector(3.025, -0.0155, 4.25),
               CVector(3.025, -0.0155, 4.35)},
              CVector(0, -1, 0), 0.019);
  ASSERT_EQ(splice.m_arrPlateHole.GetSize(), 4) << "slots without the bolt-hole option";
  for (INT_PTR i = 0; i < 4; ++i) {
    const CQzHole& h = splice.m_arrPlateHole.GetAt(i);
    // The limits start far outside the model, so the first vertex of the slot replaces them.
    double zLow = 1e9, zHigh = -1e9, xLow = 1e9, xHigh = -1e9;
    for (INT_PTR k = 0; k < h.m_arrVertex.GetSize(); ++k) {
      zLow = std::min(zLow, h.m_arrVertex.GetAt(k).z);
      zHigh = std::max(zHigh, h.m_arrVertex.GetAt(k).z);
      xLow = std::min(xLow, h.m_arrVertex.GetAt(k).x);
      xHigh = std::max(xHigh, h.m_arrVertex.GetAt(k).x);
    }
    EXPECT_NEAR(zHigh - zLow, 0.03, 1e-3) << "vertical slots";
    // Across its length a slot is no wider than the M16 bolt, within 0.0001.
    EXPECT_LT(xHigh - xLow, 0.0161);
  }
}

TEST_F(PostToBeamTest, TheBoltHoleOptionGivesTheBasePlateItsHoles) {
  // The option has to be set before Placed, because the holes are made while composing.
  model->m_nPlateSetting = 1;
  CQzEttCompPostToBeam* c = Placed(beam, Post(kWebAlong));
  CQzEttPlate& plate = *PartsOf(*model, *c).plates[0];
  ASSERT_EQ(plate.m_arrPlateHole.GetSize(), 2);
  // The radius is half the bolt's 0.016, with no clearance added.
  EXPECT_NEAR(plate.m_arrPlateHole.GetAt(0).m_dRadius, 0.008, 1e-15);
  EXPECT_NEAR(std::fabs(plate.m_arrPlateHole.GetAt(0).m_vCenter.y), 0.115, 1e-9);
  ExpectPlateVolume(plate);
}

TEST_F(PostToBeamTest, AChannelPostGetsItsPlateAndBoltsOnly) {
  CQzEttElement* post = PostOf("C-150X75X6.5X10", SECTION_C1, 0.15, 0.075, 0.01, 0.0065, kWebAcross, false);
  CQzEttCompPostToBeam* c = Placed(beam, post);
  const Parts p = PartsOf(*model, *c);
  // Four bolts would bring ribs to an H post, but a channel gets neither ribs nor beam stiffeners.
  ASSERT_EQ(p.plates.size(), 1u);
  ASSERT_EQ(p.bolts.size(), 1u);
  EXPECT_EQ(p.bolts[0]->m_arrPosBolt.GetSize(), 4);
  EXPECT_NEAR(Volume(*p.plates[0]), 0.24 * 0.31 * 0.016, 1e-10);
}

// A section that gives no directions: the post is cut back, and nothing is
// built on zero directions.
TEST_F(PostToBeamTest, ATubePostIsOnlyCutBack) {
  CQzEttElement* post = PostOf("P-216.3X6", SECTION_PP, 0.2163, 0.2163, 0.006, 0.006, 0);
  CQzEttCompPostToBeam* c = Defaulted(beam, post);
  // The thickness is set by hand so that the cutback has a known value to match.
  c->m_dThickBasePlate = 0.02;
  c->ComposeComponent();
  EXPECT_NEAR(post->GetLengthCutback(TRUE), 0.02, 1e-15);
  EXPECT_EQ(c->GetEntityCount(), 0);
  EXPECT_EQ(c->CheckValidStatus(), 1);
}

TEST_F(PostToBeamTest, WithoutBothMembersNothingIsBuiltOrRecorded) {
  auto* c = new CQzEttCompPostToBeam();
  model->AddEtt(c, 1, 1);
  // Only the beam is referenced; the post's place stays empty.
  c->SetEntityOfReference(beam, 0);
  // The size is taken after AddEtt and the reference, so that only records made by
  // ComposeComponent would change it.
  const INT_PTR records = model->m_arrHistory.GetSize();
  c->ComposeComponent();
  EXPECT_EQ(model->m_arrHistory.GetSize(), records);
  EXPECT_EQ(c->GetEntityCount(), 0);
}

// The prints of every entity but the one of that handle.
qztest::ModelFingerprint Without(const qztest::ModelFingerprint& all, DWORD handle) {
  // The order of the prints is kept, as the results are compared element by element.
  qztest::ModelFingerprint out;
  for (const qztest::EntityFingerprint& f : all) {
    if (f.handle != handle) out.push_back(f);
  }
  return out;
}

// One undo of the composition gives the post back uncut and takes the
// children away (the connection's own frame stays); one redo gives the
// composed model.
TEST_F(PostToBeamTest, UndoAndRedoOfAComposition) {
  CQzEttElement* post = Post(kWebAlong, false);
  CQzEttCompPostToBeam* c = Defaulted(beam, post);
  // Taken after the defaults are set, so that the undo is measured against the state just before
  // composing.
  const qztest::ModelFingerprint before = qztest::Fingerprint(*model);
  c->ComposeComponent();
  // Base plate, bolt group, two ribs and four beam stiffeners.
  ASSERT_EQ(c->GetEntityCount(), 8);
  const qztest::ModelFingerprint after = qztest::Fingerprint(*model);
  qztest::UndoReplay replay(*model);
  replay.Undo();
  EXPECT_EQ(post->GetLengthCutback(TRUE), 0.0);
  // The connection's own print is left out on both sides, since its frame is not taken back by the
  // undo.
  EXPECT_EQ(Without(qztest::Fingerprint(*model), c->m_nHandle), Without(before, c->m_nHandle));
  replay.Redo();
  // The entities brought back by the redo are linked again before the prints are compared, this
  // time with the connection's own included.
  qztest::LinkReAdded(*model);
  EXPECT_EQ(qztest::Fingerprint(*model), after);
  EXPECT_NEAR(post->GetLengthCutback(TRUE), 0.016, 1e-15);
}

}  // namespace
