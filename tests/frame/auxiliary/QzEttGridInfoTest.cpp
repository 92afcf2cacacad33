// The structural grid: its defaults, spacing and level texts, generated
// lines and labels, axes, extents in each view kind on a turned grid, and
// its record against hand-written fixtures of schemas 0, 3 and 4.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/auxiliary/QzEttGridInfo.h"
#include "frame/entity/CubeRange.h"
#include "frame/manager/QzEttManage.h"
#include "support/ArchiveBytes.h"
#include "support/CatchException.h"
#include "support/EntityRecordBytes.h"

namespace {

// The tolerance is a strict 1e-9, for coordinates that pass through a normalised axis. Tests that
// compare with == instead expect the exact value, such as a default or an untouched field.
bool Near(const CVector& a, const CVector& b) { return (a - b).GetLength() < 1e-9; }

// CDoubleArray stores untyped pointers, so each element is cast back to double and copied out. The
// result no longer depends on the array.
std::vector<double> Values(const CDoubleArray& a) {
  std::vector<double> out;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) out.push_back(*static_cast<double*>(a.GetAt(i)));
  return out;
}

// The size check guards the indexing below. ASSERT_EQ returns from this helper only, so a calling
// loop still goes on to its next case.
void ExpectValues(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << what << " [" << i << "]";
}

TEST(GridInfo, DefaultsAndInit) {
  CQzEttManage m(0, 0);
  CQzEttGridInfo grid(&m);
  EXPECT_STREQ(grid.GetRuntimeClass()->m_lpszClassName, "CQzEttGridInfo");
  EXPECT_TRUE(grid.IsKindOf(RUNTIME_CLASS(CQzEntityObj)));
  EXPECT_EQ(grid.m_nEttType, ENT_GRIDINFO);
  EXPECT_EQ(grid.m_pManage, &m);
  EXPECT_EQ(grid.m_strSpacingX, "0 10@1000");
  EXPECT_EQ(grid.m_strSpacingY, "0 10@1000");
  EXPECT_EQ(grid.m_strLevel, "100 1000");
  EXPECT_TRUE(grid.m_ptXDirPos.x == 1000.0 && grid.m_ptXDirPos.y == 0.0);
  EXPECT_EQ(grid.m_dExtension, 2.0);
  EXPECT_EQ(grid.m_dCircleRadius, 0.3);
  EXPECT_EQ(grid.m_nSpare, 10);
  EXPECT_EQ(grid.m_dCrossTextHeight, 0.08);
  EXPECT_TRUE(grid.m_vecLabelColor1 == CVector(0, 0.4, 0.4));
  EXPECT_TRUE(grid.m_vecLabelColor2 == CVector(0.4, 0.4, 0));
  EXPECT_TRUE(grid.GetDrawColor() == CVector(0.25, 0.1, 0.2));
  EXPECT_TRUE(grid.GetDrawTextColor() == CVector(0, 0.4, 0.4));
  EXPECT_TRUE(grid.m_arrXLineStart.GetSize() == 0 && grid.m_arrLevel.GetSize() == 0) << "not generated yet";

  grid.GenerateGridPoint();
  // "0 10@1000" gives position 0 plus ten steps of 1000, hence 11 lines from ten repeats.
  EXPECT_EQ(grid.m_arrXLineStart.GetSize(), 11);
  EXPECT_EQ(grid.m_arrLabel[0].GetSize(), 52);
  EXPECT_EQ(grid.m_arrLabel[1].GetSize(), 20);
  EXPECT_EQ(grid.m_arrLabel[2].GetSize(), 10);
  // Default X labels run A to Z for indexes 0 to 25 and AA to AZ for 26 to 51, so index 51 is the
  // last of the 52.
  EXPECT_EQ(grid.GetName(0, 51), "AZ");
  EXPECT_EQ(grid.GetName(2, 9), "EL10");

  // Init leaves the generated arrays, the spare text and spare lists alone.
  grid.m_strSpacingX = "0";
  grid.m_strSpare = "kept";
  grid.m_arrSpare3.Add(CDPoint(1, 2));
  grid.m_dExtension = 9;
  grid.m_bDrawn3D = 1;
  grid.Init();
  EXPECT_EQ(grid.m_strSpacingX, "0 10@1000");
  EXPECT_EQ(grid.m_dExtension, 2.0);
  EXPECT_EQ(grid.m_bDrawn3D, 0);
  EXPECT_EQ(grid.m_strSpare, "kept");
  EXPECT_EQ(grid.m_arrSpare3.GetSize(), 1);
  // Eleven lines remain from the earlier generation because Init resets the texts but does not
  // rebuild. A caller that wants matching lines has to call GenerateGridPoint afterwards.
  EXPECT_EQ(grid.m_arrXLineStart.GetSize(), 11);

  grid.ResetGridPoint();
  // Sizes cannot be negative, so a sum of 0 proves that each of the arrays is empty.
  EXPECT_EQ(grid.m_arrXLineStart.GetSize() + grid.m_arrYLineEnd.GetSize() + grid.m_arrLevel.GetSize(), 0);
  EXPECT_EQ(grid.m_arrLabel[0].GetSize() + grid.m_arrLabel[2].GetSize(), 0);
  EXPECT_EQ(CQzEttGridInfo().m_pManage, nullptr);
}

TEST(GridInfo, SpacingTexts) {
  const CQzEttGridInfo grid;
  struct Case {
    const char* text;
    int absolute;
    std::vector<double> positions;
  } cases[] = {
      {"0 10@1000", 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"0 2@500 3000", 0, {0, 0.5, 1.0, 4.0}},
      {"500", 0, {0.5}},
      {"0 3@1000", 1, {0, 1, 1, 1}},
      {"3@1000 2000", 0, {0.003, 2.003}},  // the first field is never a repeat
      {"0 0@500 -2@7 x@9 1000", 0, {0, 1}},  // counts of 0 or less, or no number, add nothing
      {"12.5abc 1e3", 0, {0.0125, 1.0125}},  // leading numeric parts, as atof reads them
      {"  0   1000  ", 0, {0, 1}},
      {"", 0, {}},
      {"    ", 0, {}},
  };
  for (const Case& c : cases) {
    CDoubleArray out;
    // The -7 is already in the array before parsing. Finding it still in front afterwards shows
    // that the parser appends and does not clear what the caller passed.
    out.Add(new double(-7));
    // With absolute 0 each field is a step from the previous position, in thousandths: "0 2@500
    // 3000" gives 0, 0.5, 1.0, then 1.0 + 3 = 4.0. With absolute 1 each field is itself a
    // position, so "0 3@1000" gives 1 three times.
    grid.GetPointArrFrString(out, c.text, c.absolute);
    std::vector<double> want = c.positions;
    want.insert(want.begin(), -7.0);
    ExpectValues(Values(out), want, c.text);
  }
  // A repeat count read from a file cannot make the grid allocate without bound.
  CDoubleArray huge;
  grid.GetPointArrFrString(huge, "0 99999999999@1", 0);
  // The leading 0 counts towards the limit, so only 9999 repeats are added before the parser stops
  // at 10000 positions.
  EXPECT_EQ(huge.GetSize(), 10000);
}

TEST(GridInfo, LevelsAndLabels) {
  struct Case {
    const char* text;
    std::vector<double> levels;
  } cases[] = {
      {"100 1000", {0.1, 1.0}},
      {"100  1000", {0.1, 0, 1.0}},
      {"100 1000// roof", {0.1, 1.0}},
      {"100 1000 // roof", {0.1, 1.0, 0}},  // the blank before the comment is an empty field
      {"3000 -500", {3.0, -0.5}},            // absolute and in text order
      {" 100", {0, 0.1}},
      {"", {}},
      {"   ", {}},
  };
  // Level texts follow other rules than spacings: a doubled blank yields a level of 0, where the
  // spacing parser skips it, and values do not accumulate. A text of blanks alone still gives no
  // level.
  for (const Case& c : cases) {
    CQzEttGridInfo grid;
    grid.m_strLevel = c.text;
    grid.GenerateGridPoint();
    ExpectValues(Values(grid.m_arrLevel), c.levels, c.text);
  }

  CQzEttGridInfo grid;
  // The empty field between the commas is dropped rather than kept as a blank label, so B moves up
  // to index 1 and labels the second X line.
  grid.m_strLabelX = "A,,B";
  grid.m_strLabelY = "\"1 a\", 2";
  grid.m_strLabelZ = "";
  grid.GenerateGridPoint();
  EXPECT_EQ(grid.m_arrLabel[0].GetSize(), 2);
  EXPECT_EQ(grid.GetName(0, 1), "B");
  EXPECT_EQ(grid.GetName(0, 2), "") << "later lines have no label";
  // Quotes do not get stripped, and the blank after the comma stays part of the next label. Only
  // the comma separates.
  EXPECT_EQ(grid.GetName(1, 0), "\"1 a\"");
  EXPECT_EQ(grid.GetName(1, 1), " 2");
  EXPECT_EQ(grid.GetName(2, 0), "");
  // Kinds run from 0 to 2 for X, Y and levels. A kind or index outside its range yields an empty
  // text, so callers may ask for any line without checking first.
  EXPECT_EQ(grid.GetName(3, 0), "");
  EXPECT_EQ(grid.GetName(-1, 0), "");
  EXPECT_EQ(grid.GetName(0, -1), "");
}

// Origin (1, 2), X axis along (3, 4): X spacings 0, 1, 2, Y spacings 0, 1.5,
// levels 0.5 and 3.
CQzEttGridInfo* TurnedGrid(CQzEttGridInfo* grid) {
  grid->m_ptOrigin = CDPoint(1, 2);
  // This is a second point on the X axis, not a direction. Minus the origin it is (3, 4), of
  // length 5, which gives the unit axis (0.6, 0.8).
  grid->m_ptXDirPos = CDPoint(4, 6);
  grid->m_strSpacingX = "0 2@1000";
  grid->m_strSpacingY = "0 1500";
  grid->m_strLevel = "500 3000";
  grid->GenerateGridPoint();
  return grid;
}

TEST(GridInfo, GeneratedLinesAndAxes) {
  CQzEttGridInfo grid;
  TurnedGrid(&grid);
  // dy is dx turned a quarter turn anticlockwise. The z of o is the base level, 500 in the text
  // and 0.5 once scaled.
  const CVector dx(0.6, 0.8, 0), dy(-0.8, 0.6, 0), o(1, 2, 0.5);
  EXPECT_TRUE(Near(grid.GetDirectionX(), dx));
  EXPECT_TRUE(Near(grid.GetDirectionY(), dy));
  EXPECT_TRUE(Near(grid.GetDirectionZ(), CVector(0, 0, 1)));
  ASSERT_EQ(grid.m_arrXLineStart.GetSize(), 3);
  ASSERT_EQ(grid.m_arrYLineStart.GetSize(), 2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Near(grid.m_arrXLineStart.GetAt(i), o + dx * i)) << i;
    // An X line starts on the X axis and runs along dy as far as the last Y position, here 1.5. Y
    // lines likewise run along dx to the last X position, 2.
    EXPECT_TRUE(Near(grid.m_arrXLineEnd.GetAt(i), o + dx * i + dy * 1.5)) << i;
  }
  for (int j = 0; j < 2; ++j) {
    EXPECT_TRUE(Near(grid.m_arrYLineStart.GetAt(j), o + dy * (1.5 * j))) << j;
    EXPECT_TRUE(Near(grid.m_arrYLineEnd.GetAt(j), o + dy * (1.5 * j) + dx * 2)) << j;
  }
  EXPECT_TRUE(Near(grid.GetOriginAtBasePlan(), o));
  // The axis point is only lifted to the base level; it keeps its own distance from the origin and
  // is not pulled in to unit length.
  EXPECT_TRUE(Near(grid.GetXDirPosAtBasePlan(), CVector(4, 6, 0.5)));
  CVector origin(9, 9, 9), normal(9, 9, 9);
  grid.GetPlan(origin, normal);
  EXPECT_TRUE(Near(origin, o) && normal == CVector(0, 0, 1));

  // Generating again replaces, it does not append.
  grid.GenerateGridPoint();
  EXPECT_EQ(grid.m_arrXLineEnd.GetSize(), 3);
  EXPECT_EQ(grid.m_arrLevel.GetSize(), 2);

  // Equal reference points: no X direction and no Z.
  CQzEttGridInfo flat;
  flat.m_ptOrigin = flat.m_ptXDirPos = CDPoint(5, 5);
  // Only exactly equal points give a zero axis. The later offset of 1e-12 is still far above the
  // spacing of doubles near 5, so it survives the addition and must normalise to a full unit
  // vector.
  EXPECT_TRUE(flat.GetDirectionX() == CVector(0, 0, 0));
  EXPECT_TRUE(flat.GetDirectionZ() == CVector(0, 0, 0));
  // A second point very close by still gives a unit axis.
  flat.m_ptXDirPos = CDPoint(5, 5 + 1e-12);
  EXPECT_TRUE(Near(flat.GetDirectionX(), CVector(0, 1, 0)));
}

TEST(GridInfo, EmptyTextsReadNothingThatIsNotThere) {
  CQzEttGridInfo grid;
  grid.m_strSpacingX = "";
  grid.m_strSpacingY = "0 2000";
  grid.m_strLevel = "";
  grid.GenerateGridPoint();
  EXPECT_EQ(grid.m_arrXLineStart.GetSize(), 0);
  ASSERT_EQ(grid.m_arrYLineEnd.GetSize(), 2);
  EXPECT_TRUE(grid.m_arrYLineEnd.GetAt(1) == CVector(0, 2, 0)) << "no X positions: the last counts as 0";
  EXPECT_TRUE(grid.GetOriginAtBasePlan() == CVector(0, 0, 0));
  CVector origin(9, 9, 9), normal(8, 8, 8);
  grid.GetPlan(origin, normal);
  EXPECT_TRUE(origin == CVector(9, 9, 9) && normal == CVector(8, 8, 8)) << "left alone without X lines";
  CCubeRange range;
  grid.GetRange(range);
  // The three flags tell whether an axis has received a value, so a sum of 0 means the range was
  // left empty.
  EXPECT_EQ(range.m_bSetX + range.m_bSetY + range.m_bSetZ, 0);
}

// Extents in each view kind on the turned grid, with the view's record.
TEST(GridInfo, RangeInEachViewKind) {
  CQzEttManage m(0, 0);
  CQzEttGridInfo grid(&m);
  grid.m_ptOrigin = CDPoint(0, 0);
  grid.m_ptXDirPos = CDPoint(3, 4);
  grid.m_strSpacingX = "0 2@1000";
  grid.m_strSpacingY = "0 3000";
  grid.m_strLevel = "1000 4000";
  grid.GenerateGridPoint();
  // GetRange takes the view kind from the manager's current view. The reference below points into
  // that same record, so each case takes effect without further calls.
  m.m_nCurView = 0;
  QZ_3DVIEW_OPTION& view = m.m_View[0];
  // Index -1 selects this section offset. A plan then lies at base level 1 + 0.5 = 1.5, and an XZ
  // elevation moves 0.5 along (-0.8, 0.6), so it starts at (-0.4, 0.3).
  view.m_dDepth1 = 0.5;
  struct Case {
    const char* what;
    int kind, side, index;
    CVector lo, hi;
    bool empty;
  } cases[] = {
      {"3D", 2, 0, -1, {-2.4, 0, 1}, {1.2, 3.4, 4}, false},
      {"plan at level 1", 0, 0, 1, {-2.4, 0, 4}, {1.2, 3.4, 4}, false},
      {"plan at the section", 0, 0, -1, {-2.4, 0, 1.5}, {1.2, 3.4, 1.5}, false},
      {"XZ across Y line 1", 1, 0, 1, {-2.4, 1.8, 1}, {-1.2, 3.4, 4}, false},
      {"XZ at the section", 1, 0, -1, {-0.4, 0.3, 1}, {0.8, 1.9, 4}, false},
      {"YZ across X line 2", 1, 1, 2, {-1.2, 1.6, 1}, {1.2, 3.4, 4}, false},
      {"another side", 1, 2, 0, {}, {}, true},
      {"plan index without level", 0, 0, 2, {}, {}, true},
      {"another kind", 3, 0, 0, {}, {}, true},
  };
  // The axes are (0.6, 0.8) and (-0.8, 0.6), so the plan corners are (0, 0), (1.2, 1.6), (-2.4,
  // 1.8) and (-1.2, 3.4). Their bounds give x from -2.4 to 1.2 and y from 0 to 3.4. Elevations use
  // just the two ends of the chosen line.
  for (const Case& c : cases) {
    view.m_nDepthState = c.kind;
    view.m_nDepthMode = c.side;
    view.m_nDepthParam1 = c.index;
    CCubeRange range;
    grid.GetRange(range);
    if (c.empty) {
      EXPECT_EQ(range.m_bSetX + range.m_bSetY + range.m_bSetZ, 0) << c.what;
      // An empty case has no meaningful bounds in the table, so the corner checks are skipped.
      continue;
    }
    EXPECT_TRUE(Near(range.m_vMin, c.lo)) << c.what << ": " << range.m_vMin.x << " " << range.m_vMin.y << " "
                                          << range.m_vMin.z;
    EXPECT_TRUE(Near(range.m_vMax, c.hi)) << c.what << ": " << range.m_vMax.x << " " << range.m_vMax.y << " "
                                          << range.m_vMax.z;
  }
  view.m_nDepthState = 2;
}

// A grid record laid out by hand after the entity base part: every item
// of schema s at its place.
struct GridRecord {
  int schema = 4;
  // Starts and ends have separate counts so that a test can make them disagree. labelCountX
  // changes only the count that is written; the label texts that follow remain two.
  int xStarts = 2;
  int xEnds = 2;
  int labelCountX = 2;
  bool cutLabels = false;

  // The record carries no field tags, so order and width are all the reader has to go by. One item
  // too many or too few for the schema would shift everything after it.
  qztest::RecordBytes Bytes() const {
    qztest::RecordBytes r;
    qztest::EntityBase(r, 5, 3, 0x11110077u);
    r.Put(schema).Text("0 4000").Text("0 2500");
    if (schema >= 1) r.Text("0 3000");
    r.Put(1).Put(1.0).Put(2.0);  // spare 1: one point
    r.Put(0);                    // spare 2
    if (schema >= 1) r.Put(0);   // spare 3
    r.Text("P,Q").Text("1,2");
    if (schema >= 1) r.Text("L0,L3");
    r.Text("spare");
    if (schema >= 4) {
      r.Put(10.0).Put(20.0).Put(13.0).Put(24.0);
    } else {
      // Schemas before 4 hold six doubles here instead of the two points. The values from 77 to 82
      // are distinctive, so any of them ending up in a member would show.
      for (int i = 0; i < 6; ++i) r.Put(77.0 + i);
    }
    r.Put(1.5);  // extension
    // The line arrays alternate: X starts, Y starts, X ends, Y ends. Each has its own count in
    // front.
    r.Put(xStarts);
    for (int i = 0; i < xStarts; ++i) r.Point(4.0 * i, 0, 0);
    r.Put(2).Point(0, 0, 0).Point(0, 2.5, 0);
    r.Put(xEnds);
    for (int i = 0; i < xEnds; ++i) r.Point(4.0 * i, 2.5, 0);
    r.Put(2).Point(4, 0, 0).Point(4, 2.5, 0);
    if (schema >= 1) {
      r.Put(2).Put(0.0).Put(3.0);
    } else {
      r.Put(1).Point(4, 2.5, 0);  // cross points stand in for the levels
    }
    if (schema >= 2) r.Put(0.45);
    if (schema >= 3) r.Put(33).Put(0.12).Point(1, 0, 0).Point(0, 1, 0);
    // Label counts are written as WORD, unlike the int counts of the point and level arrays above.
    r.Put(WORD(labelCountX));
    if (cutLabels) return r;
    r.Text("P").Text("Q");
    r.Put(WORD{2}).Text("1").Text("2");
    if (schema >= 1) r.Put(WORD{2}).Text("L0").Text("L3");
    return r;
  }
};

TEST(GridInfo, RecordOfSchema4RoundTrips) {
  const qztest::RecordBytes r = GridRecord{}.Bytes();
  CQzEttGridInfo loaded;
  EXPECT_EQ(qztest::LoadBytes(loaded, r.b), 0u);
  EXPECT_EQ(loaded.m_nHandle, 0x11110077u);
  EXPECT_EQ(loaded.m_strLevel, "0 3000");
  EXPECT_TRUE(loaded.m_ptOrigin.x == 10.0 && loaded.m_ptOrigin.y == 20.0);
  EXPECT_TRUE(loaded.m_ptXDirPos.x == 13.0 && loaded.m_ptXDirPos.y == 24.0);
  EXPECT_EQ(loaded.m_dCircleRadius, 0.45);
  EXPECT_EQ(loaded.m_nSpare, 33);
  EXPECT_EQ(loaded.m_arrLevel.GetSize(), 2);
  EXPECT_EQ(loaded.GetName(2, 1), "L3");
  // The stored origin (10, 20) does not fit the stored lines, which start at (0, 0). Equal bytes
  // therefore also show that loading keeps the lines as read instead of generating them again.
  EXPECT_EQ(qztest::StoreBytes(loaded), r.b) << "written as read";

  CQzEttManage m(0, 0);
  CQzEttGridInfo made(&m);
  TurnedGrid(&made);
  made.m_arrSpare2.Add(CDPoint(3, 6));
  made.m_strSpare = "x";
  const qztest::Bytes stored = qztest::StoreBytes(made);
  CQzEttGridInfo back;
  EXPECT_EQ(qztest::LoadBytes(back, stored), 0u);
  // Comparing the second store with the first covers every written field at once, including those
  // that have no check of their own.
  EXPECT_EQ(qztest::StoreBytes(back), stored);
  EXPECT_TRUE(Near(back.m_arrXLineEnd.GetAt(2), made.m_arrXLineEnd.GetAt(2)));
  EXPECT_EQ(back.m_arrSpare2.GetAt(0).y, 6.0);
}

TEST(GridInfo, OlderSchemasKeepWhatTheyLack) {
  GridRecord old;
  old.schema = 0;
  CQzEttGridInfo zero;
  // A value unlike the default tells a member left alone apart from one reset to its default.
  zero.m_strLevel = "kept";
  EXPECT_EQ(qztest::LoadBytes(zero, old.Bytes().b), 0u);
  EXPECT_EQ(zero.m_strLevel, "kept") << "no level text";
  EXPECT_EQ(zero.m_strLabelZ, "EL1,EL2,EL3,EL4,EL5,EL6,EL7,EL8,EL9,EL10");
  EXPECT_EQ(zero.m_arrLevel.GetSize(), 0);
  ASSERT_EQ(zero.m_arrCrossPoint.GetSize(), 1) << "cross points in place of the levels";
  EXPECT_TRUE(zero.m_arrCrossPoint.GetAt(0) == CVector(4, 2.5, 0));
  // The level label text keeps its default while the label array stays empty: loading fills the
  // array from the record and does not split the text.
  EXPECT_EQ(zero.m_arrLabel[2].GetSize(), 0);
  EXPECT_EQ(zero.m_arrSpare3.GetSize(), 0);
  EXPECT_EQ(zero.m_dCircleRadius, 0.3);
  EXPECT_EQ(zero.m_nSpare, 10);
  EXPECT_TRUE(zero.m_ptXDirPos.x == 1000.0 && zero.m_ptXDirPos.y == 0.0);
  EXPECT_EQ(zero.m_dExtension, 1.5);
  EXPECT_EQ(zero.GetName(0, 1), "Q");

  old.schema = 3;
  CQzEttGridInfo three;
  EXPECT_EQ(qztest::LoadBytes(three, old.Bytes().b), 0u);
  EXPECT_TRUE(three.m_ptOrigin.x == 0.0 && three.m_ptOrigin.y == 0.0) << "the six doubles are dropped";
  EXPECT_TRUE(three.m_ptXDirPos.x == 1000.0 && three.m_ptXDirPos.y == 0.0);
  EXPECT_EQ(three.m_nSpare, 33);
  EXPECT_EQ(three.m_dCrossTextHeight, 0.12);
  EXPECT_TRUE(three.m_vecLabelColor2 == CVector(0, 1, 0));
  EXPECT_EQ(three.m_arrLevel.GetSize(), 2);
  EXPECT_EQ(three.m_arrCrossPoint.GetSize(), 0);
  EXPECT_EQ(three.GetName(2, 0), "L0");
}

TEST(GridInfo, DamagedAndUnevenRecords) {
  GridRecord cut;
  cut.labelCountX = 500;
  cut.cutLabels = true;
  CQzEttGridInfo grid;
  // The count promises 500 labels but the bytes end right after it, so the reader must fail with
  // an archive exception instead of returning a partly read grid.
  EXPECT_TRUE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(grid, cut.Bytes().b); }))
      << "a label count past the end";

  GridRecord uneven;
  uneven.xStarts = 3;
  CQzEttGridInfo loaded;
  int repairs = 0;
  std::string note;
  // The repair count and texts belong to the archive, so they are copied out inside the callback
  // while it is at hand.
  qztest::LoadWith(uneven.Bytes().b, [&](CArchive& ar) {
    loaded.Serialize(ar);
    repairs = ar.GetRepairCount();
    // The check avoids indexing an empty list. Without a repair the note stays empty and the
    // comparison below reports it.
    if (!ar.GetRepairTexts().empty()) note = static_cast<const char*>(ar.GetRepairTexts()[0]);
  });
  EXPECT_EQ(repairs, 1);
  EXPECT_EQ(note, "grid 3: X line starts and ends of 3 and 2 points, cut to 2");
  // Both arrays shrink to the shorter length, so the third start is dropped and every remaining
  // start has its end at the same index.
  EXPECT_EQ(loaded.m_arrXLineStart.GetSize(), 2);
  EXPECT_EQ(loaded.m_arrXLineEnd.GetSize(), 2);
  // The Y labels come after the line arrays in the record, so reading "2" here shows that all
  // three starts were consumed before the cut and the reader kept its place.
  EXPECT_EQ(loaded.GetName(1, 1), "2") << "loading went on";
}

}  // namespace
