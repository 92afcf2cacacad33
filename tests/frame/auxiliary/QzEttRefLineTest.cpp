// The reference line: its drawn ends, extents, grips and copies, the record
// against a hand-written fixture, the stippled drawing with the previous
// state restored, the view's depth band with the record's grid handle, and
// the entity base's crossing snap with a reference line.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "frame/auxiliary/QzEttRefLine.h"
#include "frame/manager/QzEttManage.h"
#include "support/ArchiveBytes.h"
#include "support/CentredView.h"
#include "support/CountedEntity.h"
#include "support/EntityRecordBytes.h"
#include "support/LineFeedback.h"

namespace {

using qztest::CentredView;

// The bound is strict and on the distance between the points. Values that come out of arithmetic
// are compared with this, while points that must be stored or copied unchanged are compared with
// ==.
bool Near(const CVector& a, const CVector& b) { return (a - b).GetLength() < 1e-9; }

TEST(RefLine, DrawnEndsRangesAndGrips) {
  CQzEttManage m(0, 0);
  CQzEttRefLine line(&m);
  EXPECT_STREQ(line.GetRuntimeClass()->m_lpszClassName, "CQzEttRefLine");
  EXPECT_EQ(line.m_nEttType, ENT_REFLINE);
  EXPECT_EQ(line.m_nCentred, 0);
  EXPECT_EQ(line.m_dExtension, 10.0);
  EXPECT_TRUE(line.GetDrawColor() == CVector(0.8, 0.8, 0.8));
  EXPECT_EQ(CQzEttRefLine().m_pManage, nullptr);

  line.m_vecEnd = CVector(4, 0, 0);
  // With the default extension of 10 each drawn end moves outwards along the unit direction: 0 -
  // 10 = -10 at the start and 4 + 10 = 14 at the end.
  EXPECT_TRUE(Near(line.GetDirection(), CVector(1, 0, 0)));
  EXPECT_TRUE(Near(line.GetDrawStt(), CVector(-10, 0, 0)));
  EXPECT_TRUE(Near(line.GetDrawEnd(), CVector(14, 0, 0)));
  QzLinePairArray bound;
  line.GetBoundLineArray(bound, 1);
  ASSERT_EQ(bound.size(), 1u);
  EXPECT_TRUE(Near(bound[0].first, CVector(-10, 0, 0)) && Near(bound[0].second, CVector(14, 0, 0)));
  // The range comes from the two stored points, so it is 0 to 4 and leaves out the extension that
  // the boundary line above includes.
  CCubeRange range;
  line.GetRange(range);
  EXPECT_TRUE(Near(range.m_vMin, CVector(0, 0, 0)) && Near(range.m_vMax, CVector(4, 0, 0)));
  // Centred, the range keeps its length of 4 but has its middle at the origin: 0 to 4 becomes -2
  // to 2.
  line.m_nCentred = 1;
  CCubeRange centred;
  line.GetRange(centred);
  EXPECT_TRUE(Near(centred.m_vMin, CVector(-2, 0, 0)) && Near(centred.m_vMax, CVector(2, 0, 0)));
  line.m_nCentred = 0;

  // Both points at one place: no direction, so no lengthening.
  CQzEttRefLine dot;
  dot.m_vecStart = dot.m_vecEnd = CVector(3, 3, 3);
  EXPECT_TRUE(dot.GetDirection() == CVector());
  QzLinePairArray dotLine;
  dot.GetBoundLineArray(dotLine, 0);
  ASSERT_EQ(dotLine.size(), 1u);
  EXPECT_TRUE(dotLine[0].first == CVector(3, 3, 3) && dotLine[0].second == CVector(3, 3, 3));

  // Grips sit on the stored points, not the drawn ends, and the grip for the whole line is their
  // midpoint, (0 + 4) / 2 = 2.
  CVectorArray stt, end, all;
  line.GetSnapMovePointArrayStt(stt);
  line.GetSnapMovePointArrayEnd(end);
  line.GetSnapMoveAllPointArray(all);
  EXPECT_TRUE(stt.GetAt(0) == CVector(0, 0, 0));
  EXPECT_TRUE(end.GetAt(0) == CVector(4, 0, 0));
  EXPECT_TRUE(all.GetAt(0) == CVector(2, 0, 0));

  // The start's grip replaces the start exactly; any other grip the end.
  CVector target(0.1, 0.2, 0.3);
  line.MoveOnePoint(CVector(0, 0, 0), target, 1);
  EXPECT_TRUE(line.m_vecStart == target);
  CVector far(9, 9, 9);
  // The start now lies at (0.1, 0.2, 0.3), so the grip at (4, 0, 0) does not match it and the end
  // is what moves.
  line.MoveOnePoint(CVector(4, 0, 0), far, 0);
  EXPECT_TRUE(line.m_vecEnd == far);
  EXPECT_TRUE(line.m_vecStart == target);

  line.Move(CVector(1, 1, 1));
  EXPECT_TRUE(Near(line.m_vecStart, CVector(1.1, 1.2, 1.3)) && Near(line.m_vecEnd, CVector(10, 10, 10)));
  // The last argument is the cosine and sine of the angle, here a quarter turn about z: x = 10 * 0
  // - 10 * 1 = -10, y = 10 * 1 + 10 * 0 = 10, and z stays.
  line.Rotate(CVector(0, 0, 0), CVector(0, 0, 1), CDPoint(0, 1));
  EXPECT_TRUE(Near(line.m_vecEnd, CVector(-10, 10, 10)));
}

TEST(RefLine, AssignmentCopyAndRecord) {
  CQzEttManage m(0, 0);
  auto* line = new CQzEttRefLine(&m);
  m.AddEtt(line, 0, 0);
  line->m_nCentred = 1;
  line->m_vecStart = CVector(1, 2, 3);
  line->m_vecEnd = CVector(4, 5, 6);
  line->m_dExtension = 2.5;
  line->m_sEntityMark = "RL";
  // Counted after the line itself was added, so the difference below is what the copy alone puts
  // in the history.
  const int records = m.m_arrHistory.GetSize();
  auto* copy = static_cast<CQzEttRefLine*>(line->Copy(1));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(m.GetEtt(copy->m_nHandle), copy);
  EXPECT_EQ(m.m_arrHistory.GetSize(), records + 1);
  EXPECT_EQ(copy->m_nCentred, 1);
  EXPECT_TRUE(copy->m_vecStart == CVector(1, 2, 3) && copy->m_vecEnd == CVector(4, 5, 6));
  // The source has 2.5; the copy shows the constructor's default instead.
  EXPECT_EQ(copy->m_dExtension, 10.0) << "the extension is not copied";
  EXPECT_EQ(copy->m_sEntityMark, "") << "nor the entity base part";

  qztest::RecordBytes r;
  qztest::EntityBase(r, 72, 2, 0x11110061u);
  // After the base part come a 0, the centred flag, the start, the end and the extension. The
  // values differ from the constructor's defaults, so a field that was not read would show.
  r.Put(0).Put(1).Point(1, 2, 3).Point(-4, 5.5, 6).Put(7.25);
  CQzEttRefLine loaded;
  EXPECT_EQ(qztest::LoadBytes(loaded, r.b), 0u);
  EXPECT_EQ(loaded.m_nCentred, 1);
  EXPECT_TRUE(loaded.m_vecStart == CVector(1, 2, 3));
  EXPECT_TRUE(loaded.m_vecEnd == CVector(-4, 5.5, 6));
  EXPECT_EQ(loaded.m_dExtension, 7.25);
  // Storing must give back the same bytes, which also covers the fields not compared one by one
  // above.
  EXPECT_EQ(qztest::StoreBytes(loaded), r.b);
}

// The line with the depth band's arguments logged.
class LoggedLine : public CQzEttRefLine {
 public:
  using CQzEttRefLine::CQzEttRefLine;
  // Notes the two arguments under test, then lets the real check decide, so drawing still depends
  // on the actual depth band.
  BOOL IsMemberDepthOk(LONG axis, double level, double above, double below, int whole, LONG spare,
                       DWORD grid) override {
    asked.emplace_back(spare, grid);
    return CQzEttRefLine::IsMemberDepthOk(axis, level, above, below, whole, spare, grid);
  }
  std::vector<std::pair<LONG, DWORD>> asked;
};

class RefLineViewTest : public testing::Test, public CentredView {};

TEST_F(RefLineViewTest, OneStippledSegmentWithTheStateRestored) {
  CQzEttRefLine line(&m);
  line.m_vecStart = M(10.5, 30.5);
  line.m_vecEnd = M(60.5, 30.5);
  EXPECT_EQ(line.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  EXPECT_EQ(line.m_nCallList[0][0], -1) << "no list is ever built";

  // The state is set to values other than OpenGL's defaults, so that a draw which merely reset the
  // defaults would fail the checks below. The depth function starts as GL_ALWAYS because it is the
  // one setting not put back.
  glEnable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glLineWidth(5);
  glLineStipple(2, 0xAAAA);
  glDisable(GL_LINE_STIPPLE);
  glDepthFunc(GL_ALWAYS);
  glColor4f(1, 1, 0, 1);
  std::vector<qztest::FedLine> fed;
  BOOL drawn = FALSE;
  // The stippled line comes back as one whole segment, so the dash pattern has to be checked from
  // pixels further down.
  fed = qztest::LineFeedback([&] { drawn = line.ExcuteCallListNoDepth(CALL_LIST_LINE, 0, 0); });
  EXPECT_EQ(drawn, TRUE);
  ASSERT_EQ(fed.size(), 1u);
  EXPECT_NEAR(fed[0].a.x, 0.5, 1e-4) << "lengthened by 10 and less the centre";
  EXPECT_NEAR(fed[0].b.x, 70.5, 1e-4);
  EXPECT_NEAR(fed[0].a.y, 30.5, 1e-4);
  EXPECT_EQ(fed[0].rgba[0], 1.0f) << "unlit, in the current colour";
  EXPECT_EQ(fed[0].rgba[2], 0.0f);

  GLint pattern = 0, factor = 0, depthFunc = 0;
  GLfloat width = 0;
  glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &pattern);
  glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &factor);
  glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_EQ(pattern, 0xAAAA);
  EXPECT_EQ(factor, 2);
  EXPECT_EQ(width, 5.0f);
  EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(depthFunc, GL_LESS) << "the depth function ends as GL_LESS";

  // The pattern 0x10FF at factor 3 along the row: 24 pixels on, 12 off, 3
  // on, 9 off, then again.
  glDisable(GL_LIGHTING);
  // Without lighting, blending or the depth test, a white line on black leaves each pixel either
  // lit or zero.
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1, 1, 1);
  line.ExcuteCallListNoDepth(CALL_LIST_FACE, 0, 0);
  glFinish();
  std::vector<int> lit;
  for (int x = 0; x < kWidth; ++x) lit.push_back(qztest::GlWindow::ReadPixel(x, 30) != 0 ? 1 : 0);
  // The line starts at 0.5, so its first lit pixel may be 0 or 1; the pattern is counted from
  // whichever it is.
  int x0 = 0;
  while (x0 < kWidth && lit[static_cast<size_t>(x0)] == 0) ++x0;
  ASSERT_LE(x0, 1);
  for (int i = 0; i < 66 && x0 + i < 70; ++i) {
    // OpenGL takes the pattern from its lowest bit, each bit lasting 3 pixels, so it repeats after
    // 48. Pixel 24 falls on bit 8, which is 0; pixel 36 on bit 12, which is 1; pixel 48 is on bit
    // 0 again.
    const int bit = (i / 3) % 16;
    EXPECT_EQ(lit[static_cast<size_t>(x0 + i)], (0x10FF >> bit) & 1) << "pixel " << x0 + i;
  }
  glEnable(GL_DEPTH_TEST);
  EXPECT_TRUE(qztest::LineFeedback([&] { line.ExcuteCallListNoDepth(static_cast<CALL_LIST_TYPE>(2), 0, 0); }).empty())
      << "other types draw nothing";
}

TEST_F(RefLineViewTest, DepthBandWithTheRecordsIndexAndGrid) {
  LoggedLine line(&m);
  line.m_vecStart = M(20.5, 30.5);  // model x 120.5 to 130.5
  line.m_vecEnd = M(30.5, 30.5);
  QZ_3DVIEW_OPTION& record = m.m_View[0];
  // These two values must arrive unchanged as the spare and grid arguments of the depth check.
  record.m_nDepthParam1 = 3;
  record.m_nDepthParam2 = 0x11110042;
  EXPECT_EQ(line.ExcuteCallListNoDepth(CALL_LIST_LINE, 0, 0), TRUE);
  EXPECT_TRUE(line.asked.empty()) << "a 3D record passes without asking";
  record.m_nDepthState = 1;
  record.m_nDepthMode = 1;  // along x
  // A band of 1 either side of level 0 is far from the line's x of 120.5 to 130.5, so the draw
  // returns FALSE and emits nothing.
  record.m_dDepth1 = 0;
  record.m_dDepth2 = 1;
  record.m_dDepth3 = 1;
  EXPECT_TRUE(qztest::LineFeedback([&] { EXPECT_EQ(line.ExcuteCallListNoDepth(CALL_LIST_LINE, 0, 0), FALSE); }).empty());
  ASSERT_EQ(line.asked.size(), 1u);
  EXPECT_EQ(line.asked[0].first, 3);
  EXPECT_EQ(line.asked[0].second, 0x11110042u) << "the view's grid handle";
  // The band is now 124 to 126. The line reaches past it on both sides and is still drawn, so it
  // need not lie wholly inside.
  record.m_dDepth1 = 125;
  EXPECT_EQ(qztest::LineFeedback([&] { EXPECT_EQ(line.ExcuteCallListNoDepth(CALL_LIST_LINE, 0, 0), TRUE); }).size(),
            1u);
  record.m_nDepthState = 2;
}

// An entity with given boundary lines.
class Bounded : public qztest::CountedEntity {
 public:
  explicit Bounded(QzLinePairArray lines) : CountedEntity(ENT_PLATE), m_lines(std::move(lines)) {}
  // Appends without clearing, so lines already in the caller's array stay, and keeps the flag for
  // the test to look at.
  void GetBoundLineArray(QzLinePairArray& lines, int flag) override {
    m_flags.push_back(flag);
    lines.insert(lines.end(), m_lines.begin(), m_lines.end());
  }
  QzLinePairArray m_lines;
  std::vector<int> m_flags;
};

// A plan view: the cutting plane stands on the line (along x at display y
// 20.5), and so is y = 20.5.
TEST_F(RefLineViewTest, CrossingSnapWithAReferenceLine) {
  auto* line = new CQzEttRefLine(&m);
  line->m_vecStart = M(0.5, 20.5);
  line->m_vecEnd = M(40.5, 20.5);
  auto* cut = new Bounded({{M(15.5, 10.5, 0.5), M(15.5, 30.5, 0.5)},  // crosses the plane
                           {M(25.5, 5.5, -1), M(35.5, 15.5, -1)},     // ends short of it
                           {M(50.5, 50.5, 2), M(60.5, 10.5, 2)}});    // crosses it off the line's ends
  // Runs through the same plane as the first line of the other entity, so finding no snap between
  // those two is due to their kinds and not to the geometry.
  auto* plain = new Bounded({{M(15.5, 10.5, 0), M(15.5, 30.5, 0)}});
  m.AddEtt(line, 0, 0);
  m.AddEtt(cut, 0, 0);
  m.AddEtt(plain, 0, 0);
  struct Case {
    CVector pick;
    CVector out;
  } cases[] = {
      {Pick(15, 20), CVector(15.5, 20.5, 0.5)},
      {Pick(55, 20), CVector(58.0, 20.5, 2)},
  };
  for (const Case& c : cases) {
    // Either entity may be the one asked; the crossing must be the same.
    for (int swapped = 0; swapped < 2; ++swapped) {
      // Both outputs start with values that a found crossing must replace.
      CVector out(99, 99, 99);
      int first = 1;
      const BOOL found = swapped != 0 ? cut->GetOsnapRefCross(line, c.pick, out, first, nullptr, 0, 0, 0)
                                      : line->GetOsnapRefCross(cut, c.pick, out, first, nullptr, 0, 0, 0);
      EXPECT_EQ(found, TRUE) << c.pick.x << " " << swapped;
      EXPECT_EQ(first, 0);
      EXPECT_TRUE(Near(out, c.out)) << c.pick.x << " " << swapped << ": " << out.x << " " << out.y << " " << out.z;
    }
  }
  EXPECT_EQ(cut->m_flags.back(), 0) << "boundary lines of flag 0";

  CVector out;
  int first = 1;
  EXPECT_EQ(cut->GetOsnapRefCross(plain, Pick(15, 20), out, first, nullptr, 0, 0, 0), FALSE)
      << "neither is a reference line";
  EXPECT_EQ(line->GetOsnapRefCross(line, Pick(15, 20), out, first, nullptr, 0, 0, 0), FALSE) << "with itself";
  // Neither failed call has touched the flag, which a found crossing sets to 0.
  EXPECT_EQ(first, 1);

  // In an elevation of type 0 the placement normal is y: the plane through
  // the line then holds x and y (z = 0 here), which a line running along y
  // at z = 3 never meets; the plan's plane y = 20.5 cuts it.
  auto* deep = new Bounded({{M(20.5, 10.5, 3), M(20.5, 30.5, 3)}});
  m.AddEtt(deep, 0, 0);
  // This call and the next differ only in the sixth argument, which selects the elevation (1) or
  // the plan (0).
  EXPECT_EQ(line->GetOsnapRefCross(deep, Pick(20, 20), out, first, nullptr, 1, 0, 0), FALSE)
      << "the plane holds the line and y, so it is z = 0 here";
  EXPECT_EQ(line->GetOsnapRefCross(deep, Pick(20, 20), out, first, nullptr, 0, 0, 0), TRUE);
  EXPECT_TRUE(Near(out, CVector(20.5, 20.5, 3)));
}

}  // namespace
