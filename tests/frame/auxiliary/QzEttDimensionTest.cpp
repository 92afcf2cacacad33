// The dimension: its derived lengths and extent, the drawing of the worked
// case captured from feedback in a view centred off the origin (lines,
// arrowheads, colours, the measured text), the rounding of the text, a
// dimension of no length, drawing without lists, the grips and moves,
// copies, and the records of schema 0 and 1 against hand-written fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "frame/auxiliary/QzEttDimension.h"
#include "frame/entity/CubeRange.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/ArchiveException.h"
#include "support/ArchiveBytes.h"
#include "support/CatchException.h"
#include "support/EntityRecordBytes.h"
#include "support/FontView.h"

namespace {

using qztest::FedDrawing;

// The default tolerance suits results computed in double. Captured drawings are compared with 1e-4
// instead, because OpenGL feedback returns its coordinates as floats.
bool Near(const CVector& a, const CVector& b, double tolerance = 1e-9) { return (a - b).GetLength() < tolerance; }

// The dimension of the worked case: (0, 0, 0) to (2.5, 0, 0), offset along +y.
void WorkedCase(CQzEttDimension& d) {
  // Only the geometry is set. Gap, offset, extension, text and arrow sizes keep their constructor
  // defaults, so changing a default shifts the coordinates expected by the drawing and dragging
  // tests.
  d.m_vecStart = CVector(0, 0, 0);
  d.m_vecEnd = CVector(2.5, 0, 0);
  d.m_vecOffsetDir = CVector(0, 1, 0);
}

TEST(Dimension, DefaultsDerivedLengthsExtentAndGrips) {
  CQzEttManage m(0, 0);
  CQzEttDimension d(&m);
  EXPECT_STREQ(d.GetRuntimeClass()->m_lpszClassName, "CQzEttDimension");
  EXPECT_EQ(d.m_nEttType, ENT_DIMENSION);
  EXPECT_TRUE(d.m_vecStart == CVector() && d.m_vecEnd == CVector() && d.m_vecOffsetDir == CVector());
  EXPECT_EQ(d.m_dGap, 0.4);
  EXPECT_EQ(d.m_dOffset, 0.4);
  EXPECT_EQ(d.m_dExtend, 0.05);
  EXPECT_EQ(d.m_dSpare, 0.0);
  EXPECT_EQ(d.m_dTextGap, 0.04);
  EXPECT_EQ(d.m_nSpare, 0);
  EXPECT_EQ(d.m_dTextHeight, 0.08);
  EXPECT_EQ(d.m_dArrowSize, 0.1);
  EXPECT_EQ(CQzEttDimension().m_pManage, nullptr);

  WorkedCase(d);
  EXPECT_TRUE(Near(d.GetDirection(), CVector(1, 0, 0)));
  EXPECT_TRUE(Near(d.GetNormal(), CVector(0, 0, 1))) << "D x N";
  // The argument selects whether the piece beyond the dimension line counts: gap 0.4 + offset 0.4
  // = 0.8 without it, and 0.85 with the extension of 0.05.
  EXPECT_DOUBLE_EQ(d.GetLenSupportLine(0), 0.8);
  EXPECT_DOUBLE_EQ(d.GetLenSupportLine(1), 0.85);

  CCubeRange range;
  d.GetRange(range);
  // The extent starts at the measured points themselves, not at y = 0.4 where the extension lines
  // begin, and ends at their tips. The text above the line does not enlarge it.
  EXPECT_TRUE(Near(range.m_vMin, CVector(0, 0, 0)));
  EXPECT_TRUE(Near(range.m_vMax, CVector(2.5, 0.85, 0)));

  CVectorArray stt, end, all;
  d.GetSnapMovePointArrayStt(stt);
  d.GetSnapMovePointArrayEnd(end);
  d.GetSnapMoveAllPointArray(all);
  ASSERT_EQ(stt.GetSize(), 1);
  ASSERT_EQ(end.GetSize(), 1);
  ASSERT_EQ(all.GetSize(), 1);
  EXPECT_TRUE(stt.GetAt(0) == CVector(0, 0, 0));
  EXPECT_TRUE(end.GetAt(0) == CVector(2.5, 0, 0));
  EXPECT_TRUE(Near(all.GetAt(0), CVector(1.25, 0.8, 0))) << "the middle of the dimension line";
}

// Recovers the dimension text from captured line segments. TextGlyphs finds one upright stroke per
// digit and turns its height into an id, and Ids drops the positions so that a text compares as a
// list of numbers. A digit's id is the digit plus one, so "2500" reads 3, 6, 1, 1.
class DimensionView : public qztest::FontView {
 protected:
  // The vertical strokes that stand on the text's baseline, left to right:
  // each glyph's x and its id (height in tenths of the text height).
  struct Glyph {
    double x;
    int id;
  };
  static std::vector<Glyph> TextGlyphs(const FedDrawing& fed, double baselineY, double height) {
    std::vector<Glyph> glyphs;
    for (const auto& l : fed.lines) {
      // A stroke counts if it starts on the baseline, is vertical and runs upwards. The extension
      // lines are vertical as well, but they start at the gap, well below the baseline, and so
      // drop out.
      if (std::fabs(l.a.y - baselineY) > 1e-4 || std::fabs(l.a.x - l.b.x) > 1e-4 || l.b.y <= l.a.y) continue;
      // Rounding absorbs the float error of the feedback: a stroke of 0.048 at text height 0.08
      // gives 6, the digit 5.
      glyphs.push_back({l.a.x, static_cast<int>(std::lround((l.b.y - l.a.y) / height * 10))});
    }
    // Sorting by x makes the result independent of the order in which the strokes were drawn.
    std::sort(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) { return a.x < b.x; });
    return glyphs;
  }
  static std::vector<int> Ids(const std::vector<Glyph>& glyphs) {
    std::vector<int> ids;
    for (const Glyph& g : glyphs) ids.push_back(g.id);
    return ids;
  }
};

TEST_F(DimensionView, WorkedCaseDrawsLinesArrowheadsAndText) {
  CQzEttDimension d(&m);
  WorkedCase(d);
  d.SetDrawColor(0.8, 0.4, 0.2);
  d.SetDrawTextColor(CVector(0, 1, 1));
  // Both states are switched on beforehand so that drawing code which turned them off without
  // restoring them would be noticed.
  glEnable(GL_LINE_SMOOTH);
  glEnable(GL_LIGHTING);
  EXPECT_EQ(d.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  const LONG list = d.m_nCallList[0][CALL_LIST_FACE];
  ASSERT_NE(list, -1);
  EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH)) << "the enable state comes back";
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_EQ(d.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  EXPECT_EQ(d.m_nCallList[0][CALL_LIST_FACE], list) << "compiled once per view and type";

  // This colour is set after the list was compiled. Finding it on the lines shows that the list
  // sets no colour of its own before drawing them.
  glColor3f(0.2f, 0.4f, 0.6f);
  const FedDrawing fed = Feedback([&] { glCallList(static_cast<GLuint>(list)); });
  ASSERT_GE(fed.lines.size(), 3u);
  const CVector o = D(CVector());  // the display point of the model origin
  // The extension lines from y = 0.4 to y = 0.85 and the dimension line at
  // y = 0.8, stopping an arrow size short of each tip, in the colour current
  // when the list runs.
  const struct {
    CVector a, b;
  } expected[] = {{CVector(0, 0.4, 0), CVector(0, 0.85, 0)},
                  {CVector(2.5, 0.4, 0), CVector(2.5, 0.85, 0)},
                  {CVector(0.1, 0.8, 0), CVector(2.4, 0.8, 0)}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Near(fed.lines[i].a, expected[i].a + o, 1e-4)) << "line " << i;
    EXPECT_TRUE(Near(fed.lines[i].b, expected[i].b + o, 1e-4)) << "line " << i;
    EXPECT_TRUE(Near(fed.lines[i].rgb, CVector(0.2, 0.4, 0.6), 1e-3)) << "line " << i;
  }
  // Two filled arrowheads at half the drawing colour: apexes on the
  // dimension line's ends, 15 degrees either side, opening inwards.
  ASSERT_EQ(fed.polygons.size(), 2u);
  // The slanted sides are 0.1 long, which gives about 0.0966 along the line and 0.0259 across it.
  // The corners at the start are therefore near (0.0966, 0.8259) and (0.0966, 0.7741).
  const double along = 0.1 * std::cos(15.0 * M_PI / 180.0);
  const double across = 0.1 * std::sin(15.0 * M_PI / 180.0);
  const CVector apex[2] = {CVector(0, 0.8, 0) + o, CVector(2.5, 0.8, 0) + o};
  // The start's arrowhead opens towards +x and the end's towards -x. The polygons must arrive in
  // that order, start first.
  const double inwards[2] = {1, -1};
  for (int k = 0; k < 2; ++k) {
    const std::vector<CVector>& tri = fed.polygons[k];
    ASSERT_EQ(tri.size(), 3u);
    // The apex and corners are searched among all three vertices, so neither the winding nor the
    // first vertex of the triangle matters.
    const bool hasApex = std::any_of(tri.begin(), tri.end(), [&](const CVector& p) { return Near(p, apex[k], 1e-4); });
    EXPECT_TRUE(hasApex) << "arrowhead " << k;
    for (double side : {1.0, -1.0}) {
      const CVector corner = apex[k] + CVector(inwards[k] * along, side * across, 0);
      EXPECT_TRUE(std::any_of(tri.begin(), tri.end(), [&](const CVector& p) { return Near(p, corner, 1e-4); }))
          << "arrowhead " << k << " side " << side;
    }
  }
  // "2500" in the text colour, its baseline at y = 0.84, centred on x = 1.25.
  const std::vector<Glyph> text = TextGlyphs(fed, 0.84 + o.y, 0.08);
  EXPECT_EQ(Ids(text), (std::vector<int>{3, 6, 1, 1}));
  ASSERT_EQ(text.size(), 4u);
  // A stroke marks the left side of its glyph, so the width of the last one, 0.08, is added before
  // halving: strokes at 1.09 and 1.33 give (1.09 + 1.33 + 0.08) / 2 = 1.25.
  EXPECT_NEAR((text.front().x + text.back().x + 0.08) / 2.0, 1.25 + o.x, 1e-4);
  // Nothing but text starts at this height: the dimension line is at 0.8 and the arrowheads reach
  // only 0.8259. The counter keeps the loop from passing when it finds no stroke at all.
  int onBaseline = 0;
  for (const auto& l : fed.lines) {
    if (std::fabs(l.a.y - (0.84 + o.y)) < 1e-4) {
      EXPECT_TRUE(Near(l.rgb, CVector(0, 1, 1), 1e-3));
      ++onBaseline;
    }
  }
  EXPECT_GT(onBaseline, 0) << "text strokes start on the baseline";
}

TEST_F(DimensionView, EdgeListOutlinesTheArrowheadsAndKeepsTheirColourForTheText) {
  CQzEttDimension d(&m);
  WorkedCase(d);
  d.SetDrawColor(0.8, 0.4, 0.2);
  d.SetDrawTextColor(CVector(0, 1, 1));
  const FedDrawing fed = Feedback([&] { d.DrawDim(CALL_LIST_LINE); });
  EXPECT_TRUE(fed.polygons.empty()) << "arrowheads as outlines";
  // Three lines of the dimension, two triangles with three edges each, and one stroke for each of
  // the four digits.
  EXPECT_EQ(fed.lines.size(), 3u + 6u + 4u);
  const CVector o = D(CVector());
  int onBaseline = 0;
  for (const auto& l : fed.lines) {
    if (std::fabs(l.a.y - (0.84 + o.y)) < 1e-4) {
      // Half the drawing colour (0.8, 0.4, 0.2), although a text colour was set: in the edge list
      // the text follows the arrowheads.
      EXPECT_TRUE(Near(l.rgb, CVector(0.4, 0.2, 0.1), 1e-3));
      ++onBaseline;
    }
  }
  EXPECT_GT(onBaseline, 0) << "text strokes start on the baseline";
  // The query returns the front and the back mode. If outline mode stayed on, polygons drawn
  // afterwards would come out as edges.
  GLint modes[2] = {0, 0};
  glGetIntegerv(GL_POLYGON_MODE, modes);
  EXPECT_EQ(modes[0], GL_FILL);
  EXPECT_EQ(modes[1], GL_FILL);
}

// The model length is multiplied by 1000: 1.2346 becomes 1234.6 and is written as 1235. The
// lengths 0.0994 and 0.0996 fall on either side of 99.5, so the second also gains a digit.
TEST_F(DimensionView, TextIsTheLengthInWholeMillimetresRounded) {
  const struct {
    double length;
    std::vector<int> ids;  // digit + 1
  } cases[] = {
      {2.5, {3, 6, 1, 1}},       // 2500
      {1.2346, {2, 3, 4, 6}},    // 1235: rounded, not cut off
      {0.0994, {10, 10}},        // 99
      {0.0996, {2, 1, 1}},       // 100
  };
  for (const auto& c : cases) {
    CQzEttDimension d(&m);
    // M gives the model point for a display position, so the captured coordinates need no origin
    // added: points at y = 2 put the baseline at 2 + 0.84 = 2.84.
    d.m_vecStart = M(1, 2, 0);
    d.m_vecEnd = M(1 + c.length, 2, 0);
    d.m_vecOffsetDir = CVector(0, 1, 0);
    const FedDrawing fed = Feedback([&] { d.DrawDim(CALL_LIST_FACE); });
    EXPECT_EQ(Ids(TextGlyphs(fed, 2.84, 0.08)), c.ids) << c.length;
  }
}

// Equal points give no measuring direction, so the dimension line, arrowheads and text are left
// out. The extension lines need only the offset direction; both run from 5 + 0.4 to 5 + 0.85, one
// on top of the other.
TEST_F(DimensionView, PointsThatCoincideDrawTheExtensionLinesOnly) {
  CQzEttDimension d(&m);
  d.m_vecStart = d.m_vecEnd = M(5, 5, 0);
  d.m_vecOffsetDir = CVector(0, 1, 0);
  const FedDrawing fed = Feedback([&] { d.DrawDim(CALL_LIST_FACE); });
  EXPECT_TRUE(fed.polygons.empty());
  ASSERT_EQ(fed.lines.size(), 2u);
  for (const auto& l : fed.lines) {
    EXPECT_TRUE(Near(l.a, CVector(5, 5.4, 0), 1e-4));
    EXPECT_TRUE(Near(l.b, CVector(5, 5.85, 0), 1e-4));
  }
}

TEST_F(DimensionView, DrawingDirectlyTakesNoListAndOtherTypesDrawNothing) {
  CQzEttDimension d(&m);
  WorkedCase(d);
  m.m_DrawOption.SetOption(1, qz::OPTION_IMMEDIATE_DRAWING);
  ASSERT_TRUE(m.IsDrawDirect());
  BOOL drawn = FALSE;
  const FedDrawing fed = Feedback([&] { drawn = d.ExcuteCallList(CALL_LIST_FACE, 0, 0); });
  EXPECT_EQ(drawn, TRUE);
  // -1 is the mark for no list, and drawing directly must leave it in place.
  EXPECT_EQ(d.m_nCallList[0][CALL_LIST_FACE], -1);
  EXPECT_EQ(fed.polygons.size(), 2u);
  EXPECT_EQ(fed.lines.size(), 3u + 4u);
  m.m_DrawOption.SetOption(0, qz::OPTION_IMMEDIATE_DRAWING);
  // Lists are in use again here. The call returns TRUE even for a type that draws nothing, so the
  // result does not tell whether there was output.
  const FedDrawing other = Feedback([&] { drawn = d.ExcuteCallList(static_cast<CALL_LIST_TYPE>(2), 0, 0); });
  EXPECT_EQ(drawn, TRUE);
  EXPECT_TRUE(other.lines.empty() && other.polygons.empty());
}

// The new offset is the target's distance from the measured line along the offset direction, less
// the gap: y = 2.0 gives 2.0 - 0.4 = 1.6. The distance counts without its sign, so y = -1.2 gives
// 0.8 and the line stays on the +y side, at 1.2.
TEST(Dimension, DraggingTheDimensionLineChangesOnlyTheOffset) {
  const struct {
    CVector to;
    double offset;
  } cases[] = {
      {CVector(1, 2.0, 0), 1.6},      // away from the points
      {CVector(1, 0.5, 0), 0.1},      // towards them
      {CVector(7, 1.0, 3), 0.6},      // the line's height, wherever along and across
      {CVector(1, -1.2, 0), 0.8},     // the other side: on the N side at that distance
  };
  for (const auto& c : cases) {
    CQzEttDimension d;
    WorkedCase(d);
    // The first point lies far from the dimension and yet has no effect on the result; only the
    // target counts.
    d.MoveAllPoint(CVector(50, 50, 50), c.to);
    EXPECT_NEAR(d.m_dOffset, c.offset, 1e-12) << c.to.y;
    EXPECT_TRUE(d.m_vecStart == CVector(0, 0, 0) && d.m_vecEnd == CVector(2.5, 0, 0));
    EXPECT_TRUE(d.m_vecOffsetDir == CVector(0, 1, 0));
    EXPECT_EQ(d.m_dGap, 0.4);
    EXPECT_EQ(d.m_dExtend, 0.05);
  }
}

// Moving one end swings the measured line about the other, and the offset direction must turn by
// the same angle to stay perpendicular. With the end moved to (0, 2.5) the line turns from +x to
// +y, which takes the offset from +y to -x. Changing only the length leaves it alone.
TEST(Dimension, GripsTurnTheOffsetDirectionWithTheMeasuredLine) {
  const struct {
    int which;  // non-zero: the start moves
    CVector to;
    CVector start, end, offsetDir;
  } cases[] = {
      // The start turned 90 degrees about the end, and the end about the start.
      {1, CVector(2.5, -2.5, 0), CVector(2.5, -2.5, 0), CVector(2.5, 0, 0), CVector(-1, 0, 0)},
      {0, CVector(0, 2.5, 0), CVector(0, 0, 0), CVector(0, 2.5, 0), CVector(-1, 0, 0)},
      // The other way round: the offset stays on the same side of the line.
      {0, CVector(0, -2.5, 0), CVector(0, 0, 0), CVector(0, -2.5, 0), CVector(1, 0, 0)},
      // Along the line: no turn.
      {0, CVector(4, 0, 0), CVector(0, 0, 0), CVector(4, 0, 0), CVector(0, 1, 0)},
  };
  for (const auto& c : cases) {
    CQzEttDimension d;
    WorkedCase(d);
    CVector to = c.to;
    d.MoveOnePoint(c.which != 0 ? d.m_vecStart : d.m_vecEnd, to, c.which);
    // The moved point must land exactly on the target and the other must not change at all, while
    // the turned direction is computed and gets a tolerance.
    EXPECT_TRUE(d.m_vecStart == c.start) << c.to.x << " " << c.to.y;
    EXPECT_TRUE(d.m_vecEnd == c.end) << c.to.x << " " << c.to.y;
    EXPECT_TRUE(Near(d.m_vecOffsetDir, c.offsetDir, 1e-12)) << c.to.x << " " << c.to.y;
  }

  CQzEttDimension d;
  WorkedCase(d);
  d.Move(CVector(1, 2, 3));
  // A shift applies to the two points only; adding it to the offset direction would spoil the unit
  // vector.
  EXPECT_TRUE(d.m_vecStart == CVector(1, 2, 3) && d.m_vecEnd == CVector(3.5, 2, 3));
  EXPECT_TRUE(d.m_vecOffsetDir == CVector(0, 1, 0));
  // A quarter turn about the vertical through (1, 1): the points go round
  // it, the offset direction turns as a direction.
  d.Rotate(CVector(1, 1, 0), CVector(0, 0, 1), CDPoint(0, 1));
  // The angle is passed as cosine 0 and sine 1. Relative to the pivot the start is (0, 1), which
  // turns to (-1, 0) and lands on (0, 1); the end goes from (2.5, 1) to (-1, 2.5), landing on (0,
  // 3.5). The height of 3 stays.
  EXPECT_TRUE(Near(d.m_vecStart, CVector(0, 1, 3)));
  EXPECT_TRUE(Near(d.m_vecEnd, CVector(0, 3.5, 3)));
  EXPECT_TRUE(Near(d.m_vecOffsetDir, CVector(-1, 0, 0)));
}

// Each value set here differs from its default and from the other sizes, so a field that is left
// out of the copy or mixed up with another one fails its check.
TEST(Dimension, AssignmentAndCopyKeepEveryValue) {
  CQzEttManage m(0, 0);
  auto* d = new CQzEttDimension(&m);
  m.AddEtt(d, 0, 0);
  d->m_vecStart = CVector(1, 2, 3);
  d->m_vecEnd = CVector(4, 5, 6);
  d->m_vecOffsetDir = CVector(0, 0, 1);
  d->m_dGap = 1.5;
  d->m_dOffset = 2.5;
  d->m_dExtend = 0.25;
  d->m_dSpare = 7.5;
  d->m_dTextGap = 0.125;
  d->m_nSpare = 9;
  d->m_dTextHeight = 0.3;
  d->m_dArrowSize = 0.2;
  d->m_sEntityMark = "DIM";
  // Counted after the original was added, so that the difference is the copy's own history record.
  const int records = m.m_arrHistory.GetSize();
  auto* copy = static_cast<CQzEttDimension*>(d->Copy(1));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CQzEttDimension)));
  EXPECT_EQ(m.GetEtt(copy->m_nHandle), copy);
  EXPECT_EQ(m.m_arrHistory.GetSize(), records + 1);
  EXPECT_TRUE(copy->m_vecStart == d->m_vecStart && copy->m_vecEnd == d->m_vecEnd);
  EXPECT_TRUE(copy->m_vecOffsetDir == d->m_vecOffsetDir);
  EXPECT_EQ(copy->m_dGap, 1.5);
  EXPECT_EQ(copy->m_dOffset, 2.5);
  EXPECT_EQ(copy->m_dExtend, 0.25);
  EXPECT_EQ(copy->m_dSpare, 7.5);
  EXPECT_EQ(copy->m_dTextGap, 0.125);
  EXPECT_EQ(copy->m_nSpare, 9);
  EXPECT_EQ(copy->m_dTextHeight, 0.3);
  EXPECT_EQ(copy->m_dArrowSize, 0.2);
  EXPECT_EQ(copy->m_sEntityMark, "") << "the entity base part is not copied";
  EXPECT_EQ(m.GetCount(ENT_DIMENSION), 2);
  // This copy is not registered with the manager, so the test has to delete it itself.
  std::unique_ptr<CQzEntityObj> loose(d->Copy(0));
  EXPECT_EQ(m.GetCount(ENT_DIMENSION), 2) << "not added without the flag";
  *d = *d;
  EXPECT_EQ(d->m_dTextGap, 0.125);
}

// Builds the part that both schemas share: the entity base, the schema number, then start, end and
// offset direction. The caller appends the values that belong to its schema.
qztest::RecordBytes DimensionRecord(int schema) {
  qztest::RecordBytes r;
  qztest::EntityBase(r, 40, 3, 0x11110040u);
  r.Put(schema).Point(1, 2, 3).Point(4, 5, 6).Point(0, 0, 1);
  return r;
}

TEST(Dimension, RecordsOfBothSchemas) {
  qztest::RecordBytes one = DimensionRecord(1);
  // The order is gap, offset, extension, spare, text gap, integer spare, text height, arrow size.
  // The literal types matter too: 9 is written as an int between doubles.
  one.Put(1.5).Put(2.5).Put(0.25).Put(7.5).Put(0.125).Put(9).Put(0.3).Put(0.2);
  CQzEttDimension loaded;
  EXPECT_EQ(qztest::LoadBytes(loaded, one.b), 0u);
  EXPECT_EQ(loaded.m_nHandle, 0x11110040u) << "the entity base part comes first";
  EXPECT_TRUE(loaded.GetDrawColor() == CVector(0.25, 0.5, 0.75));
  EXPECT_TRUE(loaded.m_vecStart == CVector(1, 2, 3) && loaded.m_vecEnd == CVector(4, 5, 6));
  EXPECT_TRUE(loaded.m_vecOffsetDir == CVector(0, 0, 1));
  EXPECT_EQ(loaded.m_dGap, 1.5);
  EXPECT_EQ(loaded.m_dOffset, 2.5);
  EXPECT_EQ(loaded.m_dExtend, 0.25);
  EXPECT_EQ(loaded.m_dSpare, 7.5);
  EXPECT_EQ(loaded.m_dTextGap, 0.125);
  EXPECT_EQ(loaded.m_nSpare, 9);
  EXPECT_EQ(loaded.m_dTextHeight, 0.3);
  EXPECT_EQ(loaded.m_dArrowSize, 0.2);
  EXPECT_EQ(loaded.m_nEttType, ENT_DIMENSION);
  // Storing must give back the same bytes, which fixes the order and width of the fields as well
  // as their values.
  EXPECT_EQ(qztest::StoreBytes(loaded), one.b);

  qztest::RecordBytes zero = DimensionRecord(0);
  zero.Put(12345);  // read and dropped
  CQzEttDimension old;
  EXPECT_EQ(qztest::LoadBytes(old, zero.b), 0u);
  EXPECT_TRUE(old.m_vecStart == CVector(1, 2, 3) && old.m_vecEnd == CVector(4, 5, 6));
  // Schema 0 holds none of these sizes, so the constructor's defaults must survive the load.
  EXPECT_EQ(old.m_dGap, 0.4);
  EXPECT_EQ(old.m_dOffset, 0.4);
  EXPECT_EQ(old.m_dExtend, 0.05);
  EXPECT_EQ(old.m_dSpare, 0.0);
  EXPECT_EQ(old.m_dTextGap, 0.04);
  EXPECT_EQ(old.m_nSpare, 0);
  EXPECT_EQ(old.m_dTextHeight, 0.08);
  EXPECT_EQ(old.m_dArrowSize, 0.1);
  // Written back, it is a schema-1 record with the defaults.
  qztest::RecordBytes upgraded = DimensionRecord(1);
  // The dropped number of the old record does not reappear; zeros stand in both spare fields.
  upgraded.Put(0.4).Put(0.4).Put(0.05).Put(0.0).Put(0.04).Put(0).Put(0.08).Put(0.1);
  EXPECT_EQ(qztest::StoreBytes(old), upgraded.b);

  // A record cut short anywhere after its base part throws.
  const size_t base = DimensionRecord(1).b.size() - 4 - 72;
  // The base ends before the 4-byte schema number and the 72 bytes of three points. The cuts fall
  // right before the schema number, inside it, 26 bytes into the points and so within the end's x,
  // and one byte short of the full arrow size.
  for (size_t cut : {base, base + 3, base + 30, one.b.size() - 1}) {
    qztest::Bytes bytes(one.b.begin(), one.b.begin() + static_cast<long>(cut));
    CQzEttDimension d;
    EXPECT_NE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(d, bytes); }), nullptr) << cut;
  }
}

}  // namespace
