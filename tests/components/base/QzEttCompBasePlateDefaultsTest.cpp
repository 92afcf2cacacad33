// The base plate's defaults from schedule rows made with the sqlite3 shell:
// plate sizes, anchor layouts by count and section, and the fixed values.
#include <gtest/gtest.h>

#include <vector>

#include "BasePlateFixture.h"
#include "frame/component/QzEttBolts.h"
#include "geometry/DoubleArray.h"

namespace {

// Checks what SetDataDefault makes of a schedule row, which fields it resets or leaves alone, and
// how anchor runs become positions. Anchor layouts are stored as runs of a count and a step, so
// Positions expands them into distances from the plate's edge: (3, 0.1) becomes 0.1, 0.2 and 0.3.
// The row is found by the column's section name, so each case names its column after a row. The
// last test needs no schedule and calls GetBoltsPosition2D on a bare plate.
std::vector<double> Positions(const CDPointArray& runs) {
  CDoubleArray out;
  CQzEntityObj::ConvertOffsetPointArrayToOffsetDoubleArray(runs, out, 1);
  std::vector<double> v;
  // The array hands out untyped pointers to its elements, so the values are copied out before it
  // goes.
  for (INT_PTR i = 0; i < out.GetSize(); ++i) v.push_back(*static_cast<double*>(out[i]));
  return v;
}

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
  // A failed ASSERT leaves only this helper, which is enough to keep the loop below from reading
  // past the shorter list.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << what << " " << i;
}

using BasePlateDefaults = qztest::BasePlateTest;

TEST_F(BasePlateDefaults, SizesAndAnchorLayoutsFromTheSchedule) {
  MakeSchedule({
      {"NOCD", "", "", "", "", "150", "50", "", "", ""},
      {"Q4", "400", "500", "100", "", "150", "50", "20", "4", "24"},
      {"Q6", "400", "500", "", "200", "150", "50", "20", "6", "24"},
      {"Q3", "400", "500", "100", "", "150", "50", "20", "3", "24"},
      {"QE", "400", "500", "", "", "150", "50", "20", "", ""},
      {"L-100", "400", "500", "100", "", "150", "50", "20", "4", "24"},
      {"ABC", "400", "500", "", "", "", "", "abc", "x", "24"},
  });
  // Q4 puts its 100 pitch about the middle of 0.4, giving 0.15 and 0.25; Q6 spreads 200 over three
  // columns. In y, J gives the first row at 0.05 and G the next, 0.15 further on. A count of 3 has
  // no layout, so x stays empty.
  struct Case {
    const char* name;
    int type;
    double c, d, t, dia;
    LONG count;
    std::vector<double> x, y;
  } cases[] = {
      {"NOCD", SECTION_HB, 0.3 + 0.4, 0.3 + 0.5, 0.006, 0.02, 2, {0.35}, {0.05, 0.2}},  // the height twice
      {"Q4", SECTION_HB, 0.4, 0.5, 0.02, 0.024, 4, {0.15, 0.25}, {0.05, 0.2}},
      {"Q6", SECTION_HB, 0.4, 0.5, 0.02, 0.024, 6, {0.1, 0.2, 0.3}, {0.05, 0.2}},
      {"Q3", SECTION_HB, 0.4, 0.5, 0.02, 0.024, 3, {}, {0.05, 0.2}},
      {"QE", SECTION_HB, 0.4, 0.5, 0.02, 0.02, 2, {0.2}, {0.05, 0.2}},
      {"L-100", SECTION_L1, 0.4, 0.5, 0.02, 0.024, 4, {0.2}, {0.25}},  // one anchor at the centre
      {"ABC", SECTION_HB, 0.4, 0.5, 0.0, 0.024, 0, {}, {0.0, 0.0}},    // texts that are no numbers read 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Height 0.3 and width 0.2 differ on purpose: they show that NOCD takes the height for both
    // sizes.
    CQzEttElement* column = Member(c.name, c.type, 0.3, 0.2, 0.015, 0.01, CVector(0, 0, 0), CVector(0, 0, 3));
    CQzEttCompBasePlate* p = Place(column, false);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->m_dLengthBasePlate, c.c, 1e-12);
    EXPECT_NEAR(p->m_dWidthBasePlate, c.d, 1e-12);
    EXPECT_NEAR(p->m_dThickBasePlate, c.t, 1e-12);
    EXPECT_NEAR(p->m_dDiaBolt, c.dia, 1e-12);
    EXPECT_EQ(p->m_nCountBoltRow, c.count);
    ExpectNear(Positions(p->m_arrBoltArrangeX), c.x, "x");
    ExpectNear(Positions(p->m_arrBoltArrangeY), c.y, "y");
    // Composed, the group holds one anchor per position, none at all too.
    p->ComposeComponent();
    auto groups = Children<CQzEttBolts>(*p, "BASEPLATE_ANCHOR");
    ASSERT_EQ(groups.size(), 1u);
    // GetBoltsPosition2D skips inner points, but with at most two rows in y there are none, so the
    // plain product holds: 3 x 2 = 6 for Q6.
    EXPECT_EQ(groups[0]->m_arrPosBolt.GetSize(), static_cast<INT_PTR>(c.x.size() * c.y.size()));
  }
}

TEST_F(BasePlateDefaults, FixedValuesLeaveFlagsGapAndOffsetsAlone) {
  MakeSchedule({qztest::HRow()});
  CQzEttElement* column = HColumn(CVector(0, 0, 0), CVector(0, 0, 3));
  auto* p = new CQzEttCompBasePlate(model.get());
  model->AddEtt(p, 1, 1);
  p->SetEntityOfReference(column, 0);
  // Everything up to the SetDataDefault call is set away from its default, to show which values it
  // resets and which it keeps.
  p->m_bStiffFlange = TRUE;
  p->m_bHStiff = TRUE;
  p->m_dGapStiffFlangeSide = 0.03;
  p->m_arrOffsetStiffFlange.Add(CDPoint(2, 0.1));
  p->m_nBoltOption = 5;
  for (double* size : {&p->m_dWidthStiffFlangeTop, &p->m_dHeightStiffFlangeEdge, &p->m_dHeightStiffFlange,
                       &p->m_dThickStiffFlange, &p->m_dWidthStiffFlangeSideTop, &p->m_dHeightStiffFlangeSideEdge,
                       &p->m_dHeightStiffFlangeSide, &p->m_dThickStiffFlangeSide, &p->m_dThickHStiff,
                       &p->m_dLevelHStiff})
    *size = 0.5;
  p->SetDataDefault();
  EXPECT_EQ(p->m_dRadiusScallop, 0.02);
  EXPECT_EQ(p->m_dGapEdge, 0.02);
  EXPECT_EQ(p->m_dLengthBolt, 0.4);
  EXPECT_EQ(p->m_nBoltOption, 0);
  for (double size : {p->m_dWidthStiffFlangeTop, p->m_dHeightStiffFlangeEdge, p->m_dHeightStiffFlange,
                      p->m_dThickStiffFlange, p->m_dWidthStiffFlangeSideTop, p->m_dHeightStiffFlangeSideEdge,
                      p->m_dHeightStiffFlangeSide, p->m_dThickStiffFlangeSide, p->m_dThickHStiff, p->m_dLevelHStiff})
    EXPECT_EQ(size, 0.0);
  EXPECT_TRUE(p->m_bStiffFlange);
  EXPECT_TRUE(p->m_bHStiff);
  EXPECT_EQ(p->m_dGapStiffFlangeSide, 0.03);
  EXPECT_EQ(p->m_arrOffsetStiffFlange.GetSize(), 1);
  // The pitch is the row's 360 and the gauge its 400.
  EXPECT_NEAR(p->m_dPitchBolt4, 0.36, 1e-12);
  EXPECT_NEAR(p->m_dGaugeBoltRow, 0.4, 1e-12);
}

TEST(BasePlateBoltGrid, OnlyThePerimeterColumnByColumn) {
  CQzEttCompBasePlate p;
  p.m_arrBoltArrangeX.Add(CDPoint(3, 0.1));
  p.m_arrBoltArrangeY.Add(CDPoint(1, 0.05));
  // The second run goes on from the end of the first: 0.05, then 0.15, 0.25 and 0.35.
  p.m_arrBoltArrangeY.Add(CDPoint(3, 0.1));
  CDPointArray got;
  p.GetBoltsPosition2D(got);
  const double want[][2] = {{0.1, 0.05}, {0.1, 0.15}, {0.1, 0.25}, {0.1, 0.35}, {0.2, 0.05},
                            {0.2, 0.35}, {0.3, 0.05}, {0.3, 0.15}, {0.3, 0.25}, {0.3, 0.35}};
  // Three by four makes 12 points; those at x = 0.2 with y = 0.15 and 0.25 have neighbours on all
  // sides and drop out.
  ASSERT_EQ(got.GetSize(), 10) << "the two inner points are skipped";
  for (int i = 0; i < 10; ++i) {
    EXPECT_NEAR(got.GetAt(i).x, want[i][0], 1e-12) << i;
    EXPECT_NEAR(got.GetAt(i).y, want[i][1], 1e-12) << i;
  }
  // The zero count discards the earlier y runs as well, and without any y there is no grid.
  p.m_arrBoltArrangeY.Add(CDPoint(0, 0.1));
  // Emptied first, so that the ten earlier points cannot be mistaken for a new result.
  got.RemoveAll();
  p.GetBoltsPosition2D(got);
  EXPECT_EQ(got.GetSize(), 0) << "a run of count 0 empties its list";
}

}  // namespace
