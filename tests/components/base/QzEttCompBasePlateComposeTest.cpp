// The base plate composed on columns of the model: cutback, working point
// and axes, the plate and anchors checked with Open CASCADE and by their
// model points, the stiffeners, the welds, rebuilding, and undo and redo of
// a placement.
#include <gtest/gtest.h>


#include <cmath>
#include <vector>

#include "BasePlateFixture.h"
#include "frame/auxiliary/QzEttWeld.h"
#include "frame/component/QzEttBolts.h"
#include "frame/entity/BaseWeldCtl.h"
#include "frame/plate/QzEttPlate.h"
#include "frame/entity/QzDrawingOption.h"
#include "support/HistoryReplay.h"

namespace {

using qztest::BasePlateTest;

// Composes base plates on columns of different direction and section and compares the children
// with positions worked out by hand from the schedule row. Schedule texts are millimetres and
// model lengths metres, so "500" is expected as 0.5. Place runs the whole request, while
// Place(column, false) stops after the defaults so that a test can set stiffeners and then call
// ComposeComponent itself. Welds come from a separate CreateWeld call after composing, and
// deleting the children before composing again gives a fresh set. The last test steps a placement
// back and forth through the model's history.
bool Near(const CVector& a, const CVector& b, double tol = 1e-9) { return (a - b).GetLength() < tol; }

using qztest::Volume;

using qztest::Area;

// Lowest and highest z of both faces.
void FaceHeights(CQzEttPlate& plate, double& low, double& high) {
  // Start values beyond any real height, so that the first vertex replaces both.
  low = 1e300;
  high = -1e300;
  for (int face : {0, 1}) {
    const CVectorArray& v = face != 0 ? plate.GetTopArray() : plate.GetBottomArray();
    for (INT_PTR i = 0; i < v.GetSize(); ++i) {
      low = std::fmin(low, v.GetAt(i).z);
      high = std::fmax(high, v.GetAt(i).z);
    }
  }
}

TEST_F(BasePlateTest, PlateHolesAndAnchorsOnARotatedHColumn) {
  MakeSchedule({qztest::HRow()});
  // The plate setting decides only whether the plate records its holes; everything else must come
  // out the same in both passes.
  for (int holes : {1, 0}) {
    SCOPED_TRACE(holes);
    // A new model for each pass, with the setting in place before Place composes the plate.
    model = std::make_unique<CQzEttManage>(0, 0);
    model->m_nPlateSetting = holes;
    CQzEttElement* column = HColumn(CVector(2, 3, 0), CVector(2, 3, 4), 30);
    CQzEttCompBasePlate* p = Place(column);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->CheckValidStatus(), 1);

    // Axes: x along the web, horizontal; y turned +90 degrees about Z.
    const CVector x = p->m_vDirMember;
    const CVector y = p->m_vDirPlate;
    EXPECT_NEAR(x.GetLength(), 1.0, 1e-12);
    EXPECT_NEAR(x.z, 0.0, 1e-12);
    // The axis may point along the web or against it, so only the size of the dot product counts.
    EXPECT_NEAR(std::fabs(x.Dot(column->GetDirectionWeb())), 1.0, 1e-9);
    EXPECT_GT(std::fabs(x.y), 0.1) << "the web is turned";
    EXPECT_TRUE(Near(y, CVector(-x.y, x.x, 0)));
    const CVector wp = p->GetWorkingPoint();
    // The column starts at z = 0 and is cut back by the plate thickness of 25 mm, which puts the
    // working point at 0.025.
    EXPECT_TRUE(Near(wp, CVector(2, 3, 0.025))) << "the cut end";
    EXPECT_TRUE(Near(p->GetVertexAtFrame(), CVector(2, 3, 0)));
    EXPECT_NEAR(column->GetLengthCutback(TRUE), 0.025, 1e-15);

    auto plates = Children<CQzEttPlate>(*p, "BASEPLATE");
    auto anchors = Children<CQzEttBolts>(*p, "BASEPLATE_ANCHOR");
    ASSERT_EQ(plates.size(), 1u);
    ASSERT_EQ(anchors.size(), 1u);
    EXPECT_EQ(p->GetEntityCount(), 2);
    CQzEttPlate& plate = *plates[0];
    EXPECT_NEAR(Volume(plate) / (0.5 * 0.5 * 0.025), 1.0, 1e-9) << "its own holes are not cut";
    double low = 0;
    double high = 0;
    FaceHeights(plate, low, high);
    EXPECT_NEAR(high, wp.z, 1e-12) << "the top face at the working point";
    // The plate hangs below the working point, so its underside is back at the column's original
    // end, z = 0.
    EXPECT_NEAR(low, wp.z - 0.025, 1e-12);

    // Hole and anchor positions, column by column in plate coordinates.
    const double expected[][2] = {{-0.18, -0.2}, {-0.18, 0.2}, {0.18, -0.2}, {0.18, 0.2}};
    // Half of the 360 pitch gives 0.18 along x and half of the 400 gauge gives 0.2 along y. The
    // order matters: y runs fastest within each x.
    const CQzEttBolts& a = *anchors[0];
    ASSERT_EQ(a.m_arrPosBolt.GetSize(), 4);
    for (int i = 0; i < 4; ++i) {
      const CVector want = wp + x * expected[i][0] + y * expected[i][1];
      EXPECT_TRUE(Near(a.m_arrPosBolt.GetAt(i), want)) << i << " on the top face";
    }
    EXPECT_TRUE(a.m_vecNormal == CVector(0, 0, 1));
    EXPECT_EQ(a.m_bAnchor, 1);
    EXPECT_EQ(a.m_strGrade, "HSB");
    EXPECT_NEAR(a.GetDiaBolt(), 0.024, 1e-15);
    EXPECT_NEAR(a.m_dLengthBolt, 0.4, 1e-15);
    EXPECT_NEAR(a.m_dLengthNut, 0.025, 1e-15);

    ASSERT_EQ(plate.m_arrPlateHole.GetSize(), holes != 0 ? 4 : 0);
    for (INT_PTR i = 0; i < plate.m_arrPlateHole.GetSize(); ++i) {
      const CQzHole hole = plate.m_arrPlateHole.GetAt(i);
      EXPECT_EQ(hole.m_nType, CQzHole::HOLE_CIRCLE);
      // Half of the 24 mm anchor diameter, with no clearance added.
      EXPECT_NEAR(hole.m_dRadius, 0.012, 1e-15);
      // Only x and y are compared, as the hole need only share the anchor's axis and its height is
      // left open.
      const CVector off = a.m_arrPosBolt.GetAt(i) - hole.m_vCenter;
      EXPECT_NEAR(off.x, 0.0, 1e-12) << "on the anchor's axis";
      EXPECT_NEAR(off.y, 0.0, 1e-12);
    }
  }
}

TEST_F(BasePlateTest, CutbackFrameVertexAndWorkingPointByTheColumnsDirection) {
  MakeSchedule({qztest::HRow()});
  // The cutback belongs to the lower end, whichever end the column was drawn from; cutAtStart says
  // which end that is.
  struct Case {
    const char* what;
    CVector a, b;
    BOOL cutAtStart;
    CVector vertex, working;
  } cases[] = {
      {"drawn bottom-up", {0, 0, 0}, {0, 0, 4}, TRUE, {0, 0, 0}, {0, 0, 0.025}},
      {"drawn top-down", {5, 0, 4}, {5, 0, 0}, FALSE, {5, 0, 0}, {5, 0, 0.025}},
      // Equal heights: the cutback and the frame vertex at the end, the
      // working point at the start.
      {"horizontal", {10, 0, 1}, {14, 0, 1}, FALSE, {14, 0, 1}, {10, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CQzEttElement* column = HColumn(c.a, c.b);
    CQzEttCompBasePlate* p = Place(column);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(column->GetLengthCutback(c.cutAtStart), 0.025, 1e-15);
    // Compared exactly, because the other end must not be touched at all.
    EXPECT_EQ(column->GetLengthCutback(!c.cutAtStart), 0.0);
    EXPECT_TRUE(Near(p->GetVertexAtFrame(), c.vertex));
    EXPECT_TRUE(Near(p->GetWorkingPoint(), c.working));
  }
}

TEST_F(BasePlateTest, ColumnsThatBuildNothingOrNoStiffeners) {
  MakeSchedule({qztest::HRow(), {"C-200", "400", "400", "", "", "200", "50", "20", "2", "20"},
                {"P-100", "400", "400", "", "", "200", "50", "20", "2", "20"}});
  // No section: nothing built, the nesting level as it was.
  CQzEttElement* bare = Member(nullptr, 0, 0, 0, 0, 0, CVector(0, 0, 0), CVector(0, 0, 3));
  EXPECT_EQ(Place(bare), nullptr) << "refused without a section";
  CQzEttElement* unlisted = Member("H-999", SECTION_HB, 0.3, 0.3, 0.015, 0.01, CVector(9, 0, 0), CVector(9, 0, 3));
  EXPECT_EQ(Place(unlisted), nullptr) << "refused without a schedule row";
  // The refusals come before a plate is constructed, so nothing may be left in the model.
  EXPECT_EQ(model->m_mapEttType[ENT_COMPBASEPLATE].GetCount(), 0);
  // Place would refuse this column, so the plate is added by hand to let ComposeComponent itself
  // meet the missing section.
  auto* p = new CQzEttCompBasePlate(model.get());
  model->AddEtt(p, 1, 1);
  p->SetEntityOfReference(bare, 0);
  model->SetHistoryStart();
  // A composition that gives up early must also close any history group it opened; one left open
  // would show as a higher level here.
  const LONG nest = model->m_nHistoryNest;
  p->ComposeComponent();
  EXPECT_EQ(model->m_nHistoryNest, nest);
  model->SetHistoryEnd();
  EXPECT_EQ(p->GetEntityCount(), 0);
  EXPECT_EQ(bare->GetLengthCutback(TRUE), 0.0);

  // A channel with every stiffener switched on gets plate and anchors only.
  CQzEttElement* channel = Member("C-200", SECTION_C1, 0.2, 0.08, 0.011, 0.0075, CVector(3, 0, 0), CVector(3, 0, 3));
  CQzEttCompBasePlate* c = Place(channel, false);
  ASSERT_NE(c, nullptr);
  // With the flags on and an offset present, only the section type can keep the stiffeners away.
  c->m_bStiffFlange = c->m_bStiffFlangeSide = c->m_bHStiff = TRUE;
  c->m_arrOffsetStiffFlange.Add(CDPoint(2, 0.1));
  c->ComposeComponent();
  // One plate and one anchor group.
  EXPECT_EQ(c->GetEntityCount(), 2);
  EXPECT_NEAR(std::fabs(c->m_vDirMember.Dot(channel->GetDirectionWeb())), 1.0, 1e-9);

  // A pipe gives no axes: the plate takes the global X axis and is whole.
  CQzEttElement* pipe = Member("P-100", SECTION_PP, 0.1, 0.1, 0.005, 0, CVector(6, 0, 0), CVector(6, 0, 3));
  CQzEttCompBasePlate* q = Place(pipe);
  ASSERT_NE(q, nullptr);
  // Compared exactly: the axis is a fixed fallback and not the result of a calculation.
  EXPECT_TRUE(q->m_vDirMember == CVector(1, 0, 0));
  EXPECT_TRUE(Near(q->m_vDirPlate, CVector(0, 1, 0)));
  auto plates = Children<CQzEttPlate>(*q, "BASEPLATE");
  ASSERT_EQ(plates.size(), 1u);
  EXPECT_NEAR(Volume(*plates[0]), 0.4 * 0.4 * 0.02, 1e-12);
}

// A base plate with every stiffener family on, sizes set.
void SetStiffeners(CQzEttCompBasePlate& p) {
  // Call this after Place(column, false) and before ComposeComponent: SetDataDefault would set the
  // sizes back to zero.
  p.m_bStiffFlange = p.m_bStiffFlangeSide = p.m_bHStiff = TRUE;
  // A run is a count and a step, so this one puts stiffeners at 0.1 and 0.2 from the plate edge.
  p.m_arrOffsetStiffFlange.Add(CDPoint(2, 0.1));
  p.m_dWidthStiffFlangeTop = 0.03;
  p.m_dHeightStiffFlangeEdge = 0.05;
  p.m_dHeightStiffFlange = 0.2;
  p.m_dThickStiffFlange = 0.012;
  p.m_dWidthStiffFlangeSideTop = 0.02;
  p.m_dHeightStiffFlangeSideEdge = 0.04;
  p.m_dHeightStiffFlangeSide = 0.15;
  p.m_dThickStiffFlangeSide = 0.01;
  p.m_dThickHStiff = 0.012;
  p.m_dLevelHStiff = 0.2;
  p.m_dGapStiffFlangeSide = 0.01;
}

TEST_F(BasePlateTest, StiffenersInTheirOrderAndPlaces) {
  MakeSchedule({qztest::HRow()});
  CQzEttElement* column = HColumn(CVector(2, 3, 0), CVector(2, 3, 4), 30);
  CQzEttCompBasePlate* p = Place(column, false);
  ASSERT_NE(p, nullptr);
  SetStiffeners(*p);
  p->ComposeComponent();
  const CVector wp = p->GetWorkingPoint();
  const CVector web = column->GetDirectionWeb();
  const CVector flange = column->GetDirectionFlange();
  // Signed distance from the working point along a direction, which makes the checks independent
  // of the column's 30 degree turn.
  auto along = [&wp](const CVector& v, const CVector& dir) { return (v - wp).Dot(dir); };

  auto flanges = Children<CQzEttPlate>(*p, "BASEPLATE_STIFF_FLANGE");
  ASSERT_EQ(flanges.size(), 4u) << "two per flange";
  const double side[] = {-1, -1, 1, 1};
  // D is the plate width of 0.5 here: 0.25 - 0.1 = 0.15 and 0.25 - 0.2 = 0.05.
  const double across[] = {0.15, 0.05, 0.15, 0.05};  // D/2 less 0.1 and 0.2
  for (int i = 0; i < 4; ++i) {
    const CVectorArray& mid = flanges[i]->m_arrBase;
    for (INT_PTR k = 0; k < mid.GetSize(); ++k) {
      EXPECT_NEAR(along(mid.GetAt(k), flange), across[i], 1e-9) << i;
      // The section is 0.3 high, so a flange's outer face is 0.15 from the centre and no point of
      // the stiffener may lie nearer.
      EXPECT_GE(side[i] * along(mid.GetAt(k), web), 0.15 - 1e-9) << i << " outside its flange";
    }
  }
  auto sides = Children<CQzEttPlate>(*p, "BASEPLATE_STIFF_FLANGE_SIDE");
  ASSERT_EQ(sides.size(), 4u);
  const double s1[] = {-1, -1, 1, 1};
  const double s2[] = {-1, 1, -1, 1};
  for (int i = 0; i < 4; ++i) {
    const CVectorArray& mid = sides[i]->m_arrBase;
    bool tip = false;
    for (INT_PTR k = 0; k < mid.GetSize(); ++k) {
      // m_arrBase is the middle plane. Half of the 0.01 thickness inside the flange face at 0.15
      // gives 0.145, which brings the stiffener's outer face level with the flange's.
      EXPECT_NEAR(along(mid.GetAt(k), web), s1[i] * (0.15 - 0.005), 1e-9) << i << " flush with the flange face";
      // The corner looked for is at half the flange width, 0.15, and at the top of the stiffener,
      // whose height is 0.15 as well.
      tip = tip || Near(mid.GetAt(k), wp + flange * (s2[i] * 0.15) + web * (s1[i] * 0.145) + CVector(0, 0, 0.15));
    }
    EXPECT_TRUE(tip) << i << " starts at its flange tip";
  }
  auto horizontal = Children<CQzEttPlate>(*p, "HSTIFF");
  ASSERT_EQ(horizontal.size(), 2u);
  for (CQzEttPlate* h : horizontal) {
    // The level of 0.2 is that of the top face; the middle plane is half of the 0.012 thickness
    // lower, at 0.194.
    for (INT_PTR k = 0; k < h->m_arrBase.GetSize(); ++k) EXPECT_NEAR(h->m_arrBase.GetAt(k).z, wp.z + 0.194, 1e-12);
  }
  // Index 0 on the +y side of the web, index 1 turned half round.
  for (int i = 0; i < 2; ++i) {
    // 0.005 is half the web thickness, so each outline may touch the web's face but not enter the
    // web.
    for (INT_PTR k = 0; k < horizontal[i]->m_arrBase.GetSize(); ++k)
      EXPECT_GE((i == 0 ? 1 : -1) * along(horizontal[i]->m_arrBase.GetAt(k), p->m_vDirPlate), 0.005 - 1e-9) << i;
  }
  for (auto* family : {&flanges, &sides, &horizontal}) {
    for (CQzEttPlate* s : *family) {
      // The solid must be the whole outline swept through the thickness; a ratio is used so that
      // one tolerance fits plates of any size.
      EXPECT_NEAR(Volume(*s) / (Area(s->m_arrBase) * s->m_dThickness), 1.0, 1e-9) << s->GetEntityMark();
    }
  }
  EXPECT_GT(flanges[0]->m_arrBase.GetSize(), 5) << "the scallop is in the outline";

  // Rebuilding gives the same children and the same cutback.
  const int count = p->GetEntityCount();
  // The old children go first, so an equal count shows that the second composition made a complete
  // set.
  p->DeleteChildEtts(1);
  p->ComposeComponent();
  EXPECT_EQ(p->GetEntityCount(), count);
  EXPECT_EQ(Children<CQzEttPlate>(*p, "BASEPLATE_STIFF_FLANGE").size(), 4u);
  // A cutback that was added up would read 0.05 here.
  EXPECT_NEAR(column->GetLengthCutback(TRUE), 0.025, 1e-15) << "set again, not added to";
}

TEST_F(BasePlateTest, EmptyOffsetsGiveNoFlangeStiffenerAndZeroSizesStillGivePlates) {
  MakeSchedule({qztest::HRow()});
  CQzEttCompBasePlate* p = Place(HColumn(CVector(0, 0, 0), CVector(0, 0, 4)), false);
  ASSERT_NE(p, nullptr);
  p->m_bStiffFlange = p->m_bStiffFlangeSide = p->m_bHStiff = TRUE;
  // The offset list is still empty and the sizes are the zeros of SetDataDefault. Only the flange
  // stiffeners depend on the list.
  p->ComposeComponent();
  EXPECT_EQ(Children<CQzEttPlate>(*p, "BASEPLATE_STIFF_FLANGE").size(), 0u);
  EXPECT_EQ(Children<CQzEttPlate>(*p, "BASEPLATE_STIFF_FLANGE_SIDE").size(), 4u);
  EXPECT_EQ(Children<CQzEttPlate>(*p, "HSTIFF").size(), 2u);
  p->DeleteChildEtts(1);
  p->m_arrOffsetStiffFlange.Add(CDPoint(1, 0.1));
  p->ComposeComponent();
  // One offset on each of the two flanges.
  EXPECT_EQ(Children<CQzEttPlate>(*p, "BASEPLATE_STIFF_FLANGE").size(), 2u);
}

CBaseWeld* AddWeldRecord(CQzEttManage& m, const char* component, const char* first, const char* second) {
  auto* w = new CBaseWeld;
  w->m_sComponent = component;
  w->m_sEntityMark1 = first;
  w->m_sEntityMark2 = second;
  // Three different values, so that a weld with its types mixed up would be noticed.
  w->m_nWeldType = 1;
  w->m_nImproveType = 2;
  w->m_nInstallType = 3;
  m.m_pWeldCtl->m_arrBaseWeld.Add(w);
  return w;
}

TEST_F(BasePlateTest, WeldsFromTheCatalogue) {
  MakeSchedule({qztest::HRow()});
  CQzEttElement* column = HColumn(CVector(0, 0, 0), CVector(0, 0, 4));
  CQzEttCompBasePlate* p = Place(column, false);
  ASSERT_NE(p, nullptr);
  SetStiffeners(*p);
  p->ComposeComponent();
  // Twelve children: the plate, the anchor group, four flange stiffeners, four side stiffeners and
  // two horizontal ones.
  const int parts = p->GetEntityCount();
  // Both marks exist on this plate, so the component name alone must rule the record out.
  AddWeldRecord(*model, "ENT_COMPCONNECT_STAIR", "BASEPLATE", "HSTIFF");
  p->CreateWeld();
  // Without a mark Children counts children of every kind, so an unchanged count means that no
  // weld was added.
  EXPECT_EQ(Children<CQzEttWeld>(*p, nullptr).size(), static_cast<size_t>(parts)) << "no record of its own";

  AddWeldRecord(*model, "ENT_COMPCONNECT_BASEPLATE", "BASEPLATE", "BASEPLATE_STIFF_FLANGE");
  AddWeldRecord(*model, "ENT_COMPCONNECT_BASEPLATE", "COLUMN_WEB", "HSTIFF");
  p->CreateWeld();
  std::vector<CQzEttWeld*> welds;
  // Children does not sort by class, so the cast picks out the welds.
  for (CQzEntityObj* e : Children<CQzEntityObj>(*p, nullptr)) {
    if (auto* w = dynamic_cast<CQzEttWeld*>(e)) welds.push_back(w);
  }
  // One plate with four flange stiffeners gives four welds, and the column with two horizontal
  // stiffeners gives two.
  ASSERT_EQ(welds.size(), 6u);
  const DWORD plate = Children<CQzEttPlate>(*p, "BASEPLATE")[0]->m_nHandle;
  auto flanges = Children<CQzEttPlate>(*p, "BASEPLATE_STIFF_FLANGE");
  auto horizontal = Children<CQzEttPlate>(*p, "HSTIFF");
  for (int i = 0; i < 6; ++i) {
    // COLUMN_WEB stands for the column itself, which is no child of the plate. The welds follow
    // the order of the records.
    const DWORD first = i < 4 ? plate : column->m_nHandle;
    const DWORD second = i < 4 ? flanges[i]->m_nHandle : horizontal[i - 4]->m_nHandle;
    EXPECT_EQ(welds[i]->m_hPart1, first) << i;
    EXPECT_EQ(welds[i]->m_hPart2, second) << i;
    EXPECT_EQ(welds[i]->m_nType1, 1);
    EXPECT_EQ(welds[i]->m_nType2, 2);
    EXPECT_EQ(welds[i]->m_nType3, 3);
    EXPECT_EQ(welds[i]->m_nParent, p->m_nHandle);
    EXPECT_EQ(model->GetEtt(welds[i]->m_nHandle), welds[i]) << "in the model";
  }
  p->CreateWeld();
  // CreateWeld does not look for welds it made before: two calls of six give twelve. Delete the
  // children before calling it again.
  EXPECT_EQ(p->GetEntityCount(), parts + 12) << "a second call makes them again";
  p->DeleteChildEtts(1);
  p->ComposeComponent();
  EXPECT_EQ(p->GetEntityCount(), parts);
  EXPECT_EQ(model->m_mapEttType[ENT_WELD].GetCount(), 0) << "rebuilding deletes them";
}

TEST_F(BasePlateTest, UndoAndRedoOfAPlacement) {
  MakeSchedule({qztest::HRow()});
  CQzEttElement* column = HColumn(CVector(0, 0, 0), CVector(0, 0, 4));
  // Values other than zero, so that an undo that merely cleared the column's end would not pass
  // for one that restores it.
  column->SetLengthCutback(TRUE, 0.01, 0);
  column->SetOvCutback(TRUE, CVector(0, 0.1, 1), 0);
  const LONG before = model->GetCountAllEtt();
  CQzEttCompBasePlate* p = Place(column);
  ASSERT_NE(p, nullptr);
  const LONG placed = model->GetCountAllEtt();
  // The base plate itself, its plate and its anchor group.
  ASSERT_EQ(placed, before + 3);
  const DWORD handle = p->m_nHandle;

  // The replay records nothing while it runs: deleting a connection resets
  // its column's near end with records, which would drop the redo steps.
  model->SetOption(1, qz::OPTION_NO_HISTORY);
  qztest::UndoReplay replay(*model);
  // A placement is two undo steps. The first takes back the composition with its cutback and
  // leaves the base plate in the model without children.
  replay.Undo();
  EXPECT_EQ(model->GetCountAllEtt(), before + 1) << "the children are gone";
  EXPECT_EQ(model->GetEtt(handle), p);
  EXPECT_NEAR(column->GetLengthCutback(TRUE), 0.01, 1e-15) << "the old cutback is back";
  EXPECT_TRUE(column->GetOvCutback(TRUE) == CVector(0, 0.1, 1));
  // The second step takes back the adding of the base plate.
  replay.Undo();
  EXPECT_EQ(model->GetCountAllEtt(), before);
  EXPECT_EQ(model->GetEtt(handle), nullptr);

  replay.Redo();
  // The steps return in the opposite order: first the base plate, then its composition.
  replay.Redo();
  qztest::LinkReAdded(*model);
  model->SetOption(0, qz::OPTION_NO_HISTORY);
  EXPECT_EQ(model->GetCountAllEtt(), placed);
  // Looked up again by handle, since p must not be used once the model has given it up.
  auto* again = dynamic_cast<CQzEttCompBasePlate*>(model->GetEtt(handle));
  ASSERT_NE(again, nullptr);
  EXPECT_NEAR(column->GetLengthCutback(TRUE), 0.025, 1e-15);
  // Composing clears this value, so the redo has to clear it again and not leave what the undo
  // restored.
  EXPECT_TRUE(column->GetOvCutback(TRUE).IsZero());
  auto plates = Children<CQzEttPlate>(*again, "BASEPLATE");
  ASSERT_EQ(plates.size(), 1u);
  EXPECT_NEAR(Volume(*plates[0]), 0.5 * 0.5 * 0.025, 1e-12);
  EXPECT_EQ(Children<CQzEttBolts>(*again, "BASEPLATE_ANCHOR").size(), 1u);
}

}  // namespace
