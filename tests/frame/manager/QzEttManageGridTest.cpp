// The grid texts and fits of the model: splitting lines with quoted blanks,
// column grid marks (the index against the walk of every member), the fits
// of a grid to selected columns and level members with their messages, and
// the earlier fit by supported nodes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttGridInfo.h"
#include "frame/auxiliary/QzEttJoint.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "geometry/PlanLines.h"
#include "platform/win/MessageBox.h"

namespace {

// The array starts with a stale entry, so a split that appended without clearing would fail every
// case.
std::vector<std::string> Split(const char* line, char separator) {
  CStringArray out;
  out.Add("stale");
  CQzEttManage::GetStringArrayInLine(out, line, separator);
  std::vector<std::string> fields;
  for (int i = 0; i < out.GetSize(); ++i) fields.emplace_back(static_cast<const char*>(out.GetAt(i)));
  return fields;
}

// Runs of separators give no empty fields, yet a blank next to a comma belongs to its field: "A,
// B,,C" gives "A", " B" and "C".
TEST(ManageGridText, SplittingKeepsQuotedBlanksAndDropsEmptyFields) {
  struct Case {
    const char* line;
    char separator;
    std::vector<std::string> fields;
  } cases[] = {
      {"A, B,,C", ',', {"A", " B", "C"}},
      {"a \"b c\" d", ' ', {"a", "\"b c\"", "d"}},
      {"  0   10@1000 ", ' ', {"0", "10@1000"}},
      {"\"x,y\",z", ',', {"\"x", "y\"", "z"}},  // only blanks are protected, not separators
      {"", ',', {}},
      {",,,", ',', {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Split(c.line, c.separator), c.fields) << c.line;
}

// Mode 1 turns blanks between quotes into the character 1 and mode 0 turns them back, so a split
// at blanks can leave quoted names whole.
TEST(ManageGridText, QuotedBlanksBecomeMarkersAndBack) {
  CString plain = "a b  c";
  CQzEttManage::ChangeSpaceInComma(plain, 1);
  EXPECT_EQ(plain, "a b  c") << "no quotes, nothing changes";

  CString quoted = "x \"a b\" y \"c";
  CQzEttManage::ChangeSpaceInComma(quoted, 1);
  // The literal is broken after \x01 because a hex escape takes all hex digits that follow, and
  // the b would become part of it.
  EXPECT_EQ(quoted, "x \"a\x01" "b\" y \"c") << "quotes stay, an unclosed quote protects to the end";
  CQzEttManage::ChangeSpaceInComma(quoted, 0);
  EXPECT_EQ(quoted, "x \"a b\" y \"c");
  CString outside = "\x01 \"\x01\"";
  CQzEttManage::ChangeSpaceInComma(outside, 0);
  EXPECT_EQ(outside, "\x01 \" \"") << "markers outside quotes stay";
}

// Members are placed in metres while the grid's texts are in millimetres, so a column at x 6 shows
// up as 6000. The message box script collects the texts of the boxes for the tests to read.
class GridFit : public testing::Test {
 protected:
  // The fits work on the selection, so a member is selected unless the test asks otherwise. The
  // type decides its part in a fit: 1 is treated as a column, and others, such as 3, 4, 5 and 7,
  // can give levels.
  CQzEttElement* Member(CVector s, CVector e, LONG type, bool select = true) {
    auto* m = new CQzEttElement(-1, s, e);
    m->m_nShapeType = type;
    model.AddEtt(m, 0, 0);
    if (select) model.m_mapSelection.SetAt(m, m);
    return m;
  }
  CQzEttElement* Column(double x, double y, double z0 = 0.0, double z1 = 4.0, bool select = true) {
    return Member(CVector(x, y, z0), CVector(x, y, z1), 1, select);
  }
  // The lines are generated here from the default texts, "0 10@1000" along X, which makes 11 X
  // lines. A test that changes the spacing and needs new lines has to generate them again.
  CQzEttGridInfo* Grid() {
    auto* g = new CQzEttGridInfo(&model);
    model.AddEtt(g, 0, 0);
    g->GenerateGridPoint();
    return g;
  }
  static std::string MarkX(const CQzEttElement* m) { return static_cast<const char*>(m->GetColumnMarkX()); }
  static std::string MarkY(const CQzEttElement* m) { return static_cast<const char*>(m->GetColumnMarkY()); }

  CQzEttManage model{0, 0};
  qz::MessageBoxScript boxes;
};

// Three X rows and two Y rows of columns, with beams at two heights, check all results of one fit:
// spacings, runs, levels, level labels and marks.
TEST_F(GridFit, ColumnRowsGiveSpacingsLevelsAndMarks) {
  CQzEttGridInfo* grid = Grid();
  grid->m_strLabelX = "A,B,C";
  grid->m_strLabelY = "1,2";
  std::vector<CQzEttElement*> columns;
  for (double x : {0.0, 6.0, 12.0}) {
    for (double y : {0.0, 8.0}) columns.push_back(Column(x, y));
  }
  CQzEttElement* beamA = Member(CVector(0, 0, 3.5), CVector(6, 0, 3.5), 5);
  Member(CVector(0, 8, 7), CVector(6, 8, 7), 3);
  Member(CVector(0, 8, 7), CVector(0, 0, 7), 4);
  Member(CVector(1, 1, 9), CVector(2, 2, 9), 6);  // a vertical brace gives no level

  model.SetGridInfoFitToModel(grid);
  EXPECT_TRUE(boxes.Texts().empty());
  // The rows at 0, 6 and 12 have two equal steps, which are written as one run, "2@6000"; the
  // single Y step is written plainly.
  EXPECT_EQ(grid->m_strSpacingX, "0 2@6000");
  EXPECT_EQ(grid->m_strSpacingY, "0 8000");
  ASSERT_EQ(grid->m_arrSpare1.GetSize(), 1);
  // The repeated step is also kept as a pair, the count 2 and the step 6 in metres. The lone Y
  // step adds no pair.
  EXPECT_EQ(grid->m_arrSpare1.GetAt(0).x, 2.0);
  EXPECT_EQ(grid->m_arrSpare1.GetAt(0).y, 6.0);
  // 0 is the lowest column end, 3500 comes from the first beam, and the two members at 7 share one
  // level.
  EXPECT_EQ(grid->m_strLevel, "0 3500 7000");
  EXPECT_EQ(grid->m_strLabelZ, "EL.0,EL.3500,EL.7000");
  for (size_t i = 0; i < columns.size(); ++i) {
    // The columns were added with y running inside x, so i / 2 is the X row and i % 2 the Y row:
    // column 3 stands at (6, 8) and is marked "B" and "2".
    EXPECT_EQ(MarkX(columns[i]), std::string(1, static_cast<char>('A' + i / 2))) << i;
    EXPECT_EQ(MarkY(columns[i]), std::to_string(1 + i % 2)) << i;
  }
  // Marks compare plan positions only: the beam ends over column bases.
  EXPECT_EQ(MarkX(beamA), "B") << "its end over the column at x 6 was marked last";
  EXPECT_EQ(MarkY(beamA), "1");
  EXPECT_EQ(grid->m_arrXLineStart.GetSize(), 11) << "the grid's lines are not rebuilt";

  // Fitting again writes the same texts (the runs do not pile up).
  model.SetGridInfoFitToModel(grid);
  EXPECT_EQ(grid->m_strSpacingX, "0 2@6000");
  EXPECT_EQ(grid->m_arrSpare1.GetSize(), 1);
  EXPECT_EQ(grid->m_strLevel, "0 3500 7000");
}

TEST_F(GridFit, ColumnsArePlacedByTheirLowerEnd) {
  CQzEttGridInfo* grid = Grid();
  // Start above the end: placed by the end, at x 5. Both level: by the
  // start, at x 10.
  Column(0, 0);
  // The lower end counts whichever way the column was drawn; taking the start would put this one
  // at x 99 and break the even spacing.
  Member(CVector(99, 0, 5), CVector(5, 0, -1), 1);
  Member(CVector(10, 0, 2), CVector(50, 0, 2), 1);
  model.SetGridInfoFitToModel(grid);
  EXPECT_EQ(grid->m_strSpacingX, "0 2@5000");
  // The lower ends lie at 0, -1 and 2, and only the lowest becomes a level; the columns' other
  // ends add none.
  EXPECT_EQ(grid->m_strLevel, "-1000") << "the lowest column end";
}

// The gap is measured from the previous column and not from the row's start: 0.012 is more than
// 0.01 from 0 but only 0.006 from its neighbour. The step to 0.03 is 0.018, so a new row begins,
// and the spacing of 30 runs between the first columns of the rows.
TEST_F(GridFit, RowsSplitWhereAStepExceedsTheGap) {
  CQzEttGridInfo* grid = Grid();
  // 0, 0.006, 0.012 share a row (each step at most 0.01); 0.03 starts one.
  for (double x : {0.0, 0.006, 0.012, 0.03}) Column(x, 0);
  model.SetGridInfoFitToModel(grid);
  EXPECT_EQ(grid->m_strSpacingX, "0 30");
}

TEST_F(GridFit, LevelsWithinATenthOfANanometreAreOne) {
  CQzEttGridInfo* grid = Grid();
  Column(0, 0, 0, 3);
  Column(4, 0, 0, 3);
  // One end is 1e-11 above 3, which must not give a second level of 3000. The member at 1.5 is
  // added last to show that the levels come out sorted.
  Member(CVector(0, 0, 3.0 + 1e-11), CVector(4, 0, 3), 5);
  Member(CVector(0, 0, 3.0), CVector(4, 0, 3), 5);
  Member(CVector(0, 0, 1.5), CVector(4, 0, 1.5), 7);
  model.SetGridInfoFitToModel(grid);
  EXPECT_EQ(grid->m_strLevel, "0 1500 3000");
  EXPECT_EQ(grid->m_strLabelZ, "EL.0,EL.1500,EL.3000");
}

// Four X rows against two labels give two messages, and two Y rows against an empty label text
// give two more, four in all with the X ones first.
TEST_F(GridFit, MoreRowsThanLabelsOneMessagePerUnlabelledRow) {
  CQzEttGridInfo* grid = Grid();
  grid->m_strLabelX = "A,B";
  grid->m_strLabelY = "";
  std::vector<CQzEttElement*> columns;
  for (double x : {0.0, 3.0, 6.0, 9.0}) columns.push_back(Column(x, 0));
  columns.push_back(Column(0, 5));
  model.SetGridInfoFitToModel(grid);
  const std::vector<std::string> texts = boxes.Texts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "X\xC3\xE0 Mark\xB0\xB3\xBC\xF6\xB0\xA1 \xBA\xCE\xC1\xB7\xC7\xD5\xB4\xCF\xB4\xD9.")
      << "in code page 949";
  EXPECT_EQ(texts[1], texts[0]);
  EXPECT_EQ(texts[2][0], 'Y');
  EXPECT_EQ(texts[3], texts[2]);
  EXPECT_EQ(MarkX(columns[0]), "A");
  // The fifth column stands at (0, 5), in the same X row as the first, so it shares the label "A".
  EXPECT_EQ(MarkX(columns[4]), "A");
  EXPECT_EQ(MarkX(columns[1]), "B");
  // A row without a label leaves its columns' marks empty.
  EXPECT_EQ(MarkX(columns[2]), "");
  EXPECT_EQ(MarkY(columns[0]), "");
  EXPECT_EQ(grid->m_strSpacingX, "0 3@3000") << "the spacing texts are still written";
  EXPECT_EQ(grid->m_strSpacingY, "0 5000");
}

TEST_F(GridFit, EmptySelectionNoGridAndTooFewColumns) {
  CQzEttGridInfo* grid = Grid();
  // This column is in the model but not selected, so the fits must still report an empty
  // selection.
  Column(0, 0, 0, 4, false);
  model.SetGridInfoFitToModel(grid);
  model.SetGridInfoFitToModel_Old(grid);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Please select object!", "Please select object!"}));
  EXPECT_EQ(grid->m_strSpacingX, "0 10@1000") << "nothing changes";
  EXPECT_EQ(grid->m_strLevel, "100 1000");

  model.SetGridInfoFitToModel(nullptr);
  model.SetGridInfoFitToModel_Old(nullptr);
  model.SetMarkAtColumnPosByGrid(nullptr);
  // Two messages from the empty selection and one from each of the three calls without a grid make
  // five.
  EXPECT_EQ(boxes.Texts().size(), 5u);
  EXPECT_EQ(boxes.Texts().back(), "Please select grid!");

  // One selected column (and a beam): no rows, no marks, texts "0".
  CQzEttElement* lone = Column(3, 3);
  Member(CVector(0, 0, 2), CVector(1, 0, 2), 5);
  model.SetGridInfoFitToModel(grid);
  EXPECT_EQ(grid->m_strSpacingX, "0");
  EXPECT_EQ(grid->m_strSpacingY, "0");
  EXPECT_EQ(grid->m_arrSpare1.GetSize(), 0);
  EXPECT_EQ(grid->m_strLevel, "0 2000");
  EXPECT_EQ(MarkX(lone), "");
  EXPECT_EQ(MarkY(lone), "");
  // No column at all: the lowest keeps its start, 1.0e13 m, as a level.
  model.m_mapSelection.RemoveKey(lone);
  model.SetGridInfoFitToModel(grid);
  // The start value is larger than any real level, so it sorts last: 1.0e13 m is 1.0e16 in
  // millimetres.
  EXPECT_EQ(grid->m_strLevel, "2000 10000000000000000");
  EXPECT_EQ(grid->m_strLabelZ, "EL.2000,EL.10000000000000000");
}

// The columns are laid out by distances a and b along the grid's axes, so the fit must give back
// 5000 and 2500 although the plan coordinates are uneven: a 5 and b 2.5 is the point (2, 6.5).
TEST_F(GridFit, RotatedGridMeasuresAlongItsOwnAxes) {
  CQzEttGridInfo* grid = Grid();
  grid->m_ptOrigin = CDPoint(1, 1);
  // The direction is taken from the origin: (4, 5) - (1, 1) = (3, 4), of length 5.
  grid->m_ptXDirPos = CDPoint(4, 5);  // X along (0.6, 0.8), Y along (-0.8, 0.6)
  const CDPoint dx(0.6, 0.8), dy(-0.8, 0.6);
  for (double a : {0.0, 5.0, 10.0}) {
    for (double b : {0.0, 2.5}) {
      Column(1 + dx.x * a + dy.x * b, 1 + dx.y * a + dy.y * b);
    }
  }
  model.SetGridInfoFitToModel(grid);
  EXPECT_EQ(grid->m_strSpacingX, "0 2@5000");
  EXPECT_EQ(grid->m_strSpacingY, "0 2500");
}

// This fit takes its rows from columns on supported nodes and its lowest level from the supported
// nodes of the whole model, unlike the fit above, which reads the lower ends of the selected
// columns.
TEST_F(GridFit, OldFitUsesTheSupportedNodes) {
  CQzEttGridInfo* grid = Grid();
  auto node = [&](double x, double y, double z, bool fixed) {
    auto* j = new CQzEttJoint(-1, x, y, z);
    if (fixed) j->SetSupportType(1, "");
    model.AddEtt(j, 0, 0);
    return j;
  };
  std::vector<CQzEttElement*> columns;
  for (double x : {0.0, 4.0, 8.0}) {
    // These columns are built on nodes and not on bare points, because the support is a property
    // of the node.
    auto* m = new CQzEttElement(-1, node(x, 0, 0, true), node(x, 0, 3, false));
    m->m_nShapeType = 1;
    model.AddEtt(m, 0, 0);
    model.m_mapSelection.SetAt(m, m);
    columns.push_back(m);
  }
  // A column standing on a free node gives no row; a supported node far
  // away, not of the selection, gives the lowest level.
  auto* free = new CQzEttElement(-1, node(20, 0, 0, false), node(20, 0, 3, false));
  free->m_nShapeType = 1;
  model.AddEtt(free, 0, 0);
  model.m_mapSelection.SetAt(free, free);
  node(50, 50, -2.5, true);
  Member(CVector(0, 0, 3), CVector(8, 0, 3), 3);

  model.SetGridInfoFitToModel_Old(grid);
  EXPECT_EQ(grid->m_strSpacingX, "0 2@4000");
  EXPECT_EQ(grid->m_strSpacingY, "0");
  EXPECT_EQ(grid->m_strLevel, "-2500 3000");
  EXPECT_EQ(MarkX(columns[2]), "C");
  // The column at x 20 is selected but has no support, so it neither adds a spacing nor gets a
  // mark.
  EXPECT_EQ(MarkX(free), "");

  // Without any supported node below it, the lowest is its start, 1.0e6.
  CQzEttManage bare(0, 0);
  auto* g2 = new CQzEttGridInfo(&bare);
  bare.AddEtt(g2, 0, 0);
  auto* beam = new CQzEttElement(-1, CVector(0, 0, 3), CVector(1, 0, 3));
  beam->m_nShapeType = 5;
  bare.AddEtt(beam, 0, 0);
  bare.m_mapSelection.SetAt(beam, beam);
  bare.SetGridInfoFitToModel_Old(g2);
  // The start value of 1.0e6 m appears as 1000000000 and, being larger, follows the beam's level
  // of 3000.
  EXPECT_EQ(g2->m_strLevel, "3000 1000000000");
}

// The marks of a marking pass through the index against the plain walk of
// every member for every crossing, on a model with ends on, near and just
// outside the tolerance of the crossings.
TEST_F(GridFit, GridMarksThroughTheIndexMatchTheWalk) {
  CQzEttManage walked(0, 0);
  // A fixed seed keeps the model the same from run to run, so a mismatch at some k can be
  // reproduced.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> cell(0, 5);
  // The ends scatter up to 0.012 m around the crossings in x and in y, wide enough for some to
  // fall outside the tolerance.
  std::uniform_real_distribution<double> jitter(-0.012, 0.012);
  std::vector<CQzEttElement*> indexed, plain;
  for (int i = 0; i < 600; ++i) {
    const CVector s(cell(random) * 2.0 + jitter(random), cell(random) * 3.0 + jitter(random), 0);
    // Every third member is vertical, with both ends over one crossing. The others usually run
    // between two crossings, so their mark depends on which crossing is handled last.
    const CVector e = i % 3 == 0 ? s + CVector(0, 0, 3) : CVector(cell(random) * 2.0, cell(random) * 3.0, 3) +
                                                            CVector(jitter(random), jitter(random), 0);
    // Both models get members with the same ends in the same order, so indexed[k] and plain[k] can
    // be compared directly. None is selected, as marking by the grid does not need a selection.
    indexed.push_back(Member(s, e, 1, false));
    auto* copy = new CQzEttElement(-1, s, e);
    walked.AddEtt(copy, 0, 0);
    plain.push_back(copy);
  }
  CQzEttGridInfo* grid = Grid();
  grid->m_strSpacingX = "0 5@2000";
  grid->m_strSpacingY = "0 5@3000";
  grid->m_strLabelY = "1,2,3,4";  // the last two Y lines have no label
  grid->GenerateGridPoint();

  model.SetMarkAtColumnPosByGrid(grid);
  // The reference pass visits the crossings with Y inside X. The order matters, since a member
  // whose ends lie over two crossings keeps the mark written last.
  for (INT_PTR i = 0; i < grid->m_arrXLineStart.GetSize(); ++i) {
    for (INT_PTR j = 0; j < grid->m_arrYLineStart.GetSize(); ++j) {
      auto plan = [](const CVector& v) { return CDPoint(v.x, v.y); };
      CDPoint c;
      ASSERT_TRUE(GetCrossSegToSeg(plan(grid->m_arrXLineStart.GetAt(i)), plan(grid->m_arrXLineEnd.GetAt(i)),
                                   plan(grid->m_arrYLineStart.GetAt(j)), plan(grid->m_arrYLineEnd.GetAt(j)), &c));
      // The last argument picks the mark, 1 for X and 0 for Y, while GetName numbers the axes the
      // other way round, 0 for X and 1 for Y.
      walked.SetMarkAtColumnPos(c, grid->GetName(0, static_cast<int>(i)), 1);
      walked.SetMarkAtColumnPos(c, grid->GetName(1, static_cast<int>(j)), 0);
    }
  }
  int marked = 0;
  for (size_t k = 0; k < indexed.size(); ++k) {
    EXPECT_EQ(MarkX(indexed[k]), MarkX(plain[k])) << k;
    EXPECT_EQ(MarkY(indexed[k]), MarkY(plain[k])) << k;
    marked += MarkX(indexed[k]).empty() ? 0 : 1;
  }
  // Two passes that marked nothing would also agree, so the count has to show that a good part of
  // the members was marked.
  EXPECT_GT(marked, 100);
  EXPECT_LT(marked, 600) << "some ends lie outside the tolerance";
}

}  // namespace
