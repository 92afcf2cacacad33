// The beam-to-column-web connection composed in the frame: cutbacks,
// working point and axes, the shear plate, bolts and stiffeners checked
// with Open CASCADE and by their model points (along d, n and z from the
// column axis), the weld-only subtype, posts, channel and tube beams, and
// undo and redo of a composition.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frame/component/QzEttBolts.h"
#include "frame/plate/QzEttPlate.h"
#include "frame/plate/QzHole.h"
#include "support/BeamToColumnWebFixture.h"
#include "support/HistoryReplay.h"
#include "support/ModelFingerprint.h"

namespace {

using qztest::Area;
using qztest::BeamToColumnWebTest;
using qztest::Volume;

constexpr double kTol = 1e-7;

class BtoCWebCompose : public BeamToColumnWebTest {
 protected:
  // A point as (along d, along n, z).
  CVector Dnz(const CQzEttCompBtoCWeb& c, const CVector& p) const {
    return CVector(p.Dot(c.m_vDirMember), p.Dot(c.GetNormalVector()), p.z);
  }
  // The solid's box in (d, n, z).
  qztest::Bounds DnzBox(const CQzEttCompBtoCWeb& c, CQzEntityObj& e) const {
    const qztest::Bounds g = qztest::BoxOf(e);
    qztest::Bounds out{CVector(1e9, 1e9, 1e9), CVector(-1e9, -1e9, -1e9)};
    for (int i = 0; i < 8; ++i) {
      const CVector corner((i & 1) ? g.high.x : g.low.x, (i & 2) ? g.high.y : g.low.y, (i & 4) ? g.high.z : g.low.z);
      const CVector q = Dnz(c, corner);
      out.low = CVector(std::min(out.low.x, q.x), std::min(out.low.y, q.y), std::min(out.low.z, q.z));
      out.high = CVector(std::max(out.high.x, q.x), std::max(out.high.y, q.y), std::max(out.high.z, q.z));
    }
    return out;
  }
  // Expects the child's box along the axes given (NaN: not checked).
  void ExpectRange(const CQzEttCompBtoCWeb& c, const char* mark, int axis, double low, double high) {
    auto* e = Child<CQzEntityObj>(c, mark);
    ASSERT_NE(e, nullptr) << mark;
    const qztest::Bounds b = DnzBox(c, *e);
    const double lo[] = {b.low.x, b.low.y, b.low.z};
    const double hi[] = {b.high.x, b.high.y, b.high.z};
    EXPECT_NEAR(lo[axis], low, kTol) << mark << " axis " << axis;
    EXPECT_NEAR(hi[axis], high, kTol) << mark << " axis " << axis;
  }
  // Every plate child has a valid solid of thickness x working area.
  void ExpectPlateVolumes(const CQzEttCompBtoCWeb& c) {
    for (CQzEttPlate* p : Children<CQzEttPlate>(c, nullptr)) {
      if (p == nullptr) continue;
      p->RegenVertex();
      EXPECT_NEAR(Volume(*p), p->m_dThickness * Area(p->GetVertex(1)), 1e-10) << p->GetEntityMark();
    }
  }
};

const std::vector<std::string> kPinMarks{"BTCW_PLATE",          "BTCW_BOLT",          "BTCW_VSTIFF_FAR",
                                         "BTCW_HSTIFF_UP_NEAR", "BTCW_HSTIFF_DN_NEAR", "BTCW_HSTIFF_UP_FAR",
                                         "BTCW_HSTIFF_DN_FAR"};

TEST_F(BtoCWebCompose, APinConnectionInTheFrame) {
  const double beamVolume = Volume(*beam);
  CQzEttCompBtoCWeb* c = Placed(column, beam);
  EXPECT_EQ(Marks(*c), kPinMarks);
  EXPECT_NEAR(beam->GetLengthCutback(TRUE), 0.155, 1e-15);
  EXPECT_NEAR(Volume(*beam), beamVolume - Area(beam->GetSectionVertexArr(TRUE)) * 0.155, 1e-10);
  EXPECT_TRUE((c->GetVertexAtFrame() - CVector(0, 0, 3.85)).GetLength() < 1e-12);
  const CVector w = Dnz(*c, c->GetWorkingPoint());
  EXPECT_NEAR(w.x, 0.005, 1e-12);
  EXPECT_NEAR(w.y, 0.00775, 1e-12);
  EXPECT_NEAR(w.z, 3.991, 1e-12);
  ExpectPlateVolumes(*c);

  ExpectRange(*c, "BTCW_PLATE", 0, 0.005, 0.235);
  ExpectRange(*c, "BTCW_PLATE", 1, 0.00325, 0.01225);
  ExpectRange(*c, "BTCW_PLATE", 2, 3.709, 3.991);
  ExpectRange(*c, "BTCW_VSTIFF_FAR", 0, -0.14, -0.005);
  ExpectRange(*c, "BTCW_VSTIFF_FAR", 2, 3.709, 3.991);
  ExpectRange(*c, "BTCW_HSTIFF_UP_NEAR", 0, 0.005, 0.15);
  ExpectRange(*c, "BTCW_HSTIFF_UP_NEAR", 1, -0.135, 0.135);
  ExpectRange(*c, "BTCW_HSTIFF_UP_NEAR", 2, 3.991, 4.0);
  ExpectRange(*c, "BTCW_HSTIFF_DN_NEAR", 2, 3.7, 3.709);
  ExpectRange(*c, "BTCW_HSTIFF_UP_FAR", 0, -0.15, -0.005);
  ExpectRange(*c, "BTCW_HSTIFF_DN_FAR", 0, -0.15, -0.005);
  EXPECT_EQ(Child<CQzEttPlate>(*c, "BTCW_PLATE")->m_arrPlateHole.GetSize(), 0) << "the bolt-hole option is off";

  CQzEttBolts* bolts = Child<CQzEttBolts>(*c, "BTCW_BOLT");
  ASSERT_NE(bolts, nullptr);
  ASSERT_EQ(bolts->m_arrPosBolt.GetSize(), 4);
  const double heights[] = {3.94, 3.88, 3.82, 3.76};
  for (int i = 0; i < 4; ++i) {
    const CVector p = Dnz(*c, bolts->m_arrPosBolt.GetAt(i));
    EXPECT_NEAR(p.x, 0.195, 1e-12) << i;
    EXPECT_NEAR(p.y, 0.01225, 1e-12) << i;
    EXPECT_NEAR(p.z, heights[i], 1e-12) << i;
    const CVector nut = bolts->m_arrPosBolt.GetAt(i) - bolts->m_vecNormal * bolts->m_dLengthNut;
    EXPECT_NEAR(Dnz(*c, nut).y, -0.00325, 1e-12) << i << " on the beam web's far face";
  }
  EXPECT_TRUE(bolts->m_vecNormal == c->GetNormalVector());
  EXPECT_NEAR(bolts->m_dLengthNut, 0.0155, 1e-15);
  EXPECT_EQ(bolts->m_strGrade, "HSB");
  EXPECT_EQ(bolts->m_bAnchor, 0);
  EXPECT_EQ(model->m_nHistoryNest, 0) << "the group is closed";
}

// Hole records only with the bolt-hole option or slotted holes.
TEST_F(BtoCWebCompose, HoleRecordsWithTheOptionOrSlottedHoles) {
  for (int slotted : {0, 1}) {
    SCOPED_TRACE(slotted);
    model = std::make_unique<CQzEttManage>(0, 0);
    Frame();
    model->m_nPlateSetting = 1 - slotted;
    CQzEttCompBtoCWeb* c = Defaulted(column, beam);
    c->m_bSlottedHole = slotted;
    c->ComposeComponent();
    CQzEttPlate* plate = Child<CQzEttPlate>(*c, "BTCW_PLATE");
    CQzEttBolts* bolts = Child<CQzEttBolts>(*c, "BTCW_BOLT");
    ASSERT_NE(plate, nullptr);
    ASSERT_EQ(plate->m_arrPlateHole.GetSize(), 4);
    for (int i = 0; i < 4; ++i) {
      const CQzHole hole = plate->m_arrPlateHole.GetAt(i);
      // On a face of the plate, across from its bolt.
      const CVector h = Dnz(*c, hole.m_vCenter), b = Dnz(*c, bolts->m_arrPosBolt.GetAt(i));
      EXPECT_NEAR(h.x, b.x, 1e-12) << i;
      EXPECT_NEAR(h.z, b.z, 1e-12) << i;
      EXPECT_NEAR(std::fabs(h.y - 0.00775), 0.0045, 1e-12) << i;
      // A slot reaches 0.011 either side of its centre along the beam.
      double reach = 0;
      for (INT_PTR k = 0; k < hole.m_arrVertex.GetSize(); ++k) {
        reach = std::max(reach, std::fabs((hole.m_arrVertex.GetAt(k) - hole.m_vCenter).Dot(c->m_vDirMember)));
      }
      EXPECT_NEAR(reach, slotted ? 0.011 : 0.01, 1e-9) << i;
    }
  }
}

TEST_F(BtoCWebCompose, AWeldOnlyConnectionHasNoPlateAndSevenStiffeners) {
  CQzEttElement* fixed = Beam(1.0, false);
  model->DeleteEtt(beam, 0, 0, 1);
  CQzEttCompBtoCWeb* c = Placed(column, fixed);
  EXPECT_EQ(c->m_nSubType, 2);
  EXPECT_NEAR(fixed->GetLengthCutback(TRUE), 0.005, 1e-15);
  EXPECT_EQ(Marks(*c), (std::vector<std::string>{"BTCW_VSTIFF_FAR", "BTCW_HSTIFF_UP_NEAR", "BTCW_HSTIFF_DN_NEAR",
                                                 "BTCW_HSTIFF_UP_FAR", "BTCW_HSTIFF_DN_FAR",
                                                 "BTCW_UPPER_SIDE_STIFF_L", "BTCW_UPPER_SIDE_STIFF_R"}));
  ExpectPlateVolumes(*c);
  const CVector w = Dnz(*c, c->GetWorkingPoint());
  EXPECT_NEAR(w.y, 0.0, 1e-12);
  EXPECT_NEAR(w.z, 3.991, 1e-12);
  // The side pair beside the beam's top flange, as thick as it.
  auto* left = Child<CQzEttPlate>(*c, "BTCW_UPPER_SIDE_STIFF_L");
  auto* right = Child<CQzEttPlate>(*c, "BTCW_UPPER_SIDE_STIFF_R");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  const qztest::Bounds l = DnzBox(*c, *left), r = DnzBox(*c, *right);
  EXPECT_NEAR((l.low.y + l.high.y) / 2.0, 0.105, kTol);
  EXPECT_NEAR((r.low.y + r.high.y) / 2.0, -0.105, kTol);
  EXPECT_NEAR(l.high.z - l.low.z, 0.009, kTol);
  EXPECT_NEAR((l.low.z + l.high.z) / 2.0, 4.0 - 0.0045, kTol) << "level with the top flange";
  // The near stiffeners stand 0.05 off the web face with plain corners and
  // end 0.005 short of the flange tips, on
  // the outer faces of the beam flanges; the far ones at the flange levels.
  ExpectRange(*c, "BTCW_HSTIFF_UP_NEAR", 0, 0.055, 0.145);
  ExpectRange(*c, "BTCW_HSTIFF_UP_NEAR", 2, 4.0, 4.009);
  ExpectRange(*c, "BTCW_HSTIFF_DN_NEAR", 2, 3.691, 3.7);
  ExpectRange(*c, "BTCW_HSTIFF_UP_FAR", 2, 3.991, 4.0);
  ExpectRange(*c, "BTCW_HSTIFF_DN_FAR", 2, 3.7, 3.709);
  auto* nearUp = Child<CQzEttPlate>(*c, "BTCW_HSTIFF_UP_NEAR");
  nearUp->RegenVertex();
  EXPECT_EQ(nearUp->GetVertex(1).GetSize(), 4) << "plain corners";
  EXPECT_NEAR(Area(nearUp->GetVertex(1)), 0.27 * 0.09, 1e-12);
}

// A post carrying the beam at its lower end reaches down through the beam;
// with a second member there its cutback is 0. Both undo.
TEST_F(BtoCWebCompose, APostCarryingTheBeamAtItsLowerEnd) {
  for (bool second : {false, true}) {
    for (bool reversed : {false, true}) {
      SCOPED_TRACE(testing::Message() << "second " << second << ", reversed " << reversed);
      model = std::make_unique<CQzEttManage>(0, 0);
      flange = CVector(1, 0, 0);
      CQzEttElement* b = Beam(1.0);
      const CVector low(0, 0, 3.85), high(0, 0, 6);
      CQzEttElement* post = Member("H-300X300X10X15", SECTION_HB, 0.3, 0.3, 0.015, 0.01, reversed ? high : low,
                                   reversed ? low : high);
      post->m_nShapeType = kPostShape;
      if (second) Member("H-300X300X10X15", SECTION_HB, 0.3, 0.3, 0.015, 0.01, low, CVector(0, 0, 0));
      post->SetLengthCutback(reversed ? FALSE : TRUE, 0.02, 0);
      post->CreateSection3D();
      const qztest::ModelFingerprint before = qztest::Fingerprint(*model);
      model->SetHistoryStart();
      Placed(post, b);
      model->SetHistoryEnd();
      EXPECT_NEAR(post->GetLengthCutback(reversed ? FALSE : TRUE), second ? 0.0 : -0.3, 1e-15);
      EXPECT_EQ(post->GetLengthCutback(reversed ? TRUE : FALSE), 0.0);
      const qztest::ModelFingerprint composed = qztest::Fingerprint(*model);
      qztest::UndoReplay replay(*model);
      replay.Undo();
      EXPECT_EQ(qztest::Fingerprint(*model), before) << "the post and the beam as they were";
      EXPECT_NEAR(post->GetLengthCutback(reversed ? FALSE : TRUE), 0.02, 1e-15);
      replay.Redo();
      qztest::LinkReAdded(*model);
      EXPECT_EQ(qztest::Fingerprint(*model), composed);
    }
  }
}

// A channel beam lies with the back of its web against the plate: its end
// offset at the column end, recorded, undone and redone with the
// composition. A tube is cut back and gets no part.
TEST_F(BtoCWebCompose, AChannelBeamIsMovedOntoThePlateInsideTheGroup) {
  CQzEttElement* channel = Beam(-1.0, true, "C-300X90X10X15.5", SECTION_C1, 0.3, 0.09, 0.0155, 0.01);
  channel->SetOffset(TRUE, CVector(0, 0, 0.001));
  channel->CreateSection3D();
  // The flange direction as the composition finds it.
  const CVector want = -channel->GetDirectionFlange() * (0.045 - 0.005 - 0.01);
  const qztest::ModelFingerprint before = qztest::Fingerprint(*model);
  const INT_PTR records = model->m_arrHistory.GetSize();
  model->SetHistoryStart();
  CQzEttCompBtoCWeb* c = Placed(column, channel);
  model->SetHistoryEnd();
  EXPECT_DOUBLE_EQ(c->m_dThickPlate, 0.01) << "no schedule row";
  EXPECT_TRUE((channel->GetOffset(TRUE) - want).GetLength() < 1e-12);
  bool recorded = false;
  for (INT_PTR i = records; i < model->m_arrHistory.GetSize(); ++i) {
    const CQzHistory* r = qztest::HistoryRecord(*model, static_cast<LONG>(i));
    if (r->m_nHandle == channel->m_nHandle && r->m_nAction == CQzHistory::ACTION_CHANGEOFFSET) {
      recorded = true;
      EXPECT_EQ(r->m_nValue, 1);
      EXPECT_TRUE(r->m_vValue1 == CVector(0, 0, 0.001)) << "the old offset";
    }
  }
  EXPECT_TRUE(recorded);
  EXPECT_EQ(Marks(*c), kPinMarks);
  const qztest::ModelFingerprint composed = qztest::Fingerprint(*model);
  qztest::UndoReplay replay(*model);
  replay.Undo();
  EXPECT_TRUE(channel->GetOffset(TRUE) == CVector(0, 0, 0.001));
  EXPECT_EQ(qztest::Fingerprint(*model), before);
  replay.Redo();
  qztest::LinkReAdded(*model);
  EXPECT_TRUE((channel->GetOffset(TRUE) - want).GetLength() < 1e-12);
  EXPECT_EQ(qztest::Fingerprint(*model), composed);

  CQzEttElement* tube = Beam(-1.0, true, "P-165.2X5", SECTION_PP, 0.1652, 0.1652, 0.005, 0.0);
  CQzEttCompBtoCWeb* t = Placed(column, tube);
  EXPECT_NEAR(tube->GetLengthCutback(TRUE), 0.155, 1e-15);
  EXPECT_EQ(t->GetEntityCount(), 0) << "nothing at the model origin";
  EXPECT_EQ(model->m_nHistoryNest, 0);
}

TEST_F(BtoCWebCompose, WithoutBothMembersNothingIsBuiltOrRecorded) {
  auto* c = new CQzEttCompBtoCWeb(model.get());
  model->AddEtt(c, 0, 0);
  c->SetEntityOfReference(column, 0);
  const INT_PTR records = model->m_arrHistory.GetSize();
  c->ComposeComponent();
  EXPECT_EQ(c->GetEntityCount(), 0);
  EXPECT_EQ(model->m_arrHistory.GetSize(), records);
  EXPECT_EQ(model->m_nHistoryNest, 0);
}

// One bolt: an empty hole child, a plate without holes and a bolt group
// without positions. Bolts in one row close the plate's lower notch.
TEST_F(BtoCWebCompose, OneBoltAndOneRow) {
  model->m_nPlateSetting = 1;
  CQzEttCompBtoCWeb* c = Defaulted(column, beam);
  c->m_nCountBoltRow = 1;
  c->SetDataDefaultBoltArrange();
  c->m_bBoltInOneRow = TRUE;
  c->m_bHeight1BySubMember = FALSE;
  c->m_dHeight1 = 0.2;
  c->m_dHeightSplice = 0.25;
  c->ComposeComponent();
  CQzEttBolts* bolts = Child<CQzEttBolts>(*c, "BTCW_BOLT");
  ASSERT_NE(bolts, nullptr);
  EXPECT_EQ(bolts->m_arrPosBolt.GetSize(), 0);
  CQzEttPlate* plate = Child<CQzEttPlate>(*c, "BTCW_PLATE");
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->m_arrPlateHole.GetSize(), 0);
  ExpectPlateVolumes(*c);
  ExpectRange(*c, "BTCW_PLATE", 2, 3.991 - 0.25, 3.991);
  ExpectRange(*c, "BTCW_VSTIFF_FAR", 2, 3.991 - 0.25, 3.991);
}

}  // namespace
