// The simple base plate seating posts on beam flanges and on plates: the
// mounting plane, the post's cutback, the plate and its bolts checked with
// Open CASCADE and by their model points, copies and the record.
#include <gtest/gtest.h>

#include <cmath>

#include "BasePlateFixture.h"
#include "components/base/QzEttCompSimpleBase.h"
#include "frame/component/QzEttBolts.h"
#include "frame/plate/QzEttPlate.h"
#include "frame/plate/QzHole.h"
#include "platform/afx/Archive.h"
#include "support/ArchiveBytes.h"
#include "support/HistoryReplay.h"

namespace {

bool Near(const CVector& a, const CVector& b, double tol = 1e-9) { return (a - b).GetLength() < tol; }

class SimpleBaseTest : public qztest::BasePlateTest {
 protected:
  CQzEttElement* Beam() {
    return Member("H-400X200X8X13", SECTION_HB, 0.4, 0.2, 0.013, 0.008, CVector(0, 0, 4), CVector(6, 0, 4));
  }
  CQzEttElement* Post(const CVector& a, const CVector& b) {
    return Member("H-150X150X7X10", SECTION_HB, 0.15, 0.15, 0.01, 0.007, a, b);
  }
  // The request's steps once both parts are picked.
  CQzEttCompSimpleBase* Place(CQzEntityObj* main, CQzEttElement* post) {
    auto* base = new CQzEttCompSimpleBase(model.get());
    model->AddEtt(base, 1, 1);
    base->SetEntityOfReference(main, 0);
    base->SetEntityOfReference(post, 1);
    base->m_nTypeConnectDB = 11;
    base->SetDataDefault();
    base->ComposeComponent();
    EXPECT_EQ(base->CheckValidStatus(), 1);
    return base;
  }
  CQzEttPlate* PlateOf(const CQzEttCompSimpleBase& base) {
    auto plates = Children<CQzEttPlate>(base, "SIMPLE_BASEPLATE");
    return plates.size() == 1 ? plates[0] : nullptr;
  }
  CQzEttBolts* BoltsOf(const CQzEttCompSimpleBase& base) {
    auto bolts = Children<CQzEttBolts>(base, nullptr);
    for (CQzEttBolts* b : bolts)
      if (b != nullptr) return b;
    return nullptr;
  }
};

using qztest::Volume;

// Posts on the top flange drawn both ways and hanging under the bottom
// flange: the connected end, the signed cutback that lengthens the post by
// 15 mm, and the post's cut end on the plate's top face.
TEST_F(SimpleBaseTest, PostsOnAndUnderABeamEndOnThePlatesTopFace) {
  struct Case {
    const char* name;
    bool under;
    bool topDown;
    BOOL atStart;
  };
  const Case cases[] = {
      {"on the top flange, bottom-up", false, false, TRUE},
      {"on the top flange, top-down", false, true, FALSE},
      {"under the bottom flange", true, false, TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model = std::make_unique<CQzEttManage>(0, 0);
    model->m_nPlateSetting = 1;
    CQzEttElement* beam = Beam();
    const double top = beam->GetPointAtvArrSecRange(TRUE, 0).z;
    const double bottom = beam->GetPointAtvArrSecRange(TRUE, 5).z;
    ASSERT_NEAR(top - bottom, 0.4, 1e-9);
    // The post's near end stands 20 mm off the flange face.
    const double sign = c.under ? -1.0 : 1.0;
    const double face = c.under ? bottom : top;
    CVector nearEnd(3, 0, face + sign * 0.02);
    CVector farEnd(3, 0, face + sign * 1.02);
    CQzEttElement* post = c.topDown ? Post(farEnd, nearEnd) : Post(nearEnd, farEnd);
    CQzEttCompSimpleBase* base = Place(beam, post);
    EXPECT_EQ(base->m_bConnectedAtStt, c.atStart);
    EXPECT_NEAR(post->GetLengthCutback(c.atStart), -0.015, 1e-9);
    EXPECT_EQ(post->GetLengthCutback(!c.atStart), 0.0);
    EXPECT_TRUE(Near(post->GetOvCutback(c.atStart), CVector(0, 0, -sign)));
    EXPECT_TRUE(Near(base->GetWorkingPoint(), CVector(3, 0, face)));
    EXPECT_TRUE(Near(base->m_vDirMember.Cross(base->m_vDirPlate), CVector(0, 0, sign)))
        << "the plate grows off the flange";

    CQzEttPlate* plate = PlateOf(*base);
    ASSERT_NE(plate, nullptr);
    EXPECT_NEAR(Volume(*plate), 0.15 * 0.08 * 0.005, 1e-15);
    const double topFace = face + sign * 0.005;
    const CVector cutEnd = c.atStart ? post->GetPosStt(TRUE, TRUE) : post->GetPosEnd(TRUE, TRUE);
    EXPECT_NEAR(cutEnd.z, topFace, 1e-9) << "the post ends on the plate's top face";
    EXPECT_GT(Volume(*post), 0.0);
    CQzEttBolts* bolts = BoltsOf(*base);
    ASSERT_NE(bolts, nullptr);
    EXPECT_NEAR(bolts->m_dLengthNut, 0.005 + 0.013, 1e-15) << "plate and flange thickness";
  }
}

// The defaults: a 150 × 80 × 5 plate with four 10 mm holes at 30 and 120 mm
// along it and 16 and 64 mm across, on the bolt axes; four bolts of 25 mm.
// Anchors and the bolt-hole option change the group and the holes.
TEST_F(SimpleBaseTest, DefaultsBoltsAnchorsAndHoles) {
  struct Case {
    int anchor;
    int holes;
  };
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{0, 0}}) {
    SCOPED_TRACE(testing::Message() << "anchor " << c.anchor << " holes " << c.holes);
    model = std::make_unique<CQzEttManage>(0, 0);
    model->m_nPlateSetting = c.holes;
    CQzEttElement* beam = Beam();
    const double top = beam->GetPointAtvArrSecRange(TRUE, 0).z;
    CQzEttElement* post = Post(CVector(3, 0, top + 0.02), CVector(3, 0, top + 1.02));
    auto* base = new CQzEttCompSimpleBase(model.get());
    model->AddEtt(base, 1, 1);
    base->SetEntityOfReference(beam, 0);
    base->SetEntityOfReference(post, 1);
    base->SetDataDefault();
    EXPECT_EQ(base->m_dLengthBolt, 0.4);
    EXPECT_EQ(base->m_dDiaBolt, 0.01);
    base->m_bAnchor = c.anchor;
    CDPointArray grid;
    base->GetBoltsPosition2D(grid);
    ASSERT_EQ(grid.GetSize(), 4);
    const CDPoint expected[] = {{0.03, 0.016}, {0.03, 0.064}, {0.12, 0.016}, {0.12, 0.064}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(grid.GetAt(i).x, expected[i].x, 1e-15);
      EXPECT_NEAR(grid.GetAt(i).y, expected[i].y, 1e-15);
    }
    base->ComposeComponent();

    CQzEttBolts* bolts = BoltsOf(*base);
    ASSERT_NE(bolts, nullptr);
    EXPECT_EQ(bolts->GetEntityMark(), c.anchor != 0 ? "SIMPLE_BASEPLATE_ANCHOR" : "SIMPLE_BASEPLATE_BOLT");
    EXPECT_EQ(bolts->m_bAnchor, c.anchor);
    EXPECT_NEAR(bolts->m_dLengthBolt, c.anchor != 0 ? 0.4 : 0.025, 1e-15);
    EXPECT_EQ(bolts->m_strGrade, "HSB");
    ASSERT_EQ(bolts->m_arrPosBolt.GetSize(), 4);
    CQzEttPlate* plate = PlateOf(*base);
    ASSERT_NE(plate, nullptr);
    ASSERT_EQ(plate->m_arrPlateHole.GetSize(), c.holes != 0 ? 4 : 0);
    for (INT_PTR i = 0; i < plate->m_arrPlateHole.GetSize(); ++i) {
      const CQzHole& hole = plate->m_arrPlateHole.GetAt(i);
      const CVector p = bolts->m_arrPosBolt.GetAt(i);
      EXPECT_NEAR(p.z, top + 0.005, 1e-12) << "bolts stand on the top face";
      EXPECT_EQ(hole.m_nType, CQzHole::HOLE_CIRCLE);
      EXPECT_NEAR(hole.m_dRadius, 0.005, 1e-15);
      EXPECT_NEAR(std::hypot(hole.m_vCenter.x - p.x, hole.m_vCenter.y - p.y), 0.0, 1e-12) << "on the bolt axis";
      // Along the beam and across it from the plate's corner.
      const CVector corner = base->GetWorkingPoint() - base->m_vDirMember * 0.075 - base->m_vDirPlate * 0.04;
      const CVector d = p - corner;
      EXPECT_NEAR(d.Dot(base->m_vDirMember), expected[i].x, 1e-12);
      EXPECT_NEAR(d.Dot(base->m_vDirPlate), expected[i].y, 1e-12);
    }
    EXPECT_NEAR(Volume(*plate), 0.15 * 0.08 * 0.005, 1e-15);
    EXPECT_EQ(base->m_stMTOInfo.m_sMark, CString(("SBPLT_" + std::to_string(base->m_nIndex)).c_str()));
  }
}

// A plate as the main part: the plane from its top outline, the grip adds
// its thickness.
TEST_F(SimpleBaseTest, PlateAsMainPart) {
  CVectorArray outline;
  // Clockwise seen from above: the plate's normal points down, the plane's up.
  for (const CVector& p : {CVector(0, 0, 1), CVector(0, 1, 1), CVector(1, 1, 1), CVector(1, 0, 1)}) outline.Add(p);
  auto* floor = new CQzEttPlate(model.get());
  floor->SetArray(outline, 0.012, CVector(0, 0, -1));
  floor->RegenVertex();
  model->AddEtt(floor, 0, 0);
  CQzEttElement* post = Post(CVector(0.5, 0.5, 1.02), CVector(0.5, 0.5, 2));
  CQzEttCompSimpleBase* base = Place(floor, post);
  EXPECT_TRUE(Near(base->GetWorkingPoint(), CVector(0.5, 0.5, 1)));
  EXPECT_NEAR(post->GetLengthCutback(TRUE), -0.015, 1e-9);
  CQzEttBolts* bolts = BoltsOf(*base);
  ASSERT_NE(bolts, nullptr);
  EXPECT_NEAR(bolts->m_dLengthNut, 0.005 + 0.012, 1e-15);
}

// A post parallel to the mounting plane meets it nowhere: the working point
// is the origin and the composition still runs.
TEST_F(SimpleBaseTest, PostParallelToThePlane) {
  CQzEttElement* beam = Beam();
  const double top = beam->GetPointAtvArrSecRange(TRUE, 0).z;
  CQzEttElement* post = Post(CVector(3, -1, top + 0.5), CVector(3, 1, top + 0.5));
  CQzEttCompSimpleBase* base = Place(beam, post);
  EXPECT_TRUE(Near(base->GetWorkingPoint(), CVector()));
  EXPECT_EQ(Children<CQzEntityObj>(*base, nullptr).size(), 2u);
  EXPECT_EQ(model->m_nHistoryNest, 0);
}

// A copy takes the sizes and copies of the children, not the references:
// it composes to nothing. A
// missing reference builds nothing and closes the group.
TEST_F(SimpleBaseTest, CopyAndMissingReferencesComposeToNothing) {
  CQzEttElement* beam = Beam();
  const double top = beam->GetPointAtvArrSecRange(TRUE, 0).z;
  CQzEttCompSimpleBase* base = Place(beam, Post(CVector(3, 0, top), CVector(3, 0, top + 1)));
  auto* copy = static_cast<CQzEttCompSimpleBase*>(base->Copy(1));
  ASSERT_NE(model->GetEtt(copy->m_nHandle), nullptr) << "added to the model";
  EXPECT_EQ(copy->m_dThickBasePlate, 0.005);
  EXPECT_EQ(copy->GetReferenceHandle(0), -1);
  EXPECT_EQ(Children<CQzEntityObj>(*copy, nullptr).size(), 2u) << "the children were copied";
  const int before = model->GetCountAllEtt();
  copy->ComposeComponent();
  EXPECT_EQ(model->GetCountAllEtt(), before) << "nothing built";
  EXPECT_EQ(model->m_nHistoryNest, 0);

  auto* lone = new CQzEttCompSimpleBase(model.get());
  model->AddEtt(lone, 1, 1);
  lone->SetEntityOfReference(beam, 0);
  lone->SetDataDefault();
  EXPECT_EQ(lone->m_dThickBasePlate, 0.0) << "no defaults without the post";
  lone->ComposeComponent();
  EXPECT_TRUE(Children<CQzEntityObj>(*lone, nullptr).empty());
  EXPECT_EQ(model->m_nHistoryNest, 0);
}

// Placed in one history group: one undo gives the model before, the post's
// old cut plane included; one redo the placed model. (Deleting a connection
// resets its connected member's near cutback length to 0 by itself, so the
// post starts with length 0.)
TEST_F(SimpleBaseTest, UndoAndRedoOfAPlacement) {
  CQzEttElement* beam = Beam();
  const double top = beam->GetPointAtvArrSecRange(TRUE, 0).z;
  CQzEttElement* post = Post(CVector(3, 0, top + 0.02), CVector(3, 0, top + 1.02));
  post->SetOvCutback(TRUE, CVector(0, 0.1, 1), 0);
  const LONG before = model->GetCountAllEtt();
  model->SetHistoryStart();
  CQzEttCompSimpleBase* base = Place(beam, post);
  model->SetHistoryEnd();
  const LONG placed = model->GetCountAllEtt();
  ASSERT_EQ(placed, before + 3);
  const DWORD handle = base->m_nHandle;

  model->SetOption(1, qz::OPTION_NO_HISTORY);
  qztest::UndoReplay replay(*model);
  replay.Undo();
  EXPECT_EQ(model->GetCountAllEtt(), before);
  EXPECT_EQ(model->GetEtt(handle), nullptr);
  EXPECT_EQ(post->GetLengthCutback(TRUE), 0.0);
  EXPECT_TRUE(post->GetOvCutback(TRUE) == CVector(0, 0.1, 1)) << "the old cut plane is back";

  replay.Redo();
  qztest::LinkReAdded(*model);
  model->SetOption(0, qz::OPTION_NO_HISTORY);
  EXPECT_EQ(model->GetCountAllEtt(), placed);
  auto* again = dynamic_cast<CQzEttCompSimpleBase*>(model->GetEtt(handle));
  ASSERT_NE(again, nullptr);
  EXPECT_NEAR(post->GetLengthCutback(TRUE), -0.015, 1e-9);
  EXPECT_TRUE(post->GetOvCutback(TRUE) == CVector(0, 0, -1));
  CQzEttPlate* plate = PlateOf(*again);
  ASSERT_NE(plate, nullptr);
  EXPECT_NEAR(Volume(*plate), 0.15 * 0.08 * 0.005, 1e-15);
}

// The record: whatever schema number it holds, the four fields follow and
// nothing more is read.
TEST(SimpleBaseRecord, ReadsTheFourFieldsWhateverTheSchema) {
  CQzEttCompSimpleBase source;
  source.SetDataDefaultDim();
  source.m_bAnchor = 1;
  source.m_dWidthBasePlate = 0.09;
  EXPECT_EQ(source.GetWidthPlate(), 0.09);
  for (int schema : {0, 3, -1}) {
    SCOPED_TRACE(schema);
    const qztest::Bytes bytes = qztest::StoreWith([&](CArchive& ar) {
      source.CQzEttCompConnect::Serialize(ar);
      ar << schema << source.m_dLengthBasePlate << source.m_dWidthBasePlate << source.m_dThickBasePlate
         << source.m_bAnchor;
    });
    CQzEttCompSimpleBase back;
    ASSERT_EQ(qztest::LoadBytes(back, bytes), 0u);
    EXPECT_EQ(back.m_dLengthBasePlate, 0.15);
    EXPECT_EQ(back.m_dWidthBasePlate, 0.09);
    EXPECT_EQ(back.m_dThickBasePlate, 0.005);
    EXPECT_EQ(back.m_bAnchor, 1);
    EXPECT_EQ(qztest::StoreBytes(back), qztest::StoreBytes(source)) << "written again as schema 0";
  }
}

}  // namespace
